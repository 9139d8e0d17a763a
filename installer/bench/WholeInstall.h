#pragma once
#include <string>

// Runs a copy of Installer.exe silently for a caller window on `package`
// (installed as its default package name) and returns the seconds from its
// start to the client-path report; negative when no report came. `toEnd`
// (optional) gets the seconds to the end of the process, which removes what
// the install left (the earlier version, the unpacked package) after the
// report. Whatever is installed stays.
double TimeSilentInstall(const std::wstring& installerExe, const std::wstring& package, double* toEnd = nullptr);
// Removes the client installed for this user: folders, registrations, links.
void RemoveInstall();
