// SVG name parameters and bad input to the parser.
#include <gtest/gtest.h>

#include "svg/SVGParameterProcessor.h"
#include "svg/SvgParser.h"
#include "svg/SvgRasterizer.h"

using namespace DuiLib;

namespace {

unsigned int Pixel(const NSVGimage& image, int x, int y, float scale = 1.0f) {
    int w, h;
    std::vector<unsigned char> px = SvgRasterizeToBuffer(&image, scale, &w, &h);
    const unsigned char* p = &px[(size_t(y) * w + x) * 4];
    return (unsigned(p[3]) << 24) | (unsigned(p[2]) << 16) | (unsigned(p[1]) << 8) | p[0];
}

}  // namespace

TEST(SVGParameterProcessor, SplitsNameAndParameters) {
    struct {
        const wchar_t* input;
        const wchar_t* name;
        const wchar_t* variant;
        float scale;
        int rotation;
        bool color, current;
        unsigned int argb;
    } cases[] = {
        {L"icon.svg", L"icon.svg", L"", 1.0f, 0, false, false, 0},
        {L"ADD_CALENDAR.SVG?hover", L"ADD_CALENDAR.SVG", L"hover", 1.0f, 0, false, false, 0},
        {L"list_item_selected.svg|:#FF0C68D5", L"list_item_selected.svg", L"", 1.0f, 0, true, true, 0xFF0C68D5},
        {L"g_richedit.svg|#FF909096", L"g_richedit.svg", L"", 1.0f, 0, true, false, 0xFF909096},
        {L"g_waiting.svg|x1.33|r270", L"g_waiting.svg", L"", 1.33f, 270, false, false, 0},
        {L"a.svg?48|r-90|x3.5", L"a.svg", L"48", 3.5f, 270, false, false, 0},
        {L"a.svg|#12|xabc|r|", L"a.svg", L"", 1.0f, 0, false, false, 0},  // malformed: ignored
    };
    for (const auto& c : cases) {
        SVGParameterProcessor p(c.input);
        EXPECT_EQ(c.name, p.GetName()) << c.input;
        EXPECT_EQ(c.variant, p.GetVariant()) << c.input;
        EXPECT_FLOAT_EQ(c.scale, p.GetScale()) << c.input;
        EXPECT_EQ(c.rotation, p.GetRotation()) << c.input;
        EXPECT_EQ(c.color, p.HasColor()) << c.input;
        if (c.color) {
            EXPECT_EQ(c.current, p.IsCurrentColor()) << c.input;
            EXPECT_EQ(c.argb, p.GetColor()) << c.input;
        }
    }
}

TEST(SVGParameterProcessor, ColourRepaintsFillsAndStrokes) {
    const char* svg = "<svg width='4' height='4'><rect width='2' height='4' fill='#FF0000'/>"
                      "<rect x='2' width='2' height='4' fill='currentColor'/></svg>";
    auto all = SvgParse(svg);
    SVGParameterProcessor(L"a.svg|#FF00FF00").ProcessImage(all.get());
    EXPECT_EQ(0xFF00FF00u, Pixel(*all, 0, 0));
    EXPECT_EQ(0xFF00FF00u, Pixel(*all, 3, 0));
    // ":" changes only what uses the current colour.
    auto current = SvgParse(svg);
    SVGParameterProcessor(L"a.svg|:#FF0000FF").ProcessImage(current.get());
    EXPECT_EQ(0xFFFF0000u, Pixel(*current, 0, 0));
    EXPECT_EQ(0xFF0000FFu, Pixel(*current, 3, 0));
    // "#...:" repaints the outlines that do not use the current colour; with
    // ":#..." the current-colour paints take the other colour.
    const char* box = "<svg width='8' height='8'><rect x='1' y='1' width='6' height='6' fill='#FFFFFF' "
                      "stroke='#BABACC' stroke-width='2'/><rect x='3' y='3' width='2' height='2' "
                      "fill='currentColor'/></svg>";
    auto both = SvgParse(box);
    SVGParameterProcessor(L"a.svg|#FFE02828:|:#FF232333").ProcessImage(both.get());
    EXPECT_EQ(0xFFE02828u, Pixel(*both, 1, 1));  // outline
    EXPECT_EQ(0xFF232333u, Pixel(*both, 4, 4));  // current colour
    auto outline = SvgParse(box);
    SVGParameterProcessor(L"a.svg|#FF00FF00:").ProcessImage(outline.get());
    EXPECT_EQ(0xFF00FF00u, Pixel(*outline, 1, 1));
    EXPECT_EQ(0xFF000000u, Pixel(*outline, 4, 4));  // currentColor keeps its black
    // The colour's alpha scales the shapes.
    auto half = SvgParse("<svg width='2' height='2'><rect width='2' height='2' fill='red'/></svg>");
    SVGParameterProcessor(L"a.svg|:#800000FF").ProcessImage(half.get());
    EXPECT_EQ(0x80000080u, Pixel(*half, 1, 1));
}

