// Messages through the session service: filled records, files and search
// data; the free tests on messages, buddies and sessions.
#include <algorithm>

#include "chat/services/CChatSessionService.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using Text = ISessionService::Text;

int CChatSessionService::GetMessageItemAt(const Text& sessionId, int index, ChatMessageItem& out, int markRead) {
    IHostMessenger* m = GetMessenger();
    IHostChatSession* session = m ? m->FindSession(sessionId) : nullptr;
    IHostMessage* message = session ? session->GetMessageAt(index) : nullptr;
    // Without the thread data the record cannot be filled.
    if (!message || !GetThreadData()) return 0;
    out.sessionId = sessionId;
    FillChatMessageItem(this, out, message);
    if (markRead) message->SetRead(1);
    return 1;
}

int CChatSessionService::GetMessageItem(const Text& sessionId, const Text& messageId, ChatMessageItem& out) {
    IHostMessage* message = GetMessage(sessionId, messageId);
    if (!message || !GetThreadData()) return 0;
    out.sessionId = sessionId;
    FillChatMessageItem(this, out, message);
    return 1;
}

bool CChatSessionService::GetCloudFileInfo(ChatFileInfo& out, const Text& sessionId, const Text& messageId,
                                           const Text& /*unused*/) {
    IHostMessage* message = GetMessage(sessionId, messageId);
    HostCloudFile file;
    if (!message || !message->GetCloudFile(file)) return false;
    out = FromHostCloudFile(file);
    return true;
}

bool CChatSessionService::IsCloudFileMessage(const Text& sessionId, const Text& messageId) {
    ChatFileInfo file;
    return GetCloudFileInfo(file, sessionId, messageId, Text()) && file.storageKind != 0;
}

bool CChatSessionService::GetStorageKindName(Text& out, int kind) {
    int id = 0;
    switch (kind) {
    case 1: id = 10880; break;
    case 2: id = 10883; break;
    case 3: id = 10882; break;
    case 4: id = 10881; break;
    default: return false;
    }
    out = LoadResString(id);
    return true;
}

int CChatSessionService::GetMessageFileInfo(const Text& sessionId, const Text& messageId, int32_t& size,
                                            Text& text) {
    IHostMessage* message = GetMessage(sessionId, messageId);
    return message ? message->GetFileInfo(size, text) : 0;
}

int CChatSessionService::GetMessageTransferRecord(const Text& sessionId, const Text& messageId,
                                                  int32_t (&record)[5]) {
    IHostMessage* message = GetMessage(sessionId, messageId);
    return message ? message->GetTransferRecord(record) : 0;
}

INT_PTR CChatSessionService::ApplySearchRanges(const Text& sessionId, const Text& messageId,
                                               const ChatMessageAuxInfo& info, int n) {
    if (info.ranges.empty()) return 0;
    IHostMessage* message = GetMessage(sessionId, messageId);
    if (!message) return 0;
    HostSearchInfo host;
    host.keyword = info.keyword;
    host.matchKind = info.matchKind;
    host.matchText = info.matchText;
    host.matchContext = info.matchContext;
    for (const ChatSearchRange& r : info.ranges) host.ranges.emplace_back(r.start, r.length);
    return message->ApplySearchInfo(host, n);
}

// Free tests.

bool IsReplyWithoutThreadStart(IHostMessage* message, ISessionService* service) {
    if (message->GetReplyCount() != 0 && message->GetReplyState() == 1) return false;
    return !service || !service->GetMessage(message->GetSessionId(), message->GetThreadParentId());
}

bool IsThreadContextMissing(IHostMessage* message, ISessionService* service) {
    if (!message) return true;
    if (message->IsThreadReply()) return IsReplyWithoutThreadStart(message, service);
    if (!message->HasThreadReplies()) return false;
    IHostChatSession* session = service ? service->GetSession(message->GetSessionId(), 0) : nullptr;
    if (!session) return true;
    const Text rootId = message->GetMessageId();
    int loaded = 0;
    for (int i = 0, n = session->GetMessageCount(); i < n; ++i) {
        IHostMessage* reply = session->GetMessageAt(i);
        if (reply && reply->IsThreadReply() && reply->GetThreadParentId().CompareNoCase(rootId.c_str()) == 0) ++loaded;
    }
    return loaded < message->GetReplyCount();
}

bool IsUnrenderableMessage(IHostMessage* message, ISessionService* service) {
    if (!message) return true;
    if (message->IsThreadReply()) return IsReplyWithoutThreadStart(message, service);
    return message->IsPlaceholder() && message->GetBodyText().IsEmpty() && !message->IsCallLogA() &&
           !message->IsCallLogB();
}

