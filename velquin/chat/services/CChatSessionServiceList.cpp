// Session-list state, contacts and contact requests through the session
// service.
#include <algorithm>
#include <set>

#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/services/ChatPayloads.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "Cmm/CmmTime.h"
#include "Cmm/QumoAppPropData.h"
#include "managers/IPTUISearchManager.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

using Text = ISessionService::Text;
using TextList = ISessionService::TextList;

namespace {

// The most contacts one search of the messenger gives.
constexpr int kContactSearchLimit = 500;

bool Contains(const TextList& list, const Text& id) { return std::find(list.begin(), list.end(), id) != list.end(); }

}  // namespace

bool CChatSessionService::ShowSessionInList(const Text& sessionId) {
    IHostMessenger* m = GetMessenger();
    if (!m) return false;
    if (IsSessionOptionEnabled(sessionId) || IsContactRequestSession(sessionId) || IsInGroupType61(sessionId) ||
        IsBuddyMarkedC(sessionId))
        return false;
    if (m->IsSessionListed(sessionId)) return true;
    return m->SetSessionListed(sessionId, 1) != 0;
}

bool CChatSessionService::HideSessionFromList(const Text& sessionId, int markRead) {
    IHostMessenger* m = GetMessenger();
    if (!m) return false;
    if (markRead)
        if (IHostChatSession* session = GetSession(sessionId, 0)) {
            session->MarkAllRead();
            session->ClearUnreadMark();
        }
    if (!m->IsSessionListed(sessionId)) return true;
    return m->SetSessionListed(sessionId, 0) != 0;
}

bool CChatSessionService::IsSessionInList(const Text& sessionId) {
    IHostMessenger* m = GetMessenger();
    return m && m->IsSessionListed(sessionId);
}

int CChatSessionService::CollectUnreadSessions(TextList& out, int hideOptioned) {
    IHostMessenger* m = GetMessenger();
    if (!m) return 0;
    for (int i = 0, n = m->GetSessionCount(); i < n; ++i) {
        IHostChatSession* session = m->GetSessionAt(i);
        if (!session || session->GetMentionCount() + session->GetUnreadCount() == 0) continue;
        const Text id = session->GetId();
        ShowSessionInList(id);
        if (!id.IsEmpty()) out.push_back(id);
    }
    m->AddListedSessions(out);
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    TextList kept;
    for (const Text& id : out) {
        if (hideOptioned && IsSessionOptionEnabled(id)) {
            HideSessionFromList(id, 0);
            continue;
        }
        if (!GetSession(id, 1) || IsBuddyType2(id) || IsBuddyMarkedC(id) || IsInGroupType61(id)) continue;
        kept.push_back(id);
    }
    out.swap(kept);
    return 0;
}

INT_PTR CChatSessionService::CollectListedSessions(TextList& out) {
    IHostMessenger* m = GetMessenger();
    if (!m) return 0;
    const INT_PTR result = m->GetListedSessions(out);
    Text me;
    GetMyJid(me);
    const int mode = m->GetListMode();
    if (IHostGroup* special = FindFirstSpecialGroup()) {
        const Text id = special->GetId();
        const bool enabled = IsSessionOptionEnabled(id);
        if (enabled && !Contains(out, id)) out.push_back(id);
        if (!enabled) out.erase(std::remove(out.begin(), out.end(), id), out.end());
    }
    out.erase(std::remove_if(out.begin(), out.end(),
                             [&](const Text& id) {
                                 return !GetSession(id, 1) || (mode == 2 && id.CompareNoCase(me) == 0) ||
                                        IsBuddyType2(id) || IsBuddyMarkedC(id);
                             }),
              out.end());
    return result;
}

INT_PTR CChatSessionService::QuerySessionAtServerNow(const Text& sessionId) {
    IHostChatSession* session = GetSession(sessionId, 1);
    return session ? session->QueryAtTime(Cmm::Time::MM_Svr_Now()) : 0;
}

bool CChatSessionService::EnableSessionOption(const Text& sessionId) {
    IHostMessenger* m = GetMessenger();
    if (!m) return false;
    const bool inverted = IsContactRequestSession(sessionId) || IsSpecialGroup(sessionId);
    if (!m->SetSessionOption(sessionId, inverted ? 0 : 1)) return false;
    SendRecord<NotifyCode::SessionStarChanged>(sessionId);
    return true;
}

