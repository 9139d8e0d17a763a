#include "chat/page/CChatListPanel.h"

#include "bases/CPTUIEventHandlerBase.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/ChatListPanelSupport.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "list/CListUIEx.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"

using chatlist::Show;

namespace {

// Makes the layout's "ListEx" controls when the controller's builder
// callback does not.
class PanelBuilderCallback : public DuiLib::IDialogBuilderCallback {
public:
    explicit PanelBuilderCallback(DuiLib::IDialogBuilderCallback* outer) : outer_(outer) {}
    DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override {
        if (outer_)
            if (DuiLib::CControlUI* control = outer_->CreateControl(pstrClass)) return control;
        if (pstrClass && wcscmp(pstrClass, L"ListEx") == 0) return new CListUIEx();
        return nullptr;
    }

private:
    DuiLib::IDialogBuilderCallback* outer_;
};

template <class T>
T* FindAs(DuiLib::CContainerUI* root, const wchar_t* name) {
    return dynamic_cast<T*>(root->FindSubControl(name));
}

}  // namespace

CChatListPanel::CChatListPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(12), callback_(callback) {
    PanelBuilderCallback builderCallback(callback);
    DuiLib::CDialogBuilder builder;
    if (manager) {
        builder.Create(356, L"xml", &builderCallback, manager, this);
        manager->AddMessageFilter(this);
        manager->AddNotifier(this);
    }
    for (int category = 1; category <= 3; ++category)
        for (auto& sums : sums_) sums[category] = 0;
}

CChatListPanel::~CChatListPanel() {
    // The rows outlive this part of the panel: they stop telling it.
    for (int i = 0; i < GetRowCount(); ++i)
        if (CChatListItem* row = GetRowAt(i)) row->SetSortKeyOwner(nullptr);
    staleKeys_.clear();
    for (auto& sums : sums_) sums.clear();
    if (m_pManager) {
        m_pManager->RemoveMessageFilter(this);
        m_pManager->RemoveNotifier(this);
    }
    ReleaseAddMenu();
    // The controller forgets its view on this notice.
    NotifyDestroy();
    StopDuiTimer(kPromptsTimer);
    AttachEvents(false);
    for (int slot = 0; slot < kTimerCount; ++slot) StopTimer(static_cast<TimerSlot>(slot));
    if (m_pManager) m_pManager->KillTimer(this);
}

LPCTSTR CChatListPanel::GetClass() const { return L"ChatListPanel"; }

LPVOID CChatListPanel::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"ChatListPanel") == 0) return this;
    return CHorizontalLayoutUI::GetInterface(pstrName);
}

void CChatListPanel::DoInit() {
    CHorizontalLayoutUI::DoInit();
    NotifyInit();
    AttachEvents(true);
    AcquireAddMenu();
    if (ISessionService* service = chatlist::Service()) unreadFirst_ = chatlist::ReadUnreadFirst(service);
}

void CChatListPanel::ShowVScrollBar(bool show) {
    DuiLib::CScrollBarUI* bar = chatList_ ? chatList_->GetVerticalScrollBar() : nullptr;
    if (!bar) return;
    // Hidden, the bar takes no room and paints nothing, but the list still
    // scrolls (by the wheel, the keyboard and the unread prompts).
    if (barWidth_ == 0) barWidth_ = bar->GetFixedWidth(false);
    bar->SetFixedWidth(show ? barWidth_ : 0);
    chatList_->NeedUpdate();
}

