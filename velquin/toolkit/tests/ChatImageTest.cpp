// The chat image: still and scaled images, animated GIFs played by the one
// shared animation thread, the path policy, bad GIFs and its mouse events.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "GifWriter.h"
#include "ToolkitTestSupport.h"
#include "controls/CChatImageUI.h"
#include "host/HostServices.h"
#include "images/PictureCache.h"

namespace {

using tktest::DuiHost;
using tktest::GifLook;

// A path policy whose two tests the test decides.
class ScriptedPolicy : public IHVFilePathQuery {
public:
    bool IsPathCovered(const Cmm::CStringT<wchar_t>& path) override { return covered(path.c_str()); }
    bool IsPathAllowed(const Cmm::CStringT<wchar_t>& path) override { return allowed(path.c_str()); }
    std::function<bool(const std::wstring&)> covered = [](const std::wstring&) { return false; };
    std::function<bool(const std::wstring&)> allowed = [](const std::wstring&) { return true; };
};

class ChatImages : public ::testing::Test {
protected:
    void SetUp() override { dir = vqtest::MakeTempDir(L"chatimage"); }
    void TearDown() override {
        host.reset();
        FreeAllPictures();
    }
    std::wstring Gif(const wchar_t* name, GifLook look) { return tktest::WriteGif(dir + name, look); }
    std::wstring Animated(const wchar_t* name, int frames = 4, int delayCs = 2, int cx = 48, int cy = 32) {
        GifLook look;
        look.frames = frames;
        look.delayCs = delayCs;
        look.width = cx;
        look.height = cy;
        return Gif(name, look);
    }
    std::wstring Still(const wchar_t* name, int cx, int cy) {
        GifLook look;
        look.frames = 1;
        look.width = cx;
        look.height = cy;
        return Gif(name, look);
    }
    // A shown window whose vertical layout holds the images added with Add.
    void OpenHost() {
        layout = new DuiLib::CVerticalLayoutUI;
        host = std::make_unique<DuiHost>(layout, 320, 480);
    }
    CChatImageUI* Add(const std::wstring& path, IHVFilePathQuery* policy = nullptr) {
        auto* image = new CChatImageUI(policy);
        image->SetFixedHeight(40);
        layout->Add(image);
        host->Layout();
        image->SetImagePath(path.c_str());
        return image;
    }
    static SIZE DisplaySize(CChatImageUI& image) {
        SIZE size;
        image.GetDisplaySize(size);
        return size;
    }

