#include "UIlib.h"
#include "UIDeferredLayout.h"
#include "UIOpaqueCover.h"
#include "core/ContainerInternal.h"
#include "core/UIParse.h"
#include "layout/StackMemo.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace DuiLib {

namespace {
// The opaque covers of the paint in progress, in the order they were laid
// down, each with the DC it is painted on: a control anywhere below the
// children a cover lies over is clipped out wholly when its rectangle lies
// within it, so it need not paint at all.
struct PaintCover {
    HDC dc;
    RECT rc;
};
std::vector<PaintCover>& ActivePaintCovers()
{
    static std::vector<PaintCover> covers;
    return covers;
}

bool RectWithin(const RECT& inner, const RECT& outer)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

bool UnderActiveCover(HDC dc, const RECT& pos)
{
    for (const PaintCover& cover : ActivePaintCovers())
        if (cover.dc == dc && RectWithin(pos, cover.rc)) return true;
    return false;
}

// A list's rows are stacked top to bottom in their order (a vertical layout
// places every visible, non-floating row below the one before it), so the
// rows that meet a band of the list are found by halving the rows instead
// of visiting each: lists use this for their hit test and their painting,
// other containers visit every child.
namespace StackedRows {

// Whether `container` stacks its items as rows and has them all placed (a
// layout still due may have left new rows without a rectangle).
bool Applies(CContainerUI* container)
{
    return !container->IsUpdateNeeded() && container->GetInterface(L"List") != nullptr;
}

bool TakesPart(CControlUI* row) { return row->IsVisible() && !row->IsFloat(); }

// Where a row stands. A row that takes the scroll shifts lazily is not made
// to take them here: rows only looked at (the halving's, which may lie far
// from the view, and the one past the band) stay owing, and stand where
// they were left plus what they owe.
RECT PlaceOf(CControlUI* row)
{
    auto* shift = static_cast<CDeferredRowShift*>(row->GetInterface(kDeferredRowShiftInterface));
    if (!shift) return row->GetPos();
    RECT place = row->CControlUI::GetPos();
    const SIZE owed = shift->Owed();
    ::OffsetRect(&place, owed.cx, owed.cy);
    return place;
}

// The first index from which on rows may reach below `y`: every stacked
// row before it ends at or above `y`.
int FirstEndingBelow(CContainerUI* container, LONG y)
{
    int lo = 0, hi = container->GetCount();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        int at = mid;
        while (at < hi && !TakesPart(container->GetItemAt(at))) ++at;
        if (at == hi) hi = mid;
        else if (PlaceOf(container->GetItemAt(at)).bottom <= y) lo = at + 1;
        else hi = mid;
    }
    return lo;
}

// Visits, in order, the visible rows from the first that may reach below
// `top` to the last that starts above `bottom`.
template <typename Visit>
void ForEachMeeting(CContainerUI* container, LONG top, LONG bottom, Visit visit)
{
    for (int i = FirstEndingBelow(container, top); i < container->GetCount(); ++i) {
        CControlUI* row = container->GetItemAt(i);
        if (!row->IsVisible()) continue;
        if (!row->IsFloat() && PlaceOf(row).top >= bottom) break;
        visit(row);
    }
}

} // namespace StackedRows

// The scroll shift each container owes the rows that take it lazily (see
// UIDeferredLayout.h), and how many of its rows do.
struct TDeferral {
    std::shared_ptr<SIZE> total = std::make_shared<SIZE>(SIZE{0, 0});
    int rows = 0;
};

std::unordered_map<const CControlUI*, TDeferral>& Deferrals()
{
    static std::unordered_map<const CControlUI*, TDeferral> deferrals;
    return deferrals;
}

CDeferredRowShift* DeferredShiftOf(CControlUI* row)
{
    return static_cast<CDeferredRowShift*>(row->GetInterface(kDeferredRowShiftInterface));
}
} // namespace

