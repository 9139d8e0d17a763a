#include <gtest/gtest.h>
#include "DuiTestSupport.h"
#include "core/PaintManagerInternal.h"

using namespace DuiLib;

namespace {

// A top-level window built the way the module's windows are: manager on
// WM_CREATE, layout from the builder, every message offered to the manager.
class FormWindow : public CWindowWnd, public INotifyUI {
public:
    FormWindow(const wchar_t* xml, UINT scale) : m_xml(xml), m_scale(scale) {}
    LPCTSTR GetWindowClassName() const override { return L"DuiCoreTestForm"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    void Notify(TNotifyUI& msg) override { notes.Notify(msg); }
    void OnFinalMessage(HWND) override { finalCalls++; }

    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (uMsg == WM_CREATE) {
            pm.Init(m_hWnd);
            pm.SetScaleFactor(m_scale);
            CDialogBuilder b;
            CControlUI* root = b.Create(m_xml, nullptr, nullptr, &pm);
            pm.AttachDialog(root);
            pm.AddNotifier(this);
            return 0;
        }
        LRESULT lRes = 0;
        if (pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }

    // Paints the client area into a 32-bit DIB and returns its pixel colour.
    COLORREF PixelAt(int x, int y)
    {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        HDC screen = ::GetDC(m_hWnd);
        HDC mem = ::CreateCompatibleDC(screen);
        HBITMAP bmp = ::CreateCompatibleBitmap(screen, rc.right, rc.bottom);
        HGDIOBJ old = ::SelectObject(mem, bmp);
        ::SendMessage(m_hWnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(mem), PRF_CLIENT);
        COLORREF c = ::GetPixel(mem, x, y);
        ::SelectObject(mem, old);
        ::DeleteObject(bmp);
        ::DeleteDC(mem);
        ::ReleaseDC(m_hWnd, screen);
        return c;
    }

    void Pump()
    {
        MSG msg;
        while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
    }

    CPaintManagerUI pm;
    duitest::RecordingNotifier notes;
    int finalCalls = 0;

private:
    const wchar_t* m_xml;
    UINT m_scale;
};

const wchar_t kForm[] =
    L"<Window size=\"300,200\">"
    L" <VerticalLayout name=\"root\" bkcolor=\"#FFFFFFFF\" inset=\"10,10,10,10\" childpadding=\"10\">"
    L"  <Button name=\"red\" height=\"40\" bkcolor=\"#FFFF0000\" text=\"Red\" textcolor=\"#FFFFFFFF\"/>"
    L"  <Edit name=\"edit\" height=\"30\" bkcolor=\"#FF0000FF\" nativebkcolor=\"#FF0000FF\"/>"
    L"  <HorizontalLayout height=\"30\">"
    L"   <Control name=\"green\" width=\"50\" bkcolor=\"#FF00FF00\"/>"
    L"   <Control name=\"half\" width=\"50\" bkcolor=\"#80000000\"/>"
    L"   <Option name=\"opt\" width=\"60\" text=\"Opt\" group=\"g\"/>"
    L"   <CheckBox name=\"chk\" width=\"60\" text=\"Chk\"/>"
    L"  </HorizontalLayout>"
    L"  <HorizontalLayout height=\"30\">"
    L"   <Text name=\"txt\" width=\"150\" text=\"see {a doc}docs{/a}\"/>"
    L"   <TabLayout name=\"tabs\" width=\"50\"><Control name=\"tab0\"/><Control name=\"tab1\"/></TabLayout>"
    L"   <TileLayout name=\"tiles\" columns=\"2\"><Control name=\"tile0\" height=\"10\"/><Control name=\"tile1\" height=\"10\"/></TileLayout>"
    L"  </HorizontalLayout>"
    L"  <VerticalLayout name=\"scroller\" height=\"10\" vscrollbar=\"true\"><Control height=\"50\"/></VerticalLayout>"
    L" </VerticalLayout>"
    L"</Window>";

struct WindowCase {
    UINT scale;
    bool visible;   // mapping a window on the virtual display costs ~2 s: once is enough
    RECT red;
    RECT edit;
};

TEST(Window, LaysOutPaintsAndTakesRealInput)
{
    const WindowCase cases[] = {
        {100, true, {10, 10, 290, 50}, {10, 60, 290, 90}},
        {150, false, {15, 15, 435, 75}, {15, 90, 435, 135}},
    };
    for (const WindowCase& c : cases) {
        FormWindow w(kForm, c.scale);
        int cx = MulDiv(300, static_cast<int>(c.scale), 100), cy = MulDiv(200, static_cast<int>(c.scale), 100);
        ASSERT_NE(w.Create(nullptr, L"form", WS_POPUP | (c.visible ? WS_VISIBLE : 0), 0, 0, 0, cx, cy), nullptr);
        RECT client;
        ::GetClientRect(w.GetHWND(), &client);
        ASSERT_EQ(client.right, cx);
        w.pm.UpdateLayout();
        EXPECT_EQ(duitest::RectText(w.pm.FindControl(L"red")->GetPos()), duitest::RectText(c.red)) << c.scale;
        EXPECT_EQ(duitest::RectText(w.pm.FindControl(L"edit")->GetPos()), duitest::RectText(c.edit)) << c.scale;

        // Pixels: background white, button red, edit blue, the 50% black
        // square blends with the white behind it.
        int s = static_cast<int>(c.scale);
        EXPECT_EQ(w.PixelAt(MulDiv(3, s, 100), MulDiv(3, s, 100)), RGB(255, 255, 255));
        EXPECT_EQ(w.PixelAt(c.red.left + 2, c.red.top + 2), RGB(255, 0, 0));
        EXPECT_EQ(w.PixelAt(c.edit.right - 2, c.edit.bottom - 2), RGB(0, 0, 255));
        RECT green = w.pm.FindControl(L"green")->GetPos();
        EXPECT_EQ(w.PixelAt(green.left + 1, green.top + 1), RGB(0, 255, 0));
        RECT half = w.pm.FindControl(L"half")->GetPos();
        COLORREF blended = w.PixelAt(half.left + 1, half.top + 1);
        EXPECT_NEAR(GetRValue(blended), 127, 2);

        // Real window messages: click the button, click the edit and type.
        auto at = [](const RECT& r) { return MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2); };
        ::SendMessage(w.GetHWND(), WM_MOUSEMOVE, 0, at(c.red));
        ::SendMessage(w.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at(c.red));
        ::SendMessage(w.GetHWND(), WM_LBUTTONUP, 0, at(c.red));
        ::SendMessage(w.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, at(c.edit));
        ::SendMessage(w.GetHWND(), WM_LBUTTONUP, 0, at(c.edit));
        for (wchar_t ch : std::wstring(L"hi")) ::SendMessage(w.GetHWND(), WM_CHAR, ch, 1);
        ::SendMessage(w.GetHWND(), WM_KEYDOWN, VK_RETURN, 1);
        EXPECT_EQ(w.pm.FindControl(L"edit")->GetText(), L"hi");
        for (const wchar_t* name : {L"opt", L"chk"}) {
            LPARAM p = at(w.pm.FindControl(name)->GetPos());
            ::SendMessage(w.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, p);
            ::SendMessage(w.GetHWND(), WM_LBUTTONUP, 0, p);
        }
        EXPECT_EQ(w.notes.Filtered({L"selectchanged"}), (std::vector<std::wstring>{L"selectchanged:opt", L"selectchanged:chk"}));
        // The other kinds: a text's link, a tab switch, tiles side by side, a scroll bar.
        auto txt = static_cast<CTextUI*>(w.pm.FindControl(L"txt"));
        w.PixelAt(0, 0);   // paints, which lays out the link rectangles
        RECT t = txt->GetPos();
        ASSERT_EQ(txt->GetLinkCount(), 1) << duitest::RectText(t);
        for (int x = t.left; x < t.right; ++x) {
            POINT p = {x, t.top + 4};   // text runs from the top
            if (txt->HitTestLink(p) != 0) continue;
            ::SendMessage(w.GetHWND(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x + 1, p.y));
            ::SendMessage(w.GetHWND(), WM_LBUTTONUP, 0, MAKELPARAM(p.x + 1, p.y));
            break;
        }
        EXPECT_EQ(w.notes.Filtered({L"link"}), std::vector<std::wstring>{L"link:txt"}) << c.scale;
        static_cast<CTabLayoutUI*>(w.pm.FindControl(L"tabs"))->SelectItem(1);
        w.pm.UpdateLayout();
        EXPECT_TRUE(w.pm.FindControl(L"tab1")->IsVisible());
        EXPECT_EQ(w.pm.FindControl(L"tile1")->GetPos().top, w.pm.FindControl(L"tile0")->GetPos().top);
        EXPECT_GT(w.pm.FindControl(L"tile1")->GetPos().left, w.pm.FindControl(L"tile0")->GetPos().left);
        EXPECT_TRUE(static_cast<CContainerUI*>(w.pm.FindControl(L"scroller"))->GetVerticalScrollBar()->IsVisible());
        EXPECT_EQ(w.notes.Filtered({L"windowinit", L"click", L"setfocus", L"killfocus", L"textchanged", L"return"}),
                  (std::vector<std::wstring>{L"windowinit:root", L"setfocus:red", L"click:red", L"killfocus:red",
                                             L"setfocus:edit", L"textchanged:edit", L"textchanged:edit", L"return:edit",
                                             L"killfocus:edit", L"setfocus:opt", L"click:opt", L"killfocus:opt",
                                             L"setfocus:chk", L"click:chk", L"killfocus:chk", L"setfocus:txt"}))
            << c.scale;
        ::DestroyWindow(w.GetHWND());
        EXPECT_EQ(w.finalCalls, 1);
        EXPECT_EQ(w.GetHWND(), nullptr);
    }
}

TEST(Window, PostedNotificationsArriveOnTheNextMessageTurn)
{
    FormWindow w(kForm, 100);
    ASSERT_NE(w.Create(nullptr, L"form", WS_POPUP, 0, 0, 0, 300, 200), nullptr);
    w.pm.SendNotify(w.pm.FindControl(L"red"), L"later", 1, 0, true);
    w.pm.SendNotify(w.pm.FindControl(L"red"), L"now");
    EXPECT_EQ(w.notes.Filtered({L"later", L"now"}), std::vector<std::wstring>{L"now:red"});
    w.Pump();
    EXPECT_EQ(w.notes.Filtered({L"later", L"now"}), (std::vector<std::wstring>{L"now:red", L"later:red"}));
    ::DestroyWindow(w.GetHWND());
}

// Hovering shows a control's tip; moving to another control hides it. A
// button that opens a menu is pressed before the hover time runs out: its
// tip must not come up over the menu, and comes back once the pointer left.
TEST(Window, HoverShowsTheControlsTooltipExceptOverTheControlJustPressed)
{
    FormWindow w(kForm, 100);
    ASSERT_NE(w.Create(nullptr, L"form", WS_POPUP, 0, 0, 0, 300, 200), nullptr);
    w.pm.UpdateLayout();
    w.pm.FindControl(L"red")->SetToolTip(L"Stop the meeting");
    const RECT red = w.pm.FindControl(L"red")->GetPos();
    const RECT edit = w.pm.FindControl(L"edit")->GetPos();
    const LPARAM onRed = MAKELPARAM(red.left + 5, red.top + 5);
    const LPARAM onEdit = MAKELPARAM(edit.left + 5, edit.top + 5);
    auto send = [&](UINT message, WPARAM wParam, LPARAM at) { ::SendMessage(w.GetHWND(), message, wParam, at); };
    auto tipShown = [&] {
        return w.pm.GetTooltipText()[0] != 0 && w.pm.GetTooltipWindow() && ::IsWindowVisible(w.pm.GetTooltipWindow());
    };
    send(WM_MOUSEMOVE, 0, onRed);
    send(WM_MOUSEHOVER, 0, onRed);
    EXPECT_STREQ(w.pm.GetTooltipText(), L"Stop the meeting");
    ASSERT_NE(w.pm.GetTooltipWindow(), nullptr);
    wchar_t cls[64] = {};
    ::GetClassNameW(w.pm.GetTooltipWindow(), cls, 64);
    EXPECT_EQ(_wcsicmp(cls, TOOLTIPS_CLASSW), 0);
    send(WM_MOUSEMOVE, 0, onEdit);
    EXPECT_STREQ(w.pm.GetTooltipText(), L"");   // another control: hidden
    for (UINT press : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
        SCOPED_TRACE(press);
        send(WM_MOUSEMOVE, 0, onRed);
        send(press, press == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON, onRed);
        send(press + 1, 0, onRed);
        send(WM_MOUSEHOVER, 0, onRed);
        EXPECT_FALSE(tipShown());
        send(WM_MOUSEMOVE, 0, MAKELPARAM(red.left + 6, red.top + 6));
        send(WM_MOUSEHOVER, 0, MAKELPARAM(red.left + 6, red.top + 6));
        EXPECT_FALSE(tipShown());
        send(WM_MOUSEMOVE, 0, onEdit);
        send(WM_MOUSEMOVE, 0, onRed);
        send(WM_MOUSEHOVER, 0, onRed);
        EXPECT_TRUE(tipShown());
        send(WM_MOUSEMOVE, 0, onEdit);
    }
    ::DestroyWindow(w.GetHWND());
}

// The content moves under a pointer that stays (a list keeps its newest rows
// in view, a panel opens): the pointer sends no move, and the tip of the
// control that went away must not stay standing over what came in its place.
TEST(Window, TooltipGoesWhenItsControlMovesFromUnderThePointer)
{
    FormWindow w(kForm, 100);
    ASSERT_NE(w.Create(nullptr, L"form", WS_POPUP, 0, 0, 0, 300, 200), nullptr);
    w.pm.UpdateLayout();
    CControlUI* red = w.pm.FindControl(L"red");
    red->SetToolTip(L"Open dashboard");
    const LPARAM onRed = MAKELPARAM(red->GetPos().left + 5, red->GetPos().top + 5);
    ::SendMessage(w.GetHWND(), WM_MOUSEMOVE, 0, onRed);
    ::SendMessage(w.GetHWND(), WM_MOUSEHOVER, 0, onRed);
    ASSERT_STREQ(w.pm.GetTooltipText(), L"Open dashboard");
    // A layout that leaves the control under the pointer keeps its tip.
    w.pm.NeedUpdate();
    w.pm.UpdateLayout();
    EXPECT_STREQ(w.pm.GetTooltipText(), L"Open dashboard");
    auto* root = static_cast<CContainerUI*>(w.pm.FindControl(L"root"));
    root->SetInset({10, 80, 10, 10});
    w.pm.UpdateLayout();
    ASSERT_GT(red->GetPos().top, 20);
    EXPECT_STREQ(w.pm.GetTooltipText(), L"");
    EXPECT_FALSE(w.pm.GetTooltipWindow() && ::IsWindowVisible(w.pm.GetTooltipWindow()));
    ::DestroyWindow(w.GetHWND());
}

TEST(Window, RealTimersBecomeTimerNotifications)
{
    FormWindow w(kForm, 100);
    ASSERT_NE(w.Create(nullptr, L"form", WS_POPUP, 0, 0, 0, 300, 200), nullptr);
    ASSERT_TRUE(w.pm.SetTimer(w.pm.FindControl(L"red"), 3, 10));
    DWORD start = ::GetTickCount();
    while (w.notes.Filtered({L"timer"}).empty() && ::GetTickCount() - start < 3000) {
        w.Pump();
        ::Sleep(5);
    }
    EXPECT_FALSE(w.notes.Filtered({L"timer"}).empty());
    EXPECT_EQ(w.notes.last.wParam, 3u);
    w.pm.KillTimer(w.pm.FindControl(L"red"));
    ::DestroyWindow(w.GetHWND());
}

// A superclassed system control: our HandleMessage sees its messages and
// passes them on to the original window procedure.
class SuperStatic : public CWindowWnd {
public:
    LPCTSTR GetWindowClassName() const override { return L"DuiCoreSuperStatic"; }
    LPCTSTR GetSuperClassName() const override { return L"STATIC"; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override
    {
        if (uMsg == WM_SETTEXT) ++setText;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }
    int setText = 0;
};

TEST(Window, SuperclassesSystemControls)
{
    SuperStatic s;
    ASSERT_NE(s.Create(nullptr, L"first", WS_POPUP, 0, 0, 0, 50, 20), nullptr);
    ::SetWindowTextW(s.GetHWND(), L"second");
    wchar_t buf[32] = {};
    ::GetWindowTextW(s.GetHWND(), buf, 32);
    EXPECT_STREQ(buf, L"second");
    EXPECT_EQ(s.setText, 1);
    ::DestroyWindow(s.GetHWND());
}

class TabEater : public IMessageFilterUI {
public:
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) override
    {
        bHandled = uMsg == WM_KEYDOWN && wParam == VK_F2;
        return 0;
    }
};

TEST(Window, TranslateMessageRunsPreFiltersOfTheOwningManager)
{
    FormWindow w(kForm, 100);
    ASSERT_NE(w.Create(nullptr, L"form", WS_POPUP, 0, 0, 0, 300, 200), nullptr);
    TabEater eater;
    w.pm.AddPreMessageFilter(&eater);
    MSG f2 = {w.GetHWND(), WM_KEYDOWN, VK_F2, 0};
    MSG f3 = {w.GetHWND(), WM_KEYDOWN, VK_F3, 0};
    MSG other = {nullptr, WM_KEYDOWN, VK_F2, 0};
    EXPECT_TRUE(CPaintManagerUI::TranslateMessage(&f2));
    EXPECT_FALSE(CPaintManagerUI::TranslateMessage(&f3));
    EXPECT_FALSE(CPaintManagerUI::TranslateMessage(&other));
    ::DestroyWindow(w.GetHWND());
}

TEST(Window, ModalLoopReturnsTheCloseCode)
{
    FormWindow w(kForm, 100);
    ASSERT_NE(w.Create(nullptr, L"form", WS_POPUP, 0, 0, 0, 300, 200), nullptr);
    w.Close(IDOK + 41);
    EXPECT_EQ(w.ShowModal(), static_cast<UINT>(IDOK + 41));
    EXPECT_FALSE(::IsWindow(w.GetHWND()));
}

} // namespace

