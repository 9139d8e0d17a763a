#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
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

// Posts such a request for `target` to the window of `manager`, to be
// handled one message-loop turn later (a view opening something from
// inside its own handlers would re-enter itself). An address that comes
// from a message is posted as kShellRequestAddress: it must never open a
// local file or a network share. False when nothing was posted (no target,
// no window).
bool PostShellRequest(DuiLib::CPaintManagerUI* manager, const Cmm::CStringT<wchar_t>& target, LPARAM kind);