void CChatListPanel::InitControls() {
    all_ = FindSubControl(L"all");
    searchPanel_ = FindSubControl(L"search_panel");
    chatList_ = FindAs<CListUIEx>(this, L"chat_list");
    promptUp_ = FindAs<DuiLib::CButtonUI>(this, L"btn_unreadmessage_prompt_up");
    promptDown_ = FindAs<DuiLib::CButtonUI>(this, L"btn_unreadmessage_prompt_down");
    ctrlTLabel_ = FindAs<DuiLib::CLabelUI>(this, L"lb_ctrl_t");
    searchBox_ = FindAs<DuiLib::CRichEditUI>(this, L"edit_chat_list_searchbox");
    cancelSearch_ = FindAs<DuiLib::CButtonUI>(this, L"btn_chat_list_cancelsearch");
    sessionListBox_ = FindSubControl(L"win_sessionlist");
    searchListBox_ = FindSubControl(L"win_searchlist");
    searchList_ = FindAs<CListUIEx>(this, L"list_searchedcontacts");
    noResultPanel_ = FindSubControl(L"panel_noresult");
    noResultLabel_ = FindAs<DuiLib::CLabelUI>(this, L"lb_noresult");
    lineItem_ = FindSubControl(L"line_item");
    loadingBox_ = FindAs<DuiLib::CContainerUI>(this, L"loading_item_container");
    horSep_ = FindSubControl(L"hor_sep");
    ApplyListSetup();
    AttachEvents(true);
    RefreshUnreadPrompts();
}

void CChatListPanel::ApplyListSetup() {
    if (chatList_) {
        chatList_->SetAttribute(L"can_select_when_not_visble", L"true");
        chatlist::ClearScrollBarImages(chatList_);
        ShowVScrollBar(false);
    }
    if (cancelSearch_) {
        cancelSearch_->SetVisible(false);
        SetAccDisplayName(cancelSearch_, LoadResString(61259));
    }
    Show(searchListBox_, false);
    if (searchList_) {
        SetAccDisplayName(searchList_, LoadResString(61097));
        chatlist::ClearScrollBarImages(searchList_);
    }
    if (ctrlTLabel_) ctrlTLabel_->SetText(L"(CTRL+T)");
    Show(horSep_, compact_);
    if (searchBox_) {
        searchBox_->SetLimitText(kSearchBoxLimit);
        searchBox_->SetEventMask(searchBox_->GetEventMask() | ENM_CHANGE);
        SetSearchShortcutPrefix(L"Ctrl+T");
        StyleSearchBox();
    }
}

void CChatListPanel::AttachEvents(bool attach) {
    // DoInit runs before InitControls; the second call attaches what the
    // first could not find yet, and nothing twice.
    if (attach == eventsAttached_ || (attach && !chatList_)) return;
    eventsAttached_ = attach;
    auto notify = DuiLib::MakeDelegate(this, &CChatListPanel::OnListNotify);
    auto scroll = DuiLib::MakeDelegate(this, &CChatListPanel::OnListScroll);
    auto size = DuiLib::MakeDelegate(this, &CChatListPanel::OnListContainerSize);
    auto bind = [attach](DuiLib::CEventSource& source, const DuiLib::CDelegateBase& d) {
        if (attach)
            source += d;
        else
            source -= d;
    };
    if (chatList_) {
        bind(chatList_->OnNotify, notify);
        if (DuiLib::CScrollBarUI* bar = chatList_->GetVerticalScrollBar()) {
            bind(bar->OnEvent, DuiLib::MakeDelegate(this, &CChatListPanel::OnScrollBarEvent));
            bind(bar->OnNotify, scroll);
        }
    }
    for (DuiLib::CControlUI* control : {static_cast<DuiLib::CControlUI*>(promptUp_),
                                        static_cast<DuiLib::CControlUI*>(promptDown_),
                                        static_cast<DuiLib::CControlUI*>(cancelSearch_),
                                        static_cast<DuiLib::CControlUI*>(searchList_)})
        if (control) bind(control->OnNotify, notify);
    if (searchBox_) {
        bind(searchBox_->OnNotify, DuiLib::MakeDelegate(this, &CChatListPanel::OnSearchBoxNotify));
        bind(searchBox_->OnEvent, DuiLib::MakeDelegate(this, &CChatListPanel::OnSearchBoxEvent));
    }
    if (sessionListBox_) bind(sessionListBox_->OnSize, size);
    if (searchListBox_) bind(searchListBox_->OnSize, size);
    if (searchList_) {
        bind(searchList_->OnEvent, DuiLib::MakeDelegate(this, &CChatListPanel::OnSearchListEvent));
        if (DuiLib::CScrollBarUI* bar = searchList_->GetVerticalScrollBar()) bind(bar->OnNotify, scroll);
    }
    bind(OnNotify, notify);
    bind(OnSize, DuiLib::MakeDelegate(this, &CChatListPanel::OnPanelSize));
}

