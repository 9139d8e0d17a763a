// Pixel tests of the SVG rasteriser: small shapes whose exact coverage is
// known, read back from the premultiplied BGRA buffer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "svg/SvgParser.h"
#include "svg/SvgRasterizer.h"

using namespace DuiLib;

namespace {

struct Raster {
    int w = 0, h = 0;
    std::vector<unsigned char> px;

    unsigned int At(int x, int y) const {  // 0xAARRGGBB, premultiplied
        const unsigned char* p = &px[(size_t(y) * w + x) * 4];
        return (unsigned(p[3]) << 24) | (unsigned(p[2]) << 16) | (unsigned(p[1]) << 8) | p[0];
    }
    int Alpha(int x, int y) const { return px[(size_t(y) * w + x) * 4 + 3]; }
    double Area() const {  // covered pixels, from alpha
        double sum = 0;
        for (size_t i = 3; i < px.size(); i += 4) sum += px[i];
        return sum / 255.0;
    }
};

Raster Render(const std::string& svg, float scale = 1.0f) {
    Raster r;
    std::unique_ptr<NSVGimage> image = SvgParse(svg);
    EXPECT_TRUE(image != nullptr) << svg;
    if (image) r.px = SvgRasterizeToBuffer(image.get(), scale, &r.w, &r.h);
    return r;
}

std::string Doc(int size, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(size) + "\" height=\"" +
           std::to_string(size) + "\">" + body + "</svg>";
}

}  // namespace

TEST(SvgRasterizer, PixelAlignedRectFillsExactlyItsPixels) {
    Raster r = Render(Doc(8, "<rect x='2' y='2' width='4' height='4' fill='#FF0000'/>"));
    ASSERT_EQ(8, r.w);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            EXPECT_EQ(inside ? 0xFFFF0000u : 0u, r.At(x, y)) << x << "," << y;
        }
}

TEST(SvgRasterizer, HalfPixelEdgesAreAntiAliased) {
    Raster r = Render(Doc(8, "<rect x='2.5' y='0' width='2' height='8' fill='#000'/>"));
    EXPECT_NEAR(128, r.Alpha(2, 4), 1);
    EXPECT_EQ(255, r.Alpha(3, 4));
    EXPECT_NEAR(128, r.Alpha(4, 4), 1);
    EXPECT_EQ(0, r.Alpha(5, 4));
    EXPECT_NEAR(16.0, r.Area(), 0.05);
}

TEST(SvgRasterizer, BasicShapesCoverTheirArea) {
    const double pi = 3.14159265358979;
    struct { const char* body; double area; } cases[] = {
        {"<circle cx='16' cy='16' r='10'/>", pi * 100},
        {"<ellipse cx='16' cy='16' rx='12' ry='6'/>", pi * 72},
        {"<rect x='4' y='4' width='20' height='10' rx='3'/>", 200 - (4 - pi) * 9},
        {"<polygon points='0,0 20,0 0,20'/>", 200},
        {"<polyline points='0,0 20,0 20,20'/>", 200},  // filled as if closed
        {"<path d='M0 16 A16 16 0 0 1 32 16 Z'/>", pi * 128},
        {"<line x1='2' y1='16' x2='30' y2='16' stroke='#000' stroke-width='2'/>", 56},
        {"<rect x='-8' y='-8' width='16' height='16'/>", 64},  // clipped at the corner
        {"<rect x='24' y='24' width='16' height='16'/>", 64},
    };
    for (const auto& c : cases) {
        Raster r = Render(Doc(32, c.body));
        EXPECT_NEAR(c.area, r.Area(), c.area * 0.01 + 0.2) << c.body;
    }
}

TEST(SvgRasterizer, EveryPathCommandDrawsTheSameSquare) {
    // A 4x4 square at (2,2) written with each command, absolute and relative.
    const char* paths[] = {
        "M2 2 L6 2 L6 6 L2 6 Z", "m2 2 l4 0 l0 4 l-4 0 z", "M2 2 H6 V6 H2 Z", "m2 2 h4 v4 h-4 z",
        "M2 2 6 2 6 6 2 6z", "M2,2 C2,2 6,2 6,2 C6,2 6,6 6,6 S2,6 2,6 Z", "M2 2 Q3 2 4 2 T6 2 L6 6 L2 6 Z",
        "m2 2 q1 0 2 0 t2 0 l0 4 l-4 0 z", "M2 2 c0 0 4 0 4 0 s0 4 0 4 h-4 z", "M2 2h4v4h-4z M30 30",
    };
    for (const char* d : paths) {
        Raster r = Render(Doc(8, std::string("<path d='") + d + "'/>"));
        EXPECT_NEAR(16.0, r.Area(), 0.05) << d;
        EXPECT_EQ(255, r.Alpha(2, 2)) << d;
        EXPECT_EQ(255, r.Alpha(5, 5)) << d;
        EXPECT_EQ(0, r.Alpha(6, 6)) << d;
    }
}

