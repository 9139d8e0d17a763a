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
    // True once the code-editor library is loaded (it is loaded once). The
    // editor comes with the chat popups: until then there is none to load,
    // and the snippet button offers its download.
    static bool LoadEditorLibrary() { return false; }
    // Compared without regard to case; empty when nothing is pending.
    Cmm::CStringT<wchar_t> pendingRequestId;
    Cmm::CStringT<wchar_t> resultText;
};
