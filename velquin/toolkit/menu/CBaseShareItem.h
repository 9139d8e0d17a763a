#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "menu/IDrawMenu.h"

namespace DuiLib {
class CPaintManagerUI;
}
class CSafeDrawMenu;
class IHVFileObjectProvider;

// The base of the list rows that stand for a file or image shared in a
// conversation. Every row shares one owner-drawn context menu (made by the
// first row, destroyed with the last), keeps the file's identifying texts
// and loads its thumbnail into the row's paint manager 200 ms after asking
// and drops it 30 s after it is no longer wanted. Rows showing the same
// image in one paint manager share it, counted. UI thread only.
class CBaseShareItem : public IDrawMenuSink, public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLoadDelayMs = 200;
    static constexpr UINT kUnloadDelayMs = 30000;
    static constexpr int kThumbnailLimit = 150;

    explicit CBaseShareItem(int kind);
    virtual ~CBaseShareItem();
    CBaseShareItem(const CBaseShareItem&) = delete;
    CBaseShareItem& operator=(const CBaseShareItem&) = delete;

    // IDrawMenuSink: empty here; rows override what their menu needs.
    void OnMenuCommand(int) override {}
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}
    void OnMenuShown() override {}
    void OnMenuClosed() override {}
    void OnDisabledItemHover(int, const RECT&) override {}
    void OnDisabledItemLeave(int) override {}
    void OnMenuReserved(int) override {}
    void OnMenuDestroyed(CDrawMenu*) override {}
    void OnDrawMenuBackground(HDC, const RECT&) override {}

    // Sets the file id; a text equal to the current one without case
    // changes nothing (the changed flag included).
    virtual void SetFileId(const Text& id);
    virtual Text GetFileId() const { return fileId_; }
    // The five free texts, index 0-4 (others are ignored / empty).
    virtual void SetTextAt(const Text& text, int index);
    virtual Text GetTextAt(int index) const;
    // True when one of the five texts equals `text` without case.
    virtual bool ContainsText(const Text& text) const;
    virtual void SetSessionId(const Text& id) { sessionId_ = id; }
    virtual Text GetSessionId() const { return sessionId_; }
    virtual void SetNumberPair(int32_t first, int32_t second);
    // The pair as one value, the first in the low half.
    virtual int64_t GetNumberPair() const;
    // Resolves and stores the thumbnail's path and, while the row wants a
    // thumbnail, schedules its loading. Nothing without a paint manager.
    virtual void SetThumbnailPath(const Text& path);
    virtual void OnThumbnailLoaded() {}
    virtual void OnThumbnailUnloaded() {}
    // A row answers true while it is shown.
    virtual bool WantsThumbnail() { return false; }

    Text GetLocalPath() const { return localPath_; }
    // Takes the host file object's local path; true when its transfer is
    // complete (state 1) and the file exists. False for an empty id or an
    // unknown file.
    bool RefreshLocalFile();
    // Whether the host file object's kind is 1; false when it is unknown.
    bool IsFileKindOne();
    // True for an empty file name or one the module never opens (an
    // executable type, or any type the system lists as dangerous).
    bool IsExecutableOrUnnamed() const;
    void ScheduleThumbnailLoad();
    void ScheduleThumbnailUnload();
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // Closes the shared menu and detaches it from any row and owner.
    void CloseShareMenu();

    const Text& GetThumbnailPath() const { return thumbnailPath_; }
    bool IsThumbnailLoaded() const { return thumbnailLoaded_; }
    bool IsChanged() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }
    int GetKind() const { return kind_; }

    // The menu all rows share (null while no row lives), and the count of
    // living rows.
    static CSafeDrawMenu* GetShareMenu();
    static int GetLivingRowCount();
    // The shared-image table: a path shown in a paint manager, counted.
    // Acquiring answers the new count (1 for the first user); releasing the
    // remaining count (0 erases the entry), -1 for an unknown entry.
    static int AcquireSharedImage(const Text& path, const DuiLib::CPaintManagerUI* manager);
    static int ReleaseSharedImage(const Text& path, const DuiLib::CPaintManagerUI* manager);

protected:
    // The host's file object of an id (none for an empty or unknown id),
    // given back when this goes.
    class FileObject {
    public:
        explicit FileObject(const Text& id);
        ~FileObject();
        FileObject(const FileObject&) = delete;
        FileObject& operator=(const FileObject&) = delete;
        explicit operator bool() const { return object_ != nullptr; }
        IHVFileObjectProvider* operator->() const { return provider_; }
        void* Get() const { return object_; }

    private:
        IHVFileObjectProvider* provider_;
        void* object_ = nullptr;
    };

    void LoadThumbnail();
    void UnloadThumbnail();

    Text fileId_;
    Text texts_[5];
    Text fileName_;
    Text localPath_;
    Text sessionId_;
    int32_t valueA_ = 0, valueB_ = 0;
    Text rowText_;
    int32_t pairFirst_ = -1, pairSecond_ = -1;
    int kind_;
    int32_t rowValue_ = 0;
    DuiLib::CPaintManagerUI* paintManager_ = nullptr;  // the row's, not owned
    Text thumbnailPath_;
    bool thumbnailLoaded_ = false;
    bool changed_ = true;
    UINT_PTR loadTimer_ = 0;
    UINT_PTR unloadTimer_ = 0;

private:
    Text ResolveThumbnailPath(const Text& path);
};

// Loads the image file at `path` into `manager` under its path, shrunk to
// fit maxWidth x maxHeight (aspect kept; both above 0 to apply) over the
// background colour. Nothing without a manager, while the host still holds
// the file, or when the manager already has the image. True when the
// manager has the image afterwards.
bool LoadImageIntoPaintManager(DuiLib::CPaintManagerUI* manager, DWORD background, int maxWidth, int maxHeight,
                               const Cmm::CStringT<wchar_t>& path);
