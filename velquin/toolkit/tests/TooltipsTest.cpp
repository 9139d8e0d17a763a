#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "CAccProxy.h"
#include "ToolkitTestSupport.h"
#include "notification/CNotificationCenter.h"
#include "notification/INotifcationHandler.h"
#include "windows/CNewTooltipWithCloseWnd.h"
#include "windows/CNewTooltipWnd.h"

namespace {

using W = Cmm::CStringT<wchar_t>;

const wchar_t kOwnerLayout[] =
    L"<Window><VerticalLayout><Control height=\"200\"/>"
    L"<HorizontalLayout height=\"30\"><Control width=\"100\"/><Button name=\"anchor\" width=\"100\"/><Control/>"
    L"</HorizontalLayout><Control/></VerticalLayout></Window>";

RECT WindowRect(HWND window) {
    RECT r = {};
    ::GetWindowRect(window, &r);
    return r;
}

struct Listener : ITooltipLinkListener {
    void OnTooltipLinkClicked() override { ++clicked; }
    void OnTooltipFocusLost(HWND) override { ++focusLost; }
    int clicked = 0;
    int focusLost = 0;
};

class Tooltips : public ::testing::Test {
protected:
    // Screen-reader roles are kept only while accessibility is on.
    void SetUp() override { DuiLib::CAccProxy::EnableAccessibility(true); }
    void TearDown() override { DuiLib::CAccProxy::EnableAccessibility(false); }
    tktest::ResourceModuleScope resources;
};

TEST_F(Tooltips, PlainTipSitsAboveItsControlLetsClicksThroughAndClosesWhenTheOwnerMoves) {
    tktest::DuiHost owner(kOwnerLayout, nullptr, 400, 300);
    DuiLib::CControlUI* anchor = owner.Find(L"anchor");
    ASSERT_NE(anchor, nullptr);
    CNewTooltipWnd tip(L"popup.png", RECT{20, 15, 20, 25}, RECT{125, 41, 150, 70}, 0xFFFFFFFF, 0xFF232333);
    ShowNewTooltip(nullptr, L"ignored", &tip, 180, 3, 0, W(), nullptr);
    EXPECT_FALSE(tip.IsWindow());
    ShowNewTooltip(anchor, L"Copied", &tip, 180, 3, 0, W(), nullptr);
    ASSERT_TRUE(tip.IsWindow());
    EXPECT_TRUE(::IsWindowVisible(tip.GetHWND()));
    EXPECT_EQ(::GetWindow(tip.GetHWND(), GW_OWNER), owner.GetHWND());
    EXPECT_TRUE(tip.GetExStyle() & WS_EX_TRANSPARENT);
    EXPECT_EQ(::SendMessageW(tip.GetHWND(), WM_MOUSEACTIVATE, 0, 0), MA_NOACTIVATE);
    EXPECT_EQ(tip.GetTextControl()->GetText(), L"Copied");
    EXPECT_EQ(tip.GetTextControl()->GetAccProxyObject()->GetAccRole(), 0x29u);  // static text
    EXPECT_EQ(tip.GetSide(), 3);
    const RECT r = WindowRect(tip.GetHWND());
    EXPECT_EQ(r.bottom, 200 - 3);  // the gap above the control
    EXPECT_NEAR((r.left + r.right) / 2, 150, 1);  // centred on it
    // Moving the owner closes the tip; the next show makes it again.
    ::SetWindowPos(owner.GetHWND(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_FALSE(tip.IsWindow());
    ShowNewTooltip(anchor, L"Again", &tip, 180, 3, 0, W(), nullptr);
    ASSERT_TRUE(tip.IsWindow());
    ::SendMessageW(owner.GetHWND(), WM_SYSCOMMAND, SC_KEYMENU, 0);
    EXPECT_FALSE(tip.IsWindow());
    EXPECT_EQ(CloseNewTooltip(&tip), FALSE);
}

TEST_F(Tooltips, LinkTipTakesTheFocusByTabAndReportsItsLink) {
    tktest::DuiHost owner(kOwnerLayout, nullptr, 400, 300);
    CNewTooltipWnd tip(L"popup.png", RECT{20, 15, 20, 25}, RECT{125, 41, 150, 70}, 0xFFFFFFFF, 0xFF232333);
    Listener listener;
    // Shown plain first, the same window then takes the link look.
    ShowNewTooltip(owner.Find(L"anchor"), L"Plain", &tip, 180, 0, 0, W(), nullptr);
    const HWND plain = tip.GetHWND();
    ShowNewTooltip(owner.Find(L"anchor"), L"Shared.", &tip, 180, 0, 1, L"Undo", &listener);
    ASSERT_TRUE(tip.IsWindow());
    EXPECT_EQ(tip.GetHWND(), plain);
    EXPECT_FALSE(tip.GetExStyle() & WS_EX_TRANSPARENT);
    DuiLib::CLabelUI* text = tip.GetTextControl();
    EXPECT_TRUE(text->IsShowHtml());
    EXPECT_EQ(text->GetText(), L"Shared. {a}Undo{/a}");
    EXPECT_EQ(text->GetAccProxyObject()->GetAccRole(), 0x1Eu);  // link
    EXPECT_NE(std::wstring(text->GetAccProxyObject()->GetAccSuffixName()).find(L", "), std::wstring::npos);
    owner.Key(VK_TAB);
    EXPECT_EQ(tip.GetPaintManager()->GetFocus(), text);
    EXPECT_TRUE(tip.GetPaintManager()->IsFocusIndicatorVisible());
    ::SendMessageW(tip.GetHWND(), WM_PTUI_CONTROL_LINK, reinterpret_cast<WPARAM>(text), 0);
    EXPECT_EQ(listener.clicked, 1);
    EXPECT_FALSE(tip.IsWindow());
}

TEST_F(Tooltips, ShownForAnotherWindowOrAfterItsOwnerWentTheTipIsMadeAgain) {
    CNewTooltipWnd tip(L"popup.png", RECT{20, 15, 20, 25}, RECT{125, 41, 150, 70}, 0xFFFFFFFF, 0xFF232333);
    tktest::DuiHost second(kOwnerLayout, nullptr, 400, 300);
    {
        tktest::DuiHost first(kOwnerLayout, nullptr, 400, 300);
        ShowNewTooltip(first.Find(L"anchor"), L"one", &tip, 180, 0, 0, W(), nullptr);
        ASSERT_TRUE(tip.IsWindow());
        ShowNewTooltip(second.Find(L"anchor"), L"two", &tip, 180, 0, 0, W(), nullptr);
        EXPECT_EQ(::GetWindow(tip.GetHWND(), GW_OWNER), second.GetHWND());
        ShowNewTooltip(first.Find(L"anchor"), L"three", &tip, 180, 0, 0, W(), nullptr);
    }  // the owner goes while the tip is shown
    EXPECT_FALSE(tip.IsWindow());
    ShowNewTooltip(second.Find(L"anchor"), L"four", &tip, 180, 0, 0, W(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(tip.GetHWND()));
}

TEST_F(Tooltips, AVeryLongTextStaysOnScreenAtTheMaximumWidth) {
    tktest::DuiHost owner(kOwnerLayout, nullptr, 400, 300);
    CNewTooltipWnd tip(L"popup.png", RECT{20, 15, 20, 25}, RECT{125, 41, 150, 70}, 0xFFFFFFFF, 0xFF232333);
    ShowNewTooltip(owner.Find(L"anchor"), W(std::wstring(10000, L'x').c_str()), &tip, 180, 0, 0, W(), nullptr);
    ASSERT_TRUE(tip.IsWindow());
    RECT work = {};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    const RECT r = WindowRect(tip.GetHWND());
    EXPECT_LE(r.right - r.left, 180 + 40);
    EXPECT_GE(r.left, work.left);
    EXPECT_LE(r.right, work.right);
}

struct ClosedCount : INotifcationHandler {
    ClosedCount() { CNotificationCenter::GetInstance().Subscribe(NotifyCode::TipClosed, this); }
    ~ClosedCount() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR, INT_PTR) override { count += code == NotifyCode::TipClosed ? 1 : 0; }
    int count = 0;
};

TEST_F(Tooltips, TipWithCloseOverlapsItsAnchorAndForgetsAFlagWhoseOwnerWent) {
    CNewTooltipWithCloseWnd tip(L"popup.png", RECT{20, 15, 20, 25}, RECT{125, 41, 150, 70});
    for (bool ownerGoes : {false, true}) {
        SCOPED_TRACE(ownerGoes);
        tktest::DuiHost owner(kOwnerLayout, nullptr, 400, 300);
        DuiLib::CControlUI* anchor = owner.Find(L"anchor");
        ClosedCount closed;
        int flag = 0;
        // No main window here: the tip is made and kept hidden.
        ShowNewTooltipWithClose(anchor, &tip, L"Pinned", &flag);
        ASSERT_TRUE(tip.IsWindow());
        EXPECT_FALSE(::IsWindowVisible(tip.GetHWND()));
        EXPECT_EQ(tip.GetTextControl()->GetMaxWidth(), 180);
        // Placed below the anchor, 15 pixels into it, the arrow near the right.
        const RECT a = tip.GetLastAnchor();
        ASSERT_TRUE(tip.ShowAt(a, 1, 0.9f, 0, false));
        EXPECT_EQ(WindowRect(tip.GetHWND()).top, a.bottom - 15);
        EXPECT_EQ(tip.GetSide(), 1);
        EXPECT_GT(tip.GetArrowPosition(), 0.5f);  // towards the right, short of its corner
        if (ownerGoes) {
            static_cast<DuiLib::CContainerUI*>(anchor->GetParent())->Remove(anchor, true);
            delete anchor;  // the flag is the owner's: it must not be written now
        }
        tip.GetPaintManager()->UpdateLayout();
        const RECT c = tip.GetCloseControl()->GetPos();
        const LPARAM at = MAKELPARAM((c.left + c.right) / 2, (c.top + c.bottom) / 2);
        ::SendMessageW(tip.GetHWND(), WM_MOUSEMOVE, 0, at);
        ::SendMessageW(tip.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at);
        ::SendMessageW(tip.GetHWND(), WM_LBUTTONUP, 0, at);
        EXPECT_EQ(closed.count, 1);
        EXPECT_FALSE(::IsWindowVisible(tip.GetHWND()));
        tktest::Pump();
        EXPECT_FALSE(tip.IsWindow());
        EXPECT_EQ(flag, ownerGoes ? 0 : 1);
    }
}

}  // namespace
