#pragma once
// Turns a stroked polyline into filled polygons: one quad per segment plus
// joins and caps, every polygon wound the same way so a non-zero fill of all
// of them paints their union.
#include <vector>

#include "SvgImage.h"

namespace DuiLib {

struct SvgPoint {
    float x, y;
};
typedef std::vector<SvgPoint> SvgPolygon;

struct SvgStrokeStyle {
    float width = 1.0f;
    SvgLineJoin join = SvgLineJoin::Miter;
    SvgLineCap cap = SvgLineCap::Butt;
    float miterLimit = 4.0f;
    float tolerance = 0.1f;  // flattening tolerance of round parts, same units
};

// Appends the polygons that cover the stroke of `line` (closed: the last
// point joins the first) to `out`.
void SvgStrokePolyline(const std::vector<SvgPoint>& line, bool closed, const SvgStrokeStyle& style,
                       std::vector<SvgPolygon>* out);

// Splits a polyline into dashes (open polylines) by a dash array and offset.
// An empty or all-zero array, or one with a negative entry, gives the line
// unchanged.
std::vector<std::vector<SvgPoint>> SvgDashPolyline(const std::vector<SvgPoint>& line, bool closed,
                                                   const std::vector<float>& dashes, float offset);

}  // namespace DuiLib
