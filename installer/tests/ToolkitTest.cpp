// The installer window's controls, read back from a memory bitmap.
#include <gtest/gtest.h>

#include "CGLContainerUI.h"
#include "CGLUIButton.h"
#include "CGLUILabel.h"
#include "CGLUIProgressBar.h"
#include "GLTheme.h"

namespace {

// A 520x120 32-bit memory DC.
class MemoryDc {
public:
    MemoryDc() {
        BITMAPINFO bi = {};
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 520, -120, 1, 32, BI_RGB};
        m_dc = CreateCompatibleDC(nullptr);
        m_bmp = CreateDIBSection(m_dc, &bi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_bits), nullptr, 0);
        m_old = SelectObject(m_dc, m_bmp);
    }
    ~MemoryDc() {
        SelectObject(m_dc, m_old);
        DeleteObject(m_bmp);
        DeleteDC(m_dc);
    }
    HDC dc() const { return m_dc; }
    COLORREF At(int x, int y) const {
        DWORD v = m_bits[y * 520 + x];
        return RGB((v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
    }

private:
    HDC m_dc;
    HBITMAP m_bmp;
    HGDIOBJ m_old;
    DWORD* m_bits = nullptr;
};

}  // namespace

TEST(InstallerToolkit, FactoryByClassName) {
    struct Case { const wchar_t* name; const wchar_t* cls; } cases[] = {
        {L"button", L"ButtonUI"}, {L"LABEL", L"LabelPanelUI"}, {L"ProgressBar", L"ProgressBar"}, {L"Edit", nullptr}};
    for (const Case& c : cases) {
        CGLUIControl* control = CreateGLControl(c.name);
        if (!c.cls) {
            EXPECT_EQ(control, nullptr);
            continue;
        }
        ASSERT_NE(control, nullptr) << c.name;
        EXPECT_STREQ(control->GetClass(), c.cls);
        delete control;
    }
}

