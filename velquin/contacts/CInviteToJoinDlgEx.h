#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

class ISessionService;

// The tabbed invite dialog. Its window comes with its own subsystem; until
// then it creates none, and the operations below keep what they are given
// and do nothing more.
class CInviteToJoinDlgEx : public CPlaceholderWindow {
public:
    // A value from the host for the open dialog.
    virtual void SetHostValue(int /*value*/) {}
    // Brings the dialog's window to the front.
    virtual void BringToFront() {}
    // The meeting the invitation is for.
    virtual void SetMeetingValues(int a, int b) {
        meetingA = a;
        meetingB = b;
    }
    // The preparation steps around placing the dialog and choosing its tab.
    virtual void PrepareBeforePlacement() {}
    virtual void PrepareAfterPlacement() {}
    virtual void PrepareAfterTab() {}
    virtual void SelectTab(int tab) { selectedTab = tab; }

    Cmm::CStringT<wchar_t> text;
    ISessionService* sessions = nullptr;
    int meetingA = 0;
    int meetingB = 0;
    int selectedTab = -1;
    // The country code of call-out numbers: the dialog sets it from policy
    // (else "US") before it asks hook 13 point 3.
    Cmm::CStringT<wchar_t> callOutRegionCode;
};
