#include "UIlib.h"
#include <cstdarg>
#include <set>

namespace DuiLib {

namespace {
const size_t kMaxLog = 256;
std::vector<std::wstring>& Log() { static std::vector<std::wstring> log; return log; }
std::set<std::wstring>& Seen() { static std::set<std::wstring> seen; return seen; }

void TraceV(LPCTSTR fmt, va_list args)
{
    wchar_t buf[1024];
    _vsnwprintf(buf, 1023, fmt, args);
    buf[1023] = 0;
    std::wstring line = std::wstring(L"duilib: ") + buf;
    OutputDebugStringW((line + L"\n").c_str());
    auto& log = Log();
    if (log.size() >= kMaxLog) log.erase(log.begin());
    log.push_back(line);
}
} // namespace

void DuiTrace(LPCTSTR fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    TraceV(fmt, args);
    va_end(args);
}

void DuiTraceOnce(LPCTSTR key, LPCTSTR fmt, ...)
{
    if (!Seen().insert(key ? key : L"").second) return;
    va_list args;
    va_start(args, fmt);
    TraceV(fmt, args);
    va_end(args);
}

std::vector<std::wstring> DuiTraceLog() { return Log(); }

void DuiTraceClear()
{
    Log().clear();
    Seen().clear();
}

} // namespace DuiLib