bool CChatSessionService::DisableSessionOption(const Text& sessionId, int value) {
    IHostMessenger* m = GetMessenger();
    if (!m) return false;
    const bool inverted = IsContactRequestSession(sessionId) || IsSpecialGroup(sessionId);
    if (!m->SetSessionOption(sessionId, inverted ? 1 : 0)) return false;
    SendRecord<NotifyCode::SessionStarChanged>(sessionId, value ? 1 : 0);
    return true;
}

bool CChatSessionService::IsSessionOptionEnabled(const Text& sessionId) {
    IHostMessenger* m = GetMessenger();
    if (!m) return false;
    const bool enabled = m->GetSessionOption(sessionId) != 0;
    const bool inverted = IsContactRequestSession(sessionId) || IsSpecialGroup(sessionId);
    return inverted ? !enabled : enabled;
}

bool CChatSessionService::MarkSessionRead(const Text& sessionId) {
    IHostChatSession* session = GetSession(sessionId, 0);
    if (!session) return false;
    session->MarkAllRead();
    return true;
}

int CChatSessionService::CollectGroupType61Members(TextList& out, int excludeOptioned) {
    IHostMessenger* m = GetMessenger();
    IHostBuddyGroup* group = m ? m->GetBuddyGroupByType(61) : nullptr;
    if (!group) return 1;
    for (int i = 0, n = group->GetMemberCount(); i < n; ++i) {
        const Text jid = group->GetMemberAt(i);
        if (excludeOptioned && IsSessionOptionEnabled(jid)) continue;
        out.push_back(jid);
    }
    return 1;
}

bool CChatSessionService::HasGroupType61Members() {
    TextList members;
    CollectGroupType61Members(members, 0);
    return !members.empty();
}

void CChatSessionService::RenameSpecialGroup() {
    if (IHostGroup* group = FindFirstSpecialGroup()) group->SetName(LoadResString(15412));
}

int CChatSessionService::CollectContactsSorted(TextList& out, int n) {
    IHostMessenger* m = GetMessenger();
    if (!m) return 1;
    TextList groups;
    m->GetBuddyGroups(groups);
    std::set<Text> found;
    for (const Text& group : groups)
        if (!group.IsEmpty()) m->GetGroupBuddies(n, found, group, 500);
    std::vector<IHostBuddy*> buddies;
    for (const Text& jid : found)
        if (IHostBuddy* buddy = m->FindBuddy(jid, 0, 0)) buddies.push_back(buddy);
    std::stable_sort(buddies.begin(), buddies.end(),
                     m->IsSortByName() ? CompareBuddiesByName : CompareSessionsByRecency);
    for (IHostBuddy* buddy : buddies) out.push_back(buddy->GetJid());
    return 1;
}

bool CChatSessionService::GetAllContacts(TextList& out) { return SearchContacts(Text(), out); }

bool CChatSessionService::SearchContacts(const Text& text, TextList& out) {
    IHostMessenger* m = GetMessenger();
    if (!m) return false;
    // An empty text finds everyone; the entries come in the messenger's order.
    TextList found;
    m->SearchLocal(text, Text(), kContactSearchLimit, found);
    if (found.empty()) return false;
    m->MakeSearchEntries(found, text, out);
    return !out.empty();
}

bool CChatSessionService::CountMarketplaceTooltip() {
    CChatDataManager* data = GetChatDataManager();
    if (!data) return false;
    data->SetMarketplaceTooltipShown();
    IQumoAppPropData* store = Cmm::GetQumoAppPropData();
    if (!store) return true;
    const int count = data->GetMarketplaceTooltipCount() + 1;
    Text value;
    value.Format(L"%d", count);
    if (store->WriteValue(L"client.app.marketplace.tooltips.display.count", value, L"PT", 0))
        data->SetMarketplaceTooltipCount(count);
    return true;
}

// The two numbers are the call's meeting number and its shown flag.
int CChatSessionService::NotifyCode63(int a, int b) {
    IncomingCallNotice notice;
    notice.meetingNumber = a;
    notice.shown = b;
    SendRecord<NotifyCode::IncomingCallAccepted>(notice);
    return 1;
}

int CChatSessionService::NotifyCode64(int a, int b) {
    IncomingCallNotice notice;
    notice.meetingNumber = a;
    notice.shown = b;
    SendRecordsAt<NotifyCode::IncomingCallDeclined>(nullptr, &notice);
    return 1;
}

void CChatSessionService::LeaveGroup(const Text& groupId) {
    if (IHostMessenger* m = GetMessenger()) m->LeaveGroup(groupId);
}

INT_PTR CChatSessionService::StartSearchA(int n) {
    IPTUISearchManager* search = GetSearchUIManager();
    return search ? search->StartSearch(1, n) : 0;
}

