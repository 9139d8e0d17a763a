#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "ToolkitTestSupport.h"
#include "UIlib.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "window/CQUIWindowBaseImpl.h"

namespace {

// Every Close call, by code, whichever dialog got it (a deleted one included).
std::vector<int> g_closed;

void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

// A small dialog built from a layout given as text.
class TestDialog : public CQUIWindowBaseImpl {
public:
    UINT GetSkinResId() override { return 0; }
    void OnNotify(DuiLib::TNotifyUI& msg) override { events.push_back(L"notify:" + std::wstring(msg.sType)); }
    void OnDialogOK() override { events.push_back(L"ok"); }
    void OnDialogCancel() override { events.push_back(L"cancel"); }
    void Close(int code) { g_closed.push_back(code); }
    std::vector<std::wstring> events;
    int clicks = 0;
    WPARAM linkSender = 0;
    LPARAM linkValue = 0;

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPTestDialogWndClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_PTUI_CONTROL_CLICK) ++clicks;
        if (message == WM_PTUI_CONTROL_LINK) {
            linkSender = wParam;
            linkValue = lParam;
        }
        return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
    }
};

class WindowBase : public ::testing::Test {
protected:
    void SetUp() override {
        CMethodInvokeManager manager(GetModuleHandleW(nullptr));
        GetMethodInvokeWnd() = manager.Window();
    }
    void TearDown() override { DestroyMethodInvokeWnd(GetMethodInvokeWnd()); }
};

TEST_F(WindowBase, DeletedDialogDropsItsQueuedCall) {
    g_closed.clear();
    auto* dialog = new TestDialog();
    ASSERT_NE(dialog->Create(nullptr, L"test", WS_POPUP, 0, 0, 0, 100, 80), nullptr);
    ASSERT_TRUE(PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(dialog, &TestDialog::Close, 1)));
    TestDialog survivor;
    survivor.Create(nullptr, L"other", WS_POPUP, 0, 0, 0, 100, 80);
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(&survivor, &TestDialog::Close, 2));
    ::DestroyWindow(dialog->GetHWND());
    delete dialog;  // its call is still queued: it must never run
    Pump();
    EXPECT_EQ(g_closed, std::vector<int>{2});  // the deleted dialog's call never ran
    EXPECT_EQ(PendingMethodInvokeCount(), 0u);
    ::DestroyWindow(survivor.GetHWND());
}

TEST_F(WindowBase, NotificationsBecomeReactionsAndPostedMessages) {
    TestDialog dialog;
    ASSERT_NE(dialog.Create(nullptr, L"test", WS_POPUP, 0, 0, 0, 100, 80), nullptr);
    DuiLib::TNotifyUI click;
    click.sType = L"click";
    dialog.Notify(click);
    EXPECT_EQ(dialog.clicks, 0);  // posted, not sent
    Pump();
    EXPECT_EQ(dialog.clicks, 1);
    DuiLib::TNotifyUI ok;
    ok.sType = L"dialogidok";
    dialog.Notify(ok);
    Pump();
    EXPECT_EQ(dialog.events, (std::vector<std::wstring>{L"notify:click", L"ok"}));
    EXPECT_EQ(dialog.clicks, 1);
    ::DestroyWindow(dialog.GetHWND());
}

TEST_F(WindowBase, LinkMessageCarriesPointerSizedParameters) {
    TestDialog dialog;
    ASSERT_NE(dialog.Create(nullptr, L"test", WS_POPUP, 0, 0, 0, 100, 80), nullptr);
    DuiLib::TNotifyUI link;
    link.sType = L"link";
    link.pSender = reinterpret_cast<DuiLib::CControlUI*>(static_cast<UINT_PTR>(0x4400000010ull));
    link.wParam = static_cast<WPARAM>(0x5500000020ull);
    dialog.Notify(link);
    Pump();
    EXPECT_EQ(dialog.linkSender, static_cast<WPARAM>(0x4400000010ull));
    EXPECT_EQ(dialog.linkValue, static_cast<LPARAM>(0x5500000020ll));
    ::DestroyWindow(dialog.GetHWND());
}

