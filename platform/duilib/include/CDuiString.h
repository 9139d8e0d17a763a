#pragma once
#include <windows.h>
#include <string>

namespace DuiLib {

// A wide string with the small API the module's code calls. Null pointers are
// taken as empty text everywhere.
class CDuiString {
public:
    CDuiString() = default;
    CDuiString(const wchar_t* s, int len = -1);
    CDuiString(wchar_t ch) : m_s(1, ch) {}
    CDuiString(const std::wstring& s) : m_s(s) {}
    CDuiString(const CDuiString&) = default;
    CDuiString& operator=(const CDuiString&) = default;

    int GetLength() const { return static_cast<int>(m_s.size()); }
    bool IsEmpty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    LPCTSTR GetData() const { return m_s.c_str(); }
    operator LPCTSTR() const { return m_s.c_str(); }
    const std::wstring& Str() const { return m_s; }
    wchar_t GetAt(int i) const { return (i >= 0 && i < GetLength()) ? m_s[i] : 0; }
    wchar_t operator[](int i) const { return GetAt(i); }
    void SetAt(int i, wchar_t ch) { if (i >= 0 && i < GetLength()) m_s[i] = ch; }

    void Append(LPCTSTR s);
    void Assign(LPCTSTR s, int len = -1);
    CDuiString& operator=(LPCTSTR s) { Assign(s); return *this; }
    CDuiString& operator=(wchar_t ch) { m_s.assign(1, ch); return *this; }
    CDuiString& operator+=(LPCTSTR s) { Append(s); return *this; }
    CDuiString& operator+=(const CDuiString& s) { m_s += s.m_s; return *this; }
    CDuiString& operator+=(wchar_t ch) { m_s += ch; return *this; }
    CDuiString operator+(LPCTSTR s) const { CDuiString r(*this); r.Append(s); return r; }
    CDuiString operator+(const CDuiString& s) const { return CDuiString(m_s + s.m_s); }
    bool operator==(LPCTSTR s) const { return Compare(s) == 0; }
    bool operator!=(LPCTSTR s) const { return Compare(s) != 0; }
    bool operator==(const CDuiString& s) const { return m_s == s.m_s; }
    bool operator!=(const CDuiString& s) const { return m_s != s.m_s; }
    bool operator<(const CDuiString& s) const { return m_s < s.m_s; }

    int Compare(LPCTSTR s) const;
    int CompareNoCase(LPCTSTR s) const;
    void MakeUpper();
    void MakeLower();
    CDuiString Left(int n) const;
    CDuiString Mid(int pos, int n = -1) const;
    CDuiString Right(int n) const;
    // Index of the first match at or after pos, -1 when absent.
    int Find(wchar_t ch, int pos = 0) const;
    int Find(LPCTSTR s, int pos = 0) const;
    int ReverseFind(wchar_t ch) const;
    // Replaces every occurrence; returns the count.
    int Replace(LPCTSTR from, LPCTSTR to);
    void TrimLeft();
    void TrimRight();
    void Trim() { TrimLeft(); TrimRight(); }
    int Format(LPCTSTR fmt, ...);
    int SmallFormat(LPCTSTR fmt, ...);

private:
    std::wstring m_s;
};

inline CDuiString operator+(LPCTSTR a, const CDuiString& b) { return CDuiString(a) + b; }

} // namespace DuiLib
