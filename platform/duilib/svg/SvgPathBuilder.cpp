#include "SvgPathBuilder.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace DuiLib {

namespace {
const float kPi = 3.14159265358979f;

void SkipSeparators(const std::string& s, size_t* pos) {
    while (*pos < s.size() && std::strchr(" \t\r\n,", s[*pos]) && s[*pos]) ++*pos;
}

// Arc flags may be written without separators ("a1 1 0 00 1 1").
bool ReadFlag(const std::string& s, size_t* pos, bool* out) {
    SkipSeparators(s, pos);
    if (*pos >= s.size() || (s[*pos] != '0' && s[*pos] != '1')) return false;
    *out = s[*pos] == '1';
    ++*pos;
    return true;
}

float VectorAngle(float ux, float uy, float vx, float vy) {
    float dot = ux * vx + uy * vy;
    float len = std::sqrt((ux * ux + uy * uy) * (vx * vx + vy * vy));
    float r = len > 0 ? dot / len : 1.0f;
    if (r > 1) r = 1;
    if (r < -1) r = -1;
    float a = std::acos(r);
    return (ux * vy - uy * vx) < 0 ? -a : a;
}
}  // namespace

bool SvgReadNumber(const std::string& s, size_t* pos, float* out) {
    SkipSeparators(s, pos);
    size_t i = *pos;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool digits = false;
    while (i < s.size() && isdigit((unsigned char)s[i])) { ++i; digits = true; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isdigit((unsigned char)s[i])) { ++i; digits = true; }
    }
    if (!digits) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && isdigit((unsigned char)s[j])) {
            i = j;
            while (i < s.size() && isdigit((unsigned char)s[i])) ++i;
        }
    }
    *out = std::strtof(s.substr(*pos, i - *pos).c_str(), nullptr);
    *pos = i;
    return true;
}

void SvgPathBuilder::EnsureStarted() {
    if (m_open) return;
    m_paths.emplace_back();
    m_paths.back().pts = {m_x, m_y};
    m_startX = m_x;
    m_startY = m_y;
    m_open = true;
}

void SvgPathBuilder::MoveTo(float x, float y) {
    m_open = false;
    m_x = x;
    m_y = y;
    EnsureStarted();
}

void SvgPathBuilder::LineTo(float x, float y) {
    float dx = x - m_x, dy = y - m_y;
    CubicTo(m_x + dx / 3, m_y + dy / 3, x - dx / 3, y - dy / 3, x, y);
}

void SvgPathBuilder::CubicTo(float x1, float y1, float x2, float y2, float x, float y) {
    EnsureStarted();
    std::vector<float>& p = m_paths.back().pts;
    p.insert(p.end(), {x1, y1, x2, y2, x, y});
    m_x = x;
    m_y = y;
}

void SvgPathBuilder::QuadTo(float x1, float y1, float x, float y) {
    CubicTo(m_x + 2.0f / 3 * (x1 - m_x), m_y + 2.0f / 3 * (y1 - m_y),
            x + 2.0f / 3 * (x1 - x), y + 2.0f / 3 * (y1 - y), x, y);
}

void SvgPathBuilder::Close() {
    if (!m_open) return;
    if (m_x != m_startX || m_y != m_startY) LineTo(m_startX, m_startY);
    m_paths.back().closed = true;
    m_open = false;
    m_x = m_startX;
    m_y = m_startY;
}

