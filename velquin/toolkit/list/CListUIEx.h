#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "UIlib.h"
#include "list/IChildrenLagRow.h"
#include "list/IDockItem.h"
#include "list/IListExContext.h"

// The extended list ("ListEx" in layouts). On top of DuiLib's list it
// tracks the hovered item, caches the visible range of items, keeps an item
// anchored in place across relayouts (or brings it into view), docks chosen
// items at its edges, sizes itself to its content on request, holds shared
// per-list contexts, passes the wheel on when it cannot scroll, and selects
// content (text) across its items with the mouse and Ctrl+A / Ctrl+C.
//
// Notifications (sender the list): "ExtendedListHoverItemChanged" (new,
// old hovered index), "ExtendedListScrollWheel" (SB_LINEUP, 0, for a turn
// towards the top, else SB_LINEDOWN; the wheel event's lParam), "ExtendedListVisibleRangeChanged" (posted), "itemselect" (new,
// old selection), "mouseenter", "mouseleave". Indices are positions among
// the rows (-1 for none); the list keeps every index it holds on the same
// item when items are added, removed or moved. UI thread only.
class CListUIEx : public DuiLib::CListUI, public DuiLib::INotifyUI {
public:
    // Dock modes (attribute "dockitem").
    enum : unsigned { kDockTopSingle = 0x01, kDockBottomSingle = 0x02, kDockTopMulti = 0x10, kDockBottomMulti = 0x20 };
    // Timer of the drag auto-scroll.
    static constexpr UINT kDragScrollTimer = 1000;

    CListUIEx();
    ~CListUIEx() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void SetManager(DuiLib::CPaintManagerUI* pManager, DuiLib::CControlUI* pParent, bool bInit = true) override;
    DuiLib::CControlUI* FindControl(DuiLib::FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) override;
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void EnableScrollBar(bool bEnableVertical = true, bool bEnableHorizontal = false) override;

    // IContainerUI: the list's indices follow their items.
    bool SetItemIndex(DuiLib::CControlUI* pControl, int iIndex) override;
    // Puts the items of the run starting at `first` in the order of `items`
    // at once, every kept index following its item. False, with nothing
    // changed, unless `items` holds exactly the run's items.
    bool ReorderItems(int first, const std::vector<DuiLib::CControlUI*>& items);
    bool Add(DuiLib::CControlUI* pControl) override;
    bool AddAt(DuiLib::CControlUI* pControl, int iIndex) override;
    bool Remove(DuiLib::CControlUI* pControl, bool bDoNotDestroy = false) override;
    bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
    void RemoveAll() override;

    // IListOwnerUI: the third argument says whether the keyboard selects.
    bool SelectItem(int iIndex, bool bTakeFocus = false, bool bByKeyboard = false) override;
    void OnHoverItemChanged(int iIndex) override;
    void PreviewItemEvent(DuiLib::TEventUI& event) override;
    // INotifyUI: focus leaving the list clears the content selection (the
    // window's one list watcher hands each list the focus notices).
    void Notify(DuiLib::TNotifyUI& msg) override;

