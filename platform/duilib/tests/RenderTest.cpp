#include <gtest/gtest.h>
#include <gdiplus.h>
#include "DuiTestSupport.h"
#include "PictureFiles.h"
#include "render/HtmlTextLayout.h"
#include "UIOpaqueCover.h"

using namespace DuiLib;

namespace {

// A 32-bit DIB to draw into and read back.
class Canvas {
public:
    Canvas(int cx, int cy)
    {
        BITMAPINFO bmi = {};
        bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bmi.bmiHeader.biWidth = cx;
        bmi.bmiHeader.biHeight = -cy;
        bmi.bmiHeader.biPlanes = 1;
        bmi.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(nullptr);
        bmp = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
        old = SelectObject(dc, bmp);
        w = cx;
        CRenderEngine::DrawColor(dc, RECT{0, 0, cx, cy}, 0xFFFFFFFF);
    }
    ~Canvas()
    {
        SelectObject(dc, old);
        DeleteObject(bmp);
        DeleteDC(dc);
    }
    DWORD At(int x, int y) const { return bits[y * w + x] & 0x00FFFFFF; }
    HDC dc;
private:
    HBITMAP bmp;
    HGDIOBJ old;
    DWORD* bits = nullptr;
    int w;
};

// PNG bytes of a cx x cy image: a 1-pixel red frame around a green middle.
std::string MakePng(int cx, int cy)
{
    return vqtest::EncodeImage(cx, cy, [cx, cy](int x, int y) {
        const bool edge = x == 0 || y == 0 || x == cx - 1 || y == cy - 1;
        return edge ? 0xFFFF0000u : 0xFF00FF00u;
    });
}

std::wstring WriteTempPng(const wchar_t* name, int cx, int cy)
{
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + name;
    std::string png = MakePng(cx, cy);
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written;
    WriteFile(h, png.data(), static_cast<DWORD>(png.size()), &written, nullptr);
    CloseHandle(h);
    return path;
}

TEST(Render, ParsesImageStrings)
{
    TDrawInfo i;
    ASSERT_TRUE(CRenderEngine::ParseImageString(
        L"res='btn.svg?hover|:#FF0C68D5|x1.5|r90' restype='QPIMGRES' dest='1,2,3,4' corner='5,5,5,5' "
        L"source='0,0,10,10' halign='center' valign='bottom' scaletype='fitcenter' antialiasing='false' fade='128'",
        L"dest='0,0,8,8'", i));
    EXPECT_EQ(i.sImageName, L"btn.svg");
    EXPECT_EQ(i.sFullName, L"btn.svg?hover|:#FF0C68D5|x1.5|r90");
    EXPECT_EQ(i.sState, L"hover");
    EXPECT_EQ(i.dwTint, 0xFF0C68D5u);
    EXPECT_DOUBLE_EQ(i.fScale, 1.5);
    EXPECT_EQ(i.iRotation, 90);
    EXPECT_EQ(i.sResType, L"QPIMGRES");
    EXPECT_EQ(duitest::RectText(i.rcDest), L"0,0,8,8");   // the modifier wins
    EXPECT_EQ(duitest::RectText(i.rcCorner), L"5,5,5,5");
    EXPECT_EQ(i.uFade, 128);
    EXPECT_EQ(i.sScaleType, L"fitcenter");
    TDrawInfo bare;
    ASSERT_TRUE(CRenderEngine::ParseImageString(L"plain.png", nullptr, bare));
    EXPECT_EQ(bare.sImageName, L"plain.png");
    TDrawInfo none;
    EXPECT_FALSE(CRenderEngine::ParseImageString(L"", nullptr, none));
}

TEST(Render, DrawsPngFilesNineGridAndCachesThem)
{
    std::wstring path = WriteTempPng(L"duicore_frame.png", 10, 10);
    CPaintManagerUI pm;
    pm.Init(nullptr);
    Canvas c(60, 40);
    CDuiString str;
    str.Format(L"file='%s' corner='1,1,1,1'", path.c_str());
    ASSERT_TRUE(CRenderEngine::DrawImageString(c.dc, &pm, RECT{0, 0, 60, 40}, RECT{0, 0, 60, 40}, str));
    EXPECT_EQ(c.At(0, 20), 0xFF0000u);     // the frame stays one pixel wide
    EXPECT_EQ(c.At(59, 39), 0xFF0000u);
    EXPECT_EQ(c.At(2, 2), 0x00FF00u);      // the middle stretches
    EXPECT_EQ(c.At(30, 20), 0x00FF00u);
    EXPECT_EQ(pm.GetImageCount(), 1);
    EXPECT_NE(pm.GetImage(path.c_str()), nullptr);
    EXPECT_TRUE(pm.RemoveImage(path.c_str()));
    EXPECT_EQ(pm.GetImageCount(), 0);
    DeleteFileW(path.c_str());
}

TEST(Render, MissingImageDrawsNothingAndIsReportedOnce)
{
    DuiTraceClear();
    CPaintManagerUI pm;
    pm.Init(nullptr);
    Canvas c(10, 10);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(CRenderEngine::DrawImageString(c.dc, &pm, RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10}, L"file='nope_missing.png'"));
    EXPECT_EQ(c.At(5, 5), 0xFFFFFFu);
    size_t n = 0;
    for (auto& l : DuiTraceLog()) n += l.find(L"nope_missing.png") != std::wstring::npos;
    EXPECT_EQ(n, 1u);
    EXPECT_EQ(pm.GetImageEx(L"nope_missing.png"), nullptr);
}