void GetMessageThreadParentText(Text& out, const Text& sessionId, const Text& messageId) {
    CChatSessionService service;
    IHostMessage* message = service.GetMessage(sessionId, messageId);
    out = message ? message->GetThreadParentId() : Text();
}

void FormatBuddyNameWithDetail(ISessionService* service, const Text& jid, Text& out) {
    out.Empty();
    IHostMessenger* m = service ? service->GetMessenger() : nullptr;
    IHostBuddy* buddy = m ? m->FindBuddy(jid, 0, 1) : nullptr;
    if (!buddy) return;
    if (buddy->GetAccountType() == 1)
        out.Format(L"%s (%s)", buddy->GetDisplayName().GetString(), LoadResString(15292).GetString());
    else
        out = buddy->GetDisplayName();
}

void GetBuddyNameAt(const std::vector<IHostBuddy*>& buddies, Text& out, int index) {
    out.Empty();
    if (index < 0 || index >= static_cast<int>(buddies.size()) || !buddies[index]) return;
    out = BestBuddyName(buddies[index]);
}

bool IsGroupUsable(ISessionService* service, const Text& id) {
    IHostMessenger* m = service ? service->GetMessenger() : nullptr;
    if (!m || !service->IsKnownGroup(id)) return true;
    return m->IsGroupUsable(id) != 0;
}

bool IsPolicyRestrictedSession(ISessionService* service, const Text& jid) {
    IHostMessenger* m = service ? service->GetMessenger() : nullptr;
    if (!m) return false;
    return service->IsBuddyBlocked(jid) || m->IsPolicyBlocked(jid);
}

bool CanOfferBuddyCall(ISessionService* service, const Text& jid) {
    IHostMessenger* m = service ? service->GetMessenger() : nullptr;
    IHostBuddy* buddy = m ? m->FindBuddy(jid, 0, 0) : nullptr;
    if (!buddy || service->IsBuddyBlocked(jid) || m->GetCallCapability() != 1) return false;
    if (CChatSessionService::IsBuddyType1(jid) || service->IsBuddyType2(jid)) return false;
    if (CChatSessionService::IsBuddyRestricted(jid) || service->IsBuddyMarkedA(jid)) return false;
    return buddy->GetMarkB() == 0 && buddy->GetKind() != 8;
}

// Sort orders.

namespace {

// Display name, else alternative name, else JID.
Text SortName(IHostBuddy* buddy) {
    Text name = buddy->GetDisplayName();
    if (name.IsEmpty()) name = buddy->GetAltName();
    if (name.IsEmpty()) name = buddy->GetJid();
    return name;
}

// Seconds of the last message of a session; 0 when it has none.
int64_t LastMessageTime(IHostMessenger* m, const Text& sessionId) {
    IHostChatSession* session = m ? m->FindSession(sessionId) : nullptr;
    IHostMessage* last = session ? session->GetLastMessage() : nullptr;
    return last ? last->GetSendTime().ToTimeT() : 0;
}

}  // namespace

bool CompareBuddiesByName(IHostBuddy* a, IHostBuddy* b) {
    if (!a || !b) return a && !b;
    return SortName(a).CompareNoCase(SortName(b)) < 0;
}

bool CompareSessionsByRecency(IHostBuddy* a, IHostBuddy* b) {
    if (!a || !b) return a && !b;
    IHostMessenger* m = GetHostMessengerFromUI();
    const int64_t ta = LastMessageTime(m, a->GetJid());
    const int64_t tb = LastMessageTime(m, b->GetJid());
    if (ta != tb) return ta > tb;
    return CompareBuddiesByName(a, b);
}

bool CompareByNameAndJid(const BuddyProfileRecord& a, const BuddyProfileRecord& b) {
    const Text& na = a.name.IsEmpty() ? a.sortName : a.name;
    const Text& nb = b.name.IsEmpty() ? b.sortName : b.name;
    const int byName = na.CompareNoCase(nb);
    if (byName != 0) return byName < 0;
    return a.jid.CompareNoCase(b.jid) < 0;
}

void MoveLatestSessionFirst(std::vector<Text>& sessionIds) {
    IHostMessenger* m = GetHostMessengerFromUI();
    if (!m || sessionIds.size() < 2) return;
    size_t latest = 0;
    int64_t latestTime = LastMessageTime(m, sessionIds[0]);
    for (size_t i = 1; i < sessionIds.size(); ++i) {
        const int64_t t = LastMessageTime(m, sessionIds[i]);
        if (t > latestTime) latest = i, latestTime = t;
    }
    const Text id = sessionIds[latest];
    sessionIds.erase(sessionIds.begin() + static_cast<std::ptrdiff_t>(latest));
    sessionIds.insert(sessionIds.begin(), id);
}
