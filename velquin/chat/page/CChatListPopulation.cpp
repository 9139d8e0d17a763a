// Which sessions have rows in the chat list, of which kind and category,
// and how rows are added, moved, refreshed and swept.
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/ChatListKinds.h"
#include "chat/page/ChatListPanelSupport.h"
#include "chat/page/ChatListSupport.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatSessionIds.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/SessionUpdateKinds.h"
#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "services/MainUIServices.h"


namespace {
bool Contains(const std::vector<Cmm::CStringT<wchar_t>>& ids, const Cmm::CStringT<wchar_t>& id) {
    for (const auto& one : ids)
        if (one == id) return true;
    return false;
}
}  // namespace

void CChatListController::ReloadList() {
    CChatSessionService* service = GetChatSessionService();
    if (!view_ || !service) return;
    std::vector<WideText> ids;
    service->CollectListedSessions(ids);
    for (const WideText& id : ids) AddOrUpdateSessionItem(id);
    EnsureCategoryHeader(kChatListOrdinary);
    ContactRequestsEntryWanted();
    ids.clear();
    service->CollectUnreadSessions(ids, 1);
    for (const WideText& id : ids) AddOrUpdateSessionItem(id);
    RunHook(Hooks::SpecialConversation, this);
    ids.clear();
    service->CollectGroupType61Members(ids, 1);
    for (const WideText& id : ids) AddOrUpdateSessionItem(id);
    ListingSweep();
    CChatUIManager* manager = GetChatUIManagerImpl();
    if (manager && manager->pendingSendFailRefresh && view_) {
        manager->pendingSendFailRefresh = 0;
        view_->RefreshSendFailStates();
    }
    if (reloadAfter_ && !hiddenSweepTimer_) SetTimerOn(hiddenSweepTimer_, 2000, this);
}

void CChatListController::FullReload() {
    ReloadList();
    if (!view_) return;
    const bool starred = StarredEntryWanted();
    if (!starredShown_ && starred) AddStarredEntry();
    else if (starredShown_ && !starred) DropStarredEntry();
    const bool allFiles = AllFilesEntryWanted();
    if (!allFilesShown_ && allFiles) {
        bool veto = false;
        RunHook(Hooks::FeatureRestricted, &veto);
        if (!veto) AddAllFilesEntry();
    } else if (allFilesShown_ && !allFiles) {
        DropAllFilesEntry();
    }
    ScheduleRefresh(false);
}

void CChatListController::ListingSweep() {
    CChatSessionService* service = GetChatSessionService();
    IPTUIChatManager* chat = chatlist::ChatManager();
    if (!view_ || !service || !chat) return;
    IHostMessenger* messenger = service->GetMessenger();
    CChatDataManager* data = GetChatDataManager();
    for (int i = view_->GetRowCount() - 1; i >= 0; --i) {
        CChatListItem* row = view_->GetRowAt(i);
        if (!row || row->GetKind() == kChatListCategoryHeader || row->GetSessionId().IsEmpty()) continue;
        const WideText id = row->GetSessionId();
        IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
        const bool gone =
            service->IsBuddyType2(id) || service->IsBuddyMarkedC(id) ||
            (row->GetCategory() == kChatListKeptApart && !CChatSessionService::IsInGroupType61(id)) ||
            (row->GetCategory() == kChatListOrdinary && service->IsRobot(id) && !service->IsInGroupType61Ex(id) &&
             !service->IsBuddyBlocked(id)) ||
            (buddy && buddy->GetAccountType() == 3) ||
            (data && data->GetSessionFlag(id, 2) && !service->IsSpecialGroup(id));
        if (gone) chat->RemoveSession(id, 1, 0);
    }
}

