#include "managers/CSearchUIManager.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "chat/services/ChatSessionIds.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/IHVPTAppAPI.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;
using IdSet = std::set<WideText>;
using ns_qumo_messager::IQumoMessenger;

namespace {

constexpr int kSearchLimit = 500;
constexpr wchar_t kNoRequestId[] = L"default_local_req";

WideText Lower(WideText text) { return text.MakeLower(); }

// The user's own display text followed by " (me)" (string 11020).
WideText HintText(IQumoMessenger* messenger) {
    ns_qumo_messager::qBuddyInfo me;
    const WideText name = messenger->GetMyContact(me) ? me.name : WideText();
    return name + LoadResString(11020);
}

bool MemberMatches(IQumoMessenger* messenger, const WideText& member, const WideText& lowerText) {
    if (lowerText.IsEmpty() || Lower(member).Find(lowerText.GetString())) return true;
    ns_qumo_messager::qBuddyInfo buddy;
    if (!messenger->FindBuddy(member, buddy)) return false;
    return Lower(buddy.name).Find(lowerText.GetString()) || Lower(buddy.email).Find(lowerText.GetString());
}

// The members of the scope's group (the user left out) that match `text`.
void CollectScopeMembers(const SearchScopeRecord& scope, const WideText& text, IdSet& out) {
    IQumoMessenger* messenger = GetHostMessenger();
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVGroupMemberReader* groups = host ? host->GetGroupMemberReader() : nullptr;
    ns_qumo_messager::qGroupInfo group;
    if (!messenger || !groups || !messenger->FindGroup(scope.groupId, group)) return;
    const WideText me = messenger->GetMyJid();
    if (me.IsEmpty()) return;
    if (!group.membersLoaded && groups->CanLoadMembers(group.id)) groups->LoadMembers(group.id);
    const WideText lowerText = Lower(text);
    for (const WideText& member : group.members) {
        if (member.CompareNoCase(me) != 0 && MemberMatches(messenger, member, lowerText)) out.insert(member);
    }
}

// Inserts the contact-request row when the search text is part of its name
// and the messenger keeps a contact directory.
void ApplyContactRequestRule(const WideText& text, IPTUISearchManager::IdList& result, int flag, int position) {
    if (!flag || !Lower(LoadResString(2763)).Find(Lower(text).GetString())) return;
    IPTUIChatManager* chat = GetChatUIManager();
    if (chat && chat->IsChatUnavailable()) return;
    const size_t at = position < 0 ? result.size() : std::min(result.size(), static_cast<size_t>(position));
    result.insert(result.begin() + at, GetContactRequestSessionId());
}

}  // namespace

int CSearchUIManager::CollectContacts(int onlyValid, IdList& result) {
    IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return 0;
    IdList merged, second;
    messenger->GetContactList(merged);
    messenger->GetSecondContactList(second);
    if (messenger->GetMode() == 2) {
        const WideText me = messenger->GetMyJid();
        second.erase(std::remove(second.begin(), second.end(), me), second.end());
    }
    // One sorted list without duplicates, the strings moved, not copied.
    merged.insert(merged.end(), std::make_move_iterator(second.begin()), std::make_move_iterator(second.end()));
    std::sort(merged.begin(), merged.end());
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    if (!onlyValid) return messenger->FillContactEntries(merged, result);
    IdList request;
    request.reserve(merged.size());
    for (const WideText& id : merged) {
        ns_qumo_messager::qBuddyInfo buddy;
        if (messenger->FindBuddy(id, buddy) && !buddy.excluded) request.push_back(buddy.jid);
    }
    return messenger->FillContactEntries(request, result);
}

bool CSearchUIManager::SearchLocal(const WideText& text, const SearchScopeRecord& scope, IdList& result) {
    IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return false;
    IdList found;
    if (!scope.groupId.IsEmpty()) {
        IdSet members;
        CollectScopeMembers(scope, text, members);
        found.assign(members.begin(), members.end());
    } else {
        messenger->SearchLocal(text, WideText(), kSearchLimit, found);
    }
    if (found.empty()) return false;
    messenger->MakeSearchEntries(found, text, result);
    return true;
}

bool CSearchUIManager::SearchContacts(const WideText& text, IdList& result, int contactRequest, int position) {
    IQumoMessenger* messenger = GetHostMessenger();
    if (!messenger) return false;
    IdSet found;
    IdList ids;
    if (messenger->GetMode() != 2) messenger->SearchContacts(text, HintText(messenger), ids);
    messenger->SearchLocal(text, WideText(), kSearchLimit, ids);
    found.insert(ids.begin(), ids.end());
    if (!found.empty()) messenger->MakeSearchEntries(IdList(found.begin(), found.end()), text, result);
    ApplyContactRequestRule(text, result, contactRequest, position);
    return !result.empty();
}

int CSearchUIManager::StartDirectorySearch(WideText& requestId, const WideText& text, int32_t a, int32_t b) {
    IHVSearchService* search = GetHostSearchService();
    IQumoMessenger* messenger = GetHostMessenger();
    if (!search || !messenger) return 0;
    const int answer = search->StartSearch(requestId, text, kSearchLimit, a, b, HintText(messenger));
    if (answer == 0) {
        // Whoever waits for the answer still gets one, under this id.
        requestId = kNoRequestId;
        CNotificationCenter::GetInstance().Post(NotifyCode::SearchRequestAnswered, 0, 0);
    }
    return answer;
}

bool CSearchUIManager::AppendCachedResults(const WideText& text, const WideText& keyword, IdList& result, int contactRequest,
                                           int position) {
    // Only the request whose answer is stored is answered (its id in any
    // case); an empty id names no request.
    if (text.IsEmpty() || text.CompareNoCase(cachedText_.GetString()) != 0) return false;
    // The host puts the stored ids in the order they are shown.
    if (IHVSearchService* search = GetHostSearchService()) search->SortContactIds(cachedIds_, result);
    // The row's name is tested against what the user typed, not the request id.
    ApplyContactRequestRule(keyword, result, contactRequest, position);
    return !result.empty();
}

int CSearchUIManager::StoreSearchResult(const WideText& text, const IdList& ids) {
    cachedText_ = text;
    cachedIds_ = ids;
    return 1;
}

int CSearchUIManager::GetAllContacts(int localOnly, IdList& result) {
    if (localOnly) {
        SearchLocal(WideText(), SearchScopeRecord(), result);
        return 1;
    }
    CollectContacts(0, result);
    const IdSet known(result.begin(), result.end());
    IdList local;
    SearchLocal(WideText(), SearchScopeRecord(), local);
    for (const WideText& id : local) {
        if (!known.count(id)) result.push_back(id);
    }
    return 1;
}
