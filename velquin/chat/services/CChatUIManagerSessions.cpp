// The chat UI manager's conversation views: opening, revealing, updating,
// closing, removing and docking out sessions, and the special views.
#include <algorithm>
#include <new>

#include "Cmm/CmmTime.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatDockoutWindow.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatSessionIds.h"
#include "chat/services/ChatSystem.h"
#include "chat/services/SessionUpdateKinds.h"
#include "container/CHVWndContainer.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "notification/CNotificationCenter.h"
#include "chat/services/ChatPayloads.h"
#include "ptui/SinkNotify.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"

namespace {

const size_t kMaxOpenViews = 100;

CChatListController* ChatList() { return GetChatListController(); }

}  // namespace

bool CChatUIManager::IsCurrentSession(const WideText& sessionId) { return currentSessionId == sessionId; }

bool CChatUIManager::IsDockedOut(const WideText& sessionId) { return dockedWindows.count(sessionId) != 0; }

bool CChatUIManager::IsSessionOpen(const WideText& sessionId) {
    CChatPageController* page = GetChatPageController();
    return (page && page->FindControllerId(sessionId) != 0) || IsDockedOut(sessionId);
}

bool CChatUIManager::IsSessionListed(const WideText& sessionId) {
    CChatListController* list = ChatList();
    return list && list->HasSessionItem(sessionId);
}

bool CChatUIManager::IsOwnJidInListMode2(const WideText& sessionId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    // The list mode first: it is one number, the user's JID a whole buddy.
    if (!messenger || messenger->GetListMode() != 2) return false;
    IHostBuddy* myself = messenger->GetMyself();
    return myself && IsSameTextNoCase(myself->GetJid(), sessionId);
}

bool CChatUIManager::IsShownInList(const WideText& sessionId) {
    return IsSessionListed(sessionId) && sessionService && sessionService->IsSessionInList(sessionId);
}

bool CChatUIManager::RevealSession(const WideText& sessionId, int select) {
    if (sessionId.IsEmpty() || IsDockedOut(sessionId) || IsOwnJidInListMode2(sessionId) || !CanOpenChat(sessionId)) {
        return false;
    }
    if (sessionService) sessionService->ShowSessionInList(sessionId);
    CChatPageController* page = GetChatPageController();
    CChatListController* list = page ? page->GetChatList() : nullptr;
    if (!list) return false;
    list->AddSessionItem(sessionId, select != 0);
    if (select) list->SelectSession(sessionId, true);
    return true;
}

ISessionHost* CChatUIManager::GetSessionHost(const WideText& sessionId) {
    return GetSessionHostOn(GetChatPageController(), sessionId);
}

ISessionHost* CChatUIManager::GetSessionHostOn(CChatPageController* page, const WideText& sessionId) {
    if (sessionId.IsEmpty()) return nullptr;
    if (CChatDockoutWindow* window = FindSessionWindow(sessionId)) return window->GetSessionHost();
    return page ? page->GetSessionHost(sessionId) : nullptr;
}

CChatDockoutWindow* CChatUIManager::FindSessionWindow(const WideText& sessionId) {
    const auto it = dockedWindows.find(sessionId);
    return it == dockedWindows.end() ? nullptr : it->second;
}

void CChatUIManager::OnDockedWindowGone(CChatDockoutWindow* window) {
    for (auto it = dockedWindows.begin(); it != dockedWindows.end();) {
        if (it->second == window) it = dockedWindows.erase(it);
        else ++it;
    }
}

ISessionHost* CChatUIManager::OpenSessionActivated(const WideText& sessionId) { return OpenSession(sessionId, 1); }