CChatListItem* CChatListController::AddOrUpdateSessionItem(const WideText& id) {
    if (id.IsEmpty() || !view_) return nullptr;
    CChatListItem* row = view_->FindSessionItem(id);
    if (!row) {
        const auto known = rowsById_.find(CNoCaseString(id));
        row = known == rowsById_.end() ? nullptr : known->second;
    }
    if (!row) return CreateSessionRow(id);
    if (!rowsChangedTimer_) SetTimerOn(rowsChangedTimer_, 5000, this);
    return row;
}

CChatListItem* CChatListController::AddSessionItem(const WideText& id, bool select) {
    if (!view_) return nullptr;
    const bool had = view_->FindSessionItem(id) != nullptr;
    CChatListItem* row = AddOrUpdateSessionItem(id);
    if (row && !had) {
        if (view_->HasKeepAtTop(row)) view_->SetKeepAtTop(row, false);
        view_->SetKeepAtTop(row, true);
        if (select) SetCurrentSelection(id);
    }
    return row;
}

CChatListItem* CChatListController::AddContactRequestSessionItem(const WideText& id) {
    CChatSessionService* service = GetChatSessionService();
    if (!view_ || !service || !service->IsContactRequestSession(id)) return nullptr;
    const bool had = contactRequestsShown_ != 0;
    AddContactRequestsEntry();
    if (contactRequestsRow_ && !had) {
        if (view_->HasKeepAtTop(contactRequestsRow_)) view_->SetKeepAtTop(contactRequestsRow_, false);
        view_->SetKeepAtTop(contactRequestsRow_, true);
        SetCurrentSelection(WideText());
        contactRequestsCurrent_ = 1;
    }
    return contactRequestsRow_;
}

int CChatListController::KindOfSession(const WideText& id) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return kChatListPerson;
    WideText me;
    service->GetMyJid(me);
    if (!me.IsEmpty() && me.CompareNoCase(id) == 0) return kChatListMyself;
    if (service->IsBuddyMarkedA(id)) return kChatListRoomSystem;
    if (service->IsRoomBuddy(id)) return kChatListDirectoryContact;
    if (service->IsKnownBuddy(id)) return kChatListPerson;
    if (service->IsChannel(id)) return kChatListGroup;
    if (service->GetGroupVariantFlag(id)) return kChatListGroupSecondSort;
    // A group the messenger knows that passes neither sort test is still a
    // group, not a person.
    if (service->IsKnownGroup(id)) return kChatListGroup;
    return kChatListPerson;
}

CChatListItem* CChatListController::CreateSessionRow(const WideText& id) {
    CChatSessionService* service = GetChatSessionService();
    if (!view_ || !service || id.IsEmpty() || view_->FindSessionItem(id) || rowsById_.count(CNoCaseString(id)))
        return nullptr;
    if (!service->GetSession(id, 1)) return nullptr;
    IPTUIChatManager* chat = chatlist::ChatManager();
    if (chat && chat->IsDockedOut(id)) return nullptr;
    const int kind = KindOfSession(id);
    CChatListItem* row = NewRow(kind);
    if (!row) return nullptr;
    row->SetSessionId(id);
    row->RefreshNames(nullptr);
    if (kind != kChatListMyself) row->SetPublic(service->GetGroupMembership(id) != 0);
    int category = kChatListOrdinary;
    if (service->IsSessionOptionEnabled(id)) category = kChatListStarred;
    else if (kind != kChatListMyself && CChatSessionService::IsInGroupType61(id)) category = kChatListKeptApart;
    row->SetCategory(category);
    if (view_->HasKeepAtTop(row)) view_->SetKeepAtTop(row, true);
    if (category == kChatListKeptApart) RunHook(Hooks::SpecialConversation, this);
    else EnsureCategoryHeader(category);
    AfterRowCreated(row);
    FirstRowOfCategory(category);
    return row;
}

void CChatListController::FirstRowOfCategory(int category) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (category == kChatListOrdinary && !firstRowInCategory2_) {
        firstRowInCategory2_ = 1;
        chatlist::CloseFirstUseTooltipForRow();
    } else if (category == kChatListKeptApart && !firstRowInCategory3_) {
        firstRowInCategory3_ = 1;
        if (container.IsAppTemplateContentEditWndVisible()) container.CloseAppTemplateContentEditWnd();
    }
}