// --- Events ------------------------------------------------------------

bool CChatListPanel::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    const DuiLib::CDuiString& type = msg->sType;
    DuiLib::CControlUI* sender = msg->pSender;
    if (type == DUI_MSGTYPE_ITEMSELECT && sender == chatList_) {
        OnListSelect(static_cast<int>(msg->wParam), static_cast<int>(msg->lParam));
    } else if ((type == L"mouseenter" || type == L"mouseleave") && sender == chatList_) {
        mouseInList_ = type == L"mouseenter";
        StartTimer(kHoverTimer, 300);
    } else if (type == DUI_MSGTYPE_TIMER && sender == this) {
        OnDuiTimer(static_cast<UINT>(msg->wParam));
    } else if (type == DUI_MSGTYPE_CLICK) {
        if (sender == promptUp_)
            JumpToUnreadAbove();
        else if (sender == promptDown_)
            JumpToUnreadBelow();
        else if (sender == cancelSearch_)
            ClearSearch();
    } else if (type == L"listupdated" && sender == chatList_) {
        CHVWndContainer& container = CHVWndContainer::GetInstance();
        if (container.IsTooltipWithCloseVisible())
            if (CChatPageController* page = GetChatPageController()) page->UpdateFirstUseTooltip();
        const bool tipShown = container.IsTooltipWithCloseVisible();
        if (!tipShown && container.IsAppTemplateContentEditWndVisible() && CategoryHeader(3))
            container.CloseAppTemplateContentEditWnd();
    } else if (type == DUI_MSGTYPE_KILLFOCUS && sender == chatList_) {
        StartTimer(kFocusLossTimer, 10);
    }
    if (sender && (sender == chatList_ || sender == searchList_)) StartTimer(kVisibleRangeTimer, 500);
    return true;
}

bool CChatListPanel::OnScrollBarEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (!event || !chatList_) return true;
    if (event->Type == DuiLib::UIEVENT_MOUSEENTER || event->Type == DuiLib::UIEVENT_MOUSELEAVE) {
        DuiLib::TEventUI copy = *event;
        copy.pSender = chatList_;
        chatList_->DoEvent(copy);
    }
    return true;
}

bool CChatListPanel::OnListScroll(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"listscroll") return true;
    HideAddMenu();
    chatlist::CloseSessionMenus();
    StartDuiTimer(kPromptsTimer, 1000);
    return true;
}

bool CChatListPanel::OnListContainerSize(void*) {
    RefreshUnreadPrompts();
    if (listController_) listController_->OnListContainerSized();
    return true;
}

bool CChatListPanel::OnSearchListEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    // Up and Down move through the results from the panel's filter.
    if (event && event->Type == DuiLib::UIEVENT_KEYDOWN && (event->chKey == VK_UP || event->chKey == VK_DOWN))
        return false;
    return true;
}

bool CChatListPanel::OnPanelSize(void*) {
    if (compact_) StartDuiTimer(kPromptsSoonTimer, 100);
    return true;
}

void CChatListPanel::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_SETFOCUS && msg.pSender && searchListBox_ && searchListBox_->IsVisible()) {
        RECT mine = GetPos(), theirs = msg.pSender->GetPos(), common = {};
        if (!::IsRectEmpty(&mine) && !::IsRectEmpty(&theirs) && !::IntersectRect(&common, &mine, &theirs))
            StartTimer(kLeaveSearchTimer, 100);
    } else if (msg.sType == L"sep_area_drag" && msg.pSender && (msg.pSender == this || msg.pSender == GetParent())) {
        // The separator is the panel's own edge or that of the pane holding
        // it; either way its width is the list's, which then follows it
        // within the list's bounds.
        if (listController_) {
            listController_->OnListWidthDragged(msg.pSender->GetFixedWidth());
            listController_->OnListContainerSized();
        }
    }
}

