#include "host/HostCallLog.h"

#include <cwchar>

#include "Cmm/CmmConvert.h"

void HostCallLog::Record(const char* name, const std::wstring& args) {
    if (m_enabled) m_calls.push_back(Call{name ? name : "", args});
}

void HostCallLog::Clear() { m_calls.clear(); }

int HostCallLog::IndexOf(const char* name) const {
    for (size_t i = 0; i < m_calls.size(); ++i)
        if (m_calls[i].name == name) return static_cast<int>(i);
    return -1;
}

int HostCallLog::Count(const char* name) const {
    int n = 0;
    for (const Call& c : m_calls) n += (c.name == name) ? 1 : 0;
    return n;
}

std::wstring HostCallLog::ArgsOf(const char* name, int nth) const {
    for (const Call& c : m_calls) {
        if (c.name != name) continue;
        if (nth-- == 0) return c.args;
    }
    return std::wstring();
}

std::vector<std::string> HostCallLog::Names() const {
    std::vector<std::string> names;
    for (const Call& c : m_calls) names.push_back(c.name);
    return names;
}

std::wstring HostCallLog::PointerText(const void* p) {
    wchar_t buf[32];
    swprintf(buf, 32, L"%p", p);
    return buf;
}

std::string HostCallLog::Line(const Call& call) {
    const Cmm::CStringT<char> utf8 = Cmm::W2UTF8(Cmm::CStringT<wchar_t>(call.args));
    std::string line = call.name + "(";
    // A NUL inside the arguments is shown, not taken as their end.
    for (int i = 0; i < utf8.GetLength(); ++i) {
        if (utf8[i]) line.push_back(utf8[i]);
        else line += "\\0";
    }
    return line + ")";
}
