#include "search/CSearchWindowController.h"

#include <algorithm>

#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/ChatSessionIds.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/ISessionService.h"
#include "host/HostServices.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "search/SearchGroupMembers.h"
#include "search/quick/CSearchSessionItem.h"
#include "search/quick/CSearchWindow.h"
#include "search/quick/CSearchWindowModal.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

using Text = CSearchWindowController::Text;

namespace {

// The chat manager's availability 2: no chat, so no message or file search
// (the search view reads the same).
bool QuickSearchChatUnavailable() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat && chat->GetChatAvailability() == 2;
}

// The messenger's buddy of an id, or the directory's when the messenger holds
// none (a contact only the directory's answer brought).
IHostBuddy* FindResultBuddy(IHostMessenger* messenger, const Text& id) {
    if (!messenger) return nullptr;
    if (IHostBuddy* buddy = messenger->FindBuddy(id, 0, 1)) return buddy;
    IHostBuddyDirectory* directory = messenger->GetBuddyDirectory();
    return directory ? directory->FindBuddy(id) : nullptr;
}

}  // namespace

QuickSearchMode CSearchWindowController::GetSearchMode() {
    QuickSearchMode mode;
    const bool noChat = QuickSearchChatUnavailable();
    mode.restricted = noChat;
    // The account's own search rules are not told by the host here: files are
    // searched whenever chat is.
    mode.filesAllowed = !noChat;
    return mode;
}

std::vector<QuickSearchIdClass> CSearchWindowController::ClassifyIds(const std::vector<Text>& ids) {
    std::vector<QuickSearchIdClass> classes;
    IHostMessenger* messenger = GetHostMessenger();
    classes.reserve(ids.size());
    for (const Text& id : ids) {
        // Kept with the found id until the next local answer empties them.
        CSearchWindowModal::FoundId* found = model_ ? model_->FindResultId(id) : nullptr;
        if (found && found->classified) {
            classes.push_back(found->kind);
            continue;
        }
        IHostBuddy* buddy = FindResultBuddy(messenger, id);
        const QuickSearchIdClass kind = !buddy                     ? QuickSearchIdClass::NoBuddy
                                        : buddy->IsBarrierBlocked() ? QuickSearchIdClass::Blocked
                                                                    : QuickSearchIdClass::Allowed;
        if (found) {
            found->classified = true;
            found->kind = kind;
        }
        classes.push_back(kind);
    }
    return classes;
}

bool CSearchWindowController::ReadHistory(std::vector<QuickSearchHistoryEntry>& entries) {
    IHVSearchService* search = GetHostSearchService();
    std::vector<SearchHistoryEntry> stored;
    if (!search || !search->GetHistoryEntries(stored)) return false;
    for (const SearchHistoryEntry& entry : stored) entries.push_back(QuickSearchHistoryEntry{entry.kind, entry.text});
    return true;
}

bool CSearchWindowController::OnSearch(const Text& text) {
    IHostMessenger* messenger = GetHostMessenger();
    if (!model_ || !popup_ || !messenger) return false;
    const QuickSearchMode mode = GetSearchMode();
    // The session rows shown are kept for the new results (see
    // MergeDirectoryAnswer).
    popup_->ClearResultRows(true);
    popup_->SetBarrierRows(false, true);
    QuickSearchPlan plan;
    if (text.IsEmpty()) {
        std::vector<QuickSearchHistoryEntry> entries;
        const bool hasHistory = !mode.restricted && ReadHistory(entries);
        const std::vector<QuickSearchHistoryEntry> shown = PickHistoryEntries(entries, mode.filesAllowed);
        plan = PlanHistory(mode, shown.size(), hasHistory);
        if (!mode.restricted && hasHistory) {
            popup_->SetHistoryTitleVisible(!shown.empty());
            popup_->ShowHistoryRows(shown);
            if (!shown.empty()) AnnounceText(LoadResString(20262).c_str());
        } else if (!mode.restricted) {
            // No list from the host: no title over rows that are not there.
            popup_->SetHistoryTitleVisible(false);
        }
    } else {
        popup_->SetHistoryTitleVisible(false);
        std::vector<Text> ids;
        // A new answer: the found ids, and so their classes, start afresh.
        model_->CollectLocalResults(localRequestId_, text, kContactRequestPosition, ids);
        plan = PlanResults(mode, ids, ClassifyIds(ids));
        AddResultRows(plan.rowIds);
    }
    popup_->DropSpareRows();
    ApplyPlan(plan, text.IsEmpty());
    return plan.showing;
}

