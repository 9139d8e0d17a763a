#include "chat/popups/CEmojiGifImageUI.h"

#include <gdiplus.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "chat/services/CEmojiHelper.h"

namespace {

Cmm::CStringT<wchar_t> FileNameOf(const Cmm::CStringT<wchar_t>& path) {
    const std::wstring text(path.GetString());
    const size_t slash = text.find_last_of(L"\\/");
    return slash == std::wstring::npos ? path : Cmm::CStringT<wchar_t>(text.substr(slash + 1).c_str());
}

bool ReadStream(IStream* stream, std::vector<BYTE>& out) {
    STATSTG stat = {};
    LARGE_INTEGER start = {};
    if (!stream || FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || stat.cbSize.QuadPart == 0 ||
        stat.cbSize.QuadPart > (64 << 20) || FAILED(stream->Seek(start, STREAM_SEEK_SET, nullptr))) {
        return false;
    }
    out.resize(static_cast<size_t>(stat.cbSize.QuadPart));
    ULONG read = 0;
    return SUCCEEDED(stream->Read(out.data(), static_cast<ULONG>(out.size()), &read)) && read == out.size();
}

}  // namespace

LPVOID CEmojiGifImageUI::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"EmojiGifImage") == 0) return this;
    return CGifImageUI::GetInterface(name);
}

bool CEmojiGifImageUI::LoadImage(const Text& path, const Text& resType) {
    path_ = path;
    resType_ = resType;
    FreeImage();
    bool loaded = false;
    if (!resType.IsEmpty()) {
        loaded = LoadGifImage(FileNameOf(path), resType);
    } else {
        loaded = LoadFromEmojiPackage(path) || LoadGifImage(path);
    }
    if (loaded) Invalidate();
    return loaded;
}

bool CEmojiGifImageUI::LoadFromEmojiPackage(const Text& path) {
    CEmojiHelper* helper = GetEmojiHelper();
    EmojiImageCache* cache = helper ? helper->GetImageCache() : nullptr;
    if (!cache || path.IsEmpty()) return false;
    const auto it = cache->find(path);
    std::vector<BYTE> bytes;
    if (it == cache->end() || !ReadStream(it->second, bytes)) return false;
    return LoadGifImageFromMemory(bytes.data(), static_cast<DWORD>(bytes.size()));
}

void CEmojiGifImageUI::SetImageSize(int width, int height) {
    fixedWidth_ = Unscale(width);
    fixedHeight_ = Unscale(height);
    keepAspect_ = true;
    ResizeImage(width, height, keepAspect_);
}

bool CEmojiGifImageUI::ResizeImage(int width, int height, bool keepAspect) {
    const SIZE picture = GetImageSize();
    if (!GetImage() || picture.cx <= 0 || picture.cy <= 0 || width <= 0 || height <= 0) return false;
    // A still of that size already is kept as it is: redrawing it would
    // only resample it onto itself.
    if (picture.cx == width && picture.cy == height && GetFrameCount() <= 1) return true;
    if (keepAspect) {
        if (width * picture.cy > height * picture.cx) {
            width = std::max(1, static_cast<int>(int64_t(height) * picture.cx / picture.cy));
        } else if (width * picture.cy < height * picture.cx) {
            height = std::max(1, static_cast<int>(int64_t(width) * picture.cy / picture.cx));
        }
    }
    auto resized = std::make_unique<Gdiplus::Bitmap>(width, height, PixelFormat32bppPARGB);
    if (resized->GetLastStatus() != Gdiplus::Ok) return false;
    {
        Gdiplus::Graphics graphics(resized.get());
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        graphics.DrawImage(GetImage(), Gdiplus::Rect(0, 0, width, height));
    }
    SetStillImage(std::move(resized));
    return true;
}

RECT CEmojiGifImageUI::GetPictureRect(const RECT& rect) const {
    SIZE size = GetImageSize();
    if (size.cx <= 0 || size.cy <= 0) return RECT{0, 0, 0, 0};
    if (fixedWidth_ == 0 && fixedHeight_ == 0) size = SIZE{Scale(size.cx), Scale(size.cy)};
    const int boxW = rect.right - rect.left, boxH = rect.bottom - rect.top;
    int w = size.cx, h = size.cy;
    // Scaled down in the limiting direction only; never up.
    if (w > boxW || h > boxH) {
        if (int64_t(w) * boxH > int64_t(h) * boxW) {
            h = static_cast<int>(int64_t(h) * boxW / w);
            w = boxW;
        } else {
            w = static_cast<int>(int64_t(w) * boxH / h);
            h = boxH;
        }
    }
    const int left = rect.left + (boxW - w) / 2, top = rect.top + (boxH - h) / 2;
    return RECT{left, top, left + w, top + h};
}

void CEmojiGifImageUI::DoEvent(DuiLib::TEventUI& event) {
    if (buttonBehavior_ || (event.Type == DuiLib::UIEVENT_TIMER && event.wParam == kAnimationTimerId)) {
        CGifImageUI::DoEvent(event);
        return;
    }
    DuiLib::CLabelUI::DoEvent(event);
}

void CEmojiGifImageUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    CGifImageUI::DoPaint(hDC, rcPaint);
    RECT overlap;
    if (!GetImage() || !::IntersectRect(&overlap, &rcPaint, &m_rcItem)) return;
    DrawImage(hDC, GetPictureRect(m_rcItem));
}

void CEmojiGifImageUI::SetAttribute(LPCTSTR name, LPCTSTR value) {
    if (name && _wcsicmp(name, L"buttonbehavior") == 0) {
        buttonBehavior_ = value && _wcsicmp(value, L"true") == 0;
        return;
    }
    CGifImageUI::SetAttribute(name, value);
}

void CEmojiGifImageUI::ReLayout() {
    CGifImageUI::ReLayout();
    if (fixedWidth_ <= 0 || fixedHeight_ <= 0 || path_.IsEmpty()) return;
    if (LoadImage(path_, resType_)) ResizeImage(Scale(fixedWidth_), Scale(fixedHeight_), keepAspect_);
}
