#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <vector>
#include "CControlUI.h"
#include "CLayoutEngine.h"

namespace DuiLib {

class CScrollBarUI;
struct TStackMemo;

// The child-list interface of containers.
class IContainerUI {
public:
    virtual CControlUI* GetItemAt(int iIndex) const = 0;
    virtual int GetItemIndex(CControlUI* pControl) const = 0;
    virtual bool SetItemIndex(CControlUI* pControl, int iIndex) = 0;
    virtual int GetCount() const = 0;
    virtual bool Add(CControlUI* pControl) = 0;
    virtual bool AddAt(CControlUI* pControl, int iIndex) = 0;
    virtual bool Remove(CControlUI* pControl, bool bDoNotDestroy = false) = 0;
    virtual bool RemoveAt(int iIndex, bool bDoNotDestroy = false) = 0;
    virtual void RemoveAll() = 0;
};

// A control that owns children, lays them out (the base stacks nothing: each
// child fills the inset area) and scrolls them.
class CContainerUI : public CControlUI, public IContainerUI {
public:
    CContainerUI();
    ~CContainerUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    CControlUI* GetItemAt(int iIndex) const override;
    int GetItemIndex(CControlUI* pControl) const override;
    bool SetItemIndex(CControlUI* pControl, int iIndex) override;
    int GetCount() const override;
    // Takes ownership of the child.
    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    // Removes and (unless bDoNotDestroy) destroys the child; destruction is
    // delayed to the next message turn when delayed destroy is on.
    bool Remove(CControlUI* pControl, bool bDoNotDestroy = false) override;
    bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
    void RemoveAll() override;

    void DoEvent(TEventUI& event) override;
    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;
    void SetEnabled(bool bEnable = true) override;
    void SetMouseEnabled(bool bEnable = true) override;

    virtual RECT GetInset(bool bScaled = false) const;
    virtual void SetInset(RECT rcInset, bool bLogical = true);
    virtual int GetChildPadding(bool bScaled = false) const;
    virtual void SetChildPadding(int iPadding, bool bLogical = true);
    virtual UINT GetChildAlign() const { return m_iChildAlign; }
    virtual void SetChildAlign(UINT iAlign);
    virtual UINT GetChildVAlign() const { return m_iChildVAlign; }
    virtual void SetChildVAlign(UINT iVAlign);
    virtual bool IsAutoDestroy() const { return m_bAutoDestroy; }
    virtual void SetAutoDestroy(bool bAuto) { m_bAutoDestroy = bAuto; }
    virtual bool IsDelayedDestroy() const { return m_bDelayedDestroy; }
    virtual void SetDelayedDestroy(bool bDelayed) { m_bDelayedDestroy = bDelayed; }
    virtual bool IsMouseChildEnabled() const { return m_bMouseChildEnabled; }
    virtual void SetMouseChildEnabled(bool bEnable = true) { m_bMouseChildEnabled = bEnable; }

    virtual int FindSelectable(int iIndex, bool bForward = true) const;
    CControlUI* FindSubControl(LPCTSTR pstrSubControlName);

    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void Move(SIZE szOffset, bool bNeedInvalidate = true) override;
    // Every child is laid out anew at the next layout.
    void NeedUpdate() override;
    // Tracked by a container that stacks incrementally: its next layout
    // measures that child again.
    void OnChildLayoutChanged(CControlUI* pChild) override;
    // A stacking container whose children only it places (nothing moves
    // them between its layouts) may keep its last stacking: while children
    // were only added or said through NeedParentUpdate that their size
    // changed, its next layout measures just those and moves or leaves the
    // others, placing every child where a full layout would. A new content
    // rectangle, child padding or alignment, a child removed or moved,
    // NeedUpdate, children whose height is their content's, and a layout
    // with nothing tracked lay every child out anew. Off by default.
    void SetIncrementalLayout(bool bIncremental);
    bool IsIncrementalLayout() const { return m_stack != nullptr; }
    // A container whose children are mostly hidden (pages of which one or
    // two show, thousands kept) may keep its shown children aside: laying
    // out, painting, moving and finding visible controls then visit those
    // alone, not every child. Children count as shown by their own
    // visibility. Off by default; the attribute "sparsechildren".
    void SetSparseChildren(bool bSparse);
    bool IsSparseChildren() const { return m_pShown != nullptr; }
    void OnChildVisibilityChanged(CControlUI* pChild) override;
    // The children a pass over the visible ones visits, in child order:
    // every child, or the shown ones of a sparse container.
    std::vector<CControlUI*> ChildrenToVisit() const;
    // One child as the layout engine sees it, measured for the space given.
    static TLayoutItem LayoutItemOf(CControlUI* pControl, SIZE szAvailable);
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
    CControlUI* FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) override;
    // Re-applies DPI-dependent state after a scale change (children too).
    void ReLayout() override;
    void ReLayoutSelf() override { NeedUpdate(); }
    virtual void OnSysColorChanged();

