#include "SvgStyle.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "SvgPathBuilder.h"

namespace DuiLib {

namespace {
struct NamedColor { const char* name; unsigned int rgb; };
const NamedColor kColors[] = {
    {"black", 0x000000}, {"white", 0xFFFFFF}, {"red", 0xFF0000}, {"green", 0x008000},
    {"lime", 0x00FF00}, {"blue", 0x0000FF}, {"yellow", 0xFFFF00}, {"cyan", 0x00FFFF},
    {"aqua", 0x00FFFF}, {"magenta", 0xFF00FF}, {"fuchsia", 0xFF00FF}, {"gray", 0x808080},
    {"grey", 0x808080}, {"silver", 0xC0C0C0}, {"maroon", 0x800000}, {"olive", 0x808000},
    {"navy", 0x000080}, {"purple", 0x800080}, {"teal", 0x008080}, {"orange", 0xFFA500},
    {"darkgray", 0xA9A9A9}, {"darkgrey", 0xA9A9A9}, {"lightgray", 0xD3D3D3},
    {"lightgrey", 0xD3D3D3}, {"dimgray", 0x696969}, {"gold", 0xFFD700}, {"pink", 0xFFC0CB},
    {"brown", 0xA52A2A}, {"crimson", 0xDC143C}, {"darkblue", 0x00008B}, {"darkred", 0x8B0000},
    {"darkgreen", 0x006400}, {"whitesmoke", 0xF5F5F5}, {"gainsboro", 0xDCDCDC},
    {"dodgerblue", 0x1E90FF}, {"royalblue", 0x4169E1}, {"steelblue", 0x4682B4},
    {"tomato", 0xFF6347}, {"orangered", 0xFF4500}};

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

bool ParseHex(const std::string& h, unsigned int* argb) {
    for (char ch : h)
        if (HexDigit(ch) < 0) return false;
    unsigned int r, g, b, a = 255;
    if (h.size() == 3 || h.size() == 4) {
        r = HexDigit(h[0]) * 17; g = HexDigit(h[1]) * 17; b = HexDigit(h[2]) * 17;
        if (h.size() == 4) a = HexDigit(h[3]) * 17;
    } else if (h.size() == 6 || h.size() == 8) {
        unsigned long v = std::strtoul(h.substr(0, 6).c_str(), nullptr, 16);
        r = (v >> 16) & 255; g = (v >> 8) & 255; b = v & 255;
        if (h.size() == 8) a = unsigned(std::strtoul(h.substr(6, 2).c_str(), nullptr, 16));
    } else {
        return false;
    }
    *argb = (a << 24) | (r << 16) | (g << 8) | b;
    return true;
}

bool ParseRgbFunction(const std::string& t, unsigned int* argb) {
    size_t open = t.find('('), close = t.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return false;
    std::string args = t.substr(open + 1, close - open - 1);
    float v[4] = {0, 0, 0, 1};
    size_t pos = 0;
    int n = 0;
    for (; n < 4 && SvgReadNumber(args, &pos, &v[n]); ++n) {
        if (pos < args.size() && args[pos] == '%') {
            v[n] = n < 3 ? v[n] * 2.55f : v[n] / 100.0f;
            ++pos;
        }
        while (pos < args.size() && (args[pos] == ' ' || args[pos] == '/')) ++pos;
    }
    if (n < 3) return false;
    auto clamp = [](float x) { return unsigned(std::min(255.0f, std::max(0.0f, x + 0.5f))); };
    *argb = (clamp(v[3] * 255) << 24) | (clamp(v[0]) << 16) | (clamp(v[1]) << 8) | clamp(v[2]);
    return true;
}

float Clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

std::vector<float> ParseNumberList(const std::string& s, float ref) {
    std::vector<float> out;
    size_t pos = 0;
    float v;
    while (SvgReadNumber(s, &pos, &v)) {
        if (pos < s.size() && s[pos] == '%') { v = v * ref / 100.0f; ++pos; }
        while (pos < s.size() && std::isalpha((unsigned char)s[pos])) ++pos;  // "px"
        out.push_back(v);
    }
    return out;
}
}  // namespace

std::string SvgTrim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

bool SvgParseColor(const std::string& text, unsigned int* argb) {
    std::string t = Lower(SvgTrim(text));
    if (t.empty()) return false;
    if (t[0] == '#') return ParseHex(t.substr(1), argb);
    if (t.compare(0, 3, "rgb") == 0) return ParseRgbFunction(t, argb);
    if (t == "transparent") { *argb = 0; return true; }
    for (const NamedColor& c : kColors) {
        if (t == c.name) { *argb = 0xFF000000u | c.rgb; return true; }
    }
    return false;
}

float SvgParseLength(const std::string& text, float refLength, float fallback) {
    std::string t = SvgTrim(text);
    size_t pos = 0;
    float v;
    if (!SvgReadNumber(t, &pos, &v)) return fallback;
    std::string unit = Lower(SvgTrim(t.substr(pos)));
    if (unit.empty() || unit == "px") return v;
    if (unit == "%") return v * refLength / 100.0f;
    if (unit == "pt") return v * 96.0f / 72.0f;
    if (unit == "pc") return v * 16.0f;
    if (unit == "mm") return v * 96.0f / 25.4f;
    if (unit == "cm") return v * 96.0f / 2.54f;
    if (unit == "in") return v * 96.0f;
    if (unit == "em") return v * 16.0f;
    if (unit == "ex") return v * 8.0f;
    return v;
}

SvgMatrix SvgParseTransform(const std::string& text) {
    SvgMatrix result;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('(', pos);
        if (open == std::string::npos) break;
        size_t close = text.find(')', open);
        if (close == std::string::npos) break;
        std::string name = SvgTrim(text.substr(pos, open - pos));
        if (!name.empty() && name[0] == ',') name = SvgTrim(name.substr(1));
        std::vector<float> a = ParseNumberList(text.substr(open + 1, close - open - 1), 0);
        SvgMatrix m;
        size_t n = a.size();
        if (name == "matrix" && n == 6) {
            m.a = a[0]; m.b = a[1]; m.c = a[2]; m.d = a[3]; m.e = a[4]; m.f = a[5];
        } else if (name == "translate" && n >= 1) {
            m = SvgMatrix::Translate(a[0], n > 1 ? a[1] : 0);
        } else if (name == "scale" && n >= 1) {
            m = SvgMatrix::Scale(a[0], n > 1 ? a[1] : a[0]);
        } else if (name == "rotate" && n >= 1) {
            m = SvgMatrix::Rotate(a[0]);
            if (n >= 3)
                m = SvgMatrix::Translate(a[1], a[2]).Multiply(m).Multiply(SvgMatrix::Translate(-a[1], -a[2]));
        } else if (name == "skewX" && n == 1) {
            m = SvgMatrix::SkewX(a[0]);
        } else if (name == "skewY" && n == 1) {
            m = SvgMatrix::SkewY(a[0]);
        }
        result = result.Multiply(m);
        pos = close + 1;
    }
    return result;
}

