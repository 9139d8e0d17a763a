#include "CListComboLabelElementUI.h"

#include <string>

#include "CControlFactory.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"ListComboLabelElement", CListComboLabelElementUI)

LPCTSTR CListComboLabelElementUI::GetClass() const { return L"ListComboLabelElementUI"; }

LPVOID CListComboLabelElementUI::GetInterface(LPCTSTR pstrName) {
    if (std::wstring(pstrName) == L"ListComboLabelElement") return this;
    return CListLabelElementUI::GetInterface(pstrName);
}

void CListComboLabelElementUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (std::wstring(pstrName) == L"combotext") {
        SetComboText(pstrValue);
        return;
    }
    CListLabelElementUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace DuiLib
