#pragma once

#include "UIlib.h"
#include "notification/INotifcationHandler.h"
#include "window/CQUIWindowBaseImpl.h"

// What the notification settings windows share: made layered (and marked so
// while it is not painted yet) when created, closed by Escape and by their
// Cancel button, and, with a reset panel, its buttons.
class CNotificationSettingsWndBase : public CQUIWindowBaseImpl, public INotifcationHandler {
protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnDialogCancel() override;
    // "btn_cancel" closes; "btn_reset" shows the panel, "btn_cancel_reset"
    // hides it. True when the click was one of these.
    bool HandleCommonClick(DuiLib::CControlUI* sender);
    void ShowResetPanel(bool shown);
    DuiLib::CControlUI* ResetPanel() const;

    // The list's row `index` as the window's row class (null past the end),
    // and the same made and appended when the list has no such row yet.
    template <class Row>
    static Row* ListRow(DuiLib::CListUI* list, int index) {
        return list && index >= 0 && index < list->GetCount() ? dynamic_cast<Row*>(list->GetItemAt(index)) : nullptr;
    }
    template <class Row>
    Row* ListRowAt(DuiLib::CListUI* list, int index) {
        if (Row* row = ListRow<Row>(list, index)) return row;
        if (!list) return nullptr;
        auto* row = new Row(GetPaintManager());
        if (list->Add(row)) return row;
        delete row;
        return nullptr;
    }
    // Hides the rows from `used` on.
    static void HideRowsFrom(DuiLib::CListUI* list, int used);
};
