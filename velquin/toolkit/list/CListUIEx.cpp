// The extended list: life cycle, attributes, events, hover and selection.
#include "list/CListUIEx.h"

#include <cwchar>
#include <memory>

#include "window/SharedManagerHandlers.h"

namespace {

bool IsMouseEvent(int type) {
    return type > DuiLib::UIEVENT__MOUSEBEGIN && type < DuiLib::UIEVENT__MOUSEEND;
}

bool IsTrue(LPCTSTR value) {
    return value && wcscmp(value, L"true") == 0;
}

DuiLib::IListItemUI* ListItemOf(DuiLib::CControlUI* control) {
    return control ? static_cast<DuiLib::IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
}

// The lists of one window that hold a painted selection share one notifier:
// only a focus change concerns them, and only while they have a selection to
// drop, so the window's notices pass one entry and a focus change visits
// those lists alone, however many (one per open conversation) it holds.
class ListFocusWatcher : public DuiLib::INotifyUI {
public:
    explicit ListFocusWatcher(DuiLib::CPaintManagerUI*) {}
    void Notify(DuiLib::TNotifyUI& msg) override {
        if (msg.sType != DUI_MSGTYPE_SETFOCUS) return;
        // A list may go while another drops its selection, the last one
        // taking this watcher with it.
        std::weak_ptr<int> alive(life_);
        using Step = DuiLib::CHandlerList<CListUIEx>::Step;
        lists.ForEach([&](CListUIEx* list) {
            list->Notify(msg);
            return alive.expired() ? Step::Gone : Step::Next;
        });
    }
    bool Empty() const { return lists.Empty(); }
    DuiLib::CHandlerList<CListUIEx> lists;

private:
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

CSharedManagerHandlers<ListFocusWatcher>& FocusWatchers() {
    static CSharedManagerHandlers<ListFocusWatcher> watchers;
    return watchers;
}

void WatchFocus(DuiLib::CPaintManagerUI* manager, CListUIEx* list, bool watch) {
    if (!manager) return;
    if (watch) {
        FocusWatchers().Join(manager).lists.Add(list);
    } else if (ListFocusWatcher* watcher = FocusWatchers().Find(manager)) {
        watcher->lists.Remove(list);
        FocusWatchers().DropIfEmpty(manager);
    }
}

}  // namespace

// The list hears its own layouts from the start: a list that is the root of
// its window is never initialised, and would miss them otherwise. Its rows
// are placed by it alone, so a page of rows added re-stacks just those.
CListUIEx::CListUIEx() : CListUI(true) {
    OnNotify += DuiLib::MakeDelegate(this, &CListUIEx::OnListNotify);
    SetIncrementalLayout(true);
}

CListUIEx::~CListUIEx() {
    WatchFocus(m_pManager, this, false);
    if (subscribedBar_) subscribedBar_->OnNotify -= DuiLib::MakeDelegate(this, &CListUIEx::OnListNotify);
    OnNotify -= DuiLib::MakeDelegate(this, &CListUIEx::OnListNotify);
    ClearScrollAnchor();
    SetDelayedDestroy(false);
    dockItems_.clear();
    CListUI::RemoveAll();
    for (auto& entry : contexts_) delete entry.second;
    contexts_.clear();
}

LPCTSTR CListUIEx::GetClass() const {
    return L"ListUIEx";
}

LPVOID CListUIEx::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"ListEx") == 0) return this;
    return CListUI::GetInterface(pstrName);
}

void CListUIEx::SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit) {
    WatchFocus(m_pManager, this, false);
    // A notification posted to the manager left behind may never come.
    if (pManager != m_pManager) rangeChangePosted_ = false;
    CListUI::SetManager(pManager, pParent, bInit);
    WatchFocus(m_pManager, this, selectContent_ && paintedFirst_ >= 0 && paintedSecond_ >= 0);
}

void CListUIEx::SetPaintedRange(int first, int second) {
    paintedFirst_ = first;
    paintedSecond_ = second;
    // Only a list with a painted selection it drops on a focus change has
    // anything to do then: the others stay out of the window's watcher.
    WatchFocus(m_pManager, this, selectContent_ && first >= 0 && second >= 0);
}

void CListUIEx::DoInit() {
    CListUI::DoInit();
    if (DuiLib::CScrollBarUI* bar = GetVerticalScrollBar(); bar && bar != subscribedBar_) {
        bar->OnNotify += DuiLib::MakeDelegate(this, &CListUIEx::OnListNotify);
        subscribedBar_ = bar;
    }
    OnNotify -= DuiLib::MakeDelegate(this, &CListUIEx::OnListNotify);
    OnNotify += DuiLib::MakeDelegate(this, &CListUIEx::OnListNotify);
}