void CDeferredRowShift::Bind(CControlUI* parent)
{
    std::shared_ptr<const SIZE> total;
    if (parent) {
        auto it = Deferrals().find(parent);
        if (it != Deferrals().end()) total = it->second.total;
    }
    total_ = total;
    paid_ = total_ ? *total_ : SIZE{0, 0};
}

SIZE CDeferredRowShift::Owed() const
{
    if (!total_) return SIZE{0, 0};
    return SIZE{total_->cx - paid_.cx, total_->cy - paid_.cy};
}

bool CDeferredRowShift::Take(SIZE& owed)
{
    if (!total_ || (total_->cx == paid_.cx && total_->cy == paid_.cy)) return false;
    owed = {total_->cx - paid_.cx, total_->cy - paid_.cy};
    paid_ = *total_;
    return true;
}

namespace ContainerInternal {

// A row read takes what it owes. Read here are the rows in the band that a
// row's own nearness and viewport tests look at (the container's rectangle
// grown by its height above and below), and those that were in it before
// the step: every row entering or leaving the band moves with the step.
bool ShiftRowsLazily(CContainerUI* container, SIZE offset)
{
    if (offset.cx != 0 || !StackedRows::Applies(container)) return false;
    auto it = Deferrals().find(container);
    if (it == Deferrals().end() || it->second.rows != container->GetCount()) return false;
    it->second.total->cy += offset.cy;
    const RECT view = container->GetPos();
    const LONG height = view.bottom - view.top;
    for (LONG shift : {LONG{0}, offset.cy}) {
        StackedRows::ForEachMeeting(container, view.top - height + shift, view.bottom + height + shift,
                                    [](CControlUI* row) { row->GetPos(); });
    }
    return true;
}

} // namespace ContainerInternal

DUI_REGISTER_CONTROL(L"Container", CContainerUI)

CContainerUI::CContainerUI() = default;

CContainerUI::~CContainerUI()
{
    m_bDelayedDestroy = false;
    RemoveAll();
    Deferrals().erase(this);
    delete m_pVerticalScrollBar;
    delete m_pHorizontalScrollBar;
}

LPCTSTR CContainerUI::GetClass() const { return L"ContainerUI"; }

LPVOID CContainerUI::GetInterface(LPCTSTR pstrName)
{
    if (pstrName && wcscmp(pstrName, L"IContainer") == 0) return static_cast<IContainerUI*>(this);
    if (pstrName && wcscmp(pstrName, L"Container") == 0) return static_cast<CContainerUI*>(this);
    return CControlUI::GetInterface(pstrName);
}

CControlUI* CContainerUI::GetItemAt(int iIndex) const
{
    return static_cast<CControlUI*>(m_items.GetAt(iIndex));
}

int CContainerUI::GetItemIndex(CControlUI* pControl) const { return m_items.Find(pControl); }

bool CContainerUI::SetItemIndex(CControlUI* pControl, int iIndex)
{
    int cur = m_items.Find(pControl);
    if (cur < 0 || iIndex < 0 || iIndex >= GetCount()) return false;
    m_items.Remove(cur);
    m_items.InsertAt(iIndex, pControl);
    if (m_stack) ++m_stack->version;
    NeedUpdate();
    return true;
}

int CContainerUI::GetCount() const { return m_items.GetSize(); }

bool CContainerUI::Add(CControlUI* pControl)
{
    return pControl && AddAt(pControl, GetCount());
}

bool CContainerUI::AddAt(CControlUI* pControl, int iIndex)
{
    if (!pControl || iIndex < 0 || iIndex > GetCount()) return false;
    if (CDeferredRowShift* shift = DeferredShiftOf(pControl)) {
        ++Deferrals()[this].rows;
        shift->Bind(this);
    }
    if (m_pManager) m_pManager->InitControls(pControl, this);
    else pControl->SetManager(nullptr, this, false);
    if (!IsVisible()) pControl->SetInternVisible(false);
    m_items.InsertAt(iIndex, pControl);
    if (m_pShown && pControl->IsOwnVisible()) m_pShown->push_back(pControl);
    // An incremental stacking measures just the new child.
    if (m_stack) m_stack->NoteInserted(iIndex);
    CControlUI::NeedUpdate();
    return true;
}