void CSearchWindowController::ApplyPlan(const QuickSearchPlan& plan, bool textEmpty) {
    if (plan.separator != QuickSearchPlan::kUnchanged)
        popup_->SetSeparatorVisible(plan.separator == QuickSearchPlan::kVisible);
    if (plan.messagesRow) popup_->AddFunctionRows(true, plan.filesRow);
    if (plan.moreCount > 0) popup_->AddMoreRow(plan.moreCount);
    if (!textEmpty) popup_->SetBarrierRows(plan.barrierRows, plan.barrierSeparator);
    if (plan.relayout) PostRelayout();
}

void CSearchWindowController::AddResultRows(const std::vector<Text>& ids) {
    IHostMessenger* messenger = GetHostMessenger();
    const bool noChat = QuickSearchChatUnavailable();
    for (size_t i = 0; i < ids.size(); ++i) {
        QuickSearchResult result;
        // An id neither a buddy nor a group makes no row; the rows after it
        // keep their places.
        if (!FillQuickSearchResult(ids[i], result)) continue;
        CompleteGroupMemberCount(result);
        IHostBuddy* buddy = messenger ? messenger->FindBuddy(result.id, 0, 0) : nullptr;
        const bool canChat = !noChat && !(buddy && buddy->IsRoomSystem());
        popup_->AddSessionRow(result, static_cast<int>(i), canChat);
    }
}

bool CSearchWindowController::FillQuickSearchResult(const Text& id, QuickSearchResult& result) {
    IHostMessenger* messenger = GetHostMessenger();
    ISessionService* sessions = GetChatSubManager2();
    if (!messenger || !sessions) return false;
    result = QuickSearchResult();
    result.id = id;
    if (id == GetContactRequestSessionId()) {
        result.kind = QuickSearchResult::kContactRequests;
        result.name = LoadResString(2763);
        return true;
    }
    if (IHostBuddy* buddy = FindResultBuddy(messenger, id)) {
        if (id.CompareNoCase(messenger->GetMyJid().GetString()) == 0) {
            result.kind = QuickSearchResult::kMyself;
            result.name = Text(buddy->GetDisplayName()) + LoadResString(11020);
            return true;
        }
        FormatBuddyNameWithDetail(sessions, id, result.name);
        if (result.name.IsEmpty()) result.name = buddy->GetDisplayName();
        result.kind = buddy->IsRoomDevice()   ? QuickSearchResult::kRoomDevice
                      : buddy->IsRoomSystem() ? QuickSearchResult::kRoomSystem
                                              : QuickSearchResult::kContact;
        return true;
    }
    if (IHostGroup* group = messenger->GetGroup(id)) {
        result.name = group->GetName();
        if (group->IsChannel()) {
            result.kind = QuickSearchResult::kChannel;
        } else {
            result.kind = QuickSearchResult::kGroup;
            result.memberCount = group->GetMemberCount();
        }
        return true;
    }
    return false;
}

void CSearchWindowController::CompleteGroupMemberCount(QuickSearchResult& result) {
    if (result.kind != QuickSearchResult::kGroup || result.memberCount >= 1) return;
    IHostMessenger* messenger = GetHostMessenger();
    IHostGroup* group = messenger ? messenger->GetGroup(result.id) : nullptr;
    if (group && group->GetMemberCount() > 0) result.memberCount = group->GetMemberCount();
    else RequestSearchGroupMembers(result.id);
}

