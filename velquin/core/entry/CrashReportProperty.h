#pragma once

// Adds a property to the crash report of the crash-report library when that
// library ("Crostel.dll") is already loaded in the process; it is never
// loaded here. Returns the library's result, -1 when it is absent.
int AddCrashReportProperty(const wchar_t* name, const wchar_t* value);
