#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The tip pointing at the emoji button. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CEmojiNotificationWnd : public CPlaceholderWindow {
public:
    // Shows the tip at a control with a text.
    virtual void ShowAt(DuiLib::CControlUI* /*anchor*/, const Cmm::CStringT<wchar_t>& /*text*/) {}

    Cmm::CStringT<wchar_t> sessionId;
};
