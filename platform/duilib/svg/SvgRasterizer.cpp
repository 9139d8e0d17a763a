#include "SvgRasterizer.h"

#include <algorithm>
#include <cmath>

#include "SvgStroker.h"

namespace DuiLib {

namespace {

const float kTolerance = 0.02f;  // flattening error, device pixels (area stays within ~0.2%)

// Signed-area accumulation buffer: each edge adds, per row, the change of its
// coverage from one pixel to the next; a running sum along the row then gives
// each pixel's exact winding coverage (the anti-aliasing).
class Coverage {
public:
    Coverage(int w, int h) : m_w(w), m_h(h), m_acc(size_t(w + 2) * h, 0.0f) {}

    void AddPolygon(const SvgPolygon& p) {
        if (p.size() < 2) return;
        for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) AddLine(p[j], p[i]);
    }

    // Blends `argb` (straight alpha, times `alpha`) by the coverage under
    // `rule`, then clears the buffer for the next shape.
    void Composite(SvgFillRule rule, unsigned int argb, float alpha, unsigned char* dst, int stride);

private:
    void AddLine(SvgPoint p0, SvgPoint p1);
    void AddInsideLine(float x0, float y0, float x1, float y1);

    int m_w, m_h;
    std::vector<float> m_acc;
    int m_minY = 1 << 30, m_maxY = -1;
};

void Coverage::AddLine(SvgPoint p0, SvgPoint p1) {
    // Parts left or right of the buffer still change the winding of what is
    // inside: they are moved onto the border as vertical lines.
    float cuts[4] = {0.0f, 1.0f, 1.0f, 1.0f};
    int n = 1;
    float dx = p1.x - p0.x, dy = p1.y - p0.y;
    for (float border : {0.0f, float(m_w)}) {
        float t = dx != 0 ? (border - p0.x) / dx : -1.0f;
        if (t > 0 && t < 1) cuts[n++] = t;
    }
    cuts[n++] = 1.0f;
    std::sort(cuts, cuts + n);
    for (int i = 0; i + 1 < n; ++i) {
        float ax = p0.x + dx * cuts[i], ay = p0.y + dy * cuts[i];
        float bx = p0.x + dx * cuts[i + 1], by = p0.y + dy * cuts[i + 1];
        float mid = (ax + bx) / 2;
        if (mid <= 0) ax = bx = 0;
        else if (mid >= m_w) ax = bx = float(m_w);
        ax = std::min(std::max(ax, 0.0f), float(m_w));
        bx = std::min(std::max(bx, 0.0f), float(m_w));
        AddInsideLine(ax, ay, bx, by);
    }
}

void Coverage::AddInsideLine(float x0, float y0, float x1, float y1) {
    if (y0 == y1) return;
    float dir = 1.0f;
    if (y0 > y1) {
        std::swap(x0, x1);
        std::swap(y0, y1);
        dir = -1.0f;
    }
    float dxdy = (x1 - x0) / (y1 - y0);
    int rowStart = std::max(0, int(std::floor(y0)));
    int rowEnd = std::min(m_h, int(std::ceil(y1)));
    if (rowStart >= rowEnd) return;
    m_minY = std::min(m_minY, rowStart);
    m_maxY = std::max(m_maxY, rowEnd - 1);
    for (int y = rowStart; y < rowEnd; ++y) {
        float top = std::max(float(y), y0), bottom = std::min(float(y + 1), y1);
        float dy = bottom - top;
        if (dy <= 0) continue;
        float xa = x0 + (top - y0) * dxdy, xb = x0 + (bottom - y0) * dxdy;
        float* row = &m_acc[size_t(y) * (m_w + 2)];
        float d = dy * dir;
        float lo = std::min(xa, xb), hi = std::max(xa, xb);
        int ilo = int(std::floor(lo)), ihi = int(std::ceil(hi));
        if (ihi <= ilo + 1) {
            // Within one column: the part right of the edge's mean x is covered.
            float frac = (xa + xb) / 2 - ilo;
            row[ilo] += d * (1 - frac);
            row[ilo + 1] += d * frac;
            continue;
        }
        // Coverage of column x is the share of the row right of the edge:
        // (d / width) times the integral over the edge's x of clamp(x+1-X, 0, 1).
        float scale = d / (hi - lo), prev = 0;
        for (int x = ilo; x < ihi; ++x) {
            float u = float(x + 1);
            float full = std::max(0.0f, std::min(hi, u - 1) - lo);
            float a = std::max(lo, u - 1), b = std::min(hi, u);
            float part = b > a ? (b - a) * (u - (a + b) / 2) : 0.0f;
            float c = scale * (full + part);
            row[x] += c - prev;
            prev = c;
        }
        row[ihi] += d - prev;
    }
}

void Coverage::Composite(SvgFillRule rule, unsigned int argb, float alpha, unsigned char* dst, int stride) {
    float a = float((argb >> 24) & 255) / 255.0f * alpha;
    float r = float((argb >> 16) & 255), g = float((argb >> 8) & 255), b = float(argb & 255);
    for (int y = m_minY; y <= m_maxY; ++y) {
        float* row = &m_acc[size_t(y) * (m_w + 2)];
        unsigned char* px = dst + size_t(y) * stride;
        float sum = 0;
        for (int x = 0; x < m_w; ++x, px += 4) {
            sum += row[x];
            row[x] = 0;
            float cov = std::fabs(sum);
            if (rule == SvgFillRule::EvenOdd) {
                cov = std::fmod(cov, 2.0f);
                if (cov > 1) cov = 2 - cov;
            } else if (cov > 1) {
                cov = 1;
            }
            float sa = a * cov;
            if (sa <= 0.0005f) continue;
            float keep = 1 - sa;
            px[0] = (unsigned char)std::lround(std::min(255.0f, b * sa + px[0] * keep));
            px[1] = (unsigned char)std::lround(std::min(255.0f, g * sa + px[1] * keep));
            px[2] = (unsigned char)std::lround(std::min(255.0f, r * sa + px[2] * keep));
            px[3] = (unsigned char)std::lround(std::min(255.0f, 255 * sa + px[3] * keep));
        }
        row[m_w] = row[m_w + 1] = 0;
    }
    m_minY = 1 << 30;
    m_maxY = -1;
}

void FlattenCubic(const float* p, float tol, std::vector<SvgPoint>* out) {
    // p: x0,y0 then c1, c2, end. Segment count from the bound on the second
    // derivative keeps the chord error under tol.
    float ax = p[0] - 2 * p[2] + p[4], ay = p[1] - 2 * p[3] + p[5];
    float bx = p[2] - 2 * p[4] + p[6], by = p[3] - 2 * p[5] + p[7];
    float dd = 6 * std::max(std::hypot(ax, ay), std::hypot(bx, by));
    int n = int(std::ceil(std::sqrt(dd / (8 * tol))));
    n = std::min(std::max(n, 1), 1000);
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
        out->push_back({w0 * p[0] + w1 * p[2] + w2 * p[4] + w3 * p[6],
                        w0 * p[1] + w1 * p[3] + w2 * p[5] + w3 * p[7]});
    }
}

