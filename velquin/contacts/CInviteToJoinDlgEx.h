#pragma once

#include "Cmm/CmmString.h"

// The tabbed invite dialog. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CInviteToJoinDlgEx {
public:
    virtual ~CInviteToJoinDlgEx() = default;
    // A value from the host for the open dialog (comes with the dialog).
    virtual void SetHostValue(int /*value*/) {}
    // Brings the dialog's window to the front (comes with the dialog).
    virtual void BringToFront() {}

    // The country code of call-out numbers: the dialog sets it from policy
    // (else "US") before it asks hook 13 point 3.
    Cmm::CStringT<wchar_t> callOutRegionCode;
};
