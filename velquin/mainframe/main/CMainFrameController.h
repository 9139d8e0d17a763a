#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "notification/INotifcationHandler.h"

namespace DuiLib {
class CControlUI;
}
class CSearchWindowController;
class CSearchWindow;
class CMeetingsPageController;

// What the main window reports to its controller: its messages (first) and
// what the user does with its controls.
class CMainFrameEventHandler : public CPTUIEventHandlerBase, public CMainFrameWindow::IMessageHandler {
public:
    void OnViewEvent(int, int32_t, INT_PTR, BOOL*) override {}
    using CPTUIEventHandlerBase::HandleMessage;
    // True when the message is consumed (`result` is then the answer).
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override = 0;
    virtual void OnTabSelected(int index) = 0;
    virtual void ShowAvatarMenu(int x) = 0;
    virtual void OnSearchBoxTextChanged(const Cmm::CStringT<wchar_t>& text) = 0;
    // The meetings page's recording menu opens at screen point (x, y).
    virtual void OpenMeetingsPageItem(INT_PTR x, INT_PTR y) = 0;
    virtual void ShowQuickSearchPopup() = 0;
    virtual void UpdateTaskbarBadge() = 0;
    virtual void RefreshTitle() = 0;
    virtual bool IsInSizeMove() = 0;
    virtual void RelayoutFloatingWindows() = 0;
};

// What the main window asks its controller.
class CMainFrameDataSource : public CPTUIDataSourceBase {
public:
    // The model's layout (1 wide, 0 narrow); 0 without a model.
    virtual int GetLayoutMode();
    // The model's saved rectangle of a layout; false without one.
    virtual bool GetSavedFrameRect(int wide, RECT& rect);
};

// The root controller (id 1): creates the page controllers and the main
// window, turns tab clicks into page changes, reacts to sign-in, presence and
// unread counts, shows and hides the frame and switches its layout. UI
// thread only.
// The main frame's children by id: one controller per page, and the
// search detail view.
enum MainFrameChildId {
    kHomePageChildId = 2,
    kChatPageChildId = 3,
    kPhonePageChildId = 4,
    kMeetingsPageChildId = 5,
    kContactsPageChildId = 6,
    kSearchDetailChildId = 10833,
};

class CMainFrameController : public CPTUIControllerBase,
                             public CMainFrameEventHandler,
                             public CMainFrameDataSource,
                             public INotifcationHandler,
                             public Cmm::CTimerProc {
public:
    CMainFrameController();
    ~CMainFrameController() override;

    // CPTUIControllerBase
    DuiLib::CControlUI* CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode* node) override;
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    void* CreateView(DuiLib::CPaintManagerUI* parent) override;
    void* GetView() override { return window_; }

    // CMainFrameEventHandler
    bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    void OnTabSelected(int index) override;
    void ShowAvatarMenu(int x) override;
    void OnSearchBoxTextChanged(const Cmm::CStringT<wchar_t>& text) override;
    void OpenMeetingsPageItem(INT_PTR x, INT_PTR y) override;
    // Attaches the quick search to the search box and shows it.
    void ShowQuickSearchPopup() override;
    void UpdateTaskbarBadge() override;
    void RefreshTitle() override;
    bool IsInSizeMove() override { return inSizeMove_ != 0; }
    void RelayoutFloatingWindows() override;

    // INotifcationHandler
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Cmm::CTimerProc
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // The window object, null until the view exists.
    CMainFrameWindow* GetMainFrameWindow() const { return window_; }
    // The main frame's handle, or null when the window does not exist.
    HWND GetMainFrameHwnd() const { return window_ && window_->IsWindow() ? window_->GetHWND() : nullptr; }
    // Uses a window made elsewhere (not owned; null forgets it).
    void SetMainFrameWindow(CMainFrameWindow* window);

    bool ShowMainFrame();
    bool HideMainFrame();
    bool MinimizeMainFrame();
    bool RestoreMainFrame();
    bool ShowMainFrameMinimized();
    // Makes the window object and its system window; true when the latter
    // exists.
    bool CreateMainFrameWindow();
    // The first show after sign-in.
    bool OpenMainFrame();
    bool IsSearchDetailViewVisible() const;
    void ClearMainFrameSearchBox();
    bool HasAvatarDisplayName() const;
    void ShowSearchDetail(bool show, int mode, const Cmm::CStringT<wchar_t>& text);
    // Moves the tab bar's selection forward or back (Ctrl+Tab).
    void SwitchTab(bool forward);
    // Builds the window's title again (hook 20 point 36 asks for it).
    void RebuildWindowTitle() { RefreshTitle(); }
    // When set, sign-in and OpenMainFrame leave the window hidden.
    void SetStayHidden(int flag) { stayHidden_ = flag; }
    int GetStayHidden() const { return stayHidden_; }

    // The unread total the taskbar last showed (-1: none yet).
    void SetLastUnreadTotal(int total) { lastUnreadTotal_ = total; }
    int GetLastUnreadTotal() const { return lastUnreadTotal_; }
    // Reads the unread counts now and updates the badges and the taskbar.
    void RefreshUnreadCounts();
    // WM_SIZE while the user drags: picks the layout from the width.
    void UpdateLayoutModeFromSize();
    bool IsUnreadRefreshPending() const { return unreadTimer_ != 0; }
    // The lock check (every 3 s while signed in on Windows 10 and later).
    void RunLockCheck();
    bool IsAwayByLock() const { return awayByLock_; }
    // Offers the recording the user left unconverted (after OpenMainFrame
    // shows the window); forgets one that is gone or converted.
    void CheckPendingRecordingPrompt();
    // The idle check (every 30 s while a session or inactivity limit is set).
    void RunIdleCheck();
    bool IsIdleCheckRunning() const { return idleTimer_ != 0; }

