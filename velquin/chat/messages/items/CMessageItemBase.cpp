#include "chat/messages/items/CMessageItemBase.h"

#include <vector>

#include "chat/messages/list/CMessageRichEditPool.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"
#include "host/IHVPTAppAPI.h"

namespace {

bool Meets(const RECT& a, const RECT& b) {
    RECT both;
    return ::IntersectRect(&both, &a, &b) != FALSE;
}

// Whether `a` and `b` both lie above or below the band that is `list`'s
// rectangle grown by its height above and below.
bool BothOutsideBand(CListUIEx* list, const RECT& a, const RECT& b) {
    const RECT view = list->GetPos();
    const LONG height = view.bottom - view.top;
    const LONG top = view.top - height, bottom = view.bottom + height;
    auto outside = [top, bottom](const RECT& r) { return r.bottom <= top || r.top >= bottom; };
    return outside(a) && outside(b);
}

}  // namespace

LPCTSTR CMessageItemBase::GetClass() const { return L"MessageItemBase"; }

LPVOID CMessageItemBase::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"MessageItemBase") == 0) return this;
    if (pstrName && wcscmp(pstrName, DuiLib::kDeferredRowShiftInterface) == 0) return &deferredShift_;
    if (pstrName && wcscmp(pstrName, DuiLib::kChildLayoutDeferredInterface) == 0)
        return SkipsChildLayout() ? this : nullptr;
    if (pstrName && wcscmp(pstrName, L"AccListItemContainer") == 0) return static_cast<IAccListItemContainerImpl*>(this);
    return CListContainerElementUI::GetInterface(pstrName);
}

DuiLib::CAccProxy* CMessageItemBase::GetAccProxyObject() {
    if (!accProxy_ && DuiLib::CAccProxy::IsAccessibilityEnabled())
        accProxy_.reset(new DuiLib::CAccListItemContainerProxy(this));
    return accProxy_.get();
}

DuiLib::CDuiString CMessageItemBase::GetAccDisplayName() { return GetAccessibleText().c_str(); }

// Moves, presses and releases reach the list, which selects content across
// its rows with them, once: the element shows them to its owner first. A
// second delivery made every release look like the second of a
// double-click.
void CMessageItemBase::DoEvent(DuiLib::TEventUI& event) {
    EnsureWhole();
    CListContainerElementUI::DoEvent(event);
}

const RECT& CMessageItemBase::GetPos() const {
    const_cast<CMessageItemBase*>(this)->TakeDeferredShift();
    return m_rcItem;
}

// Rows hidden or floating are not moved by a scroll.
void CMessageItemBase::TakeDeferredShift() {
    SIZE owed;
    if (deferredShift_.Take(owed) && IsVisible() && !IsFloat()) Move(owed, false);
}

SIZE CMessageItemBase::GetChildrenLag() const {
    GetPos();
    return childrenLag_;
}

DuiLib::CControlUI* CMessageItemBase::FindControl(DuiLib::FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) {
    TakeDeferredShift();
    // A point on a light row finds its children. Walks over the whole tree
    // (the manager's name map, reaping) leave light rows light.
    if ((uFlags & UIFIND_HITTEST) && pData && ::PtInRect(&m_rcItem, *static_cast<POINT*>(pData))) EnsureWhole();
    return CListContainerElementUI::FindControl(Proc, pData, uFlags);
}

void CMessageItemBase::DoPaint(HDC hDC, const RECT& rcPaint) {
    TakeDeferredShift();
    if (!Meets(rcPaint, m_rcItem)) return;
    EnsureWhole();
    painted_ = true;
    CListContainerElementUI::DoPaint(hDC, rcPaint);
    auto* list = dynamic_cast<DuiLib::CListUI*>(GetOwner());
    if (!list || !IsSelected() || !list->IsFocused() || !list->IsLatestSelectByKeyboard()) return;
    RECT focus = m_rcItem;
    focus.left += 4;
    focus.right -= 4;
    DuiLib::CRenderEngine::DrawFocusIndicator(hDC, focus, GetFocusBorderColor());
}

