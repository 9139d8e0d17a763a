// The search view's filters as the controller drives them: the From
// (sender) and In (conversation) lists filled with the candidates that match
// what the user types in them, the directory's answers to those words, and
// the limit-to-this-chat box kept in step with the In filter.
#include <algorithm>

#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "mainframe/main/MainFramePages.h"
#include "managers/IPTUIContactsManager.h"
#include "managers/IPTUISearchManager.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchDetailController.h"
#include "search/CSearchDetailPanel.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = CSearchDetailController::Text;
using IdList = CSearchDetailController::IdList;

constexpr int kOwnSuffixText = 11020;
constexpr int kAnyConversation = 20216;
constexpr int kAnySender = 20215;
constexpr int kOwnSender = 4024;
constexpr int kLimitChannelText = 20232;
constexpr int kLimitChannelAccName = 20248;
// Filter words longer than this also search the company directory.
constexpr int kFilterDirectoryMinLength = 2;
// The messenger's own-entry mode that lists no own conversation.
constexpr int kNoOwnEntryMode = 2;

ISessionService* FilterSessions() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetSessionService() : nullptr;
}

bool SameKey(const Text& a, const Text& b) { return a.CompareNoCase(b.c_str()) == 0; }

Text LowerText(Text text) { return text.MakeLower(); }

bool ContainsLower(const Text& text, const Text& lowerKeyword) {
    return lowerKeyword.IsEmpty() || LowerText(text).Find(lowerKeyword.c_str()) != nullptr;
}

Text BuddyName(IHostBuddy* buddy) {
    Text name = buddy->GetDisplayName();
    if (name.IsEmpty()) name = buddy->GetSecondName();
    if (name.IsEmpty()) name = buddy->GetAltName();
    return name;
}

// Whether the host lets the id be chosen in a filter.
bool IsSelectableCandidate(const Text& id, ns_qumo_messager::IQumoMessenger* messenger, ISessionService* sessions) {
    if (sessions->GetGroupById(id)) return messenger->IsGroupUsable(id) != 0;
    IHostBuddy* buddy = sessions->GetBuddyByJid(id);
    if (!buddy) return false;
    ns_qumo_messager::qBuddyInfo info;
    const bool excluded = messenger->FindBuddy(id, info) && info.excluded;
    IPTUIContactsManager* contacts = GetContactsUIManager();
    const bool device = contacts && contacts->IsRoomSystemLike(id);
    return !sessions->IsBuddyBlocked(id) && !excluded && !CChatSessionService::IsBuddyType1(buddy) &&
           CChatSessionService::IsBuddyRestricted(id) && !device;
}

}  // namespace

void CSearchDetailController::OnFilterKeywordChanged(const Text& keyword, int inList) {
    if (!view_) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IPTUISearchManager* search = GetSearchUIManager();
    ISessionService* sessions = FilterSessions();
    IdList ids;
    const auto startLookup = [&](Text& pending) {
        pending = Text();
        if (messenger && keyword.GetLength() > kFilterDirectoryMinLength && messenger->StartServerSearch(keyword) == 0)
            pending = keyword;
    };
    if (inList) {
        startLookup(pendingChannelLookup_);
        if (search) {
            if (keyword.IsEmpty()) search->CollectContacts(0, ids);
            else search->SearchContacts(keyword, ids, 0, -1);
        }
        channelCandidates_ = IdSet(ids.begin(), ids.end());
    } else {
        pendingSenderLookup_ = Text();
        const Text channel = view_->GetInFilterKey();
        if (!channel.IsEmpty()) {
            // Within the conversation chosen: its members, or the person.
            if (sessions && sessions->GetGroupById(channel)) {
                SearchScopeRecord scope;
                scope.groupId = channel;
                if (search) search->SearchLocal(keyword, scope, ids);
            } else if (IHostBuddy* buddy = sessions ? sessions->GetBuddyByJid(channel) : nullptr) {
                if (keyword.IsEmpty() || buddy->MatchesWords(HostTextList{LowerText(keyword)})) ids.push_back(channel);
            }
        } else if (!keyword.IsEmpty()) {
            startLookup(pendingSenderLookup_);
            if (search) search->SearchLocal(keyword, SearchScopeRecord(), ids);
        } else if (search) {
            search->CollectContacts(1, ids);
        }
        senderCandidates_ = IdSet(ids.begin(), ids.end());
    }
    FillFilterList(keyword, ids, inList != 0);
}

