#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "DuiTestSupport.h"

using namespace DuiLib;
using duitest::Surface;

namespace {

TEST(Container, AddMoveAndRemoveChildren)
{
    Surface s(L"<Window><VerticalLayout name=\"root\"/></Window>");
    auto root = static_cast<CContainerUI*>(s.Find(L"root"));
    auto* a = new CControlUI;
    a->SetName(L"a");
    auto* b = new CControlUI;
    b->SetName(L"b");
    auto* c = new CControlUI;
    c->SetName(L"c");
    EXPECT_TRUE(root->Add(a));
    EXPECT_TRUE(root->Add(b));
    EXPECT_TRUE(root->AddAt(c, 0));
    CControlUI outOfRange;
    EXPECT_FALSE(root->AddAt(&outOfRange, 9));
    EXPECT_EQ(s.Find(L"c"), c);   // names registered on adding
    EXPECT_EQ(root->GetItemIndex(c), 0);
    EXPECT_TRUE(root->SetItemIndex(c, 2));
    EXPECT_EQ(root->GetItemAt(2), c);
    EXPECT_TRUE(root->Remove(b, true));   // kept alive
    EXPECT_EQ(b->GetParent(), root);
    root->SetDelayedDestroy(false);
    EXPECT_TRUE(root->RemoveAt(0));
    EXPECT_EQ(s.Find(L"a"), nullptr);
    delete b;
    root->RemoveAll();
    EXPECT_EQ(root->GetCount(), 0);
    EXPECT_EQ(s.Find(L"c"), nullptr);
}

TEST(Label, AutoWidthPaddingAndAlignment)
{
    Surface s(L"<Window><HorizontalLayout name=\"row\" height=\"20\">"
              L"<Label name=\"l\" text=\"Some text\" autocalcwidth=\"true\" textpadding=\"3,0,5,0\"/>"
              L"<Label name=\"r\" text=\"right\" align=\"right\" endellipsis=\"true\"/></HorizontalLayout></Window>");
    auto l = static_cast<CLabelUI*>(s.Find(L"l"));
    SIZE fit = l->GetFitContentSize();
    EXPECT_GT(fit.cx, 8);
    EXPECT_EQ(l->GetPos().right - l->GetPos().left, fit.cx);
    EXPECT_EQ(s.Find(L"r")->GetPos().left, fit.cx);
    auto r = static_cast<CLabelUI*>(s.Find(L"r"));
    EXPECT_TRUE(r->GetTextStyle() & DT_RIGHT);
    EXPECT_TRUE(r->IsEndEllipsis());
    l->SetText(L"Some longer text than before");
    s.pm.UpdateLayout();
    EXPECT_GT(l->GetPos().right, fit.cx);
}

// The right-most column holding ink (not white) in the 32-bit picture of
// `width` x `height`, between rows `top` and `bottom`; -1 for none.
int RightmostInk(const std::vector<uint32_t>& pixels, int width, int top, int bottom)
{
    int right = -1;
    for (int y = std::max(0, top); y < bottom; ++y)
        for (int x = 0; x < width; ++x)
            if ((pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF) != 0xFFFFFF) right = std::max(right, x);
    return right;
}

// A 32-bit white picture that `draw` paints into, read back.
template <class Draw>
std::vector<uint32_t> PaintPicture(int width, int height, Draw draw)
{
    BITMAPINFO info = {};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB};
    void* bits = nullptr;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = ::SelectObject(dc, bitmap);
    RECT all = {0, 0, width, height};
    ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    draw(dc);
    ::GdiFlush();
    std::vector<uint32_t> pixels(static_cast<const uint32_t*>(bits), static_cast<const uint32_t*>(bits) + width * height);
    ::SelectObject(dc, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    return pixels;
}

// A label as wide as its text draws the whole text: the last letter's
// smoothed edge (a "t", a "k", a "d") is not cut off by the label's box, at
// 100 % and at 150 %.
TEST(Label, AnAutoWidthLabelDrawsItsLastLetterWhole)
{
    const wchar_t* texts[] = {L"Nora Quist", L"Omar Farouk", L"Tomas Riis", L"This message has been deleted"};
    for (UINT scale : {100u, 150u}) {
        for (const wchar_t* text : texts) {
            SCOPED_TRACE(testing::Message() << scale << " " << std::string(text, text + wcslen(text)));
            std::wstring xml = L"<Window><HorizontalLayout height=\"24\"><Label name=\"l\" autocalcwidth=\"true\" text=\"";
            xml += text;
            xml += L"\"/><Control/></HorizontalLayout></Window>";
            Surface s(xml.c_str(), scale);
            auto* label = static_cast<CLabelUI*>(s.Find(L"l"));
            const RECT box = label->GetPos();
            ASSERT_GT(box.right, box.left);
            const int width = box.right + 40, height = box.bottom + 4;
            const std::vector<uint32_t> drawn =
                PaintPicture(width, height, [&](HDC dc) { s.pm.PaintTo(dc, RECT{0, 0, width, height}); });
            // The same label with room to spare: what it draws there is the
            // whole text.
            label->SetAutoCalcWidth(false);
            label->SetFixedWidth(box.right - box.left + 40, false);
            s.pm.UpdateLayout();
            ASSERT_EQ(label->GetPos().left, box.left);
            const std::vector<uint32_t> whole =
                PaintPicture(width, height, [&](HDC dc) { s.pm.PaintTo(dc, RECT{0, 0, width, height}); });
            const int wholeRight = RightmostInk(whole, width, box.top, box.bottom);
            ASSERT_GT(wholeRight, box.left);
            EXPECT_LT(wholeRight, box.right) << "the text's ink reaches past the width measured for it";
            EXPECT_EQ(RightmostInk(drawn, width, box.top, box.bottom), wholeRight) << "the label cut its text";
        }
    }
}

TEST(Label, MarkupLinksSitWhereTheIndentAndParagraphsPutThem)
{
    Surface s(L"<Window><VerticalLayout><Text name=\"t\" height=\"80\" "
              L"text=\"&lt;p&gt;title&lt;/p&gt;{x 40}&lt;a go&gt;link&lt;/a&gt; {b}bold{/b}\"/></VerticalLayout></Window>");
    auto t = static_cast<CTextUI*>(s.Find(L"t"));
    HDC dc = CreateCompatibleDC(nullptr);
    s.pm.PaintTo(dc, RECT{0, 0, 400, 300});   // painting places the links
    DeleteDC(dc);
    ASSERT_EQ(t->GetLinkCount(), 1);
    EXPECT_EQ(t->GetLinkContent(0), L"go");
    POINT first = {-1, -1};   // the link's top left corner
    for (int y = 0; y < 80 && first.x < 0; ++y)
        for (int x = 0; x < 400 && first.x < 0; ++x)
            if (t->HitTestLink(POINT{x, y}) == 0) first = {x, y};
    EXPECT_EQ(first.x, 40);
    EXPECT_GT(first.y, 0);   // on the line below the paragraph
    s.Click(POINT{20, first.y + 2});
    EXPECT_TRUE(s.notes.Filtered({L"link"}).empty());
    s.Click(POINT{first.x + 2, first.y + 2});
    EXPECT_EQ(s.notes.Filtered({L"link"}), std::vector<std::wstring>{L"link:t"});
}

TEST(Button, StateImagesFollowTheMouse)
{
    Surface s(L"<Window><VerticalLayout><Button name=\"b\" height=\"30\" normalimage=\"file='n.png'\" "
              L"hotimage=\"file='h.png'\" pushedimage=\"file='p.png'\" disabledimage=\"file='d.png'\"/></VerticalLayout></Window>");
    auto paintNames = [&s]() {
        CRenderRecorder rec;
        HDC dc = CreateCompatibleDC(nullptr);
        s.pm.PaintTo(dc, RECT{0, 0, 400, 300});
        DeleteDC(dc);
        return rec.lines;
    };
    auto button = static_cast<CButtonUI*>(s.Find(L"b"));
    // Images are missing on disk: the state decides which one is asked for.
    DuiTraceClear();
    paintNames();
    s.Send(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    paintNames();
    s.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    paintNames();
    s.Send(WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    button->SetEnabled(false);
    paintNames();
    std::wstring all;
    for (auto& l : DuiTraceLog()) all += l + L"\n";
    size_t n = all.find(L"'n.png'"), h = all.find(L"'h.png'"), p = all.find(L"'p.png'"), d = all.find(L"'d.png'");
    ASSERT_NE(n, std::wstring::npos);
    ASSERT_NE(h, std::wstring::npos);
    ASSERT_NE(p, std::wstring::npos);
    ASSERT_NE(d, std::wstring::npos);
    EXPECT_LT(n, h);
    EXPECT_LT(h, p);
    EXPECT_LT(p, d);
    EXPECT_EQ(button->GetButtonState() & UISTATE_PUSHED, 0u);
}

TEST(Button, PointerCrossingsAreToldOncePerCrossing)
{
    // Two buttons side by side, an option (a button too) and a label below.
    Surface s(L"<Window><VerticalLayout><HorizontalLayout height=\"30\">"
              L"<Button name=\"a\" width=\"50\"/><Button name=\"b\" width=\"50\"/></HorizontalLayout>"
              L"<Option name=\"o\" height=\"30\"/><Label name=\"l\" height=\"30\"/></VerticalLayout></Window>");
    struct Step {
        const wchar_t* what;
        UINT msg;
        POINT pt;
        std::vector<std::wstring> told;
    };
    const Step steps[] = {
        {L"into a", WM_MOUSEMOVE, {10, 10}, {L"mouseenter:a"}},
        {L"within a", WM_MOUSEMOVE, {20, 12}, {}},
        {L"a to b", WM_MOUSEMOVE, {60, 10}, {L"mouseleave:a", L"mouseenter:b"}},
        {L"b to the option", WM_MOUSEMOVE, {10, 40}, {L"mouseleave:b", L"mouseenter:o"}},
        {L"option to the label", WM_MOUSEMOVE, {10, 70}, {L"mouseleave:o"}},
        {L"back into a", WM_MOUSEMOVE, {10, 10}, {L"mouseenter:a"}},
        {L"out of the window", WM_MOUSELEAVE, {0, 0}, {L"mouseleave:a"}},
    };
    for (const Step& step : steps) {
        s.notes.log.clear();
        s.Send(step.msg, 0, MAKELPARAM(step.pt.x, step.pt.y));
        EXPECT_EQ(s.notes.Filtered({L"mouseenter", L"mouseleave"}), step.told) << step.what;
    }
    // A disabled button tells nothing coming in; disabled while the pointer
    // is on it, it still tells the leave that ends the crossing it told.
    s.Find(L"b")->SetEnabled(false);
    s.notes.log.clear();
    s.Send(WM_MOUSEMOVE, 0, MAKELPARAM(60, 10));
    s.Send(WM_MOUSEMOVE, 0, MAKELPARAM(10, 70));
    EXPECT_EQ(s.notes.Filtered({L"mouseenter", L"mouseleave"}), std::vector<std::wstring>{}) << L"disabled b";
    s.Send(WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    s.Find(L"a")->SetEnabled(false);
    s.notes.log.clear();
    s.Send(WM_MOUSEMOVE, 0, MAKELPARAM(10, 70));
    EXPECT_EQ(s.notes.Filtered({L"mouseenter", L"mouseleave"}), std::vector<std::wstring>{L"mouseleave:a"});
}

class PlainWnd : public CWindowWnd {
public:
    LPCTSTR GetWindowClassName() const override { return L"DuiCorePlainWnd"; }
};

TEST(WindowWnd, ResizeClientAndCenter)
{
    PlainWnd w;
    ASSERT_NE(w.Create(nullptr, L"plain", WS_POPUP | WS_CAPTION, 0, 0, 0, 50, 50), nullptr);
    w.ResizeClient(120, 80);
    RECT rc;
    GetClientRect(w.GetHWND(), &rc);
    EXPECT_EQ(rc.right, 120);
    EXPECT_EQ(rc.bottom, 80);
    w.CenterWindow();
    GetWindowRect(w.GetHWND(), &rc);
    MONITORINFO mi = {sizeof(mi)};
    GetMonitorInfo(MonitorFromWindow(w.GetHWND(), MONITOR_DEFAULTTONEAREST), &mi);
    EXPECT_NEAR((rc.left + rc.right) / 2, (mi.rcWork.left + mi.rcWork.right) / 2, 1);
    DestroyWindow(w.GetHWND());
}

// Stands in for an ATL-style window implementation.
struct FakeImpl {
    HWND m_hWnd = reinterpret_cast<HWND>(0x1234);
};

class HdpiWindow : public CWindowImplHdpi<HdpiWindow, FakeImpl> {};

TEST(WindowWnd, HdpiTemplateFollowsDpiChanges)
{
    HdpiWindow w;
    EXPECT_EQ(w.GetHwnd(), reinterpret_cast<HWND>(0x1234));
    w.OnParentDpiChanged(144);
    EXPECT_EQ(w.GetDpi(), 144u);
    EXPECT_EQ(w.GetScaleFactor(), 150u);
    EXPECT_FALSE(w.GetRepositionFlag());
    CHighDpi::SetPositionFlag(&w, nullptr, 0);
    EXPECT_TRUE(w.GetRepositionFlag());
    CHighDpi::RestorePositionFlag(&w);
    EXPECT_FALSE(w.GetRepositionFlag());
}

} // namespace

namespace {

TEST(ScrollBar, ArrowsTrackAndThumbScrollTheOwner)
{
    Surface s(L"<Window><VerticalLayout name=\"list\" vscrollbar=\"true\">"
              L"<Control height=\"300\"/><Control height=\"300\"/></VerticalLayout></Window>",
              100, SIZE{200, 200});
    auto list = static_cast<CContainerUI*>(s.Find(L"list"));
    CScrollBarUI* bar = list->GetVerticalScrollBar();
    ASSERT_TRUE(bar->IsVisible());
    EXPECT_EQ(bar->GetScrollRange(), 400);
    auto click = [&s](const RECT& r) {
        POINT c = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        s.Click(c);
    };
    click(bar->GetButton2Rect());
    EXPECT_EQ(list->GetScrollPos().cy, bar->GetLineSize());
    RECT thumb = bar->GetThumbRect();
    click(RECT{thumb.left, thumb.bottom + 5, thumb.right, thumb.bottom + 6});   // the track below pages down
    EXPECT_EQ(list->GetScrollPos().cy, bar->GetLineSize() + 200);
    thumb = bar->GetThumbRect();
    int x = (thumb.left + thumb.right) / 2, y = (thumb.top + thumb.bottom) / 2;
    s.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    s.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 199));
    s.Send(WM_LBUTTONUP, 0, MAKELPARAM(x, 199));
    EXPECT_EQ(list->GetScrollPos().cy, 400);   // dragged to the end, clamped
    click(bar->GetButton1Rect());
    EXPECT_EQ(list->GetScrollPos().cy, 400 - bar->GetLineSize());
    EXPECT_FALSE(s.notes.Filtered({L"scroll"}).empty());
}

TEST(Edit, PasswordNumberOnlyAndPrompt)
{
    Surface s(L"<Window><VerticalLayout><Edit name=\"pin\" height=\"24\" numberonly=\"true\" password=\"true\" "
              L"prompttext=\"PIN\"/></VerticalLayout></Window>");
    CRenderRecorder rec;
    HDC dc = CreateCompatibleDC(nullptr);
    s.pm.PaintTo(dc, RECT{0, 0, 400, 300});
    EXPECT_TRUE(rec.Contains(L" PIN"));   // the prompt while empty and unfocused
    s.ClickControl(L"pin");
    s.Type(L"1a2b3");
    EXPECT_EQ(s.Find(L"pin")->GetText(), L"123");
    rec.lines.clear();
    s.pm.PaintTo(dc, RECT{0, 0, 400, 300});
    DeleteDC(dc);
    EXPECT_TRUE(rec.Contains(L" ***"));
    EXPECT_FALSE(rec.Contains(L"123"));
}

} // namespace
