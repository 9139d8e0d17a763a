#pragma once

#include <windows.h>

#include <string>

#include "Cmm/CmmString.h"

// The save dialog of a message's file: the name it proposes, its filter and
// how it is asked. The system dialog goes through the chat system interface
// (scripted in tests).

// The file name with path separators, reserved and control characters
// turned into hyphens, cut to 260 characters (the extension kept when it
// fits; a surrogate pair is never split).
Cmm::CStringT<wchar_t> SaveAsFileName(const Cmm::CStringT<wchar_t>& fileName);
// The extension after the last dot (empty without one).
Cmm::CStringT<wchar_t> FileNameExtension(const Cmm::CStringT<wchar_t>& fileName);
// The dialog's filter: "<ext> File", "*.<ext>", then "All Files", "*.*"
// (only the last pair without an extension), NUL-separated and ended by an
// empty entry.
std::wstring SaveAsFilter(const Cmm::CStringT<wchar_t>& extension);
// Asks where to save `fileName` (owned by `owner`); the chosen path, empty
// when the user cancelled.
Cmm::CStringT<wchar_t> AskSaveAsPath(HWND owner, const Cmm::CStringT<wchar_t>& fileName);