namespace {

std::vector<std::wstring> g_painted;
bool RecordPaint(void* control)
{
    g_painted.push_back(static_cast<CControlUI*>(control)->GetName().GetData());
    return true;
}

// Controls that change far apart repaint alone: what lies between them is
// not painted again, and both show their change on the screen, wherever the
// window stands on the screen.
TEST(Window, ChangesFarApartRepaintOnlyTheChangedControls)
{
    for (const POINT at : {POINT{0, 0}, POINT{37, 53}}) {
        FormWindow w(L"<Window><VerticalLayout>"
                     L"<Control name=\"top\" height=\"40\" bkcolor=\"#FF0000FF\"/>"
                     L"<Control name=\"middle\" height=\"120\" bkcolor=\"#FF00FF00\"/>"
                     L"<Control name=\"bottom\" height=\"40\" bkcolor=\"#FF0000FF\"/>"
                     L"</VerticalLayout></Window>", 100);
        ASSERT_NE(w.Create(nullptr, L"parts", WS_POPUP | WS_VISIBLE, 0, at.x, at.y, 100, 200), nullptr);
        ::UpdateWindow(w.GetHWND());
        w.Pump();
        for (const wchar_t* name : {L"top", L"middle", L"bottom"}) w.pm.FindControl(name)->OnPaint += MakeDelegate(&RecordPaint);
        g_painted.clear();
        w.pm.FindControl(L"top")->SetBkColor(0xFFFF0000);
        w.pm.FindControl(L"bottom")->SetBkColor(0xFFFF0000);
        ::UpdateWindow(w.GetHWND());
        EXPECT_EQ(g_painted, (std::vector<std::wstring>{L"top", L"bottom"})) << "window at " << at.x << "," << at.y;
        HDC dc = ::GetDC(w.GetHWND());
        EXPECT_EQ(::GetPixel(dc, 50, 20), RGB(255, 0, 0));
        EXPECT_EQ(::GetPixel(dc, 50, 100), RGB(0, 255, 0));
        EXPECT_EQ(::GetPixel(dc, 50, 180), RGB(255, 0, 0));
        ::ReleaseDC(w.GetHWND(), dc);
        ::DestroyWindow(w.GetHWND());
    }
}

// The manager passes on only what can still change the window's update
// region; whatever it keeps back, the region is the one every
// invalidation would have made, and the first paint after a whole-client
// invalidation lets parts through again.
RECT UpdateRectOf(HWND window)
{
    RECT rc = {0, 0, 0, 0};
    ::GetUpdateRect(window, &rc, FALSE);
    return rc;
}

CPaintManagerUI* g_invalidateOnPaint = nullptr;
bool InvalidateWholeOnce(void*)
{
    if (CPaintManagerUI* pm = g_invalidateOnPaint) {
        g_invalidateOnPaint = nullptr;
        RECT whole = {0, 0, 100, 200};
        pm->Invalidate(whole);
    }
    return true;
}

TEST(Window, InvalidationsKeepTheUpdateRegionAcrossWholeClientPaints)
{
    FormWindow w(L"<Window><VerticalLayout><Control name=\"box\" bkcolor=\"#FF0000FF\"/></VerticalLayout></Window>", 100);
    ASSERT_NE(w.Create(nullptr, L"invalid", WS_POPUP | WS_VISIBLE, 0, 0, 0, 100, 200), nullptr);
    const HWND hwnd = w.GetHWND();
    ::UpdateWindow(hwnd);
    w.Pump();
    ASSERT_FALSE(::GetUpdateRect(hwnd, nullptr, FALSE));
    const RECT client = {0, 0, 100, 200};
    struct Step {
        RECT invalidated;
        RECT expected;  // the update rectangle after it
    } steps[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 0}},                  // empty
        {{-50, -50, -10, -10}, {0, 0, 0, 0}},          // outside the client
        {{-20, 10, 30, 20}, {0, 10, 30, 20}},          // clipped to the client
        {{-10, -10, 300, 300}, client},                // the whole client, and more
        {{10, 10, 20, 20}, client},                    // within what waits
    };
    for (Step& step : steps) {
        w.pm.Invalidate(step.invalidated);
        const RECT now = UpdateRectOf(hwnd);
        EXPECT_TRUE(::EqualRect(&now, &step.expected))
            << step.invalidated.left << "," << step.invalidated.top << " gave " << now.left << "," << now.top << ","
            << now.right << "," << now.bottom;
    }
    ::UpdateWindow(hwnd);
    EXPECT_FALSE(::GetUpdateRect(hwnd, nullptr, FALSE));
    RECT part = {10, 10, 20, 20};
    w.pm.Invalidate(part);
    RECT now = UpdateRectOf(hwnd);
    EXPECT_TRUE(::EqualRect(&now, &part)) << "a part after the paint reaches the window";

    // The whole client invalidated while a paint runs waits for the next
    // paint, which lets parts through again after it.
    w.pm.FindControl(L"box")->OnPaint += MakeDelegate(&InvalidateWholeOnce);
    g_invalidateOnPaint = &w.pm;
    ::UpdateWindow(hwnd);
    now = UpdateRectOf(hwnd);
    EXPECT_TRUE(::EqualRect(&now, &client)) << "what the paint invalidated waits";
    ::UpdateWindow(hwnd);
    EXPECT_FALSE(::GetUpdateRect(hwnd, nullptr, FALSE));
    w.pm.Invalidate(part);
    now = UpdateRectOf(hwnd);
    EXPECT_TRUE(::EqualRect(&now, &part));
    ::DestroyWindow(hwnd);
}

