#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

// Dialog command codes (numbered; each code's meaning lies with the command
// handler of the main UI object).
typedef int DLG_CMD_CODE;

// Where a message box reports the button pressed. `value` may carry a
// pointer, so it is pointer-sized.
class IMessageCmdEvent {
public:
    virtual void OnMessageCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text,
                                  int32_t option) = 0;
};

// Where a simple dialog reports the button pressed.
class CSimpleDlgNotify {
public:
    virtual void OnSimpleDlgCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text) = 0;
};