    // Selects item `index`; true when it is now selected (also when it
    // already was). See the .cpp for the rules.
    bool SelectItemEx(int index, bool takeFocus, bool byKeyboard, bool ensureVisible);
    // As SelectItemEx without the "itemselect" notification: selections made
    // by code that their owner accounts for itself (-1 clears).
    bool SelectItemQuiet(int index, bool takeFocus, bool ensureVisible);
    // The user's text scale for the list's message rows (percent; 0: none),
    // on top of the window's own scale. The rows read it when they render.
    void SetCustomScaleFactor(UINT factor) { customScaleFactor_ = factor; }
    UINT GetCustomScaleFactor() const { return customScaleFactor_; }
    // First and last visible index (cached until the next scroll or
    // layout). An empty list leaves both untouched; no visible item gives 0, 0.
    void GetVisibleRange(int& first, int& last);
    // Anchors an item (by index or pointer) in a mode 1-7 (see the .cpp).
    // False for no such item or an unknown mode.
    bool ScrollItemIntoView(int index, unsigned mode, bool useGivenOffset, int offset);
    bool ScrollControlIntoView(DuiLib::CControlUI* control, unsigned mode, bool useGivenOffset, int offset);
    // Lays out a row added since the list last laid its rows out, before
    // that layout: at the width the rows get, above the view and beyond its
    // reach (the list's height above and below it). A row whose height
    // follows its width has it then when the rows are stacked, so the rows
    // added are laid out once and the list is not asked for a second layout
    // as they settle. False, with nothing done, when the list has not laid
    // its rows out or shows no vertical bar yet (the width may still change),
    // or for a row of another list, hidden, floating, already placed, of a
    // fixed width or without a height.
    bool LayOutAheadOfView(DuiLib::CControlUI* item);
    // Brings a control into view (mode 6, no margins); nothing for null.
    void EnsureItemVisible(DuiLib::CControlUI* control);
    void ClearScrollAnchor();
    // Stops following a control anchored by pointer (ScrollControlIntoView:
    // a part of a row, or a row); an anchor on an item index stays.
    void CancelNestedScroll();
    bool IsScrollAnchor(DuiLib::CControlUI* control);
    // The mode of the anchor still to be applied, 0 when none.
    unsigned GetPendingAnchorMode() const { return anchorPending_ ? anchorMode_ : 0; }
    // The vertical band of the rows not covered by docked items.
    void GetVisibleBand(int& bottom, int& top);
    // Docking candidates (not owned; the same control may come twice).
    void AddDockItem(DuiLib::CControlUI* control);
    void RemoveDockItem(DuiLib::CControlUI* control);

    // Content selection across items.
    struct ContentRequest {
        bool clear = false;
        bool whole = false;
        bool doubleClick = false;
        POINT start = {0, 0};
        POINT end = {0, 0};
    };
    void SelectAllItems();
    void UnselectAllItems();
    void SelectContentByPoints(const ContentRequest& request);
    void GetSelectedContent(DuiLib::tagSelectedContent& content);
    // Puts the selected content on the clipboard as Unicode text; false when
    // the clipboard could not be filled.
    bool CopySelectedContent();

    // Shared contexts: the list owns them and deletes the one replaced.
    void SetContext(const std::wstring& key, IListExContext* context);
    IListExContext* GetContext(const std::wstring& key) const;

    int GetHoveredIndex() const { return hovered_; }
    int GetAnchorIndex() const { return anchor_; }
    // Makes row `index` the anchor and focus of the content selection (a row
    // that selects part of its own text for a menu).
    void SetSelectionAnchor(int index) { anchor_ = focus_ = index; }
    int GetFocusIndex() const { return focus_; }
    void GetPaintedRange(int& first, int& second) const {
        first = paintedFirst_;
        second = paintedSecond_;
    }
    unsigned GetDockMode() const { return dockMode_; }
    bool IsDragging() const { return dragging_; }
    // Period of the drag auto-scroll timer in ms, 0 while it does not run.
    int GetDragScrollPeriod() const { return dragTimerPeriod_; }
    bool IsSelectContentEnabled() const { return selectContent_; }
    bool IsAutoHeight() const { return autoHeight_; }
    const std::vector<DuiLib::CControlUI*>& GetDockItems() const { return dockItems_; }

