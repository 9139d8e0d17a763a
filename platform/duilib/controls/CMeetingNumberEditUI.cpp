#include "CMeetingNumberEditUI.h"

#include <cwctype>
#include <string>

#include "CControlFactory.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"MeetingNumberEdit", CMeetingNumberEditUI)

CMeetingNumberEditUI::CMeetingNumberEditUI() {
    SetValidChars(kValidChars);
    SetNumberLength(10);
}

LPCTSTR CMeetingNumberEditUI::GetClass() const { return L"MeetingNumberEditUI"; }

LPVOID CMeetingNumberEditUI::GetInterface(LPCTSTR pstrName) {
    if (std::wstring(pstrName) == L"MeetingNumberEdit") return this;
    return CEditUI::GetInterface(pstrName);
}

void CMeetingNumberEditUI::SetNumberLength(int digits) {
    m_nNumberLength = digits < 1 ? 1 : digits;
    if (!m_bLetters) SetMaxChar(static_cast<UINT>(m_nNumberLength + 2));
}

void CMeetingNumberEditUI::SetLettersAllowed(bool allowed) {
    m_bLetters = allowed;
    SetValidChars(allowed ? L"0123456789 -.abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ" : kValidChars);
    SetMaxChar(static_cast<UINT>(allowed ? kLettersMaxChar : m_nNumberLength + 2));
}

CDuiString CMeetingNumberEditUI::GetNumberText() const {
    const CDuiString text = GetText();
    std::wstring digits;
    for (const wchar_t* p = text.GetData(); p && *p; ++p)
        if (*p >= L'0' && *p <= L'9') digits += *p;
    return digits.c_str();
}

void CMeetingNumberEditUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_CHAR) {
        long start = 0, end = 0;
        GetSel(start, end);
        const int digits = GetNumberText().GetLength();
        // Only spaces and dashes separate: a layout may let other
        // characters in (a sharing key's letters), which are neither.
        int separators = 0;
        const CDuiString text = GetText();
        for (const wchar_t* p = text.GetData(); p && *p; ++p) separators += (*p == L' ' || *p == L'-') ? 1 : 0;
        const bool digit = event.chKey >= L'0' && event.chKey <= L'9';
        const bool separator = event.chKey == L' ' || event.chKey == L'-';
        // A name with letters is not a number: neither limit holds for it.
        if (!m_bLetters && start == end &&
            ((digit && digits >= m_nNumberLength) || (separator && separators >= 2)))
            return;
    }
    CEditUI::DoEvent(event);
}

void CMeetingNumberEditUI::SetNumberText(LPCTSTR text) {
    std::wstring digits;
    for (const wchar_t* p = text; p && *p; ++p)
        if (*p >= L'0' && *p <= L'9' && static_cast<int>(digits.size()) < m_nNumberLength) digits += *p;
    // Three, then the middle, then four: 3-3-4 for ten digits, 3-4-4 for eleven.
    std::wstring shown = digits;
    if (digits.size() > 6) {
        const size_t middle = digits.size() - 3 - 4;
        shown = digits.substr(0, 3) + L" " + digits.substr(3, middle) + L" " + digits.substr(3 + middle);
    }
    SetText(shown.c_str());
}

void CMeetingNumberEditUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (std::wstring(pstrName) == L"numberlength") {
        SetNumberLength(_wtoi(pstrValue));
        return;
    }
    if (std::wstring(pstrName) == L"letters") {
        SetLettersAllowed(std::wstring(pstrValue) == L"true" || std::wstring(pstrValue) == L"1");
        return;
    }
    CEditUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace DuiLib
