#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/popups/ISlashCommandWndSink.h"

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
class IScalable;
}  // namespace DuiLib
class IAtListWndSink;
class ISessionService;
class IFontStyleWndSink;
class IBuddySelectBoxSearchResultWndSink;

// What the chat views ask the window container for when they open an input
// popup. The popups' own subsystems read the rest of each request.

struct AtListRequest {
    int32_t mode = 1;
    ISessionService* sessionService = nullptr;  // borrowed
    IAtListWndSink* sink = nullptr;             // borrowed; told the user's choice
    POINT point = {0, 0};                       // screen point in logical units (100% scale)
    // People (kinds 1 and 2) or channels (kind 3), in the order to show.
    std::vector<Cmm::CStringT<wchar_t>> candidates;
    int32_t kind = 1;
    int32_t show = 1;
    DuiLib::CPaintManagerUI* paintManager = nullptr;
    int32_t scale = -1;  // the compose panel's scale factor; -1 without a panel
    Cmm::CStringT<wchar_t> sessionId;  // empty when picking contacts
};

struct SlashCommandRequest {
    ISlashCommandWndSink* sink = nullptr;  // borrowed; told the user's choice
    POINT caret = {0, 0};                  // screen pixels
    std::vector<SlashCommandRecord> commands;
    int32_t withLastUsed = 0;
    INT_PTR creationValue = 0;
    Cmm::CStringT<wchar_t> sessionId;
};

struct FontStyleRequest {
    Cmm::CStringT<wchar_t> key;
    int32_t kind = 0;
    int32_t dpiHint = 0;
    int states[4] = {};
    IFontStyleWndSink* sink = nullptr;
    // Where the bar goes: just above and right of it (screen pixels).
    POINT point = {0, 0};
};

struct ContactSearchRequest {
    HWND parent = nullptr;
    int32_t rowLimit = 0;
    std::vector<Cmm::CStringT<wchar_t>> results;
    int32_t refill = 0;
    int32_t selection = -1;
    // What a picker tells the popup besides: who hears the picks, where
    // (screen pixels) and how large, the ids shown as chosen, the search
    // mode, whether the popup takes the focus, and the typed text.
    IBuddySelectBoxSearchResultWndSink* sink = nullptr;
    POINT point = {0, 0};
    int32_t width = 0;
    int32_t height = 0;
    std::set<Cmm::CStringT<wchar_t>> selectedIds;
    int32_t mode = 0;
    int32_t takeFocus = 0;
    Cmm::CStringT<wchar_t> typedText;
    // 1: the menu look (5-pixel border); else the edit-box look (3).
    int32_t style = 0;
    // The first selectable row is selected; else the previous index stays.
    int32_t resetSelection = 1;
};

// A message's reaction the reaction windows show.
struct ReactionRequest {
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> messageId;
    Cmm::CStringT<wchar_t> emoji;
};
