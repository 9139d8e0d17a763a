#pragma once
#include <windows.h>

#include <string>
#include <vector>

// The keys the host program types for a demo (--keys=<text>), as the input
// records SendInput takes. Plain characters become Unicode key presses;
// braces name a key with its modifiers, joined by "+": {Home}, {End},
// {Enter}, {Ctrl+B}, {Ctrl+Shift+Right} (names and modifiers ignore case;
// modifiers are Ctrl, Shift and Alt). "{{" and "}}" type a brace. A named
// key is pressed inside its modifiers, which are released in reverse order.
// False, with `error` naming the fault and `out` emptied, for an unknown
// name, a modifier without a key, an empty or unclosed brace or a lone "}".
bool ParseHostKeys(const std::wstring& text, std::vector<INPUT>& out, std::wstring* error);

// One step of a demo's input: key presses, a left click at a logical point
// of the foreground window's client area, or a pause.
struct HostKeyStep {
    enum Kind { Keys, Click, Wait };
    Kind kind = Keys;
    std::vector<INPUT> inputs;  // Keys
    POINT point = {0, 0};       // Click, logical pixels of the client area
    unsigned ms = 0;            // Wait
};

// The same text as steps: a run of plain characters is one step, each brace
// group another, so each can be sent once the one before was handled. Two
// more groups: {Click:<x>,<y>} (non-negative numbers) and {Wait:<ms>}. The
// errors of ParseHostKeys, and "a bad {Click:...}" or "a bad {Wait:...}".
bool ParseHostKeySteps(const std::wstring& text, std::vector<HostKeyStep>& out, std::wstring* error);
