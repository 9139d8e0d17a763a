#include "ErrorRecords.h"

#include <mutex>
#include <string>

#include "InstallerLog.h"
#include "SystemHelpers.h"

namespace {

std::mutex g_lock;
std::vector<ErrorRecord> g_records;

std::string Ansi(const wchar_t* text) {
    if (!text || !*text) return std::string();
    char* buf = WideToMultiByte(text);
    std::string s = buf ? buf : "";
    delete[] buf;
    return s;
}

void WriteLine(const char* origin, int code, int ctx, const char* message, DWORD systemError,
               const wchar_t* reference) {
    LogLine(LOG_ERROR) << origin << " Code:" << code << " ctx:" << ctx << " MSG:"
                       << (message && *message ? message : "NULL") << " System Error Code:" << systemError
                       << " Ref str:" << Ansi(reference);
}

}  // namespace

void ErrorOccur(const wchar_t* reference, int code, int ctx, const char* message, DWORD systemError) {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_records.empty() || g_records.back().code != code) {
        ErrorRecord r;
        r.code = code;
        r.ctx = ctx;
        r.systemError = systemError;
        r.reference = reference;
        g_records.push_back(r);
    }
    WriteLine("[ErrorOccur]", code, ctx, message, systemError, reference);
}

bool GetLastErrorRecord(ErrorRecord* out) {
    std::lock_guard<std::mutex> lock(g_lock);
    if (g_records.empty() || !out) return false;
    *out = g_records.back();
    return true;
}

void OccurFatal(const char* message, DWORD systemError, const wchar_t* reference) {
    std::lock_guard<std::mutex> lock(g_lock);
    WriteLine("[OccurFatal]", kErrShortcutAccess, 11, message, systemError, reference);
}

std::vector<ErrorRecord> GetErrorRecords() {
    std::lock_guard<std::mutex> lock(g_lock);
    return g_records;
}

void ClearErrorRecords() {
    std::lock_guard<std::mutex> lock(g_lock);
    g_records.clear();
}