ISessionHost* CChatUIManager::OpenSession(const WideText& sessionId, int activate) {
    if (sessionId.IsEmpty()) return nullptr;
    LeaveNewChatIfEmpty();
    if (sessionId == kStarredSessionId) {
        ShowStarredMessages(activate);
        return nullptr;
    }
    if (sessionId == kSystemNotificationSessionId || IsSystemNotificationSession(sessionId)) {
        ShowSystemNotifications(activate);
        return nullptr;
    }
    if (sessionId == kAllFilesSessionId) {
        ShowAllFiles(activate);
        return nullptr;
    }
    if (!CanOpenChat(sessionId) || IsOwnJidInListMode2(sessionId)) return nullptr;
    if (sessionService && sessionService->IsRobot(sessionId) && !sessionService->IsInGroupType61Ex(sessionId) &&
        !sessionService->IsBuddyBlocked(sessionId)) {
        PostMethodInvoke(GetMethodInvokeWnd(),
                         NewMethodInvoke<WideText>(this, &CChatUIManager::DropStaleSession, sessionId));
        return nullptr;
    }
    if (sessionService) sessionService->ShowSessionInList(sessionId);
    CChatPageController* page = GetChatPageController();
    if (!page) return nullptr;
    if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI()) {
        if (CChatSessionService::IsInGroupType61(sessionId)) messenger->OnType61SessionOpening(sessionId);
        if (sessionService && sessionService->IsKnownGroup(sessionId)) {
            messenger->OnGroupSessionOpening(sessionId);
        } else {
            messenger->OnBuddySessionOpening(sessionId, 0);
            if (messenger->IsSortByName()) messenger->AddDirectoryMatches({sessionId}, 1);
        }
    }
    if (IsDockedOut(sessionId)) {
        CChatDockoutWindow* window = FindSessionWindow(sessionId);
        if (!window) return nullptr;
        ForceForegroundWindow(window->GetHWND(), true);
        return window->GetSessionHost();
    }
    if (activate && !IsChatUnavailable()) ShowChatPage();
    if (sessionId == currentSessionId) {
        if (CChatListController* list = page->GetChatList()) list->SelectSession(sessionId, true);
        return GetActiveSessionHost();
    }
    std::vector<WideText> open;
    GetOpenSessionIds(open);
    if (open.size() >= kMaxOpenViews) {
        const WideText oldest = FindLeastRecentSession(open);
        if (!oldest.IsEmpty()) CloseSession(oldest);
    }
    if (ISessionHost* current = GetActiveSessionHost()) current->OnDeactivate();
    ISessionHost* host = page->OpenSession(sessionId);
    if (host) {
        currentSessionId = sessionId;
        host->OnActivate();
    }
    saveCurrentSession = 1;
    return host;
}

void CChatUIManager::DropStaleSession(WideText sessionId) {
    RemoveSession(sessionId, 1, 0);
    if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI()) {
        messenger->DeleteSession(sessionId, 1, 1);
    }
}

IPTUIChatManager::WideText CChatUIManager::FindLeastRecentSession(const std::vector<WideText>& ids) {
    int64_t oldest = Cmm::Time::MM_Now() / 1000;
    WideText found;
    for (const WideText& id : ids) {
        if (id == currentSessionId || IsDockedOut(id)) continue;
        ISessionHost* host = GetSessionHost(id);
        if (!host) continue;
        const int64_t active = host->GetLastViewTime();
        if (active < oldest) {
            oldest = active;
            found = id;
        }
    }
    return found;
}

ISessionHost* CChatUIManager::GetActiveSessionHost() {
    CChatPageController* page = GetChatPageController();
    return page ? page->GetActiveSessionHost() : nullptr;
}

void CChatUIManager::GetOpenSessionIds(std::vector<WideText>& out) {
    out.clear();
    if (CChatPageController* page = GetChatPageController()) {
        page->GetOpenSessionIds(out);
    }
    for (const auto& docked : dockedWindows) out.push_back(docked.first);
}

void CChatUIManager::GetListedSessionIds(std::vector<WideText>& out) {
    out.clear();
    CChatListController* list = ChatList();
    if (!list) return;
    list->CollectListedIds(out);
}

