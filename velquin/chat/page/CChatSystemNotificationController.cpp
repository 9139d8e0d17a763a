#include "chat/page/CChatSystemNotificationController.h"
#include "chat/services/ChatPayloads.h"

#include <new>

#include "UIlib.h"
#include "chat/page/CChatSystemNotificationItem.h"
#include "chat/page/CChatSystemNotificationPanel.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatSessionIds.h"
#include "chat/services/IPTUIChatManager.h"
#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "sinks/MessengerRecords.h"

namespace {
constexpr int32_t kSystemNotificationChildId = 10015;
const NotifyCode kCodes[] = {
    NotifyCode::ContactRequestsArrived, NotifyCode::BuddyDetailsChanged, NotifyCode::ContactRequestsChanged,
    NotifyCode::BuddyListForId, NotifyCode::ContactRequestsHandled, NotifyCode::MainPageChanged,
    NotifyCode::SessionStarChanged};
// The main window's chat page.
constexpr UINT_PTR kChatPage = 2;
}  // namespace

CChatSystemNotificationController::CChatSystemNotificationController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kSystemNotificationChildId) {
    RegisterNotifications();
}

CChatSystemNotificationController::~CChatSystemNotificationController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    KillTimerOf(debounceTimer);
    // The panel may outlive the controller in the page's tree.
    if (panel) panel->Detach();
}

DuiLib::CControlUI* CChatSystemNotificationController::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"ListEx") == 0) return new (std::nothrow) CListUIEx();
    if (wcscmp(className, L"NewAvatarUI") == 0) return new (std::nothrow) CNewAvatarUI();
    return nullptr;
}

void* CChatSystemNotificationController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!paintManager) paintManager = manager;
    if (!panel) panel = new (std::nothrow) CChatSystemNotificationPanel(paintManager, this);
    if (panel) panel->Bind(this, this, nullptr);
    return panel ? static_cast<DuiLib::CControlUI*>(panel) : nullptr;
}

void* CChatSystemNotificationController::GetView() {
    return panel ? static_cast<DuiLib::CControlUI*>(panel) : nullptr;
}

void CChatSystemNotificationController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    if (event == 1) panel = nullptr;
}

void CChatSystemNotificationController::RegisterNotifications() {
    for (NotifyCode code : kCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CChatSystemNotificationController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::ContactRequestsChanged:
    case NotifyCode::ContactRequestsArrived:
    case NotifyCode::BuddyListForId:
    case NotifyCode::ContactRequestsHandled: RequestRefresh(0); break;
    case NotifyCode::BuddyDetailsChanged:
        if (value) OnBuddyInfoChanged(value);
        break;
    case NotifyCode::MainPageChanged:
        if (data == kChatPage && needsRebuild && IsPageSeen()) {
            needsRebuild = 0;
            RebuildList();
        }
        break;
    case NotifyCode::SessionStarChanged:
        if (const Text* id = ReadRecord<NotifyCode::SessionStarChanged>(data, value)) OnSessionStarChanged(*id);
        break;
    default: break;
    }
}

void CChatSystemNotificationController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != debounceTimer) return;
    KillTimerOf(debounceTimer);
    RequestRefresh(0);
}

void CChatSystemNotificationController::OnBuddyInfoChanged(INT_PTR value) {
    // The record names the contact: its id, then its address.
    const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(0, value);
    if (!record) return;
    if (requesterIds.count(record->first) || (!record->second.IsEmpty() && requesterEmails.count(record->second)))
        RequestRefresh(1);
}

bool CChatSystemNotificationController::IsPageSeen() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat && chat->IsSessionVisibleToUser(kSystemNotificationSessionId);
}

void CChatSystemNotificationController::RequestRefresh(int delayed) {
    if (!panel || !GetChatUIManager()) return;
    if (!IsPageSeen()) {
        needsRebuild = 1;
        return;
    }
    if (delayed) {
        // Only the last of a burst of contact details rebuilds.
        SetTimerOn(debounceTimer, kDebounceMs, this);
        return;
    }
    RebuildList();
}

void CChatSystemNotificationController::OnSessionStarChanged(const Text& sessionId) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !service->IsContactRequestSession(sessionId)) return;
    if (panel) panel->RefreshStarCheck();
    if (!service->IsSessionOptionEnabled(GetContactRequestSessionId())) return;
    if (IHostMessenger* messenger = GetHostMessengerFromUI()) messenger->SetContactRequestsViewState(0);
}

void CChatSystemNotificationController::RespondToRequest(const Text& userId, int accept) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return;
    messenger->AnswerContactRequest(userId, accept);
    CNotificationCenter::GetInstance().Post(NotifyCode::ContactRequestsHandled, 0, 0);
}

void CChatSystemNotificationController::DeleteRequest(int index) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CChatSystemNotificationItem* row = panel ? panel->ItemAt(index) : nullptr;
    if (!messenger || !row) return;
    for (int i = 0, n = messenger->GetContactRequestCount(); i < n; ++i) {
        IHostContactRequest* request = messenger->GetContactRequestAt(i);
        if (!request || request->GetRequestId() != row->requestId) continue;
        if (messenger->DeleteContactRequest(row->requestId)) CNotificationCenter::GetInstance().Post(NotifyCode::ContactRequestsHandled, 0, 0);
        return;
    }
}

void CChatSystemNotificationController::OpenChat(const Text& userId) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IPTUIChatManager* chat = GetChatUIManager();
    if (messenger && chat && messenger->CanOpenChatWith(userId)) chat->OpenSession(userId, 1);
}
