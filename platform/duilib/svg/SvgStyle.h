#pragma once
// Value parsers for SVG attributes: colours, paints, lengths, transforms,
// and the inherited style state that the parser carries down the tree.
#include <string>
#include <vector>

#include "SvgImage.h"

namespace DuiLib {

// The style in force at an element: inherited properties plus the
// accumulated transform and opacity of its ancestors.
struct SvgStyleState : SvgShapeStyle {
    SvgStyleState() { fill = {SvgPaintKind::Color, 0xFF000000}; }

    std::string fillUrl, strokeUrl;  // paint servers, resolved by the parser
    bool displayed = true;

    // Applies one presentation property ("fill", "stroke-width"...); unknown
    // names are ignored. refLength resolves percentages.
    void Apply(const std::string& name, const std::string& value, float refLength);
    // Applies every "name:value" pair of a style attribute.
    void ApplyStyleAttribute(const std::string& style, float refLength);
};

// "#rgb", "#rrggbb", "#rrggbbaa", "rgb()", "rgba()", or a colour keyword;
// result 0xAARRGGBB. False for anything else.
bool SvgParseColor(const std::string& text, unsigned int* argb);
// A length with an optional unit (px, pt, pc, mm, cm, in, em, ex, %).
// Percentages are of refLength. Returns fallback when there is no number.
float SvgParseLength(const std::string& text, float refLength, float fallback = 0.0f);
// A transform list: matrix, translate, scale, rotate, skewX, skewY.
SvgMatrix SvgParseTransform(const std::string& text);
std::string SvgTrim(const std::string& s);

}  // namespace DuiLib
