#pragma once
// Parsed SVG document: the shapes of an icon in drawing order, each with its
// own paint, stroke style and transform. Produced by SvgParse, changed by
// SVGParameterProcessor::ProcessImage, drawn by SvgRasterize.
#include <string>
#include <vector>

namespace DuiLib {

// 2x3 affine matrix: x' = a*x + c*y + e, y' = b*x + d*y + f.
struct SvgMatrix {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    static SvgMatrix Translate(float tx, float ty);
    static SvgMatrix Scale(float sx, float sy);
    static SvgMatrix Rotate(float degrees);
    static SvgMatrix SkewX(float degrees);
    static SvgMatrix SkewY(float degrees);
    // this * m: m is applied first, then this.
    SvgMatrix Multiply(const SvgMatrix& m) const;
    void Apply(float x, float y, float* ox, float* oy) const;
    // Mean scale the matrix applies to lengths (sqrt of |det|).
    float MeanScale() const;
};

enum class SvgPaintKind { None, Color, CurrentColor };

struct NSVGpaint {
    SvgPaintKind kind = SvgPaintKind::None;
    unsigned int color = 0;  // 0xAARRGGBB, straight alpha
};

enum class SvgFillRule { NonZero, EvenOdd };
enum class SvgLineJoin { Miter, Round, Bevel };
enum class SvgLineCap { Butt, Round, Square };

// One subpath: pts holds the start point (x, y) followed by cubic segments of
// three points each (c1, c2, end); straight lines are cubics too.
struct NSVGpath {
    std::vector<float> pts;
    bool closed = false;
    int CubicCount() const { return pts.size() < 2 ? 0 : int((pts.size() - 2) / 6); }
};

// How a shape is painted: what its element and ancestors say, with the
// transform and opacity they add up to. The parser carries it down the tree
// (SvgStyleState) and gives each shape the one in force at its element.
struct SvgShapeStyle {
    std::vector<std::string> variants;  // drawn only for these variants (empty: always)
    NSVGpaint fill;
    NSVGpaint stroke;
    unsigned int currentColor = 0xFF000000;
    float opacity = 1.0f;  // element and group opacity, multiplied down
    float fillOpacity = 1.0f;
    float strokeOpacity = 1.0f;
    float strokeWidth = 1.0f;
    float miterLimit = 4.0f;
    SvgLineJoin lineJoin = SvgLineJoin::Miter;
    SvgLineCap lineCap = SvgLineCap::Butt;
    SvgFillRule fillRule = SvgFillRule::NonZero;
    std::vector<float> dashArray;
    float dashOffset = 0.0f;
    bool visible = true;
    SvgMatrix xform;  // local coordinates -> image pixels at scale 1
};

struct NSVGshape : SvgShapeStyle {
    std::string id;
    std::vector<NSVGpath> paths;
};

struct NSVGimage {
    float width = 0.0f;   // image size in pixels at scale 1
    float height = 0.0f;
    // Shapes that name variants are drawn only when this is one of them;
    // "default" stands for no variant.
    std::string variant = "default";
    std::vector<NSVGshape> shapes;
};

}  // namespace DuiLib
