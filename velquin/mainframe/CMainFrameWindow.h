#pragma once

#include <map>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIViewBase.h"
#include "window/CQUIWindowBaseImpl.h"

class CMainMenuWnd;
class CMainFrameEventHandler;
class CMainFrameDataSource;
class CNotifyBarContainerUI;
class CNewAvatarUI;
class CClickableRichEdit;
namespace DuiLib {
class CBubbleOptionUI;
class CHorizontalTabBarUI;
class CTabLayoutUI;
}

// The main window: class "QPPTMainFrmWndClassEx", layout 337. It routes its
// messages through the keyboard and popup navigation, the menu it shows and
// its controller's message handler before its own handlers. It holds no
// business state: the page and the layout live in the main-frame data model;
// the window shows what its controller tells it and reports what the user
// does.
class CMainFrameWindow : public CQUIWindowBaseImpl, public CPTUIViewBase, public Cmm::CTimerProc {
public:
    // Where the main window's attached popups are kept in place.
    class IPopupHost {
    public:
        virtual ~IPopupHost() = default;
        virtual void Reposition() = 0;
        virtual void OnPopupMessage(WPARAM wParam, LPARAM lParam) = 0;
    };
    // An object that sees the window's messages before its own handlers.
    class IMessageHandler {
    public:
        virtual ~IMessageHandler() = default;
        // True when it took the message (`result` is then returned).
        virtual bool HandleMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
    };

    CMainFrameWindow();
    ~CMainFrameWindow() override;
    UINT GetSkinResId() override { return 337; }
    // Custom controls of the layout: the controller's first when bound.
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void InitControls() override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Binds the controller's halves (none owned).
    void BindController(CPTUIControllerBase* controller, CMainFrameEventHandler* handler,
                        CMainFrameDataSource* source);

    // Pages 1-5; other values do nothing.
    void SelectPageContainer(int page);
    void SelectPageTab(int page);
    // The page of the selected tab, 0 when none.
    int GetSelectedTabPage();
    void SetTabVisible(bool show, int tab);
    void SetSearchBoxVisible(bool show);
    void ApplyLayoutStyle(bool wide);
    void ApplyLayoutTabBar(bool wide);
    void MoveToSavedLayoutRect();
    void PlaceWindow(const RECT& rect, int layout);
    bool IsPlaced() const { return placed_; }
    bool GetRestoredRect(RECT& rect);
    void LayoutSearchBox();
    // The window size (pixels) for a client size; `logical` sizes are scaled
    // first.
    SIZE ClientToWindowSize(int width, int height, bool logical);
    bool GetAvatarMenuAnchor(POINT& point);
    void SetAvatarPresence(int state);
    void SetAvatarTooltip(const Cmm::CStringT<wchar_t>& text);
    void SetChatTabBadge(const Cmm::CStringT<wchar_t>& text, bool dot);
    void SetContactsTabBadge(const Cmm::CStringT<wchar_t>& text);
    void SetPhoneTabBadge(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& suffix, bool dot);
    void SetBubbleButtonText(const wchar_t* name, const Cmm::CStringT<wchar_t>& text);
    void SetTaskbarOverlay(int count, int dotCount);
    void SetTopNotification(int kind, bool show, const Cmm::CStringT<wchar_t>& text);
    void ClearTopNotifications();
    // The kind shown, -1 when none.
    int GetShownTopNotification() const;
    void CheckDiskSpace();
    void SetCheckDiskFlag(int flag) { checkDisk_ = flag; }
    void SetSearchDetailVisible(const Cmm::CStringT<wchar_t>& text, bool show, int mode);
    bool IsSearchDetailVisible() const;
    void ClearSearchBox();
    void FocusSearchBox();
    void RememberChatInputFocus(bool onlyOnChat) { (void)onlyOnChat; }
    void RestoreChatInputFocus() {}
    void MoveTabFocus(bool forward);
    void SetProfileMaskVisible(bool show);
    CNewAvatarUI* GetAvatar() const { return avatar_; }
    DuiLib::CBubbleOptionUI* GetTabButton(int page) const;

    // The default rectangle (pixels) of a layout on a work area at a scale
    // factor, for a window whose frame adds `frame` pixels to the client.
    static RECT ComputeDefaultFrameRect(const RECT& workArea, UINT scaleFactor, int wide, SIZE frame);
    // The default rectangle on a monitor (the primary one for null).
    RECT GetDefaultFrameRect(HMONITOR monitor, int wide);
    // At least 360 x 600 logical units at its own DPI and inside one
    // monitor's work area.
    static bool IsValidFrameRect(const RECT& rect);
    void ResetToDefaultRect();