void CMessageItemBase::SetPos(RECT rc, bool bNeedInvalidate) {
    TakeDeferredShift();
    UpdateNearState(rc);
    CListUIEx* list = GetMainList();
    bool wasOff = false;
    bool staysOff = false;
    if (list) {
        const RECT view = list->GetPos();
        wasOff = !Meets(m_rcItem, view);
        staysOff = !Meets(rc, view);
    }
    if (!needsFullLayout_ && !fullLayoutForced_ && wasOff && staysOff && !::IsRectEmpty(&m_rcItem)) {
        childrenLag_.cx += rc.left - m_rcItem.left;
        childrenLag_.cy += rc.top - m_rcItem.top;
        CControlUI::SetPos(rc, bNeedInvalidate);
        OnLayoutDone(true);
    } else {
        CListContainerElementUI::SetPos(rc, bNeedInvalidate);
        childrenLag_ = {0, 0};
        OnLayoutDone(false);
        needsFullLayout_ = false;
    }
    UpdateViewportState();
    if (!ensureVisiblePending_) return;
    ensureVisiblePending_ = false;
    auto* owner = dynamic_cast<CListUIEx*>(GetOwner());
    if (owner && m_rcItem.bottom - m_rcItem.top > ensureVisibleThreshold_)
        owner->ScrollItemIntoView(GetIndex(), 6, false, 0);
    ensureVisibleThreshold_ = 0;
}

void CMessageItemBase::Move(SIZE szOffset, bool bNeedInvalidate) {
    TakeDeferredShift();
    RECT rc = m_rcItem;
    ::OffsetRect(&rc, szOffset.cx, szOffset.cy);
    CListUIEx* list = GetMainList();
    // A row that was far from the view and stays so changes nothing but its
    // place: a list scrolling thousands of rows pays little for those.
    const bool staysFar = list && !nearViewport_ && !inViewport_ && !needsFullLayout_ && !fullLayoutForced_ &&
                          BothOutsideBand(list, m_rcItem, rc);
    if (!staysFar) UpdateNearState(rc);
    const bool wasIn = !staysFar && list && Meets(m_rcItem, list->GetPos());
    const bool nowIn = !staysFar && list && Meets(rc, list->GetPos());
    if (!list || (wasIn && nowIn) || needsFullLayout_ || fullLayoutForced_) {
        CListContainerElementUI::Move(szOffset, bNeedInvalidate);
    } else if (nowIn) {
        SetPos(rc, bNeedInvalidate);  // its children stayed where it left view
        return;
    } else {
        childrenLag_.cx += szOffset.cx;
        childrenLag_.cy += szOffset.cy;
        CControlUI::SetPos(rc, bNeedInvalidate);
        OnLayoutDone(true);
    }
    if (!staysFar) UpdateViewportState();
}

void CMessageItemBase::SetVisible(bool bVisible) {
    TakeDeferredShift();
    if (IsVisible() == bVisible) return;
    CListContainerElementUI::SetVisible(bVisible);
    UpdateNearState(m_rcItem);
    UpdateViewportState();
}

void CMessageItemBase::SetInternVisible(bool bVisible) {
    TakeDeferredShift();
    if (m_bInternVisible == bVisible) return;
    CListContainerElementUI::SetInternVisible(bVisible);
    UpdateNearState(m_rcItem);
    UpdateViewportState();
}

void CMessageItemBase::SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit) {
    TakeDeferredShift();
    CListContainerElementUI::SetManager(pManager, pParent, bInit);
    UpdateNearState(m_rcItem);
    if (pManager) {
        UpdateViewportState();
    } else {
        OnViewportVisibilityChanged(false);
        inViewport_ = false;
    }
}

DuiLib::CRichEditUI* CMessageItemBase::GetBodyEdit() { return bodyEdit_ ? bodyEdit_ : ProvideBodyEdit(); }

// The band is the list's rectangle grown by its height above and below.
bool CMessageItemBase::IsNearAt(const RECT& rc) {
    if (!GetManager() || !IsVisible()) return false;
    CListUIEx* list = GetMainList();
    if (!list) return false;
    RECT band = list->GetPos();
    const LONG height = band.bottom - band.top;
    band.top -= height;
    band.bottom += height;
    if (!Meets(rc, band)) return false;
    CMessageItemBase* top = GetTopLevelItem();
    return !top || top == this || top->IsNearViewport();
}