bool CChatUIManager::UpdateSession(const WideText& sessionId, int kind) {
    CChatPageController* page = GetChatPageController();
    if (sessionId.IsEmpty() || !page || !sessionService) return false;
    page->UpdateSession(sessionId, kind);
    if (kind == SessionUpdate::MessageArrived) SendRecord<NotifyCode::UnreadChanged>(sessionId);
    if (kind == SessionUpdate::UnreadChanged && GetMainFrameController() && !IsShownInList(sessionId)) {
        // GetUnreadCount (S, 0) plus the mentions once more, on the session
        // already found; a session already shown in the list needs neither.
        IHostChatSession* session = sessionService->GetSession(sessionId, 0);
        if (session && session->GetUnreadCountAll() + 2 * session->GetMentionCount() != 0) RevealSession(sessionId, 0);
    }
    if (ISessionHost* host = GetSessionHostOn(page, sessionId)) host->OnSessionUpdated(kind);
    return true;
}

bool CChatUIManager::IsSystemNotificationSession(const WideText& sessionId) {
    return sessionService && sessionService->IsContactRequestSession(sessionId);
}

bool CChatUIManager::UpdateListedSession(const WideText& sessionId, int kind) {
    CChatListController* list = ChatList();
    if (!list) return false;
    if (kind == SessionUpdate::CategoryChanged) list->UpdateSessionItem(sessionId, kind);
    return true;
}

int CChatUIManager::UpdateAllSessions(int kind) {
    std::vector<WideText> open;
    GetOpenSessionIds(open);
    for (const WideText& id : open) UpdateSession(id, kind);
    return 1;
}

bool CChatUIManager::DestroyDockedWindow(const WideText& sessionId) {
    const auto it = dockedWindows.find(sessionId);
    if (it == dockedWindows.end()) return false;
    CChatDockoutWindow* window = it->second;
    dockedWindows.erase(it);
    // The window holds the conversation's controller and view since the page
    // handed them out: they go with it, once the window's current message
    // (perhaps the one that asked for this) is over.
    if (window) window->CloseLater();
    return true;
}

bool CChatUIManager::CloseSession(const WideText& sessionId) {
    CChatPageController* page = GetChatPageController();
    if (sessionId.IsEmpty() || !page) return false;
    if (FindSessionWindow(sessionId)) {
        DestroyDockedWindow(sessionId);
        RevealSession(sessionId, 0);
        sinknotify::Send(NotifyCode::SessionListResort);
        if (GetUnreadCount(sessionId, 1)) sinknotify::Post(NotifyCode::UnreadChanged);
    } else {
        page->CloseSession(sessionId);
    }
    if (sessionId == currentSessionId) currentSessionId.Empty();
    return true;
}

bool CChatUIManager::RemoveSession(const WideText& sessionId, int listFlag, int value) {
    CChatPageController* page = GetChatPageController();
    if (sessionId.IsEmpty() || !page) return false;
    if (sessionService) {
        sessionService->HideSessionFromList(sessionId, 1);
        if (sessionService->IsSessionOptionEnabled(sessionId)) sessionService->DisableSessionOption(sessionId, value);
        if (IHostChatSession* session = sessionService->GetSession(sessionId, 0)) session->SetPendingText(WideText());
    }
    if (!DestroyDockedWindow(sessionId)) page->RemoveSession(sessionId, listFlag);
    if (sessionId == currentSessionId) currentSessionId.Empty();
    return true;
}

bool CChatUIManager::DockOutSession(const WideText& sessionId) {
    CChatPageController* page = GetChatPageController();
    if (!sessionService || !page || IsDockedOut(sessionId)) return false;
    ISessionHost* host = GetSessionHost(sessionId);
    if (!host) return false;
    const HWND shownIn = host->GetHostWindow();
    auto* window = new (std::nothrow) CChatDockoutWindow;
    if (!window) return false;
    WideText title;
    sessionService->GetSessionDisplayName(title, sessionId, 0);
    window->Create(nullptr, title.c_str(), CChatDockoutWindow::kStyle, CChatDockoutWindow::kExStyle, 0, 0, 0, 0);
    window->ShowWindow(SW_SHOW);
    CPTUIControllerBase* controller = page->DetachSessionController(sessionId);
    if (!controller) {
        window->CloseLater();
        return false;
    }
    // Docked out from the moment the window holds the conversation: the
    // panel, laid out in the new window, must not take it for the page.
    dockedWindows[sessionId] = window;
    if (!window->AttachSession(controller)) {
        // The window could not take the conversation: it stays on the page.
        dockedWindows.erase(sessionId);
        page->AttachSessionController(controller);
        window->CloseLater();
        return false;
    }
    currentSessionId.Empty();
    host = window->GetSessionHost();
    window->CenterWindowFromParent(shownIn);
    CChatProfileCardWnd* card = CHVWndContainer::GetInstance().GetProfileCard(sessionId, false);
    window->ShowProfileCardMask(card && card->IsOwnerMasked());
    if (host) host->FocusComposeBoxLater();
    if (auto* message = dynamic_cast<CChatMsgController*>(controller)) message->SetDockedOut(true);
    if (GetUnreadCount(sessionId, 1)) sinknotify::Post(NotifyCode::UnreadChanged);
    return true;
}

