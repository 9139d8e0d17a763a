#pragma once

#include "Cmm/CmmString.h"

// The code-snippet editor's manager (one per module): the id of the file
// request it waits for and the text that request returned. The editor comes
// with the chat popups; the host's answer is matched here already.
class CSourceCodeEditMgr {
public:
    static CSourceCodeEditMgr& GetInstance() {
        static CSourceCodeEditMgr manager;
        return manager;
    }
    // Compared without regard to case; empty when nothing is pending.
    Cmm::CStringT<wchar_t> pendingRequestId;
    Cmm::CStringT<wchar_t> resultText;
};