// Every window shows the module's two icons, loaded once per DPI: a window
// closed leaves them to the others.
TEST_F(WindowBase, WindowsShareTheirIconsAndOneClosedLeavesThemToTheOthers) {
    tktest::ResourceModuleScope resources;
    ASSERT_NE(resources.Module(), nullptr);
    auto* first = new TestDialog();
    ASSERT_NE(first->Create(nullptr, L"first", WS_POPUP, 0, 0, 0, 100, 80), nullptr);
    TestDialog second;
    ASSERT_NE(second.Create(nullptr, L"second", WS_POPUP, 0, 0, 0, 100, 80), nullptr);
    ASSERT_NE(second.GetSmallIcon(), nullptr);
    EXPECT_EQ(first->GetSmallIcon(), second.GetSmallIcon());
    EXPECT_EQ(first->GetBigIcon(), second.GetBigIcon());
    ::DestroyWindow(first->GetHWND());
    delete first;
    ICONINFO info = {};
    ASSERT_TRUE(::GetIconInfo(second.GetSmallIcon(), &info));
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    // The window shows them from its first paint on.
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(second.GetHWND(), WM_GETICON, ICON_SMALL, 0)), nullptr);
    second.ShowWindowCmd(SW_SHOWNOACTIVATE);
    ::UpdateWindow(second.GetHWND());
    Pump();
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(second.GetHWND(), WM_GETICON, ICON_SMALL, 0)),
              second.GetSmallIcon());
    EXPECT_EQ(reinterpret_cast<HICON>(::SendMessageW(second.GetHWND(), WM_GETICON, ICON_BIG, 0)),
              second.GetBigIcon());
    TestDialog scaled;
    scaled.SetDpi(144);
    ASSERT_NE(scaled.Create(nullptr, L"scaled", WS_POPUP, 0, 0, 0, 100, 80), nullptr);
    EXPECT_NE(scaled.GetBigIcon(), second.GetBigIcon());
    ::DestroyWindow(scaled.GetHWND());
    ::DestroyWindow(second.GetHWND());
}

TEST_F(WindowBase, DpiGivenBeforeCreationReachesThePaintManager) {
    TestDialog dialog;
    dialog.SetDpi(144);
    dialog.SetScaleFactor(150);
    EXPECT_EQ(dialog.GetDpi(), 144u);
    ASSERT_NE(dialog.Create(nullptr, L"test", WS_POPUP, 0, 0, 0, 100, 80), nullptr);
    ASSERT_NE(dialog.GetPaintManager(), nullptr);
    EXPECT_EQ(dialog.GetPaintManager()->GetDPI(), 144u);
    EXPECT_EQ(dialog.GetScaleFactor(), 150u);
    EXPECT_FALSE(dialog.ModifyExStyle(0, 0));
    EXPECT_TRUE(dialog.ModifyExStyle(0, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(dialog.GetExStyle() & WS_EX_TOOLWINDOW);
    ::DestroyWindow(dialog.GetHWND());
    EXPECT_EQ(dialog.GetPaintManager(), nullptr);  // released on the final message
    EXPECT_EQ(dialog.GetDpi(), 144u);              // the stored value again
}

TEST_F(WindowBase, LabelTextIsMeasuredForPlainAndLayeredWindows) {
    TestDialog dialog;
    ASSERT_NE(dialog.Create(nullptr, L"test", WS_POPUP, 0, 0, 0, 300, 80), nullptr);
    DuiLib::CLabelUI label;
    label.SetText(L"A label with a few words in it");
    label.SetManager(dialog.GetPaintManager(), nullptr, false);
    const int oneLine = dialog.GetLabelTextHeight(&label, 1000);
    const int wrapped = dialog.GetLabelTextHeight(&label, 40);
    EXPECT_GT(oneLine, 0);
    EXPECT_GT(wrapped, oneLine);  // a narrow width wraps onto more lines
    EXPECT_GT(dialog.GetLabelTextWidth(&label), 40);
    dialog.GetPaintManager()->SetBackgroundTransparent(true);
    EXPECT_GT(dialog.GetLabelTextHeight(&label, 1000), 0);  // measured as a text path
    ::DestroyWindow(dialog.GetHWND());
}

TEST_F(WindowBase, LabelOfAnotherWindowMeasuresZero) {
    TestDialog a, b;
    a.Create(nullptr, L"a", WS_POPUP, 0, 0, 0, 100, 80);
    b.Create(nullptr, L"b", WS_POPUP, 0, 0, 0, 100, 80);
    DuiLib::CLabelUI label;
    label.SetText(L"text");
    label.SetManager(b.GetPaintManager(), nullptr, false);
    EXPECT_EQ(a.GetLabelTextHeight(&label, 100), 0);
    EXPECT_EQ(a.GetLabelTextWidth(nullptr), 0);
    ::DestroyWindow(a.GetHWND());
    ::DestroyWindow(b.GetHWND());
}

}  // namespace
