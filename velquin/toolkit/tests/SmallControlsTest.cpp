// The small layout controls: link rich edit, tuned text, up-tail layout,
// side bar, photo tile; and the mask.
#include <gtest/gtest.h>
#include <windows.h>

#include <richedit.h>

#include <string>

#include "TestImages.h"
#include "TestPaths.h"
#include "ToolkitTestSupport.h"
#include "controls/CMaskControl.h"
#include "controls/CSmallLayoutControls.h"
#include "richedit/CTextLinkUIRichEdit.h"

namespace {

using tktest::DuiHost;

DuiLib::CControlUI* Factory(const wchar_t* name) {
    const std::wstring n = name;
    if (n == L"TextLinkRichEdit") return new CTextLinkUIRichEdit();
    if (n == L"TunedText") return new CTunedTextUI();
    if (n == L"UpTailVerticalLayout") return new CUpTailVertiaclLayoutUI();
    if (n == L"VerticalSideBar") return new CVerticalSideBarUI();
    if (n == L"PhotoWallElement") return new CPhotoWallElementUI();
    if (n == L"Mask") return new CMaskControl();
    return nullptr;
}

void LinkNotice(CTextLinkUIRichEdit* edit, UINT msg, LONG start, LONG end) {
    ENLINK link = {};
    link.msg = msg;
    link.chrg.cpMin = start;
    link.chrg.cpMax = end;
    edit->OnTxNotify(EN_LINK, &link);
}

void Event(DuiLib::CControlUI* control, int type) {
    DuiLib::TEventUI event;
    event.Type = type;
    event.pSender = control;
    event.ptMouse = {5, 5};
    control->DoEvent(event);
}

}  // namespace

TEST(SmallControls, LinkHoverIsAnnouncedOncePerLinkAndAClickPostsToTheWindow) {
    DuiHost host(L"<Window size=\"300,100\"><VerticalLayout><TextLinkRichEdit name=\"msg\" readonly=\"true\"/>"
                 L"</VerticalLayout></Window>",
                 &Factory, 300, 100);
    auto* edit = static_cast<CTextLinkUIRichEdit*>(host.Find(L"msg"));
    ASSERT_NE(edit, nullptr);
    edit->SetText(L"see http://a.test and http://b.test");
    edit->AddTextLink({1, 4, 17, L"http://a.test", L"a"});
    edit->AddTextLink({1, 22, 35, L"http://b.test", L"b"});
    EXPECT_EQ(edit->FindTextLink(4, 17, L"http://a.test").data, L"a");
    EXPECT_TRUE(edit->FindTextLink(4, 17, L"other").text.IsEmpty());
    Event(edit, DuiLib::UIEVENT_MOUSEENTER);
    auto hover = [&](LONG start, LONG end) {
        Event(edit, DuiLib::UIEVENT_SETCURSOR);
        LinkNotice(edit, WM_SETCURSOR, start, end);
        Event(edit, DuiLib::UIEVENT_MOUSEMOVE);
    };
    hover(4, 17);
    hover(4, 17);  // still the same link
    EXPECT_EQ(edit->GetCurrentLink().data, L"a");
    hover(22, 35);
    EXPECT_EQ(host.Count(L"mouseentertextlink"), 2);
    Event(edit, DuiLib::UIEVENT_MOUSELEAVE);
    Event(edit, DuiLib::UIEVENT_MOUSELEAVE);
    EXPECT_EQ(host.Count(L"mouseleavetextlink"), 1);

    // A click posts to the window; an empty link text posts nothing.
    MSG msg;
    while (::PeekMessageW(&msg, host.GetHWND(), WM_TEXTLINK_CLICKED, WM_TEXTLINK_CLICKED, PM_REMOVE)) {}
    LinkNotice(edit, WM_LBUTTONUP, 10, 10);
    EXPECT_FALSE(::PeekMessageW(&msg, host.GetHWND(), WM_TEXTLINK_CLICKED, WM_TEXTLINK_CLICKED, PM_REMOVE));
    LinkNotice(edit, WM_LBUTTONUP, 22, 35);
    ASSERT_TRUE(::PeekMessageW(&msg, host.GetHWND(), WM_TEXTLINK_CLICKED, WM_TEXTLINK_CLICKED, PM_REMOVE));
    EXPECT_EQ(msg.wParam, reinterpret_cast<WPARAM>(static_cast<DuiLib::CControlUI*>(edit)));
    EXPECT_STREQ(edit->GetLinkAddress(), L"http://b.test");
    // A later click on the other link opens that one, not the first.
    LinkNotice(edit, WM_LBUTTONUP, 4, 17);
    EXPECT_TRUE(::PeekMessageW(&msg, host.GetHWND(), WM_TEXTLINK_CLICKED, WM_TEXTLINK_CLICKED, PM_REMOVE));
    EXPECT_STREQ(edit->GetLinkAddress(), L"http://a.test");
    // An address the owner gave the edit stays what its clicks open.
    edit->SetLinkAddress(L"https://kovrano.test/own");
    LinkNotice(edit, WM_LBUTTONUP, 22, 35);
    EXPECT_STREQ(edit->GetLinkAddress(), L"https://kovrano.test/own");
}

