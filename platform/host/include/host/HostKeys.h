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
