#include "controls/AvatarFaceCache.h"

#include <gdiplus.h>

#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <tuple>

#include "utils/UIFileUtils.h"

namespace {

using FaceKey = std::tuple<int, int, unsigned long long>;

// Shared faces kept alive after their last avatar went (a tile per colour
// and size, a presence ring per colour, a few KB each): enough for a list's
// worth of both, so that rows rebuilt for the next answer find theirs.
constexpr size_t kKeptFaces = 64;

}  // namespace

AvatarFaceCache::Face::~Face() {
    if (!dc) return;
    ::SelectObject(dc, oldBitmap);
    ::DeleteDC(dc);
}

bool AvatarFaceCache::Holds(int width, int height, unsigned long long key, bool shared) const {
    return face_ && face_->width == width && face_->height == height && face_->key == key && face_->shared == shared;
}

std::shared_ptr<AvatarFaceCache::Face> AvatarFaceCache::Make(int width, int height, unsigned long long key,
                                                             const std::function<void(Gdiplus::Graphics&)>& render) {
    auto face = std::make_shared<Face>();
    if (width <= 0 || height <= 0 || !face->dib.Create(height, nullptr, width)) return nullptr;
    EnsureGdiplusStarted();
    std::memset(face->dib.Bits(), 0, static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    {
        Gdiplus::Bitmap surface(width, height, width * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(face->dib.Bits()));
        Gdiplus::Graphics graphics(&surface);
        graphics.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        graphics.SetCompositingQuality(Gdiplus::CompositingQualityHighQuality);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        render(graphics);
    }
    face->width = width;
    face->height = height;
    face->key = key;
    return face;
}

bool AvatarFaceCache::Ensure(int width, int height, unsigned long long key,
                             const std::function<void(Gdiplus::Graphics&)>& render) {
    if (Holds(width, height, key, false)) return true;
    face_ = Make(width, height, key, render);
    return face_ != nullptr;
}

// UI thread only. Entries whose bitmap no avatar holds any more are dropped
// as new ones come.
bool AvatarFaceCache::EnsureShared(int width, int height, unsigned long long key,
                                   const std::function<void(Gdiplus::Graphics&)>& render) {
    if (Holds(width, height, key, true)) return true;
    static auto* faces = new std::map<FaceKey, std::weak_ptr<Face>>();
    const FaceKey at{width, height, key};
    auto found = faces->find(at);
    if (found != faces->end()) {
        if (std::shared_ptr<Face> face = found->second.lock()) {
            face_ = face;
            return true;
        }
    }
    std::shared_ptr<Face> face = Make(width, height, key, render);
    face_ = face;
    if (!face) return false;
    face->shared = true;
    face->dc = ::CreateCompatibleDC(nullptr);
    if (face->dc) face->oldBitmap = ::SelectObject(face->dc, face->dib.Bitmap());
    static auto* kept = new std::deque<std::shared_ptr<Face>>();
    kept->push_back(face);
    if (kept->size() > kKeptFaces) kept->pop_front();
    for (auto it = faces->begin(); it != faces->end();) it = it->second.expired() ? faces->erase(it) : std::next(it);
    (*faces)[at] = face;
    return true;
}

void AvatarFaceCache::Draw(HDC dc, int x, int y) const {
    if (!face_ || !dc) return;
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    if (face_->dc) {
        ::AlphaBlend(dc, x, y, face_->width, face_->height, face_->dc, 0, 0, face_->width, face_->height, blend);
        return;
    }
    HDC source = ::CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(source, face_->dib.Bitmap());
    ::AlphaBlend(dc, x, y, face_->width, face_->height, source, 0, 0, face_->width, face_->height, blend);
    ::SelectObject(source, old);
    ::DeleteDC(source);
}