TEST(SmallControls, ASingleLineTunedTextFollowsItsTextAndAMultiLineOneKeepsItsSize) {
    DuiHost host(L"<Window size=\"400,100\"><VerticalLayout><TunedText name=\"one\" multiline=\"false\" textpadding=\"4,2,4,2\"/>"
                 L"<TunedText name=\"many\" multiline=\"true\" width=\"120\" height=\"40\"/></VerticalLayout></Window>",
                 &Factory, 400, 100);
    auto* one = static_cast<CTunedTextUI*>(host.Find(L"one"));
    auto* many = static_cast<CTunedTextUI*>(host.Find(L"many"));
    one->SetText(L"Hi");
    const int shortWidth = one->GetFixedWidth();
    one->SetText(L"A much longer line of text");
    EXPECT_GT(one->GetFixedWidth(), shortWidth);
    EXPECT_GT(one->GetFixedHeight(), 4);
    one->SetText(L"Hi");
    EXPECT_EQ(one->GetFixedWidth(), shortWidth);
    // Without links it keeps the label's own flags: a tab stop stays one.
    one->SetTabStop(true);
    EXPECT_EQ(one->GetControlFlags(), static_cast<UINT>(UIFLAG_TABSTOP));
    many->SetText(L"A much longer line of text that wraps");
    EXPECT_EQ(many->GetFixedWidth(), 120);
    EXPECT_EQ(many->GetFixedHeight(), 40);
    const SIZE fixed = many->EstimateSize({400, 100}, false);
    EXPECT_EQ(fixed.cx, 120);
    EXPECT_EQ(fixed.cy, 40);
}

TEST(SmallControls, TheTailSitsWhereItsPositionSaysAndTheSideBarIsOnePixelWithoutAWidth) {
    CUpTailVertiaclLayoutUI tail;
    tail.m_rcTail = {110, 0, 130, 148};
    struct Case {
        int width;
        float position;
        int left, right;
    } cases[] = {{40, 0.5f, 10, 30}, {200, 0.5f, 90, 110}, {200, 0.0f, 0, 20}, {200, 1.0f, 180, 200}};
    for (const Case& c : cases) {
        tail.m_fTailPosition = c.position;
        int left = 0, right = 0;
        tail.GetTailSpan(c.width, left, right);
        EXPECT_EQ(left, c.left) << c.width << " " << c.position;
        EXPECT_EQ(right, c.right);
    }

    DuiHost host(L"<Window size=\"40,40\"><HorizontalLayout bkcolor=\"#FFFFFFFF\"><VerticalSideBar name=\"thin\" "
                 L"width=\"9\" bar_color=\"#FF0000FF\"/><VerticalSideBar name=\"wide\" bar_width=\"4\" "
                 L"bar_color=\"FF00FF00\"/><Control/></HorizontalLayout></Window>",
                 &Factory, 40, 40);
    auto* thin = static_cast<CVerticalSideBarUI*>(host.Find(L"thin"));
    auto* wide = static_cast<CVerticalSideBarUI*>(host.Find(L"wide"));
    EXPECT_EQ(thin->GetBarColor(), 0xFF0000FFu);
    EXPECT_EQ(wide->GetFixedWidth(), 4);
    EXPECT_EQ(wide->GetBarColor(), 0xFF00FF00u);
    int blueColumns = 0, greenColumns = 0;
    host.PaintOffscreen(40, 40, [&](HDC dc) {
        for (int x = 0; x < 13; ++x) {
            const COLORREF c = ::GetPixel(dc, x, 20);
            blueColumns += GetBValue(c) > 128 && GetRValue(c) < 128;
            greenColumns += GetGValue(c) > 128 && GetRValue(c) < 128;
        }
    });
    EXPECT_EQ(blueColumns, 1);
    EXPECT_GE(greenColumns, 3);
    // In high contrast the bar takes the theme's colour, not its own.
    DuiLib::CHighContrastStateProvider::ForceHighContrast(1);
    int ownColour = 0;
    host.PaintOffscreen(40, 40, [&](HDC dc) {
        for (int x = 9; x < 13; ++x) ownColour += ::GetPixel(dc, x, 20) == RGB(0, 255, 0);
    });
    DuiLib::CHighContrastStateProvider::ForceHighContrast(-1);
    if (DuiLib::CHighContrastStateProvider::GetHighContrastColor(8) != 0xFF00FF00) {
        EXPECT_EQ(ownColour, 0);
    }
}