TEST(Render, TintScaleAndRotationModifiers)
{
    TImageInfo* src = CRenderEngine::CreateSolidImage(4, 2, 0xFF00FF00);
    TImageInfo* t = CRenderEngine::TransformImage(src, 0xFF0000FF, 2.0, 90);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->nX, 4);   // 8x4 after scaling, turned a quarter
    EXPECT_EQ(t->nY, 8);
    EXPECT_EQ(reinterpret_cast<DWORD*>(t->pBits)[0], 0xFF0000FFu);
    CRenderEngine::FreeImage(t);
    CRenderEngine::FreeImage(src);
}

TEST(Render, RegisteredLoaderServesItsResourceType)
{
    CRenderEngine::RegisterImageLoader(L"TESTRES", [](LPCTSTR name, LPCTSTR, DWORD, UINT scale) -> TImageInfo* {
        return wcscmp(name, L"blue") == 0 ? CRenderEngine::CreateSolidImage(scale / 10, scale / 10, 0xFF0000FF) : nullptr;
    });
    CPaintManagerUI pm;
    pm.Init(nullptr);
    pm.SetScaleFactor(150);
    const TImageInfo* img = pm.GetImageEx(L"blue", L"TESTRES");
    ASSERT_NE(img, nullptr);
    EXPECT_EQ(img->nX, 15);
    Canvas c(20, 20);
    EXPECT_TRUE(CRenderEngine::DrawImageString(c.dc, &pm, RECT{0, 0, 20, 20}, RECT{0, 0, 20, 20},
                                               L"res='blue' restype='TESTRES' dest='2,2,6,6'"));
    EXPECT_EQ(c.At(4, 4), 0x0000FFu);
    EXPECT_EQ(c.At(12, 12), 0xFFFFFFu);   // dest 2..6 logical is 3..9 pixels at 150%
}

// Resource pictures are decoded once and shared by the managers of a
// thread, per name, mask and scale; a new resource module forgets them
// (managers keep the ones they hold); the shared set stays bounded; files
// are read again by every manager.
TEST(Render, ResourcePicturesAreDecodedOncePerNameMaskAndScale)
{
    static int decodes = 0;
    CRenderEngine::RegisterImageLoader(L"SHAREDRES", [](LPCTSTR name, LPCTSTR, DWORD, UINT scale) -> TImageInfo* {
        ++decodes;
        const bool big = wcscmp(name, L"big") == 0;
        return CRenderEngine::CreateSolidImage(big ? 2000 : scale / 10, big ? 2000 : scale / 10, 0xFF0000FF);
    });
    struct Case {
        const wchar_t* name;
        DWORD mask;
        UINT scale;
        int decodesAfter;   // a second manager asks for the same picture
    };
    const Case cases[] = {
        {L"a", 0, 100, 1},
        {L"a", 0, 100, 1},            // shared
        {L"a", 0, 150, 2},            // another scale
        {L"a", 0xFF00FF, 100, 3},     // another mask
        {L"b", 0, 100, 4},
        {L"big", 0, 100, 6},          // too large to keep: decoded for each manager
    };
    decodes = 0;
    const TImageInfo* first = nullptr;
    for (const Case& c : cases) {
        CPaintManagerUI one, two;
        one.Init(nullptr);
        two.Init(nullptr);
        one.SetScaleFactor(c.scale);
        two.SetScaleFactor(c.scale);
        const TImageInfo* mine = one.GetImageEx(c.name, L"SHAREDRES", c.mask);
        const TImageInfo* theirs = two.GetImageEx(c.name, L"SHAREDRES", c.mask);
        ASSERT_NE(mine, nullptr);
        EXPECT_EQ(decodes, c.decodesAfter) << c.name << " " << c.scale;
        EXPECT_EQ(mine == theirs, wcscmp(c.name, L"big") != 0) << c.name;
        if (!first) first = mine;
    }
    EXPECT_LE(CPaintManagerUI::GetSharedImageBytes(), size_t(32) << 20);

    // A new resource module: the pictures are decoded again; a manager
    // keeps the picture it has.
    CPaintManagerUI holder;
    holder.Init(nullptr);
    const TImageInfo* held = holder.GetImageEx(L"a", L"SHAREDRES");
    CPaintManagerUI::SetResourceDll(CPaintManagerUI::GetResourceDll());
    EXPECT_EQ(CPaintManagerUI::GetSharedImageCount(), 0);
    CPaintManagerUI after;
    after.Init(nullptr);
    const int before = decodes;
    EXPECT_NE(after.GetImageEx(L"a", L"SHAREDRES"), nullptr);
    EXPECT_EQ(decodes, before + 1);
    EXPECT_EQ(holder.GetImage(L"a"), held);
    EXPECT_EQ(held->nX, 10);

    // Many pictures: the oldest go, the count and bytes stay bounded.
    for (int i = 0; i < 1000; ++i) after.GetImageEx(std::to_wstring(i).c_str(), L"SHAREDRES");
    EXPECT_LE(CPaintManagerUI::GetSharedImageCount(), 512);
    EXPECT_EQ(after.GetImageCount(), 1001);   // the manager keeps what it asked for
    CPaintManagerUI::ForgetSharedImages();

    // A file rewritten under its name is read again by a new manager.
    const std::wstring path = WriteTempPng(L"duicore_shared.png", 4, 4);
    CPaintManagerUI reader;
    reader.Init(nullptr);
    ASSERT_NE(reader.GetImageEx(path.c_str()), nullptr);
    WriteTempPng(L"duicore_shared.png", 6, 6);
    CPaintManagerUI rereader;
    rereader.Init(nullptr);
    const TImageInfo* again = rereader.GetImageEx(path.c_str());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->nX, 6);
    DeleteFileW(path.c_str());
}

