#include "chat/services/CChatSessionService.h"

#include <windows.h>

#include "chat/services/ChatSessionIds.h"
#include "chat/services/ChatSystem.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"

using Text = ISessionService::Text;

CChatSessionService* GetChatSessionService() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? dynamic_cast<CChatSessionService*>(chat->GetSessionService()) : nullptr;
}

// Host objects.

IHostMessenger* CChatSessionService::GetMessenger() { return GetHostMessengerFromUI(); }

bool CChatSessionService::IsChatEnabled() {
    IHostMessenger* m = GetMessenger();
    return m && m->GetChatMode() != 2;
}

IHostThreadData* CChatSessionService::GetThreadData() {
    IHostMessenger* m = GetMessenger();
    return m ? m->GetThreadData() : nullptr;
}

IHostBuddy* CChatSessionService::GetMyself() {
    IHostMessenger* m = GetMessenger();
    return m ? m->GetMyself() : nullptr;
}

namespace {

// The kept answer for `key`, or null.
template <typename T>
T* KeptAnswer(const std::vector<std::pair<Text, T*>>& kept, const Text& key) {
    for (const auto& answer : kept)
        if (answer.first == key) return answer.second;
    return nullptr;
}

}  // namespace

IHostBuddy* CChatSessionService::FindBuddyOnly(const Text& jid, int a, int b) {
    const bool keep = answerScopes_ > 0 && a == 0 && b == 0;
    if (keep)
        if (IHostBuddy* buddy = KeptAnswer(answers_.buddies, jid)) return buddy;
    IHostMessenger* m = GetMessenger();
    IHostBuddy* buddy = m ? m->FindBuddy(jid, a, b) : nullptr;
    if (keep && buddy) answers_.buddies.emplace_back(jid, buddy);
    return buddy;
}

IHostBuddy* CChatSessionService::GetBuddyByJid(const Text& jid) {
    if (IHostBuddy* buddy = FindBuddyOnly(jid)) return buddy;
    return FindDirectoryBuddy(jid);
}

IHostBuddy* CChatSessionService::FindDirectoryBuddy(const Text& jid) {
    IHostMessenger* m = GetMessenger();
    IHostBuddyDirectory* directory = m ? m->GetBuddyDirectory() : nullptr;
    return directory ? directory->FindBuddy(jid) : nullptr;
}

IHostGroup* CChatSessionService::GetGroupById(const Text& id) {
    IHostMessenger* m = GetMessenger();
    return m ? m->GetGroup(id) : nullptr;
}

IHostChatSession* CChatSessionService::GetSession(const Text& id, int open) {
    IHostMessenger* m = GetMessenger();
    if (!m) return nullptr;
    if (open) return m->GetSession(id);
    if (answerScopes_ == 0) return m->FindSession(id);
    if (IHostChatSession* session = KeptAnswer(answers_.sessions, id)) return session;
    IHostChatSession* session = m->FindSession(id);
    if (session) answers_.sessions.emplace_back(id, session);
    return session;
}

IHostMessage* CChatSessionService::GetMessage(const Text& sessionId, const Text& messageId) {
    IHostChatSession* session = GetSession(sessionId, 0);
    return session ? session->GetMessageById(messageId) : nullptr;
}

INT_PTR CChatSessionService::GetSessionMessageRange(const Text& sessionId, int a, int b) {
    IHostChatSession* session = GetSession(sessionId, 0);
    return session ? session->QueryMessages(a, b, 0) : 0;
}

IHostGroup* CChatSessionService::FindFirstSpecialGroup() {
    IHostMessenger* m = GetMessenger();
    if (!m) return nullptr;
    for (int i = 0, n = m->GetGroupCount(); i < n; ++i) {
        IHostGroup* group = m->GetGroupAt(i);
        if (group && group->IsSpecial()) return group;
    }
    return nullptr;
}

// Tests on contacts and groups.

bool CChatSessionService::IsKnownBuddy(const Text& jid) { return GetBuddyByJid(jid) != nullptr; }
bool CChatSessionService::IsBuddyInContacts(const Text& jid) {
    IHostBuddy* buddy = GetBuddyByJid(jid);
    return !buddy || buddy->IsInContacts() != 0;
}
bool CChatSessionService::IsKnownGroup(const Text& id) { return GetGroupById(id) != nullptr; }

bool CChatSessionService::IsChannel(const Text& groupId) {
    IHostGroup* group = GetGroupById(groupId);
    return group && group->IsChannel();
}

bool CChatSessionService::IsPlainGroupChat(const Text& groupId) {
    IHostGroup* group = GetGroupById(groupId);
    return group && !group->IsChannel();
}

