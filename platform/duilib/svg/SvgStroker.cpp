#include "SvgStroker.h"

#include <algorithm>
#include <cmath>

namespace DuiLib {

namespace {
const float kPi = 3.14159265358979f;

float Area(const SvgPolygon& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += p[j].x * p[i].y - p[i].x * p[j].y;
    return a / 2;
}

void Emit(SvgPolygon poly, std::vector<SvgPolygon>* out) {
    if (poly.size() < 3) return;
    float a = Area(poly);
    if (a == 0) return;
    if (a < 0) std::reverse(poly.begin(), poly.end());
    out->push_back(std::move(poly));
}

// Points of an arc of radius r around c from angle a0 sweeping by `sweep`.
void ArcPoints(SvgPoint c, float r, float a0, float sweep, float tol, SvgPolygon* poly) {
    float step = 2 * std::acos(std::fmax(-1.0f, 1 - tol / std::fmax(r, 1e-3f)));
    int n = int(std::ceil(std::fabs(sweep) / std::fmax(step, 0.05f)));
    if (n < 2) n = 2;
    if (n > 256) n = 256;
    for (int i = 0; i <= n; ++i) {
        float a = a0 + sweep * i / n;
        poly->push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
}

void Disc(SvgPoint c, float r, float tol, std::vector<SvgPolygon>* out) {
    SvgPolygon poly;
    ArcPoints(c, r, 0, 2 * kPi, tol, &poly);
    poly.pop_back();
    // Push the vertices out so the polygon has the disc's area.
    float theta = 2 * kPi / poly.size(), grow = std::sqrt(theta / std::sin(theta));
    for (SvgPoint& p : poly) p = {c.x + (p.x - c.x) * grow, c.y + (p.y - c.y) * grow};
    Emit(std::move(poly), out);
}

// Unit direction from a to b; false for a zero-length step.
bool Direction(SvgPoint a, SvgPoint b, SvgPoint* d) {
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-6f) return false;
    *d = {dx / len, dy / len};
    return true;
}

void Join(SvgPoint v, SvgPoint d0, SvgPoint d1, const SvgStrokeStyle& s, std::vector<SvgPolygon>* out) {
    float hw = s.width / 2;
    float cross = d0.x * d1.y - d0.y * d1.x, dot = d0.x * d1.x + d0.y * d1.y;
    if (std::fabs(cross) < 1e-6f && dot > 0) return;  // straight on
    if (s.join == SvgLineJoin::Round) { Disc(v, hw, s.tolerance, out); return; }
    // The outer side is where the turn opens up.
    float side = cross > 0 ? -1.0f : 1.0f;
    SvgPoint n0 = {-d0.y * hw * side, d0.x * hw * side}, n1 = {-d1.y * hw * side, d1.x * hw * side};
    SvgPoint p0 = {v.x + n0.x, v.y + n0.y}, p1 = {v.x + n1.x, v.y + n1.y};
    if (s.join == SvgLineJoin::Miter) {
        float cosHalf = std::sqrt(std::fmax(0.0f, (1 + dot) / 2));
        if (cosHalf > 1e-4f && 1 / cosHalf <= s.miterLimit) {
            SvgPoint bis = {n0.x + n1.x, n0.y + n1.y};
            float bl = std::sqrt(bis.x * bis.x + bis.y * bis.y);
            float ml = hw / cosHalf;
            if (bl > 1e-6f) {
                SvgPoint m = {v.x + bis.x / bl * ml, v.y + bis.y / bl * ml};
                Emit({v, p0, m, p1}, out);
                return;
            }
        }
    }
    Emit({v, p0, p1}, out);
}

void Cap(SvgPoint p, SvgPoint dirOut, const SvgStrokeStyle& s, std::vector<SvgPolygon>* out) {
    float hw = s.width / 2;
    if (s.cap == SvgLineCap::Round) {
        Disc(p, hw, s.tolerance, out);
    } else if (s.cap == SvgLineCap::Square) {
        SvgPoint n = {-dirOut.y * hw, dirOut.x * hw}, e = {dirOut.x * hw, dirOut.y * hw};
        Emit({{p.x + n.x, p.y + n.y}, {p.x + n.x + e.x, p.y + n.y + e.y},
              {p.x - n.x + e.x, p.y - n.y + e.y}, {p.x - n.x, p.y - n.y}}, out);
    }
}
}  // namespace

void SvgStrokePolyline(const std::vector<SvgPoint>& in, bool closed, const SvgStrokeStyle& s,
                       std::vector<SvgPolygon>* out) {
    if (in.empty() || s.width <= 0) return;
    // Drop repeated points so every segment has a direction.
    std::vector<SvgPoint> pts;
    SvgPoint d;
    for (const SvgPoint& p : in)
        if (pts.empty() || Direction(pts.back(), p, &d)) pts.push_back(p);
    if (closed && pts.size() > 1 && !Direction(pts.back(), pts.front(), &d)) pts.pop_back();
    float hw = s.width / 2;
    if (pts.size() == 1) {  // a dot: only round and square caps show
        if (s.cap == SvgLineCap::Round) Disc(pts[0], hw, s.tolerance, out);
        else if (s.cap == SvgLineCap::Square)
            Emit({{pts[0].x - hw, pts[0].y - hw}, {pts[0].x + hw, pts[0].y - hw},
                  {pts[0].x + hw, pts[0].y + hw}, {pts[0].x - hw, pts[0].y + hw}}, out);
        return;
    }
    size_t n = pts.size(), segs = closed ? n : n - 1;
    std::vector<SvgPoint> dirs(segs);
    for (size_t i = 0; i < segs; ++i) {
        SvgPoint a = pts[i], b = pts[(i + 1) % n];
        Direction(a, b, &dirs[i]);
        SvgPoint nn = {-dirs[i].y * hw, dirs[i].x * hw};
        Emit({{a.x + nn.x, a.y + nn.y}, {b.x + nn.x, b.y + nn.y}, {b.x - nn.x, b.y - nn.y},
              {a.x - nn.x, a.y - nn.y}}, out);
    }
    for (size_t i = 1; i < segs; ++i) Join(pts[i], dirs[i - 1], dirs[i], s, out);
    if (closed) {
        Join(pts[0], dirs[segs - 1], dirs[0], s, out);
    } else {
        Cap(pts[0], {-dirs[0].x, -dirs[0].y}, s, out);
        Cap(pts[n - 1], dirs[segs - 1], s, out);
    }
}

std::vector<std::vector<SvgPoint>> SvgDashPolyline(const std::vector<SvgPoint>& line, bool closed,
                                                   const std::vector<float>& dashesIn, float offset) {
    std::vector<float> dashes = dashesIn;
    float total = 0;
    for (float v : dashes) {
        if (v < 0) return {line};
        total += v;
    }
    if (dashes.empty() || total <= 0) return {line};
    if (dashes.size() % 2) dashes.insert(dashes.end(), dashesIn.begin(), dashesIn.end());
    total = 0;
    for (float v : dashes) total += v;
    std::vector<SvgPoint> pts = line;
    if (closed && !pts.empty()) pts.push_back(pts.front());
    // Find where the offset puts us in the pattern.
    float pos = std::fmod(offset, total);
    if (pos < 0) pos += total;
    size_t idx = 0;
    while (pos >= dashes[idx]) { pos -= dashes[idx]; idx = (idx + 1) % dashes.size(); }
    float left = dashes[idx] - pos;  // length remaining in the current dash or gap
    std::vector<std::vector<SvgPoint>> out;
    bool on = idx % 2 == 0;
    if (on) out.push_back({pts.empty() ? SvgPoint{0, 0} : pts[0]});
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        SvgPoint a = pts[i], b = pts[i + 1];
        float len = std::hypot(b.x - a.x, b.y - a.y), t = 0;
        while (len - t > left) {
            t += left;
            SvgPoint p = {a.x + (b.x - a.x) * t / len, a.y + (b.y - a.y) * t / len};
            if (on) out.back().push_back(p); else out.push_back({p});
            on = !on;
            idx = (idx + 1) % dashes.size();
            left = dashes[idx];
        }
        left -= len - t;
        if (on) out.back().push_back(b);
    }
    std::vector<std::vector<SvgPoint>> result;
    for (auto& d : out)
        if (d.size() >= 2) result.push_back(std::move(d));
    return result;
}

}  // namespace DuiLib