// Parts invalidated between two paints add up to the update region, however
// they overlap; after the paint a part reaches the window again.
TEST(Window, InvalidatedPartsAddUpUntilThePaint)
{
    FormWindow w(L"<Window><VerticalLayout><Control bkcolor=\"#FF0000FF\"/></VerticalLayout></Window>", 100);
    ASSERT_NE(w.Create(nullptr, L"parts", WS_POPUP | WS_VISIBLE, 0, 0, 0, 100, 200), nullptr);
    const HWND hwnd = w.GetHWND();
    ::UpdateWindow(hwnd);
    w.Pump();
    auto updateRegionIs = [hwnd](std::initializer_list<RECT> parts) {
        HRGN now = ::CreateRectRgn(0, 0, 0, 0), expected = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(hwnd, now, FALSE);
        for (const RECT& rc : parts) {
            HRGN one = ::CreateRectRgnIndirect(&rc);
            ::CombineRgn(expected, expected, one, RGN_OR);
            ::DeleteObject(one);
        }
        const bool same = ::EqualRgn(now, expected) != FALSE;
        ::DeleteObject(now);
        ::DeleteObject(expected);
        return same;
    };
    RECT bar = {10, 10, 90, 20}, low = {10, 150, 30, 160}, between = {10, 60, 30, 70}, inside = {20, 12, 40, 18};
    RECT wide = {0, 140, 100, 170};
    for (RECT* rc : {&bar, &low, &bar, &inside, &between}) w.pm.Invalidate(*rc);
    EXPECT_TRUE(updateRegionIs({bar, low, between})) << "a part between two waiting ones still counts";
    w.pm.Invalidate(wide);
    w.pm.Invalidate(low);
    EXPECT_TRUE(updateRegionIs({bar, between, wide}));
    ::UpdateWindow(hwnd);
    EXPECT_TRUE(updateRegionIs({}));
    w.pm.Invalidate(bar);
    EXPECT_TRUE(updateRegionIs({bar})) << "a part after the paint reaches the window";
    ::DestroyWindow(hwnd);
}

