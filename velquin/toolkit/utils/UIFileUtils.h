#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// Outlook detection and image-file tests.

// What the machine is taken to have of Outlook: the registered
// "Outlook.Application" class and Outlook's program. The machine's registry
// answers unless a test installed its own (the build's Wine prefix has
// Outlook's stand-in registered).
struct OutlookPresence {
    bool installed = false;
    Cmm::CStringT<wchar_t> exePath;
};
// Installs `presence` (not owned; null restores the machine's) and returns
// the one it replaces. UI thread only.
const OutlookPresence* SetOutlookPresence(const OutlookPresence* presence);

bool IsOutlookInstalled();
// The major version named by "Outlook.Application\CurVer"; 0 when absent.
int GetOutlookMajorVersion();
// Parses the first decimal number of a CurVer value ("Outlook.Application.16" -> 16).
int ParseOutlookCurVer(const Cmm::CStringT<wchar_t>& value);
Cmm::CStringT<wchar_t> GetOutlookPathFromInstallRoot(int version);
Cmm::CStringT<wchar_t> GetOutlookPathFromAppPaths();
Cmm::CStringT<wchar_t> GetOutlookExePath();

// Starts GDI+ once for the process (it stays up until the process ends).
void EnsureGdiplusStarted();

// GDI+ status of reading the file's raw image format into `format`.
int GetImageRawFormat(const Cmm::CStringT<wchar_t>& path, GUID* format);
// True for a file GDI+ reads as BMP, EMF, WMF, JPEG, PNG, GIF, TIFF or icon.
bool IsSupportedImageFile(const Cmm::CStringT<wchar_t>& path);
