#include "chat/page/CChatDockoutWindow.h"
#include "chat/services/ChatPayloads.h"

#include <shellapi.h>

#include "bases/CPTUIControllerBase.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/page/FindNamedControl.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatSystem.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "controls/BadgeIcons.h"
#include "mainframe/main/MainFrameOpenFile.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "utils/UIWindowUtils.h"
#include "utils/WindowsVersion.h"

namespace {

// Not in every SDK's headers: the clipboard's global-data message.
constexpr UINT kCopyGlobalData = 0x0049;
const wchar_t kBadgeDescription[] = L"UnReaded";

}  // namespace

CChatDockoutWindow::CChatDockoutWindow() {
    if (IsWindows7OrGreater()) taskbarButtonCreatedMessage_ = ::RegisterWindowMessageW(L"TaskbarButtonCreated");
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::UnreadChanged, this);
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::SessionReloaded, this);
}

CChatDockoutWindow::~CChatDockoutWindow() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (badgeIcon_) ::DestroyIcon(badgeIcon_);
    if (taskbarList_) GetChatSystem().ReleaseTaskbarList(taskbarList_);
}

// ---- the conversation ---------------------------------------------------------------------

int CChatDockoutWindow::AttachSession(CPTUIControllerBase* controller) {
    if (!controller || hostedController_ || !conversationContainer_) return 0;
    auto* view = static_cast<DuiLib::CControlUI*>(controller->GetView());
    if (!view || !conversationContainer_->Add(view)) return 0;
    hostedController_ = controller;
    if (auto* panel = dynamic_cast<CChatMsgPanel*>(view)) panel->SetHost(this);
    return 1;
}

CPTUIControllerBase* CChatDockoutWindow::DetachSession() {
    if (!hostedController_ || !conversationContainer_) return nullptr;
    // The click card over this window is kept under the session's id; it
    // goes with the session, as the window's end would no longer name it.
    CHVWndContainer::GetInstance().CloseProfileCard(HostedSessionId());
    CPTUIControllerBase* controller = hostedController_;
    auto* view = static_cast<DuiLib::CControlUI*>(controller->GetView());
    if (auto* panel = dynamic_cast<CChatMsgPanel*>(view)) panel->SetHost(nullptr);
    if (view) {
        conversationContainer_->Remove(view, true);
        // This window's paint manager goes with the window; the view is
        // nobody's until it is added somewhere again.
        view->SetManager(nullptr, nullptr, false);
    }
    hostedController_ = nullptr;
    return controller;
}

ISessionHost* CChatDockoutWindow::GetSessionHost() const { return dynamic_cast<ISessionHost*>(hostedController_); }

CChatDockoutWindow::WideText CChatDockoutWindow::HostedSessionId() const {
    ISessionHost* host = GetSessionHost();
    return host ? host->GetSessionId() : WideText();
}

void CChatDockoutWindow::ShowProfileCardMask(bool show) {
    if (warningPanel_) warningPanel_->SetEnabled(!show);
    if (conversationContainer_) conversationContainer_->SetEnabled(!show);
    if (profileCardMask_) profileCardMask_->SetVisible(show);
    if (IsWindow()) ::UpdateWindow(m_hWnd);
}

bool CChatDockoutWindow::IsProfileCardMaskShown() const { return profileCardMask_ && profileCardMask_->IsVisible(); }

void CChatDockoutWindow::ApplyChatTextScale() {
    auto* panel = hostedController_ ? dynamic_cast<CChatMsgPanel*>(
                                          static_cast<DuiLib::CControlUI*>(hostedController_->GetView()))
                                    : nullptr;
    CChatDataManager* data = GetChatDataManager();
    if (!panel || !data) return;
    int previous = 0;
    panel->ApplyTextScale(data->GetChatScale(), previous);
    WideText sessionId = HostedSessionId();
    SendRecord<NotifyCode::ChatTextScaleApplied>(sessionId);
    SendRecord<NotifyCode::ChatFontReset>(sessionId);
}

