#pragma once
// Minimal pull reader for the XML of SVG files: start tags with attributes,
// end tags; text, comments, processing instructions, DOCTYPE and CDATA are
// skipped. Not a general XML parser: no namespaces or DTD entities.
#include <string>
#include <utility>
#include <vector>

namespace DuiLib {

class SvgXmlReader {
public:
    enum Token { kStart, kEnd, kEof, kError };
    typedef std::vector<std::pair<std::string, std::string>> Attributes;

    explicit SvgXmlReader(const std::string& text);

    // Advances to the next tag. For kStart, Name() and Attrs() describe it and
    // SelfClosing() tells whether an implicit kEnd follows (it is returned
    // by the next call). kError on malformed markup.
    Token Next();
    const std::string& Name() const { return m_name; }
    const Attributes& Attrs() const { return m_attrs; }
    bool SelfClosing() const { return m_selfClosing; }

private:
    bool SkipUntil(const char* end);
    bool ReadName(std::string* out);
    bool ReadAttributes();
    void SkipSpace();
    static std::string DecodeEntities(const std::string& s);

    const std::string& m_text;
    size_t m_pos = 0;
    std::string m_name;
    Attributes m_attrs;
    bool m_selfClosing = false;
    bool m_pendingEnd = false;
};

}  // namespace DuiLib
