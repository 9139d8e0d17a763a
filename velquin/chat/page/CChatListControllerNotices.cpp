// The list's notifications and timers.
#include "chat/page/CChatListController.h"
#include "chat/services/ChatPayloads.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/ChatListKinds.h"
#include "chat/page/ChatListPanelSupport.h"
#include "chat/page/ChatListSupport.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatSessionIds.h"
#include "chat/page/CChatPageController.h"
#include "chat/services/SessionUpdateKinds.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "services/MainUIServices.h"
#include "sinks/MessengerRecords.h"


namespace {
}  // namespace

void CChatListController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
        case NotifyCode::SignedOut: firstRowInCategory2_ = firstRowInCategory3_ = 0; return;
        case NotifyCode::ChatSettingsLoaded: CNotificationCenter::GetInstance().Post(NotifyCode::SessionListChanged, 1, 0); return;
        case NotifyCode::MainPageChanged: return;
        default: break;
    }
    if (!view_) return;
    switch (code) {
        case NotifyCode::UnreadMarkToggled:
            if (const WideText* id = ReadRecord<NotifyCode::UnreadMarkToggled>(data, value)) RefreshMentionFlag(*id);
            break;
        case NotifyCode::SessionListResort: ResortNow(); break;
        case NotifyCode::KeepAtTopCleared:
            view_->ClearKeepAtTopAll();
            CNotificationCenter::GetInstance().Send(NotifyCode::SessionListResort, 0, 0);
            view_->RefreshUnreadPrompts();
            break;
        // The messenger's sink sends a number with 58 and 247, not the ids:
        // every row's counters are read again.
        case NotifyCode::UnreadCountsChanged: view_->RefreshChangedUnreadCounts(); break;
        case NotifyCode::MessengerConnectionChanged: view_->SetListSetting(static_cast<int>(data)); break;
        case NotifyCode::SessionListReloaded:
        case NotifyCode::ChatListReloadRequested:
        case NotifyCode::MembersRemovedFromGroup:
            if (view_->IsVisible()) {
                view_->RestartVisibleRangeTimer();
                reloadAfter_ = 1;
                if (!reloadTimer_) SetTimerOn(reloadTimer_, 1000, this);
            }
            break;
        case NotifyCode::BuddyDetailsChanged:
            if (const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value)) OnBuddyChanged(&record->first);
            break;
        case NotifyCode::DirectoryResults:
            if (const auto* record = ReadRecord<NotifyCode::DirectoryResults>(data, value))
                view_->OnServerSearchResult(record->third, ReadNumber<NotifyCode::DirectoryResults>(data, value) != 0);
            break;
        case NotifyCode::MessageSent:
            if (const WideText* id = ReadRecord<NotifyCode::MessageSent>(data, value)) scrollToId_ = *id;
            ScheduleRefresh(true);
            break;
        case NotifyCode::GroupRowsGone:
            DropGoneGroupRows();
            if (view_) view_->RefreshChangedUnreadCounts();
            break;
        case NotifyCode::SearchDataChanged: view_->OnSearchDataChanged(); break;
        case NotifyCode::SearchCleared: view_->ClearSearch(); break;
        case NotifyCode::SearchRequestAnswered: OnSearchRequestAnswered(ReadRecord<NotifyCode::SearchRequestAnswered>(data, value)); break;
        case NotifyCode::BuddiesChanged: view_->RefreshPresenceOfVisibleRows(); break;
        case NotifyCode::BuddyChanged:
            if (const WideText* id = ReadRecord<NotifyCode::BuddyChanged>(data, value)) view_->RefreshPresenceOfId(*id);
            break;
        case NotifyCode::StarredContactsChanged: RefreshPresence(data, value); break;
        case NotifyCode::UnreadFirstChanged:
            view_->SetUnreadFirst(data != 0);
            CNotificationCenter::GetInstance().Post(NotifyCode::KeepAtTopCleared, 0, 0);
            break;
        case NotifyCode::ThemeChanged: ApplyThemeFromSetting(static_cast<INT_PTR>(data)); break;
        case NotifyCode::UnreadBadgeSettingChanged: view_->RefreshUnreadCounts(WideText()); break;
        case NotifyCode::CollectVisibleContacts:
            if (auto* ids = ReadRecordToFill<NotifyCode::CollectVisibleContacts>(data)) view_->CollectPresenceIds(*ids, value != 0);
            break;
        case NotifyCode::LayoutModeChanged: OnLayoutModeChanged(static_cast<INT_PTR>(data)); break;
        case NotifyCode::StarredSessionsChanged:
            MoveContactRequestsEntry(GetContactRequestSessionId());
            SyncStarredSessions();
            break;
        case NotifyCode::SessionChanged:
            if (const WideText* id = ReadRecord<NotifyCode::SessionChanged>(data, value)) view_->RefreshSendFailOfId(*id);
            break;
        default: break;
    }
}