    // Scrolling (pixels).
    virtual SIZE GetScrollPos() const;
    virtual SIZE GetScrollRange() const;
    virtual void SetScrollPos(SIZE szPos, bool bMsg = true);
    virtual void LineUp();
    virtual void LineDown();
    // The wheel: `delta` as WM_MOUSEWHEEL gives it (positive towards the
    // top); see WheelDistance for how far it moves.
    void ScrollByWheel(short delta);
    int WheelDistance(short delta) const;
    virtual void PageUp();
    virtual void PageDown();
    virtual void HomeUp();
    virtual void EndDown();
    virtual void LineLeft();
    virtual void LineRight();
    virtual void PageLeft();
    virtual void PageRight();
    virtual void HomeLeft();
    virtual void EndRight();
    virtual void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false);
    virtual CScrollBarUI* GetVerticalScrollBar() const { return m_pVerticalScrollBar; }
    virtual CScrollBarUI* GetHorizontalScrollBar() const { return m_pHorizontalScrollBar; }
    // Shows the scroll bars the content needs (content size in pixels).
    virtual void ProcessScrollBar(RECT rc, int cxRequired, int cyRequired);
    // Scrolls so that a child is fully visible.
    void EnsureVisible(CControlUI* pControl);

protected:
    virtual void SetFloatPos(int iIndex);
    // Places the children as the base container does: each fills the
    // content area (less its padding), floating ones where they float.
    void PlaceChildren();
    // Paints the children, then the scroll bars, over the control itself.
    void PaintChildren(HDC hDC, const RECT& rcPaint);
    // Children as the layout engine sees them, measured for the space given.
    // The result lives in the container until its next gathering.
    const std::vector<TLayoutItem>& GatherLayoutItems(SIZE szAvailable);
    // Lays the children out with `arrange` in the content area, shows the
    // scroll bars the result needs (arranging again when they change the
    // area), then places the children scrolled and the floating ones.
    void LayoutWith(const std::function<TLayoutResult(const RECT&, const std::vector<TLayoutItem>&)>& arrange);
    // Shows the scroll bars the children `arranged` need; true when that
    // showed or hid one (and so changed the content area).
    bool ShowScrollBarsFor(const TLayoutResult& arranged);
    // The scroll position LayoutWith places the children at, once `arranged`
    // holds their unscrolled rectangles and the scroll bars their ranges; the
    // base keeps the current one. A container that keeps a child in place
    // across layouts scrolls here, so its children are placed only once.
    virtual SIZE ScrollPosForLayout(const TLayoutResult& arranged);
    // Stacks the children in the content area with scrolling and floats.
    void LayoutStack(bool vertical);
    // The next layout lays every child out anew (for a subclass that moved
    // children out of their stacked places itself).
    void ForgetLastStacking();
    // Size the stacked children need (pixels), with inset.
    SIZE MeasureStack(bool vertical, SIZE szAvailable);
    RECT GetContentRect(const RECT& rc) const;

    CDuiPtrArray m_items;
    RECT m_rcInset = {0, 0, 0, 0};
    int m_iChildPadding = 0;
    UINT m_iChildAlign = DT_LEFT;
    UINT m_iChildVAlign = DT_TOP;
    bool m_bAutoDestroy = true;
    bool m_bDelayedDestroy = true;
    bool m_bMouseChildEnabled = true;
    bool m_bScrollProcess = false;
    CScrollBarUI* m_pVerticalScrollBar = nullptr;
    CScrollBarUI* m_pHorizontalScrollBar = nullptr;

private:
    // Stacks from the last stacking kept in `memo`, measuring only the
    // children tracked since; false, with the children untouched, when it
    // cannot (the caller lays them all out).
    bool Restack(TStackMemo& memo, bool vertical, int childPadding, UINT align);
    // Places the children after Restack: those measured anew where the
    // memo's stacking puts them, the others moved only when their place on
    // screen changed (`lastRects` before, `scrolled` the scroll's change).
    void PlaceRestacked(TStackMemo& memo, const std::vector<RECT>& lastRects, SIZE scroll, SIZE scrolled);

    // Null unless the container stacks incrementally.
    std::unique_ptr<TStackMemo> m_stack;
    std::vector<TLayoutItem> m_layoutItems;  // GatherLayoutItems's buffer
    // The children whose own visibility is on, when sparse; null otherwise.
    std::unique_ptr<std::vector<CControlUI*>> m_pShown;
};

} // namespace DuiLib
