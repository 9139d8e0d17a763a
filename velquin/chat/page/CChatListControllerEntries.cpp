// The list's current row, its fixed entries and its category headers.
#include "chat/page/CChatListController.h"
#include "chat/services/ChatPayloads.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/ChatListKinds.h"
#include "chat/page/ChatListPanelSupport.h"
#include "chat/page/ChatListSupport.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatSessionIds.h"
#include "chat/services/IPTUIChatManager.h"
#include "custom/CustomizationHooks.h"
#include "list/CListUIEx.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "notification/ThreadTimers.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"


namespace {
const int kHeaderTitles[3] = {11001, 11599, 15301};
}  // namespace

void CChatListController::SetCurrentSelection(const WideText& id) {
    if (!id.IsEmpty()) {
        currentId_ = id;
        starredCurrent_ = allFilesCurrent_ = newChatCurrent_ = contactRequestsCurrent_ = 0;
        return;
    }
    CChatListItem* selected = view_ ? view_->GetSelectedRow() : nullptr;
    if (!selected) return;
    const int kind = selected->GetKind();
    if (kind != kChatListStarredEntry && kind != kChatListAllFilesEntry && kind != kChatListNewChatEntry &&
        kind != kChatListContactRequestsEntry)
        return;
    starredCurrent_ = kind == kChatListStarredEntry;
    allFilesCurrent_ = kind == kChatListAllFilesEntry;
    newChatCurrent_ = kind == kChatListNewChatEntry;
    contactRequestsCurrent_ = kind == kChatListContactRequestsEntry;
    currentId_.Empty();
}

int CChatListController::SelectSession(const WideText& id, bool scroll) {
    if (id.IsEmpty() || !view_) return 0;
    CChatListItem* row = openingRow_ ? openingRow_ : view_->FindSessionItem(id);
    if (!row) return 0;
    view_->SelectRow(row, scroll);
    view_->ClearHighlight();
    view_->SetRowHighlighted(row);
    if (scroll) view_->ScrollToRow(view_->GetRowIndex(row));
    SetCurrentSelection(id);
    return 1;
}

void CChatListController::SelectCurrentRow() {
    if (!currentId_.IsEmpty()) {
        SelectSession(currentId_, false);
        return;
    }
    if (starredCurrent_) SelectStarredEntry();
    else if (allFilesCurrent_) SelectAllFilesEntry();
    else if (newChatCurrent_) SelectNewChatEntry();
    else if (contactRequestsCurrent_) SelectContactRequestsEntry();
}

void CChatListController::SelectRowAfterChange(CChatListItem* row, bool open) {
    if (!view_) return;
    if (!row) row = view_->GetSelectedRow();
    if (row && row->GetKind() == kChatListCategoryHeader) row = view_->FindSessionRowNear(view_->GetRowIndex(row));
    if (!row) return;
    if (open) {
        OpenRowSession(row);
        return;
    }
    view_->SelectRow(row, false);
    row->SetFocus();
    if (CListUIEx* list = view_->GetChatList()) list->SetFocus();
}

bool CChatListController::ListHasFocus() {
    if (!view_) return false;
    CChatListItem* selected = view_->GetSelectedRow();
    return (selected && selected->HasFocusedButton()) || view_->IsChatListFocused() ||
           view_->HasFocusedHeaderButton() || view_->FindHoveredRowButtonFocus();
}

void CChatListController::OpenRowSession(CChatListItem* row) {
    if (!row) return;
    IPTUIChatManager* chat = chatlist::ChatManager();
    const int kind = row->GetKind();
    const WideText id = row->GetSessionId();
    if (kind == kChatListStarredEntry || kind == kChatListAllFilesEntry || kind == kChatListNewChatEntry ||
        kind == kChatListContactRequestsEntry) {
        if (chat) {
            if (kind == kChatListStarredEntry) chat->ShowStarredMessages(0);
            else if (kind == kChatListAllFilesEntry) chat->ShowAllFiles(0);
            else if (kind == kChatListNewChatEntry) chat->ShowNewChat(0);
            else chat->ShowSystemNotifications(0);
        }
        ScheduleRefresh(false);
    } else if (!id.IsEmpty() && !(row->GetCategory() == kChatListKeptApart && removalInProgress_)) {
        openingRow_ = row;
        if (chat) chat->OpenSession(id, 0);
        openingRow_ = nullptr;
    }
    // The open may have removed the row (a refused session): read nothing of
    // it past this point.
    SetCurrentSelection(id);
}

