#pragma once
#include <windows.h>

// The installer's UTF-16 string: up to 126 characters live in an inline
// buffer, longer texts in a C-runtime heap block. The data pointer is never
// null and the text is always zero-terminated. Copies are deep.
class CStdString {
public:
    enum { kInlineChars = 128, kMaxInline = 126 };

    CStdString();
    CStdString(const wchar_t* text, int length = -1);  // null counts as empty
    CStdString(const CStdString& other);
    explicit CStdString(int reserve);  // room for `reserve` characters, empty
    virtual ~CStdString();

    int GetLength() const;
    bool IsEmpty() const { return m_data[0] == 0; }
    const wchar_t* GetData() const { return m_data; }
    operator const wchar_t*() const { return m_data; }
    wchar_t GetAt(int index) const;
    void Empty();
    // True while the text uses the inline buffer (for tests of the layout).
    bool IsInline() const { return m_data == m_inline; }

    void Assign(const wchar_t* text, int length = -1);
    CStdString& operator=(const CStdString& other);
    CStdString& operator=(const wchar_t* text);
    void Append(const wchar_t* text);
    void Append(const CStdString& other) { Append(other.m_data); }
    CStdString& operator+=(const wchar_t* text) { Append(text); return *this; }
    void AppendBackslash() { Append(L"\\"); }
    CStdString operator+(const wchar_t* text) const;

    // Case-sensitive equality with `text` (0 when equal, like wcscmp).
    int Compare(const wchar_t* text) const;
    bool operator==(const wchar_t* text) const { return Compare(text) == 0; }
    bool operator!=(const wchar_t* text) const { return Compare(text) != 0; }
    bool operator<(const CStdString& other) const;
    // True when the text is anything but "0".
    bool IsNotZero() const;

    CStdString Mid(int start, int length = -1) const;
    CStdString Left(int length) const;
    CStdString Right(int length) const;
    void Truncate(int index);

    int Find(const wchar_t* text, int start = 0) const;  // index or -1
    int Find(wchar_t ch, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    // Replaces every occurrence; the search resumes after the inserted text.
    // Returns the number of replacements.
    int Replace(const wchar_t* from, const wchar_t* to);
    // wvsprintfW into at most 1024 characters; longer output is cut.
    int Format(const wchar_t* format, ...);

    void TrimLeft();
    void TrimRight();
    void TrimLeft(wchar_t ch);
    void TrimRight(wchar_t ch);

private:
    void SetLength(int length);  // ensures room for `length` characters
    void MoveInlineIfFits();

    wchar_t* m_data;
    int m_capacity;  // characters the heap block holds (0 while inline)
    wchar_t m_inline[kInlineChars];
};