INT_PTR CChatSessionService::StartSearchB(int a, int b) {
    IPTUISearchManager* search = GetSearchUIManager();
    return search ? search->Search(b, Text(), a) : 0;
}

// Contact requests.

INT_PTR CChatSessionService::SendContactInvitation(const Text& jid, const Text& a, const Text& b,
                                                   HostNameRecord name) {
    IHostMessenger* m = GetMessenger();
    return m ? m->InviteContact(jid, a, b, name) : 0;
}

bool CChatSessionService::ResolveSessionPeer(const Text& sessionId) {
    IHostMessenger* m = GetMessenger();
    return m && !sessionId.IsEmpty() && m->ResolveSessionPeer(sessionId) != 0;
}

bool CChatSessionService::AddContactFromSession(const Text& jid) {
    CChatDataManager* data = GetChatDataManager();
    if (!GetMessenger() || !data) return false;
    if (!IsMessengerOnline()) {
        SendRecord<NotifyCode::ContactRequestResult>(jid, 1);
        return false;
    }
    if (jid.IsEmpty()) return false;
    data->SetContactRequestFlags(0, 1);
    return SendContactRequest(jid) != 0;
}

INT_PTR CChatSessionService::SendContactRequest(const Text& jid) {
    Text name, alt;
    uint8_t isMe = 0;
    GetBuddyNameByJid(jid, name, isMe);
    GetBuddyAltName(jid, alt);
    HostNameRecord record;
    record.altName = alt;
    record.name = name;
    const INT_PTR result = SendContactInvitation(jid, Text(), Text(), record);
    if (result == 0) {
        SendRecord<NotifyCode::ContactRequestResult>(jid, 2);
        return result;
    }
    // The open conversation shows the request as sent.
    CChatPageController* page = GetChatPageController();
    ChatSessionEntry* entry = page ? page->FindSessionEntry(jid) : nullptr;
    auto* controller = entry ? dynamic_cast<CChatMsgController*>(entry->controller) : nullptr;
    CChatMsgPanel* panel = controller ? controller->GetMessagePanel() : nullptr;
    if (panel) panel->Refresh(1);
    return result;
}

// Time marks, message syncs and entries.

bool IsSessionTimeMarked(ISessionService* service, const Text& sessionId, const Text& messageId) {
    IHostMessenger* m = service ? service->GetMessenger() : nullptr;
    IHostMessage* message = m ? service->GetMessage(sessionId, messageId) : nullptr;
    return message && m->IsTimeMarked(sessionId, message->GetServerTimeMs());
}

void SetSessionTimeMark(const Text& sessionId, ISessionService* service, const Text& messageId, int on) {
    if (!service || !service->GetMessenger() || !service->IsMessengerOnline()) return;
    IHostChatSession* session = service->GetSession(sessionId, 0);
    IHostMessage* message = service->GetMessage(sessionId, messageId);
    if (!session || !message) return;
    const int64_t t = message->GetServerTimeMs();
    if (on) session->SetTimeMark(t);
    else session->ClearTimeMark(t);
    SessionTimeMarkRecord record;
    record.marked = IsSessionTimeMarked(service, sessionId, messageId) ? 1 : 0;
    record.sessionId = sessionId;
    record.timeMs = t;
    SendRecord<NotifyCode::StarredMessagesChanged>(record);
}

INT_PTR SyncMessagesWithoutReplies(ISessionService* service, std::map<Text, TextList>& ids) {
    IHostMessenger* m = service ? service->GetMessenger() : nullptr;
    if (!m) return 0;
    const INT_PTR result = m->SyncMessages(ids);
    for (auto it = ids.begin(); it != ids.end();) {
        TextList& list = it->second;
        const Text& sessionId = it->first;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const Text& id) { return CChatSessionService::QueryMessageSlot65(sessionId, id); }),
                   list.end());
        it = list.empty() ? ids.erase(it) : std::next(it);
    }
    return result;
}

INT_PTR KeepOnlySessionEntry(IHostChatSession* session, const Text& entryId) {
    if (!session) return 0;
    if (const int checked = session->CheckEntry(entryId)) return checked;
    std::vector<Text> others;
    for (int i = 0, n = session->GetEntryCount(); i < n; ++i) {
        HostSessionEntry entry;
        if (session->GetEntry(i, entry) && entry.id.CompareNoCase(entryId) != 0) others.push_back(entry.id);
    }
    session->BeginEntryEdit();
    for (const Text& id : others) session->RemoveEntry(id);
    return 1;
}