TEST(Window, LayeredWindowsKeepGdiPixelsOpaque)
{
    DWORD px[4] = {0x00000000, 0x00FF0000, 0x80402010, 0x00000001};
    PaintManagerInternal::RestoreOpaqueAlpha(px, 4);
    EXPECT_EQ(px[0], 0x00000000u);   // untouched: transparent
    EXPECT_EQ(px[1], 0xFFFF0000u);   // drawn by GDI: opaque
    EXPECT_EQ(px[2], 0x80402010u);   // blended: as it was
    EXPECT_EQ(px[3], 0xFF000001u);

    FormWindow w(L"<Window bktrans=\"true\"><VerticalLayout bkcolor=\"#80FF0000\"/></Window>", 100);
    ASSERT_NE(w.Create(nullptr, L"layered", WS_POPUP, WS_EX_LAYERED, 0, 0, 50, 50), nullptr);
    EXPECT_TRUE(w.pm.IsBackgroundTransparent());
    ::InvalidateRect(w.GetHWND(), nullptr, FALSE);
    ::UpdateWindow(w.GetHWND());
    EXPECT_FALSE(::GetUpdateRect(w.GetHWND(), nullptr, FALSE));   // the paint was taken
    ::DestroyWindow(w.GetHWND());
}

// Only windows of our own classes hand back an object; another class's
// user data is never taken for one.
TEST(DuiWindow, FromHandleFindsOnlyOurOwnWindowsObjects)
{
    FormWindow w(L"<Window><VerticalLayout/></Window>", 100);
    ASSERT_NE(w.Create(nullptr, L"own", WS_POPUP, 0, 0, 0, 50, 50), nullptr);
    EXPECT_EQ(CWindowWnd::FromHandle(w.GetHWND()), &w);
    HWND other = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(other, nullptr);
    ::SetWindowLongPtrW(other, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&w));
    EXPECT_EQ(CWindowWnd::FromHandle(other), nullptr);
    EXPECT_EQ(CWindowWnd::FromHandle(nullptr), nullptr);
    ::DestroyWindow(other);
    ::DestroyWindow(w.GetHWND());
    EXPECT_EQ(CWindowWnd::FromHandle(w.GetHWND()), nullptr);
}

