#include "StdString.h"

#include <cstdlib>
#include <cwchar>
#include <cwctype>

CStdString::CStdString() : m_data(m_inline), m_capacity(0) { m_inline[0] = 0; }

CStdString::CStdString(const wchar_t* text, int length) : CStdString() { Assign(text, length); }

CStdString::CStdString(const CStdString& other) : CStdString() { Assign(other.m_data); }

CStdString::CStdString(int reserve) : CStdString() {
    if (reserve >= kInlineChars) {
        m_data = static_cast<wchar_t*>(calloc(reserve + 1, sizeof(wchar_t)));
        if (m_data) {
            m_capacity = reserve + 1;
        } else {
            m_data = m_inline;
        }
    }
}

CStdString::~CStdString() { Empty(); }

int CStdString::GetLength() const { return (int)wcslen(m_data); }

wchar_t CStdString::GetAt(int index) const {
    return (index >= 0 && index < GetLength()) ? m_data[index] : 0;
}

void CStdString::Empty() {
    if (m_data != m_inline) free(m_data);
    m_data = m_inline;
    m_capacity = 0;
    m_inline[0] = 0;
}

void CStdString::SetLength(int length) {
    if (length <= kMaxInline) return;  // inline has room; caller keeps where it is
    if (m_data != m_inline && m_capacity > length) return;
    int cap = length + 1;
    if (m_data == m_inline) {
        auto* block = static_cast<wchar_t*>(malloc(cap * sizeof(wchar_t)));
        if (!block) return;
        wcscpy(block, m_inline);
        m_data = block;
    } else {
        auto* block = static_cast<wchar_t*>(realloc(m_data, cap * sizeof(wchar_t)));
        if (!block) return;
        m_data = block;
    }
    m_capacity = cap;
}

void CStdString::MoveInlineIfFits() {
    if (m_data == m_inline) return;
    int len = GetLength();
    if (len > kMaxInline) return;
    wmemcpy(m_inline, m_data, len + 1);
    free(m_data);
    m_data = m_inline;
    m_capacity = 0;
}

void CStdString::Assign(const wchar_t* text, int length) {
    if (!text) text = L"";
    int len = length < 0 ? (int)wcslen(text) : (int)wcsnlen(text, length);
    if (text >= m_data && text < m_data + GetLength() + 1) {
        CStdString copy(text, len);  // assigning part of ourselves
        Assign(copy.m_data, len);
        return;
    }
    if (len < kMaxInline + 1) {
        if (m_data != m_inline) free(m_data);
        m_data = m_inline;
        m_capacity = 0;
    } else {
        SetLength(len);
        if (m_data == m_inline) return;  // out of memory: keep the old text
    }
    wmemcpy(m_data, text, len);
    m_data[len] = 0;
}

CStdString& CStdString::operator=(const CStdString& other) {
    if (this != &other) Assign(other.m_data);
    return *this;
}

CStdString& CStdString::operator=(const wchar_t* text) {
    Assign(text);
    return *this;
}

void CStdString::Append(const wchar_t* text) {
    if (!text || !*text) return;
    CStdString copy(text);  // the text may point into this string
    int len = GetLength();
    int add = copy.GetLength();
    if (len + add > kMaxInline) {
        SetLength(len + add);
        if (m_data == m_inline) return;
    } else {
        MoveInlineIfFits();
    }
    wmemcpy(m_data + len, copy.m_data, add + 1);
}

CStdString CStdString::operator+(const wchar_t* text) const {
    CStdString r(*this);
    r.Append(text);
    return r;
}

int CStdString::Compare(const wchar_t* text) const { return wcscmp(m_data, text ? text : L""); }

bool CStdString::operator<(const CStdString& other) const { return wcscmp(m_data, other.m_data) < 0; }

bool CStdString::IsNotZero() const { return wcscmp(m_data, L"0") != 0; }

CStdString CStdString::Mid(int start, int length) const {
    int len = GetLength();
    if (start < 0) start = 0;
    if (start > len) start = len;
    if (length < 0) length = len - start;
    if (length <= 0) return CStdString();
    if (start + length > len) length = len - start;
    return CStdString(m_data + start, length);
}

CStdString CStdString::Left(int length) const { return Mid(0, length < 0 ? 0 : length); }

CStdString CStdString::Right(int length) const {
    int len = GetLength();
    if (length > len) length = len;
    if (length <= 0) return CStdString();
    return Mid(len - length, length);
}

void CStdString::Truncate(int index) {
    if (index >= 0 && index < GetLength()) {
        m_data[index] = 0;
        MoveInlineIfFits();
    }
}

int CStdString::Find(const wchar_t* text, int start) const {
    if (!text || start < 0 || start > GetLength()) return -1;
    const wchar_t* p = wcsstr(m_data + start, text);
    return p ? (int)(p - m_data) : -1;
}

int CStdString::Find(wchar_t ch, int start) const {
    if (start < 0 || start > GetLength()) return -1;
    const wchar_t* p = wcschr(m_data + start, ch);
    return (p && ch) ? (int)(p - m_data) : -1;
}

int CStdString::ReverseFind(wchar_t ch) const {
    const wchar_t* p = wcsrchr(m_data, ch);
    return (p && ch) ? (int)(p - m_data) : -1;
}

int CStdString::Replace(const wchar_t* from, const wchar_t* to) {
    if (!from || !*from) return 0;
    if (!to) to = L"";
    int fromLen = (int)wcslen(from), toLen = (int)wcslen(to);
    int count = 0;
    int pos = Find(from, 0);
    while (pos >= 0) {
        CStdString rest(m_data + pos + fromLen);
        Truncate(pos);
        if (pos == 0) Empty();
        Append(to);
        Append(rest);
        ++count;
        pos = Find(from, pos + toLen);
    }
    return count;
}

int CStdString::Format(const wchar_t* format, ...) {
    wchar_t buf[1025] = {};
    va_list args;
    va_start(args, format);
    int n = wvsprintfW(buf, format ? format : L"", args);
    va_end(args);
    Assign(buf);
    return n;
}

void CStdString::TrimLeft() {
    int i = 0;
    while (m_data[i] && iswspace(m_data[i])) ++i;
    if (i) Assign(CStdString(m_data + i));
}

void CStdString::TrimRight() {
    int len = GetLength();
    while (len > 0 && iswspace(m_data[len - 1])) --len;
    if (len < GetLength()) Assign(CStdString(m_data, len));
}

void CStdString::TrimLeft(wchar_t ch) {
    int i = 0;
    while (m_data[i] && m_data[i] == ch) ++i;
    if (i) Assign(CStdString(m_data + i));
}

void CStdString::TrimRight(wchar_t ch) {
    int len = GetLength();
    while (len > 0 && m_data[len - 1] == ch) --len;
    if (len < GetLength()) Assign(CStdString(m_data, len));
}
