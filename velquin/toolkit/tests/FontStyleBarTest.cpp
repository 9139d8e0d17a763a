// The font-style bar built from its layout and driven with mouse and key
// messages: toggling through its sink, the double-click guard, what is
// announced, the button images and names, Escape and the placement.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmClock.h"
#include "ToolkitTestSupport.h"
#include "CTabBarUI.h"
#include "utils/UIWindowUtils.h"
#include "windows/CFontStyleWnd.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

// Toggles the style it is told of, as the conversation's input does.
class InputBox : public IFontStyleWndSink {
public:
    void OnFontStyleClicked(int style) override {
        codes.push_back(style);
        for (int i = 0; i < 4; ++i)
            if (style == (1 << i)) states[i] = !states[i];
        if (bar) bar->SetStyleStates(states[0], states[1], states[2], states[3]);
    }
    std::vector<int> codes;
    bool states[4] = {false, false, false, false};
    CFontStyleWnd* bar = nullptr;
};

class FontStyleBar : public ::testing::Test {
protected:
    void SetUp() override {
        clock.SetTick(100000);
        DuiLib::CAccProxy::EnableAccessibility(true);
        ASSERT_TRUE(EnsureAnnouncerWindow(GetAnnouncerHolder()));
        sink.bar = &bar;
        ASSERT_NE(bar.Create(owner.hwnd, 0), nullptr);
        ASSERT_NE(bar.GetButton(CFontStyleWnd::kBold), nullptr);
        bar.SetStyleStates(false, false, false, false);
        bar.ShowBarAt(POINT{300, 400});
        bar.GetPaintManager()->UpdateLayout();
        IsDoubleClickTooFast();  // forget earlier clicks
    }
    void TearDown() override {
        bar.DestroyWindow();
        CloseAnnouncerWindow(GetAnnouncerHolder());
        DuiLib::CAccProxy::EnableAccessibility(false);
    }
    void Click(CFontStyleWnd::Style style) {
        const RECT r = bar.GetButton(style)->GetPos();
        const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
        ::SendMessageW(bar.GetHWND(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(bar.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(bar.GetHWND(), WM_LBUTTONUP, 0, at);
        tktest::Pump();
    }
    static std::wstring Announced() {
        return GetAnnouncerHolder().window->GetAlertLabel()->GetText().GetData();
    }

    tktest::ResourceModuleScope resources;
    Cmm::ManualClock clock;
    Cmm::ScopedClock useClock{&clock};
    tktest::OwnerWindow owner{WS_OVERLAPPEDWINDOW | WS_VISIBLE};
    InputBox sink;
    CFontStyleWnd bar{L"session-1", &sink, nullptr};
};

TEST_F(FontStyleBar, IsANonActivatingLayeredToolWindow) {
    EXPECT_EQ(bar.GetStyle() & 0xFFFF0000u, 0x86000000u | WS_VISIBLE);
    // (The system drops WS_EX_WINDOWEDGE from a borderless pop-up.)
    EXPECT_EQ(bar.GetExStyle() & (WS_EX_TOOLWINDOW | WS_EX_LAYERED),
              static_cast<DWORD>(WS_EX_TOOLWINDOW | WS_EX_LAYERED));
    EXPECT_EQ(::SendMessageW(bar.GetHWND(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    EXPECT_NE(::GetPropW(bar.GetHWND(), L"PROP_INVISIBLE_LAYERED_WINDOW"), nullptr);
    wchar_t name[64] = {};
    ::GetClassNameW(bar.GetHWND(), name, 64);
    EXPECT_EQ(std::wstring(name), L"QPFontSizeWndClass");
    // Shown, the bar's first button is its selected one.
    EXPECT_TRUE(bar.GetButton(CFontStyleWnd::kBold)->IsSelected());
}

TEST_F(FontStyleBar, TwoClicksWithin500MsToggleOnce) {
    clock.Advance(1000);
    Click(CFontStyleWnd::kItalic);
    clock.Advance(200);
    Click(CFontStyleWnd::kItalic);
    EXPECT_EQ(sink.codes, std::vector<int>{2});
    EXPECT_TRUE(bar.GetStyleState(CFontStyleWnd::kItalic));
    EXPECT_EQ(Announced(), L"Text made italic");
    clock.Advance(600);
    Click(CFontStyleWnd::kItalic);
    EXPECT_EQ(sink.codes, (std::vector<int>{2, 2}));
    EXPECT_FALSE(bar.GetStyleState(CFontStyleWnd::kItalic));
}

TEST_F(FontStyleBar, EachButtonSendsItsCodeAndAnnouncesTheChange) {
    struct Case {
        CFontStyleWnd::Style style;
        int code;
        const wchar_t* on;
        const wchar_t* off;
    } cases[] = {
        {CFontStyleWnd::kBold, 1, L"Text made bold", L"Text made not bold"},
        {CFontStyleWnd::kItalic, 2, L"Text made italic", L"Text made not italic"},
        {CFontStyleWnd::kStrikethrough, 4, L"Strikethrough text", L"Strikethrough text removed"},
        {CFontStyleWnd::kBulletedList, 8, L"Bullet point added", L"Bullet point removed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        sink.codes.clear();
        clock.Advance(1000);
        Click(c.style);
        EXPECT_EQ(Announced(), c.on);
        clock.Advance(1000);
        Click(c.style);
        EXPECT_EQ(Announced(), c.off);
        EXPECT_EQ(sink.codes, (std::vector<int>{c.code, c.code}));
    }
}

TEST_F(FontStyleBar, ButtonsShowTheirStateInImageAndName) {
    bar.SetStyleStates(true, false, false, true);
    DuiLib::COptionUI* bold = bar.GetButton(CFontStyleWnd::kBold);
    DuiLib::COptionUI* italic = bar.GetButton(CFontStyleWnd::kItalic);
    EXPECT_EQ(std::wstring(bold->GetNormalImage()),
              L"res='bold_select.svg' restype='QPIMGRES' valign='center' highcontrast_coloradaptive='true'");
    EXPECT_EQ(std::wstring(italic->GetNormalImage()),
              L"res='italic_normal.svg' restype='QPIMGRES' valign='center' highcontrast_coloradaptive='true'");
    EXPECT_EQ(std::wstring(bold->GetAccProxyObject()->GetAccFullName().GetData()), L"pressed Bold(Ctrl B)");
    EXPECT_EQ(std::wstring(italic->GetAccProxyObject()->GetAccFullName().GetData()), L"not pressed Italic(Ctrl I)");
    EXPECT_EQ(std::wstring(bar.GetButton(CFontStyleWnd::kBulletedList)->GetToolTip().GetData()), L"Bulletedlist(Ctrl Shift 8)");
    auto* strip = dynamic_cast<DuiLib::CHorizontalTabBarUI*>(bar.GetPaintManager()->FindControl(L"font_style_bar"));
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(std::wstring(strip->GetAccProxyObject()->GetAccFullName().GetData()), L"Formatting options");
}

TEST_F(FontStyleBar, EnterOnTheFocusedSelectedButtonActsAndEscapeHides) {
    DuiLib::COptionUI* strike = bar.GetButton(CFontStyleWnd::kStrikethrough);
    strike->Selected(true);
    strike->SetFocus();
    clock.Advance(1000);
    ::SendMessageW(bar.GetHWND(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(sink.codes, std::vector<int>{4});
    EXPECT_TRUE(::IsWindowVisible(bar.GetHWND()));
    EXPECT_EQ(::SendMessageW(bar.GetHWND(), WM_KEYDOWN, VK_ESCAPE, 1), 0);
    EXPECT_FALSE(::IsWindowVisible(bar.GetHWND()));
    EXPECT_FALSE(bar.Hide());  // already hidden
}

TEST_F(FontStyleBar, ABarNearTheTopIsPushedIntoTheScreenAndTwoPixelsUp) {
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    RECT r = {};
    bar.ShowBarAt(POINT{300, 400});
    ::GetWindowRect(bar.GetHWND(), &r);
    EXPECT_EQ(r.left, 302);
    EXPECT_EQ(r.top, 400 - 32 - 8);  // the bar is 32 high
    EXPECT_EQ(r.right - r.left, 128);
    bar.ShowBarAt(POINT{300, work.top + 5});
    ::GetWindowRect(bar.GetHWND(), &r);
    EXPECT_EQ(r.left, 302);
    EXPECT_EQ(r.top, work.top - 2);
}

}  // namespace