bool CContainerUI::Remove(CControlUI* pControl, bool bDoNotDestroy)
{
    int i = m_items.Find(pControl);
    return i >= 0 && RemoveAt(i, bDoNotDestroy);
}

bool CContainerUI::RemoveAt(int iIndex, bool bDoNotDestroy)
{
    CControlUI* p = GetItemAt(iIndex);
    if (!p) return false;
    m_items.Remove(iIndex);
    if (m_stack) ++m_stack->version;
    if (m_pShown) m_pShown->erase(std::remove(m_pShown->begin(), m_pShown->end(), p), m_pShown->end());
    // A row out of the container owes it nothing more (what it owed is
    // dropped: the layout that takes it in again places it).
    if (CDeferredRowShift* shift = DeferredShiftOf(p)) {
        shift->Bind(nullptr);
        auto it = Deferrals().find(this);
        if (it != Deferrals().end()) --it->second.rows;
    }
    if (!bDoNotDestroy && m_bAutoDestroy && !p->DoNotAutoDestroyMe()) {
        // Delayed: the control may be the one whose handler is running now.
        if (m_bDelayedDestroy && m_pManager) m_pManager->AddDelayedCleanup(p);
        else delete p;
    } else if (m_pManager) {
        m_pManager->ReapObjects(p);
    }
    NeedUpdate();
    return true;
}

void CContainerUI::RemoveAll()
{
    while (GetCount() > 0) RemoveAt(GetCount() - 1);
    NeedUpdate();
}

void CContainerUI::DoEvent(TEventUI& event)
{
    if (event.Type == UIEVENT_SCROLLWHEEL && m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) {
        ScrollByWheel(static_cast<short>(HIWORD(event.wParam)));
        return;
    }
    CControlUI::DoEvent(event);
}

void CContainerUI::SetVisible(bool bVisible)
{
    if (m_bVisible == bVisible) return;
    CControlUI::SetVisible(bVisible);
    // The children's visibility changes untold.
    ForgetLastStacking();
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetInternVisible(IsVisible());
}

void CContainerUI::SetInternVisible(bool bVisible)
{
    CControlUI::SetInternVisible(bVisible);
    ForgetLastStacking();
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetInternVisible(IsVisible());
}

void CContainerUI::SetEnabled(bool bEnable)
{
    CControlUI::SetEnabled(bEnable);
}

void CContainerUI::SetMouseEnabled(bool bEnable)
{
    CControlUI::SetMouseEnabled(bEnable);
}

RECT CContainerUI::GetInset(bool bScaled) const { return bScaled ? ScaledRect(m_rcInset) : m_rcInset; }

void CContainerUI::SetInset(RECT rcInset, bool bLogical)
{
    m_rcInset = bLogical ? rcInset : RECT{Unscale(rcInset.left), Unscale(rcInset.top), Unscale(rcInset.right), Unscale(rcInset.bottom)};
    NeedUpdate();
}

int CContainerUI::GetChildPadding(bool bScaled) const { return bScaled ? Scale(m_iChildPadding) : m_iChildPadding; }

void CContainerUI::SetChildPadding(int iPadding, bool bLogical)
{
    m_iChildPadding = bLogical ? iPadding : Unscale(iPadding);
    NeedUpdate();
}

void CContainerUI::SetChildAlign(UINT iAlign) { m_iChildAlign = iAlign; NeedUpdate(); }
void CContainerUI::SetChildVAlign(UINT iVAlign) { m_iChildVAlign = iVAlign; NeedUpdate(); }

int CContainerUI::FindSelectable(int iIndex, bool bForward) const
{
    int n = GetCount();
    if (n == 0) return -1;
    if (iIndex < 0) iIndex = 0;
    if (iIndex >= n) iIndex = n - 1;
    for (int i = iIndex; i >= 0 && i < n; i += bForward ? 1 : -1) {
        CControlUI* p = GetItemAt(i);
        if (p->GetInterface(L"ListItem") && p->IsVisible() && p->IsEnabled()) return i;
    }
    return -1;
}

