#include "UIlib.h"
#include <cwctype>

namespace DuiLib {

// Recursive-descent parser over the whole text; records elements in
// document order with parent/child/sibling links.
class CMarkup::Parser {
public:
    Parser(CMarkup& m, const std::wstring& text) : m_m(m), m_t(text) {}

    bool Run()
    {
        SkipMisc();
        if (!Peek(L'<')) return Fail(L"no root element");
        if (!ParseElement(-1)) return false;
        SkipMisc();
        if (m_p < m_t.size()) return Fail(L"text after the root element");
        return true;
    }

private:
    bool Fail(LPCTSTR msg)
    {
        m_m.m_error = msg;
        m_m.m_errorPos = static_cast<int>(m_p);
        return false;
    }
    bool Peek(wchar_t c) const { return m_p < m_t.size() && m_t[m_p] == c; }
    bool StartsWith(LPCTSTR s) const { return m_t.compare(m_p, wcslen(s), s) == 0; }
    void SkipSpace() { while (m_p < m_t.size() && iswspace(m_t[m_p])) ++m_p; }

    // Skips whitespace, comments, <?...?> and <!DOCTYPE ...>.
    bool SkipMisc()
    {
        for (;;) {
            SkipSpace();
            if (StartsWith(L"<!--")) { if (!SkipPast(L"-->")) return false; }
            else if (StartsWith(L"<?")) { if (!SkipPast(L"?>")) return false; }
            else if (StartsWith(L"<!DOCTYPE")) { if (!SkipPast(L">")) return false; }
            else return true;
        }
    }
    bool SkipPast(LPCTSTR end)
    {
        size_t e = m_t.find(end, m_p);
        if (e == std::wstring::npos) { m_p = m_t.size(); return Fail(L"unterminated markup"); }
        m_p = e + wcslen(end);
        return true;
    }
    static bool IsNameChar(wchar_t c) { return iswalnum(c) || c == L'_' || c == L':' || c == L'-' || c == L'.'; }
    bool ParseName(std::wstring& name)
    {
        size_t s = m_p;
        while (m_p < m_t.size() && IsNameChar(m_t[m_p])) ++m_p;
        name.assign(m_t, s, m_p - s);
        return !name.empty() || Fail(L"name expected");
    }
    bool Decode(const std::wstring& raw, std::wstring& out)
    {
        out.clear();
        for (size_t i = 0; i < raw.size(); ++i) {
            if (raw[i] != L'&') { out += raw[i]; continue; }
            size_t semi = raw.find(L';', i);
            if (semi == std::wstring::npos || semi - i > 10) { out += raw[i]; continue; }
            std::wstring ent = raw.substr(i + 1, semi - i - 1);
            wchar_t c = 0;
            if (ent == L"lt") c = L'<'; else if (ent == L"gt") c = L'>';
            else if (ent == L"amp") c = L'&'; else if (ent == L"quot") c = L'"';
            else if (ent == L"apos") c = L'\'';
            else if (ent.size() > 1 && ent[0] == L'#')
                c = static_cast<wchar_t>(ent[1] == L'x' ? wcstoul(ent.c_str() + 2, nullptr, 16) : wcstoul(ent.c_str() + 1, nullptr, 10));
            if (!c) { out += raw[i]; continue; }
            out += c;
            i = semi;
        }
        return true;
    }
    bool ParseAttributes(Element& e)
    {
        for (;;) {
            SkipSpace();
            if (m_p >= m_t.size()) return Fail(L"unterminated tag");
            if (Peek(L'>') || Peek(L'/')) return true;
            std::wstring name, raw, value;
            if (!ParseName(name)) return false;
            SkipSpace();
            if (!Peek(L'=')) return Fail(L"'=' expected after attribute name");
            ++m_p;
            SkipSpace();
            if (!Peek(L'"') && !Peek(L'\'')) return Fail(L"quoted attribute value expected");
            wchar_t q = m_t[m_p++];
            size_t end = m_t.find(q, m_p);
            if (end == std::wstring::npos) return Fail(L"unterminated attribute value");
            raw.assign(m_t, m_p, end - m_p);
            m_p = end + 1;
            Decode(raw, value);
            e.attrs.emplace_back(name, value);
        }
    }
    int NewElement(int parent, int& lastChild)
    {
        int idx = static_cast<int>(m_m.m_elements->size());
        m_m.m_elements->emplace_back();
        m_m.m_elements->back().parent = parent;
        if (parent >= 0) {
            if (lastChild < 0) (*m_m.m_elements)[parent].firstChild = idx;
            else (*m_m.m_elements)[lastChild].next = idx;
        }
        lastChild = idx;
        return idx;
    }
    bool ParseElement(int parent)
    {
        int dummy = -1;
        return ParseElementInto(parent, dummy);
    }
    bool ParseElementInto(int parent, int& lastSibling)
    {
        if (++m_depth > 256) return Fail(L"nesting too deep");
        ++m_p; // '<'
        int idx = NewElement(parent, lastSibling);
        std::wstring name;
        if (!ParseName(name)) return false;
        (*m_m.m_elements)[idx].name = name;
        Element tmp;
        if (!ParseAttributes(tmp)) return false;
        (*m_m.m_elements)[idx].attrs = std::move(tmp.attrs);
        if (Peek(L'/')) {
            ++m_p;
            if (!Peek(L'>')) return Fail(L"'>' expected");
            ++m_p;
            --m_depth;
            return true;
        }
        ++m_p; // '>'
        if (!ParseContent(idx)) return false;
        // closing tag
        m_p += 2;
        std::wstring close;
        if (!ParseName(close)) return false;
        if (close != name) return Fail(L"mismatched closing tag");
        SkipSpace();
        if (!Peek(L'>')) return Fail(L"'>' expected");
        ++m_p;
        --m_depth;
        return true;
    }
    bool ParseContent(int idx)
    {
        int lastChild = -1;
        std::wstring text;
        for (;;) {
            if (m_p >= m_t.size()) return Fail(L"unterminated element");
            if (StartsWith(L"</")) break;
            if (StartsWith(L"<!--")) { if (!SkipPast(L"-->")) return false; continue; }
            if (StartsWith(L"<![CDATA[")) {
                size_t e = m_t.find(L"]]>", m_p);
                if (e == std::wstring::npos) return Fail(L"unterminated CDATA");
                text.append(m_t, m_p + 9, e - m_p - 9);
                m_p = e + 3;
                continue;
            }
            if (StartsWith(L"<?")) { if (!SkipPast(L"?>")) return false; continue; }
            if (Peek(L'<')) { if (!ParseElementInto(idx, lastChild)) return false; continue; }
            size_t e = m_t.find(L'<', m_p);
            if (e == std::wstring::npos) e = m_t.size();
            std::wstring decoded;
            Decode(m_t.substr(m_p, e - m_p), decoded);
            text += decoded;
            m_p = e;
        }
        if (!m_m.m_preserveWhitespace) {
            size_t b = text.find_first_not_of(L" \t\r\n");
            size_t e = text.find_last_not_of(L" \t\r\n");
            text = b == std::wstring::npos ? std::wstring() : text.substr(b, e - b + 1);
        }
        (*m_m.m_elements)[idx].value = text;
        return true;
    }

