#pragma once

#include "Cmm/CmmString.h"

namespace DuiLib {
class CControlUI;
}

// The host of one open conversation. Its message panel comes with the
// conversation view; until then it is told nothing.
class CChatMsgController {
public:
    virtual ~CChatMsgController() = default;
    // A message of this conversation failed to send (the host's message and
    // the second member of its session record).
    virtual void OnMessageSendFailed(const void* /*message*/, const Cmm::CStringT<wchar_t>& /*second*/) {}
    // A named control of the conversation's view, or null.
    virtual DuiLib::CControlUI* FindViewControl(const wchar_t* /*name*/) { return nullptr; }
};
