#include "chat/messages/robot/RobotRichText.h"

#include <tinyxml.h>

#include <algorithm>
#include <cwctype>
#include <iterator>

#include "Cmm/CmmConvert.h"
#include "chat/messages/MessageTextRules.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

struct NamedColour {
    const wchar_t* name;
    const wchar_t* value;
};

// Sorted by name for the binary search.
const NamedColour kNamedColours[] = {
    {L"aqua", L"#00FFFF"},   {L"black", L"#000000"}, {L"blue", L"#0000FF"},   {L"fuchsia", L"#FF00FF"},
    {L"gray", L"#808080"},   {L"green", L"#008000"}, {L"lime", L"#00FF00"},   {L"maroon", L"#800000"},
    {L"navy", L"#000080"},   {L"olive", L"#808000"}, {L"orange", L"#FFA500"}, {L"purple", L"#800080"},
    {L"red", L"#FF0000"},    {L"silver", L"#C0C0C0"}, {L"teal", L"#008080"},  {L"white", L"#FFFFFF"},
    {L"yellow", L"#FFFF00"},
};

Text Wide(const char* utf8) { return utf8 ? Cmm::UTF82W(Cmm::CStringT<char>(utf8)) : Text(); }

// A link address goes inside a markup token: one holding a token's
// delimiters or a control character would end it early.
bool IsSafeHref(const Text& href) {
    for (wchar_t c : href.str())
        if (c == L'{' || c == L'}' || c == L'<' || c == L'>' || c < 32) return false;
    return true;
}

class Converter {
public:
    Converter(const Text& font, const Text& defaultColour, unsigned budget)
        : font_(font), defaultColour_(defaultColour), remaining_(budget), budget_(budget) {}

    RobotRichText Convert(const TiXmlElement* element) {
        out_.markup = FontOpening();
        const TiXmlNode* first = element->FirstChild();
        if (!first || first->ToText()) {
            AppendRun(element, element->GetText(), nullptr);
        } else {
            for (const TiXmlElement* child = element->FirstChildElement(); child; child = child->NextSiblingElement())
                AppendChild(child);
        }
        out_.markup += L"{/f}";
        out_.consumed = budget_ - remaining_;
        return out_;
    }

private:
    Text FontOpening() const { return L"{f " + font_ + L"}"; }

    void AppendChild(const TiXmlElement* child) {
        const std::string& name = child->ValueStr();
        if (name == "label") {
            AppendRun(child, child->GetText(), nullptr);
        } else if (name == "a") {
            const Text href = Wide(child->Attribute("href"));
            AppendRun(child, child->GetText(), IsSafeHref(href) ? &href : nullptr);
        } else if (name == "br") {
            out_.markup += L"{n}";
            out_.plain += L"\n";
        } else if (name == "p") {
            const RobotRichText paragraph = ConvertRobotRichText(child, font_, defaultColour_, remaining_);
            out_.markup += paragraph.markup;
            out_.plain += paragraph.plain;
            remaining_ -= std::min(remaining_, paragraph.consumed);
            out_.needsMarkup = out_.needsMarkup || paragraph.needsMarkup;
        }
    }

    // The run's text cut to what is left of the budget.
    Text Budgeted(const Text& text) {
        const unsigned length = static_cast<unsigned>(text.GetLength());
        if (remaining_ > length) {
            remaining_ -= length;
            return text;
        }
        int keep = static_cast<int>(remaining_);
        // Half of a surrogate pair would show as a broken character.
        if (keep > 0 && text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF) --keep;
        remaining_ = 0;
        return text.Left(keep);
    }

    void AppendRun(const TiXmlElement* element, const char* utf8, const Text* href) {
        const RobotRunStyle style = ParseRobotRunStyle(Wide(element->Attribute("style")));
        const Text colour = style.colour.IsEmpty() ? defaultColour_ : style.colour;
        if (href) {
            out_.needsMarkup = true;
            out_.markup += FontOpening() + L"{a " + *href + L"}";
        } else {
            out_.markup += FontOpening();
        }
        if (style.bold) out_.markup += L"{b}";
        if (!colour.IsEmpty()) out_.markup += L"{c " + colour + L"}";
        out_.needsMarkup = out_.needsMarkup || style.bold || !colour.IsEmpty();
        const Text text = Budgeted(Wide(utf8));
        out_.markup += RawMarkupLines(text);
        out_.plain += text;
        if (!colour.IsEmpty()) out_.markup += L"{/c}";
        if (style.bold) out_.markup += L"{/b}";
        out_.markup += href ? L"{/a}{/f}" : L"{/f}";
    }

    const Text& font_;
    const Text& defaultColour_;
    unsigned remaining_;
    unsigned budget_;
    RobotRichText out_;
};

}  // namespace

bool LookupRobotNamedColor(const Text& name, Text& value) {
    Text lower = name;
    lower.MakeLower();
    const auto* end = std::end(kNamedColours);
    const auto* found = std::lower_bound(std::begin(kNamedColours), end, lower,
                                         [](const NamedColour& c, const Text& n) { return wcscmp(c.name, n.c_str()) < 0; });
    if (found == end || lower != found->name) return false;
    value = found->value;
    return true;
}

bool IsRobotHexColor(const Text& value) {
    const int length = value.GetLength();
    if ((length != 7 && length != 9) || value[0] != L'#') return false;
    for (int i = 1; i < length; ++i)
        if (!std::iswxdigit(value[i])) return false;
    return true;
}

RobotRunStyle ParseRobotRunStyle(const Text& style) {
    RobotRunStyle parsed;
    const int weight = style.FindIndex(L"font-weight:");
    parsed.bold = weight >= 0 && style.FindIndex(L"bold", weight + 11) >= 0;
    const int colour = style.FindIndex(L"color:");
    if (colour < 0) return parsed;
    const int start = colour + 6;
    const int end = style.FindIndex(L";", start);
    if (end < 0 || end - start < 2) return parsed;
    Text value = style.Mid(start, end - start);
    value.Trim();
    if (LookupRobotNamedColor(value, parsed.colour)) return parsed;
    if (IsRobotHexColor(value)) parsed.colour = value;
    return parsed;
}

Text RawMarkupLines(const Text& text) {
    Text markup;
    int from = 0;
    for (int at; (at = text.FindIndex(L"\n", from)) >= 0; from = at + 1)
        markup += RawMarkupRun(text.Mid(from, at - from)) + L"{n}";
    return markup + RawMarkupRun(text.Mid(from));
}

RobotRichText ConvertRobotRichText(const TiXmlElement* element, const Text& fontId, const Text& defaultColour,
                                   unsigned budget) {
    if (!element) return RobotRichText();
    return Converter(fontId, defaultColour, budget).Convert(element);
}