    // Set directly by owners: keys and the wheel do nothing while set.
    bool inputLocked = false;
    // An item whose bottom lies exactly on the bottom docking line docks too.
    bool inclusiveBottomDocking = false;
    // Set by owners before a selection made by code, so that the rows and
    // handlers it reaches can tell it from the user's.
    bool programmaticSelection = false;

protected:
    // Notifications of the vertical scroll bar and of the list itself.
    bool OnListNotify(void* param);
    bool OnAnchoredControlDestroyed(void* param);
    void OnListScroll();
    void OnListUpdated();
    void PostVisibleRangeChanged();
    void ClearRangeCache() { firstVisible_ = lastVisible_ = -1; }
    // Rows area: the list less inset and header, less a visible horizontal bar.
    RECT BodyRect() const;
    int ClassifyForRange(int index, const RECT& band);
    bool SetAnchor(int index, DuiLib::CControlUI* control, unsigned mode, bool useGivenOffset, int offset);
    void ApplyAnchor();
    // How far the rows must scroll (pixels, down positive) for the anchor
    // item, placed at `placed`, to stand where its mode wants it.
    int AnchorShift(const RECT& placed);
    // A pending anchor on a row is applied as the rows are laid out, so they
    // are placed once instead of placed and then all moved.
    SIZE ScrollPosForLayout(const DuiLib::TLayoutResult& arranged) override;
    // Tells the listeners of scrolling about a scroll made while laying out.
    void NotifyLayoutScroll();
    DuiLib::CControlUI* AnchorItem() const;
    // Where `item` stands: a control inside a row that left its children
    // behind out of view is as far off as they lag.
    RECT PlaceOf(DuiLib::CControlUI* item) const;
    void ShiftKeptIndices(int from, int to, int delta);
    void NotifyParentOfSize();

    // Content selection.
    void HandleContentSelection(DuiLib::TEventUI& event);
    void PushSelection(bool doubleClick);
    void SendContentSelect(int index, const DuiLib::tagContentSelect& select);
    void ClearContentOf(int index);
    void DragScrollStep();
    void UpdateDragTimer(POINT point);
    // Index of the item whose vertical extent holds `y`, -1 for none.
    int ItemIndexAtY(int y) const;
    POINT ItemTopLeft(int index) const;

    // Docking.
    void DockLayout();
    IDockItem* DockOf(DuiLib::CControlUI* control) const;

    bool RemoveItemKeepingSelection(int index, bool doNotDestroy);

    bool selectContent_ = true;
    UINT customScaleFactor_ = 0;
    POINT anchorOffset_ = {0, 0};
    int anchor_ = -1;
    POINT current_ = {0, 0};
    int focus_ = -1;
    int hovered_ = -1;
    int paintedFirst_ = -1;
    int paintedSecond_ = -1;
    // Sets the painted range, watching the window's focus while it holds rows.
    void SetPaintedRange(int first, int second);
    // The rows the last selection push gave their whole content (inclusive;
    // -1: none known): a drag that grows the selection sends only the rows
    // it adds. Any change of the rows, or a selection made otherwise, forgets
    // them, and the next push sends every row again.
    int wholeLow_ = -1;
    int wholeHigh_ = -1;
    void ForgetWholeRows() { wholeLow_ = wholeHigh_ = -1; }
    bool scrollUpward_ = false;
    bool dragging_ = false;
    bool doubleClickPending_ = false;
    DWORD lastButtonUp_ = 0;
    unsigned dockMode_ = 0;
    std::vector<DuiLib::CControlUI*> dockItems_;
    bool inDockLayout_ = false;
    bool autoVerticalAnchor_ = false;
    bool anchorPending_ = false;
    int anchorTargetIndex_ = -1;
    DuiLib::CControlUI* anchorTargetControl_ = nullptr;
    bool anchorByIndex_ = true;
    unsigned anchorMode_ = 0;
    int anchorOffset2_ = 0;
    bool scrollingByAnchor_ = false;
    // Pixels the last layout scrolled by the anchor, not yet announced.
    int layoutScrolledBy_ = 0;
    int firstVisible_ = -1;
    int lastVisible_ = -1;
    bool ensureSelectedVisible_ = true;
    bool autoHeight_ = false;
    std::map<std::wstring, IListExContext*> contexts_;
    bool selectInvisible_ = false;
    bool quietSelect_ = false;
    int dragTimerPeriod_ = 0;
    DuiLib::CScrollBarUI* subscribedBar_ = nullptr;
    // A visible-range notification is posted and not delivered yet.
    bool rangeChangePosted_ = false;
};