void CMessageItemBase::UpdateNearState(const RECT& rc) {
    const bool nearNow = IsNearAt(rc);
    if (nearNow == nearViewport_) return;
    nearViewport_ = nearNow;
    OnNearViewportChanged(nearNow);
    // Comments inside a thread row that leaves are not moved with it.
    if (!nearNow) LeaveNestedRows(this);
}

void CMessageItemBase::LeaveNestedRows(DuiLib::CControlUI* control) {
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(control);
    for (int i = 0; container && i < container->GetCount(); ++i) {
        DuiLib::CControlUI* child = container->GetItemAt(i);
        if (auto* row = dynamic_cast<CMessageItemBase*>(child)) row->UpdateNearState(row->GetPos());
        else LeaveNestedRows(child);
    }
}

void CMessageItemBase::SetTimes(int64_t seconds, int64_t sortMs) { times_ = {seconds, sortMs}; }

const CMessageItemBase::Times& CMessageItemBase::GetTimes() { return times_; }

int64_t CMessageItemBase::GetSortTimeMs() {
    const Times& times = GetTimes();
    return times.second != 0 ? times.second : times.first * 1000;
}

void CMessageItemBase::RequestEnsureVisible(int thresholdPx) {
    ensureVisiblePending_ = true;
    ensureVisibleThreshold_ = thresholdPx;
}

void CMessageItemBase::SetOwner(DuiLib::CControlUI* pOwner) {
    CListContainerElementUI::SetOwner(pOwner);
    mainListKnown_ = false;
}

// Each row asks for it several times per move of a scroll step, so the top
// row finds its list once per owner.
CListUIEx* CMessageItemBase::GetMainList() {
    CMessageItemBase* top = GetTopLevelItem();
    if (!top) return nullptr;
    if (!top->mainListKnown_) {
        top->mainList_ = dynamic_cast<CListUIEx*>(top->GetOwner());
        top->mainListLife_ = top->mainList_ ? top->mainList_->GetLifeToken() : std::weak_ptr<int>();
        top->mainListKnown_ = true;
    }
    return top->mainListLife_.expired() ? nullptr : top->mainList_;
}

bool CMessageItemBase::IsInListViewport() {
    CListUIEx* list = GetMainList();
    return list && Meets(GetPos(), list->GetPos()) && IsVisible();
}

// As SetPos decides: a row off-screen lays its children out once it comes
// into view.
bool CMessageItemBase::SkipsChildLayout() {
    CListUIEx* list = GetMainList();
    const RECT& at = GetPos();
    return list && !needsFullLayout_ && !fullLayoutForced_ && !::IsRectEmpty(&at) && !Meets(at, list->GetPos());
}

void CMessageItemBase::UpdateViewportState() {
    const bool now = IsInListViewport();
    if (now == inViewport_) return;
    inViewport_ = now;
    OnViewportVisibilityChanged(now);
}

// L is the main list's rectangle, R the row's; 20 and 60 are logical.
bool CMessageItemBase::IsSufficientlyVisible() {
    CListUIEx* list = GetMainList();
    if (!inViewport_ || !list) return false;
    const RECT L = list->GetPos();
    const RECT& R = GetPos();
    const int nearPx = Scale(20);
    const int farPx = Scale(60);
    if (R.top >= L.top) return R.bottom <= L.bottom || L.bottom - R.top > farPx;
    if (R.bottom - L.top > nearPx) return true;
    if (R.bottom <= L.bottom) return false;
    return L.bottom - R.top > farPx;
}

void CMessageItemBase::SetAsSelectionAnchor(bool flag) {
    CMessageItemBase* top = GetTopLevelItem();
    for (CMessageItemBase* row = this; row;) {
        auto* list = dynamic_cast<CListUIEx*>(row->GetOwner());
        if (!list) return;
        list->SetSelectionAnchor(row->GetIndex());
        (void)flag;
        if (row == top) return;
        // The comment list sits inside the thread row that holds it.
        CMessageItemBase* next = nullptr;
        for (DuiLib::CControlUI* up = list->GetParent(); up && !next; up = up->GetParent())
            next = dynamic_cast<CMessageItemBase*>(up);
        row = next;
    }
}

