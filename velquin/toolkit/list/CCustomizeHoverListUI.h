#pragma once

#include "UIlib.h"

// A list ("CustomizeHoverList") whose arrow keys move a hover highlight
// instead of the selection, so a user can walk the rows and pick one with
// Enter or Space; Ctrl with an arrow moves both. Its rows derive from
// CCustomizeHoverListContainerElementUI.
class CCustomizeHoverListUI : public DuiLib::CListUI {
public:
    CCustomizeHoverListUI() : DuiLib::CListUI(true) {}

    void DoEvent(DuiLib::TEventUI& event) override;
    // The hovered row changed to `index`; a negative index means the
    // current selection.
    void OnHoverItemChanged(int index) override;
    int GetHoveredIndex() const { return hovered_; }

    // Rows come and go with the hovered index kept on its row.
    bool Add(DuiLib::CControlUI* control) override;
    bool AddAt(DuiLib::CControlUI* control, int index) override;
    bool Remove(DuiLib::CControlUI* control, bool doNotDestroy = false) override;
    bool RemoveAt(int index, bool doNotDestroy = false) override;
    void RemoveAll() override;

private:
    // Moves the hover one selectable row up or down.
    void MoveHover(bool forward, bool withSelection);
    void SelectAsByKeyboard(int index);
    void AnnounceHover();
    void ItemRemoved(int index);

    int hovered_ = -1;
};
