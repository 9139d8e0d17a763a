// The chat UI manager's counts and tests: unread totals and badges, chat
// availability, what the user can see, and the idle sweep of open views.
#include <set>

#include "Cmm/CmmTime.h"
#include "chat/page/CChatDockoutWindow.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatSessionIds.h"
#include "chat/services/ChatSystem.h"
#include "chat/services/ChatWindowHelpers.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "menus/CAcceleratorMgr.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"

namespace {

// The user counts as away after this long without input (milliseconds).
const DWORD kAwayMs = 1800000;
// Lists of current and docked-out views longer than this are trimmed.
const int kTrimmedListSize = 100;

bool IsUserAway() {
    IChatSystem& system = GetChatSystem();
    DWORD lastInput = 0;
    if (!system.GetLastInputTick(lastInput)) return false;
    const DWORD now = system.GetTickCount();
    // A tick count below the last input (the count wrapped) is no idle time.
    return now >= lastInput && now - lastInput >= kAwayMs;
}

}  // namespace

int CChatUIManager::GetTotalUnreadCount(int kind, int skipDockedOut) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return 0;
    int total = 0;
    const int count = messenger->GetSessionCount();
    for (int i = 0; i < count; ++i) {
        IHostChatSession* session = messenger->GetSessionAt(i);
        if (!session) continue;
        const WideText id = session->GetId();
        if (skipDockedOut && IsDockedOut(id)) continue;
        total += GetUnreadCount(id, kind);
    }
    return total;
}

int CChatUIManager::GetUnreadCount(const WideText& sessionId, int kind) {
    if (!GetMainFrameController() || !sessionService) return 0;
    IHostChatSession* session = sessionService->GetSession(sessionId, 0);
    if (!session) return 0;
    return (kind != 0 ? session->GetUnreadCount() : session->GetUnreadCountAll()) + session->GetMentionCount();
}

int CChatUIManager::FormatBadgeCount(int count, WideText& out) {
    if (count > 99) {
        count = 99;
        out.Format(L"%d+", count);
    } else if (count != 0) {
        out.Format(L"%d", count);
    }
    return count;
}

int CChatUIManager::GetSystemNotificationBadgeCount(int fromEntries) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return 0;
    if (!fromEntries) return messenger->GetUnreadSystemNotificationCount();
    std::set<WideText> keys;
    int count = 0;
    const int entries = messenger->GetSystemNotificationCount();
    for (int i = 0; i < entries; ++i) {
        IHostSystemNotification* entry = messenger->GetSystemNotificationAt(i);
        if (!entry || entry->GetStatus() != 0 || entry->GetDirection() != 0) continue;
        // Each key counts once, decided by its first such entry.
        if (keys.insert(entry->GetEntryKey()).second && entry->IsRead() == 0) ++count;
    }
    return count;
}

int CChatUIManager::ClearPendingChatNotice() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return 0;
    // The contact requests still unread are marked read.
    const int unread = messenger->HasUnreadContactRequests();
    if (unread) {
        messenger->MarkContactRequestsRead();
        CNotificationCenter::GetInstance().Post(NotifyCode::UnreadChanged, 0, 1);
    }
    return unread;
}

bool CChatUIManager::IsSessionVisibleToUser(const WideText& sessionId) {
    if (CChatDockoutWindow* window = FindSessionWindow(sessionId)) {
        return IsWindowMostlyVisible(window->GetHWND(), GetSessionHost(sessionId), 0.6);
    }
    if (IsDockedOut(sessionId)) return false;
    if (sessionId == currentSessionId) return IsMainChatVisible();
    return false;
}

bool CChatUIManager::IsChatUnavailable() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    return !messenger || messenger->GetChatMode() == 2;
}

// Profile cards (card mode 1 of the avatar helper) need the messenger's chat.
int CChatUIManager::GetAvatarMode() { return IsChatUnavailable() ? 0 : 1; }

// Received requests (direction 0) still waiting (state 0), while the
// messenger reports requests unread; a party asking twice counts once.
int CChatUIManager::GetUnreadRequestCount(int kind) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (kind != 1 || !messenger || !messenger->HasUnreadContactRequests()) return 0;
    std::set<std::wstring> parties;
    const int count = messenger->GetContactRequestCount();
    for (int i = 0; i < count; ++i) {
        IHostContactRequest* request = messenger->GetContactRequestAt(i);
        if (!request || request->GetDirection() != 0 || request->GetState() != 0) continue;
        WideText party = request->GetPartyId();
        parties.insert(party.MakeLower().c_str());
    }
    return static_cast<int>(parties.size());
}

