#pragma once
// State and behaviour shared by the list elements (label and container
// rows): index and owner, selection, hot and expanded state, the clicks and
// keys every row reacts to, and the row background by state.
#include "CControlUI.h"
#include "CHorizontalLayoutUI.h"
#include "UIListInterfaces.h"

namespace DuiLib {

class CListUI;

class CListItemCore {
public:
    explicit CListItemCore(CControlUI* self) : m_self(self) {}

    // The row's position in its owner, brought up to date by the owner
    // first (a list renumbers its rows only when one is asked).
    int GetIndex() const {
        if (m_owner) m_owner->UpdateItemIndices();
        return m_index;
    }
    void SetIndex(int i) { m_index = i; }
    IListOwnerUI* GetOwner() const { return m_owner; }
    CControlUI* GetOwnerControl() const { return m_ownerControl; }
    // The owner is any control exposing "IListOwner" (a list or a combo);
    // anything else (or null) leaves the row without owner.
    void SetOwner(CControlUI* owner);
    bool IsSelected() const { return m_selected; }
    // Marks the row; selecting also tells the owner (which ignores the call
    // when the row is already its selection). Disabled rows refuse.
    bool Select(bool select, bool triggerEvent);
    bool IsExpanded() const { return m_expanded; }
    bool Expand(bool expand);
    bool IsHot() const { return m_hot; }
    // Hot (hover) state, as the mouse or the keyboard moves over rows.
    void Hover(bool hot);
    // Sends "itemactivate"; false for a disabled row.
    bool Activate();

    // The mouse's side of hover, driven by the paint manager: a row is
    // hovered while the pointer is over it or any control inside it, and not
    // over a row nested in it. The row gets its (virtual) HoverItem(true) after
    // its owner let the previous hot row go, and HoverItem(false) while it
    // still looks hot; a disabled row is not entered.
    static CControlUI* InnermostRow(CControlUI* control);
    static void PointerEntered(CControlUI* row);
    static void PointerLeft(CControlUI* row);

    // Runs the row's part of an event; true when the row consumed it.
    bool HandleEvent(TEventUI& event);
    // The attributes every row reads ("selected": selects the row in its
    // list or combo, without a notification); false for any other name.
    bool ApplyAttribute(LPCTSTR name, LPCTSTR value);
    // Background colour (and image) for the row's state from the owner's
    // list info.
    void PaintBk(HDC hDC);
    // The owner's lines between rows and between columns, over the row.
    void PaintLines(HDC hDC);
    // Text colour for the row's state.
    DWORD TextColor() const;

private:
    CControlUI* m_self;
    IListOwnerUI* m_owner = nullptr;
    CControlUI* m_ownerControl = nullptr;
    int m_index = -1;
    bool m_selected = false;
    bool m_hot = false;
    bool m_expanded = false;
};

// A list row built on the control class TBase: the IListItemUI slots
// answered by one CListItemCore, and the clicks, keys and attributes every row
// shares. A row class adds its names, painting and content.
template <class TBase>
class CListElementBase : public TBase, public IListItemUI {
public:
    CListElementBase() : m_core(this) {}

    UINT GetControlFlags() const override { return UIFLAG_WANTRETURN; }

    int GetIndex() const override { return m_core.GetIndex(); }
    void SetIndex(int iIndex) override { m_core.SetIndex(iIndex); }
    IListOwnerUI* GetOwner() override { return m_core.GetOwner(); }
    void SetOwner(CControlUI* pOwner) override { m_core.SetOwner(pOwner); }
    bool IsSelected() const override { return m_core.IsSelected(); }
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override {
        return m_core.Select(bSelect, bTriggerEvent);
    }
    bool IsExpanded() const override { return m_core.IsExpanded(); }
    bool Expand(bool bExpand = true) override { return m_core.Expand(bExpand); }
    bool IsHot() const { return m_core.IsHot(); }
    // Hot look from the mouse or the keyboard; false clears it.
    void HoverItem(bool bHover) override { m_core.Hover(bHover); }
    // Sends "itemactivate"; false for a disabled row.
    bool Activate() override {
        if (!CControlUI::Activate()) return false;
        return m_core.Activate();
    }

    // Mouse events of a row that takes no mouse input go to its owner.
    void DoEvent(TEventUI& event) override {
        if (!this->IsMouseEnabled() && event.Type > UIEVENT__MOUSEBEGIN && event.Type < UIEVENT__MOUSEEND) {
            if (IListOwnerUI* owner = m_core.GetOwner()) owner->DoEvent(event);
            else TBase::DoEvent(event);
            return;
        }
        if (!m_core.HandleEvent(event)) TBase::DoEvent(event);
    }
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override {
        if (!m_core.ApplyAttribute(pstrName, pstrValue)) TBase::SetAttribute(pstrName, pstrValue);
    }

protected:
    CListItemCore m_core;
};

}  // namespace DuiLib
