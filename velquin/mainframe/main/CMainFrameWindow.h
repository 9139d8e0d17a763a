#pragma once

#include <map>
#include <memory>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIViewBase.h"
#include "navigation/TabNavigation.h"
#include "window/CQUIWindowBaseImpl.h"
#include "controls/IFakePopupViewHost.h"

class CMainMenuWnd;
class CMainFrameEventHandler;
class CMainFrameDataSource;
class CNotifyBarContainerUI;
class CNewAvatarUI;
class CClickableRichEdit;
class CSearchDetailPanel;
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
class CMainFrameWindow : public CQUIWindowBaseImpl,
                         public CPTUIViewBase,
                         public CConfTabTopContainerNavigateMap,
                         public Cmm::CTimerProc,
                         public CConfPopupWndNavigateMap<CMainFrameWindow>,
                         public IFakePopupViewHost {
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
    // The main menu's anchor below the avatar's right edge: screen pixels in
    // logical units of the frame's scale.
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
    // Shows the search detail view with `text` on result tab `mode` (0
    // messages, 1 files, 2 contacts; any other keeps the tab it was on), or
    // hides it.
    void SetSearchDetailVisible(const Cmm::CStringT<wchar_t>& text, bool show, int mode);
    bool IsSearchDetailVisible() const;
    // The search detail view, null when the layout has none.
    CSearchDetailPanel* GetSearchDetailPanel() const;
    // Finds the search detail view ("search_detail_view") in the layout and
    // becomes its host.
    void FindSearchDetail();
    // The search detail view closed itself: hidden, the focus back in the
    // search box.
    void OnFakePopupClosed(DuiLib::CControlUI* view) override;
    // Empties the search box with the quick search's text tracking off, and
    // closes the quick search.
    void ClearSearchBox();
    void FocusSearchBox();
    // The search box the quick search hangs under, or null.
    DuiLib::CControlUI* GetSearchBox() const { return searchBox_; }
    // The label over the empty search box that shows the search shortcut.
    DuiLib::CControlUI* GetSearchHintLabel() const { return ctrlF_; }
    // Remembers whether the current conversation's input box has the focus
    // (only while the window is active; with `onlyOnChat` only when the
    // chat tab is selected), and gives it back on the chat tab unless the
    // user has put the focus somewhere else in the window.
    void RememberChatInputFocus(bool onlyOnChat);
    void RestoreChatInputFocus();
    bool HasRememberedChatInputFocus() const { return chatInputFocus_; }
    void MoveTabFocus(bool forward);
    // The shared profile card is up (true) or gone (false): the window's
    // controls go dark behind the mask meanwhile, and the control that had
    // the focus when the mask came gets it back when the card goes.
    void SetProfileMaskVisible(bool show);
    // The phone page's in-call bar (the SIP-call plug-in's): `callState` 1
    // shows the in-call icon, any other the on-hold one.
    void SetInCallBar(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& accessibleName, bool show,
                      int callState);
    // The screenshot shortcut: the current conversation's screenshot, or a
    // screen capture of the window container when no conversation is open.
    void StartScreenshot();
    // A tab's tooltip after its size changed.
    void LayoutTabBubble(DuiLib::CBubbleOptionUI* tab);
    // Fits the top bar's parts into a narrow wide-layout window.
    void LayoutTopBar();
    // Fits the top notification's label to its text (at least 32 high) and
    // the bars around it to the label.
    void LayoutTopNotification();

    // Keyboard navigation (Tab) between the window's top bar and the phone
    // page's plug-in window; only while that page shows the plug-in window.
    bool TakeFocus(int direction) override;
    bool CanFocus(int direction) override;
    HWND GetNextWindow(int direction, HWND leavingChild) override;
    bool InnerMove(int direction) override;
    HWND GetContainerWindow() override { return m_hWnd; }
    // The first visible child window with a non-empty rectangle (the phone
    // page's plug-in window), or null.
    HWND GetPageChildWindow();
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
    virtual bool RouteKeyboardNavigation(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    virtual bool RoutePopupNavigation(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    // The handlers; `handled` left false passes the message on.
    virtual void OnDestroyMessage();
    virtual LRESULT OnTaskbarButtonCreated();
    virtual void OnResize(int width, int height);
    virtual void OnActivate(WPARAM wParam, LPARAM lParam, bool& handled);
    virtual void OnKeyDown(WPARAM key, bool& handled);
    virtual void OnCommand(WPARAM wParam, LPARAM lParam, bool& handled);
    virtual void OnSysCommand(WPARAM wParam, LPARAM lParam, bool& handled);
    virtual void OnPopupRequest(WPARAM /*wParam*/, LPARAM /*lParam*/) {}

private:
    // The shown menu's filter in front of the routing; true only for Esc
    // closing a visible menu.
    bool FilterForMenu(UINT message, WPARAM wParam, LPARAM lParam);

    void ShowTopNotificationEntry();
    bool IsRestoredRectOffScreen();
    void AnnounceBadge(bool chat);
    bool IsNavigationActive();
    // The first and last control of the navigation: the tab bar (wide) or
    // the search box (narrow), and the avatar.
    DuiLib::CControlUI* FirstNavigationControl();
    DuiLib::CControlUI* LastNavigationControl();
    bool IsFirstNavigationControl(DuiLib::CControlUI* control);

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
    // The focused control saved when the profile card's mask came, with its
    // life token (it may be gone by the time the mask goes).
    DuiLib::CControlUI* maskSavedFocus_ = nullptr;
    std::weak_ptr<int> maskSavedFocusLife_;
    bool placed_ = false;
    bool taskbarReady_ = false;
    HICON overlayIcon_ = nullptr;
    std::map<int, Cmm::CStringT<wchar_t>> topNotifications_;
    int shownNotification_ = -1;
    int checkDisk_ = 1;
    bool chatInputFocus_ = false;
    bool chatAnnouncePending_ = false;
    bool contactsAnnouncePending_ = false;
    UINT_PTR chatAnnounceTimer_ = 0;
    UINT_PTR contactsAnnounceTimer_ = 0;
    IPopupHost* popupHost_ = nullptr;
    bool contextKeyDown_ = false;  // a Shift+F10 went to the controls; its key-up is ours too
    IMessageHandler* messageHandler_ = nullptr;
    CMainMenuWnd* shownMenu_ = nullptr;
};

// A size in device pixels as logical units of a scalable window.
SIZE ToLogicSize(SIZE pixels, DuiLib::IScalable* window);
// Lets WM_DROPFILES, WM_COPYDATA and WM_COPYGLOBALDATA through the privilege
// filter of `window` (nothing before the filter existed).
void AllowDropMessages(HWND window);