private:
    // The quick search's popup, created and attached to the search box; null
    // without the window or the search controller.
    CSearchWindow* EnsureQuickSearchPopup();
    void OnCurrentPageChanged(int page);
    void OnLayoutModeChanged(int mode);
    void ApplyLoadedSettings();
    void EnsureSearchDetailWidth();
    void SaveFrameState();
    void MinimizeForRequest(UINT_PTR data);
    void DestroyMainFrame();
    void OnCloseRequested();
    LRESULT ClampSizingRect(WPARAM edge, RECT* rect);
    void ShowOnPage(int page);
    // The contacts page's phone tip: shown on the phone page while the
    // phone is not set up.
    void UpdatePhoneTip(int page);
    void RefreshMeetingsPage();
    void OnMeetingStateChanged();
    void ShowOutdatedMessagesNotice();
    void UpdateAvatarAccessibleName(const Cmm::CStringT<wchar_t>& presence);
    int AccountStatusString();
    int UpdatePhoneBadge();
    // Sign-in, presence and counts.
    void OnSignedIn();
    void OnSignedOut();
    void OnChatReset();
    void RefreshAccountView();
    void UpdateTabs();
    void RefreshAvatar();
    void RefreshAvatarPicture();
    void RefreshPresence();
    void OnMessengerDisconnected();
    void OnMessengerConnected(UINT_PTR flag);
    void OnSessionError(UINT_PTR code);
    void ScheduleUnreadRefresh();
    void RestartIdleCheck();
    void ApplyMeetingLayeredStyle();
    void KillTimer(UINT_PTR& timer);

    CMainFrameWindow* window_ = nullptr;
    bool ownsWindow_ = false;
    int stayHidden_ = 0;
    bool shutDown_ = false;
    int reconnecting_ = 0;
    int messengerUnavailable_ = 0;
    int restoreAfterMinimise_ = 0;
    int skipFirstLayout_ = 1;
    int saveRectOnLayoutChange_ = 1;
    int lastUnreadTotal_ = -1;
    bool awayByLock_ = false;
    UINT_PTR idleTimer_ = 0;
    UINT_PTR lockTimer_ = 0;
    UINT_PTR secondTimer_ = 0;
    UINT_PTR unreadTimer_ = 0;
    int inSizeMove_ = 0;
    int64_t sessionStartMs_ = 0;
};

// The quick-search window controller the controller manager holds, or null.
CSearchWindowController* GetSearchWindowController();
// The main frame's meetings page controller (child 5), or null.
CMeetingsPageController* GetMeetingsPageController();
