#pragma once
#include <windows.h>
#include "UIDefine.h"
#include "CDuiString.h"

namespace DuiLib {

class CControlUI;

#define UILIST_MAX_COLUMNS 32

// Look shared by the items of one list (owned by the list).
struct TListInfoUI {
    int nColumns = 0;
    RECT rcColumn[UILIST_MAX_COLUMNS] = {};
    int nFont = -1;
    UINT uTextStyle = DT_VCENTER | DT_SINGLELINE;
    RECT rcTextPadding = {0, 0, 0, 0};
    DWORD dwTextColor = 0xFF000000;
    DWORD dwBkColor = 0;
    CDuiString sBkImage;
    bool bAlternateBk = false;
    DWORD dwSelectedTextColor = 0xFF000000;
    DWORD dwSelectedBkColor = 0xFFC1E3FF;
    CDuiString sSelectedImage;
    DWORD dwHotTextColor = 0xFF000000;
    DWORD dwHotBkColor = 0xFFE9F5FF;
    CDuiString sHotImage;
    DWORD dwDisabledTextColor = 0xFFCCCCCC;
    DWORD dwDisabledBkColor = 0xFFFFFFFF;
    CDuiString sDisabledImage;
    DWORD dwLineColor = 0;
    // Lines between rows (at each row's bottom) and between columns (at the
    // right of every column but the last), in logical pixels; 0: none.
    int iHLineSize = 0;
    DWORD dwHLineColor = 0;
    int iVLineSize = 0;
    DWORD dwVLineColor = 0;
    bool bShowHtml = false;
    bool bMultiExpandable = false;
};

// The rows' look that a list or a combo (T, a control) keeps for its rows,
// with the setters of its common parts (also the "item..." attributes);
// each setter repaints the control.
template <class T>
class CListInfoHolder {
public:
    void SetItemFont(int index) { m_ListInfo.nFont = index; Changed(); }
    int GetItemFont() const { return m_ListInfo.nFont; }
    void SetItemTextColor(DWORD c) { m_ListInfo.dwTextColor = c; Changed(); }
    void SetItemTextPadding(RECT rc) { m_ListInfo.rcTextPadding = rc; Changed(); }
    void SetSelectedItemBkColor(DWORD c) { m_ListInfo.dwSelectedBkColor = c; Changed(); }
    void SetHotItemBkColor(DWORD c) { m_ListInfo.dwHotBkColor = c; Changed(); }
    void SetItemShowHtml(bool b) { m_ListInfo.bShowHtml = b; Changed(); }

protected:
    TListInfoUI m_ListInfo;

private:
    void Changed() { static_cast<T*>(this)->Invalidate(); }
};

// Supplies item texts of a virtual list, and what a screen reader reads for
// an item that has no name of its own (null: the item's own text).
class IListCallbackUI {
public:
    virtual LPCTSTR GetItemText(CControlUI* pList, int iItem, int iSubItem) = 0;
    virtual LPCTSTR GetItemAccText(CControlUI* pItem) { (void)pItem; return nullptr; }
};

// What a list asks of an item when the user selects content (text) across
// items: drop the selection, take the whole item, or the part between two
// points (window coordinates); with bDoubleClick the item picks the unit
// (a word) at ptEnd itself.
struct tagContentSelect {
    bool bClear = false;
    bool bWhole = false;
    bool bDoubleClick = false;
    POINT ptStart = {0, 0};
    POINT ptEnd = {0, 0};
};

// Selected content collected from the items in order: each item appends its
// part to sText; nItemIndex is the index of the item asked before (-1 for
// none), so an item knows whether a separator goes first.
struct tagSelectedContent {
    CDuiString sText;
    int nItemIndex = -1;
};

// Owner of list items (the list, or a combo's drop list).
class IListOwnerUI {
public:
    virtual TListInfoUI* GetListInfo() = 0;
    virtual int GetCurSel() const = 0;
    virtual bool SelectItem(int iIndex, bool bTakeFocus = false, bool bTriggerEvent = true) = 0;
    virtual void DoEvent(TEventUI& event) = 0;
    // The item under the mouse (or the keyboard's hover) changed; -1 for none.
    virtual void OnHoverItemChanged(int iIndex) { (void)iIndex; }
    // Sees the mouse events of an item (pressed, moved, released, double
    // clicked, sender the item) before the item handles them: a list that
    // selects content across its items follows the mouse through them.
    virtual void PreviewItemEvent(TEventUI& event) { (void)event; }
    // Brings the indices its items hold up to date. A list numbers its items
    // lazily after inserts and removals, so an item calls this before it
    // answers or uses its index; nothing when they are up to date.
    virtual void UpdateItemIndices() {}
};

// An item of a list.
class IListItemUI {
public:
    virtual int GetIndex() const = 0;
    virtual void SetIndex(int iIndex) = 0;
    virtual IListOwnerUI* GetOwner() = 0;
    virtual void SetOwner(CControlUI* pOwner) = 0;
    virtual bool IsSelected() const = 0;
    virtual bool Select(bool bSelect = true, bool bTriggerEvent = true) = 0;
    virtual bool IsExpanded() const = 0;
    virtual bool Expand(bool bExpand = true) = 0;
    virtual void DrawItemText(HDC hDC, const RECT& rcItem) = 0;
    // The hot (hover) look, as the mouse or the keyboard moves over items.
    virtual void HoverItem(bool bHover) { (void)bHover; }
    // Content selection: marks (and paints) the part the request names.
    virtual void SelectContent(const tagContentSelect& select) { (void)select; }
    // Appends the selected part of the item to the record.
    virtual void GetSelectedContent(tagSelectedContent& content) { (void)content; }
};

} // namespace DuiLib