int CChatUIManager::GetChatAvailability() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return 3;
    if (messenger->GetChatMode() == 1) return 1;
    switch (messenger->GetChatPermission()) {
    case 2: return 3;
    case 1: return 2;
    default: return 3;
    }
}

int CChatUIManager::GetAccountChatSetting() {
    IHVPTAppAPI* api = GetHostAppAPI();
    IHVUserProfile* account = api ? api->GetCurrentUserProfile() : nullptr;
    return account ? account->GetChatSetting() : 0;
}

bool CChatUIManager::IsMainChatVisible() {
    CMainFrameController* frame = GetMainFrameController();
    if (!frame || GetMainFrameModelCurrentPage() != MainFramePage::Chat || !GetMainFrameLayoutMode()) return false;
    return IsWindowMostlyVisible(frame->GetMainFrameHwnd(), nullptr, 0.6);
}

bool CChatUIManager::IsWindowMostlyVisible(HWND window, ISessionHost* host, double ratio) {
    if (!window || !::IsWindow(window) || ::IsIconic(window) || !::IsWindowVisible(window)) return false;
    if ((::IsZoomed(window) && ::GetForegroundWindow() == window) || ::GetActiveWindow() == window) return true;
    RECT area = {};
    bool fromList = false;
    if (currentSessionId != kSystemNotificationSessionId || host) {
        ISessionHost* asked = host ? host : GetActiveSessionHost();
        auto* controller = dynamic_cast<CChatMsgController*>(asked);
        if (controller && controller->GetMessageListRect(area)) {
            ClientRectToScreen(area, window);
            fromList = true;
        }
    }
    if (!fromList) ::GetWindowRect(window, &area);
    ::InflateRect(&area, -2, -2);
    if (::IsRectEmpty(&area)) return false;
    struct Sample {
        POINT point;
        int weight;
    };
    const Sample samples[] = {
        {{area.left, area.top}, 1},
        {{area.right, area.top}, 1},
        {{area.left, area.bottom}, 2},
        {{area.right, area.bottom}, 2},
        {{(area.left + area.right) / 2, (area.top + area.bottom) / 2}, 2},
    };
    int hits = 0;
    IChatSystem& system = GetChatSystem();
    for (const Sample& sample : samples) {
        if (system.WindowFromPoint(sample.point) == window) hits += sample.weight;
    }
    return hits >= ratio * 8;
}

void CChatUIManager::SweepIdleSessions(int64_t threshold) {
    std::vector<WideText> open;
    GetOpenSessionIds(open);
    const int64_t now = Cmm::Time::MM_Now() * 1000;  // microseconds
    for (const WideText& id : open) {
        ISessionHost* host = GetSessionHost(id);
        if (!host) continue;
        if (id == currentSessionId || IsDockedOut(id)) {
            auto* controller = dynamic_cast<CChatMsgController*>(host);
            if (!controller) continue;
            const int items = controller->GetMessageItemCount();
            if ((items < 0 || items > kTrimmedListSize) && IsUserAway() && !controller->IsTrimTimerRunning()) {
                controller->StartTrimTimer(100);
            }
        } else if (now - host->GetLastViewTime() * 1000000 > threshold) {
            CloseSession(id);
        }
    }
}

bool CChatUIManager::HandleChatWindowShortcut(int command) {
    HWND foreground = ::GetForegroundWindow();
    for (const auto& docked : dockedWindows) {
        if (!docked.second || !foreground || docked.second->GetHWND() != foreground) continue;
        CAcceleratorMgr& shortcuts = GetAcceleratorMgr();
        shortcuts.InvokeAction(shortcuts.FindShortcutByCommand(command));
        return true;
    }
    return false;
}

int CChatUIManager::GetSessionUnreadCount(const WideText& sessionId) {
    IHostChatSession* session = sessionService && !sessionId.IsEmpty() ? sessionService->GetSession(sessionId, 0) : nullptr;
    return session ? session->GetUnreadCount() : 0;
}

// The system notifications' panel is open in the chat page.
bool CChatUIManager::HasSystemNotificationPanel() { return IsSessionOpen(kSystemNotificationSessionId); }

bool CChatUIManager::IsAppSender(const WideText& id) { return sessionService && !id.IsEmpty() && sessionService->IsRobot(id); }

bool CChatUIManager::RecordCallInChat(int meetingState, int64_t meetingNumber, const WideText& callerId) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    return messenger && !callerId.IsEmpty() && messenger->RecordCallInChat(meetingState, meetingNumber, callerId) != 0;
}
