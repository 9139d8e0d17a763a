#include "chat/page/CChatListController.h"

#include "bases/CPTUIDataModelBase.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"

namespace {
// Codes the list follows.
const int kListNotifications[] = {17,  44,  55,  56,  58,  102, 104, 105, 107, 135, 147, 167, 170, 184,
                                  190, 191, 194, 202, 203, 227, 245, 246, 247, 257, 274, 275, 280, 327};
}  // namespace

CChatListController::CChatListController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, 12), dataModel_(new CPTUIDataModelBase()) {
    RegisterNotifications();
}

CChatListController::~CChatListController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    delete dataModel_;
    for (UINT_PTR* timer : {&resortTimer_, &reloadTimer_, &rowsChangedTimer_, &hiddenSweepTimer_, &oneByOneTimer_,
                            &previewsTimer_, &sumsTimer_, &listWidthTimer_, &channelHintTimer_})
        KillTimerOf(*timer);
}

void CChatListController::RegisterNotifications() {
    for (int code : kListNotifications) CNotificationCenter::GetInstance().Subscribe(code, this);
}

// The rows and the panel come with the list's panel; until then the list
// shows nothing and its operations do nothing.
DuiLib::CControlUI* CChatListController::CreateControl(LPCTSTR) { return nullptr; }
DuiLib::CControlUI* CChatListController::CreateControlEx(LPCTSTR, DuiLib::CMarkupNode*) { return nullptr; }
CPTUIControllerBase* CChatListController::GetOrCreateChildController(int32_t) { return nullptr; }
void* CChatListController::CreateView(DuiLib::CPaintManagerUI* paintManager) {
    if (!paintManager_) paintManager_ = paintManager;
    return nullptr;
}
void* CChatListController::GetView() { return nullptr; }
void CChatListController::OnViewEvent(int, int32_t, INT_PTR, BOOL*) {}
void CChatListController::OnListWidthDragged(int) {}
void CChatListController::OnListContainerSized() {}
void CChatListController::OnItemAccFocus() {}
void CChatListController::OnNotification(int, UINT_PTR, INT_PTR) {}
void CChatListController::OnTimer(HWND, UINT, UINT_PTR, DWORD) {}
CChatListItem* CChatListController::AddOrUpdateSessionItem(const WideText&) { return nullptr; }
CChatListItem* CChatListController::AddSessionItem(const WideText&, bool) { return nullptr; }
CChatListItem* CChatListController::AddContactRequestSessionItem(const WideText&) { return nullptr; }
void CChatListController::RemoveSessionItem(const WideText&, int) { removalInProgress_ = 0; }
void CChatListController::UpdateSessionItem(const WideText&, int) {}
void CChatListController::ClearList() {}
int CChatListController::SelectSession(const WideText&, bool) { return 0; }
bool CChatListController::HasSessionItem(const WideText&) { return false; }
CChatListItem* CChatListController::FindCategoryHeader(int) { return nullptr; }
void CChatListController::CollectListedIds(std::vector<WideText>& list) { list.clear(); }
bool CChatListController::IsSubstituteRowFlagged(const WideText&) { return false; }
void CChatListController::FocusSearchBox() {}
void CChatListController::ScheduleReload(bool setReloadAfter, bool) {
    if (setReloadAfter) reloadAfter_ = 1;
}
void CChatListController::ExpandCategory(int) {}
void CChatListController::ReloadList() {}
void CChatListController::FullReload() {}
CChatListItem* CChatListController::CreateSessionRow(const WideText&) { return nullptr; }
void CChatListController::RemoveRowAndUpdate(CChatListItem*) {}
void CChatListController::RemoveAllSessionRows() {}
void CChatListController::RePlaceRow(bool, const WideText&, CChatListItem*) {}
void CChatListController::SyncStarredSessions() {}
void CChatListController::AlignStarredBookkeeping(const WideText&) {}
void CChatListController::RefreshRows() {}
void CChatListController::DropGoneGroupRows() {}
void CChatListController::DropUnlistedRows() {}
void CChatListController::SetCurrentSelection(const WideText& id) {
    if (id.IsEmpty()) return;
    currentId_ = id;
    starredCurrent_ = allFilesCurrent_ = newChatCurrent_ = contactRequestsCurrent_ = 0;
}
void CChatListController::SelectCurrentRow() {}
void CChatListController::SelectRowAfterChange(CChatListItem*, bool) {}
bool CChatListController::ListHasFocus() { return false; }
void CChatListController::OpenRowSession(CChatListItem*) {}
void CChatListController::ActivateRow(CChatListItem*) {}
bool CChatListController::StarredEntryWanted() { return false; }
bool CChatListController::AllFilesEntryWanted() { return false; }
void CChatListController::ContactRequestsEntryWanted() {}
void CChatListController::AddStarredEntry() {}
void CChatListController::DropStarredEntry() {}
void CChatListController::AddAllFilesEntry() {}
void CChatListController::DropAllFilesEntry() {}
void CChatListController::AddNewChatEntry() {}
void CChatListController::DropNewChatEntry() {}
void CChatListController::AddContactRequestsEntry() {}
void CChatListController::DropContactRequestsEntry() {}
void CChatListController::SelectStarredEntry() {}
void CChatListController::SelectAllFilesEntry() {}
void CChatListController::SelectNewChatEntry() {}
void CChatListController::SelectContactRequestsEntry() {}
void CChatListController::RefreshContactRequestsEntry() {}
void CChatListController::MoveContactRequestsEntry(const WideText&) {}
void CChatListController::EnsureCategoryHeader(int) {}
bool CChatListController::Category1HeaderWanted() { return false; }
void CChatListController::DropCategory1Header() {}
void CChatListController::ToggleCategory(int) {}
void CChatListController::ScheduleRefresh(bool) {}
void CChatListController::StartChannelHint() { channelHintPending_ = 0; }