void SvgStyleState::Apply(const std::string& name, const std::string& rawValue, float refLength) {
    std::string value = SvgTrim(rawValue);
    if (value == "inherit") return;
    auto paint = [&](NSVGpaint* p, std::string* url) {
        url->clear();
        std::string v = Lower(value);
        if (v == "none") { p->kind = SvgPaintKind::None; return; }
        if (v == "currentcolor") { p->kind = SvgPaintKind::CurrentColor; return; }
        if (v.compare(0, 4, "url(") == 0) {
            size_t hash = value.find('#'), close = value.find(')');
            if (hash != std::string::npos && close != std::string::npos && close > hash)
                *url = value.substr(hash + 1, close - hash - 1);
            p->kind = SvgPaintKind::None;
            return;
        }
        unsigned int c;
        if (SvgParseColor(value, &c)) { p->kind = SvgPaintKind::Color; p->color = c; }
    };
    if (name == "fill") paint(&fill, &fillUrl);
    else if (name == "stroke") paint(&stroke, &strokeUrl);
    else if (name == "color") SvgParseColor(value, &currentColor);
    else if (name == "opacity") opacity *= Clamp01(SvgParseLength(value, 1.0f, 1.0f));
    else if (name == "fill-opacity") fillOpacity = Clamp01(SvgParseLength(value, 1.0f, 1.0f));
    else if (name == "stroke-opacity") strokeOpacity = Clamp01(SvgParseLength(value, 1.0f, 1.0f));
    else if (name == "stroke-width") strokeWidth = std::max(0.0f, SvgParseLength(value, refLength, 1.0f));
    else if (name == "stroke-miterlimit") miterLimit = std::max(1.0f, SvgParseLength(value, 1.0f, 4.0f));
    else if (name == "stroke-linejoin")
        lineJoin = value == "round" ? SvgLineJoin::Round : value == "bevel" ? SvgLineJoin::Bevel : SvgLineJoin::Miter;
    else if (name == "stroke-linecap")
        lineCap = value == "round" ? SvgLineCap::Round : value == "square" ? SvgLineCap::Square : SvgLineCap::Butt;
    else if (name == "fill-rule") fillRule = value == "evenodd" ? SvgFillRule::EvenOdd : SvgFillRule::NonZero;
    else if (name == "stroke-dasharray") dashArray = value == "none" ? std::vector<float>() : ParseNumberList(value, refLength);
    else if (name == "stroke-dashoffset") dashOffset = SvgParseLength(value, refLength);
    else if (name == "visibility") visible = value != "hidden" && value != "collapse";
    else if (name == "display") displayed = value != "none";
}

void SvgStyleState::ApplyStyleAttribute(const std::string& style, float refLength) {
    size_t pos = 0;
    while (pos < style.size()) {
        size_t semi = style.find(';', pos);
        if (semi == std::string::npos) semi = style.size();
        std::string decl = style.substr(pos, semi - pos);
        size_t colon = decl.find(':');
        if (colon != std::string::npos)
            Apply(SvgTrim(decl.substr(0, colon)), decl.substr(colon + 1), refLength);
        pos = semi + 1;
    }
}

}  // namespace DuiLib