void CChatListController::RefreshMentionFlag(const WideText& id) {
    CChatListItem* row = view_->FindSessionItem(id);
    CChatSessionService* service = GetChatSessionService();
    IHostChatSession* session = service ? service->GetSession(id, 0) : nullptr;
    if (!row || !session) return;
    const bool mentioned = session->GetMentionCount() > 0;
    row->SetHasMention(0, mentioned);
    row->SetHasMention(1, mentioned);
}

void CChatListController::OnBuddyChanged(const WideText* id) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* buddy = (id && messenger) ? messenger->FindBuddy(*id, 0, 0) : nullptr;
    if (!buddy || buddy->GetDisplayName().IsEmpty()) return;
    UpdateSessionItem(*id, SessionUpdate::InfoChanged);
    if (view_) view_->OnBuddyUpdated(*id);
}

void CChatListController::OnSearchRequestAnswered(const WideText* id) {
    WideText& request = view_->GetSearchRequestId();
    if (request == L"default_local_req") {
        request.Empty();
        view_->ApplySearchText();
    } else if (id && request.CompareNoCase(*id) == 0) {
        view_->ApplySearchText();
    }
}

void CChatListController::RefreshPresence(UINT_PTR data, INT_PTR value) {
    if (value) {
        for (int i = 0, n = view_->GetRowCount(); i < n; ++i) {
            CChatListItem* row = view_->GetRowAt(i);
            if (row && (row->GetKind() == kChatListPerson || row->GetKind() == kChatListRoomSystem))
                row->RefreshPresence();
        }
        return;
    }
    const auto* record = ReadRecord<NotifyCode::StarredContactsChanged>(data, value);
    if (!record) return;
    for (const WideText& id : record->items)
        if (CChatListItem* row = view_->FindSessionItem(id)) row->RefreshPresence();
}

void CChatListController::ApplyThemeFromSetting(INT_PTR data) {
    theme_ = data == 0 ? kChatListThemeDark : data == 1 ? kChatListThemeLight : data == 2 ? kChatListThemeDeepDark : 0;
    if (view_) view_->SetTheme(theme_);
}

void CChatListController::OnLayoutModeChanged(INT_PTR data) {
    view_->SetCompactMode(data != 0);
    view_->RefreshUnreadCounts(WideText());
    view_->SetTheme(theme_);
    SelectCurrentRow();
}

void CChatListController::ResortNow() {
    // Sent for changes the list was not told about: every row is read again.
    view_->MarkAllSortKeysStale();
    view_->SortCategory(kChatListOrdinary);
    view_->SortCategory(kChatListStarred);
    view_->SortCategory(kChatListKeptApart);
    SelectCurrentRow();
    RefreshRows();
}

void CChatListController::ScheduleRefresh(bool fast) {
    if (!resortTimer_) SetTimerOn(resortTimer_, fast ? 200 : 1000, this);
}

