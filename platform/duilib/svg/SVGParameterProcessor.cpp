#include "SVGParameterProcessor.h"

#include <cmath>
#include <cstdlib>

namespace DuiLib {

void SVGParameterProcessor::Parse(const std::wstring& name) {
    *this = SVGParameterProcessor();
    size_t bar = name.find(L'|');
    std::wstring head = name.substr(0, bar);
    size_t q = head.find(L'?');
    m_name = head.substr(0, q);
    if (q != std::wstring::npos) m_variant = head.substr(q + 1);
    while (bar != std::wstring::npos) {
        size_t next = name.find(L'|', bar + 1);
        ParseParameter(name.substr(bar + 1, next == std::wstring::npos ? std::wstring::npos : next - bar - 1));
        bar = next;
    }
}

void SVGParameterProcessor::ParseParameter(const std::wstring& p) {
    if (p.empty()) return;
    wchar_t* end = nullptr;
    if (p[0] == L'x' || p[0] == L'X') {
        double v = std::wcstod(p.c_str() + 1, &end);
        if (end && *end == 0 && v > 0 && v < 100) m_scale = float(v);
    } else if (p[0] == L'r' || p[0] == L'R') {
        long v = std::wcstol(p.c_str() + 1, &end, 10);
        if (end && *end == 0) m_rotation = int(((v % 360) + 360) % 360);
    } else {
        bool current = p[0] == L':';
        bool others = !current && p.back() == L':';
        size_t at = current ? 1 : 0;
        if (p.size() != at + 9 + (others ? 1 : 0) || p[at] != L'#') return;
        const std::wstring digits = p.substr(at + 1, 8);
        unsigned long v = std::wcstoul(digits.c_str(), &end, 16);
        if (!end || *end != 0) return;
        if (others) {
            m_hasOtherColor = true;
            m_otherColor = unsigned(v);
            return;
        }
        m_hasColor = true;
        m_currentColorOnly = current;
        m_color = unsigned(v);
    }
}

bool SVGParameterProcessor::HasParameters() const {
    return !m_variant.empty() || m_scale != 1.0f || m_rotation != 0 || m_hasColor || m_hasOtherColor;
}

void SVGParameterProcessor::ProcessImage(NSVGimage* image) const {
    if (!image) return;
    image->variant = m_variant.empty() ? "default" : std::string(m_variant.begin(), m_variant.end());
    if (m_hasColor || m_hasOtherColor) ApplyColor(image);
    if (m_rotation != 0) ApplyRotation(image);
}

void SVGParameterProcessor::ApplyColor(NSVGimage* image) const {
    if (m_hasOtherColor) {
        const float alpha = float(m_otherColor >> 24) / 255.0f;
        for (NSVGshape& s : image->shapes) {
            bool touched = false;
            if (s.stroke.kind == SvgPaintKind::Color) {
                s.stroke.color = (s.stroke.color & 0xFF000000u) | (m_otherColor & 0xFFFFFF);
                touched = true;
            }
            if (touched) s.opacity *= alpha;
        }
    }
    if (!m_hasColor) return;
    bool usesCurrent = false;
    for (const NSVGshape& s : image->shapes)
        usesCurrent |= s.fill.kind == SvgPaintKind::CurrentColor || s.stroke.kind == SvgPaintKind::CurrentColor;
    bool all = !m_currentColorOnly || !usesCurrent;
    float alpha = float(m_color >> 24) / 255.0f;
    unsigned int opaque = 0xFF000000u | (m_color & 0xFFFFFF);
    for (NSVGshape& s : image->shapes) {
        s.currentColor = opaque;
        bool touched = false;
        for (NSVGpaint* p : {&s.fill, &s.stroke}) {
            if (p->kind == SvgPaintKind::None) continue;
            if (!all && p->kind != SvgPaintKind::CurrentColor) continue;
            // Keep the paint's own alpha; the colour's alpha scales the shape.
            p->color = (p->kind == SvgPaintKind::Color ? (p->color & 0xFF000000u) : 0xFF000000u) |
                       (m_color & 0xFFFFFF);
            p->kind = SvgPaintKind::Color;
            touched = true;
        }
        if (touched) s.opacity *= alpha;
    }
}

void SVGParameterProcessor::ApplyRotation(NSVGimage* image) const {
    float w = image->width, h = image->height;
    bool quarter = m_rotation == 90 || m_rotation == 270;
    float nw = quarter ? h : w, nh = quarter ? w : h;
    SvgMatrix turn = SvgMatrix::Translate(nw / 2, nh / 2)
                         .Multiply(SvgMatrix::Rotate(float(m_rotation)))
                         .Multiply(SvgMatrix::Translate(-w / 2, -h / 2));
    for (NSVGshape& s : image->shapes) s.xform = turn.Multiply(s.xform);
    image->width = nw;
    image->height = nh;
}

}  // namespace DuiLib