bool CChatUIManager::DockInSession(const WideText& sessionId) {
    CChatPageController* page = GetChatPageController();
    CChatDockoutWindow* window = FindSessionWindow(sessionId);
    if (!page || !window) return false;
    CPTUIControllerBase* controller = window->DetachSession();
    if (!controller) return false;
    if (page->AttachSessionController(controller)) {
        if (auto* message = dynamic_cast<CChatMsgController*>(controller)) message->SetDockedOut(false);
    } else {
        // The session was opened on the page meanwhile: the page's copy stays.
        delete static_cast<DuiLib::CControlUI*>(controller->GetView());
        delete controller;
    }
    dockedWindows.erase(sessionId);
    window->CloseLater();
    OpenSession(sessionId, 1);
    if (GetUnreadCount(sessionId, 1)) sinknotify::Post(NotifyCode::UnreadChanged);
    return true;
}

bool CChatUIManager::HasChatPage() { return GetChatPageController() != nullptr; }

bool CChatUIManager::FlashSessionWindow(const WideText& sessionId) {
    if (!IsDockedOut(sessionId)) return false;
    CChatDockoutWindow* window = FindSessionWindow(sessionId);
    if (!window) return true;
    HWND hwnd = window->GetHWND();
    FLASHWINFO info = {};
    info.cbSize = sizeof(info);
    info.hwnd = hwnd;
    IChatSystem& system = GetChatSystem();
    if (GetUnreadCount(sessionId, 0)) {
        const bool inFront = !::IsIconic(hwnd) && ::GetActiveWindow() == hwnd;
        if (::IsWindow(hwnd) && ::IsWindowVisible(hwnd) && !inFront) {
            info.dwFlags = FLASHW_STOP;
            system.FlashWindow(info);
            info.dwFlags = FLASHW_TRAY;
            info.uCount = 4;
            system.FlashWindow(info);
        }
    } else {
        info.dwFlags = FLASHW_STOP;
        system.FlashWindow(info);
    }
    return true;
}

ISessionHost* CChatUIManager::GetFocusedSessionHost() {
    HWND active = ::GetActiveWindow();
    if (active && active != GetMainFrameHwnd()) {
        for (const auto& docked : dockedWindows) {
            if (docked.second && docked.second->GetHWND() == active) return docked.second->GetSessionHost();
        }
    }
    return GetActiveSessionHost();
}

void CChatUIManager::ShowChatPage() {
    CMainFrameController* frame = GetMainFrameController();
    if (frame) frame->ShowMainFrame();
    SetMainFrameLayoutMode(1);
    if (GetMainFrameModelCurrentPage() != MainFramePage::Chat) SetMainFrameCurrentPage(MainFramePage::Chat);
}

void CChatUIManager::LeaveNewChatIfEmpty() {
    if (!IsSameTextNoCase(currentSessionId, kNewChatSessionId)) return;
    CChatPageController* page = GetChatPageController();
    ChatSessionEntry* entry = page ? page->FindSessionEntry(WideText()) : nullptr;
    auto* controller = entry ? dynamic_cast<CChatMsgController*>(entry->controller) : nullptr;
    if (!controller || !controller->HasComposeView()) return;
    CChatMsgPanel* panel = controller->GetMessagePanel();
    if (!panel || !panel->HasComposeContent()) CloseNewChat();
}

