#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"

// A row of the SMS-warning window's list: an option control and a second
// text control that the window's layout builds and names.
class CSmsWarningWndItem : public DuiLib::CListContainerElementUI {
public:
    // Names of the two controls inside the row.
    static constexpr const wchar_t* kOptionName = L"opt_sms_number";
    static constexpr const wchar_t* kSecondTextName = L"lb_sms_second";

    // The text of the option control; empty when it is missing.
    Cmm::CStringT<wchar_t> GetOptionText();
    // The text of the second text control; empty when it is missing.
    Cmm::CStringT<wchar_t> GetSecondText();

private:
    Cmm::CStringT<wchar_t> TextOf(const wchar_t* name);
};
