#pragma once
// A list: an optional header of column titles over the scrolling rows
// (CListLabelElementUI, CListContainerElementUI or any "ListItem"); the rows
// are the list's own items, the header sits above them outside the item
// list (in the top inset). One row
// can be selected; the keyboard moves the selection (arrows, Home, End,
// Page Up/Down, optionally wrapping at the ends) and keeps it in view.
// Notifications: "itemselect" (wParam new index, lParam previous),
// "itemclick", "itemactivate" (from rows), "headerclick" (from titles),
// "listscroll" (sender the vertical scroll bar, wParam a ListScrollCode:
// where the rows stand) whenever the rows scroll vertically, and
// "listupdated" (sender the list) after each layout of the rows.
#include "CListBodyUI.h"
#include "UIListInterfaces.h"

#include <climits>

namespace DuiLib {

class CListHeaderUI;

class IListUI : public IListOwnerUI {
public:
    virtual CListHeaderUI* GetHeader() const = 0;
    virtual CContainerUI* GetList() const = 0;
    virtual IListCallbackUI* GetTextCallback() const = 0;
    virtual void SetTextCallback(IListCallbackUI* pCallback) = 0;
};

class CListUI : public CListBodyUI, public IListUI, public CListInfoHolder<CListUI> {
public:
    // bTrackHover: the list keeps the index of the row under the mouse or the
    // keyboard (GetHotItem) and moves the rows' hot look with the keyboard.
    explicit CListUI(bool bTrackHover = false);
    ~CListUI() override;

    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    UINT GetControlFlags() const override;

    CListHeaderUI* GetHeader() const override { return m_pHeader; }
    CContainerUI* GetList() const override;
    IListCallbackUI* GetTextCallback() const override { return m_pCallback; }
    void SetTextCallback(IListCallbackUI* pCallback) override { m_pCallback = pCallback; }
    TListInfoUI* GetListInfo() override { return &m_ListInfo; }
    int GetCurSel() const override { return m_iCurSel; }
    // Selects row iIndex (deselecting the previous one) and scrolls it into
    // view; bTakeFocus focuses the row, bTriggerEvent sends "itemselect".
    // False for a missing, hidden, disabled or non-row control, or -1 (which
    // clears the selection).
    bool SelectItem(int iIndex, bool bTakeFocus = false, bool bTriggerEvent = true) override;
    // Whether the latest change of the selection was made by keyboard.
    bool IsLatestSelectByKeyboard() const { return m_bSelectByKeyboard; }
    void SetLatestSelectByKeyboard(bool b) { m_bSelectByKeyboard = b; }
    // SelectItem (with "itemselect") for a key the user pressed: the
    // selection counts as made by keyboard.
    bool SelectItemByKeyboard(int iIndex, bool bTakeFocus);
    bool IsWrapSelect() const { return m_bWrapSelect; }
    // Arrow keys go round from the last row to the first and back.
    void SetWrapSelect(bool b) { m_bWrapSelect = b; }
    // The row the arrow keys move to from the current selection (backwards
    // or forwards, going round when wrap-select is on); -1 for none.
    int GetNextItem(bool bForward) const;
    // The first and last rows (both inclusive) whose rectangle meets the
    // body's view inside its inset: shown rows with a height; -1, -1 when
    // none does.
    void GetVisibleItemsRange(int& first, int& last) const;
    int GetHotItem() const { return m_iHotItem; }
    // Records the row under the mouse (track-hover lists); -1 for none.
    void OnHoverItemChanged(int iIndex) override;
    // Renumbers the rows from the first one an insert, removal or move
    // shifted; rows ask this before they use their index, so a page of rows
    // inserted at the head costs one pass over the rows, not one per row.
    void UpdateItemIndices() override;

    // Rows (a header or header items given to Add go to the header).
    bool SetItemIndex(CControlUI* pControl, int iIndex) override;
    bool Add(CControlUI* pControl) override;
    bool AddAt(CControlUI* pControl, int iIndex) override;
    bool Remove(CControlUI* pControl, bool bDoNotDestroy = false) override;
    bool RemoveAt(int iIndex, bool bDoNotDestroy = false) override;
    void RemoveAll() override;

    // Scrolls the body so row iIndex is fully visible.
    using CVerticalLayoutUI::EnsureVisible;
    void EnsureVisible(int iIndex);
    // As EnsureVisible, laying the list out first when it still has to be
    // (a row added just now has no position yet).
    void EnsureVisibleEx(int iIndex);
    // Scrolls the body by (dx, dy) pixels.
    void Scroll(int dx, int dy);
    // Line size of the body's scrolling, in pixels.
    void SetItemHeight(int cy);


    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void SetScrollPos(SIZE szPos, bool bMsg = true) override;
    void Move(SIZE szOffset, bool bNeedInvalidate = true) override;
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void SetManager(CPaintManagerUI* pManager, CControlUI* pParent, bool bInit = true) override;
    CControlUI* FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) override;
    void DoPaint(HDC hDC, const RECT& rcPaint) override;
    void SetVisible(bool bVisible = true) override;
    void SetInternVisible(bool bVisible = true) override;
    void DoEvent(TEventUI& event) override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

protected:
    // Handles a navigation key; false when the key is not one.
    bool HandleKey(UINT key);
    void SelectByKeyboard(int iIndex);
    int StepSelectable(int from, int step) const;
    int PageRows() const;
    // The rows from `from` on may hold stale indices until UpdateItemIndices.
    void IndicesChangedFrom(int from);
    int HeaderHeight(bool bScaled);

    CListHeaderUI* m_pHeader;  // owned
    IListCallbackUI* m_pCallback = nullptr;
    int m_iCurSel = -1;
    int m_iHotItem = -1;
    bool m_bTrackHover;
    bool m_bWrapSelect = false;
    bool m_bSelectByKeyboard = false;
    bool m_bKeyboardSelecting = false;  // set only while SelectItemByKeyboard runs
    // First row whose index may be stale; INT_MAX when every one is right.
    int m_iStaleIndexFrom = INT_MAX;
};

}  // namespace DuiLib

// The parts of a list, so that the umbrella header brings them all.
#include "CListContainerElementUI.h"
#include "CListHeaderItemUI.h"
#include "CListHeaderUI.h"
#include "CListLabelElementUI.h"
