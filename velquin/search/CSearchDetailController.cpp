#include "search/CSearchDetailController.h"

#include <algorithm>
#include <new>

#include "chat/conversation/info/CChatMsgInfoSharedImageWall.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostServices.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "managers/IPTUISearchManager.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "search/CCustomizableItemComboUI.h"
#include "search/CFilterViewUI.h"
#include "search/CIndicatorUI.h"
#include "search/CSearchDetailPanel.h"
#include "search/TComboListItemUI.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using Text = CSearchDetailController::Text;

constexpr NotifyCode kSubscribedCodes[] = {
    NotifyCode::DirectoryResults,     NotifyCode::FileSearchResult,      NotifyCode::ServerMessageResult,
    NotifyCode::LocalMessageResult,   NotifyCode::LocalFileResult,       NotifyCode::MessagesAroundLoaded,
    NotifyCode::FileShared,           NotifyCode::ShareItemLookup,       NotifyCode::SharedFileAnswer,
    NotifyCode::BuddyDetailsChanged,  NotifyCode::BuddyChanged,          NotifyCode::StarredContactsChanged,
    NotifyCode::ExitQuery,           NotifyCode::MessengerConnectionChanged,
    NotifyCode::SearchRequestAnswered, NotifyCode::BuddiesChanged,       NotifyCode::SharedCardLeft,
    NotifyCode::SignedOut,            NotifyCode::GroupMembersRead,      NotifyCode::GroupInfoArrived,
    NotifyCode::MovedFromGroup,       NotifyCode::GroupBanner,           NotifyCode::GroupEnded,
    NotifyCode::GroupMembersRemoved,  NotifyCode::SessionRemoved,        NotifyCode::CommentPageAnswer,
    NotifyCode::ThreadPageAnswer,     NotifyCode::SessionInfoRefresh,    NotifyCode::SignInStateChanged};

constexpr int kIndicatorColour = 0xFF000000;

}  // namespace

CSearchDetailController::CSearchDetailController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, kControllerId) {
    RegisterNotifications();
}

CSearchDetailController::~CSearchDetailController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    KillTimerOf(presenceTimer_);
    ClearPendingSyncRequests();
    KillTimerOf(contactTimer_);
    KillTimerOf(syncTimeoutTimer_);
    KillTimerOf(fileDisplayTimer_);
    KillTimerOf(messageDisplayTimer_);
    KillTimerOf(searchDelayTimer_);
    KillTimerOf(presenceTimer_);
    KillTimerOf(fileRemoveTimer_);
}

// ---- Controller ------------------------------------------------------------------

DuiLib::CControlUI* CSearchDetailController::CreateControlEx(LPCTSTR className, DuiLib::CMarkupNode*) {
    if (!className) return nullptr;
    const std::wstring name = className;
    if (name == L"FilterView") return new (std::nothrow) CFilterViewUI(paintManager_, this);
    if (name == L"TCombo") return new (std::nothrow) CCustomizableItemComboUI();
    if (name == L"ComboListItem") return new (std::nothrow) TComboListItemUI(nullptr, L"");
    if (name == L"NewAvatarUI") return new (std::nothrow) CNewAvatarUI();
    if (name == L"SearchImageWall") return new (std::nothrow) CChatMsgInfoSharedImageWall(this);
    if (name == L"ListEx") return new (std::nothrow) CListUIEx();
    if (name == L"Indicator") {
        auto* indicator = new (std::nothrow) CIndicatorUI();
        if (indicator) {
            indicator->SetIndicatorColor(static_cast<DWORD>(kIndicatorColour));
            indicator->SetSelectedOption(nullptr);
        }
        return indicator;
    }
    return nullptr;
}

CPTUIControllerBase* CSearchDetailController::GetOrCreateChildController(int32_t) { return nullptr; }

void* CSearchDetailController::CreateView(DuiLib::CPaintManagerUI* paintManager) {
    if (view_) return static_cast<DuiLib::CControlUI*>(view_);
    paintManager_ = paintManager;
    view_ = new (std::nothrow) CSearchDetailPanel(paintManager, this);
    if (!view_) return nullptr;
    view_->Bind(this, static_cast<CSeachDetailEventHandler*>(this), nullptr);
    return static_cast<DuiLib::CControlUI*>(view_);
}