// Range 100 at 37 fills 37 percent of the inner width; a negative range
// runs from it to 0; positions are clamped.
TEST(InstallerToolkit, ProgressBarFillAndRange) {
    MemoryDc mem;
    CGLUIProgressBar bar;
    bar.SetPos({40, 30, 142, 50});  // inner width 100
    bar.SetPosition(37);
    EXPECT_EQ(bar.FilledWidth(), 37);
    bar.DoPaint(mem.dc(), {0, 0, 520, 120});
    EXPECT_EQ(mem.At(41 + 36, 40), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(mem.At(41 + 38, 40), GetSysColor(COLOR_BTNFACE));
    bar.SetRange(-50);
    EXPECT_EQ(bar.GetMin(), -50);
    EXPECT_EQ(bar.GetMax(), 0);
    EXPECT_EQ(bar.GetPosition(), 0);
    bar.SetRange(100);
    EXPECT_EQ(bar.SetPosition(250), 0);
    EXPECT_EQ(bar.GetPosition(), 100);
}

// A label without text is a white rectangle; a bold status text ends in the
// base font again.
TEST(InstallerToolkit, LabelPaintsWhiteAndBoldEndsInBaseFont) {
    MemoryDc mem;
    RECT all = {0, 0, 520, 120};
    GLTheme::Fill(mem.dc(), all, RGB(1, 2, 3));
    CGLUILabel label;
    label.SetPos({10, 10, 60, 30});
    label.DoPaint(mem.dc(), all);
    EXPECT_EQ(mem.At(30, 20), RGB(255, 255, 255));
    EXPECT_EQ(mem.At(5, 5), RGB(1, 2, 3));
    EXPECT_EQ(GLTheme::DrawMarkupText(mem.dc(), {10, 40, 200, 60}, L"<b>Installing...</b>", 90, 62, DT_SINGLELINE, 1), 1);
    EXPECT_EQ(GLTheme::DrawMarkupText(mem.dc(), {10, 40, 200, 60}, L"<b>Open", 90, 62, DT_SINGLELINE, 1), 2);
}

// A button clicks only when released over itself after a press inside.
TEST(InstallerToolkit, ButtonClickNeedsPressAndReleaseInside) {
    struct Sink : IGLUIManagerSink {
        void Invalidate(CGLUIControl*, const RECT&) override {}
        void Notify(CGLUIControl*, const wchar_t* e, WPARAM, LPARAM) override { clicks += wcscmp(e, L"click") == 0; }
        int clicks = 0;
    } sink;
    CGLUIButton b;
    b.SetManager(&sink);
    b.SetPos({150, 55, 250, 75});
    auto send = [&](int kind, int x, int y) {
        TGLEventUI e;
        e.kind = kind;
        e.pt = {x, y};
        b.Event(e);
    };
    send(GLEVENT_BUTTONDOWN, 200, 65);
    EXPECT_TRUE(b.State() & CGLUIButton::kPushed);
    send(GLEVENT_MOUSEMOVE, 10, 10);
    EXPECT_FALSE(b.State() & CGLUIButton::kPushed);
    send(GLEVENT_BUTTONUP, 10, 10);
    EXPECT_EQ(sink.clicks, 0);
    send(GLEVENT_BUTTONDOWN, 200, 65);
    send(GLEVENT_BUTTONUP, 201, 66);
    EXPECT_EQ(sink.clicks, 1);
    b.SetEnabled(false);
    send(GLEVENT_BUTTONDOWN, 200, 65);
    send(GLEVENT_BUTTONUP, 200, 65);
    EXPECT_EQ(sink.clicks, 1);
}

namespace {
// A bar the container treats as a splitter.
class TestSplitter : public CGLUILabel {
public:
    const wchar_t* GetClass() const override { return L"TestSplitterUI"; }
};

CGLUIControl* Child(CGLContainerUI& box, CGLUIControl* c, RECT rc) {
    c->SetPos(rc);
    box.Add(c);
    return c;
}
}  // namespace

// A splitter moves the facing edges of its neighbours, which keep their
// minimum sizes; a child that is no splitter does not move.
TEST(InstallerToolkit, SplitterMovesNeighbourEdges) {
    CGLContainerUI box;
    CGLUIControl* left = Child(box, new CGLUILabel(), {0, 0, 100, 50});
    Child(box, new TestSplitter(), {100, 0, 104, 50});
    CGLUIControl* right = Child(box, new CGLUILabel(), {104, 0, 200, 50});
    right->SetMinSize({40, 0});
    EXPECT_EQ(box.GetSplitterPos(1), 100);
    EXPECT_EQ(box.GetSplitterPos(0), -1);
    EXPECT_FALSE(box.MoveSplitter(0, 10));
    EXPECT_TRUE(box.MoveSplitter(1, 20));
    EXPECT_EQ(left->GetPos().right, 120);
    EXPECT_EQ(right->GetPos().left, 124);
    EXPECT_TRUE(box.SetSplitterPos(1, 500));  // stops where the right one reaches 40
    EXPECT_EQ(box.GetSplitterPos(1), 156);
    EXPECT_EQ(right->GetPos().right - right->GetPos().left, 40);
    EXPECT_FALSE(box.MoveSplitter(1, 5));
    EXPECT_EQ(box.GetInterface(L"Container"), &box);
    EXPECT_EQ(left->GetInterface(L"Container"), nullptr);
    box.SetTransparent(true);
    EXPECT_TRUE(left->IsTransparent());
    EXPECT_TRUE(box.SetSplitterPos(1, -30));  // the left one may shrink to nothing
    EXPECT_EQ(left->GetPos().right, 0);
    EXPECT_EQ(box.GetSplitterPos(1), 0);

    CGLContainerUI rows;  // a flat bar moves up and down
    CGLUIControl* top = Child(rows, new CGLUILabel(), {0, 0, 200, 30});
    Child(rows, new TestSplitter(), {0, 30, 200, 33});
    CGLUIControl* bottom = Child(rows, new CGLUILabel(), {0, 33, 200, 90});
    EXPECT_TRUE(rows.MoveSplitter(1, -10));
    EXPECT_EQ(top->GetPos().bottom, 20);
    EXPECT_EQ(bottom->GetPos().top, 23);
    EXPECT_EQ(rows.GetSplitterPos(1), 20);
}

TEST(InstallerToolkit, EstimateSizes) {
    MemoryDc mem;
    int h = GLTheme::FontHeight(mem.dc(), 1);
    CGLUILabel label;
    label.SetDC(mem.dc());
    label.SetAttribute(L"width", L"120");
    EXPECT_EQ(label.EstimateSize({0, 0}).cx, 120);
    EXPECT_EQ(label.EstimateSize({0, 0}).cy, h + 4);
    CGLUIProgressBar bar;
    bar.SetPos({40, 30, 480, 50});
    EXPECT_EQ(bar.EstimateSize({0, 0}).cx, 440);
    EXPECT_EQ(bar.EstimateSize({0, 0}).cy, 20);
    CGLContainerUI box;
    box.SetAttribute(L"width", L"300");
    box.SetAttribute(L"height", L"80");
    EXPECT_EQ(box.EstimateSize({0, 0}).cx, 300);
    EXPECT_EQ(box.EstimateSize({0, 0}).cy, 80);
    CGLUIButton button;
    button.SetDC(mem.dc());
    button.SetText(L"<b>Retry</b>");
    button.SetAttribute(L"padding", L"6,3");
    SIZE text = GLTheme::MeasureMarkupText(mem.dc(), L"<b>Retry</b>", 1);
    EXPECT_GT(text.cx, GLTheme::MeasureMarkupText(mem.dc(), L"Retry", 1).cx);  // measured in bold
    EXPECT_EQ(button.EstimateSize({0, 0}).cx, text.cx + 12);
    EXPECT_EQ(button.EstimateSize({0, 0}).cy, h + 6);
    button.SetAttribute(L"width", L"90");
    EXPECT_EQ(button.EstimateSize({0, 0}).cx, 90);
}

// "backcolor": first colour, second colour, direction, steps; a missing
// part leaves the rest as it was.
TEST(InstallerToolkit, BackColorAttribute) {
    CGLUILabel label;
    label.SetAttribute(L"backcolor", L"#102030,#405060,1,16");
    EXPECT_EQ(label.GetBackColour(1), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(label.GetBackColour(2), RGB(0x40, 0x50, 0x60));
    EXPECT_TRUE(label.IsVerticalGradient());
    EXPECT_EQ(label.GetGradientSteps(), 16);
    label.SetAttribute(L"backcolor", L"#ffffff");
    EXPECT_EQ(label.GetBackColour(1), RGB(255, 255, 255));
    EXPECT_EQ(label.GetBackColour(2), RGB(0x40, 0x50, 0x60));
    EXPECT_EQ(label.GetGradientSteps(), 16);
    label.SetAttribute(L"backcolor", L"#000001,#000002,0");
    EXPECT_FALSE(label.IsVerticalGradient());
}

// Button faces and frames by state: normal 36/37 frame over the 29 face,
// pushed 37/36 with the 88 inner frame and the text lower, disabled 38,
// focused a 39 frame, flat and hot a raised system frame.
TEST(InstallerToolkit, ButtonPaintsByState) {
    MemoryDc mem;
    CGLUIButton b;
    b.SetPos({150, 55, 250, 75});
    b.SetText(L"Retry");
    auto paint = [&] { b.DoPaint(mem.dc(), {0, 0, 520, 120}); };
    paint();
    EXPECT_EQ(mem.At(150, 65), RGB(123, 158, 189));
    EXPECT_EQ(mem.At(151, 65), RGB(238, 238, 238));  // shadow line on the inner edge
    EXPECT_EQ(mem.At(200, 73), RGB(238, 238, 238));
    RECT normal = b.GetTextRect();
    TGLEventUI down;
    down.kind = GLEVENT_BUTTONDOWN;
    down.pt = {200, 65};
    b.Event(down);
    paint();
    EXPECT_EQ(mem.At(151, 56), RGB(195, 196, 179));  // inner frame
    EXPECT_EQ(b.GetTextRect().left, normal.left + 1);
    EXPECT_EQ(b.GetTextRect().top, normal.top + 3);

    CGLUIButton off;
    off.SetPos({150, 55, 250, 75});
    off.SetEnabled(false);
    off.DoPaint(mem.dc(), {0, 0, 520, 120});
    EXPECT_EQ(mem.At(150, 65), RGB(204, 204, 204));
    TGLEventUI focus;
    focus.kind = GLEVENT_SETFOCUS;
    off.Event(focus);
    off.DoPaint(mem.dc(), {0, 0, 520, 120});
    EXPECT_EQ(mem.At(150, 65), RGB(140, 140, 140));

    CGLUIButton flat;
    flat.SetPos({150, 55, 250, 75});
    flat.SetAttribute(L"style", L"flat");
    TGLEventUI enter;
    enter.kind = GLEVENT_MOUSEENTER;
    flat.Event(enter);
    flat.DoPaint(mem.dc(), {0, 0, 520, 120});
    EXPECT_EQ(mem.At(150, 65), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(mem.At(249, 65), GetSysColor(COLOR_BTNSHADOW));
}
