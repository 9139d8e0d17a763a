#pragma once

#include <windows.h>

#include "UIlib.h"

// A view's posted request to open a file, a folder or an address
// ("asyncop_shellexecute": wParam a heap wide string, taken and freed here;
// lParam non-zero shows it in a folder). What comes from a conversation is
// outside text, so it goes through the module's one opener, and only while
// the chat services run. Other types are left alone.
void HandleAsyncShellRequest(const DuiLib::CDuiString& type, WPARAM wParam, LPARAM lParam);