void* CSearchDetailController::GetView() { return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr; }

Text CSearchDetailController::GetKeyword() const {
    Text keyword;
    if (view_) view_->GetSearchText(keyword);
    return keyword;
}

bool CSearchDetailController::IsCurrentRequest(const Text& outstanding, const Text& answered) {
    return !answered.IsEmpty() && outstanding.CompareNoCase(answered.c_str()) == 0;
}

// ---- View events --------------------------------------------------------------------

void CSearchDetailController::OnViewEvent(int event, int32_t param1, INT_PTR param2, BOOL* handled) {
    (void)param2;
    switch (event) {
    case kViewEventDestroy: view_ = nullptr; break;
    case kViewEventCommand:
        // The contact menu's "close the search" entry.
        if (param1 == 87) CloseView();
        break;
    case kViewEventKeyDown:
        if ((param1 == VK_UP || param1 == VK_DOWN) && view_ && view_->IsListFocused(currentTab_)) {
            view_->MoveSelection(currentTab_, param1 == VK_DOWN);
            if (handled) *handled = TRUE;
        }
        break;
    default: break;
    }
}

void CSearchDetailController::OnResultTabSelected(int tab) {
    if (tab > kSearchTabContacts || !view_) return;
    currentTab_ = tab;
    ApplyCurrentTab();
    AnnounceResultStatus(GetKeyword(), ResultCount(tab));
    if (tab == kSearchTabMessages) {
        ShowMoreCachedMessages();
    } else if (tab == kSearchTabContacts) {
        SetTimerOn(presenceTimer_, kPresenceMs, this);
        AddNextContactBatch();
    }
}

void CSearchDetailController::OnSearchTextChanged(const Text&) { SetTimerOn(searchDelayTimer_, kSearchDelayMs, this); }

void CSearchDetailController::Search(bool messages, bool files, bool contacts) {
    if (currentTab_ == kSearchTabNone) return;
    UpdateRecentLabel();
    // The file search starts anew below, so none of it waits for the message
    // search's local answer.
    if (files) messageSearch_.localFileRequestPending = 0;
    if (messages) StartMessageSearch();
    if (files) StartFileSearch();
    if (contacts) StartContactSearch();
    if (currentTab_ == kSearchTabContacts) SetTimerOn(presenceTimer_, kPresenceMs, this);
    else KillTimerOf(presenceTimer_);
}

void CSearchDetailController::OnResultListScrolled() {
    if (currentTab_ == kSearchTabContacts) {
        SetTimerOn(presenceTimer_, kPresenceMs, this);
        AddNextContactBatch();
    } else if (currentTab_ == kSearchTabMessages) {
        ShowMoreCachedMessages();
    }
}

void CSearchDetailController::OnFilterZoneExpanded(bool expanded) {
    if (expanded) CNotificationCenter::GetInstance().Post(NotifyCode::SearchDetailShown, 0, 0);
}

void CSearchDetailController::OnCloseRequested() {
    ClearMessageResults();
    ClearFileResults();
    ClearContactResults();
}

void CSearchDetailController::OnSortOrderChanged() {
    IHVSearchService* service = GetHostSearchService();
    if (view_ && service) service->SetSearchSortOrder(searchdetail::SortOrderOfSelection(view_->GetSortOrderSelection()));
}

// ---- Notifications --------------------------------------------------------------------

