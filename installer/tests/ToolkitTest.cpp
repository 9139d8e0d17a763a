// The installer window's controls, read back from a memory bitmap.
#include <gtest/gtest.h>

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
        {L"button", L"Button"}, {L"LABEL", L"Label"}, {L"ProgressBar", L"ProgressBar"}, {L"Edit", nullptr}};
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
