// Pictures inside template texts: the downloaded inline pictures and the
// placeholder that stands for them until they arrive.
#include "UIlib.h"
#include "chat/messages/template/TemplateRichText.h"
#include "chat/services/EmojiPictures.h"
#include "data/ModuleLoadTimeData.h"
#include "entry/ModuleResources.h"
#include "images/TPictureData.h"
#include "richedit/CMarkdownUIRichEdit.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

const int kWideLimit = 360;
const int kSmallWidth = 180;
const int kInlineHeight = 16;
const COLORREF kFileBackground = RGB(0xF2, 0xF2, 0xF7);
const COLORREF kPlaceholderBackground = RGB(0xFF, 0xFF, 0xFF);

SIZE ScaledToWidth(SIZE size, int width) {
    return {width, std::max<LONG>(1, static_cast<LONG>(static_cast<int64_t>(size.cy) * width / size.cx))};
}

SIZE ScaledToHeight(SIZE size, int height) {
    return {std::max<LONG>(1, static_cast<LONG>(static_cast<int64_t>(size.cx) * height / size.cy)), height};
}

// Step 2: a picture alone on its line keeps to the column width; one inside
// text to the line height.
SIZE FitFilePicture(SIZE size, bool alone, bool small) {
    if (alone) return size.cx > kWideLimit ? ScaledToWidth(size, small ? kSmallWidth : kWideLimit) : size;
    if (size.cy <= kInlineHeight) return size;
    const SIZE inLine = ScaledToHeight(size, kInlineHeight);
    return inLine.cx > kWideLimit ? ScaledToWidth(size, kWideLimit) : inLine;
}

bool IsLineEdge(const Text& text, int at) { return at < 0 || at >= text.GetLength() || text[at] == L'\r'; }

}  // namespace

bool InsertTemplateImage(const Text& localPath, CMarkdownUIRichEdit* edit, int start, int end, bool small) {
    if (!edit || start < 0 || end < start) return false;
    edit->SetSel(start, end);
    TPictureData picture;
    const bool fromFile = !localPath.IsEmpty();
    const bool loaded = fromFile ? picture.LoadFromFile(localPath.c_str())
                                 : picture.LoadFromResource(GetResourceModule(),
                                                            ModuleTexts::kInlineImagePlaceholder.c_str(), L"QPIMGRES");
    if (!loaded || picture.IsEmpty() || picture.GetWidth() <= 0 || picture.GetHeight() <= 0) {
        edit->SetSel(-1, -1);
        return false;
    }
    SIZE size = {picture.GetWidth(), picture.GetHeight()};
    if (fromFile) {
        const Text text(edit->GetText().GetData());
        size = FitFilePicture(size, IsLineEdge(text, start - 1) && IsLineEdge(text, end), small);
    }
    DuiLib::CPaintManagerUI* manager = edit->GetManager();
    const UINT scale = manager && manager->GetScaleFactor() ? manager->GetScaleFactor() : 100;
    if (scale != 100) size = {static_cast<LONG>(size.cx * scale / 100), static_cast<LONG>(size.cy * scale / 100)};
    HBITMAP bitmap = DrawEmojiOnBackground(picture, size.cx, size.cy, size.cy,
                                           fromFile ? kFileBackground : kPlaceholderBackground);
    const bool inserted = bitmap && edit->InsertBitmap(bitmap);
    if (bitmap) ::DeleteObject(bitmap);
    return inserted;
}

void InsertImagePlaceholders(CMarkdownUIRichEdit* edit, const std::vector<TemplateLinkRange>& images) {
    if (!edit) return;
    for (const TemplateLinkRange& image : images) InsertTemplateImage(Text(), edit, image.start, image.end, false);
}
