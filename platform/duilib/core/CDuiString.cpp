#include "UIlib.h"
#include <cwctype>
#include <cstdarg>
#include <cstdio>

namespace DuiLib {

CDuiString::CDuiString(const wchar_t* s, int len)
{
    Assign(s, len);
}

void CDuiString::Append(LPCTSTR s)
{
    if (s) m_s += s;
}

void CDuiString::Assign(LPCTSTR s, int len)
{
    if (!s) { m_s.clear(); return; }
    if (len < 0) m_s.assign(s);
    else m_s.assign(s, wcsnlen(s, static_cast<size_t>(len)));
}

int CDuiString::Compare(LPCTSTR s) const
{
    return wcscmp(m_s.c_str(), s ? s : L"");
}

int CDuiString::CompareNoCase(LPCTSTR s) const
{
    return _wcsicmp(m_s.c_str(), s ? s : L"");
}

void CDuiString::MakeUpper()
{
    for (auto& c : m_s) c = static_cast<wchar_t>(towupper(c));
}

void CDuiString::MakeLower()
{
    for (auto& c : m_s) c = static_cast<wchar_t>(towlower(c));
}

CDuiString CDuiString::Left(int n) const
{
    if (n < 0) n = 0;
    return CDuiString(m_s.substr(0, static_cast<size_t>(n)));
}

CDuiString CDuiString::Mid(int pos, int n) const
{
    if (pos < 0) pos = 0;
    if (pos >= GetLength()) return CDuiString();
    return CDuiString(m_s.substr(static_cast<size_t>(pos), n < 0 ? std::wstring::npos : static_cast<size_t>(n)));
}

CDuiString CDuiString::Right(int n) const
{
    if (n <= 0) return CDuiString();
    if (n >= GetLength()) return *this;
    return CDuiString(m_s.substr(m_s.size() - static_cast<size_t>(n)));
}

int CDuiString::Find(wchar_t ch, int pos) const
{
    if (pos < 0 || pos > GetLength()) return -1;
    size_t r = m_s.find(ch, static_cast<size_t>(pos));
    return r == std::wstring::npos ? -1 : static_cast<int>(r);
}

int CDuiString::Find(LPCTSTR s, int pos) const
{
    if (!s || pos < 0 || pos > GetLength()) return -1;
    size_t r = m_s.find(s, static_cast<size_t>(pos));
    return r == std::wstring::npos ? -1 : static_cast<int>(r);
}

int CDuiString::ReverseFind(wchar_t ch) const
{
    size_t r = m_s.rfind(ch);
    return r == std::wstring::npos ? -1 : static_cast<int>(r);
}

int CDuiString::Replace(LPCTSTR from, LPCTSTR to)
{
    if (!from || !*from) return 0;
    std::wstring f(from), t(to ? to : L"");
    int count = 0;
    for (size_t pos = m_s.find(f); pos != std::wstring::npos; pos = m_s.find(f, pos + t.size())) {
        m_s.replace(pos, f.size(), t);
        ++count;
    }
    return count;
}

void CDuiString::TrimLeft()
{
    size_t i = 0;
    while (i < m_s.size() && iswspace(m_s[i])) ++i;
    m_s.erase(0, i);
}

void CDuiString::TrimRight()
{
    while (!m_s.empty() && iswspace(m_s.back())) m_s.pop_back();
}

static int FormatV(std::wstring& out, LPCTSTR fmt, va_list args)
{
    if (!fmt) { out.clear(); return 0; }
    va_list copy;
    va_copy(copy, args);
    int n = _vscwprintf(fmt, copy);
    va_end(copy);
    if (n < 0) { out.clear(); return 0; }
    out.assign(static_cast<size_t>(n) + 1, L'\0');
    _vsnwprintf(&out[0], out.size(), fmt, args);
    out.resize(static_cast<size_t>(n));
    return n;
}

int CDuiString::Format(LPCTSTR fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = FormatV(m_s, fmt, args);
    va_end(args);
    return n;
}

int CDuiString::SmallFormat(LPCTSTR fmt, ...)
{
    va_list args;
    va_start(args, fmt);
    int n = FormatV(m_s, fmt, args);
    va_end(args);
    return n;
}

} // namespace DuiLib
