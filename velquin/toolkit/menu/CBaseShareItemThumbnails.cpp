// Thumbnails of the shared-item rows: delayed loading and unloading, the
// table of images rows share, and loading an image into a paint manager.
#include <cwchar>
#include <map>

#include "UIlib.h"
#include "images/TPictureData.h"
#include "menu/CBaseShareItem.h"
#include "notification/ThreadTimers.h"
#include "services/MainUIServices.h"

namespace {

std::map<Cmm::CStringT<wchar_t>, int>& SharedImages() {
    static std::map<Cmm::CStringT<wchar_t>, int> table;
    return table;
}

// "<path>-<manager>": one entry per image and paint manager.
Cmm::CStringT<wchar_t> SharedImageKey(const Cmm::CStringT<wchar_t>& path, const DuiLib::CPaintManagerUI* manager) {
    wchar_t pointer[32];
    swprintf(pointer, 32, L"-%p", static_cast<const void*>(manager));
    return path + pointer;
}

}  // namespace

int CBaseShareItem::AcquireSharedImage(const Text& path, const DuiLib::CPaintManagerUI* manager) {
    return ++SharedImages()[SharedImageKey(path, manager)];
}

int CBaseShareItem::ReleaseSharedImage(const Text& path, const DuiLib::CPaintManagerUI* manager) {
    auto& table = SharedImages();
    auto it = table.find(SharedImageKey(path, manager));
    if (it == table.end()) return -1;
    if (--it->second > 0) return it->second;
    table.erase(it);
    return 0;
}

void CBaseShareItem::SetThumbnailPath(const Text& path) {
    if (!paintManager_) return;
    const Text resolved = ResolveThumbnailPath(path);
    if (!thumbnailPath_.IsEmpty() && resolved.CompareNoCase(thumbnailPath_.c_str()) != 0) UnloadThumbnail();
    thumbnailPath_ = resolved;
    if (!thumbnailPath_.IsEmpty() && WantsThumbnail()) ScheduleThumbnailLoad();
}

void CBaseShareItem::ScheduleThumbnailLoad() {
    KillTimerOf(unloadTimer_);
    if (!loadTimer_) SetTimerOn(loadTimer_, kLoadDelayMs, this);
}

void CBaseShareItem::ScheduleThumbnailUnload() {
    KillTimerOf(loadTimer_);
    if (!unloadTimer_) SetTimerOn(unloadTimer_, kUnloadDelayMs, this);
}

void CBaseShareItem::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId && timerId == loadTimer_) {
        KillTimerOf(loadTimer_);
        LoadThumbnail();
    } else if (timerId && timerId == unloadTimer_) {
        KillTimerOf(unloadTimer_);
        UnloadThumbnail();
    }
}

void CBaseShareItem::LoadThumbnail() {
    if (!paintManager_ || thumbnailPath_.IsEmpty() || thumbnailLoaded_) return;
    if (AcquireSharedImage(thumbnailPath_, paintManager_) == 1)
        LoadImageIntoPaintManager(paintManager_, static_cast<DWORD>(-1), kThumbnailLimit, kThumbnailLimit,
                                  thumbnailPath_);
    OnThumbnailLoaded();
    thumbnailLoaded_ = true;
}

void CBaseShareItem::UnloadThumbnail() {
    if (!paintManager_ || thumbnailPath_.IsEmpty() || !thumbnailLoaded_) return;
    thumbnailLoaded_ = false;
    OnThumbnailUnloaded();
    if (ReleaseSharedImage(thumbnailPath_, paintManager_) == 0) paintManager_->RemoveImage(thumbnailPath_.c_str());
}

bool LoadImageIntoPaintManager(DuiLib::CPaintManagerUI* manager, DWORD background, int maxWidth, int maxHeight,
                               const Cmm::CStringT<wchar_t>& path) {
    if (!manager || IsHostSlot23Pending(path.c_str())) return false;
    if (manager->GetImage(path.c_str())) return true;
    TPictureData picture;
    if (!picture.LoadFromFile(path.c_str())) return false;
    if (maxWidth > 0 && maxHeight > 0 && (picture.GetWidth() > maxWidth || picture.GetHeight() > maxHeight))
        picture.Resize(maxWidth, maxHeight, true);
    const int width = picture.GetWidth(), height = picture.GetHeight();
    HBITMAP bitmap = picture.GetHBitmap(background);
    if (!bitmap) return false;
    // The paint manager owns the bitmap from here on.
    picture.gdiBitmap = nullptr;
    return manager->AddImage(path.c_str(), bitmap, width, height, false) != nullptr;
}
