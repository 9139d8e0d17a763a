#pragma once
#include <cstdarg>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <cctype>
#include <string>

namespace Cmm {

namespace detail {
inline int VFormat(char* buf, size_t n, const char* fmt, va_list ap) { return vsnprintf(buf, n, fmt, ap); }
// Wide formats follow the system's printf rules, as the numbered strings
// are written for them: "%s" and "%c" take wide arguments.
inline int VFormat(wchar_t* buf, size_t n, const wchar_t* fmt, va_list ap) { return _vsnwprintf(buf, n, fmt, ap); }
inline char ToLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
// ASCII letters directly: ids and addresses are compared by the thousand.
inline wchar_t ToLower(wchar_t c) {
    if (c < 0x80) return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c;
    return static_cast<wchar_t>(std::towlower(c));
}
inline char ToUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
inline wchar_t ToUpper(wchar_t c) {
    if (c < 0x80) return c >= L'a' && c <= L'z' ? static_cast<wchar_t>(c - 32) : c;
    return static_cast<wchar_t>(std::towupper(c));
}
inline bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
inline bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }
}  // namespace detail

// Value string of 8-bit (UTF-8 by convention) or UTF-16 characters. Text
// crosses between the host and the module in this type; the heap is the C
// runtime's, shared by every module of the process.
template <typename T>
class CStringT {
public:
    typedef T XCHAR;
    typedef std::basic_string<T> StdString;

    CStringT() {}
    CStringT(const T* text) { if (text) m_s = text; }
    CStringT(const T* text, int length) { if (text && length > 0) m_s.assign(text, length); }
    CStringT(const StdString& text) : m_s(text) {}
    CStringT(const CStringT& other) = default;
    CStringT(CStringT&& other) noexcept = default;
    CStringT& operator=(const CStringT& other) = default;
    CStringT& operator=(CStringT&& other) noexcept = default;
    CStringT& operator=(const T* text) { if (text) m_s = text; else m_s.clear(); return *this; }

    // Read access. c_str() and the conversion are never null.
    const T* c_str() const { return m_s.c_str(); }
    const T* GetString() const { return m_s.c_str(); }
    operator const T*() const { return m_s.c_str(); }
    int GetLength() const { return static_cast<int>(m_s.size()); }
    size_t size() const { return m_s.size(); }
    size_t length() const { return m_s.size(); }
    bool IsEmpty() const { return m_s.empty(); }
    bool empty() const { return m_s.empty(); }
    void Empty() { m_s.clear(); }
    void clear() { m_s.clear(); }
    T GetAt(int i) const { return (i >= 0 && i < GetLength()) ? m_s[i] : T(0); }
    T operator[](int i) const { return GetAt(i); }
    const StdString& str() const { return m_s; }
    StdString& str() { return m_s; }

    CStringT& operator+=(const CStringT& t) { m_s += t.m_s; return *this; }
    CStringT& operator+=(const T* t) { if (t) m_s += t; return *this; }
    CStringT& operator+=(T c) { m_s += c; return *this; }
    CStringT& Append(const T* t, int n) { if (t && n > 0) m_s.append(t, n); return *this; }

    // printf notation. Returns the new length.
    int Format(const T* fmt, ...) {
        va_list ap;
        va_start(ap, fmt);
        int n = FormatV(fmt, ap);
        va_end(ap);
        return n;
    }
    int FormatV(const T* fmt, va_list ap) {
        m_s.clear();
        if (!fmt) return 0;
        size_t cap = 256;
        for (int tries = 0; tries < 16; ++tries, cap *= 2) {
            StdString buf(cap, T(0));
            va_list copy;
            va_copy(copy, ap);
            int n = detail::VFormat(&buf[0], cap, fmt, copy);
            va_end(copy);
            if (n >= 0 && static_cast<size_t>(n) < cap) {
                m_s.assign(buf.c_str(), n);
                return n;
            }
        }
        return 0;
    }

    // Pointer to the first match inside this string, or null.
    const T* Find(const T* what, int start = 0) const {
        if (!what || start < 0 || start > GetLength()) return nullptr;
        size_t p = m_s.find(what, start);
        return p == StdString::npos ? nullptr : m_s.c_str() + p;
    }
    const T* Find(T c, int start = 0) const {
        if (start < 0 || start > GetLength()) return nullptr;
        size_t p = m_s.find(c, start);
        return p == StdString::npos ? nullptr : m_s.c_str() + p;
    }
    // Index of the first match, or -1.
    int FindIndex(const T* what, int start = 0) const {
        const T* p = Find(what, start);
        return p ? static_cast<int>(p - m_s.c_str()) : -1;
    }
    int ReverseFind(T c) const {
        size_t p = m_s.rfind(c);
        return p == StdString::npos ? -1 : static_cast<int>(p);
    }

