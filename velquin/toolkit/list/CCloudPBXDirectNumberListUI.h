#pragma once

#include "UIlib.h"

// The list of the user's direct phone numbers ("CloudPBXDirectNumberList").
// Its current row shows as selected only while the list has the focus;
// Enter or Space hands the current number to the SIP-call plug-in.
class CCloudPBXDirectNumberListUI : public DuiLib::CListUI {
public:
    void DoEvent(DuiLib::TEventUI& event) override;

private:
    int current_ = -1;  // the row selected while focused, kept across focus
};