void SvgPathBuilder::ArcTo(float rx, float ry, float rotationDeg, bool largeArc, bool sweep,
                           float x, float y) {
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (x == m_x && y == m_y) return;
    if (rx == 0 || ry == 0) { LineTo(x, y); return; }
    // Endpoint to centre parameterisation.
    float phi = rotationDeg * kPi / 180.0f, cs = std::cos(phi), sn = std::sin(phi);
    float hx = (m_x - x) / 2, hy = (m_y - y) / 2;
    float x1p = cs * hx + sn * hy, y1p = -sn * hx + cs * hy;
    float lambda = (x1p * x1p) / (rx * rx) + (y1p * y1p) / (ry * ry);
    if (lambda > 1) {  // radii too small: scale them up just enough
        float s = std::sqrt(lambda);
        rx *= s;
        ry *= s;
    }
    float num = rx * rx * ry * ry - rx * rx * y1p * y1p - ry * ry * x1p * x1p;
    float den = rx * rx * y1p * y1p + ry * ry * x1p * x1p;
    float coef = (den > 0 && num > 0) ? std::sqrt(num / den) : 0.0f;
    if (largeArc == sweep) coef = -coef;
    float cxp = coef * rx * y1p / ry, cyp = -coef * ry * x1p / rx;
    float cx = cs * cxp - sn * cyp + (m_x + x) / 2, cy = sn * cxp + cs * cyp + (m_y + y) / 2;
    float ux = (x1p - cxp) / rx, uy = (y1p - cyp) / ry;
    float vx = (-x1p - cxp) / rx, vy = (-y1p - cyp) / ry;
    float theta = VectorAngle(1, 0, ux, uy);
    float delta = VectorAngle(ux, uy, vx, vy);
    if (!sweep && delta > 0) delta -= 2 * kPi;
    if (sweep && delta < 0) delta += 2 * kPi;
    // Split into pieces of at most 90 degrees, each one cubic.
    int n = int(std::ceil(std::fabs(delta) / (kPi / 2) - 0.001f));
    if (n < 1) n = 1;
    float step = delta / n, k = 4.0f / 3.0f * std::tan(step / 4);
    for (int i = 0; i < n; ++i) {
        float a0 = theta + step * i, a1 = a0 + step;
        float c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
        auto map = [&](float ex, float ey, float* ox, float* oy) {
            *ox = cx + cs * rx * ex - sn * ry * ey;
            *oy = cy + sn * rx * ex + cs * ry * ey;
        };
        float p1x, p1y, p2x, p2y, ex, ey;
        map(c0 - k * s0, s0 + k * c0, &p1x, &p1y);
        map(c1 + k * s1, s1 - k * c1, &p2x, &p2y);
        if (i == n - 1) { ex = x; ey = y; } else map(c1, s1, &ex, &ey);
        CubicTo(p1x, p1y, p2x, p2y, ex, ey);
    }
}

