#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "bases/CPTUIWinPopupBase.h"
#include "chat/page/ISubControlLayoutChangeSink.h"
#include "controls/CMaskControl.h"
#include "notification/INotifcationHandler.h"

struct ITaskbarList4;
class CChatMsgController;
class CPTUIControllerBase;
class ISessionHost;

// A conversation popped out of the chat page into a top-level window of its
// own. The window holds the conversation's controller (and shows its view)
// from AttachSession until DetachSession or its end, shows the unread total
// as a badge over its taskbar button, keeps the conversation's profile card
// and mask in place and opens the files and folders the conversation asks
// for. The chat UI manager creates it; the window deletes itself (and a
// controller still attached) when its system window is gone. UI thread only.
class CChatDockoutWindow : public CPTUIWinPopupBase,
                           public ISubControlLayoutChangeSink,
                           public INotifcationHandler,
                           public IMaskControlListener {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 817;
    static constexpr DWORD kStyle = 0x06CF0000;  // overlapped window, clipping its siblings and children
    static constexpr DWORD kExStyle = WS_EX_WINDOWEDGE;

    CChatDockoutWindow();
    ~CChatDockoutWindow() override;

    // Puts the controller's view into the window; the window owns the
    // controller from then on. Refused (0) for a null controller or one
    // without a view, when one is attached already, or without the
    // conversation container.
    int AttachSession(CPTUIControllerBase* controller);
    // Takes the view out and hands the controller back (the caller owns it
    // again); null when none is attached or there is no container.
    CPTUIControllerBase* DetachSession();
    // The attached controller's session host, or null.
    ISessionHost* GetSessionHost() const;
    CPTUIControllerBase* GetHostedController() const { return hostedController_; }
    // Greys the conversation out behind the profile card's mask (or shows
    // it again) and repaints at once.
    void ShowProfileCardMask(bool show);
    bool IsProfileCardMaskShown() const;
    // Applies the cached chat text scale to the conversation view and tells
    // the others (335, 337) for its session.
    void ApplyChatTextScale();
    // Closes the window outside the current message: it is hidden now and
    // destroyed (with a controller still attached) once the queue reaches
    // it, so a handler of this window may ask for it.
    void CloseLater();

    // The taskbar badge: the text drawn (empty: none, "dot" for the dot)
    // and the registered "TaskbarButtonCreated" message (0 before
    // Windows 7).
    const WideText& GetBadgeText() const { return badgeText_; }
    UINT GetTaskbarButtonCreatedMessage() const { return taskbarButtonCreatedMessage_; }
    // The number a badge shows for a count: the count up to 98, else 99.
    static int BadgeNumberFor(int count) { return count > 98 ? 99 : count; }

    // CQUIWindowBaseImpl
    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    // ISubControlLayoutChangeSink: nothing to re-place here.
    void OnSubControlLayoutChanged() override {}
    // INotifcationHandler: 43 and 137 refresh the badge.
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // IMaskControlListener: Escape on the mask closes the card.
    void OnMaskEscape(CMaskControl* mask) override;

    DuiLib::CContainerUI* GetConversationContainer() const { return conversationContainer_; }
    CProfileCardMaskView* GetProfileCardMask() const { return profileCardMask_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QChatWindow"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnFinalMessage(HWND window) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

private:
    WideText HostedSessionId() const;
    void UpdateTaskbarBadge();
    int UnreadBadgeCount(bool& dot) const;
    void OnTaskbarButtonCreated();
    void OnDestroyWindow();
    void OnSize(LPARAM lParam);
    void AllowDroppedFiles();

    CPTUIControllerBase* hostedController_ = nullptr;
    DuiLib::CContainerUI* conversationContainer_ = nullptr;
    DuiLib::CControlUI* warningPanel_ = nullptr;
    DuiLib::CControlUI* warningIcon_ = nullptr;
    DuiLib::CControlUI* warningMessage_ = nullptr;
    DuiLib::CControlUI* warningCloseButton_ = nullptr;
    CProfileCardMaskView* profileCardMask_ = nullptr;
    ITaskbarList4* taskbarList_ = nullptr;
    UINT taskbarButtonCreatedMessage_ = 0;
    HICON badgeIcon_ = nullptr;
    WideText badgeText_;
    bool closing_ = false;
};