TEST(SvgRasterizer, ArcFlagsChooseTheFourArcs) {
    // Arcs of radius 4 between (4,8) and (12,8): the small arcs make a
    // half disc, the large ones go round three quarters... of a circle of
    // radius 4 the two points are a diameter apart, so each is a half disc
    // on the side the sweep flag picks.
    Raster up = Render(Doc(16, "<path d='M4 8 A4 4 0 0 1 12 8 Z'/>"));
    Raster down = Render(Doc(16, "<path d='M4 8 A4 4 0 0 0 12 8 Z'/>"));
    EXPECT_EQ(255, up.Alpha(8, 6));
    EXPECT_EQ(0, up.Alpha(8, 10));
    EXPECT_EQ(0, down.Alpha(8, 6));
    EXPECT_EQ(255, down.Alpha(8, 10));
    // Radius 5 between points 8 apart: small arc versus large arc.
    Raster small = Render(Doc(24, "<path d='M8 12 A5 5 0 0 1 16 12 Z'/>"));
    Raster large = Render(Doc(24, "<path d='M8 12 A5 5 0 1 1 16 12 Z'/>"));
    EXPECT_GT(large.Area(), 3 * small.Area());
    // Radii too small are scaled up to reach the end point.
    Raster scaled = Render(Doc(16, "<path d='M4 8 A1 1 0 0 1 12 8 Z'/>"));
    EXPECT_NEAR(up.Area(), scaled.Area(), 0.1);
}

TEST(SvgRasterizer, FillRulesDecideAboutHoles) {
    const char* rings = "M0 0H16V16H0Z M4 4H12V12H4Z";  // both clockwise
    Raster nonzero = Render(Doc(16, std::string("<path d='") + rings + "'/>"));
    Raster evenodd = Render(Doc(16, std::string("<path fill-rule='evenodd' d='") + rings + "'/>"));
    EXPECT_EQ(255, nonzero.Alpha(8, 8));
    EXPECT_EQ(0, evenodd.Alpha(8, 8));
    EXPECT_EQ(255, evenodd.Alpha(1, 1));
    // A counter-clockwise inner ring is a hole under both rules.
    Raster reversed = Render(Doc(16, "<path d='M0 0H16V16H0Z M4 4V12H12V4Z'/>"));
    EXPECT_EQ(0, reversed.Alpha(8, 8));
}

TEST(SvgRasterizer, StrokesFollowWidthCapsAndJoins) {
    Raster butt = Render(Doc(12, "<line x1='2' y1='6' x2='10' y2='6' stroke='#0000FF' stroke-width='2'/>"));
    EXPECT_EQ(0xFF0000FFu, butt.At(2, 5));
    EXPECT_EQ(0xFF0000FFu, butt.At(9, 6));
    EXPECT_EQ(0u, butt.At(1, 6));
    EXPECT_EQ(0u, butt.At(5, 4));
    EXPECT_NEAR(16.0, butt.Area(), 0.05);
    Raster square = Render(Doc(12, "<line x1='2' y1='6' x2='10' y2='6' stroke='#000' stroke-width='2' "
                                   "stroke-linecap='square'/>"));
    EXPECT_NEAR(20.0, square.Area(), 0.05);
    Raster round = Render(Doc(12, "<line x1='2' y1='6' x2='10' y2='6' stroke='#000' stroke-width='2' "
                                  "stroke-linecap='round'/>"));
    EXPECT_NEAR(16.0 + 3.14159, round.Area(), 0.15);
    // A closed square outline: miter joins fill the corners completely.
    Raster miter = Render(Doc(12, "<rect x='2' y='2' width='8' height='8' fill='none' stroke='#000' "
                                  "stroke-width='2'/>"));
    EXPECT_NEAR(100.0 - 36.0, miter.Area(), 0.1);
    EXPECT_EQ(255, miter.Alpha(1, 1));
    Raster bevel = Render(Doc(12, "<rect x='2' y='2' width='8' height='8' fill='none' stroke='#000' "
                                  "stroke-width='2' stroke-linejoin='bevel'/>"));
    EXPECT_NEAR(64.0 - 4 * 0.5, bevel.Area(), 0.1);
}

