#pragma once

#include "Cmm/CmmString.h"

// Windows version tests. The GetVersionExW answer and the Windows 10 answer
// are each taken once per process.
bool IsWindows10OrGreater();
bool IsWindows10OrGreaterCached();
bool IsWindowsVistaOrGreater();
bool IsWindows7OrGreater();
bool IsWindows8OrGreater();

// Drive and folder (with its trailing separator) of the host executable:
// everything the module keeps "beside the host executable" is found here.
Cmm::CStringT<wchar_t> GetExeDirectory();
// Tests point GetExeDirectory at a scratch folder (with its trailing
// separator); an empty text restores the executable's own.
void SetExeDirectoryForTest(const Cmm::CStringT<wchar_t>& folder);

// The locale name the host expects for a language id ("en" for unknown ids).
Cmm::CStringT<wchar_t> GetLocaleNameFromLangId(int languageId);
