#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

struct ChatMessageRef;

// The window that shares files to sessions. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CShareFileWnd : public CPlaceholderWindow {
public:
    virtual void FillFiles(const std::vector<Cmm::CStringT<wchar_t>>& /*fileIds*/) {}
    // Shares the file of one message.
    virtual void FillMessage(const Cmm::CStringT<wchar_t>& /*sessionId*/, const Cmm::CStringT<wchar_t>& /*messageId*/) {}
};