bool CChatSessionService::GetGroupVariantFlag(const Text& groupId) {
    IHostGroup* group = GetGroupById(groupId);
    return group && group->GetVariantFlag();
}

int CChatSessionService::GetGroupMembership(const Text& groupId) {
    IHostGroup* group = GetGroupById(groupId);
    return group ? group->GetMembership() : 0;
}

bool CChatSessionService::IsRoomBuddy(const Text& jid) {
    IHostBuddy* buddy = GetBuddyByJid(jid);
    return buddy && buddy->GetKind() == 8;
}

bool CChatSessionService::IsGroupWithoutMembership(const Text& id) {
    IHostGroup* group = GetGroupById(id);
    return group && group->GetVariantFlag() && group->GetMembership() == 0;
}

bool CChatSessionService::IsGroupPendingSpecial(const Text& id) {
    IHostGroup* group = GetGroupById(id);
    return group && group->IsPending() && !IsSpecialGroup(id);
}

bool CChatSessionService::IsBuddyMarkedA(const Text& jid) {
    IHostBuddy* buddy = GetBuddyByJid(jid);
    return buddy && buddy->GetMarkA();
}

bool CChatSessionService::IsBuddyMarkedB(const Text& jid) {
    IHostBuddy* buddy = GetBuddyByJid(jid);
    return buddy && buddy->GetMarkB();
}

bool CChatSessionService::IsBuddyMarkedC(const Text& jid) {
    if (jid.IsEmpty()) return false;
    IHostBuddy* buddy = FindBuddyOnly(jid);
    return buddy && buddy->GetMarkC();
}

bool CChatSessionService::IsBuddyMarkedD(const Text& jid) {
    IHostBuddy* buddy = FindBuddyOnly(jid);
    return buddy && buddy->GetMarkD();
}

bool CChatSessionService::IsContactRequestSession(const Text& id) {
    return id.CompareNoCase(GetContactRequestSessionId()) == 0;
}

bool CChatSessionService::IsSpecialGroup(const Text& id) {
    IHostGroup* group = GetGroupById(id);
    return group && group->IsSpecial();
}

bool CChatSessionService::MatchesChatPolicy(const Text& id) {
    IHostMessenger* m = GetMessenger();
    if (!m) return false;
    Text me;
    GetMyJid(me);
    if (id == me) return false;
    const int mode = m->GetPolicyMode();
    if (IHostBuddy* buddy = GetBuddyByJid(id)) {
        const int state = buddy->GetPolicyState(mode);
        return mode == 2 || state == 2 || state == 1;
    }
    IHostGroup* group = GetGroupById(id);
    if (!group) return false;
    if (group->IsPending()) return true;
    return mode == 2 && !IsSpecialGroup(id);
}

int CChatSessionService::IsStarredMessagesEnabled() {
    IHostMessenger* m = GetMessenger();
    return m ? m->IsStarredMessagesEnabled() : 0;
}

int CChatSessionService::GetMessengerCountB() {
    IHostMessenger* m = GetMessenger();
    return m ? m->GetCounterB() : 0;
}

int64_t CChatSessionService::GetIdleMilliseconds() {
    IChatSystem& system = GetChatSystem();
    DWORD lastInput = 0;
    if (!system.GetLastInputTick(lastInput)) return 0;
    // Both are 32-bit tick counts: their difference stays right across the
    // counter's wrap.
    return static_cast<int64_t>(static_cast<DWORD>(system.GetTickCount() - lastInput));
}

void CChatSessionService::ForwardMessengerA(int a) {
    if (IHostMessenger* m = GetMessenger()) m->ForwardValue(0, a, 0);
}

void CChatSessionService::ForwardMessengerB(int a, int b) {
    if (IHostMessenger* m = GetMessenger()) m->ForwardValue(1, a, b);
}

void CChatSessionService::ForwardMessengerD(int a, int b) {
    if (IHostMessenger* m = GetMessenger()) m->ForwardValue(3, a, b);
}

void CChatSessionService::ForwardMessengerE(int a) {
    if (IHostMessenger* m = GetMessenger()) m->ForwardValue(4, a, 0);
}

void CChatSessionService::ForwardMessengerF(int a, int b) {
    if (IHostMessenger* m = GetMessenger()) m->ForwardValue(5, a, b);
}

bool CChatSessionService::IsBuddyBlocked(const Text& jid) {
    IHostMessenger* m = GetMessenger();
    IHostBuddy* buddy = GetBuddyByJid(jid);
    return m && buddy && m->IsBlocked(jid, 1, 1) && buddy->IsBlockExempt() == 0;
}

