#include "search/SearchMessagePictures.h"

#include <algorithm>

#include "UIlib.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/EmojiPictures.h"
#include "images/TPictureData.h"

namespace {

constexpr int kPictureSize = 20;
const wchar_t kMissing[] = L"\x2BF0";

IEmojiItem* ItemOf(int32_t type, intptr_t ref) {
    if (type == CEmojiItem::kLegacy) {
        CEmojiHelper* helper = GetEmojiHelper();
        return helper ? helper->GetEmojiBySetAndId(0, static_cast<int>(ref)) : nullptr;
    }
    if (type == CEmojiItem::kUnicode) return reinterpret_cast<IEmojiItem*>(ref);
    return nullptr;
}

}  // namespace

int32_t InsertSearchEmojiPicture(DuiLib::CRichEditUI* edit, int32_t type, intptr_t ref) {
    if (!edit) return 0;
    TPictureData image;
    IEmojiItem* item = ItemOf(type, ref);
    if (item && LoadEmojiPicture(item, image)) {
        const int width = edit->Scale(std::min(image.GetWidth(), kPictureSize));
        const int height = edit->Scale(std::min(image.GetHeight(), kPictureSize));
        HBITMAP bitmap = DrawEmojiOnBackground(image, width, height, height, RGB(0xFF, 0xFF, 0xFF));
        if (bitmap && edit->InsertSharedBitmapWithID(DuiLib::CRichEditUI::ShareBitmap(bitmap), 0)) return 1;
    }
    edit->ReplaceSel(kMissing, false);
    return static_cast<int32_t>(wcslen(kMissing));
}
