#include "chat/page/CChatListController.h"

#include "bases/CPTUIDataModelBase.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/ChatListKinds.h"
#include "chat/page/ChatListPanelSupport.h"
#include "chat/page/ChatListSupport.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "list/CListUIEx.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"


namespace {
// Codes the list follows.
const NotifyCode kListNotifications[] = {
    NotifyCode::SignedOut, NotifyCode::UnreadMarkToggled, NotifyCode::SessionListResort,
    NotifyCode::KeepAtTopCleared, NotifyCode::UnreadCountsChanged, NotifyCode::MessengerConnectionChanged,
    NotifyCode::SessionListReloaded, NotifyCode::BuddyDetailsChanged, NotifyCode::DirectoryResults,
    NotifyCode::MessageSent, NotifyCode::GroupRowsGone, NotifyCode::SearchDataChanged,
    NotifyCode::SearchCleared, NotifyCode::SearchRequestAnswered, NotifyCode::BuddiesChanged,
    NotifyCode::BuddyChanged, NotifyCode::StarredContactsChanged, NotifyCode::ChatListReloadRequested,
    NotifyCode::MembersRemovedFromGroup, NotifyCode::ChatSettingsLoaded, NotifyCode::UnreadFirstChanged,
    NotifyCode::ThemeChanged, NotifyCode::UnreadBadgeSettingChanged, NotifyCode::CollectVisibleContacts,
    NotifyCode::MainPageChanged, NotifyCode::LayoutModeChanged, NotifyCode::StarredSessionsChanged,
    NotifyCode::SessionChanged};

// The pane's width bounds beyond the separator, in logical pixels.
constexpr int kMinListWidth = 220;
constexpr int kMaxListWidth = 320;
}  // namespace

CChatListController::CChatListController(CPTUIControllerBase* parent)
    : CPTUIControllerBase(parent, 12), dataModel_(new CPTUIDataModelBase()) {
    RegisterNotifications();
}

CChatListController::~CChatListController() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (view_) view_->SetListController(nullptr);
    delete dataModel_;
    for (UINT_PTR* timer : {&resortTimer_, &reloadTimer_, &rowsChangedTimer_, &hiddenSweepTimer_, &oneByOneTimer_,
                            &previewsTimer_, &sumsTimer_, &listWidthTimer_, &channelHintTimer_})
        KillTimerOf(*timer);
}

void CChatListController::RegisterNotifications() {
    for (NotifyCode code : kListNotifications) CNotificationCenter::GetInstance().Subscribe(code, this);
}

DuiLib::CControlUI* CChatListController::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"ListEx") == 0) return new CListUIEx();
    return nullptr;
}

CPTUIControllerBase* CChatListController::GetOrCreateChildController(int32_t) { return nullptr; }

void* CChatListController::CreateView(DuiLib::CPaintManagerUI* paintManager) {
    if (!paintManager_) paintManager_ = paintManager;
    if (!view_ && paintManager_) view_ = new CChatListPanel(paintManager_, this);
    if (!view_) return nullptr;
    view_->SetListController(this);
    view_->Bind(this, static_cast<CChatListEventHandler*>(this), static_cast<CPTUIDataSourceBase*>(this));
    return static_cast<DuiLib::CControlUI*>(view_);
}

void* CChatListController::GetView() { return view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr; }

void CChatListController::ForgetView() { view_ = nullptr; }

void CChatListController::OnViewEvent(int event, int32_t code, INT_PTR data, BOOL* handled) {
    BOOL localHandled = FALSE;
    if (!handled) handled = &localHandled;
    if (event == kChatListEventButton || event == kChatListEventSelectionLeft || event == kChatListEventActivated ||
        event == kChatListEventAddButtonEnter || event == kChatListEventAddButtonLeave) {
        auto* parent = dynamic_cast<CPTUIEventHandlerBase*>(GetParent());
        if (parent) parent->OnViewEvent(event, code, data, handled);
        if (*handled) return;
    }
    CChatListItem* row = chatlist::RowOf(data);
    switch (event) {
        case kChatListEventCreated: OnViewCreated(); break;
        // The panel is going with the page's tree (the main window closed):
        // nothing may reach it afterwards.
        case kChatListEventDestroyed: view_ = nullptr; break;
        case kChatListEventButton: OnRowButton(code, data); break;
        case kChatListEventContextMenu:
            if (view_ && row) view_->ShowRowMenu(row, 2);
            break;
        case kChatListEventDoubleClick:
            if (code == kChatListSearchRow && view_ && row) view_->SelectSearchRow(row);
            break;
        case kChatListEventSelectionLeft:
            if (code == 1) OnSelectionLeft(reinterpret_cast<const WideText*>(data));
            break;
        case kChatListEventActivated:
            if (code == kChatListSessionRow && row) ActivateRow(row);
            if (code == kChatListSearchRow && row && view_) {
                view_->OpenRow(row);
                currentId_ = row->GetSessionId();
            }
            break;
        case kChatListEventAddButtonEnter:
            if (code == kChatListButtonAdd && row && row->GetCategory() != kChatListKeptApart && view_)
                view_->ShowAddMenu();
            break;
        case kChatListEventAddButtonLeave:
            if (code == kChatListButtonAdd && row && row->GetCategory() != kChatListKeptApart && view_)
                view_->StartAddMenuHideTimer();
            break;
        default: break;
    }
}