TEST(SvgRasterizer, DashesLeaveGaps) {
    Raster r = Render(Doc(12, "<line x1='0' y1='6' x2='12' y2='6' stroke='#000' stroke-width='2' "
                              "stroke-dasharray='2 2'/>"));
    EXPECT_NEAR(12.0, r.Area(), 0.05);
    EXPECT_EQ(255, r.Alpha(1, 6));
    EXPECT_EQ(0, r.Alpha(3, 6));
    EXPECT_EQ(255, r.Alpha(4, 6));
}

TEST(SvgRasterizer, OpacitiesMultiplyIntoPremultipliedColour) {
    struct { const char* attrs; unsigned int expected; } cases[] = {
        {"fill='#FF0000' fill-opacity='0.5'", 0x80800000u},
        {"fill='rgb(0,0,255)' opacity='0.5'", 0x80000080u},
        {"style='fill:#00FF00;fill-opacity:0.5' opacity='0.5'", 0x40004000u},
        {"fill='#FFFFFF80'", 0x80808080u},
        {"fill='blue' fill-opacity='0'", 0u},
        {"fill='none' stroke='#000'", 0u},
    };
    for (const auto& c : cases) {
        Raster r = Render(Doc(4, std::string("<rect width='4' height='4' ") + c.attrs + "/>"));
        unsigned int px = r.At(1, 1);
        for (int shift = 0; shift < 32; shift += 8)
            EXPECT_NEAR(int((c.expected >> shift) & 255), int((px >> shift) & 255), 1) << c.attrs;
    }
    // Group opacity reaches the children; a stroke over a fill blends over it.
    Raster g = Render(Doc(4, "<g opacity='0.5'><rect width='4' height='4' fill='#FF0000'/></g>"));
    EXPECT_NEAR(128, g.Alpha(2, 2), 1);
    Raster over = Render(Doc(4, "<rect width='4' height='4' fill='#FF0000'/>"
                                "<rect width='4' height='4' fill='#0000FF' fill-opacity='0.5'/>"));
    EXPECT_NEAR(0xFF, int(over.At(2, 2) >> 24), 1);
    EXPECT_NEAR(0x7F, int((over.At(2, 2) >> 16) & 255), 1);
    EXPECT_NEAR(0x80, int(over.At(2, 2) & 255), 1);
}

TEST(SvgRasterizer, GroupTransformsAndViewBoxPlaceShapes) {
    Raster moved = Render(Doc(8, "<g transform='translate(4,2)'><rect width='2' height='2'/></g>"));
    EXPECT_EQ(255, moved.Alpha(4, 2));
    EXPECT_EQ(0, moved.Alpha(0, 0));
    EXPECT_NEAR(4.0, moved.Area(), 0.05);
    Raster nested = Render(Doc(16, "<g transform='scale(2)'><g transform='translate(1 1)'>"
                                   "<rect width='2' height='2'/></g></g>"));
    EXPECT_EQ(255, nested.Alpha(2, 2));
    EXPECT_EQ(255, nested.Alpha(5, 5));
    EXPECT_EQ(0, nested.Alpha(6, 6));
    Raster rotated = Render(Doc(8, "<rect width='4' height='2' transform='rotate(90 4 4)' x='4' y='4'/>"));
    EXPECT_NEAR(8.0, rotated.Area(), 0.05);
    EXPECT_EQ(255, rotated.Alpha(3, 5));  // (4..8, 4..6) turned about (4,4) -> (2..4, 4..8)
    // viewBox: 8 units shown in 16 pixels, then the whole image at scale 2.
    const char* vb = "<svg width='16' height='16' viewBox='0 0 8 8'><rect width='4' height='4'/></svg>";
    Raster one = Render(vb);
    EXPECT_EQ(16, one.w);
    EXPECT_NEAR(64.0, one.Area(), 0.05);
    Raster two = Render(vb, 2.0f);
    EXPECT_EQ(32, two.w);
    EXPECT_NEAR(256.0, two.Area(), 0.1);
    // Without width and height the viewBox gives the size; meet centres it.
    Raster meet = Render("<svg viewBox='0 0 10 10' width='20' height='10'><rect width='10' height='10'/></svg>");
    EXPECT_EQ(0, meet.Alpha(4, 5));
    EXPECT_EQ(255, meet.Alpha(5, 5));
    EXPECT_EQ(255, meet.Alpha(14, 5));
    EXPECT_EQ(0, meet.Alpha(15, 5));
}

TEST(SvgRasterizer, StrokeWidthScalesWithTheTransform) {
    Raster r = Render(Doc(16, "<g transform='scale(2)'><line x1='0' y1='4' x2='8' y2='4' stroke='#000'/></g>"));
    EXPECT_NEAR(32.0, r.Area(), 0.1);  // 16 px long, 2 px wide
    EXPECT_EQ(255, r.Alpha(5, 7));
    EXPECT_EQ(255, r.Alpha(5, 8));
}
