#include "chat/page/SessionThreadUnreadCounter.h"

#include "chat/services/CChatDataManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "host/IHostChat.h"
#include "chat/services/ChatPayloads.h"
#include "registry/PTUIAccessors.h"

namespace {

IHostChatSession* SessionOf(const Cmm::CStringT<wchar_t>& sessionId) {
    IPTUIChatManager* chat = GetChatUIManager();
    ISessionService* service = chat ? chat->GetSessionService() : nullptr;
    return service ? service->GetSession(sessionId, 0) : nullptr;
}

bool ThreadDataEnabled(CChatDataManager* data) { return data && data->IsThreadDataEnabled(); }

bool IsVisibleToUser(const Cmm::CStringT<wchar_t>& sessionId) {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat && chat->IsSessionVisibleToUser(sessionId);
}

// The low 32 bits, as the thread items and jump buttons show them.
int Low32(int64_t count) { return static_cast<int>(static_cast<uint32_t>(static_cast<uint64_t>(count))); }

// The messenger's figures and times are outside input: a count or time at
// the end of the range stays there instead of wrapping round.
int64_t SaturatedAdd(int64_t a, int64_t b) {
    if (b > 0 && a > INT64_MAX - b) return INT64_MAX;
    if (b < 0 && a < INT64_MIN - b) return INT64_MIN;
    return a + b;
}

// Sums of low-32-bit counts wrap as 32-bit figures do.
int AddLow32(int sum, int64_t count) {
    return static_cast<int>(static_cast<uint32_t>(sum) + static_cast<uint32_t>(Low32(count)));
}

}  // namespace

void SessionThreadUnreadCounter::SendChange(int64_t threadKey, INT_PTR value) {
    ThreadUnreadChange change{sessionId, threadKey};
    SendRecord<NotifyCode::ThreadUnreadChanged>(change, value);
}

void SessionThreadUnreadCounter::SendSessionRead() {
    SendRecord<NotifyCode::UnreadChanged>(sessionId);
}

int SessionThreadUnreadCounter::Acknowledge(int64_t threadKey) {
    IHostChatSession* session = SessionOf(sessionId);
    if (!session) return 0;
    const uint64_t key = static_cast<uint64_t>(threadKey);
    return session->AcknowledgeThread(static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32));
}

void SessionThreadUnreadCounter::Reload(bool fromSync) {
    active = 1;
    CChatDataManager* data = GetChatDataManager();
    if (!data) return;
    if (loaded && fromSync) {
        Merge(true);
    } else {
        dirty = 0;
        threadUnread.clear();
        threadBadges.clear();
        IHostChatSession* session = SessionOf(sessionId);
        if (!session) return;
        HostThreadUnreadMap map;
        session->GetThreadUnreadMap(map);
        for (const auto& entry : map) threadUnread[entry.first] = {entry.second.value, entry.second.count, entry.second.lastReadTime};
        const bool acknowledge = ThreadDataEnabled(data) && data->IsThreadSyncing();
        for (const auto& entry : map) {
            CopySessionMapEntry(entry.first);
            if (acknowledge) {
                Acknowledge(entry.first);
                SendSessionRead();
            }
        }
        Publish(1);
    }
    if (fromSync || data->IsThreadSyncing()) loaded = 1;
}

void SessionThreadUnreadCounter::Merge(bool force) {
    if (!dirty && !force) return;
    IHostChatSession* session = SessionOf(sessionId);
    if (!session) return;
    HostThreadUnreadMap map;
    session->GetThreadUnreadMap(map);
    const bool acknowledge = ThreadDataEnabled(GetChatDataManager());
    for (const auto& entry : map) {
        auto it = threadUnread.find(entry.first);
        if (it == threadUnread.end()) {
            threadUnread[entry.first] = {entry.second.value, entry.second.count, entry.second.lastReadTime};
        } else {
            it->second.count = SaturatedAdd(it->second.count, entry.second.count);
            it->second.lastReadTime = entry.second.lastReadTime;
        }
        CopySessionMapEntry(entry.first);
        if (acknowledge) Acknowledge(entry.first);
    }
    SendSessionRead();
    Publish(1);
    dirty = 0;
}

void SessionThreadUnreadCounter::ResetCounts() {
    active = 0;
    for (auto& entry : threadUnread) entry.second.count = 0;
    Publish(0);
    threadUnread.clear();
    threadBadges.clear();
}

