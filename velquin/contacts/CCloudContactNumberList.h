#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "list/CCloudPBXDirectNumberListUI.h"

// One phone number of a cloud contact in the detail pane's numbers list.
class CCloudNumberItem : public DuiLib::CListLabelElementUI {
public:
    explicit CCloudNumberItem(const Cmm::CStringT<wchar_t>& number) : number_(number) { SetText(number.c_str()); }
    Cmm::CStringT<wchar_t> GetNumber() const { return number_; }

private:
    Cmm::CStringT<wchar_t> number_;
};

// The detail pane's list of a cloud contact's phone numbers
// ("CloudContactNumberList"). It shows its current row selected while it has
// the focus, as the direct-number list does; Enter or Space dials the
// current row's number through the SIP-call plug-in.
class CCloudContactNumberList : public CCloudPBXDirectNumberListUI {
protected:
    void DialCurrent() override;
};
