#include "chat/services/CVisibleRowsPresence.h"

#include <algorithm>

#include "chat/services/ChatPayloads.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"

namespace {

bool Holds(const CVisibleRowsPresence::TextList& list, const CVisibleRowsPresence::Text& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// Asks the messenger for fresh records of the buddies (105 and 191 follow).
void RequestBuddiesInfo(const CVisibleRowsPresence::TextList& keys) {
    if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger()) messenger->RequestBuddyInfo(0, keys);
}

}  // namespace

CVisibleRowsPresence::CVisibleRowsPresence() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::CollectVisibleContacts, this);
}

CVisibleRowsPresence::~CVisibleRowsPresence() = default;

bool CVisibleRowsPresence::Update(const TextList& visibleKeys) {
    TextList keys;
    keys.reserve(visibleKeys.size());
    for (const Text& key : visibleKeys)
        if (!key.IsEmpty() && !Holds(keys, key)) keys.push_back(key);
    const bool changed =
        std::any_of(keys.begin(), keys.end(), [this](const Text& key) { return !Holds(subscribed_, key); });
    if (!changed) return false;
    subscribed_ = std::move(keys);
    RequestBuddiesInfo(subscribed_);
    SendRecord<NotifyCode::SubscribePresence>(subscribed_, 1);
    return true;
}

void CVisibleRowsPresence::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) {
    if (code != NotifyCode::CollectVisibleContacts) return;
    TextList* gathered = ReadRecordToFill<NotifyCode::CollectVisibleContacts>(data);
    if (!gathered || subscribed_.empty()) return;
    for (const Text& key : subscribed_)
        if (!Holds(*gathered, key)) gathered->push_back(key);
    RequestBuddiesInfo(subscribed_);
}