void CChatDockoutWindow::CloseLater() {
    if (!IsWindow()) {
        // No system window will ever bring the final message.
        delete hostedController_;
        hostedController_ = nullptr;
        delete this;
        return;
    }
    closing_ = true;
    ShowWindowCmd(SW_HIDE);
    PostMessage(WM_CLOSE);
}

// ---- layout ------------------------------------------------------------------------------

DuiLib::CControlUI* CChatDockoutWindow::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"ProfileCardMaskView") == 0) return new (std::nothrow) CProfileCardMaskView();
    return nullptr;
}

void CChatDockoutWindow::InitControls() {
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
    FindNamedControl(this, conversationContainer_, L"containerui_chat_panel_msg");
    FindNamedControl(this, warningPanel_, L"warning_panel");
    FindNamedControl(this, warningIcon_, L"warning_panel_icon_warning");
    FindNamedControl(this, warningMessage_, L"warning_panel_message");
    FindNamedControl(this, warningCloseButton_, L"warning_panel_btn_close");
    FindNamedControl(this, profileCardMask_, L"profile_card_mask_view");
    if (profileCardMask_) profileCardMask_->SetMaskListener(this);
    AllowDroppedFiles();
}

void CChatDockoutWindow::AllowDroppedFiles() {
    ::DragAcceptFiles(m_hWnd, TRUE);
    // Files dropped from a program running with more rights than ours still
    // get through; the call exists from Windows 7 on.
    using FilterFn = BOOL(WINAPI*)(HWND, UINT, DWORD, void*);
    HMODULE user = ::GetModuleHandleW(L"User32.dll");
    auto filter = user ? reinterpret_cast<FilterFn>(
                             reinterpret_cast<void*>(::GetProcAddress(user, "ChangeWindowMessageFilterEx")))
                       : nullptr;
    if (!filter) return;
    for (UINT message : {static_cast<UINT>(WM_DROPFILES), static_cast<UINT>(WM_COPYDATA), kCopyGlobalData})
        filter(m_hWnd, message, MSGFLT_ALLOW, nullptr);
}

// ---- window messages ----------------------------------------------------------------------

LRESULT CChatDockoutWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // The high-DPI processing has the first word, as in every window of ours.
    LRESULT result = 0;
    if (ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
    if (taskbarButtonCreatedMessage_ && message == taskbarButtonCreatedMessage_) {
        OnTaskbarButtonCreated();
        return 0;
    }
    switch (message) {
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_ACTIVE || LOWORD(wParam) == WA_CLICKACTIVE) {
            FLASHWINFO info = {};
            info.cbSize = sizeof(info);
            info.hwnd = m_hWnd;
            info.dwFlags = FLASHW_STOP;
            GetChatSystem().FlashWindow(info);
            return 0;
        }
        break;
    case WM_DESTROY: OnDestroyWindow(); break;
    case kOpenFileRequestMessage:
        // A docked-out conversation's panel posts its link requests here,
        // as it does to the main window while docked in.
        if (RunQueuedOpenFileRequest(wParam, lParam)) return 0;
        break;
    case WM_MOVE:
    case WM_SIZE:
        if (message == WM_SIZE) OnSize(lParam);
        CHVWndContainer::GetInstance().RepositionProfileCard(HostedSessionId(), false);
        break;
    case WM_CLOSE:
        if (hostedController_ && !closing_) {
            // The conversation closes with its window; the manager destroys
            // the window later. Nothing of this object is used after the call.
            IPTUIChatManager* chat = GetChatUIManager();
            const WideText sessionId = HostedSessionId();
            if (chat) chat->CloseSession(sessionId);
            else CloseLater();
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (IsProfileCardMaskShown()) {
            CMaskControl::IsEscapeKey(profileCardMask_, static_cast<UINT>(wParam));
            return 0;
        }
        break;
    default: break;
    }
    return CPTUIWinPopupBase::HandleMessage(message, wParam, lParam);
}