void CSearchDetailController::FillFilterList(const Text& keyword, const IdList& ids, bool channelList) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    ISessionService* sessions = FilterSessions();
    IHostBuddy* myself = messenger ? messenger->GetMyself() : nullptr;
    if (!view_ || !myself || !sessions) return;
    const Text ownId = OwnId();
    const Text lowerKeyword = LowerText(keyword);

    std::vector<Text> names{LoadResString(channelList ? kAnyConversation : kAnySender)};
    std::vector<Text> keys{Text()};
    Text ownName = myself->GetDisplayName();
    if (channelList) ownName += LoadResString(kOwnSuffixText);
    if (ContainsLower(ownName, lowerKeyword) && !ownId.IsEmpty()) {
        if (!channelList) {
            names.push_back(LoadResString(kOwnSender));
            keys.push_back(ownId);
        } else if (messenger->GetMode() != kNoOwnEntryMode) {
            Text sessionName;
            sessions->GetSessionDisplayName(sessionName, ownId, 0);
            if (sessionName.IsEmpty()) sessionName = myself->GetDisplayName();
            names.push_back(sessionName + LoadResString(kOwnSuffixText));
            keys.push_back(ownId);
        }
    }
    int restricted = 0;
    bool buddyShown = false;
    for (const Text& id : ids) {
        if (id.IsEmpty() || SameKey(id, ownId) || !IsSelectableCandidate(id, messenger, sessions)) continue;
        if (IHostGroup* group = sessions->GetGroupById(id)) {
            if (!channelList) continue;
            names.push_back(group->GetName());
            keys.push_back(id);
        } else if (IHostBuddy* buddy = sessions->GetBuddyByJid(id)) {
            // Hidden by an information barrier: never offered.
            if (buddy->IsBarrierBlocked()) {
                ++restricted;
                continue;
            }
            names.push_back(BuddyName(buddy));
            keys.push_back(id);
            buddyShown = true;
        }
    }
    if (channelList) {
        const Text before = view_->GetInFilterKey();
        view_->SetInFilterItems(names, keys);
        if (!before.IsEmpty()) view_->SelectInFilterKey(before);
        if (!SameKey(view_->GetInFilterKey(), before)) {
            // Another conversation: its senders and the searches follow.
            OnFilterKeywordChanged(Text(), 0);
            Search(true, true, false);
        }
        return;
    }
    const Text before = view_->GetFromFilterKey();
    view_->SetFromFilterItems(names, keys, !keyword.IsEmpty() && !buddyShown && restricted > 0);
    if (!before.IsEmpty()) view_->SelectFromFilterKey(before);
}

bool CSearchDetailController::OnFilterDirectoryResult(int32_t code, const Text& keyword) {
    // Both lists may wait for the same word: the one answer serves each.
    const bool channel = !pendingChannelLookup_.IsEmpty() && SameKey(keyword, pendingChannelLookup_);
    const bool sender = !pendingSenderLookup_.IsEmpty() && SameKey(keyword, pendingSenderLookup_);
    if (!channel && !sender) return false;
    if (channel) pendingChannelLookup_ = Text();
    if (sender) pendingSenderLookup_ = Text();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (code != 0 || !messenger || !view_) return true;
    IdList found;
    CollectDirectoryIds(keyword, found);
    const Text ownId = OwnId();
    const bool armed = view_->AreFilterEventsArmed();
    view_->SetFilterEventsArmed(false);
    for (const bool inList : {true, false}) {
        if (inList ? !channel : !sender) continue;
        IdSet& candidates = inList ? channelCandidates_ : senderCandidates_;
        for (const Text& id : found) {
            if (!SameKey(id, ownId)) candidates.insert(id);
        }
        IdList ordered;
        messenger->MakeSearchEntries(IdList(candidates.begin(), candidates.end()), keyword, ordered);
        FillFilterList(keyword, ordered, inList);
        if (inList) view_->FocusInFilter();
        else view_->FocusFromFilter();
    }
    view_->SetFilterEventsArmed(armed);
    return true;
}

void CSearchDetailController::UpdateLimitChannelRow() {
    if (!view_) return;
    if (currentTab_ == kSearchTabContacts) {
        view_->ShowLimitChannelRow(false);
        return;
    }
    IPTUIChatManager* chat = GetChatUIManager();
    ISessionService* sessions = FilterSessions();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    const Text session = chat ? chat->GetCurrentSessionId() : Text();
    bool offered = false;
    if (sessions && messenger && !session.IsEmpty() && GetMainFrameModelCurrentPage() == MainFramePage::Chat) {
        IHostBuddy* buddy = sessions->GetBuddyByJid(session);
        if (sessions->GetGroupById(session)) offered = messenger->IsGroupUsable(session) && !(buddy && buddy->IsRoomDevice());
        else offered = buddy && !buddy->IsRoomDevice();
    }
    view_->ShowLimitChannelRow(offered);
    if (!offered) return;
    Text name;
    sessions->GetSessionDisplayName(name, session, 0);
    if (SameKey(session, OwnId())) name += LoadResString(kOwnSuffixText);
    Text text = LoadResString(kLimitChannelText);
    text.Replace(L"%1", name.c_str());
    Text accName = LoadResString(kLimitChannelAccName);
    accName.Replace(L"%1", name.c_str());
    view_->SetLimitChannel(session, text, accName);
}

void CSearchDetailController::OnLimitChannelChecked(bool checked) {
    if (!view_) return;
    const bool armed = view_->AreFilterEventsArmed();
    view_->SetFilterEventsArmed(false);
    const Text key = checked ? view_->GetLimitChannelKey() : Text();
    if (!key.IsEmpty() && view_->GetInFilterKey() != key) {
        // The chat open now may not be among the In filter's entries yet.
        Text name;
        if (ISessionService* sessions = FilterSessions()) sessions->GetSessionDisplayName(name, key, 0);
        view_->AddInFilterEntry(name, key);
    }
    view_->SelectInFilterKey(key);
    OnFilterKeywordChanged(Text(), 0);
    Search(true, true, false);
    view_->SetFilterEventsArmed(armed);
}

void CSearchDetailController::OnChannelFilterSelected() {
    if (!view_ || !view_->IsLimitChannelRowVisible()) return;
    const Text limit = view_->GetLimitChannelKey();
    view_->CheckLimitChannel(!limit.IsEmpty() && SameKey(view_->GetInFilterKey(), limit));
}