TEST(Render, HtmlMarkupParsesIntoRuns)
{
    THtmlText t = ParseHtmlText(L"a{b}b{i}c{/i}{/b}{c #FFFF0000}r{/c}{n}{a x}l{/a}{r}{b}raw{/r}{zz}");
    ASSERT_GE(t.runs.size(), 7u);
    EXPECT_EQ(t.runs[0].text, L"a");
    EXPECT_TRUE(t.runs[1].bold);
    EXPECT_TRUE(t.runs[2].bold && t.runs[2].italic);
    EXPECT_EQ(t.runs[3].color, 0xFFFF0000u);
    EXPECT_EQ(t.runs[4].kind, THtmlRun::NewLine);
    EXPECT_EQ(t.runs[5].link, 0);
    EXPECT_EQ(t.links, std::vector<std::wstring>{L"x"});
    EXPECT_EQ(t.runs[6].text, L"{b}raw{zz}");
}

TEST(Render, RecorderSeesDrawCallsAndFocusIndicator)
{
    duitest::Surface s(L"<Window><VerticalLayout bkcolor=\"#FF102030\"><Button name=\"b\" height=\"20\" text=\"Hi\"/></VerticalLayout></Window>");
    s.Send(WM_KEYDOWN, VK_TAB, 1);
    CRenderRecorder rec;
    Canvas c(400, 300);
    s.pm.PaintTo(c.dc, RECT{0, 0, 400, 300});
    EXPECT_TRUE(rec.Contains(L"color 0,0,400,300 #FF102030"));
    EXPECT_TRUE(rec.Contains(L"text 0,0,400,20"));
    EXPECT_TRUE(rec.Contains(L"focus 0,0,400,20"));
}

TEST(Render, FocusFrameKeepsTheControlsFocusPaddingAtEachScale)
{
    const wchar_t* form = L"<Window><VerticalLayout><CheckBox name=\"c\" height=\"20\" text=\"Hi\" "
                          L"focuspadding=\"0,6,0,4\"/></VerticalLayout></Window>";
    const std::pair<UINT, const wchar_t*> cases[] = {{100, L"focus 0,6,400,16"}, {150, L"focus 0,9,600,24"}};
    for (const auto& c : cases) {
        duitest::Surface s(form, c.first);
        s.Send(WM_KEYDOWN, VK_TAB, 1);
        ASSERT_EQ(s.pm.GetFocus(), s.Find(L"c"));
        CRenderRecorder rec;
        Canvas canvas(600, 450);
        s.pm.PaintTo(canvas.dc, RECT{0, 0, 600, 450});
        EXPECT_TRUE(rec.Contains(c.second)) << c.first;
    }
    // Padding larger than the control leaves an empty frame, never a reversed one.
    duitest::Surface s(form);
    s.Find(L"c")->SetFocusPadding(RECT{0, 15, 0, 15});
    const RECT frame = s.Find(L"c")->GetFocusRect();
    EXPECT_EQ(frame.bottom, frame.top);
}

// A control with outline focus draws the focus frame while it is focused
// and enabled, without the window's focus indicators, and a container
// draws it over its children.
TEST(Render, OutlineFocusFramesTheFocusedEnabledControlOverItsChildren)
{
    const wchar_t* form = L"<Window><VerticalLayout><HorizontalLayout name=\"row\" height=\"30\">"
                          L"<Control bkcolor=\"#FF405060\"/></HorizontalLayout>"
                          L"<Control name=\"c\" height=\"20\"/></VerticalLayout></Window>";
    struct Case {
        const wchar_t* name;
        bool outline, enabled;
        const wchar_t* frame;  // null: none
    } cases[] = {
        {L"row", true, true, L"focus 0,0,400,30"},
        {L"c", true, true, L"focus 0,30,400,50"},
        {L"row", false, true, nullptr},
        {L"row", true, false, nullptr},
    };
    for (const Case& c : cases) {
        duitest::Surface s(form);
        CControlUI* control = s.Find(c.name);
        control->SetOutlineFocus(c.outline);
        control->SetFocus();
        control->SetEnabled(c.enabled);
        ASSERT_FALSE(s.pm.IsFocusIndicatorVisible());
        CRenderRecorder rec;
        Canvas canvas(400, 300);
        s.pm.PaintTo(canvas.dc, RECT{0, 0, 400, 300});
        const auto at = [&](const wchar_t* part) {
            for (size_t i = 0; i < rec.lines.size(); ++i)
                if (rec.lines[i].find(part) != std::wstring::npos) return static_cast<int>(i);
            return -1;
        };
        SCOPED_TRACE(std::wstring(c.name) + (c.outline ? L" outline" : L"") + (c.enabled ? L" enabled" : L""));
        if (!c.frame) {
            EXPECT_EQ(at(L"focus "), -1);
            continue;
        }
        EXPECT_GE(at(c.frame), 0);
        EXPECT_GT(at(c.frame), at(L"#FF405060"));  // the row's child lies under the frame
    }
}

