#pragma once
// A meeting-number input: digits with the space and dash as separators,
// at most the number length's digits (10 by default, 11 for the longer
// format) and two separators. The number reads without separators; a number
// set as such is shown in groups ("555 123 4567", "555 1234 5678").
#include "CEditUI.h"

namespace DuiLib {

class CMeetingNumberEditUI : public CEditUI {
public:
    static constexpr const wchar_t* kValidChars = L"0123456789 -";

    CMeetingNumberEditUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // The digits a number has (at least 1).
    void SetNumberLength(int digits);
    int GetNumberLength() const { return m_nNumberLength; }
    // The letters flag: the input may also be a personal link name, so ASCII
    // letters and "." are taken besides digits and separators, up to
    // kLettersMaxChar characters. Clear by default ("letters" attribute).
    static constexpr int kLettersMaxChar = 64;
    void SetLettersAllowed(bool allowed);
    bool IsLettersAllowed() const { return m_bLetters; }
    // The text's digits, separators dropped.
    CDuiString GetNumberText() const;
    // Shows `digits` (only its digits count) in groups.
    void SetNumberText(LPCTSTR digits);

    // A digit typed while the number is full (and nothing is selected to
    // replace) is refused.
    void DoEvent(TEventUI& event) override;
    // "numberlength" and "letters" besides the edit's attributes.
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    int m_nNumberLength = 10;
    bool m_bLetters = false;
};

}  // namespace DuiLib