    CMarkup& m_m;
    const std::wstring& m_t;
    size_t m_p = 0;
    int m_depth = 0;
};

bool CMarkup::Load(LPCTSTR xml)
{
    Release();
    if (!xml) { m_error = L"no text"; return false; }
    std::wstring text(xml);
    Parser parser(*this, text);
    if (!parser.Run()) {
        m_elements->clear();
        return false;
    }
    return true;
}

bool CMarkup::LoadFromMem(const BYTE* data, DWORD size)
{
    Release();
    if (!data || size == 0) { m_error = L"no data"; return false; }
    std::wstring text;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        text.assign(reinterpret_cast<const wchar_t*>(data + 2), (size - 2) / 2);
    } else {
        DWORD skip = (size >= 3 && data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF) ? 3 : 0;
        int n = MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(data + skip), static_cast<int>(size - skip), nullptr, 0);
        text.resize(static_cast<size_t>(n));
        if (n > 0)
            MultiByteToWideChar(CP_UTF8, 0, reinterpret_cast<const char*>(data + skip), static_cast<int>(size - skip), &text[0], n);
    }
    // Resources are often padded with zeros.
    size_t z = text.find(L'\0');
    if (z != std::wstring::npos) text.resize(z);
    return Load(text.c_str());
}

bool CMarkup::LoadFromFile(LPCTSTR path)
{
    Release();
    HANDLE h = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) { m_error = L"cannot open file"; return false; }
    DWORD size = GetFileSize(h, nullptr);
    std::vector<BYTE> buf(size == INVALID_FILE_SIZE ? 0 : size);
    DWORD read = 0;
    BOOL ok = size != INVALID_FILE_SIZE && ReadFile(h, buf.data(), size, &read, nullptr);
    CloseHandle(h);
    if (!ok) { m_error = L"cannot read file"; return false; }
    return LoadFromMem(buf.data(), read);
}

