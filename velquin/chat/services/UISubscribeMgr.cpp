// Presence subscriptions: queueing announced ids, batches and their retries.
#include "chat/services/UISubscribeMgr.h"

#include <algorithm>

#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatPayloads.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "services/MainUIServices.h"

using Text = UISubscribeMgr::Text;

namespace {

// The user counts as idle after 15 minutes without input.
const int64_t kIdleMs = 900000;
const UINT kIdleCheckMs = 1000;
const UINT kResumeMs = 500;
const int32_t kMaxRetries = 3;

bool Contains(const std::vector<Text>& list, const Text& id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

IHostBuddy* LookUp(IHostMessenger* messenger, const Text& id) {
    return messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
}

}  // namespace

UISubscribeMgr& UISubscribeMgr::GetInstance() {
    static UISubscribeMgr manager;
    return manager;
}

UISubscribeMgr::~UISubscribeMgr() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    StopTimers();
}

void UISubscribeMgr::Start() {
    StopTimers();
    pending.clear();
    paused = false;
    unsubscribeMode = false;
    retryCount = 0;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::MessengerConnectionChanged, NotifyCode::SubscribePresence,
             NotifyCode::PresenceSubscriptionControl}) centre.Subscribe(code, this);
}

void UISubscribeMgr::Stop() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    StopTimers();
    pending.clear();
}

void UISubscribeMgr::StopTimers() {
    KillTimerOf(retryTimer);
    KillTimerOf(spareTimer);
    KillTimerOf(idleTimer);
}

void UISubscribeMgr::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::MessengerConnectionChanged:
        // Only the bare notice (no data) asks for the visible contacts.
        if (data) return;
        CollectVisible(pending, 0);
        Flush();
        break;
    case NotifyCode::SubscribePresence: Queue(ReadRecord<NotifyCode::SubscribePresence>(data, value)); break;
    case NotifyCode::PresenceSubscriptionControl: Control(ReadRecord<NotifyCode::PresenceSubscriptionControl>(data, value), static_cast<int>(value)); break;
    default: break;
    }
}

void UISubscribeMgr::CollectVisible(std::vector<Text>& out, int value) {
    SendRecordToFill<NotifyCode::CollectVisibleContacts>(out, value);
}

void UISubscribeMgr::Queue(const std::vector<Text>* ids) {
    if (unsubscribeMode || !ids) return;
    IHostMessenger* messenger = GetHostMessengerFromUI();
    // The copy: a view may change its list while the messenger is asked.
    const std::vector<Text> announced = *ids;
    for (const Text& id : announced) LookUp(messenger, id);
    for (const Text& id : announced)
        if (!Contains(pending, id)) pending.push_back(id);
    Flush();
}

void UISubscribeMgr::Control(const std::vector<Text>* ids, int kind) {
    switch (kind) {
    case 6:
        unsubscribeMode = true;
        CollectVisible(pending, 1);
        Flush();
        return;
    case 1:
        paused = false;
        SetTimerOn(retryTimer, kResumeMs, this);
        return;
    case 2: paused = true; return;
    default: break;
    }
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!ids || !messenger) return;
    const std::vector<Text> announced = *ids;
    std::vector<Text> visible, hidden;
    CollectVisible(visible, 0);
    for (const Text& id : announced) {
        LookUp(messenger, id);
        if (Contains(visible, id)) {
            pending.push_back(id);
            LookUp(messenger, id);
        } else {
            hidden.push_back(id);
        }
    }
    if (kind == 3 || kind == 4) messenger->HandOverContactIds(hidden);
    Flush();
}

void UISubscribeMgr::Flush() {
    CChatSessionService* service = GetChatSessionService();
    if (service && service->GetIdleMilliseconds() >= kIdleMs) {
        SetTimerOn(idleTimer, kIdleCheckMs, this);
        return;
    }
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (paused || pending.empty() || !messenger) return;
    pending.erase(std::remove_if(pending.begin(), pending.end(),
                                 [messenger](const Text& id) { return LookUp(messenger, id) == nullptr; }),
                  pending.end());
    if (unsubscribeMode) {
        messenger->SubscribeOrReleaseList(pending);
        pending.clear();
        return;
    }
    if (messenger->PrefersListSubscription()) messenger->SubscribeOrReleaseList(pending);
    else messenger->SubscribePresence(pending, 0);
    std::vector<ns_qumo_messager::SubscribeRequest> requests;
    std::vector<Text> subscribed;
    messenger->GetSubscribedIds(subscribed);
    for (const Text& id : subscribed) {
        const auto at = std::find(pending.begin(), pending.end(), id);
        if (at == pending.end()) continue;
        requests.push_back({id, 3});
        pending.erase(at);
    }
    for (const Text& id : pending) requests.push_back({id, messenger->IsReportedSubscribed(id) ? 3 : 1});
    OnBatchAnswer(messenger->RequestSubscriptions(requests));
}

void UISubscribeMgr::OnBatchAnswer(int answer) {
    if (answer == 0) {
        pending.clear();
        retryCount = 0;
        return;
    }
    ++retryCount;
    if (retryCount > kMaxRetries) {
        retryCount = 0;
        return;
    }
    SetTimerOn(retryTimer, static_cast<UINT>(retryCount) * 1000, this);
}

void UISubscribeMgr::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!timerId) return;
    if (timerId == retryTimer) {
        KillTimerOf(retryTimer);
        Flush();
    } else if (timerId == idleTimer) {
        CChatSessionService* service = GetChatSessionService();
        if (service && service->GetIdleMilliseconds() < kIdleMs) {
            KillTimerOf(idleTimer);
            Flush();
        }
    }
}
