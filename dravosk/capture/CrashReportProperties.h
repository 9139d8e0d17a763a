#pragma once
#include <windows.h>

// The capturers' way into the crash-report library: properties that travel
// with the next report, and error reports asked for without a crash. The
// program hands over the library's functions at start-up; without them
// (tests, a missing library) reports go nowhere.
typedef int(WINAPI* CrashAddPropertyFn)(const wchar_t* name, const wchar_t* value);
typedef void (*CrashErrorReportFn)();

void SetCrashReportFunctions(CrashAddPropertyFn addProperty, CrashErrorReportFn errorReport);
// Adds `name` = `value` and asks for an error report.
void ReportCrashProperty(const wchar_t* name, const wchar_t* value);