void CMessageItemBase::ScrollIntoView(unsigned mode, bool useGivenOffset, int offset) {
    CListUIEx* list = GetMainList();
    CMessageItemBase* top = GetTopLevelItem();
    if (!list || !top) return;
    // Rows measured after the first paint take their heights before any
    // row is brought into view.
    if (std::shared_ptr<CMessageRichEditPool> pool = CMessageRichEditPool::ForList(list)) pool->MeasureDeferred();
    if (top == this) {
        list->ScrollItemIntoView(GetIndex(), mode, useGivenOffset, offset);
        return;
    }
    top->SetNeedsFullLayout();
    list->ScrollControlIntoView(this, mode, useGivenOffset, offset);
}

int64_t CMessageItemBase::GetThreadTimeMs() {
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    if (!threads) return 0;
    const int64_t ms = threads->GetThreadTimeMs(GetSessionId(), GetMessageId());
    return ms != 0 ? ms : GetTimes().first * 1000;
}

int64_t CMessageItemBase::GetThreadValue() {
    CChatSessionService* service = GetChatSessionService();
    IHostThreadData* threads = service ? service->GetThreadData() : nullptr;
    return threads ? threads->GetMessageThreadTime(GetSessionId(), GetMessageId()) : 0;
}

int64_t CMessageItemBase::GetServerTimeMs() {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return 0;
    IHostMessage* message = service->GetMessage(GetSessionId(), GetMessageId());
    const int64_t ms = message ? message->GetServerTimeMs() : 0;
    return ms != 0 ? ms : GetTimes().first * 1000;
}

void CMessageItemBase::UngroupNextItem() {
    auto* list = dynamic_cast<DuiLib::CListUI*>(GetOwner());
    if (!list) return;
    const int next = list->GetItemIndex(this) + 1;
    if (next <= 0 || next >= list->GetCount()) return;
    if (auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(next))) row->ClearGroupedWithPrevious();
}

DuiLib::CControlUI* CMessageItemBase::FindNamed(DuiLib::CControlUI* root, const wchar_t* name) {
    DuiLib::CControlUI* found = nullptr;
    FindNamed(root, &name, &found, 1);
    return found;
}

// A row's layout has dozens of controls and a row looks up a dozen names
// as it is built: each control's name is read once for all of them.
void CMessageItemBase::FindNamed(DuiLib::CControlUI* root, const wchar_t* const* names, DuiLib::CControlUI** found,
                                 size_t count) {
    for (size_t i = 0; i < count; ++i) found[i] = nullptr;
    size_t missing = count;
    std::vector<DuiLib::CControlUI*> stack;
    if (root) stack.push_back(root);
    while (!stack.empty() && missing > 0) {
        DuiLib::CControlUI* control = stack.back();
        stack.pop_back();
        const DuiLib::CDuiString name = control->GetName();
        for (size_t i = 0; i < count && !name.IsEmpty(); ++i) {
            if (!found[i] && names[i] && name == names[i]) {
                found[i] = control;
                --missing;
            }
        }
        // Children in reverse: the walk keeps their order.
        if (auto* container = dynamic_cast<DuiLib::CContainerUI*>(control)) {
            for (int i = container->GetCount() - 1; i >= 0; --i) stack.push_back(container->GetItemAt(i));
        }
    }
}

bool IsThreadDataReady() {
    CChatDataManager* data = GetChatDataManager();
    return data && data->IsThreadDataEnabled();
}

bool CMessageItemBase::HasLocalHostFile(bool providerFile) {
    CChatDataManager* data = GetChatDataManager();
    if (!data || !data->IsFileServiceState1() || data->IsFileRestricted() || data->IsPolicyMode2()) return false;
    if (GetE2EState() != 0) return false;
    if (providerFile) return true;
    void* file = nullptr;
    Text fileId;
    FindMessageFileObject(GetSessionId(), GetMessageId(), file, &fileId);
    ReleaseHostFileObject(file);
    Text path;
    IHVFileObjectProvider* files = GetHostAppAPISlot22();
    return file && files && files->LookupFile(fileId, path) && !path.IsEmpty();
}
