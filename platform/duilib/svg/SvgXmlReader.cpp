#include "SvgXmlReader.h"

#include <cstdlib>
#include <cstring>

namespace DuiLib {

namespace {
bool IsNameChar(char ch) {
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
           ch == '-' || ch == '_' || ch == ':' || ch == '.' || (unsigned char)ch >= 0x80;
}

void AppendUtf8(std::string* out, unsigned long cp) {
    if (cp < 0x80) {
        out->push_back(char(cp));
    } else if (cp < 0x800) {
        out->push_back(char(0xC0 | (cp >> 6)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out->push_back(char(0xE0 | (cp >> 12)));
        out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    } else {
        out->push_back(char(0xF0 | (cp >> 18)));
        out->push_back(char(0x80 | ((cp >> 12) & 0x3F)));
        out->push_back(char(0x80 | ((cp >> 6) & 0x3F)));
        out->push_back(char(0x80 | (cp & 0x3F)));
    }
}
}  // namespace

SvgXmlReader::SvgXmlReader(const std::string& text) : m_text(text) {}

void SvgXmlReader::SkipSpace() {
    while (m_pos < m_text.size() && std::strchr(" \t\r\n", m_text[m_pos]) && m_text[m_pos])
        ++m_pos;
}

bool SvgXmlReader::SkipUntil(const char* end) {
    size_t at = m_text.find(end, m_pos);
    if (at == std::string::npos) return false;
    m_pos = at + std::strlen(end);
    return true;
}

bool SvgXmlReader::ReadName(std::string* out) {
    size_t start = m_pos;
    while (m_pos < m_text.size() && IsNameChar(m_text[m_pos])) ++m_pos;
    out->assign(m_text, start, m_pos - start);
    return !out->empty();
}

bool SvgXmlReader::ReadAttributes() {
    m_attrs.clear();
    m_selfClosing = false;
    for (;;) {
        SkipSpace();
        if (m_pos >= m_text.size()) return false;
        char ch = m_text[m_pos];
        if (ch == '>') { ++m_pos; return true; }
        if (ch == '/') {
            if (m_pos + 1 >= m_text.size() || m_text[m_pos + 1] != '>') return false;
            m_pos += 2;
            m_selfClosing = true;
            return true;
        }
        std::string key;
        if (!ReadName(&key)) return false;
        SkipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != '=') return false;
        ++m_pos;
        SkipSpace();
        if (m_pos >= m_text.size()) return false;
        char quote = m_text[m_pos];
        if (quote != '"' && quote != '\'') return false;
        size_t end = m_text.find(quote, m_pos + 1);
        if (end == std::string::npos) return false;
        m_attrs.emplace_back(key, DecodeEntities(m_text.substr(m_pos + 1, end - m_pos - 1)));
        m_pos = end + 1;
    }
}

SvgXmlReader::Token SvgXmlReader::Next() {
    if (m_pendingEnd) {
        m_pendingEnd = false;
        return kEnd;
    }
    for (;;) {
        size_t lt = m_text.find('<', m_pos);
        if (lt == std::string::npos) return kEof;
        m_pos = lt + 1;
        if (m_text.compare(m_pos, 3, "!--") == 0) {
            if (!SkipUntil("-->")) return kError;
        } else if (m_text.compare(m_pos, 8, "![CDATA[") == 0) {
            if (!SkipUntil("]]>")) return kError;
        } else if (m_pos < m_text.size() && (m_text[m_pos] == '?' || m_text[m_pos] == '!')) {
            if (!SkipUntil(">")) return kError;
        } else if (m_pos < m_text.size() && m_text[m_pos] == '/') {
            ++m_pos;
            if (!ReadName(&m_name)) return kError;
            SkipSpace();
            if (m_pos >= m_text.size() || m_text[m_pos] != '>') return kError;
            ++m_pos;
            return kEnd;
        } else {
            if (!ReadName(&m_name) || !ReadAttributes()) return kError;
            m_pendingEnd = m_selfClosing;
            return kStart;
        }
    }
}

std::string SvgXmlReader::DecodeEntities(const std::string& s) {
    if (s.find('&') == std::string::npos) return s;
    static const struct { const char* name; char ch; } kNamed[] = {
        {"amp;", '&'}, {"lt;", '<'}, {"gt;", '>'}, {"quot;", '"'}, {"apos;", '\''}};
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '&') { out.push_back(s[i]); continue; }
        bool done = false;
        for (const auto& e : kNamed) {
            if (s.compare(i + 1, std::strlen(e.name), e.name) == 0) {
                out.push_back(e.ch);
                i += std::strlen(e.name);
                done = true;
                break;
            }
        }
        size_t semi = s.find(';', i);
        if (!done && i + 1 < s.size() && s[i + 1] == '#' && semi != std::string::npos) {
            bool hex = i + 2 < s.size() && (s[i + 2] == 'x' || s[i + 2] == 'X');
            std::string digits = s.substr(i + (hex ? 3 : 2), semi - i - (hex ? 3 : 2));
            AppendUtf8(&out, std::strtoul(digits.c_str(), nullptr, hex ? 16 : 10));
            i = semi;
            done = true;
        }
        if (!done) out.push_back('&');
    }
    return out;
}

}  // namespace DuiLib
