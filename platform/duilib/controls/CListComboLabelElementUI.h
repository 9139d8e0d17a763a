#pragma once
// A combo's text row that shows one text in the drop list and another in
// the closed combo (the combo label), and carries a key as user data.
#include "CListLabelElementUI.h"

namespace DuiLib {

class CListComboLabelElementUI : public CListLabelElementUI {
public:
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // The closed combo's text while this row is chosen; the row's own text
    // when empty.
    void SetComboText(LPCTSTR text) { m_sComboText = text ? text : L""; }
    CDuiString GetComboText() const { return m_sComboText.IsEmpty() ? GetText() : m_sComboText; }

    // "combotext" besides the row's attributes.
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    CDuiString m_sComboText;
};

}  // namespace DuiLib
