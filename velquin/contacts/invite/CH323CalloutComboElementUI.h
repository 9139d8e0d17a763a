#pragma once

#include "UIlib.h"

// A row of the H.323/SIP call-out combo's drop-down: a click closes the
// drop-down at once; with its mouse input off, mouse events go to the list.
class CH323CalloutComboElementUI : public DuiLib::CListLabelElementUI {
public:
    void DoEvent(DuiLib::TEventUI& event) override;
};