bool CChatUIManager::ShowSpecialSession(const WideText& sessionId, int activate, int (CChatPageController::*show)()) {
    CChatPageController* page = GetChatPageController();
    if (!page) return false;
    if (activate && !IsChatUnavailable()) ShowChatPage();
    if (ISessionHost* current = GetActiveSessionHost()) current->OnDeactivate();
    if (!(page->*show)()) return false;
    if (sessionId != kNewChatSessionId) LeaveNewChatIfEmpty();
    currentSessionId = sessionId;
    return true;
}

bool CChatUIManager::ShowNewChat(int activate) {
    return ShowSpecialSession(kNewChatSessionId, activate, &CChatPageController::ShowNewChat);
}

bool CChatUIManager::CloseNewChat() {
    CChatPageController* page = GetChatPageController();
    return page && page->HideNewChat();
}

bool CChatUIManager::ShowStarredMessages(int activate) {
    return ShowSpecialSession(kStarredSessionId, activate, &CChatPageController::ShowStarredMessages);
}

bool CChatUIManager::ShowAllFiles(int activate) {
    const bool allowed = dataManager && dataManager->IsFileServiceState1() && dataManager->GetAppValueA() == 0 &&
                         !dataManager->IsPolicyMode2();
    if (!ChatList() || !allowed) return false;
    return ShowSpecialSession(kAllFilesSessionId, activate, &CChatPageController::ShowAllFiles);
}

bool CChatUIManager::ShowSystemNotifications(int activate) {
    return ShowSpecialSession(kSystemNotificationSessionId, activate, &CChatPageController::ShowSystemNotifications);
}

bool CChatUIManager::CloseSystemNotifications() {
    CChatPageController* page = GetChatPageController();
    return page && page->HideSystemNotifications();
}

int CChatUIManager::RemoveSystemNotificationView() {
    if (CChatPageController* page = GetChatPageController()) page->CloseSystemNotificationView();
    return 1;
}

bool CChatUIManager::RefreshSystemNotificationEntry() {
    CChatListController* list = ChatList();
    if (!list) return false;
    list->ContactRequestsEntryWanted();
    list->RefreshContactRequestsEntry();
    return true;
}

void CChatUIManager::OpenChatSession(const WideText& sessionId) {
    if (!CanOpenChat(sessionId)) return;
    if (sessionService) sessionService->ShowSessionInList(sessionId);
    if (CChatPageController* page = GetChatPageController()) page->PromoteNewChatSession(sessionId);
}

bool CChatUIManager::OpenSessionForMessage(const ChatMessageItem& item) {
    if (item.serverTimeMs == 0 || item.sessionId.IsEmpty()) return false;
    if (item.isThreadReply && item.threadId.IsEmpty() && item.localTimeMs == 0) return false;
    if (ISessionHost* host = OpenSession(item.sessionId, 1)) host->JumpToMessage(item, 0);
    return true;
}

SessionThreadUnreadCounter* CChatUIManager::QuerySessionHostSlot37(const WideText& sessionId) {
    ISessionHost* host = GetSessionHost(sessionId);
    return host ? host->GetThreadUnreadCounter() : nullptr;
}

void CChatUIManager::SetDockedWindowCardShown(const WideText& sessionId, bool shown) {
    if (CChatDockoutWindow* window = FindSessionWindow(sessionId)) window->ShowProfileCardMask(shown);
}

void CChatUIManager::RefreshDockedWindows() {
    for (const auto& docked : dockedWindows) {
        if (docked.second) docked.second->ApplyChatTextScale();
    }
}

void CChatUIManager::OnMainFrameActivated(int active) {
    if (currentSessionId == kSystemNotificationSessionId) {
        if (GetSystemNotificationBadgeCount(0) > 0) ShowSystemNotifications(1);
        return;
    }
    if (ISessionHost* host = GetActiveSessionHost()) host->RefreshUnreadState(active != 0);
}