void CListUIEx::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal) {
    DuiLib::CScrollBarUI* before = GetVerticalScrollBar();
    CListUI::EnableScrollBar(bEnableVertical, bEnableHorizontal);
    DuiLib::CScrollBarUI* after = GetVerticalScrollBar();
    if (after == before) return;
    // The bar the list listened to is gone with the old one.
    if (before == subscribedBar_) subscribedBar_ = nullptr;
    if (after) {
        after->OnNotify += DuiLib::MakeDelegate(this, &CListUIEx::OnListNotify);
        subscribedBar_ = after;
    }
}

void CListUIEx::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (!pstrName) return;
    const wchar_t* value = pstrValue ? pstrValue : L"";
    if (wcscmp(pstrName, L"selectcontent") == 0) {
        selectContent_ = IsTrue(value);
    } else if (wcscmp(pstrName, L"dockitem") == 0) {
        // Each word found sets its flag and clears the other of its edge.
        if (wcsstr(value, L"top_single")) dockMode_ = (dockMode_ & ~kDockTopMulti) | kDockTopSingle;
        if (wcsstr(value, L"top_multi")) dockMode_ = (dockMode_ & ~kDockTopSingle) | kDockTopMulti;
        if (wcsstr(value, L"bottom_single")) dockMode_ = (dockMode_ & ~kDockBottomMulti) | kDockBottomSingle;
        if (wcsstr(value, L"bottom_multi")) dockMode_ = (dockMode_ & ~kDockBottomSingle) | kDockBottomMulti;
    } else if (wcscmp(pstrName, L"autovanchor") == 0) {
        autoVerticalAnchor_ = IsTrue(value);
    } else if (wcscmp(pstrName, L"can_select_when_not_visble") == 0) {
        if (IsTrue(value)) selectInvisible_ = true;
    } else if (wcscmp(pstrName, L"ensureselectitemvisible") == 0) {
        ensureSelectedVisible_ = IsTrue(value);
    } else if (wcscmp(pstrName, L"scrollspeed") == 0) {
        wchar_t* end = nullptr;
        const long speed = wcstol(value, &end, 10);
        // Not a number: the line size stays as it is.
        if (end != value && speed > 0) SetItemHeight(Scale(static_cast<int>(speed)));
    } else if (wcscmp(pstrName, L"autoheight") == 0) {
        autoHeight_ = IsTrue(value);
    } else {
        CListUI::SetAttribute(pstrName, pstrValue);
    }
}

void CListUIEx::DoEvent(DuiLib::TEventUI& event) {
    if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
        if (m_pParent) m_pParent->DoEvent(event);
        else CVerticalLayoutUI::DoEvent(event);
        return;
    }
    std::weak_ptr<int> alive = GetLifeToken();
    if (selectContent_) {
        HandleContentSelection(event);
        if (alive.expired()) return;
    }
    switch (event.Type) {
    case DuiLib::UIEVENT_KEYDOWN: {
        if (inputLocked || !IsKeyboardEnabled()) return;
        const UINT key = event.chKey ? static_cast<UINT>(event.chKey) : static_cast<UINT>(event.wParam);
        if (::GetKeyState(VK_CONTROL) < 0) {
            if (key == 'A') SelectAllItems();
            else if (key == 'C') CopySelectedContent();
            if (alive.expired()) return;
        }
        break;
    }
    case DuiLib::UIEVENT_MOUSELEAVE:
    case DuiLib::UIEVENT_MOUSEENTER:
        if (IsEnabled() && m_pManager) {
            m_pManager->SendNotify(this, event.Type == DuiLib::UIEVENT_MOUSEENTER ? L"mouseenter" : L"mouseleave");
            if (alive.expired()) return;
        }
        break;
    case DuiLib::UIEVENT_SCROLLWHEEL: {
        // Listeners are told the direction: 0 (SB_LINEUP) towards the top.
        const WPARAM direction = static_cast<short>(HIWORD(event.wParam)) > 0 ? SB_LINEUP : SB_LINEDOWN;
        if (m_pManager) m_pManager->SendNotify(this, L"ExtendedListScrollWheel", direction, event.lParam);
        if (alive.expired()) return;
        DuiLib::CScrollBarUI* bar = GetVerticalScrollBar();
        if (!inputLocked && bar && bar->IsVisible()) break;
        // An inner list that cannot scroll lets its container scroll.
        if (m_pParent) m_pParent->DoEvent(event);
        return;
    }
    default:
        break;
    }
    CListUI::DoEvent(event);
}

void CListUIEx::PreviewItemEvent(DuiLib::TEventUI& event) {
    if (selectContent_) HandleContentSelection(event);
}

void CListUIEx::OnHoverItemChanged(int iIndex) {
    std::weak_ptr<int> alive = GetLifeToken();
    CListUI::OnHoverItemChanged(iIndex);
    const int old = hovered_;
    hovered_ = iIndex;
    if (iIndex != old)
        if (DuiLib::IListItemUI* row = ListItemOf(GetItemAt(old))) row->HoverItem(false);
    if (alive.expired()) return;
    if (m_pManager)
        m_pManager->SendNotify(this, L"ExtendedListHoverItemChanged", static_cast<WPARAM>(iIndex),
                               static_cast<LPARAM>(old));
}

