#pragma once
#include <string>

namespace vqtest {

// Folder of the running test program, ending in a backslash. The build puts
// every program and DLL in that one folder.
std::wstring ExeDir();

// A fresh, empty folder under the Wine prefix's temp folder, ending in a
// backslash. Each call gives a new one; the caller may leave it behind.
std::wstring MakeTempDir(const wchar_t* tag);

// Points the module's user settings at a fresh folder of their own (the
// VQ_USER_SETTINGS_ROOT variable), so settings other runs saved do not
// reach the test; returns what the variable held before (empty: unset).
std::wstring UseFreshSettingsRoot(const wchar_t* tag);

// Puts back the settings root UseFreshSettingsRoot replaced.
void RestoreSettingsRoot(const std::wstring& previous);

// Writes bytes to a file; returns false on failure.
bool WriteFileBytes(const std::wstring& path, const std::string& bytes);

// Reads a whole file; returns false when it cannot be opened.
bool ReadFileBytes(const std::wstring& path, std::string* bytes);

}  // namespace vqtest
