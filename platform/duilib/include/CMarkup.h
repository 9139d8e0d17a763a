#pragma once

#include <memory>
#include <windows.h>
#include <string>
#include <vector>

namespace DuiLib {

class CMarkup;

// A light handle to one element of a parsed CMarkup; invalid when empty.
// Valid while its CMarkup lives and is not reloaded.
class CMarkupNode {
public:
    CMarkupNode() = default;
    bool IsValid() const { return m_pOwner != nullptr && m_index >= 0; }
    CMarkupNode GetParent() const;
    CMarkupNode GetSibling() const;
    CMarkupNode GetChild() const;
    CMarkupNode GetChild(LPCTSTR name) const;
    bool HasSiblings() const { return GetSibling().IsValid(); }
    bool HasChildren() const { return GetChild().IsValid(); }
    LPCTSTR GetName() const;
    LPCTSTR GetValue() const;
    bool HasAttributes() const { return GetAttributeCount() > 0; }
    bool HasAttribute(LPCTSTR name) const;
    int GetAttributeCount() const;
    LPCTSTR GetAttributeName(int i) const;
    LPCTSTR GetAttributeValue(int i) const;
    // Null when the element has no such attribute.
    LPCTSTR GetAttributeValue(LPCTSTR name) const;
    bool GetAttributeValue(int i, LPTSTR buf, SIZE_T cch) const;
    bool GetAttributeValue(LPCTSTR name, LPTSTR buf, SIZE_T cch) const;
private:
    friend class CMarkup;
    CMarkupNode(const CMarkup* owner, int index) : m_pOwner(owner), m_index(index) {}
    const CMarkup* m_pOwner = nullptr;
    int m_index = -1;
};

// XML parser for layouts: elements, attributes, text, comments, <?xml?>
// headers, CDATA and the five standard entities plus numeric ones.
class CMarkup {
public:
    CMarkup() = default;
    explicit CMarkup(LPCTSTR xml) { Load(xml); }
    // Parse text; false with an error message and offset on malformed input.
    bool Load(LPCTSTR xml);
    // Parse bytes: UTF-8 (with or without BOM) or UTF-16LE with BOM.
    bool LoadFromMem(const BYTE* data, DWORD size);
    bool LoadFromFile(LPCTSTR path);
    void Release();
    bool IsValid() const { return !m_elements->empty(); }
    void SetPreserveWhitespace(bool b) { m_preserveWhitespace = b; }
    bool IsPreservingWhitespace() const { return m_preserveWhitespace; }
    LPCTSTR GetLastErrorMessage() const { return m_error.c_str(); }
    int GetLastErrorLocation() const { return m_errorPos; }
    CMarkupNode GetRoot() const { return IsValid() ? CMarkupNode(this, 0) : CMarkupNode(); }

private:
    friend class CMarkupNode;
    struct Element {
        std::wstring name, value;
        std::vector<std::pair<std::wstring, std::wstring>> attrs;
        int parent = -1, firstChild = -1, next = -1;
    };
    class Parser;
    // Shared by copies: parsed elements never change afterwards.
    std::shared_ptr<std::vector<Element>> m_elements = std::make_shared<std::vector<Element>>();
    std::wstring m_error;
    int m_errorPos = 0;
    bool m_preserveWhitespace = false;
};

} // namespace DuiLib