CControlUI* CContainerUI::FindSubControl(LPCTSTR pstrSubControlName)
{
    return m_pManager ? m_pManager->FindSubControlByName(this, pstrSubControlName) : nullptr;
}

RECT CContainerUI::GetContentRect(const RECT& rc) const
{
    RECT inset = GetInset(true);
    RECT r = {rc.left + inset.left, rc.top + inset.top, rc.right - inset.right, rc.bottom - inset.bottom};
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) r.right -= m_pVerticalScrollBar->GetFixedWidth(true);
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) r.bottom -= m_pHorizontalScrollBar->GetFixedHeight(true);
    if (r.right < r.left) r.right = r.left;
    if (r.bottom < r.top) r.bottom = r.top;
    return r;
}

void CContainerUI::SetPos(RECT rc, bool bNeedInvalidate)
{
    CControlUI::SetPos(rc, bNeedInvalidate);
    PlaceChildren();
}

void CContainerUI::SetSparseChildren(bool bSparse)
{
    if (bSparse == IsSparseChildren()) return;
    if (!bSparse) {
        m_pShown.reset();
        return;
    }
    m_pShown.reset(new std::vector<CControlUI*>);
    for (int i = 0; i < GetCount(); ++i) {
        if (GetItemAt(i)->IsOwnVisible()) m_pShown->push_back(GetItemAt(i));
    }
}

void CContainerUI::OnChildVisibilityChanged(CControlUI* pChild)
{
    if (!m_pShown || !pChild) return;
    auto it = std::find(m_pShown->begin(), m_pShown->end(), pChild);
    if (pChild->IsOwnVisible() && it == m_pShown->end()) {
        if (m_items.Find(pChild) >= 0) m_pShown->push_back(pChild);
    } else if (!pChild->IsOwnVisible() && it != m_pShown->end()) {
        m_pShown->erase(it);
    }
}

std::vector<CControlUI*> CContainerUI::ChildrenToVisit() const
{
    std::vector<CControlUI*> children;
    if (!m_pShown) {
        children.reserve(static_cast<size_t>(GetCount()));
        for (int i = 0; i < GetCount(); ++i) children.push_back(GetItemAt(i));
        return children;
    }
    if (m_pShown->size() <= 1) return *m_pShown;
    // Few are shown: their order is found in the list of pointers alone.
    std::vector<std::pair<int, CControlUI*>> ordered;
    for (CControlUI* p : *m_pShown) ordered.emplace_back(m_items.Find(p), p);
    std::sort(ordered.begin(), ordered.end());
    for (const auto& entry : ordered) children.push_back(entry.second);
    return children;
}

void CContainerUI::PlaceChildren()
{
    RECT content = GetContentRect(m_rcItem);
    if (m_pShown) {
        for (CControlUI* p : ChildrenToVisit()) {
            if (m_items.Find(p) < 0 || !p->IsVisible()) continue;
            if (p->IsFloat()) { SetFloatPos(m_items.Find(p)); continue; }
            RECT pad = p->GetPadding(true);
            p->SetPos({content.left + pad.left, content.top + pad.top, content.right - pad.right, content.bottom - pad.bottom},
                      false);
        }
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* p = GetItemAt(i);
        if (!p->IsVisible()) continue;
        if (p->IsFloat()) { SetFloatPos(i); continue; }
        RECT pad = p->GetPadding(true);
        RECT r = {content.left + pad.left, content.top + pad.top, content.right - pad.right, content.bottom - pad.bottom};
        p->SetPos(r, false);
    }
}