// In high contrast a control may give its outline-focus frame a colour of
// its own; without high contrast, or when it gives none, the frame keeps
// the default colour.
TEST(Render, OutlineFocusFrameTakesTheControlsHighContrastColour)
{
    class FramedControl : public CControlUI {
    public:
        DWORD GetHighContrastFocusFrameColor() override { return frame; }
        DWORD frame = 0;
    };
    struct Case {
        int highContrast;
        DWORD frame;
        const wchar_t* drawn;
    } cases[] = {
        {1, 0xFF00FF00, L"rect 1,1,399,19 #FF00FF00"},
        {1, 0, L"rect 1,1,399,19 #FF000000"},
        {0, 0xFF00FF00, L"rect 1,1,399,19 #FF000000"},
    };
    for (const Case& c : cases) {
        duitest::Surface s(L"<Window><VerticalLayout name=\"root\"/></Window>");
        auto* control = new FramedControl;
        control->SetFixedHeight(20);
        static_cast<CContainerUI*>(s.Find(L"root"))->Add(control);
        s.pm.UpdateLayout();
        control->frame = c.frame;
        control->SetOutlineFocus(true);
        control->SetFocus();
        CHighContrastStateProvider::ForceHighContrast(c.highContrast);
        CRenderRecorder rec;
        Canvas canvas(400, 300);
        s.pm.PaintTo(canvas.dc, RECT{0, 0, 400, 300});
        CHighContrastStateProvider::ForceHighContrast(-1);
        SCOPED_TRACE(c.drawn);
        EXPECT_TRUE(rec.Contains(L"focus 0,0,400,20"));
        EXPECT_TRUE(rec.Contains(c.drawn));
    }
}

// Translucent fills blend every pixel of their rectangle, larger than any
// piece they are blended in, in the colour of each fill, within the clip.
TEST(Render, TranslucentFillsBlendEveryPixelWithinTheClip)
{
    Canvas c(300, 200);
    CRenderEngine::DrawColor(c.dc, RECT{10, 10, 290, 190}, 0x80000000);
    const auto grey = [](DWORD pixel) { return (pixel & 0xFF) >= 0x7E && (pixel & 0xFF) <= 0x80 && pixel == (pixel & 0xFF) * 0x010101; };
    for (POINT at : {POINT{10, 10}, POINT{137, 137}, POINT{138, 138}, POINT{289, 189}, POINT{150, 20}, POINT{20, 150}})
        EXPECT_TRUE(grey(c.At(at.x, at.y))) << at.x << "," << at.y << " " << std::hex << c.At(at.x, at.y);
    EXPECT_EQ(c.At(9, 9), 0xFFFFFFu);
    EXPECT_EQ(c.At(290, 190), 0xFFFFFFu);
    // Another colour next.
    CRenderEngine::DrawColor(c.dc, RECT{0, 0, 5, 5}, 0x80FF0000);
    EXPECT_EQ(c.At(2, 2) >> 16, 0xFFu);
    EXPECT_LT(c.At(2, 2) & 0xFF, 0x90u);
    // Only within the clip.
    const int saved = SaveDC(c.dc);
    IntersectClipRect(c.dc, 200, 0, 300, 5);
    CRenderEngine::DrawColor(c.dc, RECT{0, 0, 300, 5}, 0x800000FF);
    RestoreDC(c.dc, saved);
    EXPECT_EQ(c.At(100, 2), 0xFFFFFFu);
    EXPECT_EQ(c.At(250, 2) & 0xFF, 0xFFu);
    EXPECT_LT(c.At(250, 2) >> 16, 0x90u);
}

namespace {

// A floating control that paints nothing and answers `cover` as the
// rectangle it paints opaquely (empty: none).
class CoverControl : public CControlUI, public IOpaqueCover {
public:
    RECT cover = {0, 0, 0, 0};
    LPVOID GetInterface(LPCTSTR name) override
    {
        if (name && wcscmp(name, kOpaqueCoverInterface) == 0) return static_cast<IOpaqueCover*>(this);
        return CControlUI::GetInterface(name);
    }
    bool GetOpaqueCover(RECT& rc) override
    {
        rc = cover;
        return !::IsRectEmpty(&cover);
    }
};

}  // namespace

