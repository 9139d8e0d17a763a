#pragma once
#include <string>

// Runs a copy of Installer.exe silently for a caller window on `package`
// (installed as its default package name) and returns the seconds from its
// start to the client-path report; negative when no report came. Removes
// the install afterwards.
double TimeWholeInstall(const std::wstring& installerExe, const std::wstring& package);