TEST(SmallControls, APhotoTileCentresASmallPictureAndCropsAWideOne) {
    const std::wstring dir = vqtest::MakeTempDir(L"photowall");
    const std::wstring small = tktest::WriteImage(dir + L"\\small.png", 32, 32, [](int, int) { return 0xFF336699u; });
    const std::wstring wide = tktest::WriteImage(dir + L"\\wide.png", 32, 16, [](int, int) { return 0xFF996633u; });
    DuiHost host(L"<Window size=\"200,100\"><VerticalLayout><PhotoWallElement name=\"a\" width=\"100\" height=\"60\"/>"
                 L"<PhotoWallElement name=\"b\" width=\"10\" height=\"8\"/><Control/></VerticalLayout></Window>",
                 &Factory, 200, 100);
    auto* a = static_cast<CPhotoWallElementUI*>(host.Find(L"a"));
    auto* b = static_cast<CPhotoWallElementUI*>(host.Find(L"b"));
    EXPECT_EQ(a->GetInterface(L"PhotoWallElement"), a);
    a->SetPicture(small.c_str());
    EXPECT_EQ(std::wstring(a->GetBkImage()), L"file='" + small +
                                                 L"' source='0,0,32,32' dest='34,14,66,46' antialiasing='false' ");
    b->SetPicture(wide.c_str());
    EXPECT_FLOAT_EQ(b->GetRatio(), 2.0f);
    EXPECT_EQ(std::wstring(b->GetBkImage()), L"file='" + wide +
                                                 L"' source='6,0,26,16' dest='0,0,10,8' antialiasing='false' ");
    b->SetPicture(L"");
    EXPECT_EQ(std::wstring(b->GetBkImage()), L"");
}

TEST(Mask, ItCoversTheWindowDimsByDefaultAndTellsItsListenerOfEscape) {
    struct Listener : IMaskControlListener {
        void OnMaskEscape(CMaskControl* mask) override { heard = mask; }
        CMaskControl* heard = nullptr;
    } listener;
    DuiHost host(L"<Window size=\"200,120\"><VerticalLayout><Control/><Mask name=\"plain\" float=\"false\"/>"
                 L"<Mask name=\"tinted\" maskcolor=\"#80000000\"/></VerticalLayout></Window>",
                 &Factory, 200, 120);
    auto* plain = static_cast<CMaskControl*>(host.Find(L"plain"));
    auto* tinted = static_cast<CMaskControl*>(host.Find(L"tinted"));
    EXPECT_EQ(plain->GetBkColor(), 0x3FFFFFFFu);
    EXPECT_EQ(tinted->GetBkColor(), 0x80000000u);
    EXPECT_TRUE(plain->IsFloat());
    const RECT whole = {0, 0, 200, 120};
    EXPECT_TRUE(::EqualRect(&plain->GetPos(), &whole));
    plain->ResizeMask(150, 90);
    const RECT resized = {0, 0, 150, 90};
    EXPECT_TRUE(::EqualRect(&plain->GetPos(), &resized));

    plain->SetMaskListener(&listener);
    EXPECT_FALSE(CMaskControl::IsEscapeKey(plain, VK_RETURN));
    EXPECT_TRUE(CMaskControl::IsEscapeKey(plain, VK_ESCAPE));
    EXPECT_EQ(listener.heard, plain);
    listener.heard = nullptr;
    plain->SetVisible(false);
    EXPECT_FALSE(CMaskControl::IsEscapeKey(plain, VK_ESCAPE));
    EXPECT_EQ(listener.heard, nullptr);
}