void CSearchWindowController::ReloadSearchHistory() {
    std::vector<QuickSearchHistoryEntry> entries;
    if (!popup_ || !ReadHistory(entries)) return;
    // Both kinds, whatever the files right (as the rows were first shown
    // with it, a removal never brings a file entry that was not there).
    const std::vector<QuickSearchHistoryEntry> shown = PickHistoryEntries(entries, true, false);
    popup_->ShowHistoryRows(shown);
    if (shown.empty()) popup_->Hide();
    else PostRelayout();
}

// ---- Notifications ------------------------------------------------------------------

void CSearchWindowController::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::BuddyDetailsChanged, NotifyCode::BuddyChanged,
                            NotifyCode::StarredContactsChanged, NotifyCode::DirectoryResults,
                            NotifyCode::SearchRequestAnswered, NotifyCode::MessengerConnectionChanged,
                            NotifyCode::BuddiesChanged, NotifyCode::GroupMembersRead, NotifyCode::GroupInfoArrived,
                            NotifyCode::SharedCardClosed})
        centre.Subscribe(code, this);
}

void CSearchWindowController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    const bool visible = popup_ && popup_->IsShown();
    switch (code) {
    case NotifyCode::MessengerConnectionChanged:
        if (popup_) OnConnectionState(static_cast<int>(data));
        break;
    case NotifyCode::BuddyDetailsChanged:
        if (const SessionNoticeRecord* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value)) {
            if (!visible) break;
            popup_->RefreshSessionItem(record->first);
            popup_->RefreshAllSessionItems();
        }
        break;
    case NotifyCode::DirectoryResults: OnDirectoryAnswer(data, value); break;
    case NotifyCode::GroupInfoArrived:
        if (const GroupActionRecord* record = ReadRecord<NotifyCode::GroupInfoArrived>(data, value))
            RefreshGroupItem(record->first);
        break;
    case NotifyCode::SearchRequestAnswered: OnLocalSearchAnswered(data); break;
    case NotifyCode::BuddiesChanged:
    case NotifyCode::BuddyChanged:
        if (visible) popup_->RefreshAllSessionItems();
        break;
    case NotifyCode::StarredContactsChanged:
        if (popup_) {
            const StringSetRecord* ids = ReadRecord<NotifyCode::StarredContactsChanged>(data, value);
            popup_->RefreshAlertBells(value != 0, ids ? ids->items : std::set<Text>());
        }
        break;
    case NotifyCode::GroupMembersRead:
        if (const Text* jid = ReadRecord<NotifyCode::GroupMembersRead>(data, value)) RefreshGroupItem(*jid);
        break;
    case NotifyCode::SharedCardClosed: HidePopup(); break;
    default: break;
    }
}

void CSearchWindowController::OnLocalSearchAnswered(UINT_PTR data) {
    if (!model_) return;
    if (localRequestId_ == kRefusedRequestId) {
        localRequestId_.Empty();
    } else {
        // Only the answer to the last request counts; an answer without id
        // belongs to no request of ours.
        const Text* id = ReadRecord<NotifyCode::SearchRequestAnswered>(data, 0);
        if (!id || id->IsEmpty() || id->CompareNoCase(localRequestId_.GetString()) != 0) return;
    }
    OnSearch(model_->GetSearchText());
}

void CSearchWindowController::OnDirectoryAnswer(UINT_PTR data, INT_PTR value) {
    if (!model_ || !popup_ || !popup_->IsWindow()) return;
    if (!popup_->IsShown() && model_->GetPendingDirectoryKey().IsEmpty()) return;
    const SessionNoticeRecord* record = ReadRecord<NotifyCode::DirectoryResults>(data, value);
    const Text& text = model_->GetSearchText();
    if (!record || text.IsEmpty() || text.CompareNoCase(record->third.GetString()) != 0) return;
    if (record->third.CompareNoCase(model_->GetPendingDirectoryKey().GetString()) == 0)
        model_->ClearPendingDirectoryKey();
    if (data != 0) return;
    if (!MergeDirectoryAnswer()) return;
    SetTimerOn(presenceTimer_, kPresenceDelayMs, this);
    PostRelayout();
    if (!popup_->IsShown()) popup_->ShowBelowEdit();
}