    tktest::ResourceModuleScope resources;
    std::wstring dir;
    std::unique_ptr<DuiHost> host;
    DuiLib::CVerticalLayoutUI* layout = nullptr;
};

TEST_F(ChatImages, ASingleFrameGifIsAStillImageWithoutTimerOrThread) {
    OpenHost();
    CChatImageUI* image = Add(Still(L"one.gif", 30, 20));
    EXPECT_TRUE(image->HasPicture());
    EXPECT_FALSE(image->IsAnimated());
    EXPECT_FALSE(image->IsAnimating());
    EXPECT_FALSE(image->IsRegistered());
    EXPECT_FALSE(CChatImageUI::IsAnimationThreadRunning());
    EXPECT_EQ(DisplaySize(*image).cx, 30);
    EXPECT_EQ(DisplaySize(*image).cy, 20);
}

TEST_F(ChatImages, TheThreadStartsWithTheFirstAnimatedImageAndEndsWithTheLast) {
    OpenHost();
    const std::wstring gif = Animated(L"a.gif");
    EXPECT_FALSE(CChatImageUI::IsAnimationThreadRunning());
    CChatImageUI* first = Add(gif);
    EXPECT_TRUE(first->IsAnimating());
    EXPECT_TRUE(CChatImageUI::IsAnimationThreadRunning());
    Add(gif);
    EXPECT_EQ(CChatImageUI::GetRegisteredImageCount(), 2);
    // Removed controls are deleted from the window's next messages.
    layout->RemoveAt(0);
    vqtest::Pump();
    EXPECT_TRUE(CChatImageUI::IsAnimationThreadRunning());
    layout->RemoveAt(0);
    vqtest::Pump();
    EXPECT_EQ(CChatImageUI::GetRegisteredImageCount(), 0);
    EXPECT_FALSE(CChatImageUI::IsAnimationThreadRunning());
    // Adding one again starts it again.
    Add(gif);
    EXPECT_TRUE(CChatImageUI::IsAnimationThreadRunning());
    layout->RemoveAll();
    vqtest::Pump();
    EXPECT_FALSE(CChatImageUI::IsAnimationThreadRunning());
}

TEST_F(ChatImages, FramesRenderedByTheThreadReachTheScreen) {
    OpenHost();
    // 150 ms a frame, four frames of one colour each.
    CChatImageUI* image = Add(Animated(L"play.gif", 4, 15));
    ASSERT_TRUE(image->IsAnimating());
    EXPECT_TRUE(vqtest::PumpUntil([&] { return image->GetBlendedFrameCount() >= 4; }));
    // What the window shows is one of the frames' colours.
    const RECT pos = image->GetPos();
    COLORREF seen = CLR_INVALID;
    host->PaintOffscreen(320, 480, [&](HDC dc) { seen = ::GetPixel(dc, (pos.left + pos.right) / 2, pos.top + 20); });
    bool isFrameColour = false;
    for (int f = 0; f < 4; ++f) isFrameColour |= seen == tktest::GifPaletteColour(f * 37 + 1);
    EXPECT_TRUE(isFrameColour) << std::hex << seen;
}

// At the image's own size frames show as they are, and a frame with
// see-through pixels still lets the background show through them.
TEST_F(ChatImages, FramesAtTheImagesOwnSizeShowOverTheBackground) {
    OpenHost();
    layout->SetBkColor(0xFF204060);
    GifLook solid;
    solid.width = 48;
    solid.height = 32;
    solid.frames = 4;
    solid.delayCs = 10;
    GifLook halfClear = solid;
    halfClear.transparent = 0;
    halfClear.pixel = [](int frame, int x, int) { return static_cast<uint8_t>(x < 24 ? 0 : frame * 37 + 1); };
    const std::wstring paths[2] = {Gif(L"solid.gif", solid), Gif(L"halfclear.gif", halfClear)};
    CChatImageUI* images[2];
    for (int i = 0; i < 2; ++i) {
        images[i] = new CChatImageUI(nullptr);
        images[i]->SetFixedWidth(48);
        images[i]->SetFixedHeight(32);
        layout->Add(images[i]);
        host->Layout();
        images[i]->SetImagePath(paths[i].c_str());
    }
    ASSERT_TRUE(vqtest::PumpUntil(
        [&] { return images[0]->GetBlendedFrameCount() >= 3 && images[1]->GetBlendedFrameCount() >= 3; }));
    EXPECT_EQ(images[0]->GetRenderRect().right, 48);
    auto isFrameColour = [](COLORREF c) {
        for (int f = 0; f < 4; ++f)
            if (c == tktest::GifPaletteColour(f * 37 + 1)) return true;
        return false;
    };
    const RECT a = images[0]->GetPos(), b = images[1]->GetPos();
    COLORREF inSolid = CLR_INVALID, clearHalf = CLR_INVALID, drawnHalf = CLR_INVALID;
    host->PaintOffscreen(320, 480, [&](HDC dc) {
        inSolid = ::GetPixel(dc, a.left + 10, a.top + 10);
        clearHalf = ::GetPixel(dc, b.left + 10, b.top + 10);
        drawnHalf = ::GetPixel(dc, b.left + 40, b.top + 10);
    });
    EXPECT_TRUE(isFrameColour(inSolid)) << std::hex << inSolid;
    EXPECT_EQ(clearHalf, RGB(0x20, 0x40, 0x60)) << std::hex << clearHalf;
    EXPECT_TRUE(isFrameColour(drawnHalf)) << std::hex << drawnHalf;
}

TEST_F(ChatImages, StoppingWithResetShowsTheFirstFrameAndStopsRendering) {
    OpenHost();
    CChatImageUI* image = Add(Animated(L"stop.gif", 4, 10));
    ASSERT_TRUE(vqtest::PumpUntil([&] { return image->GetBlendedFrameCount() >= 3; }));
    image->StopAnimation(true);
    EXPECT_FALSE(image->IsAnimating());
    const RECT pos = image->GetPos();
    COLORREF seen = CLR_INVALID;
    host->PaintOffscreen(320, 480, [&](HDC dc) { seen = ::GetPixel(dc, (pos.left + pos.right) / 2, pos.top + 20); });
    EXPECT_EQ(seen, tktest::GifPaletteColour(1));
    const uint64_t blended = image->GetBlendedFrameCount();
    vqtest::PumpFor(400);
    EXPECT_LE(image->GetBlendedFrameCount(), blended + 1);
    // The thread still runs for the registered image; it only skips it.
    EXPECT_TRUE(CChatImageUI::IsAnimationThreadRunning());
}

TEST_F(ChatImages, ScaledImagesFitInto1080WithTheirAspectKept) {
    struct Case {
        int cx, cy, wantX, wantY;
    } cases[] = {{2000, 1000, 1080, 540}, {1000, 2000, 540, 1080}, {800, 600, 800, 600}, {1200, 1200, 1080, 1080}};
    for (const Case& c : cases) {
        CChatImageUI image(nullptr);
        ASSERT_TRUE(image.SetScaledImagePath(Still((L"s" + std::to_wstring(c.cx) + L".gif").c_str(), c.cx, c.cy).c_str()));
        EXPECT_FALSE(image.IsAnimating());
        EXPECT_EQ(DisplaySize(image).cx, c.wantX) << c.cx << "x" << c.cy;
        EXPECT_EQ(DisplaySize(image).cy, c.wantY) << c.cx << "x" << c.cy;
    }
    EXPECT_FALSE(CChatImageUI::IsAnimationThreadRunning());
}

TEST_F(ChatImages, APathThePolicyRefusesLeavesThePreviousImageAndPath) {
    ScriptedPolicy policy;
    policy.covered = [](const std::wstring& p) { return p.find(L"held") != std::wstring::npos; };
    policy.allowed = [](const std::wstring& p) { return p.find(L"released") != std::wstring::npos; };
    const std::wstring first = Still(L"first.gif", 30, 20);
    const std::wstring held = Still(L"held.gif", 70, 50);
    const std::wstring released = Still(L"held-released.gif", 90, 60);
    CChatImageUI image(&policy);
    ASSERT_TRUE(image.SetImagePath(first.c_str()));
    EXPECT_FALSE(image.SetImagePath(held.c_str()));
    EXPECT_EQ(std::wstring(image.GetImagePath().c_str()), first);
    EXPECT_EQ(DisplaySize(image).cx, 30);
    EXPECT_FALSE(image.SetScaledImagePath(held.c_str()));
    EXPECT_TRUE(image.GetScaledImagePath().IsEmpty());
    EXPECT_EQ(DisplaySize(image).cx, 30);
    // Covered and allowed passes.
    EXPECT_TRUE(image.SetImagePath(released.c_str()));
    EXPECT_EQ(DisplaySize(image).cx, 90);
}

TEST_F(ChatImages, CorruptGifsShowThePlaceholderAndStartNothing) {
    const std::vector<uint8_t> whole = tktest::MakeGif(GifLook());
    struct Case {
        const wchar_t* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {L"header-only.gif", std::vector<uint8_t>(whole.begin(), whole.begin() + 13)},
        {L"garbage.gif", {'G', 'I', 'F', '8', '9', 'a', 0xFF, 0xFF, 0xFF, 0xFF, 0x12, 0x34}},
        {L"empty.gif", {}},
    };
    OpenHost();
    for (const Case& c : cases) {
        ASSERT_TRUE(tktest::WriteBytes(dir + c.name, c.bytes));
        auto* image = new CChatImageUI(nullptr);
        layout->Add(image);
        EXPECT_FALSE(image->SetImagePath((dir + c.name).c_str())) << c.name;
        EXPECT_FALSE(image->IsAnimating()) << c.name;
        // The placeholder's size stands in for the image.
        EXPECT_EQ(DisplaySize(*image).cx, 60) << c.name;
        EXPECT_EQ(DisplaySize(*image).cy, 60) << c.name;
    }
    host->PaintOffscreen(320, 480);
    EXPECT_FALSE(CChatImageUI::IsAnimationThreadRunning());
}

TEST_F(ChatImages, AHugeAnimatedGifRendersAtMost1080Wide) {
    OpenHost();
    CChatImageUI* image = Add(Animated(L"huge.gif", 2, 10, 2400, 1200));
    ASSERT_TRUE(image->IsAnimated());
    const RECT render = image->GetRenderRect();
    EXPECT_EQ(render.right, 1080);
    EXPECT_EQ(render.bottom, 540);
    EXPECT_EQ(DisplaySize(*image).cx, 1080);
    EXPECT_EQ(DisplaySize(*image).cy, 540);
    // Painted at its 320 x 40 place, frames render at that size.
    host->PaintOffscreen(320, 480);
    EXPECT_EQ(image->GetRenderRect().right, 320);
    EXPECT_EQ(image->GetRenderRect().bottom, 40);
    EXPECT_TRUE(vqtest::PumpUntil([&] { return image->GetBlendedFrameCount() >= 2; }));
}

TEST_F(ChatImages, ImagesDeletedWhileTheThreadRendersThemGoCleanly) {
    OpenHost();
    const std::wstring gif = Animated(L"busy.gif", 8, 1, 400, 300);
    for (int round = 0; round < 5; ++round) {
        for (int i = 0; i < 6; ++i) Add(gif);
        vqtest::PumpFor(60);
        // One by one from the front while the thread is mid-round.
        while (layout->GetCount() > 0) {
            layout->RemoveAt(0);
            vqtest::Pump();
        }
        EXPECT_FALSE(CChatImageUI::IsAnimationThreadRunning());
        EXPECT_EQ(CChatImageUI::GetRegisteredImageCount(), 0);
    }
}

TEST_F(ChatImages, ReplacingAnAnimatedImageByAStillOneLeavesTheThread) {
    OpenHost();
    CChatImageUI* image = Add(Animated(L"anim.gif"));
    ASSERT_TRUE(CChatImageUI::IsAnimationThreadRunning());
    ASSERT_TRUE(image->SetImagePath(Still(L"still.gif", 20, 20).c_str()));
    EXPECT_FALSE(image->IsAnimating());
    EXPECT_FALSE(CChatImageUI::IsAnimationThreadRunning());
}

TEST_F(ChatImages, ClicksContextMenusAndTheContainersPointerNotices) {
    auto* container = new CChatImageContainerUI;
    container->SetName(L"box");
    container->SetFixedHeight(100);
    auto* image = new CChatImageUI(nullptr);
    image->SetName(L"pic");
    image->SetPadding({0, 0, 0, 60});  // the image takes the box's top 40 pixels
    container->Add(image);
    auto* root = new DuiLib::CVerticalLayoutUI;
    root->Add(container);
    host = std::make_unique<DuiHost>(root, 200, 200);
    // The desk's real pointer, wherever an earlier test left it, stays off the
    // window: Wine would report it over the box as one more mouse move.
    RECT placed{};
    ::GetWindowRect(host->GetHWND(), &placed);
    ::SetCursorPos(placed.right + 50, placed.bottom + 50);
    vqtest::Pump();
    host->notes.clear();
    EXPECT_EQ(image->GetControlFlags(), static_cast<UINT>(UIFLAG_SETCURSOR));
    EXPECT_EQ(container->GetInterface(L"ChatImageContainer"), container);
    host->MouseMove({50, 70});
    host->MouseMove({50, 150});
    host->Click({50, 20});
    POINT screen = {60, 20};
    ::ClientToScreen(host->GetHWND(), &screen);
    host->Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host->GetHWND()), MAKELPARAM(screen.x, screen.y));
    vqtest::Pump();
    std::vector<std::wstring> seen;
    for (const std::wstring& note : host->notes)
        if (note.rfind(L"windowinit", 0) != 0 && note.rfind(L"setfocus", 0) != 0) seen.push_back(note);
    // The image, a button, tells the pointer coming onto it as it is clicked.
    const std::vector<std::wstring> want = {L"mouseenter:box", L"mouseleave:box", L"mouseenter:pic", L"click:pic",
                                            L"contextmenu:pic"};
    EXPECT_EQ(seen, want);
    // A disabled image leaves the context menu to the button's own handling.
    image->SetEnabled(false);
    image->SetContextMenuUsed(true);
    host->notes.clear();
    host->Send(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host->GetHWND()), MAKELPARAM(screen.x, screen.y));
    vqtest::Pump();
    EXPECT_EQ(host->notes, std::vector<std::wstring>{L"menu:pic"});
}

}  // namespace