bool CListUIEx::SelectItem(int iIndex, bool bTakeFocus, bool bByKeyboard) {
    return SelectItemEx(iIndex, bTakeFocus, bByKeyboard, ensureSelectedVisible_);
}

bool CListUIEx::SelectItemQuiet(int index, bool takeFocus, bool ensureVisible) {
    const bool before = quietSelect_;
    quietSelect_ = true;
    std::weak_ptr<int> alive = GetLifeToken();
    const bool selected = SelectItemEx(index, takeFocus, false, ensureVisible);
    if (!alive.expired()) quietSelect_ = before;
    return selected;
}

bool CListUIEx::SelectItemEx(int index, bool takeFocus, bool byKeyboard, bool ensureVisible) {
    if (index == m_iCurSel) return true;
    const int previous = m_iCurSel;
    if (previous >= 0) {
        m_iCurSel = -1;
        if (DuiLib::IListItemUI* row = ListItemOf(GetItemAt(previous))) row->Select(false, false);
    }
    DuiLib::CControlUI* item = index >= 0 ? GetItemAt(index) : nullptr;
    if (!item) return false;
    if (!selectInvisible_ && !item->IsNativeVisible()) return false;
    DuiLib::IListItemUI* row = ListItemOf(item);
    if (!row || !item->IsEnabled()) return false;
    m_iCurSel = index;
    if (!row->Select(true, false)) {
        m_iCurSel = -1;
        return false;
    }
    if (ensureVisible || byKeyboard) {
        ScrollItemIntoView(index, 6, true, 0);
        if (byKeyboard) row->HoverItem(true);
    }
    std::weak_ptr<int> alive = GetLifeToken();
    std::weak_ptr<int> itemAlive = item->GetLifeToken();
    if (takeFocus) item->SetFocus();
    if (alive.expired()) return true;
    SetLatestSelectByKeyboard(byKeyboard);
    if (m_pManager && !quietSelect_)
        m_pManager->SendNotify(this, DUI_MSGTYPE_ITEMSELECT, static_cast<WPARAM>(index), previous);
    // A handler may have removed the item (or the list) meanwhile.
    if (alive.expired()) return true;
    if ((!itemAlive.expired() && item->IsFocused()) || IsFocused()) NotifyGotAccFocus();
    return true;
}

SIZE CListUIEx::EstimateSize(SIZE szAvailable, bool bScaled) {
    if (!autoHeight_) return CControlUI::EstimateSize(szAvailable, bScaled);
    SIZE available = szAvailable;
    if (!bScaled) available = {Scale(available.cx), Scale(available.cy)};
    const int fixedWidth = GetFixedWidth(true);
    if (fixedWidth > 0 && available.cx >= fixedWidth) available.cx = fixedWidth;
    const RECT inset = GetInset(true);
    int width = available.cx - inset.left - inset.right;
    DuiLib::CScrollBarUI* horizontal = GetHorizontalScrollBar();
    if (horizontal && horizontal->IsVisible()) width += horizontal->GetScrollRange();
    const int height = available.cy - inset.top - inset.bottom;
    int total = inset.top + inset.bottom;
    for (int i = 0; i < GetCount(); ++i) {
        DuiLib::CControlUI* item = GetItemAt(i);
        if (!item->IsVisible() || item->IsFloat()) continue;
        const RECT padding = item->GetPadding(true);
        total += padding.top + padding.bottom + item->EstimateSize({width, height}, true).cy;
    }
    SetFixedHeight(total, false);
    SIZE result = {width, total};
    if (!bScaled) result = {Unscale(result.cx), Unscale(result.cy)};
    return result;
}

void CListUIEx::NotifyParentOfSize() {
    if (autoHeight_) NeedParentUpdate();
}

void CListUIEx::SetContext(const std::wstring& key, IListExContext* context) {
    auto it = contexts_.find(key);
    if (it == contexts_.end()) {
        contexts_.emplace(key, context);
        return;
    }
    if (it->second != context) delete it->second;
    it->second = context;
}

IListExContext* CListUIEx::GetContext(const std::wstring& key) const {
    auto it = contexts_.find(key);
    return it == contexts_.end() ? nullptr : it->second;
}

void CListUIEx::Notify(DuiLib::TNotifyUI& msg) {
    // Focus moving elsewhere in the window drops the content selection.
    if (msg.sType != DUI_MSGTYPE_SETFOCUS || !selectContent_) return;
    if (paintedFirst_ < 0 || paintedSecond_ < 0) return;
    for (DuiLib::CControlUI* c = msg.pSender; c; c = c->GetParent())
        if (c == this) return;
    UnselectAllItems();
}