void CChatListPanel::OnListSelect(int newIndex, int oldIndex) {
    CChatListItem* row = GetRowAt(newIndex);
    const Text previous = selectedId_;
    selectedId_ = row ? row->GetSessionId() : Text();
    if (selectedId_.CompareNoCase(previous.c_str()) != 0) {
        previousSelectedId_ = previous;
        SendViewEvent(kChatListEventSelectionLeft, 1, reinterpret_cast<INT_PTR>(&previous));
    }
    // The controller may have emptied or refilled the list meanwhile: then
    // what is selected now is the selected row, and nothing more is done.
    if (!chatList_ || chatList_->GetCurSel() != newIndex || GetRowAt(newIndex) != row) {
        CChatListItem* now = GetSelectedRow();
        selectedId_ = now ? now->GetSessionId() : Text();
        return;
    }
    if (row && row->GetKind() != kChatListCategoryHeader) UpdateSelectedRowAccName(row, GetRowAt(oldIndex));
}

bool CChatListPanel::SendViewEvent(int event, int code, INT_PTR data) {
    CPTUIEventHandlerBase* handler = GetEventHandler();
    if (!handler) return false;
    BOOL handled = FALSE;
    handler->OnViewEvent(event, code, data, &handled);
    return handled != FALSE;
}

INT_PTR CChatListPanel::RowEventData(CChatListItem* row) { return reinterpret_cast<INT_PTR>(row); }

// --- Timers ------------------------------------------------------------

void CChatListPanel::StartTimer(TimerSlot slot, UINT elapseMs) { SetTimerOn(timers_[slot], elapseMs, this); }

void CChatListPanel::StopTimer(TimerSlot slot) { KillTimerOf(timers_[slot]); }

void CChatListPanel::StartDuiTimer(UINT id, UINT elapseMs) {
    if (!m_pManager) return;
    m_pManager->KillTimer(this, id);
    if (m_pManager->SetTimer(this, id, elapseMs)) duiTimers_.insert(id);
}

void CChatListPanel::StopDuiTimer(UINT id) {
    if (m_pManager && duiTimers_.count(id)) m_pManager->KillTimer(this, id);
    duiTimers_.erase(id);
}

bool CChatListPanel::IsDuiTimerRunning(UINT id) const { return duiTimers_.count(id) != 0; }

void CChatListPanel::OnDuiTimer(UINT id) {
    switch (id) {
    case kPromptsTimer:
        StopDuiTimer(id);
        StartTimer(kVisibleRangeTimer, 500);
        RefreshUnreadPrompts();
        break;
    case kPromptsSoonTimer:
        StopDuiTimer(id);
        RefreshUnreadPrompts();
        break;
    case kAddMenuHideTimer:
        StopDuiTimer(id);
        HideAddMenu();
        break;
    case kServerSearchTimer:
        OnServerSearchTimer();
        break;
    default:
        break;
    }
}

void CChatListPanel::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    int slot = 0;
    while (slot < kTimerCount && timers_[slot] != timerId) ++slot;
    if (slot == kTimerCount || timerId == 0) return;
    StopTimer(static_cast<TimerSlot>(slot));
    switch (slot) {
    case kSearchDebounceTimer:
        RunSearch();
        break;
    case kOpenTimer:
        OnOpenTimer();
        break;
    case kHoverTimer:
        ShowVScrollBar(mouseInList_);
        break;
    case kVisibleRangeTimer:
        RefreshPresenceOfVisibleRows();
        SubscribeVisiblePresence();
        break;
    case kSearchResultsTimer:
        RebuildResults();
        break;
    case kFocusLossTimer:
        if (listController_) listController_->OnItemAccFocus();
        break;
    case kLeaveSearchTimer:
        ShowSearchList(false);
        break;
    case kSendFailRetryTimer:
        RefreshSendFailStates();
        break;
    default:
        break;
    }
}

void CChatListPanel::RestartVisibleRangeTimer() { StartTimer(kVisibleRangeTimer, 500); }