void CChatListController::ScheduleReload(bool setReloadAfter, bool immediately) {
    if (setReloadAfter) reloadAfter_ = 1;
    if (immediately) FullReload();
    else if (!reloadTimer_) SetTimerOn(reloadTimer_, 1000, this);
}

void CChatListController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    struct Slot {
        UINT_PTR* field;
        void (CChatListController::*run)();
    };
    const Slot slots[] = {{&resortTimer_, &CChatListController::OnResortTimer},
                          {&reloadTimer_, &CChatListController::OnReloadTimer},
                          {&rowsChangedTimer_, &CChatListController::OnRowsChangedTimer},
                          {&hiddenSweepTimer_, &CChatListController::OnHiddenSweepTimer},
                          {&oneByOneTimer_, &CChatListController::OnOneByOneTimer},
                          {&previewsTimer_, &CChatListController::OnPreviewsTimer},
                          {&sumsTimer_, &CChatListController::OnSumsTimer},
                          {&listWidthTimer_, &CChatListController::OnListWidthTimer},
                          {&channelHintTimer_, &CChatListController::OnChannelHintTimer}};
    for (const Slot& slot : slots) {
        if (timerId == 0 || *slot.field != timerId) continue;
        KillTimerOf(*slot.field);
        if (view_) (this->*slot.run)();
        return;
    }
}

void CChatListController::OnResortTimer() {
    // Keyboard work in the list is not disturbed by a re-sort under it.
    HWND window = paintManager_ ? paintManager_->GetPaintWindow() : nullptr;
    const bool typing = ListHasFocus() && window && GetActiveWindow() == window && GetFocus() == window;
    // The rows the list was told about sort on what they show now.
    for (const WideText& id : refreshIds_)
        if (CChatListItem* row = view_->FindSessionItem(id)) row->MarkSortKeyStale();
    if (!typing) {
        view_->SortCategory(kChatListOrdinary);
        view_->SortCategory(kChatListStarred);
        view_->SortCategory(kChatListKeptApart);
        SelectCurrentRow();
    }
    RefreshRows();
    if (!scrollToId_.IsEmpty()) {
        CChatListItem* row = view_->FindSessionItem(scrollToId_);
        const int index = row ? view_->GetRowIndex(row) : -1;
        if (index >= 0 && !view_->IsRowIndexVisible(index)) view_->ScrollRowUnderHeaders(index);
        if (row) view_->SelectRow(row, true);
    }
    scrollToId_.Empty();
}

void CChatListController::OnReloadTimer() {
    FullReload();
    if (CChatUIManager* manager = GetChatUIManagerImpl()) manager->RestoreLastSession();
}

void CChatListController::OnRowsChangedTimer() {
    view_->RefreshChangedUnreadCounts();
    ScheduleRefresh(false);
}

void CChatListController::OnHiddenSweepTimer() {
    DropUnlistedRows();
    std::set<WideText> changed;
    if (view_) view_->RefreshRowNames(changed);
    if (view_ && !changed.empty()) view_->RefreshPreviews(changed);
    reloadAfter_ = 0;
}

void CChatListController::OnOneByOneTimer() {
    std::set<WideText> ids;
    ids.swap(oneByOneIds_);
    for (const WideText& id : ids)
        if (CChatListItem* row = view_->FindSessionItem(id)) row->RefreshAll();
}

void CChatListController::OnPreviewsTimer() {
    std::set<WideText> ids;
    ids.swap(previewIds_);
    view_->RefreshPreviews(ids);
}

void CChatListController::OnSumsTimer() {
    view_->RecomputeCategorySums();
    view_->RefreshCategoryHeaders();
}

void CChatListController::OnListWidthTimer() {
    CChatDataManager* data = GetChatDataManager();
    if (storedListWidth_ >= 1 && data) data->SaveChatListWidth(storedListWidth_);
}

void CChatListController::OnChannelHintTimer() { chatlist::RunChannelHint(); }