    // None of these is owned; null when there is none.
    void SetPopupHost(IPopupHost* host) { popupHost_ = host; }
    void SetMessageHandler(IMessageHandler* handler) { messageHandler_ = handler; }
    // The menu window the main window shows now.
    void SetShownMenu(CMainMenuWnd* menu) { shownMenu_ = menu; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTMainFrmWndClassEx"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The keyboard and popup navigation between the window's parts; true
    // when they took the message.
    virtual bool RouteKeyboardNavigation(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/,
                                         LRESULT& /*result*/) {
        return false;
    }
    virtual bool RoutePopupNavigation(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, LRESULT& /*result*/) {
        return false;
    }
    // The handlers; `handled` left false passes the message on.
    virtual void OnDestroyMessage();
    virtual LRESULT OnTaskbarButtonCreated();
    virtual void OnResize(int width, int height);
    virtual void OnActivate(WPARAM wParam, LPARAM lParam, bool& handled);
    virtual void OnKeyDown(WPARAM key, bool& handled);
    virtual void OnCommand(WPARAM /*wParam*/, LPARAM /*lParam*/, bool& /*handled*/) {}
    virtual void OnSysCommand(WPARAM wParam, LPARAM lParam, bool& handled);
    virtual void OnPopupRequest(WPARAM /*wParam*/, LPARAM /*lParam*/) {}

private:
    // The shown menu's filter in front of the routing; true only for Esc
    // closing a visible menu.
    bool FilterForMenu(UINT message, WPARAM wParam, LPARAM lParam);

    void ShowTopNotificationEntry();
    bool IsRestoredRectOffScreen();
    void AnnounceBadge(bool chat);

    UINT taskbarMessage_ = 0;
    CMainFrameEventHandler* handler_ = nullptr;
    CMainFrameDataSource* source_ = nullptr;
    DuiLib::CTabLayoutUI* panelMain_ = nullptr;
    DuiLib::CHorizontalTabBarUI* tabBar_ = nullptr;
    DuiLib::CBubbleOptionUI* tabs_[5] = {};
    DuiLib::CControlUI* ctrlTop_ = nullptr;
    DuiLib::CContainerUI* tabHostTop_ = nullptr;
    DuiLib::CContainerUI* tabHostBottom_ = nullptr;
    DuiLib::CControlUI* topbarContainer_ = nullptr;
    DuiLib::CControlUI* topbarRight_ = nullptr;
    DuiLib::CControlUI* vlMainframe_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CControlUI* searchBox_ = nullptr;
    DuiLib::CControlUI* searchHost_ = nullptr;
    DuiLib::CControlUI* ctrlF_ = nullptr;
    DuiLib::CControlUI* searchCancel_ = nullptr;
    DuiLib::CControlUI* searchDetail_ = nullptr;
    DuiLib::CControlUI* topbarButton_ = nullptr;
    DuiLib::CControlUI* topNotification_ = nullptr;
    DuiLib::CControlUI* notificationInfo_ = nullptr;
    DuiLib::CControlUI* notificationIcon_ = nullptr;
    DuiLib::CControlUI* notificationLabel_ = nullptr;
    DuiLib::CControlUI* notificationClose_ = nullptr;
    CNotifyBarContainerUI* barCommon_ = nullptr;
    CNotifyBarContainerUI* barPbx_ = nullptr;
    DuiLib::CControlUI* profileMask_ = nullptr;
    bool placed_ = false;
    bool taskbarReady_ = false;
    HICON overlayIcon_ = nullptr;
    std::map<int, Cmm::CStringT<wchar_t>> topNotifications_;
    int shownNotification_ = -1;
    int checkDisk_ = 1;
    bool chatAnnouncePending_ = false;
    bool contactsAnnouncePending_ = false;
    UINT_PTR chatAnnounceTimer_ = 0;
    UINT_PTR contactsAnnounceTimer_ = 0;
    IPopupHost* popupHost_ = nullptr;
    IMessageHandler* messageHandler_ = nullptr;
    CMainMenuWnd* shownMenu_ = nullptr;
};

// A size in device pixels as logical units of a scalable window.
SIZE ToLogicSize(SIZE pixels, DuiLib::IScalable* window);
// Lets WM_DROPFILES, WM_COPYDATA and WM_COPYGLOBALDATA through the privilege
// filter of `window` (nothing before the filter existed).
void AllowDropMessages(HWND window);