bool CChatSessionService::CanFlagSession(const Text& id) {
    IHostMessenger* m = GetMessenger();
    return m && !id.IsEmpty() && m->CanFlagSession(id) != 0;
}

bool CChatSessionService::RemoveSessionMember(const Text& sessionId, const Text& memberId) {
    IHostMessenger* m = GetMessenger();
    if (!m || sessionId.IsEmpty() || memberId.IsEmpty()) return false;
    return m->RemoveSessionMembers(sessionId, TextList{memberId}) != 0;
}

bool CChatSessionService::IsRobot(const Text& jid) {
    IHostBuddy* buddy = FindBuddyOnly(jid);
    return buddy && buddy->IsRobot();
}

bool CChatSessionService::AmIGroupOwner(const Text& groupId) {
    IHostGroup* group = GetGroupById(groupId);
    return group && group->AmIOwner();
}

void CChatSessionService::GetGroupOwnerJid(Text& out, const Text& groupId) {
    IHostGroup* group = GetGroupById(groupId);
    out = group ? group->GetOwnerJid() : Text();
}

bool CChatSessionService::CanManageGroup(const Text& groupId) {
    IHostGroup* group = GetGroupById(groupId);
    if (!group) return false;
    TextList admins;
    group->GetAdmins(admins);
    return admins.empty() ? group->AmIOwner() != 0 : group->AmIAdmin() != 0;
}

bool CChatSessionService::IsGroupAdminJid(const Text& jid, const Text& groupId) {
    IHostGroup* group = GetGroupById(groupId);
    if (!group) return false;
    TextList admins;
    group->GetAdmins(admins);
    for (const Text& admin : admins)
        if (admin == jid) return true;
    return group->GetOwnerJid().CompareNoCase(jid) == 0;
}

int CChatSessionService::QueryMessengerPair(int a, int b, int c) {
    IHostMessenger* m = GetMessenger();
    if (!m) return 0;
    int out = 0;
    const int result = m->QueryState(a, b, c, out, -1, -1);
    return result == 0 && out == 1 ? 1 : result;
}

bool CChatSessionService::HasSpecialMember(const Text& sessionId) {
    IHostChatSession* session = GetSession(sessionId, 0);
    if (!session) return false;
    if (!session->IsGroupSession()) {
        IHostBuddy* buddy = session->GetBuddy();
        return buddy && buddy->IsSpecialMember();
    }
    IHostGroup* group = GetGroupById(sessionId);
    if (!group) return false;
    Text me;
    GetMyJid(me);
    for (int i = 0, n = group->GetMemberCount(); i < n; ++i) {
        const Text jid = group->GetMemberAt(i);
        if (jid.CompareNoCase(me) == 0) continue;
        IHostBuddy* member = GetBuddyByJid(jid);
        if (member && member->IsSpecialMember()) return true;
    }
    return false;
}

int CChatSessionService::GetGroupMemberCount(const Text& groupId) {
    IHostGroup* group = GetGroupById(groupId);
    return group ? group->GetMemberCount() : 0;
}

INT_PTR CChatSessionService::RequestBuddyInfo(int n, const Text& jid) {
    IHostMessenger* m = GetMessenger();
    return m ? m->RequestBuddyInfo(n, TextList{jid}) : 0;
}

bool CChatSessionService::IsMessengerOnline() {
    IHostMessenger* m = GetMessenger();
    return m && m->IsOnline();
}

int CChatSessionService::QuerySessionValue(const Text& sessionId, int n) {
    IHostChatSession* session = GetSession(sessionId, 0);
    return session ? session->QueryValue(n) : 0;
}

int CChatSessionService::GetSessionCounter(const Text& sessionId) {
    IHostChatSession* session = GetSession(sessionId, 0);
    return session ? session->GetCounter() : 0;
}

void CChatSessionService::GetMyJid(Text& out) {
    if (answerScopes_ > 0 && answers_.myJidKnown) {
        out = answers_.myJid;
        return;
    }
    IHostBuddy* me = GetMyself();
    out = me ? me->GetJid() : Text();
    if (answerScopes_ > 0) {
        answers_.myJid = out;
        answers_.myJidKnown = true;
    }
}

INT_PTR CChatSessionService::QuerySessionFlag(Text sessionId, int n) {
    IHostChatSession* session = GetSession(sessionId, 1);
    return session ? session->QueryFlag(n) : 0;
}

bool CChatSessionService::IsInGroupType61Ex(const Text& jid) { return IsInGroupType61(jid); }

int CChatSessionService::GetAppRecordValueA(int a, int b) {
    IHostRecordStore* store = GetHostAppAPISlot30FromUI();
    int32_t first = 0, second = 0;
    return store && store->FindRecord(a, b, first, second) ? first : 0;
}