// Moves the container and everything in it by the same offset, each control
// once: laying the children out again here and then moving them as well
// would shift them twice.
void CContainerUI::Move(SIZE szOffset, bool bNeedInvalidate)
{
    if (bNeedInvalidate) Invalidate();
    ForgetLastStacking();
    OffsetRect(&m_rcItem, szOffset.cx, szOffset.cy);
    if (bNeedInvalidate) Invalidate();
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) m_pVerticalScrollBar->Move(szOffset, false);
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) m_pHorizontalScrollBar->Move(szOffset, false);
    for (CControlUI* p : ChildrenToVisit()) {
        if (p->IsVisible()) p->Move(szOffset, false);
    }
}

// Floating children: pos offset from the parent's top-left; float="l,t,r,b"
// moves each edge by that fraction of the parent's size.
void CContainerUI::SetFloatPos(int iIndex)
{
    CControlUI* p = GetItemAt(iIndex);
    if (!p || !p->IsVisible() || !p->IsFloat()) return;
    SIZE xy = p->GetFixedXY(true);
    int w = p->GetFixedWidth(true), h = p->GetFixedHeight(true);
    TPercentInfo pi = p->GetFloatPercent();
    int W = m_rcItem.right - m_rcItem.left, H = m_rcItem.bottom - m_rcItem.top;
    RECT r;
    r.left = m_rcItem.left + xy.cx + static_cast<int>(pi.left * W);
    r.top = m_rcItem.top + xy.cy + static_cast<int>(pi.top * H);
    r.right = m_rcItem.left + xy.cx + w + static_cast<int>(pi.right * W);
    r.bottom = m_rcItem.top + xy.cy + h + static_cast<int>(pi.bottom * H);
    p->SetPos(r, false);
}

void CContainerUI::DoPaint(HDC hDC, const RECT& rcPaint)
{
    RECT rcTemp;
    if (!IntersectRect(&rcTemp, &rcPaint, &m_rcItem)) return;
    std::weak_ptr<int> life(m_life);
    CControlUI::DoPaint(hDC, rcPaint);
    if (!life.expired()) PaintChildren(hDC, rcPaint);
    if (!life.expired()) PaintOutlineFocus(hDC);
}

void CContainerUI::PaintChildren(HDC hDC, const RECT& rcPaint)
{
    RECT rcTemp;
    if (!IntersectRect(&rcTemp, &rcPaint, &m_rcItem)) return;
    RECT content = GetContentRect(m_rcItem);
    int saved = SaveDC(hDC);
    IntersectClipRect(hDC, rcTemp.left, rcTemp.top, rcTemp.right, rcTemp.bottom);
    auto paint = [&](CControlUI* p) {
        RECT rcChild;
        if (!p->IsVisible() || !IntersectRect(&rcChild, &rcPaint, &p->GetPos())) return;
        if (!p->IsFloat() && !IntersectRect(&rcChild, &rcChild, &content)) return;
        if (!ActivePaintCovers().empty() && UnderActiveCover(hDC, p->GetPos())) return;
        p->DoPaint(hDC, rcPaint);
    };
    // Floating children that paint a rectangle opaquely (by their place in
    // the order of painting): the children before them are painted outside
    // it, and those wholly under it not at all.
    std::vector<std::pair<size_t, RECT>> covers;
    auto noteCover = [&covers](size_t at, CControlUI* p) {
        if (!p->IsFloat() || !p->IsVisible()) return;
        auto* cover = static_cast<IOpaqueCover*>(p->GetInterface(kOpaqueCoverInterface));
        RECT rc;
        if (cover && cover->GetOpaqueCover(rc) && !::IsRectEmpty(&rc)) covers.emplace_back(at, rc);
    };
    auto paintUnderCovers = [&](size_t at, CControlUI* p) {
        size_t first = 0;
        while (first < covers.size() && covers[first].first <= at) ++first;
        if (first == covers.size()) {
            paint(p);
            return;
        }
        const RECT& pos = p->GetPos();
        for (size_t i = first; i < covers.size(); ++i)
            if (RectWithin(pos, covers[i].second)) return;
        const int under = SaveDC(hDC);
        std::vector<PaintCover>& active = ActivePaintCovers();
        const size_t outer = active.size();
        for (size_t i = first; i < covers.size(); ++i) {
            const RECT& rc = covers[i].second;
            ExcludeClipRect(hDC, rc.left, rc.top, rc.right, rc.bottom);
            active.push_back({hDC, rc});
        }
        paint(p);
        ActivePaintCovers().resize(outer);
        RestoreDC(hDC, under);
    };
    if (StackedRows::Applies(this)) {
        StackedRows::ForEachMeeting(this, (std::max)(rcTemp.top, content.top), (std::min)(rcTemp.bottom, content.bottom), paint);
    } else if (m_pShown) {
        const std::vector<CControlUI*> children = ChildrenToVisit();
        for (size_t i = 0; i < children.size(); ++i) noteCover(i, children[i]);
        for (size_t i = 0; i < children.size(); ++i) {
            if (m_items.Find(children[i]) >= 0) paintUnderCovers(i, children[i]);
        }
    } else {
        for (int i = 0; i < GetCount(); ++i) noteCover(static_cast<size_t>(i), GetItemAt(i));
        for (int i = 0; i < GetCount(); ++i) paintUnderCovers(static_cast<size_t>(i), GetItemAt(i));
    }
    RestoreDC(hDC, saved);
    if (m_pVerticalScrollBar && m_pVerticalScrollBar->IsVisible()) m_pVerticalScrollBar->DoPaint(hDC, rcPaint);
    if (m_pHorizontalScrollBar && m_pHorizontalScrollBar->IsVisible()) m_pHorizontalScrollBar->DoPaint(hDC, rcPaint);
}