void CChatListController::ActivateRow(CChatListItem* row) {
    if (!row || !view_) return;
    const bool wasCompact = view_->IsCompactMode();
    CMainFrameDataModel* frame = GetDataModel2();
    if (frame && frame->GetLayoutMode() == 0) frame->SetLayoutMode(1);
    const int32_t eventData = row->GetEventData();
    OpenRowSession(row);
    if (!view_ || !CChatListItem::FromEventData(eventData)) return;  // the open removed it
    if (!wasCompact && view_->IsCompactMode()) {
        if (CListUIEx* list = view_->GetChatList()) list->ScrollItemIntoView(list->GetCurSel(), 7, false, 0);
    }
}

bool CChatListController::StarredEntryWanted() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    if (!messenger || !service->IsStarredMessagesEnabled()) return true;
    std::map<WideText, std::vector<int64_t>> starred;
    messenger->GetStarredMessages(starred);
    return !starred.empty();
}

bool CChatListController::AllFilesEntryWanted() {
    CChatDataManager* data = GetChatDataManager();
    return data && data->IsFileServiceState1() && !data->GetAppValueA() && !data->IsPolicyMode2();
}

void CChatListController::ContactRequestsEntryWanted() {
    IPTUIChatManager* chat = chatlist::ChatManager();
    if (!chat || chat->IsChatUnavailable()) return;
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const bool starred = service && service->IsSessionOptionEnabled(GetContactRequestSessionId());
    // A messenger that keeps a pending count and has none waiting shows no
    // entry for answered requests alone.
    const bool requests = messenger && messenger->GetNewestContactRequestTime() != 0 &&
                          !(messenger->KeepsPendingRequestCount() && !messenger->GetPendingRequestCount());
    if (starred || requests) {
        AddContactRequestsEntry();
        return;
    }
    CChatDataManager* data = GetChatDataManager();
    if (data && data->ReadLastSession().CompareNoCase(L"special_session_system_notification") == 0)
        data->SaveLastSession(WideText());
}

CChatListItem* CChatListController::NewRow(int kind) {
    if (!view_) return nullptr;
    CChatListItem* row = view_->CreateRow(kind);
    if (row) row->SetSessionId(WideText());
    return row;
}

CChatListItem* CChatListController::AddFixedEntry(int kind, int titleId, int category) {
    CChatListItem* row = NewRow(kind);
    if (!row) return nullptr;
    row->SetTitle(LoadResString(titleId));
    row->SetCategory(category);
    AfterRowCreated(row);
    // Rows are refreshed by id; an entry has none, so it paints its name and icon now.
    row->RefreshAll();
    return row;
}

void CChatListController::DropFixedEntry(CChatListItem*& row, int& shown) {
    if (!shown || !view_) return;
    CChatListItem* gone = row;
    row = nullptr;
    shown = 0;
    if (gone) RemoveRowAndUpdate(gone);
    SelectRowAfterChange(nullptr, true);
}

void CChatListController::DropFixedEntry(CChatListItem*& row, uint8_t& shown) {
    int wasShown = shown;
    shown = 0;
    DropFixedEntry(row, wasShown);
}

void CChatListController::SelectFixedEntry(CChatListItem* row) {
    if (!row || !view_) return;
    view_->SetListSelection(true, -1);
    view_->ClearHighlight();
    view_->SetRowHighlighted(row);
    view_->SelectRow(row, true);
    SetCurrentSelection(WideText());
}

void CChatListController::AddStarredEntry() {
    if (starredShown_ || !view_) return;
    EnsureCategoryHeader(kChatListStarred);
    starredRow_ = AddFixedEntry(kChatListStarredEntry, 11002, kChatListStarred);
    starredShown_ = starredRow_ != nullptr;
}

void CChatListController::DropStarredEntry() {
    const bool wasShown = starredShown_ != 0;
    DropFixedEntry(starredRow_, starredShown_);
    if (wasShown && !Category1HeaderWanted()) DropCategory1Header();
}

