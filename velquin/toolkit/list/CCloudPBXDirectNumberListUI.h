#pragma once

#include "UIlib.h"

// The list of the user's direct phone numbers ("CloudPBXDirectNumberList").
// Its current row shows as selected only while the list has the focus;
// Enter or Space hands the current number to the SIP-call plug-in.
class CCloudPBXDirectNumberListUI : public DuiLib::CListUI {
public:
    void DoEvent(DuiLib::TEventUI& event) override;
    // The list keeps the focus: a row chosen by keyboard or mouse is
    // selected without taking it (else the list would lose its selection).
    bool SelectItem(int index, bool takeFocus = false, bool triggerEvent = true) override;

protected:
    // Enter or Space on the list: tells the shared card it was used and
    // dials the current row's number.
    virtual void DialCurrent();

private:
    int current_ = -1;  // the row selected while focused, kept across focus
};