    CStringT Left(int n) const { return n <= 0 ? CStringT() : CStringT(m_s.substr(0, n)); }
    CStringT Right(int n) const {
        if (n <= 0) return CStringT();
        if (n >= GetLength()) return *this;
        return CStringT(m_s.substr(m_s.size() - n));
    }
    CStringT Mid(int start, int n = -1) const {
        if (start < 0) start = 0;
        if (start >= GetLength()) return CStringT();
        return CStringT(n < 0 ? m_s.substr(start) : m_s.substr(start, n));
    }

    CStringT& TrimLeft() {
        size_t i = 0;
        while (i < m_s.size() && detail::IsBlank(m_s[i])) ++i;
        m_s.erase(0, i);
        return *this;
    }
    CStringT& TrimRight() {
        size_t n = m_s.size();
        while (n > 0 && detail::IsBlank(m_s[n - 1])) --n;
        m_s.erase(n);
        return *this;
    }
    CStringT& Trim() { TrimRight(); return TrimLeft(); }
    CStringT& MakeLower() { for (auto& c : m_s) c = detail::ToLower(c); return *this; }
    CStringT& MakeUpper() { for (auto& c : m_s) c = detail::ToUpper(c); return *this; }
    int Replace(const T* from, const T* to) {
        if (!from || !*from) return 0;
        StdString f(from), t(to ? to : StdString());
        int count = 0;
        for (size_t p = m_s.find(f); p != StdString::npos; p = m_s.find(f, p + t.size())) {
            m_s.replace(p, f.size(), t);
            ++count;
        }
        return count;
    }

    int Compare(const T* other) const { return m_s.compare(other ? other : StdString()); }
    // Case-insensitive comparison: <0, 0, >0.
    int CompareNoCase(const T* other) const {
        const T* a = m_s.c_str();
        const T* b = other ? other : m_s.c_str() + m_s.size();
        for (;; ++a, ++b) {
            T ca = detail::ToLower(*a), cb = detail::ToLower(*b);
            if (ca != cb) return ca < cb ? -1 : 1;
            if (!ca) return 0;
        }
    }

    // Writable buffer of at least minLength characters (plus a terminator);
    // ReleaseBuffer(n) cuts the string to n characters, or at the first
    // terminator when n is negative.
    T* GetBuffer(int minLength) {
        if (minLength < 0) minLength = 0;
        if (static_cast<size_t>(minLength) > m_s.size()) m_s.resize(minLength, T(0));
        return &m_s[0];
    }
    void ReleaseBuffer(int newLength = -1) {
        if (newLength < 0) {
            size_t n = 0;
            while (n < m_s.size() && m_s[n]) ++n;
            m_s.resize(n);
        } else if (static_cast<size_t>(newLength) <= m_s.size()) {
            m_s.resize(newLength);
        }
    }

    friend CStringT operator+(const CStringT& a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, const T* b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const T* a, const CStringT& b) { CStringT r(a); r += b; return r; }
    friend CStringT operator+(const CStringT& a, T b) { CStringT r(a); r += b; return r; }
    friend bool operator==(const CStringT& a, const CStringT& b) { return a.m_s == b.m_s; }
    friend bool operator==(const CStringT& a, const T* b) { return a.Compare(b) == 0; }
    friend bool operator==(const T* a, const CStringT& b) { return b.Compare(a) == 0; }
    friend bool operator!=(const CStringT& a, const CStringT& b) { return a.m_s != b.m_s; }
    friend bool operator!=(const CStringT& a, const T* b) { return a.Compare(b) != 0; }
    friend bool operator!=(const T* a, const CStringT& b) { return b.Compare(a) != 0; }
    friend bool operator<(const CStringT& a, const CStringT& b) { return a.m_s < b.m_s; }
    friend bool operator>(const CStringT& a, const CStringT& b) { return a.m_s > b.m_s; }
    friend bool operator<=(const CStringT& a, const CStringT& b) { return a.m_s <= b.m_s; }
    friend bool operator>=(const CStringT& a, const CStringT& b) { return a.m_s >= b.m_s; }

private:
    StdString m_s;
};

typedef CStringT<wchar_t> CStringW;
typedef CStringT<char> CStringA;

}  // namespace Cmm