TEST(SVGParameterProcessor, RotationTurnsAboutTheCentre) {
    // A 4x2 image with its left half red: turned 90 degrees it is 2x4 with
    // the top half red; turned 180 the right half is red.
    const char* svg = "<svg width='4' height='2'><rect width='2' height='2' fill='#FF0000'/></svg>";
    auto quarter = SvgParse(svg);
    SVGParameterProcessor(L"a.svg|r90").ProcessImage(quarter.get());
    EXPECT_FLOAT_EQ(2.0f, quarter->width);
    EXPECT_FLOAT_EQ(4.0f, quarter->height);
    EXPECT_EQ(0xFFFF0000u, Pixel(*quarter, 0, 0));
    EXPECT_EQ(0u, Pixel(*quarter, 0, 3));
    auto half = SvgParse(svg);
    SVGParameterProcessor(L"a.svg|r180").ProcessImage(half.get());
    EXPECT_EQ(0u, Pixel(*half, 0, 0));
    EXPECT_EQ(0xFFFF0000u, Pixel(*half, 3, 1));
}

TEST(SVGParameterProcessor, VariantPicksMarkedShapes) {
    const char* svg = "<svg width='2' height='2'>"
                      "<rect width='2' height='2' fill='#FF0000' data-variant='default'/>"
                      "<g data-variant='hover press'><rect width='2' height='2' fill='#0000FF'/></g></svg>";
    auto plain = SvgParse(svg);
    SVGParameterProcessor(L"a.svg").ProcessImage(plain.get());
    EXPECT_EQ(0xFFFF0000u, Pixel(*plain, 1, 1));
    auto hover = SvgParse(svg);
    SVGParameterProcessor(L"a.svg?press").ProcessImage(hover.get());
    EXPECT_EQ(0xFF0000FFu, Pixel(*hover, 1, 1));
    // An unprocessed image draws its default shapes.
    EXPECT_EQ(0xFFFF0000u, Pixel(*SvgParse(svg), 1, 1));
}

TEST(SvgParser, BadInputGivesNullOrWhatCouldBeBuilt) {
    const char* nulls[] = {
        "", "not xml", "<svg width='4' height='4'>", "<svg width='4' height='4'><rect></svg>",
        "<g width='4' height='4'/>", "<svg/>", "<svg width='0' height='4'/>",
        "<svg width='4' height='4'><rect width='1' height='1' fill='red/></svg>",
    };
    for (const char* text : nulls) EXPECT_TRUE(SvgParse(text) == nullptr) << text;
    // A path with an error draws up to the error; unknown elements, unknown
    // attributes and unsupported content are skipped.
    auto image = SvgParse(
        "<?xml version='1.0'?><!-- icon --><!DOCTYPE svg><svg width='8' height='8'>"
        "<defs><rect id='r' width='8' height='8'/></defs><text>hi</text><blink/>"
        "<path d='M0 0H4V4H0Z M1 1 L 2 x 9' frobnicate='1'/></svg>");
    ASSERT_TRUE(image != nullptr);
    ASSERT_EQ(1u, image->shapes.size());
    EXPECT_EQ(2u, image->shapes[0].paths.size());
    EXPECT_EQ(0xFF000000u, Pixel(*image, 2, 2));
    EXPECT_EQ(0u, Pixel(*image, 6, 6));
}

TEST(SvgParser, GradientsPaintTheirFirstStop) {
    auto image = SvgParse(
        "<svg width='2' height='2'><defs><linearGradient id='g'><stop offset='0' stop-color='#00FF00'/>"
        "<stop offset='1' stop-color='#0000FF'/></linearGradient></defs>"
        "<rect width='2' height='2' fill='url(#g)'/></svg>");
    ASSERT_TRUE(image != nullptr);
    EXPECT_EQ(0xFF00FF00u, Pixel(*image, 1, 1));
}
