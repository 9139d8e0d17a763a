#include "SvgImage.h"

#include <cmath>

namespace DuiLib {

namespace {
const float kDegToRad = 3.14159265358979f / 180.0f;
}

SvgMatrix SvgMatrix::Translate(float tx, float ty) {
    SvgMatrix m;
    m.e = tx;
    m.f = ty;
    return m;
}

SvgMatrix SvgMatrix::Scale(float sx, float sy) {
    SvgMatrix m;
    m.a = sx;
    m.d = sy;
    return m;
}

SvgMatrix SvgMatrix::Rotate(float degrees) {
    // Multiples of 90 come out exact so rotated icons stay pixel-aligned.
    float r = std::fmod(degrees, 360.0f);
    if (r < 0) r += 360.0f;
    float cs = std::cos(r * kDegToRad), sn = std::sin(r * kDegToRad);
    if (r == 0.0f) { cs = 1; sn = 0; }
    else if (r == 90.0f) { cs = 0; sn = 1; }
    else if (r == 180.0f) { cs = -1; sn = 0; }
    else if (r == 270.0f) { cs = 0; sn = -1; }
    SvgMatrix m;
    m.a = cs;
    m.b = sn;
    m.c = -sn;
    m.d = cs;
    return m;
}

SvgMatrix SvgMatrix::SkewX(float degrees) {
    SvgMatrix m;
    m.c = std::tan(degrees * kDegToRad);
    return m;
}

SvgMatrix SvgMatrix::SkewY(float degrees) {
    SvgMatrix m;
    m.b = std::tan(degrees * kDegToRad);
    return m;
}

SvgMatrix SvgMatrix::Multiply(const SvgMatrix& m) const {
    SvgMatrix r;
    r.a = a * m.a + c * m.b;
    r.b = b * m.a + d * m.b;
    r.c = a * m.c + c * m.d;
    r.d = b * m.c + d * m.d;
    r.e = a * m.e + c * m.f + e;
    r.f = b * m.e + d * m.f + f;
    return r;
}

void SvgMatrix::Apply(float x, float y, float* ox, float* oy) const {
    *ox = a * x + c * y + e;
    *oy = b * x + d * y + f;
}

float SvgMatrix::MeanScale() const {
    return std::sqrt(std::fabs(a * d - b * c));
}

}  // namespace DuiLib
