#include "capture/CrashReportProperties.h"

namespace {
CrashAddPropertyFn g_addProperty = nullptr;
CrashErrorReportFn g_errorReport = nullptr;
}  // namespace

void SetCrashReportFunctions(CrashAddPropertyFn addProperty, CrashErrorReportFn errorReport) {
    g_addProperty = addProperty;
    g_errorReport = errorReport;
}

void ReportCrashProperty(const wchar_t* name, const wchar_t* value) {
    if (g_addProperty) g_addProperty(name, value);
    if (g_errorReport) g_errorReport();
}