// Takes the directory's ids into the found ones and rebuilds the rows; false
// when the answer brought nothing new.
bool CSearchWindowController::MergeDirectoryAnswer() {
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddyDirectory* directory = messenger ? messenger->GetBuddyDirectory() : nullptr;
    IPTUIChatManager* chat = GetChatUIManager();
    if (!directory || directory->GetCount() <= 0 || !chat) return false;
    const Text me = messenger->GetMyJid();
    bool fresh = false;
    for (int i = 0; i < directory->GetCount(); ++i) {
        IHostBuddy* buddy = directory->GetAt(i);
        const Text id = buddy ? Text(buddy->GetJid()) : Text();
        if (id.IsEmpty() || id.CompareNoCase(me.GetString()) == 0) continue;
        if (model_->AddResultId(id)) fresh = true;
    }
    if (!fresh) return false;
    IHVSearchService* search = GetHostSearchService();
    const std::vector<Text> found = model_->GetResultIdList();
    std::vector<Text> ids;
    if (!search || !search->SortContactIds(found, ids)) return true;
    const auto request = std::find(ids.begin(), ids.end(), GetContactRequestSessionId());
    if (request != ids.end()) {
        ids.erase(request);
        ids.insert(ids.begin() + std::min(ids.size(), static_cast<size_t>(kContactRequestPosition)),
                   GetContactRequestSessionId());
    }
    const QuickSearchMode mode = GetSearchMode();
    const Text selected = popup_->GetSelectedRowKey();
    const QuickSearchPlan plan = PlanDirectoryAnswer(mode, ids, ClassifyIds(ids));
    // Most answers add ids beyond the rows shown: the rows stay, only the
    // more row's count follows.
    if (popup_->ShowsRows(plan.rowIds, plan.messagesRow, plan.filesRow)) {
        if (plan.separator != QuickSearchPlan::kUnchanged)
            popup_->SetSeparatorVisible(plan.separator == QuickSearchPlan::kVisible);
        popup_->SetMoreCount(plan.moreCount);
        popup_->SetBarrierRows(plan.barrierRows, plan.barrierSeparator);
        if (plan.relayout) PostRelayout();
        popup_->SelectRowByKey(selected);
        return true;
    }
    // The rows shown are given the new results where they can: only the
    // rows no kept one can serve are built.
    popup_->ClearResultRows(true);
    AddResultRows(plan.rowIds);
    popup_->DropSpareRows();
    ApplyPlan(plan, model_->GetSearchText().IsEmpty());
    popup_->SelectRowByKey(selected);
    return true;
}

void CSearchWindowController::OnConnectionState(int state) {
    if (!model_ || !popup_->IsShown()) return;
    if (state != model_->GetLastConnectionState()) {
        if (state != 0) {
            popup_->RefreshAllSessionItems();
        } else {
            model_->GetPresence().Clear();
            SetTimerOn(presenceTimer_, kPresenceDelayMs, this);
        }
    }
    model_->SetLastConnectionState(state);
}

void CSearchWindowController::RefreshGroupItem(const Text& jid) {
    IHostMessenger* messenger = GetHostMessenger();
    IHostGroup* group = messenger && !jid.IsEmpty() ? messenger->GetGroup(jid) : nullptr;
    if (!group || !popup_ || !popup_->IsShown()) return;
    CSearchSessionItem* row = popup_->FindSessionRow(jid);
    if (!row || row->GetKind() != QuickSearchResult::kGroup) return;
    row->SetMemberCount(group->GetMemberCount());
    popup_->UpdateNameTooltip(row);
}
