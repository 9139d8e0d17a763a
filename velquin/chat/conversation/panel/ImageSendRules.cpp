#include "chat/conversation/panel/ImageSendRules.h"

#include <gdiplus.h>

#include "images/TPictureData.h"

using Text = Cmm::CStringT<wchar_t>;

bool SaveBitmapAsPng(HBITMAP bitmap, const Text& path) {
    if (!bitmap) return false;
    auto* copy = Gdiplus::Bitmap::FromHBITMAP(bitmap, nullptr);
    if (!copy || copy->GetLastStatus() != Gdiplus::Ok) {
        delete copy;
        return false;
    }
    TPictureData picture;
    picture.ReplaceBitmap(copy);
    return picture.SaveAsPng(path.c_str());
}

bool SavePictureAsJpeg(const Text& source, const Text& target, int quality, float shrink, SIZE* size) {
    TPictureData picture;
    if (shrink < 1.0f || !picture.LoadFromFile(source.c_str())) return false;
    const int width = static_cast<int>(picture.GetWidth() / shrink);
    const int height = static_cast<int>(picture.GetHeight() / shrink);
    if (width <= 0 || height <= 0) return false;
    if ((width != picture.GetWidth() || height != picture.GetHeight()) && !picture.Resize(width, height, false))
        return false;
    if (size) *size = {width, height};
    return picture.SaveAsJpeg(target.c_str(), quality);
}