void CChatListController::AddAllFilesEntry() {
    if (allFilesShown_ || !view_) return;
    EnsureCategoryHeader(kChatListStarred);
    allFilesRow_ = AddFixedEntry(kChatListAllFilesEntry, 11023, kChatListStarred);
    allFilesShown_ = allFilesRow_ != nullptr;
}

void CChatListController::DropAllFilesEntry() {
    const bool wasShown = allFilesShown_ != 0;
    DropFixedEntry(allFilesRow_, allFilesShown_);
    if (wasShown && !Category1HeaderWanted()) DropCategory1Header();
}

void CChatListController::AddNewChatEntry() {
    if (newChatShown_ || !view_) return;
    newChatRow_ = AddFixedEntry(kChatListNewChatEntry, 11003, kChatListOrdinary);
    newChatShown_ = newChatRow_ != nullptr;
}

void CChatListController::DropNewChatEntry() { DropFixedEntry(newChatRow_, newChatShown_); }

void CChatListController::AddContactRequestsEntry() {
    if (contactRequestsShown_ || !view_) return;
    CChatSessionService* service = GetChatSessionService();
    const bool starred = service && service->IsSessionOptionEnabled(GetContactRequestSessionId());
    const int category = starred ? kChatListStarred : kChatListOrdinary;
    EnsureCategoryHeader(category);
    contactRequestsRow_ = AddFixedEntry(kChatListContactRequestsEntry, 2763, category);
    contactRequestsShown_ = contactRequestsRow_ != nullptr;
    RefreshContactRequestsEntry();
}

void CChatListController::DropContactRequestsEntry() {
    if (!contactRequestsShown_) return;
    DropFixedEntry(contactRequestsRow_, contactRequestsShown_);
    if (IPTUIChatManager* chat = chatlist::ChatManager()) chat->ClearPendingChatNotice();
    if (IHostMessenger* messenger = GetHostMessengerFromUI()) messenger->SetContactRequestsViewState(1);
}

void CChatListController::SelectStarredEntry() { SelectFixedEntry(starredShown_ ? starredRow_ : nullptr); }
void CChatListController::SelectAllFilesEntry() { SelectFixedEntry(allFilesShown_ ? allFilesRow_ : nullptr); }
void CChatListController::SelectNewChatEntry() { SelectFixedEntry(newChatShown_ ? newChatRow_ : nullptr); }
void CChatListController::SelectContactRequestsEntry() {
    SelectFixedEntry(contactRequestsShown_ ? contactRequestsRow_ : nullptr);
}

void CChatListController::RefreshContactRequestsEntry() {
    if (!contactRequestsShown_ || !contactRequestsRow_ || !view_) return;
    contactRequestsRow_->RefreshNames(nullptr);
    contactRequestsRow_->RefreshPreview();
    contactRequestsRow_->ComputeCounters();
    view_->RecomputeCategorySums();
    view_->RefreshCategoryHeaders();
    ScheduleRefresh(false);
    if (!view_->IsCompactMode()) contactRequestsRow_->RefreshAll();
}

void CChatListController::MoveContactRequestsEntry(const WideText& id) {
    CChatSessionService* service = GetChatSessionService();
    if (!service || !service->IsContactRequestSession(id) || !contactRequestsShown_ || !contactRequestsRow_ ||
        !view_)
        return;
    const bool starred = service->IsSessionOptionEnabled(id);
    const int category = starred ? kChatListStarred : kChatListOrdinary;
    if (contactRequestsRow_->GetCategory() == category) return;
    const bool keep = contactRequestsRow_->IsKeepAtTop();
    const bool wasSelected = view_->GetSelectedRow() == contactRequestsRow_;
    view_->RemoveRow(contactRequestsRow_);
    contactRequestsRow_ = nullptr;
    contactRequestsShown_ = 0;
    AddContactRequestsEntry();
    if (!contactRequestsRow_) return;
    if (keep) view_->SetKeepAtTop(contactRequestsRow_, true);
    WideText sessionId = id;
    SendRecord<NotifyCode::SessionStarChanged>(sessionId);
    view_->SortCategory(category);
    view_->RefreshUnreadPrompts();
    view_->RecomputeCategorySums();
    view_->RefreshCategoryHeaders();
    view_->RestartVisibleRangeTimer();
    SelectCurrentRow();
    if (wasSelected) {
        view_->ScrollToRow(view_->GetRowIndex(contactRequestsRow_));
        view_->SetRowHighlighted(contactRequestsRow_);
    }
}