void CSearchDetailController::RegisterNotifications() {
    for (NotifyCode code : kSubscribedCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CSearchDetailController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SignedOut: ownId_ = Text(); break;
    case NotifyCode::MessengerConnectionChanged:
        if (view_) OnConnectionChanged(static_cast<int32_t>(data));
        break;
    case NotifyCode::FileSearchResult:
        if (const auto* notice = ReadRecord<NotifyCode::FileSearchResult>(data, value)) OnServerFileResult(*notice);
        break;
    case NotifyCode::ServerMessageResult:
        if (!view_) break;
        if (const auto* notice = ReadRecord<NotifyCode::ServerMessageResult>(data, value))
            OnServerMessageAnswer(*notice);
        break;
    case NotifyCode::LocalMessageResult:
        if (!view_) break;
        if (const auto* notice = ReadRecord<NotifyCode::LocalMessageResult>(data, value))
            OnLocalMessageAnswer(*notice);
        break;
    case NotifyCode::LocalFileResult:
        if (const auto* notice = ReadRecord<NotifyCode::LocalFileResult>(data, value)) OnLocalFileResult(*notice);
        break;
    case NotifyCode::SearchRequestAnswered: {
        const Text* id = ReadRecord<NotifyCode::SearchRequestAnswered>(data, value);
        OnLocalContactSearchDone(id ? *id : Text());
        break;
    }
    case NotifyCode::SignInStateChanged:
        if (view_) {
            if (IHVSearchService* service = GetHostSearchService()) view_->SelectSortOrder(service->GetSearchSortOrder());
        }
        break;
    case NotifyCode::SharedCardLeft:
        if (view_) CloseView();
        break;
    case NotifyCode::SessionInfoRefresh:
        if (view_) view_->RefreshTabs();
        break;
    case NotifyCode::MessagesAroundLoaded:
        if (view_) OnMessagesAround(ReadData<NotifyCode::MessagesAroundLoaded>(data),
                                    ReadValue<NotifyCode::MessagesAroundLoaded>(value));
        break;
    case NotifyCode::ThreadPageAnswer:
        if (view_) OnThreadPageAnswer(ReadData<NotifyCode::ThreadPageAnswer>(data),
                                      ReadValue<NotifyCode::ThreadPageAnswer>(value));
        break;
    case NotifyCode::CommentPageAnswer:
        if (view_) OnCommentPageAnswer(ReadData<NotifyCode::CommentPageAnswer>(data),
                                       ReadValue<NotifyCode::CommentPageAnswer>(value));
        break;
    default:
        // File transfers, directory answers and contact and group changes
        // go to the files and contacts tabs and the filters.
        OnFilesAndContactsNotification(code, data, value);
        break;
    }
}

int CSearchDetailController::OnQueryNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (code == NotifyCode::ExitQuery && view_) return view_->IsAnyFilterDropDownOpen() ? 1 : 0;
    return 0;
}

void CSearchDetailController::OnConnectionChanged(int32_t state) {
    if (state == 0) {
        presence_.Clear();
        SetTimerOn(presenceTimer_, kPresenceMs, this);
    } else if (state != lastConnectionState_) {
        RefreshVisibleContactsPresence();
    }
    lastConnectionState_ = state;
}

// ---- Timers ----------------------------------------------------------------------------

void CSearchDetailController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!timerId) return;
    if (timerId == searchDelayTimer_) {
        KillTimerOf(searchDelayTimer_);
        Search(true, true, true);
    } else if (timerId == presenceTimer_) {
        KillTimerOf(presenceTimer_);
        RefreshVisibleContactsPresence();
    } else if (timerId == messageDisplayTimer_) {
        KillTimerOf(messageDisplayTimer_);
        OnMessageDisplayTimer();
    } else if (timerId == fileDisplayTimer_) {
        KillTimerOf(fileDisplayTimer_);
        OnFileDisplayTimer();
    } else if (timerId == contactTimer_) {
        OnContactBatchTimer();
    } else if (timerId == fileRemoveTimer_) {
        KillTimerOf(fileRemoveTimer_);
        RemovePendingFileRows();
    } else if (timerId == syncTimeoutTimer_) {
        KillTimerOf(syncTimeoutTimer_);
        ClearPendingSyncRequests();
    }
}

void CSearchDetailController::ClearPendingSyncRequests() {
    for (auto& list : pendingThreadRequests_) list.clear();
    for (auto& list : pendingCommentRequests_) list.clear();
}

const Text& CSearchDetailController::OwnId() {
    if (ownId_.IsEmpty()) {
        ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
        if (IHostBuddy* myself = messenger ? messenger->GetMyself() : nullptr) ownId_ = myself->GetJid();
    }
    return ownId_;
}

// ---- Status ------------------------------------------------------------------------------

int CSearchDetailController::ResultCount(int tab) const {
    if (!view_ || !IsSearchResultTab(tab)) return 0;
    int count = view_->GetResultRowCount(tab);
    if (view_->IsTipShown(tab)) --count;
    if (tab == kSearchTabFiles && view_->GetFileTypeSelection() == 1) {
        CChatMsgInfoSharedImageWall* wall = view_->GetImageWall();
        count = wall ? wall->GetImageCount() : 0;
    }
    if (tab == kSearchTabContacts) count += static_cast<int>(pendingContactIds_.size());
    return std::max(count, 0);
}