void CChatListController::AfterRowCreated(CChatListItem* row) {
    if (!row || !view_) return;
    row->SetTheme(theme_);
    row->SetEventHandler(static_cast<CChatListEventHandler*>(this));
    view_->AddRow(row);
    row->SetFocusLossHandler(this);
    row->RefreshBackground();
    row->ComputeCounters();
    const WideText id = row->GetSessionId();
    if (!id.IsEmpty() && row->GetDisplayName().IsEmpty()) {
        if (IHostMessenger* messenger = GetHostMessengerFromUI()) messenger->FetchBuddyData(id, 1);
    }
    if (row->GetKind() != kChatListCategoryHeader && row->GetCategory() == kChatListStarred && !id.IsEmpty())
        starredIds_.insert(id);
    if (!id.IsEmpty()) {
        refreshIds_.insert(id);
        rowsById_.emplace(CNoCaseString(id), row);
    }
    ScheduleRefresh(false);
}

void CChatListController::RemoveRowAndUpdate(CChatListItem* row) {
    if (!row || !view_) return;
    if (row->GetKind() != kChatListCategoryHeader && row->GetCategory() == kChatListStarred)
        starredIds_.erase(row->GetSessionId());
    if (openingRow_ == row) openingRow_ = nullptr;
    const auto known = rowsById_.find(CNoCaseString(row->GetSessionId()));
    if (known != rowsById_.end() && known->second == row) rowsById_.erase(known);
    view_->RemoveRow(row);
    AfterOrdinaryRowsChanged();
}

void CChatListController::RemoveSessionItem(const WideText& id, int) {
    CChatListItem* row = view_ ? view_->FindSessionItem(id) : nullptr;
    if (row) {
        const bool buttonFocused = view_->FindHoveredRowButtonFocus();
        const int category = row->GetCategory();
        const WideText rowId = row->GetSessionId();
        RemoveRowAndUpdate(row);
        if (category == kChatListStarred && !Category1HeaderWanted()) DropCategory1Header();
        if (IPTUIChatManager* chat = chatlist::ChatManager()) {
            const WideText current = chat->GetCurrentSessionId();
            if (current.CompareNoCase(rowId) == 0 || removalInProgress_ ||
                (!view_->IsChatListFocused() && !buttonFocused))
                SelectRowAfterChange(nullptr, true);
            else
                SelectRowAfterChange(nullptr, false);
            if (!sumsTimer_) SetTimerOn(sumsTimer_, 1000, this);
        }
    }
    removalInProgress_ = 0;
}

void CChatListController::RemoveAllSessionRows() {
    if (!view_) return;
    for (int i = view_->GetRowCount() - 1; i >= 0; --i) {
        CChatListItem* row = view_->GetRowAt(i);
        if (row && !row->GetSessionId().IsEmpty()) RemoveSessionItem(row->GetSessionId(), 1);
    }
}

void CChatListController::ClearList() {
    if (view_) {
        view_->SetListSelection(true, -1);
        view_->ClearSearch();
    }
    RemoveAllSessionRows();
    DropNewChatEntry();
    DropContactRequestsEntry();
    DropHeader(kChatListOrdinary);
    DropStarredEntry();
    DropAllFilesEntry();
    DropCategory1Header();
    DropHeader(kChatListKeptApart);
    currentId_.Empty();
    storedListWidth_ = -1;
    starredCurrent_ = allFilesCurrent_ = newChatCurrent_ = contactRequestsCurrent_ = 0;
}

