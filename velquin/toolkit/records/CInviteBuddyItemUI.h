#pragma once

#include "UIlib.h"
#include "records/tagBuddyDisplayInfo.h"

// A contact tile of the invite dialog: the contact's display record and a
// checked flag that flips on each toggle. High-contrast drawing asks the
// tile whether it is checked.
class CInviteBuddyItemUI : public DuiLib::CListContainerElementUI {
public:
    LPCTSTR GetClass() const override { return L"InviteBuddyItemUI"; }
    bool hcsIsSelected() override { return checked_ != 0; }
    int hcsType() override { return 0; }
    void hcsEnumAllText() override {}

    void Toggle() { checked_ = checked_ ? 0 : 1; }
    int IsChecked() const { return checked_; }

    tagBuddyDisplayInfo info;

private:
    int checked_ = 0;
};
