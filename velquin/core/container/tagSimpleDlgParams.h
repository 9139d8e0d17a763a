#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"
#include "container/IMessageCmdEvent.h"

// What a simple message dialog shows and which dialog commands its buttons
// raise (-1: none). Copied by value into deferred calls.
struct tagSimpleDlgParams {
    HWND parent = nullptr;
    Cmm::CStringT<wchar_t> caption;
    Cmm::CStringT<wchar_t> title;
    Cmm::CStringT<wchar_t> description;
    Cmm::CStringT<wchar_t> firstButton;
    Cmm::CStringT<wchar_t> secondButton;
    DLG_CMD_CODE firstCommand = -1;
    int32_t secondCommand = -1;
    int32_t closeCommand = -1;
    UINT_PTR commandValue = 0;
    Cmm::CStringT<wchar_t> commandText;
    int32_t topmost = 0;
    int32_t style = 0;
    Cmm::CStringT<wchar_t> iconImage;
    int32_t descriptionHtml = 0;
    int32_t endEllipsis = 1;
    Cmm::CStringT<wchar_t> linkTarget;
};
