#pragma once

#include <windows.h>

#include "UIlib.h"

// What a shell request's lParam asks for: 0 (and any value not below) open
// a web address or a local path, 1 show it in a folder, 2 open a web or mail
// address only.
constexpr LPARAM kShellRequestOpen = 0;
constexpr LPARAM kShellRequestShowInFolder = 1;
constexpr LPARAM kShellRequestAddress = 2;

// A view's posted request to open a file, a folder or an address
// ("asyncop_shellexecute": wParam a heap wide string, taken and freed here;
// lParam one of the above). What comes from a conversation is outside text,
// so it goes through the module's one opener, and only while the chat
// services run. Other types are left alone.
void HandleAsyncShellRequest(const DuiLib::CDuiString& type, WPARAM wParam, LPARAM lParam);
