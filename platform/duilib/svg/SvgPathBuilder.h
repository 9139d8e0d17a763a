#pragma once
// Builds the subpaths of one shape from SVG path data or a basic shape.
// Every segment becomes a cubic Bézier (lines, quadratics and elliptic arcs
// are converted exactly or, for arcs, to within a tiny error).
#include <string>
#include <vector>

#include "SvgImage.h"

namespace DuiLib {

class SvgPathBuilder {
public:
    void MoveTo(float x, float y);
    void LineTo(float x, float y);
    void CubicTo(float x1, float y1, float x2, float y2, float x, float y);
    void QuadTo(float x1, float y1, float x, float y);
    // Elliptic arc from the current point, with SVG's endpoint parameters.
    void ArcTo(float rx, float ry, float rotationDeg, bool largeArc, bool sweep, float x, float y);
    void Close();

    // Parses a "d" attribute. Stops at the first error and keeps what came
    // before it (as SVG renderers do); returns false when it stopped early.
    bool ParsePathData(const std::string& d);
    // Parses a points list for polyline/polygon.
    void AddPoints(const std::string& points, bool close);
    void AddRect(float x, float y, float w, float h, float rx, float ry);
    void AddEllipse(float cx, float cy, float rx, float ry);

    std::vector<NSVGpath> Take();

private:
    void EnsureStarted();

    std::vector<NSVGpath> m_paths;
    float m_x = 0, m_y = 0;          // current point
    float m_startX = 0, m_startY = 0;  // start of the current subpath
    bool m_open = false;             // a subpath is being built
};

// Reads a number from s at *pos (skipping blanks and one comma); false when
// none is there.
bool SvgReadNumber(const std::string& s, size_t* pos, float* out);

}  // namespace DuiLib
