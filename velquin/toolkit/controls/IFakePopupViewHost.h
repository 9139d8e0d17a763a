#pragma once

namespace DuiLib {
class CControlUI;
}

// The owner of an in-window popup view (a mask, the search view): asked to
// close it when the view closes itself (its close button, Escape on a mask).
class IFakePopupViewHost {
public:
    // `view` is the control that asks to be closed; it stays alive for the
    // call.
    virtual void OnFakePopupClosed(DuiLib::CControlUI* view) = 0;

protected:
    ~IFakePopupViewHost() = default;
};
