#include "chat/page/CChatStarredMsgController.h"

#include <new>

#include "chat/services/ChatPayloads.h"
#include "UIlib.h"
#include "chat/page/CChatStarredMsgPanel.h"
#include "chat/page/ChatPanelControls.h"
#include "chat/page/ChatTextScale.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatSessionRecords.h"
#include "notification/CNotificationCenter.h"
#include "services/MainUIServices.h"

namespace {
constexpr int32_t kStarredChildId = 10014;
const NotifyCode kStarredCodes[] = {
    NotifyCode::StarredMessagesChanged, NotifyCode::StarredMessagesFetched, NotifyCode::ChatScaleChanged,
    NotifyCode::StarredListScaleApplied};
}  // namespace

CChatStarredMsgController::CChatStarredMsgController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kStarredChildId) {
    RegisterNotifications();
}

CChatStarredMsgController::~CChatStarredMsgController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    // The panel may outlive the controller in the page's tree.
    if (panel) panel->DetachController();
}

DuiLib::CControlUI* CChatStarredMsgController::CreateControl(LPCTSTR className) {
    return CreateConversationControl(className);
}

void* CChatStarredMsgController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!paintManager) paintManager = manager;
    if (!panel) panel = new (std::nothrow) CChatStarredMsgPanel(paintManager, this);
    if (panel) panel->Bind(this, nullptr, nullptr);
    return panel ? static_cast<DuiLib::CControlUI*>(panel) : nullptr;
}

void* CChatStarredMsgController::GetView() { return panel ? static_cast<DuiLib::CControlUI*>(panel) : nullptr; }

void CChatStarredMsgController::RegisterNotifications() {
    for (NotifyCode code : kStarredCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CChatStarredMsgController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::StarredMessagesChanged:
        OnStarredMessagesChanged(ReadRecord<NotifyCode::StarredMessagesChanged>(data, value));
        break;
    case NotifyCode::StarredMessagesFetched:
        OnStarredMessagesFetched(ReadData<NotifyCode::StarredMessagesFetched>(data),
                                 ReadValue<NotifyCode::StarredMessagesFetched>(value));
        break;
    case NotifyCode::ChatScaleChanged:
        if (CChatDataManager* data = GetChatDataManager()) {
            if (!panel) break;
            panel->SetListScale(data->GetChatScale());
            CNotificationCenter::GetInstance().Send(NotifyCode::StarredListScaleApplied, 0, 0);
        }
        break;
    case NotifyCode::StarredListScaleApplied:
        if (panel) panel->RefreshTextItems();
        break;
    default: break;
    }
}

void CChatStarredMsgController::ApplyChatScale() {
    CChatDataManager* data = GetChatDataManager();
    if (!panel || !data) return;
    ReadChatTextScaleOnce(*data);
    if (panel->SetListScale(data->GetChatScale()) != data->GetChatScale())
        CNotificationCenter::GetInstance().Send(NotifyCode::StarredListScaleApplied, 0, 0);
}

int CChatStarredMsgController::ReloadStarredMessages() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!panel || !messenger) return 0;
    panel->ClearList();
    keys.clear();
    std::map<Text, std::vector<int64_t>> starred;
    messenger->GetStarredMessages(starred);
    for (const auto& session : starred)
        for (int64_t time : session.second) keys.insert(StarredMessageKey{session.first, time});
    cursor = keys.begin();
    if (keys.empty()) return 1;
    ShowNextPage();
    panel->ScrollToEndLater();
    return 1;
}

int CChatStarredMsgController::LoadMoreStarredMessages() {
    if (!panel || !GetHostMessengerFromUI() || !pendingRequestId.IsEmpty()) return 0;
    panel->RemoveViewMoreItem();
    ShowNextPage();
    return 1;
}

void CChatStarredMsgController::ShowNextPage() {
    StarredMessageKeySet page, missing;
    for (int n = 0; n < kPageSize && cursor != keys.end(); ++n, ++cursor) page.insert(*cursor);
    panel->AddStarredEntries(page, &missing);
    FetchMissing(missing);
    if (cursor == keys.end())
        panel->RemoveViewMoreItem();
    else
        panel->AddViewMoreItem();
}

void CChatStarredMsgController::FetchMissing(const StarredMessageKeySet& missing) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (missing.empty() || !messenger) return;
    std::map<Text, std::vector<int64_t>> request;
    for (const StarredMessageKey& key : missing) request[key.sessionId].push_back(key.serverTime);
    Text requestId;
    if (messenger->FetchStarredMessages(request, requestId)) pendingRequestId = requestId;
}

void CChatStarredMsgController::RefreshItemVisibility() {
    if (panel) panel->RefreshItemVisibility();
}

void CChatStarredMsgController::OnStarredMessagesChanged(const SessionTimeMarkRecord* change) {
    if (!change) {
        if (panel && panel->IsNativeVisible())
            ReloadStarredMessages();
        else
            needsReload = 1;
        return;
    }
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!panel || !messenger) return;
    if (messenger->IsMessageStarred(change->sessionId, change->timeMs))
        panel->AddStarredMessage(change->sessionId, change->timeMs);
    else
        panel->RemoveStarredMessage(change->sessionId, change->timeMs);
}

void CChatStarredMsgController::OnStarredMessagesFetched(const Text* requestId,
                                                         const std::map<Text, std::vector<Text>>* result) {
    if (!requestId || pendingRequestId.IsEmpty() || requestId->CompareNoCase(pendingRequestId) != 0) return;
    pendingRequestId = Text();
    // A failed fetch comes without a result: nothing arrived, but the page
    // may ask again.
    CChatSessionService* service = GetChatSessionService();
    if (!result || !panel || !service) return;
    StarredMessageKeySet arrived;
    for (const auto& session : *result)
        for (const Text& id : session.second)
            if (IHostMessage* message = service->GetMessage(session.first, id))
                arrived.insert(StarredMessageKey{session.first, message->GetServerTimeMs()});
    panel->AddStarredEntries(arrived, nullptr);
}
