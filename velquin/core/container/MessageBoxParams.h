#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

// A message box whose message and description are texts.
struct MessageBoxTextParams {
    int32_t captionId = 8015;
    int32_t firstButtonId = 6016;
    int32_t cancelButtonId = 0;
    int32_t firstCommand = -1;
    int32_t cancelCommand = -1;
    UINT_PTR commandValue = 0;
    const Cmm::CStringT<wchar_t>* commandText = nullptr;
    int32_t topmost = 0;
    int32_t iconKind = 0;
    int32_t centreOnParent = 0;
    int32_t countdownSeconds = 0;
    Cmm::CStringT<wchar_t> message;
    Cmm::CStringT<wchar_t> description;
};

// A message box whose texts are HTML, with the address its links open.
struct MessageBoxHtmlParams {
    HWND parent = nullptr;
    int32_t captionId = 8015;
    int32_t firstButtonId = 6016;
    int32_t cancelButtonId = 0;
    int32_t firstCommand = -1;
    int32_t cancelCommand = -1;
    UINT_PTR commandValue = 0;
    int32_t topmost = 0;
    int32_t iconKind = 0;
    const wchar_t* linkAddress = nullptr;
    Cmm::CStringT<wchar_t> message;
    Cmm::CStringT<wchar_t> description;
    Cmm::CStringT<wchar_t> commandText;
};

// What the join option window shows.
struct JoinOptionParams {
    HWND parent = nullptr;
    Cmm::CStringT<wchar_t> caption;
    Cmm::CStringT<wchar_t> title;
    Cmm::CStringT<wchar_t> description;
    Cmm::CStringT<wchar_t> firstButton;
    Cmm::CStringT<wchar_t> secondButton;
    int32_t command = 0;
    Cmm::CStringT<wchar_t> commandText;
    int32_t topmost = 0;
};