// The children before a floating control with an opaque cover are painted
// outside the cover, those wholly under it not at all, and neither are the
// controls within them (at any depth) that lie wholly under it; the cover's
// control and the children after it paint as ever.
TEST(Render, EarlierChildrenAreNotPaintedUnderAFloatingOpaqueCover)
{
    const wchar_t* form = L"<Window><Container name=\"root\"><Control name=\"under\" bkcolor=\"#FFFF0000\"/>"
                          L"<Control name=\"wholly\" float=\"true\" pos=\"10,10,30,30\" bkcolor=\"#FF00FF00\"/>"
                          L"<Container><Container>"
                          L"<Control float=\"true\" pos=\"20,60,40,80\" bkcolor=\"#FF123456\"/>"
                          L"<Control float=\"true\" pos=\"90,90,120,120\" bkcolor=\"#FF654321\"/>"
                          L"</Container></Container>"
                          L"</Container></Window>";
    for (bool covering : {true, false}) {
        SCOPED_TRACE(covering ? "covering" : "not covering");
        duitest::Surface s(form);
        auto* root = static_cast<CContainerUI*>(s.Find(L"root"));
        auto* cover = new CoverControl;
        root->Add(cover);
        cover->SetAttribute(L"float", L"true");
        cover->SetAttribute(L"pos", L"0,0,100,100");
        if (covering) cover->cover = RECT{0, 0, 100, 100};
        auto* after = new CControlUI;
        root->Add(after);
        after->SetAttribute(L"float", L"true");
        after->SetAttribute(L"pos", L"40,40,60,60");
        after->SetBkColor(0xFF0000FF);
        CRenderRecorder rec;
        Canvas c(400, 300);
        s.pm.PaintTo(c.dc, RECT{0, 0, 400, 300});
        EXPECT_EQ(c.At(200, 200), 0xFF0000u);
        EXPECT_EQ(c.At(50, 50), 0x0000FFu);
        EXPECT_EQ(c.At(80, 80), covering ? 0xFFFFFFu : 0xFF0000u);
        EXPECT_EQ(c.At(20, 20), covering ? 0xFFFFFFu : 0x00FF00u);
        EXPECT_EQ(rec.Contains(L"#FF00FF00"), !covering);
        EXPECT_EQ(c.At(30, 70), covering ? 0xFFFFFFu : 0x123456u);
        EXPECT_EQ(rec.Contains(L"#FF123456"), !covering);
        EXPECT_EQ(c.At(95, 95), covering ? 0xFFFFFFu : 0x654321u);
        EXPECT_EQ(c.At(110, 110), 0x654321u);
        EXPECT_TRUE(rec.Contains(L"#FF654321"));
    }
}

TEST(Render, HighContrastUsesTheImagesHighContrastColour)
{
    CPaintManagerUI pm;
    pm.Init(nullptr);
    pm.ForceHighContrast(1);
    Canvas c(10, 10);
    EXPECT_TRUE(CRenderEngine::DrawImageString(c.dc, &pm, RECT{0, 0, 10, 10}, RECT{0, 0, 10, 10},
                                               L"file='nope.png' hccolor='#FF000000'"));
    EXPECT_EQ(c.At(5, 5), 0x000000u);
    pm.ForceHighContrast(0);
    EXPECT_FALSE(pm.IsHighContrast());
}

} // namespace

namespace {

TEST(Render, SvgImageStringsDrawWithTheirParameters)
{
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + L"duicore_square.svg";
    const char svg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
                       "<rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#00FF00\"/></svg>";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written;
    WriteFile(h, svg, sizeof(svg) - 1, &written, nullptr);
    CloseHandle(h);
    CPaintManagerUI pm;
    pm.Init(nullptr);
    pm.SetScaleFactor(150);
    const TImageInfo* plain = pm.GetImageEx(path.c_str());
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->nX, 15);   // rasterised at the scale factor
    Canvas c(20, 20);
    CDuiString str;
    str.Format(L"file='%s|#FF0000FF'", path.c_str());
    ASSERT_TRUE(CRenderEngine::DrawImageString(c.dc, &pm, RECT{0, 0, 20, 20}, RECT{0, 0, 20, 20}, str));
    EXPECT_EQ(c.At(10, 10), 0x0000FFu);
    DeleteFileW(path.c_str());
}

// A "source" part of a vector picture is given in the picture's own units:
// at 150 % the raster is 1.5 times larger and the part with it.
TEST(Render, SvgSourcePartsFollowTheScaleTheyWereDrawnAt)
{
    wchar_t dir[MAX_PATH];
    GetTempPathW(MAX_PATH, dir);
    std::wstring path = std::wstring(dir) + L"duicore_halves.svg";
    const char svg[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"8\">"
                       "<rect x=\"0\" y=\"0\" width=\"4\" height=\"8\" fill=\"#00FF00\"/>"
                       "<rect x=\"4\" y=\"0\" width=\"12\" height=\"8\" fill=\"#0000FF\"/></svg>";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written;
    WriteFile(h, svg, sizeof(svg) - 1, &written, nullptr);
    CloseHandle(h);
    for (UINT scale : {100u, 150u, 200u}) {
        CPaintManagerUI pm;
        pm.Init(nullptr);
        pm.SetScaleFactor(scale);
        Canvas c(40, 40);
        CDuiString str;
        str.Format(L"file='%s' source='0,0,8,8' dest='0,0,8,8'", path.c_str());
        ASSERT_TRUE(CRenderEngine::DrawImageString(c.dc, &pm, RECT{0, 0, 40, 40}, RECT{0, 0, 40, 40}, str));
        const int side = MulDiv(8, static_cast<int>(scale), 100);
        // The part's left half green, its right half blue, filling the place.
        EXPECT_EQ(c.At(side / 4, side / 2), 0x00FF00u) << scale;
        EXPECT_EQ(c.At(side * 5 / 8, side / 2), 0x0000FFu) << scale;
        EXPECT_EQ(c.At(side - 1, side - 1), 0x0000FFu) << scale;
    }
    DeleteFileW(path.c_str());
}

} // namespace