void CChatListController::UpdateSessionItem(const WideText& id, int updateKind) {
    CChatListItem* row = view_ ? view_->FindSessionItem(id) : nullptr;
    if (!row) return;
    CChatSessionService* service = GetChatSessionService();
    switch (updateKind) {
        case SessionUpdate::ListReloaded:
        case SessionUpdate::InfoChanged:
            previewIds_.insert(id);
            if (!previewsTimer_) SetTimerOn(previewsTimer_, 1000, this);
            row->RefreshNames(nullptr);
            if (service) row->SetPublic(service->GetGroupMembership(id) != 0);
            row->ComputeCounters();
            row->RecomputeSendFailure();
            refreshIds_.insert(id);
            ScheduleRefresh(false);
            break;
        case SessionUpdate::PresenceChanged:
        case SessionUpdate::Disconnected:
        case SessionUpdate::BuddiesChanged:
            if (view_->IsRowIndexVisible(view_->GetRowIndex(row))) {
                oneByOneIds_.insert(id);
                if (!oneByOneTimer_) SetTimerOn(oneByOneTimer_, 1000, this);
            }
            break;
        case SessionUpdate::MessageArrived:
        case SessionUpdate::Reconnected:
        case SessionUpdate::UnreadChanged:
        case SessionUpdate::SessionsChanged:
            row->ComputeCounters();
            row->RecomputeSendFailure();
            refreshIds_.insert(id);
            ScheduleRefresh(false);
            break;
        case SessionUpdate::MembersChanged:
        case SessionUpdate::DetailsChanged:
            refreshIds_.insert(id);
            ScheduleRefresh(false);
            break;
        case SessionUpdate::CategoryChanged:
            RePlaceRow(true, id, row);
            AlignStarredBookkeeping(id);
            break;
        default: break;
    }
}

void CChatListController::RePlaceRow(bool keep, const WideText& id, CChatListItem* row) {
    if (!view_ || !row) return;
    // The contact-requests entry is a fixed entry, not a session row: it is
    // moved between categories as itself, so the entry (and the controller's
    // hold on it) survives a star or unstar of its session.
    if (contactRequestsShown_ && row == contactRequestsRow_) {
        MoveContactRequestsEntry(id);
        return;
    }
    const bool wasSelected = view_->GetSelectedRow() == row;
    const int64_t initialised = row->GetInitialisedTime();
    const int oldCategory = row->GetCategory();
    CListUIEx* list = view_->GetChatList();
    const int selectedIndex = list ? list->GetCurSel() : -1;
    CChatListItem* next = selectedIndex >= 0 ? view_->GetRowAt(selectedIndex + 1) : nullptr;
    view_->SetListSelection(true, -1);
    RemoveRowAndUpdate(row);
    if (view_->FindSessionItem(id)) {
        SelectRowAfterChange(next, true);
        return;
    }
    if (oldCategory == kChatListStarred && !Category1HeaderWanted()) DropCategory1Header();
    CChatListItem* fresh = CreateSessionRow(id);
    if (!fresh) {
        SelectRowAfterChange(next, true);
        return;
    }
    CChatSessionService* service = GetChatSessionService();
    const bool starred = service && service->IsSessionOptionEnabled(id);
    if (keep) {
        if (starred) view_->SetKeepAtTop(fresh, false);
        else if (wasSelected) view_->SetKeepAtTop(fresh, true);
    }
    fresh->SetInitialisedTime(initialised);
    view_->SortCategory(starred ? kChatListStarred : kChatListOrdinary);
    if (CChatSessionService::IsInGroupType61(id)) view_->SortCategory(kChatListKeptApart);
    view_->RefreshUnreadPrompts();
    view_->RecomputeCategorySums();
    view_->RefreshCategoryHeaders();
    view_->RestartVisibleRangeTimer();
    SelectCurrentRow();
    if (view_->GetSelectedRow() == fresh) view_->ScrollToRow(view_->GetRowIndex(fresh));
}

