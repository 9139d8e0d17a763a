#include "richedit/SimpleHtml.h"

#include <cwctype>
#include <string>

namespace {

bool IsSpace(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\f';
}

std::wstring Lower(std::wstring s) {
    for (wchar_t& c : s) c = static_cast<wchar_t>(std::towlower(c));
    return s;
}

// The character an entity ("amp", "#39", "#x41") stands for; 0 when unknown.
wchar_t DecodeEntity(const std::wstring& name) {
    if (name.size() > 1 && name[0] == L'#') {
        const bool hex = name[1] == L'x' || name[1] == L'X';
        const unsigned long value = wcstoul(name.c_str() + (hex ? 2 : 1), nullptr, hex ? 16 : 10);
        return value > 0 && value < 0xFFFF ? static_cast<wchar_t>(value) : 0;
    }
    static const struct { const wchar_t* name; wchar_t c; } kEntities[] = {
        {L"amp", L'&'}, {L"lt", L'<'}, {L"gt", L'>'}, {L"quot", L'"'}, {L"apos", L'\''}, {L"nbsp", 0xA0}};
    for (const auto& e : kEntities)
        if (name == e.name) return e.c;
    return 0;
}

// The value of attribute `name` in a tag's text ("a href='x' class=y").
std::wstring AttributeOf(const std::wstring& tag, const wchar_t* name) {
    const std::wstring lower = Lower(tag);
    const std::wstring key = name;
    size_t at = 0;
    while ((at = lower.find(key, at)) != std::wstring::npos) {
        const bool wordStart = at == 0 || IsSpace(lower[at - 1]);
        size_t i = at + key.size();
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (!wordStart || i >= tag.size() || tag[i] != L'=') {
            at += key.size();
            continue;
        }
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i < tag.size() && (tag[i] == L'"' || tag[i] == L'\'')) {
            const wchar_t quote = tag[i];
            const size_t close = tag.find(quote, i + 1);
            return tag.substr(i + 1, (close == std::wstring::npos ? tag.size() : close) - i - 1);
        }
        size_t end = i;
        while (end < tag.size() && !IsSpace(tag[end])) ++end;
        return tag.substr(i, end - i);
    }
    return std::wstring();
}

class Builder {
public:
    void Char(wchar_t c) {
        if (IsSpace(c)) {
            pendingSpace_ = true;
            return;
        }
        if (pendingSpace_ && !out_.empty() && out_.back() != L'\r') out_ += L' ';
        pendingSpace_ = false;
        out_ += c;
    }
    // Writes a pending space now (before a link starts).
    void FlushSpace() {
        if (pendingSpace_ && !out_.empty() && out_.back() != L'\r') out_ += L' ';
        pendingSpace_ = false;
    }
    void LineEnd() {
        pendingSpace_ = false;
        out_ += L'\r';
    }
    void ParagraphEnd() {
        pendingSpace_ = false;
        if (!out_.empty() && out_.back() != L'\r') out_ += L'\r';
    }
    long Position() const { return static_cast<long>(out_.size()); }
    std::wstring Finish() {
        while (!out_.empty() && out_.back() == L'\r') out_.pop_back();
        return out_;
    }

private:
    std::wstring out_;
    bool pendingSpace_ = false;
};

}  // namespace

SimpleHtmlText ParseSimpleHtml(const Cmm::CStringT<wchar_t>& html) {
    const std::wstring in = html.GetString();
    SimpleHtmlText result;
    Builder out;
    bool inLink = false;
    SimpleHtmlLink link;
    std::wstring skipUntil;  // the end tag of a script or style element
    for (size_t i = 0; i < in.size(); ++i) {
        const wchar_t c = in[i];
        if (c == L'<') {
            const size_t close = in.find(L'>', i + 1);
            if (close == std::wstring::npos) break;  // an unclosed tag ends the text
            const std::wstring tag = in.substr(i + 1, close - i - 1);
            i = close;
            std::wstring name = Lower(tag.substr(0, tag.find_first_of(L" \t\r\n/", tag[0] == L'/' ? 1 : 0)));
            if (!skipUntil.empty()) {
                if (name == skipUntil) skipUntil.clear();
                continue;
            }
            if (name == L"script" || name == L"style") skipUntil = L"/" + name;
            else if (name == L"br") out.LineEnd();
            else if (name == L"/p" || name == L"/div" || name == L"/li" || name == L"p" || name == L"div") out.ParagraphEnd();
            else if (name == L"li") {
                out.ParagraphEnd();
                out.Char(0x2022);
                out.Char(L' ');
            } else if (name == L"a" && !inLink) {
                inLink = true;
                link = SimpleHtmlLink();
                out.FlushSpace();
                link.start = out.Position();
                link.href = AttributeOf(tag, L"href").c_str();
            } else if (name == L"/a" && inLink) {
                inLink = false;
                link.end = out.Position();
                if (link.end > link.start) result.links.push_back(link);
            }
            continue;
        }
        if (!skipUntil.empty()) continue;
        if (c == L'&') {
            const size_t semi = in.find(L';', i + 1);
            if (semi != std::wstring::npos && semi - i <= 10) {
                const wchar_t decoded = DecodeEntity(Lower(in.substr(i + 1, semi - i - 1)));
                if (decoded) {
                    out.Char(decoded);
                    i = semi;
                    continue;
                }
            }
        }
        out.Char(c);
    }
    result.text = out.Finish().c_str();
    const long length = result.text.GetLength();
    for (SimpleHtmlLink& l : result.links) l.end = l.end > length ? length : l.end;
    return result;
}