void SessionThreadUnreadCounter::Publish(INT_PTR value) {
    // A receiver may change the map: walk a copy of the keys.
    std::vector<int64_t> keys;
    for (const auto& entry : threadUnread) keys.push_back(entry.first);
    for (int64_t key : keys) SendChange(key, value);
}

void SessionThreadUnreadCounter::OnReplyArrived(int64_t threadKey, int64_t replyTime, bool fromMyself) {
    if (!IsVisibleToUser(sessionId)) {
        dirty = 1;
        return;
    }
    const int64_t readBefore = SaturatedAdd(replyTime, -1);
    auto it = threadUnread.find(threadKey);
    if (it != threadUnread.end()) it->second.count = SaturatedAdd(it->second.count, 1);
    else if (!fromMyself) threadUnread[threadKey] = {0, 1, readBefore};
    auto badge = threadBadges.find(threadKey);
    if (badge != threadBadges.end()) {
        if (badge->second.count < INT32_MAX) ++badge->second.count;
    } else if (!fromMyself) {
        threadBadges[threadKey] = {readBefore, 1};
    }
    SendChange(threadKey, 0);
}

void SessionThreadUnreadCounter::AcknowledgeThread(int64_t threadKey) {
    if (!IsVisibleToUser(sessionId) || !active || !ThreadDataEnabled(GetChatDataManager())) return;
    Acknowledge(threadKey);
    SendSessionRead();
}

void SessionThreadUnreadCounter::OnReplyRemoved(int64_t threadKey, int64_t replyTime) {
    auto it = threadUnread.find(threadKey);
    if (it != threadUnread.end() && replyTime > it->second.lastReadTime && it->second.count > 0) --it->second.count;
    auto badge = threadBadges.find(threadKey);
    if (badge != threadBadges.end() && replyTime > badge->second.lastReadTime && badge->second.count > 0)
        --badge->second.count;
    SendChange(threadKey, 0);
}

int SessionThreadUnreadCounter::MarkThreadRead(int64_t threadKey) {
    const bool erased = threadUnread.erase(threadKey) > 0;
    if (erased) SendChange(threadKey, 0);
    const int answer = Acknowledge(threadKey);
    if (erased) SendSessionRead();
    return answer;
}

int SessionThreadUnreadCounter::GetUnreadCount(int64_t threadKey) const {
    auto it = threadUnread.find(threadKey);
    return it == threadUnread.end() ? 0 : Low32(it->second.count);
}

int SessionThreadUnreadCounter::SumUnreadUpTo(int64_t threadKey, bool inclusive) const {
    int sum = 0;
    for (auto it = threadUnread.begin(); it != threadUnread.end(); ++it) {
        if (it->first > threadKey || (it->first == threadKey && !inclusive)) break;
        sum = AddLow32(sum, it->second.count);
    }
    return sum;
}

int SessionThreadUnreadCounter::SumUnreadFrom(int64_t threadKey, bool inclusive) const {
    int sum = 0;
    for (auto it = threadUnread.rbegin(); it != threadUnread.rend(); ++it) {
        if (it->first < threadKey || (it->first == threadKey && !inclusive)) break;
        sum = AddLow32(sum, it->second.count);
    }
    return sum;
}

int64_t SessionThreadUnreadCounter::NextThreadAfter(int64_t threadKey, bool inclusive) const {
    if (threadUnread.empty()) return 0;
    if (inclusive && threadUnread.count(threadKey)) return threadKey;
    auto it = threadUnread.upper_bound(threadKey);
    return it == threadUnread.end() ? 0 : it->first;
}

void SessionThreadUnreadCounter::CopySessionMapEntry(int64_t threadKey) {
    auto it = threadUnread.find(threadKey);
    if (it == threadUnread.end()) return;
    threadBadges[threadKey] = {it->second.lastReadTime, Low32(it->second.count)};
}

int SessionThreadUnreadCounter::GetBadgeCount(int64_t threadKey) const {
    auto it = threadBadges.find(threadKey);
    return it == threadBadges.end() ? 0 : it->second.count;
}

void SessionThreadUnreadCounter::ClearBadge(int64_t threadKey) { threadBadges.erase(threadKey); }