namespace {

TEST(Render, AlignedAndFittedImagesKeepTheirSize)
{
    CRenderEngine::RegisterImageLoader(L"TESTRES2", [](LPCTSTR, LPCTSTR, DWORD, UINT) -> TImageInfo* {
        return CRenderEngine::CreateSolidImage(4, 2, 0xFFFF0000);
    });
    CPaintManagerUI pm;
    pm.Init(nullptr);
    struct Case {
        const wchar_t* attrs;
        RECT red;   // where the image lands inside a 20x20 item
    } cases[] = {
        {L"halign='right' valign='bottom'", {16, 18, 20, 20}},
        {L"halign='left' valign='top'", {0, 0, 4, 2}},
        {L"halign='center' valign='center'", {8, 9, 12, 11}},
        {L"scaletype='fitcenter'", {0, 5, 20, 15}},
    };
    for (const Case& c : cases) {
        CRenderRecorder rec;
        Canvas canvas(20, 20);
        CDuiString str;
        str.Format(L"res='x' restype='TESTRES2' %s", c.attrs);
        ASSERT_TRUE(CRenderEngine::DrawImageString(canvas.dc, &pm, RECT{0, 0, 20, 20}, RECT{0, 0, 20, 20}, str));
        CDuiString expected;
        expected.Format(L"image %ld,%ld,%ld,%ld x", c.red.left, c.red.top, c.red.right, c.red.bottom);
        EXPECT_TRUE(rec.Contains(expected)) << c.attrs << " got " << rec.lines.back();
        EXPECT_EQ(canvas.At(c.red.left, c.red.top), 0xFF0000u) << c.attrs;
    }
}

} // namespace

namespace {

TEST(Render, TiledImagesRepeatAtTheirOwnSize)
{
    std::wstring path = WriteTempPng(L"duicore_tile.png", 4, 4);   // red frame, green middle
    CPaintManagerUI pm;
    pm.Init(nullptr);
    Canvas c(12, 4);
    CDuiString str;
    str.Format(L"file='%s' xtiled='true'", path.c_str());
    ASSERT_TRUE(CRenderEngine::DrawImageString(c.dc, &pm, RECT{0, 0, 12, 4}, RECT{0, 0, 12, 4}, str));
    for (int x : {0, 3, 4, 7, 8, 11}) EXPECT_EQ(c.At(x, 1), 0xFF0000u) << x;   // each copy's frame
    for (int x : {1, 5, 9}) EXPECT_EQ(c.At(x, 1), 0x00FF00u) << x;
    DeleteFileW(path.c_str());
}

} // namespace

