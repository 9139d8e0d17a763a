#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

struct tagStartMeetingInSipRequest;

// The prompt when a meeting starts during a SIP call. Its window comes with
// its own subsystem; until then it creates none, and the operations below keep
// what they are given and do nothing more.
class CStartMeetingInSIPWnd : public CPlaceholderWindow {
public:
    virtual void FillFromRequest(const tagStartMeetingInSipRequest& /*request*/) {}
    virtual void FillTexts(const Cmm::CStringT<char>& /*narrowText*/, const Cmm::CStringT<wchar_t>& /*text*/,
                           int /*value*/) {}
    // Fills itself from its two texts and its kind.
    virtual void FillStored() {}

    Cmm::CStringT<wchar_t> textA;
    Cmm::CStringT<wchar_t> textB;
    int kind = 0;
};