void CChatListController::OnViewCreated() {
    if (!view_) return;
    view_->InitControls();
    CMainFrameDataModel* frame = GetDataModel2();
    view_->SetCompactMode(frame && frame->GetLayoutMode() != 0);
    CChatDataManager* data = GetChatDataManager();
    const int stored = data ? data->GetListThemeSetting() : 0;
    theme_ = stored == 1 ? kChatListThemeLight : stored == 2 ? kChatListThemeDeepDark : kChatListThemeDark;
    view_->SetTheme(theme_);
    view_->RefreshUnreadCounts(WideText());
    if (CChatSessionService* service = GetChatSessionService()) service->RenameSpecialGroup();
}

void CChatListController::OnRowButton(int code, INT_PTR data) {
    CChatListItem* row = chatlist::RowOf(data);
    switch (code) {
        case kChatListButtonClose: CloseSessionRow(row); break;
        case kChatListButtonUnstar:
            if (row && GetChatSessionService()) GetChatSessionService()->DisableSessionOption(row->GetSessionId(), 0);
            break;
        case kChatListButtonMenu:
            if (row && view_) view_->ShowRowMenu(row, 1);
            break;
        case kChatListButtonAdd: OnAddButton(row); break;
        case kChatListButtonCategory:
            if (row) ToggleCategory(row->GetCategory());
            break;
        case kChatListButtonNewChat: OnAddMenuNewChat(); break;
        case kChatListButtonCreateChannel:
            CHVWndContainer::GetInstance().ShowCreateChannelWindow(paintManager_ ? paintManager_->GetPaintWindow() : nullptr);
            break;
        case kChatListButtonJoinChannel:
            CHVWndContainer::GetInstance().ShowJoinChannelWindow(paintManager_ ? paintManager_->GetPaintWindow() : nullptr);
            break;
        default: break;
    }
}

void CChatListController::CloseSessionRow(CChatListItem* row) {
    if (!row || row->GetCategory() != kChatListOrdinary || !row->IsVisible()) return;
    IPTUIChatManager* chat = chatlist::ChatManager();
    if (!row->GetSessionId().IsEmpty()) {
        if (chat) chat->RemoveSession(row->GetSessionId(), 0, 0);
    } else if (row->GetKind() == kChatListNewChatEntry) {
        if (chat) chat->CloseNewChat();
    } else if (row->GetKind() == kChatListContactRequestsEntry) {
        if (chat) chat->CloseSystemNotifications();
    }
    AfterOrdinaryRowsChanged();
}

void CChatListController::AfterOrdinaryRowsChanged() {
    if (chatlist::AfterFirstUseChange()) firstRowInCategory2_ = 0;
}

bool CChatListController::HasRowInCategory2Or3() {
    if (!view_) return false;
    for (int i = 0, n = view_->GetRowCount(); i < n; ++i) {
        CChatListItem* row = view_->GetRowAt(i);
        if (row && row->GetKind() != kChatListCategoryHeader &&
            (row->GetCategory() == kChatListOrdinary || row->GetCategory() == kChatListKeptApart))
            return true;
    }
    return false;
}

void CChatListController::OnAddButton(CChatListItem* header) {
    if (!header) return;
    if (header->GetCategory() == kChatListKeptApart) {
        chatlist::OfferSeparateGroupAdd();
    } else if (view_) {
        view_->ShowAddMenu();
    }
    chatlist::CloseFirstUseTooltip();
}

void CChatListController::OnAddMenuNewChat() {
    if (newChatShown_) {
        SelectNewChatEntry();
    } else {
        AddNewChatEntry();
        if (view_) view_->SortCategory(kChatListOrdinary);
        SelectNewChatEntry();
    }
    if (IPTUIChatManager* chat = chatlist::ChatManager()) chat->ShowNewChat(1);
}