void CChatListController::AlignStarredBookkeeping(const WideText& id) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    if (service->IsSessionOptionEnabled(id)) {
        if (Category1HeaderWanted()) EnsureCategoryHeader(kChatListStarred);
        starredIds_.insert(id);
        service->HideSessionFromList(id, 0);
        return;
    }
    if (!Category1HeaderWanted()) DropCategory1Header();
    starredIds_.erase(id);
    CChatListItem* row = view_ ? view_->FindSessionItem(id) : nullptr;
    if (row && row->GetCategory() == kChatListOrdinary) service->ShowSessionInList(id);
}

void CChatListController::SyncStarredSessions() {
    CChatSessionService* service = GetChatSessionService();
    if (!view_ || !service) return;
    std::vector<WideText> starred;
    service->CollectListedSessions(starred);
    const std::set<WideText> known = starredIds_;
    for (const WideText& id : known) {
        if (Contains(starred, id)) continue;
        CChatListItem* row = view_->FindSessionItem(id);
        if (row && row->GetCategory() == kChatListStarred) RePlaceRow(view_->GetSelectedRow() == row, id, row);
        AlignStarredBookkeeping(id);
    }
    bool posted = false;
    for (const WideText& id : starred) {
        if (starredIds_.count(id)) continue;
        CChatListItem* row = view_->FindSessionItem(id);
        if (row && row->GetCategory() != kChatListStarred) {
            RePlaceRow(view_->GetSelectedRow() == row, id, row);
        } else if (!row) {
            if (IPTUIChatManager* chat = chatlist::ChatManager()) chat->RevealSession(id, 0);
            posted = true;
        }
        AlignStarredBookkeeping(id);
    }
    if (posted) CNotificationCenter::GetInstance().Post(NotifyCode::SessionListResort, 0, 0);
}

void CChatListController::RefreshRows() {
    if (!view_) return;
    const bool any = !refreshIds_.empty();
    bool refreshed = false;
    std::set<WideText> ids;
    ids.swap(refreshIds_);
    CChatListItem::UnsentSessions unsent;
    for (const WideText& id : ids) {
        if (CChatListItem* row = view_->FindSessionItem(id)) {
            if (!refreshed) unsent = CChatListItem::ReadUnsentSessions();
            row->RefreshAll(&unsent);
            refreshed = true;
        }
    }
    if (refreshed) {
        view_->RecomputeCategorySums();
        view_->RefreshCategoryHeaders();
    }
    if (any) view_->RefreshUnreadPrompts();
}

void CChatListController::DropGoneGroupRows() {
    IPTUIChatManager* chat = chatlist::ChatManager();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!view_ || !chat || !messenger) return;
    for (int i = view_->GetRowCount() - 1; i >= 0; --i) {
        CChatListItem* row = view_->GetRowAt(i);
        if (!row) continue;
        const WideText id = row->GetSessionId();
        if (id.Find(L"@conference") && !messenger->GetGroup(id)) chat->RemoveSession(id, 1, 0);
    }
}

void CChatListController::DropUnlistedRows() {
    CChatSessionService* service = GetChatSessionService();
    IPTUIChatManager* chat = chatlist::ChatManager();
    if (!view_ || !service || !chat) return;
    std::vector<WideText> listed, more;
    service->CollectListedSessions(listed);
    service->CollectUnreadSessions(more, 1);
    listed.insert(listed.end(), more.begin(), more.end());
    more.clear();
    service->CollectGroupType61Members(more, 1);
    listed.insert(listed.end(), more.begin(), more.end());
    // Ids the service lists in another letter case are still listed.
    const std::set<CNoCaseString> kept(listed.begin(), listed.end());
    const WideText current = chat->GetCurrentSessionId();
    for (int i = view_->GetRowCount() - 1; i >= 0; --i) {
        CChatListItem* row = view_->GetRowAt(i);
        if (!row || row->GetSessionId().IsEmpty() || kept.count(CNoCaseString(row->GetSessionId()))) continue;
        if (view_->GetSelectedRow() == row || current.CompareNoCase(row->GetSessionId()) == 0 ||
            row->GetTotalCount() >= 1)
            continue;
        chat->RemoveSession(row->GetSessionId(), 1, 0);
    }
}