void CSearchDetailController::UpdateResultStatus(int tab, bool loading, bool failed, bool quiet) {
    if (!view_ || !IsSearchResultTab(tab)) return;
    const Text keyword = GetKeyword();
    const int count = ResultCount(tab);
    searchdetail::TabBuckets buckets;
    buckets.restricted = !restrictedIds_.empty();
    buckets.persons = !personIds_.empty();
    buckets.groups = !groupIds_.empty();
    const bool hasKeyword = !keyword.IsEmpty();
    const Text status =
        searchdetail::BuildStatusText(searchdetail::ChooseStatusString(tab, failed, hasKeyword, buckets), keyword);
    if (tab == kSearchTabContacts && !failed) {
        view_->SetRestricted(searchdetail::ShowsRestrictedNotice(tab, hasKeyword, buckets));
        view_->UpdateRestrictedNotice();
    }
    view_->SetTipText(tab, status);
    const bool imageMode = tab == kSearchTabFiles && view_->GetFileTypeSelection() == 1;
    switch (searchdetail::ChooseTabPage(tab, failed, count, loading, !status.IsEmpty(), imageMode)) {
    case searchdetail::TabPage::Results: view_->ShowResultPage(tab); break;
    case searchdetail::TabPage::Tip: view_->ShowTipPage(tab); break;
    case searchdetail::TabPage::Waiting: view_->ShowWaitingPage(tab); break;
    case searchdetail::TabPage::ImageWall: view_->ShowImageWallPage(); break;
    }
    view_->SetResultTabCount(tab, count);
    if (searchdetail::AnnouncesStatus(tab, currentTab_, count, loading, quiet)) AnnounceResultStatus(keyword, count);
}

void CSearchDetailController::AnnounceResultStatus(const Text& keyword, int count) {
    if (!view_ || !IsSearchResultTab(currentTab_)) return;
    const Text text = searchdetail::BuildAnnouncement(currentTab_, keyword, count, view_->GetTipText(currentTab_));
    if (!text.IsEmpty()) AnnounceText(text.c_str());
}

void CSearchDetailController::UpdateRecentLabel() {
    if (!view_) return;
    const int id = searchdetail::RecentLabelString(currentTab_, !GetKeyword().IsEmpty());
    view_->ShowRecentLabel(id != 0);
    if (id) view_->SetRecentLabelText(LoadResString(id));
}

void CSearchDetailController::ApplyCurrentTab() {
    if (!view_) return;
    view_->SelectContentPage(currentTab_);
    view_->UpdateFilterZone(currentTab_);
    UpdateLimitChannelRow();
    const Text title = view_->GetResultTabTitle(currentTab_);
    if (!title.IsEmpty()) {
        view_->SetInputPrompt(searchdetail::FillCountAndKeyword(LoadResString(searchdetail::kInputPrompt), 0, title));
    }
    UpdateRecentLabel();
}

void CSearchDetailController::CloseView() {
    if (view_ && view_->IsVisible()) view_->Close();
}

void CSearchDetailController::ClearMessageResults() {
    if (view_) {
        view_->HideTip(kSearchTabMessages);
        view_->ClearResultList(kSearchTabMessages);
    }
    shownMessageIds_.clear();
    messageCache_.Clear();
    cachedMessageCount_ = 0;
}

void CSearchDetailController::ClearFileResults() {
    if (view_) {
        view_->HideTip(kSearchTabFiles);
        view_->ClearResultList(kSearchTabFiles);
        CChatMsgInfoSharedImageWall* wall = view_->GetImageWall();
        if (DuiLib::CContainerUI* images = wall ? wall->GetImagesLayout() : nullptr) images->RemoveAll();
    }
    shownFileIds_.clear();
    seenFileIds_.clear();
}

void CSearchDetailController::ClearContactResults() {
    if (view_) {
        view_->HideTip(kSearchTabContacts);
        view_->ClearResultList(kSearchTabContacts);
    }
    shownContactIds_.clear();
    pendingContactIds_.clear();
    restrictedIds_.clear();
    personIds_.clear();
    groupIds_.clear();
}