void CChatListController::EnsureCategoryHeader(int category) {
    if (category < 1 || category > 3 || headerShown_[category - 1] || !view_) return;
    CChatListItem* header = NewRow(kChatListCategoryHeader);
    if (!header) return;
    header->SetTitle(LoadResString(kHeaderTitles[category - 1]));
    header->SetCategory(category);
    header->SetExpanded(true);
    if (category == kChatListKeptApart) header->SetEventHandler(static_cast<CChatListEventHandler*>(this));
    headers_[category - 1] = header;
    headerShown_[category - 1] = 1;
    AfterRowCreated(header);
}

bool CChatListController::Category1HeaderWanted() {
    if (StarredEntryWanted() || AllFilesEntryWanted()) return true;
    IPTUIChatManager* chat = chatlist::ChatManager();
    CChatSessionService* service = GetChatSessionService();
    if (chat && !chat->IsChatUnavailable() && service && service->IsSessionOptionEnabled(GetContactRequestSessionId()))
        return true;
    std::vector<WideText> starred;
    if (service) service->CollectListedSessions(starred);
    return !starred.empty();
}

void CChatListController::DropCategory1Header() {
    if (!headerShown_[0] || !view_) return;
    CChatListItem* header = headers_[0];
    headers_[0] = nullptr;
    headerShown_[0] = 0;
    if (header) view_->RemoveRow(header);
}

void CChatListController::DropHeader(int category) {
    if (!headerShown_[category - 1] || !view_) return;
    CChatListItem* header = headers_[category - 1];
    headers_[category - 1] = nullptr;
    headerShown_[category - 1] = 0;
    if (header) view_->RemoveRow(header);
}

void CChatListController::ToggleCategory(int category) {
    if (!view_ || category < 1 || category > 3) return;
    // The header only flips its own flag: the panel's flag and the rows'
    // visibility follow it here, once.
    if (CChatListItem* flipped = FindCategoryHeader(category)) {
        if (view_->IsCategoryExpanded(flipped) != flipped->IsCategoryExpanded()) {
            view_->StoreCategoryExpanded(flipped);
            view_->ToggleCategoryRows(category);
        }
    }
    CListUIEx* list = view_->GetChatList();
    if (category == kChatListStarred && list) list->HomeUp();
    auto earlierInView = [&](std::map<int, int>& marks) {
        marks.clear();
        view_->MarkCategoriesInView(marks);
        for (int i = 1; i <= category; ++i)
            if (!marks[i]) return false;
        return true;
    };
    std::map<int, int> marks;
    const bool earlier = earlierInView(marks);
    CChatListItem* header = FindCategoryHeader(category);
    const bool expanded = header && header->IsCategoryExpanded();
    if (view_->CountRowsInCategory(category) > 0) {
        if (expanded && !earlier && list) list->HomeUp();
        earlierInView(marks);
        for (int i = 1; i <= 3; ++i) {
            if (i == category) continue;
            CChatListItem* other = FindCategoryHeader(i);
            if (marks[i] && expanded) {
                const int index = other ? view_->GetRowIndex(other) : -1;
                if (other && index >= 0) view_->ScrollBelowRow(other, view_->GetRowAt(index + 1));
                break;
            }
            if (!marks[i] && i < category && expanded && other && other->IsCategoryExpanded()) {
                other->SetExpanded(false);
                view_->StoreCategoryExpanded(other);
                view_->ToggleCategoryRows(i);
            }
        }
    }
    if (view_->IsCompactMode() && expanded && !ListHasFocus()) SelectCurrentRow();
    view_->RefreshUnreadPrompts();
    view_->RefreshCategoryHeaders();
}

void CChatListController::StartChannelHint() {
    channelHintPending_ = 0;
    if (!channelHintTimer_) SetTimerOn(channelHintTimer_, 3000, this);
}
