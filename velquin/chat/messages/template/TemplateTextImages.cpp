// Pictures inside template texts: the downloaded inline pictures and the
// placeholder that stands for them until they arrive.
#include <deque>
#include <memory>
#include <string>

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

// The placeholder, decoded once: every card whose head has a picture shows
// it, and decoding it is most of filling such a head. Kept to the end of the
// process (the picture library may be gone before static objects are).
TPictureData* Placeholder() {
    static TPictureData* decoded = nullptr;
    if (decoded) return decoded;
    auto* picture = new TPictureData;
    if (picture->LoadFromResource(GetResourceModule(), ModuleTexts::kInlineImagePlaceholder.c_str(), L"QPIMGRES") &&
        !picture->IsEmpty() && picture->GetWidth() > 0 && picture->GetHeight() > 0)
        decoded = picture;
    else
        delete picture;
    return decoded;
}

// Downloaded pictures decoded lately, by local path: the cards of a list
// often show the same badge, and a card coming near again shows its own
// again. A downloaded file does not change under its path.
TPictureData* DecodedFile(const Text& path) {
    struct Decoded {
        std::wstring path;
        std::unique_ptr<TPictureData> picture;
    };
    static std::deque<Decoded>* recent = new std::deque<Decoded>;  // kept to the end, as the placeholder
    const size_t kKept = 8;
    for (Decoded& known : *recent)
        if (known.path == path.c_str()) return known.picture.get();
    auto picture = std::make_unique<TPictureData>();
    if (!picture->LoadFromFile(path.c_str())) return nullptr;
    if (recent->size() >= kKept) recent->pop_front();
    recent->push_back(Decoded{path.c_str(), std::move(picture)});
    return recent->back().picture.get();
}

// Pictures drawn lately, by what they show and their size: the same badge
// in every card is drawn once and shared by the edits showing it.
DuiLib::CRichEditUI::SharedBitmap DrawnPicture(const Text& path, SIZE size, COLORREF background,
                                               const TPictureData* decoded) {
    struct Drawn {
        std::wstring path;
        SIZE size;
        COLORREF background;
        DuiLib::CRichEditUI::SharedBitmap bitmap;
    };
    static std::deque<Drawn> recent;
    const size_t kKept = 16;
    for (const Drawn& known : recent)
        if (known.path == path.c_str() && known.size.cx == size.cx && known.size.cy == size.cy &&
            known.background == background)
            return known.bitmap;
    // Drawn from a copy: drawing resizes the picture it is given.
    TPictureData picture;
    if (!picture.CopyFrom(*decoded)) return nullptr;
    DuiLib::CRichEditUI::SharedBitmap bitmap =
        DuiLib::CRichEditUI::ShareBitmap(DrawEmojiOnBackground(picture, size.cx, size.cy, size.cy, background));
    if (!bitmap) return nullptr;
    if (recent.size() >= kKept) recent.pop_front();
    recent.push_back(Drawn{path.c_str(), size, background, bitmap});
    return bitmap;
}

}  // namespace

bool InsertTemplateImage(const Text& localPath, CMarkdownUIRichEdit* edit, int start, int end, bool small) {
    if (!edit || start < 0 || end < start) return false;
    edit->SetSel(start, end);
    const bool fromFile = !localPath.IsEmpty();
    TPictureData* decoded = fromFile ? DecodedFile(localPath) : Placeholder();
    if (!decoded || decoded->IsEmpty() || decoded->GetWidth() <= 0 || decoded->GetHeight() <= 0) {
        edit->SetSel(-1, -1);
        return false;
    }
    SIZE size = {decoded->GetWidth(), decoded->GetHeight()};
    if (fromFile) {
        const Text text(edit->GetText().GetData());
        size = FitFilePicture(size, IsLineEdge(text, start - 1) && IsLineEdge(text, end), small);
    }
    DuiLib::CPaintManagerUI* manager = edit->GetManager();
    const UINT scale = manager && manager->GetScaleFactor() ? manager->GetScaleFactor() : 100;
    if (scale != 100) size = {static_cast<LONG>(size.cx * scale / 100), static_cast<LONG>(size.cy * scale / 100)};
    const DuiLib::CRichEditUI::SharedBitmap bitmap =
        DrawnPicture(localPath, size, fromFile ? kFileBackground : kPlaceholderBackground, decoded);
    return bitmap && edit->InsertSharedBitmapWithID(bitmap, 0);
}

void InsertImagePlaceholders(CMarkdownUIRichEdit* edit, const std::vector<TemplateLinkRange>& images) {
    if (!edit) return;
    for (const TemplateLinkRange& image : images) InsertTemplateImage(Text(), edit, image.start, image.end, false);
}