void CContainerUI::SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit)
{
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetManager(pManager, this, bInit);
    if (m_pVerticalScrollBar) m_pVerticalScrollBar->SetManager(pManager, this, bInit);
    if (m_pHorizontalScrollBar) m_pHorizontalScrollBar->SetManager(pManager, this, bInit);
    CControlUI::SetManager(pManager, pParent, bInit);
}

CControlUI* CContainerUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags)
{
    if ((uFlags & UIFIND_VISIBLE) && !IsVisible()) return nullptr;
    if ((uFlags & UIFIND_ENABLED) && !IsEnabled()) return nullptr;
    if ((uFlags & UIFIND_HITTEST) && !PtInRect(&m_rcItem, *static_cast<LPPOINT>(pData))) return nullptr;
    if ((uFlags & UIFIND_HITTEST) && !m_bMouseChildEnabled) return m_bMouseEnabled ? Proc(this, pData) : nullptr;
    CControlUI* result = nullptr;
    if (uFlags & UIFIND_ME_FIRST) {
        if (!(uFlags & UIFIND_HITTEST) || m_bMouseEnabled) result = Proc(this, pData);
        if (result) return result;
    }
    for (CScrollBarUI* sb : {m_pVerticalScrollBar, m_pHorizontalScrollBar}) {
        if (sb && (result = sb->FindControl(Proc, pData, uFlags)) != nullptr) return result;
    }
    RECT content = GetContentRect(m_rcItem);
    bool topFirst = (uFlags & UIFIND_TOP_FIRST) != 0;
    if ((uFlags & UIFIND_HITTEST) && (uFlags & UIFIND_VISIBLE) && StackedRows::Applies(this)) {
        // Only the rows at the point's height can hold it.
        const POINT pt = *static_cast<LPPOINT>(pData);
        std::vector<CControlUI*> rows;
        if (PtInRect(&content, pt))
            StackedRows::ForEachMeeting(this, pt.y, pt.y + 1, [&rows](CControlUI* p) { rows.push_back(p); });
        if (topFirst) std::reverse(rows.begin(), rows.end());
        for (CControlUI* p : rows) {
            if ((result = p->FindControl(Proc, pData, uFlags)) != nullptr) return result;
        }
    } else if (m_pShown && (uFlags & UIFIND_VISIBLE)) {
        std::vector<CControlUI*> shown = ChildrenToVisit();
        if (topFirst) std::reverse(shown.begin(), shown.end());
        for (CControlUI* p : shown) {
            if ((uFlags & UIFIND_HITTEST) && !p->IsFloat() && !PtInRect(&content, *static_cast<LPPOINT>(pData))) continue;
            if ((result = p->FindControl(Proc, pData, uFlags)) != nullptr) return result;
        }
    } else {
        int n = GetCount();
        for (int k = 0; k < n; ++k) {
            CControlUI* p = GetItemAt(topFirst ? n - 1 - k : k);
            if ((uFlags & UIFIND_HITTEST) && !p->IsFloat() && !PtInRect(&content, *static_cast<LPPOINT>(pData))) continue;
            if ((result = p->FindControl(Proc, pData, uFlags)) != nullptr) return result;
        }
    }
    if (!(uFlags & UIFIND_ME_FIRST) && (!(uFlags & UIFIND_HITTEST) || m_bMouseEnabled)) result = Proc(this, pData);
    return result;
}

