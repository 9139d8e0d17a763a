#include "chat/services/EmojiPictures.h"

#include <objidl.h>

#include "UIlib.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "entry/ModuleResources.h"
#include "images/CQPPicture.h"
#include "images/TPictureData.h"

namespace {

// From the emoji sets' stream cache once the set is loaded, else from the
// file.
bool LoadEmojiImageFile(const Cmm::CStringT<wchar_t>& path, TPictureData& image) {
    CEmojiHelper* helper = GetEmojiHelper();
    EmojiImageCache* cache = helper && helper->IsEmojiSetLoaded() ? helper->GetImageCache() : nullptr;
    auto cached = cache ? cache->find(path) : EmojiImageCache::iterator();
    if (cache && cached != cache->end() && cached->second) {
        // The cached stream is shared by every user: decode a clone from its
        // start, so its own position is left alone.
        IStream* clone = nullptr;
        if (SUCCEEDED(cached->second->Clone(&clone)) && clone) {
            LARGE_INTEGER zero = {};
            clone->Seek(zero, STREAM_SEEK_SET, nullptr);
            const bool loaded = image.LoadFromStream(clone);
            clone->Release();
            if (loaded) return true;
        }
    }
    return image.LoadFromFile(path.c_str());
}

// The resource module carries a picture of every emoji it knows, by the
// image file's name: it stands in until the emoji package is there.
bool LoadResourceEmoji(const Cmm::CStringT<wchar_t>& path, TPictureData& image) {
    const int slash = path.ReverseFind(L'\\');
    const Cmm::CStringT<wchar_t> name = slash < 0 ? path : path.Mid(slash + 1);
    return image.LoadFromResource(GetResourceModule(), name.c_str(), L"QPEMOJIRES");
}

}  // namespace

bool LoadEmojiPicture(IEmojiItem* item, TPictureData& image) {
    if (!item) return false;
    if (item->GetType() == CEmojiItem::kLegacy) {
        CQPPicture* picture = item->LoadResourcePicture();
        return picture && image.CopyFrom(picture->Normal()) && !image.IsEmpty();
    }
    if (item->GetType() == CEmojiItem::kUnicode) {
        const Cmm::CStringT<wchar_t> path = item->GetImagePath();
        if (path.IsEmpty()) return false;
        if (LoadEmojiImageFile(path, image) && !image.IsEmpty()) return true;
        // A loaded package is the whole truth: an image it lacks stays missing.
        CEmojiHelper* helper = GetEmojiHelper();
        if (helper && helper->IsEmojiSetLoaded()) return false;
        return LoadResourceEmoji(path, image) && !image.IsEmpty();
    }
    return false;
}

HBITMAP DrawEmojiOnBackground(TPictureData& image, int width, int height, int bitmapHeight, COLORREF background) {
    if (image.IsEmpty() || width <= 0 || height <= 0 || bitmapHeight < height) return nullptr;
    if ((image.GetWidth() != width || image.GetHeight() != height) && !image.Resize(width, height, false))
        return nullptr;
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, bitmapHeight);
    ::ReleaseDC(nullptr, screen);
    if (!dc || !bitmap) {
        if (dc) ::DeleteDC(dc);
        if (bitmap) ::DeleteObject(bitmap);
        return nullptr;
    }
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    const RECT all = {0, 0, width, bitmapHeight};
    HBRUSH brush = ::CreateSolidBrush(background);
    ::FillRect(dc, &all, brush);
    ::DeleteObject(brush);
    image.DrawFast(dc, nullptr, RECT{0, 0, 0, 0});  // an empty rectangle: the image's own size
    // The edit stands a picture's bottom on the line's baseline: the room
    // above the picture, so the picture itself stands there.
    if (bitmapHeight > height) {
        const int room = bitmapHeight - height;
        ::BitBlt(dc, 0, room, width, height, dc, 0, 0, SRCCOPY);
        const RECT above = {0, 0, width, room};
        HBRUSH fill = ::CreateSolidBrush(background);
        ::FillRect(dc, &above, fill);
        ::DeleteObject(fill);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return bitmap;
}

bool InsertEmojiBitmapAt(DuiLib::CRichEditUI* edit, HBITMAP bitmap, uint32_t id) {
    const bool inserted = edit && bitmap && edit->InsertBitmapWithID(bitmap, static_cast<DWORD>(id));
    if (bitmap) ::DeleteObject(bitmap);
    return inserted;
}