// A layered window gets no WM_PAINT to push its pixels: showing it, and
// each batch of changes after that, pushes them once on the posted message.
TEST(DuiWindow, LayeredWindowPushesOnShowAndOncePerBatchOfChanges)
{
    struct CountingControl : CControlUI {
        int paints = 0;
        void DoPaint(HDC hDC, const RECT& rcPaint) override
        {
            ++paints;
            CControlUI::DoPaint(hDC, rcPaint);
        }
    };
    FormWindow w(L"<Window bktrans=\"true\"><VerticalLayout bkcolor=\"#FF204060\"/></Window>", 100);
    ASSERT_NE(w.Create(nullptr, L"layered", WS_POPUP, WS_EX_LAYERED, 0, 0, 50, 50), nullptr);
    auto* counted = new CountingControl;
    static_cast<CContainerUI*>(w.pm.GetRoot())->Add(counted);
    w.Pump();
    EXPECT_EQ(counted->paints, 0);   // hidden: nothing to push
    ::ShowWindow(w.GetHWND(), SW_SHOWNOACTIVATE);
    w.Pump();
    EXPECT_EQ(counted->paints, 1);
    counted->Invalidate();
    counted->SetBkColor(0xFF00FF00);
    counted->Invalidate();
    EXPECT_EQ(counted->paints, 1);   // nothing until the posted message
    w.Pump();
    EXPECT_EQ(counted->paints, 2);
    w.Pump();
    EXPECT_EQ(counted->paints, 2);
    ::DestroyWindow(w.GetHWND());
}

} // namespace