int CChatSessionService::GetAppRecordValueB(int a, int b) {
    IHostRecordStore* store = GetHostAppAPISlot30FromUI();
    int32_t first = 0, second = 0;
    return store && store->FindRecord(a, b, first, second) ? second : 0;
}

int CChatSessionService::ReservedSlot72(const Text& /*text*/) {
    GetMessenger();
    return 0;
}
int CChatSessionService::ReservedSlot97() { return 0; }
int CChatSessionService::ReservedSlot150(const Text& /*memberId*/) { return 0; }
int CChatSessionService::ReservedSlot152() { return 0; }

// Tests called directly.

bool CChatSessionService::IsMyContact(const Text& jid) {
    IHostMessenger* m = GetHostMessengerFromUI();
    IHostBuddy* buddy = m && !jid.IsEmpty() ? m->FindBuddy(jid, 0, 0) : nullptr;
    return buddy && buddy->IsInContacts() && !buddy->IsPending();
}

bool CChatSessionService::IsInGroupType61(const Text& jid) {
    IHostMessenger* m = GetHostMessengerFromUI();
    IHostBuddyGroup* group = m ? m->GetBuddyGroupByType(61) : nullptr;
    return group && group->Contains(jid);
}

bool CChatSessionService::HasGroupFlag(const Text& sessionId) {
    IHostGroup* group = GetGroupById(sessionId);
    return group && group->GetGroupFlag() != 0;
}

CChatSessionService::Text CChatSessionService::GetAvatarPath(const Text& userId) {
    IHostBuddy* buddy = userId.IsEmpty() ? nullptr : GetBuddyByJid(userId);
    return buddy ? buddy->GetPicturePath() : Text();
}

bool CChatSessionService::IsAppBuddy(const Text& userId) {
    IHostBuddy* buddy = userId.IsEmpty() ? nullptr : GetBuddyByJid(userId);
    return buddy && buddy->IsAppBuddy() != 0;
}

bool CChatSessionService::IsAppMessageVisibleToMe(const Text& sessionId, const Text& messageId) {
    IHostMessage* message = sessionId.IsEmpty() || messageId.IsEmpty() ? nullptr : GetMessage(sessionId, messageId);
    IHostAppMessage* app = message ? message->GetAppMessage() : nullptr;
    return app && app->IsVisibleToMe() != 0;
}

bool CChatSessionService::IsAppMessageUnsupported(const Text& sessionId, const Text& messageId) {
    IHostMessage* message = sessionId.IsEmpty() || messageId.IsEmpty() ? nullptr : GetMessage(sessionId, messageId);
    IHostAppMessage* app = message ? message->GetAppMessage() : nullptr;
    return app && app->IsUnsupported() != 0;
}

int CChatSessionService::IsExternalBuddy(const Text& jid) {
    IHostBuddy* buddy = GetBuddyByJid(jid);
    return buddy ? buddy->IsExternal() : 0;
}

bool CChatSessionService::IsBuddyType1(const Text& jid) {
    IHostMessenger* m = GetHostMessengerFromUI();
    return IsBuddyType1(m ? m->FindBuddy(jid, 0, 0) : nullptr);
}

bool CChatSessionService::IsBuddyType1(IHostBuddy* buddy) {
    return buddy && buddy->GetAccountType() == 1;
}

bool CChatSessionService::IsBuddyType2(const Text& jid) {
    IHostBuddy* buddy = FindBuddyOnly(jid);
    return buddy && buddy->GetAccountType() == 2;
}

bool CChatSessionService::IsBuddyRestricted(const Text& jid) {
    IHostMessenger* m = GetHostMessengerFromUI();
    IHostBuddy* buddy = m ? m->FindBuddy(jid, 0, 0) : nullptr;
    return !buddy || buddy->IsRestricted();
}

bool CChatSessionService::IsChatAllowed(const Text& id) {
    CChatSessionService service;
    IHostMessenger* m = service.GetMessenger();
    if (id.IsEmpty() || !m) return false;
    if (service.IsSpecialGroup(id)) return service.CanManageGroup(id) || service.AmIGroupOwner(id);
    if (!service.IsKnownBuddy(id)) return true;
    if (m->IsChatBlocked(id)) return false;
    return IsBuddyRestricted(id) && !IsBuddyType1(id) && !service.IsBuddyType2(id);
}

bool CChatSessionService::QueryMessageSlot65(const Text& sessionId, const Text& messageId) {
    CChatSessionService service;
    IHostMessage* message = service.GetMessage(sessionId, messageId);
    return message && message->IsThreadReply();
}