void CMarkup::Release()
{
    // A copy may share the elements: this markup takes fresh ones.
    m_elements = std::make_shared<std::vector<Element>>();
    m_error.clear();
    m_errorPos = 0;
}

CMarkupNode CMarkupNode::GetParent() const
{
    if (!IsValid()) return CMarkupNode();
    return CMarkupNode(m_pOwner, (*m_pOwner->m_elements)[m_index].parent);
}

CMarkupNode CMarkupNode::GetSibling() const
{
    if (!IsValid()) return CMarkupNode();
    int n = (*m_pOwner->m_elements)[m_index].next;
    return n < 0 ? CMarkupNode() : CMarkupNode(m_pOwner, n);
}

CMarkupNode CMarkupNode::GetChild() const
{
    if (!IsValid()) return CMarkupNode();
    int c = (*m_pOwner->m_elements)[m_index].firstChild;
    return c < 0 ? CMarkupNode() : CMarkupNode(m_pOwner, c);
}

CMarkupNode CMarkupNode::GetChild(LPCTSTR name) const
{
    for (CMarkupNode c = GetChild(); c.IsValid(); c = c.GetSibling())
        if (name && wcscmp(c.GetName(), name) == 0) return c;
    return CMarkupNode();
}

LPCTSTR CMarkupNode::GetName() const
{
    return IsValid() ? (*m_pOwner->m_elements)[m_index].name.c_str() : L"";
}

LPCTSTR CMarkupNode::GetValue() const
{
    return IsValid() ? (*m_pOwner->m_elements)[m_index].value.c_str() : L"";
}

bool CMarkupNode::HasAttribute(LPCTSTR name) const
{
    return GetAttributeValue(name) != nullptr;
}

int CMarkupNode::GetAttributeCount() const
{
    return IsValid() ? static_cast<int>((*m_pOwner->m_elements)[m_index].attrs.size()) : 0;
}

LPCTSTR CMarkupNode::GetAttributeName(int i) const
{
    if (i < 0 || i >= GetAttributeCount()) return L"";
    return (*m_pOwner->m_elements)[m_index].attrs[static_cast<size_t>(i)].first.c_str();
}

LPCTSTR CMarkupNode::GetAttributeValue(int i) const
{
    if (i < 0 || i >= GetAttributeCount()) return L"";
    return (*m_pOwner->m_elements)[m_index].attrs[static_cast<size_t>(i)].second.c_str();
}

LPCTSTR CMarkupNode::GetAttributeValue(LPCTSTR name) const
{
    if (!IsValid() || !name) return nullptr;
    for (auto& a : (*m_pOwner->m_elements)[m_index].attrs)
        if (a.first == name) return a.second.c_str();
    return nullptr;
}

bool CMarkupNode::GetAttributeValue(int i, LPTSTR buf, SIZE_T cch) const
{
    if (i < 0 || i >= GetAttributeCount() || !buf || cch == 0) return false;
    lstrcpynW(buf, GetAttributeValue(i), static_cast<int>(cch));
    return true;
}

bool CMarkupNode::GetAttributeValue(LPCTSTR name, LPTSTR buf, SIZE_T cch) const
{
    LPCTSTR v = GetAttributeValue(name);
    if (!v || !buf || cch == 0) return false;
    lstrcpynW(buf, v, static_cast<int>(cch));
    return true;
}

} // namespace DuiLib