void CContainerUI::ReLayout()
{
    for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->ReLayout();
    ReLayoutSelf();
}

void CContainerUI::OnSysColorChanged()
{
    for (int i = 0; i < GetCount(); ++i) {
        if (auto* c = static_cast<CContainerUI*>(GetItemAt(i)->GetInterface(L"Container"))) c->OnSysColorChanged();
    }
    Invalidate();
}

namespace {
const TAttributeEntry kContainerAttributes[] = {
    {L"inset", [](CControlUI* p, LPCTSTR v) { static_cast<CContainerUI*>(p)->SetInset(UIParse::Rect(v)); }},
    {L"childpadding", [](CControlUI* p, LPCTSTR v) { static_cast<CContainerUI*>(p)->SetChildPadding(UIParse::Int(v)); }},
    {L"mousechild", [](CControlUI* p, LPCTSTR v) { static_cast<CContainerUI*>(p)->SetMouseChildEnabled(UIParse::Bool(v)); }},
    {L"sparsechildren", [](CControlUI* p, LPCTSTR v) { static_cast<CContainerUI*>(p)->SetSparseChildren(UIParse::Bool(v)); }},
    {L"autodestroy", [](CControlUI* p, LPCTSTR v) { static_cast<CContainerUI*>(p)->SetAutoDestroy(UIParse::Bool(v)); }},
    {L"delayeddestroy", [](CControlUI* p, LPCTSTR v) { static_cast<CContainerUI*>(p)->SetDelayedDestroy(UIParse::Bool(v)); }},
    {L"vscrollbar", [](CControlUI* p, LPCTSTR v) {
        auto c = static_cast<CContainerUI*>(p);
        c->EnableScrollBar(UIParse::Bool(v), c->GetHorizontalScrollBar() != nullptr); }},
    {L"hscrollbar", [](CControlUI* p, LPCTSTR v) {
        auto c = static_cast<CContainerUI*>(p);
        c->EnableScrollBar(c->GetVerticalScrollBar() != nullptr, UIParse::Bool(v)); }},
    {L"childalign", [](CControlUI* p, LPCTSTR v) {
        UINT a = wcscmp(v, L"center") == 0 ? DT_CENTER : wcscmp(v, L"right") == 0 ? DT_RIGHT : DT_LEFT;
        static_cast<CContainerUI*>(p)->SetChildAlign(a); }},
    {L"childvalign", [](CControlUI* p, LPCTSTR v) {
        UINT a = wcscmp(v, L"vcenter") == 0 || wcscmp(v, L"center") == 0 ? DT_VCENTER : wcscmp(v, L"bottom") == 0 ? DT_BOTTOM : DT_TOP;
        static_cast<CContainerUI*>(p)->SetChildVAlign(a); }},
    {nullptr, nullptr},
};
} // namespace

void CContainerUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (ApplyAttributeTable(kContainerAttributes, this, pstrName, pstrValue)) return;
    CControlUI::SetAttribute(pstrName, pstrValue);
}

} // namespace DuiLib
