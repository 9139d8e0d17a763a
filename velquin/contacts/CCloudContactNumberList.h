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
// the focus, as the direct-number list does, but gaining the focus without
// a selection selects its first selectable row (its rows are refilled per
// contact, so the row left earlier means nothing); Enter or Space dials the
// current row's number through the SIP-call plug-in.
class CCloudContactNumberList : public CCloudPBXDirectNumberListUI {
public:
    void DoEvent(DuiLib::TEventUI& event) override;

protected:
    void DialCurrent() override;
};
