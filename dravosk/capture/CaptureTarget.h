#pragma once
#include <windows.h>

#include <string>
#include <vector>

class CaptureTarget;

// Told by a target about changes: its shared rectangle moved, or its shared
// process ended (the target already cleared its kind).
class ICaptureTargetListener {
public:
    virtual void OnTargetGeometry(CaptureTarget* target) = 0;
    virtual void OnTargetEnded(CaptureTarget* target) = 0;

protected:
    ~ICaptureTargetListener() = default;
};

enum CaptureTargetKind { kTargetNone = 0, kTargetWindow = 1, kTargetMonitor = 2, kTargetRect = 3, kTargetProcess = 4 };

// What is shared: one application window, a monitor, a rectangle or a
// process's windows. Every accessor runs under the target's own lock.
class CaptureTarget {
public:
    explicit CaptureTarget(ICaptureTargetListener* listener = nullptr);
    ~CaptureTarget();
    CaptureTarget(const CaptureTarget&) = delete;
    CaptureTarget& operator=(const CaptureTarget&) = delete;

    // Monitor by device name, or by a non-empty rectangle that equals one.
    bool SetMonitor(const wchar_t* deviceName, const RECT* rect = nullptr);
    // One window with an optional rectangle given with the share.
    bool SetWindow(HWND window, const RECT& appRect);
    // A rectangle; off every monitor, `fallback` replaces it (written back).
    bool SetRect(RECT* rect, const RECT& fallback);
    // All windows of a process, on the monitor of `window`.
    bool SetProcess(DWORD pid, HWND window);
    // Closes the process handle, ends the wait and resets.
    void Release();

    int Kind() const { return kind_; }
    HWND MainWindow() const { return mainWindow_; }
    HWND CompanionWindow() const { return companion_; }
    DWORD ProcessId() const { return processId_; }
    int Dpi() const { return dpi_; }
    bool IsPrimary() const { return isPrimary_; }
    int WindowClassKind() const { return classKind_; }
    bool IsProtectedView() const { return protectedView_; }
    bool GetDeviceName(std::wstring* out);
    bool GetSharedRect(RECT* out);
    bool GetRect(RECT* out);  // the monitor rectangle
    bool CopySharedRegion(HRGN region);
    bool GetAppRect(RECT* out) const;
    bool IsSameMonitor(CaptureTarget* other);
    bool QueryState(HWND window);
    void SetSharedRegion(HRGN region);
    void SetPublishedRegion(HRGN region);
    bool CopyPublishedRegion(HRGN region);
    bool SetCompanionWindow(HWND window);
    // Window targets: shares `window` along with the main window (a window
    // the application opened for what is shared), without the slide-show check.
    bool AddWindow(HWND window);
    bool GetShareNames(char title[32], char file[32]);
    bool RetargetToRect(const RECT& rect);

    // Process and window lists named by the client (monitor and rectangle
    // sharing): membership tests and the edits of command 107.
    bool IsListedProcess(DWORD pid);
    bool IsListedWindow(HWND window);
    // action 1 remove, 2 add; list 1 windows, 2 processes. False when nothing applies.
    bool EditList(int action, int list, const long* items, long count);
    static std::vector<DWORD> ProcessList();
    static std::vector<HWND> WindowList();
    static void ClearLists();

private:
    void Reset();
    void TakeMonitor(HMONITOR monitor);
    bool IsApplicationMenu(HWND window);
    void FindCompanion();
    static void CALLBACK OnProcessEnded(void* context, BOOLEAN timedOut);

    CRITICAL_SECTION lock_;
    volatile LONG kind_ = 0;
    std::wstring deviceName_;
    bool isPrimary_ = false, isAnnotation_ = false, protectedView_ = false, isNoteFrame_ = false, isWps_ = false;
    RECT monitorRect_ = {};
    HWND companion_ = reinterpret_cast<HWND>(-1);
    HWND mainWindow_ = nullptr;
    RECT sharedRect_ = {};
    HRGN areaRegion_;
    HRGN publishedRegion_;
    HMONITOR monitor_ = nullptr;
    volatile LONG processId_ = 0;
    HANDLE processHandle_ = nullptr, processWait_ = nullptr;
    ICaptureTargetListener* listener_;
    int dpi_ = 96;
    int classKind_ = 0;
    RECT appRect_ = {};
};

// The windows of the system and of this program that never count as shared
// content or as covering it.
bool IsKnownSystemWindow(HWND window);
// 1 annotation, 2 note-taking frame, 3 presentation program, 4 WPS, else 0.
int ClassifyWindow(HWND window);