namespace {

// "kind:text" of each run with the style marks that are set.
std::wstring Describe(const THtmlText& t)
{
    static const wchar_t* const kKinds[] = {L"text", L"newline", L"para", L"indent", L"image"};
    std::wstring out;
    for (const THtmlRun& r : t.runs) {
        if (!out.empty()) out += L" ";
        out += kKinds[r.kind];
        if (!r.text.empty()) out += L":" + r.text;
        if (r.bold) out += L"+b";
        if (r.italic) out += L"+i";
        if (r.selected) out += L"+s";
        if (r.color) out += L"+c";
        if (r.link >= 0) out += L"+a";
        if (r.lineHeight) out += L"+y" + std::to_wstring(r.lineHeight);
        if (r.lineSpacing) out += L"+p" + std::to_wstring(r.lineSpacing);
        if (r.kind == THtmlRun::Indent) out += std::to_wstring(r.indent);
        if (r.kind == THtmlRun::Image) out += L"/" + std::to_wstring(r.frames) + L"/" + std::to_wstring(r.frame);
    }
    return out;
}

TEST(Render, HtmlMarkupTakesEveryTagInBothBracketForms)
{
    struct Case {
        const wchar_t* markup;
        const wchar_t* runs;
    } cases[] = {
        {L"{p}one{/p}two", L"para text:one para text:two"},
        {L"<p 6>one</p>", L"para text:one+p6 para"},
        {L"{x 20}in", L"indent20 text:in"},
        {L"{y 30}tall{/y}low", L"text:tall+y30 text:low"},
        {L"{s}sel{/s}", L"text:sel+s"},
        {L"<s>sel</s><n>", L"text:sel+s newline"},
        {L"<b>bold</b><i>it</i>", L"text:bold+b text:it+i"},
        {L"<c #FFFF0000>red</c><a go>link</a>", L"text:red+c text:link+a"},
        {L"{i strip.png 3 2}<i strip.png>{i}it{/i}", L"image:strip.png/3/2 image:strip.png/1/0 text:it+i"},
        {L"{i strip.png 3 7}", L"image:strip.png/3/0"},
        // A closing tag ends the innermost open tag of its name only.
        {L"{b}x{/i}y{/b}z", L"text:xy+b text:z"},
        {L"<r><b>raw</b></r>{r}<b>{/r}", L"text:<b>raw</b><b>"},
        // Angle brackets that are no tag stay text.
        {L"a <b c> d < e", L"text:a <b c> d < e"},
        {L"1 < 2 <zz> {zz}", L"text:1 < 2 <zz> {zz}"},
    };
    for (const Case& c : cases) EXPECT_EQ(Describe(ParseHtmlText(c.markup)), c.runs) << c.markup;
}

// Height and width of markup text laid out in a box of the given width.
SIZE MeasureHtml(CPaintManagerUI& pm, const wchar_t* markup, UINT style = DT_WORDBREAK, int width = 300)
{
    RECT rc = {0, 0, width, 1000};
    int links = 0;
    CRenderEngine::DrawHtmlText(pm.GetPaintDC(), &pm, rc, markup, 0xFF000000, nullptr, nullptr, links, -1,
                                style | DT_CALCRECT);
    return SIZE{rc.right - rc.left, rc.bottom - rc.top};
}

TEST(Render, HtmlParagraphsIndentsAndLineHeightsShapeTheText)
{
    CPaintManagerUI pm;
    pm.Init(nullptr);
    int line = MeasureHtml(pm, L"x").cy;
    ASSERT_GT(line, 0);
    struct Case {
        const wchar_t* markup;
        UINT style;
        int height;
    } cases[] = {
        {L"{p}one{/p}{p}two{/p}", DT_WORDBREAK, 2 * line},
        {L"a{p}one{/p}b", DT_WORDBREAK, 3 * line},
        {L"<p>one</p><p>two</p>", DT_SINGLELINE, 2 * line},  // paragraphs break even single lines
        {L"a{n}b", DT_SINGLELINE, line},                        // {n} does not
        {L"{p 6}one{n}two{/p}three", DT_WORDBREAK, 3 * line + 2 * 6},
        {L"a{n}{n}b", DT_WORDBREAK, 3 * line},
        {L"{y 40}a{/y}", DT_WORDBREAK, 40},
        {L"{y 40}a{/y}{n}b", DT_WORDBREAK, 40 + line},
    };
    for (const Case& c : cases) EXPECT_EQ(MeasureHtml(pm, c.markup, c.style).cy, c.height) << c.markup;
    // Both bracket forms measure alike, and the tags take no room.
    EXPECT_EQ(MeasureHtml(pm, L"<b>ab</b>").cx, MeasureHtml(pm, L"{b}ab{/b}").cx);
    EXPECT_LT(MeasureHtml(pm, L"<b>ab</b>").cx, MeasureHtml(pm, L"b>ab</b").cx);
    // {x N} moves the pen N logical pixels.
    for (UINT scale : {100u, 150u}) {
        pm.SetScaleFactor(scale);
        EXPECT_EQ(MeasureHtml(pm, L"{x 20}ab").cx, MeasureHtml(pm, L"ab").cx + MulDiv(20, int(scale), 100)) << scale;
        RECT rc = {10, 0, 300, 100};
        RECT link = {};
        CDuiString target;
        int links = 1;
        Canvas canvas(300, 100);
        CRenderEngine::DrawHtmlText(canvas.dc, &pm, rc, L"{x 20}{a go}link{/a}", 0xFF000000, &link, &target, links, -1,
                                    DT_SINGLELINE | DT_TOP);
        ASSERT_EQ(links, 1);
        EXPECT_EQ(link.left, 10 + MulDiv(20, int(scale), 100)) << scale;
        EXPECT_EQ(target, L"go");
    }
}

TEST(Render, HtmlSelectedTextLinksAndInlineImagesArePainted)
{
    CPaintManagerUI pm;
    pm.Init(nullptr);
    pm.SetDefaultSelectedBkColor(0xFF00FF00);
    // A strip of three 2 x 2 frames: red, green, blue.
    BITMAPINFO bmi = {};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), 6, -2, 1, 32, BI_RGB};
    DWORD* bits = nullptr;
    HBITMAP strip = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    const DWORD colours[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 6; ++x) bits[y * 6 + x] = colours[x / 2];
    pm.AddImage(L"strip", strip, 6, 2, false);
    struct Case {
        const wchar_t* markup;
        DWORD at1x1;   // the pixel one in from the top left of the text box
    } cases[] = {
        {L"{y 30}{s}ab{/s}{/y}", 0x00FF00},   // a tall line: the selection shows above the letters
        {L"{y 30}ab{/y}", 0xFFFFFF},
        {L"{i strip 3 0}", 0xFF0000},
        {L"<i strip 3 1>", 0x00FF00},
        {L"{i strip 3 2}", 0x0000FF},
        // The attribute form names a resource image by its file.
        {L"<i file='strip' restype='QPIMGRES'>", 0xFF0000},
    };
    for (const Case& c : cases) {
        Canvas canvas(100, 40);
        RECT rc = {0, 0, 100, 40};
        int links = 0;
        CRenderEngine::DrawHtmlText(canvas.dc, &pm, rc, c.markup, 0xFF000000, nullptr, nullptr, links, -1,
                                    DT_SINGLELINE | DT_TOP);
        EXPECT_EQ(canvas.At(1, 1), c.at1x1) << c.markup;
    }
    // Link text takes the manager's link colour; a colour of its own wins.
    pm.SetDefaultLinkFontColor(0xFFFF0000);
    struct Ink {
        const wchar_t* markup;
        bool red, green, black;  // which inks the text shows
    } inks[] = {
        {L"{a go}WWWW{/a}", true, false, false},
        {L"{a go}{c #FF00FF00}WWWW{/c}{/a}", false, true, false},
        {L"WWWW", false, false, true},
    };
    for (const Ink& c : inks) {
        Canvas canvas(100, 40);
        RECT rc = {0, 0, 100, 40};
        int links = 0;
        CRenderEngine::DrawHtmlText(canvas.dc, &pm, rc, c.markup, 0xFF000000, nullptr, nullptr, links, -1,
                                    DT_SINGLELINE | DT_TOP);
        bool red = false, green = false, black = false;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 100; ++x) {
                const DWORD px = canvas.At(x, y);
                const int r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
                red |= r > 192 && g < 64 && b < 64;
                green |= g > 192 && r < 64 && b < 64;
                black |= r < 64 && g < 64 && b < 64;
            }
        EXPECT_EQ(red, c.red) << c.markup;
        EXPECT_EQ(green, c.green) << c.markup;
        EXPECT_EQ(black, c.black) << c.markup;
    }
    // An image stands on the foot of a line taller than itself, one frame wide.
    Canvas canvas(100, 40);
    RECT rc = {0, 0, 100, 40};
    int links = 0;
    CRenderEngine::DrawHtmlText(canvas.dc, &pm, rc, L"{y 10}{i strip 3 2}{/y}", 0xFF000000, nullptr, nullptr, links, -1,
                                DT_SINGLELINE | DT_TOP);
    EXPECT_EQ(canvas.At(1, 9), 0x0000FFu);
    EXPECT_EQ(canvas.At(1, 7), 0xFFFFFFu);
    EXPECT_EQ(canvas.At(2, 9), 0xFFFFFFu);
}

} // namespace