std::vector<SvgPoint> Flatten(const NSVGpath& path, float tol) {
    std::vector<SvgPoint> out;
    if (path.pts.size() < 2) return out;
    out.push_back({path.pts[0], path.pts[1]});
    for (int i = 0; i < path.CubicCount(); ++i) FlattenCubic(&path.pts[i * 6], tol, &out);
    return out;
}

SvgPolygon Transform(const std::vector<SvgPoint>& pts, const SvgMatrix& m) {
    SvgPolygon out(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) m.Apply(pts[i].x, pts[i].y, &out[i].x, &out[i].y);
    return out;
}

unsigned int PaintColor(const NSVGpaint& paint, const NSVGshape& shape) {
    return paint.kind == SvgPaintKind::CurrentColor ? shape.currentColor : paint.color;
}

bool ShapeShown(const NSVGimage& image, const NSVGshape& shape) {
    if (!shape.visible) return false;
    if (shape.variants.empty()) return true;
    return std::find(shape.variants.begin(), shape.variants.end(), image.variant) != shape.variants.end();
}

void DrawShape(const NSVGshape& shape, const SvgMatrix& toDevice, Coverage* cov, unsigned char* dst, int stride) {
    float meanScale = std::max(toDevice.MeanScale(), 1e-6f);
    float tol = kTolerance / meanScale;  // in the shape's own units
    std::vector<std::vector<SvgPoint>> lines;
    for (const NSVGpath& path : shape.paths) lines.push_back(Flatten(path, tol));
    if (shape.fill.kind != SvgPaintKind::None) {
        for (const auto& line : lines) cov->AddPolygon(Transform(line, toDevice));
        cov->Composite(shape.fillRule, PaintColor(shape.fill, shape), shape.opacity * shape.fillOpacity, dst, stride);
    }
    if (shape.stroke.kind != SvgPaintKind::None && shape.strokeWidth > 0) {
        SvgStrokeStyle style;
        style.width = shape.strokeWidth;
        style.join = shape.lineJoin;
        style.cap = shape.lineCap;
        style.miterLimit = shape.miterLimit;
        style.tolerance = tol;
        std::vector<SvgPolygon> polys;
        for (size_t i = 0; i < lines.size(); ++i) {
            bool closed = shape.paths[i].closed;
            if (shape.dashArray.empty()) {
                SvgStrokePolyline(lines[i], closed, style, &polys);
                continue;
            }
            for (const auto& dash : SvgDashPolyline(lines[i], closed, shape.dashArray, shape.dashOffset))
                SvgStrokePolyline(dash, false, style, &polys);
        }
        for (const SvgPolygon& poly : polys) cov->AddPolygon(Transform(poly, toDevice));
        cov->Composite(SvgFillRule::NonZero, PaintColor(shape.stroke, shape), shape.opacity * shape.strokeOpacity,
                       dst, stride);
    }
}

}  // namespace

void SvgRasterize(const NSVGimage* image, float tx, float ty, float scale, unsigned char* dst, int width,
                  int height, int stride) {
    if (!image || !dst || width <= 0 || height <= 0 || scale <= 0) return;
    Coverage cov(width, height);
    SvgMatrix place = SvgMatrix::Translate(tx, ty).Multiply(SvgMatrix::Scale(scale, scale));
    for (const NSVGshape& shape : image->shapes) {
        if (ShapeShown(*image, shape)) DrawShape(shape, place.Multiply(shape.xform), &cov, dst, stride);
    }
}

std::vector<unsigned char> SvgRasterizeToBuffer(const NSVGimage* image, float scale, int* width, int* height) {
    *width = *height = 0;
    if (!image || scale <= 0) return {};
    int w = int(std::lround(image->width * scale)), h = int(std::lround(image->height * scale));
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return {};
    std::vector<unsigned char> buf(size_t(w) * h * 4, 0);
    SvgRasterize(image, 0, 0, scale, buf.data(), w, h, w * 4);
    *width = w;
    *height = h;
    return buf;
}

}  // namespace DuiLib
