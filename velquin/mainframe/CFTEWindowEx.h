#pragma once

#include "Cmm/CmmString.h"

// The first-run sign-in and join window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it, and the
// operations the module core calls below do nothing.
class CFTEWindowEx {
public:
    virtual ~CFTEWindowEx() = default;
    // Switches to page 0-9 (page 0 is the start page).
    virtual void SwitchToPage(int /*page*/) {}
    // Fills the sign-in panel for a domain redirect.
    virtual void FillDomainRedirect(const Cmm::CStringT<wchar_t>& /*text*/, int /*kind*/,
                                    const Cmm::CStringT<wchar_t>& /*domain*/,
                                    const Cmm::CStringT<wchar_t>& /*second*/, int /*flag*/) {}
    // Puts the id the host asks to sign in with into the input panel.
    virtual void SetInputPanelId(const Cmm::CStringT<wchar_t>& /*id*/) {}
    // The window's own show operation (a ShowWindow command).
    virtual void ShowWindowCommand(int /*command*/) {}
    // Shows the stored message (`messageText`).
    virtual void ShowMessage(int /*flag*/) {}
    Cmm::CStringT<wchar_t> messageText;

    // The page shown; hook 2 point 46 sets it for the customized window.
    int currentPage = 0;
};