namespace {

// The rightmost column of `canvas` (width `cx`, height `cy`) that holds ink.
int RightmostInk(const Canvas& canvas, int cx, int cy)
{
    int right = -1;
    for (int y = 0; y < cy; ++y)
        for (int x = right + 1; x < cx; ++x)
            if (canvas.At(x, y) != 0xFFFFFF) right = x;
    return right;
}

} // namespace

// A glyph whose ink passes its advance (the slant of an italic letter) is
// drawn whole, as the text drawn directly shows it: a piece of markup text
// is clipped only by the text box, never by its own measured width.
TEST(Render, HtmlTextPiecesKeepTheInkPastTheirAdvance)
{
    CPaintManagerUI pm;
    pm.Init(nullptr);
    pm.AddFont(40, L"Tahoma", 40, false, false, true);
    const int cx = 300, cy = 80;
    Canvas direct(cx, cy);
    HGDIOBJ old = SelectObject(direct.dc, pm.GetFont(40));
    SetBkMode(direct.dc, TRANSPARENT);
    RECT whole = {0, 0, cx, cy};
    DrawTextW(direct.dc, L"lll ddd", -1, &whole, DT_SINGLELINE | DT_TOP | DT_NOPREFIX);
    SelectObject(direct.dc, old);
    SIZE advance = {};
    old = SelectObject(direct.dc, pm.GetFont(40));
    GetTextExtentPoint32W(direct.dc, L"lll ddd", 7, &advance);
    SelectObject(direct.dc, old);
    const int directRight = RightmostInk(direct, cx, cy);
    ASSERT_GE(directRight, advance.cx) << "the font's italic ink ends inside its advance: nothing to show";

    Canvas html(cx, cy);
    RECT rc = {0, 0, cx, cy};
    int links = 0;
    CRenderEngine::DrawHtmlText(html.dc, &pm, rc, L"{f 40}lll ddd{/f}", 0xFF000000, nullptr, nullptr, links, -1,
                                DT_SINGLELINE | DT_TOP);
    EXPECT_EQ(RightmostInk(html, cx, cy), directRight);
    // The text box still clips.
    Canvas boxed(cx, cy);
    RECT box = {0, 0, advance.cx, cy};
    CRenderEngine::DrawHtmlText(boxed.dc, &pm, box, L"{f 40}lll ddd{/f}", 0xFF000000, nullptr, nullptr, links, -1,
                                DT_SINGLELINE | DT_TOP);
    EXPECT_LT(RightmostInk(boxed, cx, cy), advance.cx);
}
