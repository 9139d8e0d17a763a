// The custom controls made from layouts by their class names: animated
// button, avatar, app-template content, button tab bar, circle progress and
// waiting spinner; and the shared records.
#include <gtest/gtest.h>
#include <windows.h>

#include <gdiplus.h>

#include <algorithm>

#include <memory>
#include <string>

#include "TestPaths.h"
#include "ToolkitTestSupport.h"
#include "controls/AnimateButtonUI.h"
#include "controls/CAppTemplateContentUI.h"
#include "controls/CAvatarUI.h"
#include "controls/CCircleProgressUI.h"
#include "controls/CHorizontalBtnTabBarUI.h"
#include "data/ModuleLoadTimeData.h"
#include "images/PictureCache.h"
#include "records/tagBuddyDisplayInfo.h"
#include "records/tagReportProblemParams.h"

namespace {

using tktest::DuiHost;

DuiLib::CControlUI* Factory(const wchar_t* name) {
    const std::wstring n = name;
    if (n == L"AnimateButton") return new AnimateButtonUI();
    if (n == L"AvatarUI") return new CAvatarUI();
    if (n == L"AppTemplateContent") return new CAppTemplateContentUI();
    if (n == L"HorizontalBtnTabBar") return new CHorizontalBtnTabBarUI();
    if (n == L"TabBarButtonItem") return new CTabBarButtonItemUI();
    if (n == L"TabBarCheckItem") return new CTabBarCheckboxItemUI();
    if (n == L"CircleProgress") return new CCircleProgressUI();
    if (n == L"AnimateWaitingImg") return new CAnimateWaitingImg();
    return nullptr;
}

TEST(CustomControls, InitialsFromNames) {
    struct Case {
        const wchar_t* name;
        const wchar_t* initials;
    } cases[] = {
        {L"ada lind berg", L"AL"}, {L"Ada", L"A"}, {L"", L""}, {L"   ", L""},
        {L"\u738B\u5C0F\u660E Li", L"\u738B"}, {L"  bo   kim ", L"BK"},
    };
    for (const Case& c : cases) EXPECT_EQ(CAvatarUI::InitialsOf(c.name), c.initials) << c.initials;
}

TEST(CustomControls, TheSpinnerRunsThroughItsSixtyFrames) {
    tktest::ResourceModuleScope resources;
    DuiHost host(L"<Window size=\"100,100\"><VerticalLayout><AnimateButton name=\"spin\" width=\"20\" height=\"20\"/>"
                 L"<Control/></VerticalLayout></Window>",
                 &Factory, 100, 100);
    auto* button = static_cast<AnimateButtonUI*>(host.Find(L"spin"));
    ASSERT_NE(button, nullptr);
    button->SetupSpinning(0, 0, 0, 0);
    button->StartAnimation();
    ASSERT_TRUE(button->IsAnimating());
    button->StartAnimation();  // already running: nothing more
    for (int frame = 0; frame < 61; ++frame) {
        host.pm.FireTimer(button, AnimateButtonUI::kAnimationTimer);
        const int shown = frame % 60;
        const std::wstring expected = L"source='" + std::to_wstring(shown * 20) + L",0," +
                                      std::to_wstring(shown * 20 + 20) + L",20'";
        EXPECT_NE(std::wstring(button->GetBkImage()).find(expected), std::wstring::npos) << frame;
    }
    EXPECT_EQ(button->GetCurrentFrame(), 1);
}

TEST(CustomControls, AnAvatarWithoutAPhotoShowsInitialsAndItsBubbleHasAWidth) {
    const std::wstring dir = vqtest::MakeTempDir(L"avatar");
    const std::wstring corrupt = dir + L"\\corrupt.png";
    HANDLE file = ::CreateFileW(corrupt.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(file, "not a picture", 13, &written, nullptr);
    ::CloseHandle(file);
    DuiHost host(L"<Window size=\"100,100\"><VerticalLayout><AvatarUI name=\"face\" width=\"40\" height=\"40\" "
                 L"useroundmask=\"true\" enableclick=\"true\" bubbleminwidth=\"20\"/><Control/></VerticalLayout></Window>",
                 &Factory, 100, 100);
    auto* avatar = static_cast<CAvatarUI*>(host.Find(L"face"));
    ASSERT_NE(avatar, nullptr);
    avatar->SetName(L"ben ortiz");
    for (const std::wstring& path : {corrupt, dir + L"\\missing.png"}) {
        avatar->SetImagePath(false, path.c_str());
        EXPECT_TRUE(avatar->GetImagePath().IsEmpty());  // no photo: initials
        EXPECT_EQ(avatar->GetPicture(), nullptr);
    }
    EXPECT_EQ(avatar->GetInitials(), L"BO");
    EXPECT_TRUE(avatar->HasRoundedImage());
    // The rounded image is clear outside its rounded rectangle.
    Gdiplus::Color corner, middle;
    avatar->GetRoundedImage()->GetPixel(0, 0, &corner);
    avatar->GetRoundedImage()->GetPixel(20, 20, &middle);
    EXPECT_EQ(corner.GetA(), 0);
    EXPECT_EQ(middle.GetA(), 255);
    avatar->SetDimmed(true);
    avatar->GetRoundedImage()->GetPixel(20, 20, &middle);
    EXPECT_EQ(middle.GetA(), 127);

    avatar->SetBubbleText(L"123");
    host.PaintOffscreen(100, 100);
    DuiLib::CScalable measure;
    const int eights = measure.GetTextSizeGDI(L"888", host.pm.GetFont(-1), DT_CENTER | DT_SINGLELINE | DT_NOPREFIX).cx;
    const RECT bubble = avatar->GetBubbleRect();
    EXPECT_EQ(bubble.right - bubble.left, std::max(eights + 9, 20));
    EXPECT_EQ(bubble.bottom - bubble.top, 16);
    EXPECT_EQ(bubble.right, avatar->GetPos().right - 1);

    // A press inside released outside activates nothing.
    const RECT pos = avatar->GetPos();
    const POINT inside = DuiHost::Centre(pos);
    host.MouseMove(inside);
    host.Send(WM_LBUTTONDOWN, MK_LBUTTON, tktest::At(inside.x, inside.y));
    host.MouseMove({90, 90}, MK_LBUTTON);
    host.Send(WM_LBUTTONUP, 0, tktest::At(90, 90));
    EXPECT_EQ(host.Count(L"click"), 0);
    host.Click(inside);
    EXPECT_EQ(host.Count(L"click"), 1);
}

TEST(CustomControls, LazyAvatarsLoadOnceWhenFirstPainted) {
    DuiHost host(L"<Window size=\"100,100\"><VerticalLayout><AvatarUI name=\"face\" width=\"40\" height=\"40\" "
                 L"loadimagewhenvisible=\"true\"/><Control/></VerticalLayout></Window>",
                 &Factory, 100, 100);
    auto* avatar = static_cast<CAvatarUI*>(host.Find(L"face"));
    avatar->SetImagePath(false, L"C:\\nowhere\\photo.png");
    EXPECT_FALSE(avatar->IsLazyTimerRunning());
    HDC dc = ::CreateCompatibleDC(nullptr);
    RECT all = {0, 0, 100, 100};
    host.pm.PaintTo(dc, all);
    EXPECT_TRUE(avatar->IsLazyTimerRunning());
    avatar->SetImagePath(false, L"c:\\NOWHERE\\photo.png");  // the same path: nothing restarts
    EXPECT_TRUE(avatar->IsLazyTimerRunning());
    avatar->SetImagePath(true, L"c:\\NOWHERE\\photo.png");   // a reload starts over
    EXPECT_FALSE(avatar->IsLazyTimerRunning());
    ::DeleteDC(dc);
}

TEST(CustomControls, AppTemplateCellsShareLinesFullWidthPartsDoNot) {
    auto* content = new CAppTemplateContentUI();
    content->SetAttribute(L"max_column", L"2");
    content->SetAttribute(L"columnspace", L"8");
    content->SetAttribute(L"linespace", L"4");
    auto cell = [&](int height) {
        auto* c = new CAppTemplateContentElementUI();
        c->columnCell = true;
        c->SetFixedHeight(height);
        content->Add(c);
        return c;
    };
    auto* first = cell(20);
    auto* second = cell(30);
    auto* wide = new CAppTemplateContentElementUI();
    wide->SetFixedHeight(10);
    content->Add(wide);
    auto* third = cell(20);
    auto* root = new DuiLib::CVerticalLayoutUI();
    root->Add(content);
    DuiHost host(root, 300, 300);
    EXPECT_EQ(content->CellWidth(300), 146);
    EXPECT_EQ(first->GetPos().top, 0);  // no line space above the first child
    EXPECT_EQ(first->GetPos().right - first->GetPos().left, 146);
    EXPECT_EQ(second->GetPos().left, 146 + 8);
    EXPECT_EQ(second->GetPos().top, 0);
    EXPECT_EQ(wide->GetPos().top, 30 + 4);  // its own line after the taller cell
    EXPECT_EQ(wide->GetPos().right - wide->GetPos().left, 300);
    EXPECT_EQ(third->GetPos().top, 34 + 10 + 4);
    EXPECT_EQ(third->GetPos().left, 0);
    const SIZE measured = content->EstimateSize({300, 0}, true);
    EXPECT_EQ(measured.cy, 34 + 10 + 4 + 20);
    CAppTemplateContentUI odd;
    odd.SetAttribute(L"max_column", L"0");  // refused: no division by nothing
    EXPECT_EQ(odd.GetMaxColumns(), 2);
}

TEST(CustomControls, TheButtonTabBarMovesWithArrowsAndSelectsAVisibleItem) {
    DuiHost host(L"<Window size=\"300,60\"><VerticalLayout><HorizontalBtnTabBar name=\"bar\" height=\"30\">"
                 L"<TabBarButtonItem name=\"a\" group=\"g\" width=\"60\"/><TabBarButtonItem name=\"b\" group=\"g\" width=\"60\"/>"
                 L"<TabBarCheckItem name=\"c\" group=\"g\" width=\"60\"/></HorizontalBtnTabBar><Control/></VerticalLayout>"
                 L"</Window>",
                 &Factory, 300, 60);
    auto* bar = static_cast<CHorizontalBtnTabBarUI*>(host.Find(L"bar"));
    auto* a = static_cast<DuiLib::COptionUI*>(host.Find(L"a"));
    auto* b = static_cast<DuiLib::COptionUI*>(host.Find(L"b"));
    ASSERT_TRUE(bar && a && b);
    EXPECT_EQ(bar->GetInterface(L"TabBar"), bar);
    // Tabbing in with the selected item hidden selects the first visible item.
    b->Selected(true);
    b->SetVisible(false);
    host.pm.SetFocus(bar);
    EXPECT_TRUE(bar->HasHadKeyboardFocus());
    EXPECT_TRUE(a->IsSelected());
    b->SetVisible(true);
    host.Key(VK_RIGHT);
    EXPECT_TRUE(b->IsSelected());
    host.Key(VK_UP);  // up and down do nothing
    host.Key(VK_DOWN);
    EXPECT_TRUE(b->IsSelected());
    host.Key(VK_RIGHT);
    host.Key(VK_RIGHT);  // no wrap: stays on the last item
    EXPECT_EQ(bar->GetSelectedIndex(), 2);
    bar->SetWrapAround(true);
    host.Key(VK_RIGHT);
    EXPECT_EQ(bar->GetSelectedIndex(), 0);
    host.msgs.clear();
    host.Key(VK_RETURN);  // Enter presses the selected item
    EXPECT_EQ(host.Count(L"click"), 1);

    // The check item's screen-reader state follows its own flag.
    DuiLib::CAccProxy::EnableAccessibility(true);
    auto* check = static_cast<CTabBarCheckboxItemUI*>(host.Find(L"c"));
    DuiLib::CAccProxy* proxy = check->GetAccProxyObject();
    ASSERT_NE(proxy, nullptr);
    EXPECT_FALSE(proxy->GetControlStatus() & 0x10);
    check->checked = true;
    EXPECT_TRUE(proxy->GetControlStatus() & 0x10);
    check->Selected(false);
    EXPECT_TRUE(proxy->GetControlStatus() & 0x10);
    EXPECT_EQ(a->GetAccProxyObject()->GetAccRole(), 0x2Bu);
    DuiLib::CAccProxy::EnableAccessibility(false);
}

TEST(CustomControls, CircleProgressAndTheWaitingSpinner) {
    CCircleProgressUI ring;
    ring.SetAttribute(L"outerdiameter", L"24");
    ring.SetAttribute(L"innerdiameter", L"20");
    EXPECT_EQ(ring.RingWidth(), 2);
    EXPECT_EQ(ring.RingInset(), 1);
    ring.SetAttribute(L"Circlecolor", L"#FF102030");
    const DWORD withHash = ring.GetRingColour();
    ring.SetAttribute(L"Circlecolor", L"FF102030");
    EXPECT_EQ(ring.GetRingColour(), withHash);
    ring.SetAttribute(L"outerdiameter", L"big");  // not a number: unchanged
    EXPECT_EQ(ring.RingWidth(), 2);
    EXPECT_EQ(ring.ProgressSweep(), 0.0f);
    ring.SetProgress(50);
    EXPECT_EQ(ring.ProgressSweep(), 180.0f);
    ring.SetProgress(100);
    EXPECT_EQ(ring.ProgressSweep(), 360.0f);

    CAnimateWaitingImg spinner;
    spinner.imageFormat = L"res='g_waiting.svg|x1.33|r%d' restype='qpimgres' highcontrast_coloradaptive='true'";
    spinner.timerId = 77;
    std::vector<std::wstring> angles;
    for (int i = 0; i < 13; ++i) {
        spinner.OnTimer(nullptr, WM_TIMER, 77, 0);
        const std::wstring image = spinner.GetBkImage();
        angles.push_back(image.substr(image.find(L"|r") + 2, image.find(L"'", image.find(L"|r")) - image.find(L"|r") - 2));
    }
    EXPECT_EQ(angles[0], L"0");
    EXPECT_EQ(angles[1], L"30");
    EXPECT_EQ(angles[11], L"330");
    EXPECT_EQ(angles[12], L"0");
    spinner.OnTimer(nullptr, WM_TIMER, 78, 0);  // another timer: no step
    EXPECT_EQ(spinner.currentStep, 1);
    spinner.timerId = 0;
}

TEST(SharedRecords, ClearingKeepsThe64BitValueAndReportsHaveTheirDefaults) {
    tagBuddyDisplayInfo info;
    EXPECT_EQ(info.value64, 0);
    info.value64 = 42;
    info.number3 = 7;
    info.displayName = L"Ben";
    info.Clear();
    EXPECT_EQ(info.value64, 42);
    EXPECT_EQ(info.number3, 0);
    EXPECT_TRUE(info.displayName.IsEmpty());
    tagReportProblemParams report;
    EXPECT_EQ(report.featureType, 4);
    EXPECT_EQ(report.reportType, 41);
    EXPECT_EQ(report.problemTime, 0);
    EXPECT_EQ(report.includeInformation, 1);
    EXPECT_EQ(ModuleTexts::kMentionAllKey, L".atall");
    EXPECT_EQ(ModuleTexts::kFontFamilies[6], L"Tahoma");
    EXPECT_NE(ModuleTexts::kGifUpgradeNotice.Find(L"https://"), nullptr);
    EXPECT_EQ(GetTaskbarCreatedMessage(), ::RegisterWindowMessageW(L"TaskbarCreated"));
    EXPECT_STREQ(kImShortcutKeys[0].name, L"im_screenshothotkey");
}

}  // namespace