void CChatListController::OnSelectionLeft(const WideText* previousId) {
    if (!view_) return;
    if (previousId && !previousId->IsEmpty()) {
        if (CChatListItem* row = view_->FindSessionItem(*previousId)) view_->SetKeepAtTop(row, false);
        return;
    }
    CChatListItem* selected = view_->GetSelectedRow();
    for (CChatListItem* entry : {starredShown_ ? starredRow_ : nullptr, allFilesShown_ ? allFilesRow_ : nullptr,
                                 contactRequestsShown_ ? contactRequestsRow_ : nullptr}) {
        if (entry && entry != selected && entry->GetCategory() == kChatListOrdinary && entry->IsKeepAtTop())
            view_->SetKeepAtTop(entry, false);
    }
}

int CChatListController::ClampListWidth(int width) {
    const int separator = view_ ? view_->GetSeparatorWidth() : 0;
    if (width < separator + kMinListWidth) return separator + kMinListWidth;
    if (width > separator + kMaxListWidth) return separator + kMaxListWidth;
    return width;
}

void CChatListController::OnListWidthDragged(int width) {
    storedListWidth_ = ClampListWidth(width);
    SetTimerOn(listWidthTimer_, 3000, this);
}

void CChatListController::OnListContainerSized() {
    if (!view_ || !view_->IsCompactMode()) return;
    CChatDataManager* data = GetChatDataManager();
    if (storedListWidth_ < 0 && data) {
        const int saved = data->ReadChatListWidth();
        if (saved >= 1) storedListWidth_ = ClampListWidth(saved);
    }
    ApplyListWidth(storedListWidth_ >= 1 ? storedListWidth_
                                         : DefaultListWidth(chatlist::MainWindowLogicalWidth(), view_->GetSeparatorWidth()));
}

void CChatListController::ApplyListWidth(int width) {
    view_->SetFixedWidth(width);
    // The pane holding the list takes the same width: a wider list would run
    // under the conversation beside it, cutting off the marks at its rows' ends.
    DuiLib::CControlUI* pane = view_->GetParent();
    if (pane && pane->GetFixedWidth() != width) pane->SetFixedWidth(width);
}

int CChatListController::DefaultListWidth(int windowWidth, int separator) {
    if (windowWidth <= 960) return separator + kMinListWidth;
    if (windowWidth < 1080) return separator + kMinListWidth + (windowWidth - 960) / 6;
    return separator + 240;
}

void CChatListController::OnItemAccFocus() {
    if (!view_) return;
    // A row that kept the keyboard focus while another is open loses it.
    if (!ListHasFocus()) {
        for (int i = 0, n = view_->GetRowCount(); i < n; ++i) {
            CChatListItem* row = view_->GetRowAt(i);
            if (row && !row->IsRowHighlighted() && row->IsFocused() && paintManager_) paintManager_->SetFocus(nullptr);
        }
    }
    ScheduleRefresh(true);
}

bool CChatListController::HasSessionItem(const WideText& id) { return view_ && view_->FindSessionItem(id); }

CChatListItem* CChatListController::FindCategoryHeader(int category) {
    if (!view_) return nullptr;
    for (int i = 0, n = view_->GetRowCount(); i < n; ++i) {
        CChatListItem* row = view_->GetRowAt(i);
        if (row && row->GetKind() == kChatListCategoryHeader && row->GetCategory() == category) return row;
    }
    return nullptr;
}

void CChatListController::CollectListedIds(std::vector<WideText>& list) {
    list.clear();
    if (!view_) return;
    for (int i = 0, n = view_->GetRowCount(); i < n; ++i) {
        CChatListItem* row = view_->GetRowAt(i);
        if (row && !row->GetSessionId().IsEmpty()) list.push_back(row->GetSessionId());
    }
}

bool CChatListController::IsSubstituteRowFlagged(const WideText& id) {
    CChatListItem* row = view_ ? view_->FindSessionItem(id, true) : nullptr;
    return row && row->IsRowHighlighted();
}

void CChatListController::FocusSearchBox() {
    if (!view_ || !view_->IsVisible() || !paintManager_) return;
    DuiLib::CControlUI* box = paintManager_->FindControl(L"edit_chat_list_searchbox");
    if (!box) return;
    box->SetFocus();
    CHVWndContainer::GetInstance().HideInputPopups();
}

void CChatListController::ExpandCategory(int category) {
    CChatListItem* header = FindCategoryHeader(category);
    if (header && !header->IsCategoryExpanded()) header->ToggleExpanded();
}