void CChatDockoutWindow::OnSize(LPARAM lParam) {
    const int width = LOWORD(lParam), height = HIWORD(lParam);
    if (!width || !height || !profileCardMask_) return;
    SIZE logical = {width, height};
    DuiLib::CHighDpi::ToLogic(logical, this);
    profileCardMask_->SetFixedWidth(logical.cx);
    profileCardMask_->SetFixedHeight(logical.cy);
}

void CChatDockoutWindow::OnDestroyWindow() {
    UnmarkInvisibleLayeredWindow(m_hWnd);
    const WideText sessionId = HostedSessionId();
    conversationContainer_ = nullptr;
    warningPanel_ = warningIcon_ = warningMessage_ = warningCloseButton_ = nullptr;
    profileCardMask_ = nullptr;
    CHVWndContainer::GetInstance().CloseProfileCard(sessionId);
}

void CChatDockoutWindow::OnFinalMessage(HWND window) {
    CPTUIWinPopupBase::OnFinalMessage(window);
    // Closed without the manager (a window whose conversation was taken
    // back): it must not be looked up any more.
    if (CChatUIManager* chat = GetChatUIManagerImpl()) chat->OnDockedWindowGone(this);
    // The view went with the window's controls; its controller goes now.
    CPTUIControllerBase* controller = hostedController_;
    hostedController_ = nullptr;
    delete controller;
    delete this;
}

void CChatDockoutWindow::OnMaskEscape(CMaskControl*) {
    if (CChatProfileCardWnd* card = CHVWndContainer::GetInstance().GetProfileCard(HostedSessionId(), false))
        card->Close();
}

// ---- requests of the conversation ---------------------------------------------------------

void CChatDockoutWindow::OnNotify(DuiLib::TNotifyUI& msg) {
    // The conversation's requests to open a file or a folder, as on the page.
    if (msg.sType.Left(8) == L"asyncop_") HandleAsyncShellRequest(msg.sType, msg.wParam, msg.lParam);
}

// ---- taskbar badge ------------------------------------------------------------------------

void CChatDockoutWindow::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if ((code == NotifyCode::UnreadChanged || code == NotifyCode::SessionReloaded) && taskbarButtonCreatedMessage_ && IsWindow()) UpdateTaskbarBadge();
}

void CChatDockoutWindow::OnTaskbarButtonCreated() {
    if (!taskbarList_) taskbarList_ = GetChatSystem().CreateTaskbarList();
    UpdateTaskbarBadge();
}

int CChatDockoutWindow::UnreadBadgeCount(bool& dot) const {
    dot = false;
    IPTUIChatManager* chat = GetChatUIManager();
    if (!chat) return 0;
    int count =
        chat->GetSystemNotificationBadgeCount(chat->IsChatUnavailable() ? 1 : 0) + chat->GetTotalUnreadCount(0, 0);
    // The phone plug-in's missed calls count too while it is loaded: the
    // last of its four phone counters.
    ptui_sipcall_plugin_manager* plugin = GetSipcallPluginManager();
    if (plugin && plugin->IsSipPhoneUsable()) {
        int flag = 0, first = 0, second = 0, missed = 0;
        plugin->GetPhoneCounts(flag, first, second, missed);
        if (missed > 0) count += missed;
    }
    dot = chat->GetTotalUnreadCount(1, 0) != 0;
    return count;
}

void CChatDockoutWindow::UpdateTaskbarBadge() {
    if (!taskbarList_) return;
    bool dot = false;
    const int count = UnreadBadgeCount(dot);
    if (badgeIcon_) ::DestroyIcon(badgeIcon_);
    badgeIcon_ = nullptr;
    badgeText_.Empty();
    if (count > 0) {
        badgeText_.Format(L"%d", BadgeNumberFor(count));
        HDC dc = ::GetDC(m_hWnd);
        badgeIcon_ = CreateNumberBadgeIcon(this, 0, dc, badgeText_.GetString());
        ::ReleaseDC(m_hWnd, dc);
    } else if (dot) {
        badgeText_ = L"dot";
        badgeIcon_ = CreateDotBadgeIcon(this);
    }
    GetChatSystem().SetOverlayIcon(taskbarList_, m_hWnd, badgeIcon_, kBadgeDescription);
}