bool SvgPathBuilder::ParsePathData(const std::string& d) {
    size_t pos = 0;
    char cmd = 0;
    float lastCx = 0, lastCy = 0;  // last control point for S/T reflection
    char prev = 0;
    for (;;) {
        SkipSeparators(d, &pos);
        if (pos >= d.size()) return true;
        if (std::isalpha((unsigned char)d[pos])) {
            cmd = d[pos++];
        } else if (cmd == 0) {
            return false;
        }
        // After a moveto, further coordinate pairs are implicit linetos.
        bool rel = std::islower((unsigned char)cmd) != 0;
        float ox = rel ? m_x : 0, oy = rel ? m_y : 0;
        char up = char(std::toupper((unsigned char)cmd));
        float v[7];
        auto need = [&](int n) {
            for (int i = 0; i < n; ++i)
                if (!SvgReadNumber(d, &pos, &v[i])) return false;
            return true;
        };
        switch (up) {
        case 'Z':
            Close();
            cmd = 0;  // numbers may not follow Z
            prev = 'Z';
            continue;
        case 'M':
            if (!need(2)) return false;
            MoveTo(ox + v[0], oy + v[1]);
            cmd = rel ? 'l' : 'L';
            break;
        case 'L':
            if (!need(2)) return false;
            LineTo(ox + v[0], oy + v[1]);
            break;
        case 'H':
            if (!need(1)) return false;
            LineTo(ox + v[0], m_y);
            break;
        case 'V':
            if (!need(1)) return false;
            LineTo(m_x, oy + v[0]);
            break;
        case 'C':
            if (!need(6)) return false;
            CubicTo(ox + v[0], oy + v[1], ox + v[2], oy + v[3], ox + v[4], oy + v[5]);
            lastCx = ox + v[2];
            lastCy = oy + v[3];
            break;
        case 'S': {
            if (!need(4)) return false;
            bool reflect = prev == 'C' || prev == 'S';
            float c1x = reflect ? 2 * m_x - lastCx : m_x, c1y = reflect ? 2 * m_y - lastCy : m_y;
            CubicTo(c1x, c1y, ox + v[0], oy + v[1], ox + v[2], oy + v[3]);
            lastCx = ox + v[0];
            lastCy = oy + v[1];
            break;
        }
        case 'Q':
            if (!need(4)) return false;
            QuadTo(ox + v[0], oy + v[1], ox + v[2], oy + v[3]);
            lastCx = ox + v[0];
            lastCy = oy + v[1];
            break;
        case 'T': {
            if (!need(2)) return false;
            bool reflect = prev == 'Q' || prev == 'T';
            float cx = reflect ? 2 * m_x - lastCx : m_x, cy = reflect ? 2 * m_y - lastCy : m_y;
            QuadTo(cx, cy, ox + v[0], oy + v[1]);
            lastCx = cx;
            lastCy = cy;
            break;
        }
        case 'A': {
            bool large = false, sweep = false;
            if (!need(3) || !ReadFlag(d, &pos, &large) || !ReadFlag(d, &pos, &sweep) ||
                !SvgReadNumber(d, &pos, &v[3]) || !SvgReadNumber(d, &pos, &v[4]))
                return false;
            ArcTo(v[0], v[1], v[2], large, sweep, ox + v[3], oy + v[4]);
            break;
        }
        default:
            return false;
        }
        prev = up;
    }
}

void SvgPathBuilder::AddPoints(const std::string& points, bool close) {
    size_t pos = 0;
    float x, y;
    bool first = true;
    while (SvgReadNumber(points, &pos, &x) && SvgReadNumber(points, &pos, &y)) {
        if (first) MoveTo(x, y); else LineTo(x, y);
        first = false;
    }
    if (close && !first) Close();
    m_open = false;
}

void SvgPathBuilder::AddRect(float x, float y, float w, float h, float rx, float ry) {
    if (w <= 0 || h <= 0) return;
    if (rx > w / 2) rx = w / 2;
    if (ry > h / 2) ry = h / 2;
    if (rx <= 0 || ry <= 0) {
        MoveTo(x, y);
        LineTo(x + w, y);
        LineTo(x + w, y + h);
        LineTo(x, y + h);
        Close();
        return;
    }
    MoveTo(x + rx, y);
    LineTo(x + w - rx, y);
    ArcTo(rx, ry, 0, false, true, x + w, y + ry);
    LineTo(x + w, y + h - ry);
    ArcTo(rx, ry, 0, false, true, x + w - rx, y + h);
    LineTo(x + rx, y + h);
    ArcTo(rx, ry, 0, false, true, x, y + h - ry);
    LineTo(x, y + ry);
    ArcTo(rx, ry, 0, false, true, x + rx, y);
    Close();
}

void SvgPathBuilder::AddEllipse(float cx, float cy, float rx, float ry) {
    if (rx <= 0 || ry <= 0) return;
    MoveTo(cx + rx, cy);
    ArcTo(rx, ry, 0, false, true, cx, cy + ry);
    ArcTo(rx, ry, 0, false, true, cx - rx, cy);
    ArcTo(rx, ry, 0, false, true, cx, cy - ry);
    ArcTo(rx, ry, 0, false, true, cx + rx, cy);
    Close();
}

std::vector<NSVGpath> SvgPathBuilder::Take() {
    m_open = false;
    std::vector<NSVGpath> out;
    out.swap(m_paths);
    return out;
}

}  // namespace DuiLib
