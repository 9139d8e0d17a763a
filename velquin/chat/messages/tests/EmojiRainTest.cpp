// The emoji rain over a message list: drops spawned and moved on a fixed
// random source and a hand-driven clock, the layer over a real list in a
// window, and a birthday wish arriving in the shown conversation.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ToolkitTestSupport.h"
#include "chat/messages/CEmojiRainLayer.h"
#include "chat/messages/tests/ConversationPanelFixture.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "host/HostMessenger.h"
#include "list/CListUIEx.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"

namespace {

// Hands out `values` in order, then `rest` for ever.
CEmojiRainLayer::RandomSource Sequence(std::vector<int> values, int rest) {
    size_t at = 0;
    return [values, rest, at]() mutable { return at < values.size() ? values[at++] : rest; };
}

RainDrop Drop(float x, float y, float speedX, float speedY, int sprite) {
    RainDrop drop;
    drop.x = x;
    drop.y = y;
    drop.speedX = speedX;
    drop.speedY = speedY;
    drop.sprite = sprite;
    drop.size = CEmojiRainLayer::kSpriteSizes[sprite];
    return drop;
}

void ExpectDrops(const std::vector<RainDrop>& expected, const std::vector<RainDrop>& got) {
    ASSERT_EQ(expected.size(), got.size());
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(expected[i].x, got[i].x);
        EXPECT_FLOAT_EQ(expected[i].y, got[i].y);
        EXPECT_NEAR(expected[i].speedX, got[i].speedX, 1e-5);
        EXPECT_FLOAT_EQ(expected[i].speedY, got[i].speedY);
        EXPECT_EQ(expected[i].sprite, got[i].sprite);
        EXPECT_EQ(expected[i].size, got[i].size);
    }
}

std::vector<RainDrop> EveryColumn(int count, int margin, int column, float y) {
    std::vector<RainDrop> drops;
    for (int k = 0; k < count; ++k) drops.push_back(Drop(static_cast<float>(k * column + margin), y, 0, 6, 0));
    return drops;
}

// A 330-pixel layer: usable width 300, margin 30, columns of 24 pixels.
TEST(EmojiRainDrops, ARowSpawnsFromTheRandomSourceAndNarrowLayersSpawnNothing) {
    struct Case {
        const char* name;
        int width;
        double probability;
        std::vector<int> values;
        int rest;
        std::vector<RainDrop> expected;
    };
    const std::vector<Case> cases = {
        // chance 30 <= 30; x 1 into column 0; speed 9; odd: drifts right by 500/1000 of a fifth.
        {"one drop drifting right", 330, 0.3, {30, 25, 500, 3, 1500, 1}, 99, {Drop(31, 10, 0.9f, 9, 1)}},
        {"the last column, drifting left",
         330,
         0.3,
         {99, 99, 99, 99, 99, 99, 99, 99, 99, 0, 47, 250, 4, 1250, 0},
         99,
         {Drop(269, 10, -0.375f, 7.5f, 0)}},
        // The default probability 0.18 lets 18 through, not 19.
        {"default probability", 330, -1, {19, 18, 0, 0, 0, 0, 0}, 99, {Drop(54, 10, 0, 6, 0)}},
        {"every column", 330, 1.0, {}, 0, EveryColumn(10, 30, 24, 10)},
        // Usable width 12: margin 1, columns of one pixel.
        {"42 pixels: one-pixel columns", 42, 1.0, {}, 0, EveryColumn(10, 1, 1, 10)},
        {"41 pixels: no column", 41, 1.0, {}, 0, {}},
        {"as wide as a sprite", 30, 1.0, {}, 0, {}},
        {"no width", 0, 1.0, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmojiRainLayer layer;
        layer.SetPos(RECT{0, 0, c.width, 400}, false);
        layer.SetRandomSource(Sequence(c.values, c.rest));
        layer.SpawnRow(10, c.probability);
        ExpectDrops(c.expected, layer.GetDrops());
    }
}

// The drop of "one drop drifting right" (x 31, y 10, speeds 0.9 and 9 per
// 33 ms) moved once, the last move at 0.
TEST(EmojiRainDrops, DropsMoveByWholeStepsOfTimeAndLeaveAtTheBottom) {
    struct Case {
        const char* name;
        int64_t now;
        int height;
        bool kept;
        float x, y;
    };
    const Case cases[] = {
        {"under a step", 32, 400, true, 31, 10},
        {"the clock went back", -5, 400, true, 31, 10},
        {"one step", 33, 400, true, 31.9f, 19},
        {"two steps", 66, 400, true, 32.8f, 28},
        {"ten steps", 330, 400, true, 40, 100},
        {"a long stall: one step", 331, 400, true, 31.9f, 19},
        {"reaching the height exactly", 33, 19, false, 0, 0},
        {"just above the bottom", 33, 20, true, 31.9f, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CEmojiRainLayer layer;
        layer.SetPos(RECT{0, 0, 330, c.height}, false);
        layer.SetRandomSource(Sequence({30, 25, 500, 3, 1500, 1}, 99));
        layer.SpawnRow(10, 0.3);
        ASSERT_EQ(layer.GetDrops().size(), 1u);
        layer.MoveDrops(c.now);
        if (!c.kept) {
            EXPECT_TRUE(layer.GetDrops().empty());
            continue;
        }
        ASSERT_EQ(layer.GetDrops().size(), 1u);
        EXPECT_FLOAT_EQ(layer.GetDrops()[0].x, c.x);
        EXPECT_FLOAT_EQ(layer.GetDrops()[0].y, c.y);
    }
}

// A list inside a vertical layout in a real window, the layer over it.
class EmojiRainLayerWindow : public chattest::ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        root = new DuiLib::CVerticalLayoutUI;
        top = new DuiLib::CControlUI;
        top->SetFixedHeight(40);
        list = new CListUIEx;
        root->Add(top);
        root->Add(list);
        host.reset(new tktest::DuiHost(root, 500, 400));
        host->Layout();
        layer.reset(new CEmojiRainLayer);
        // Timers of the started module (the call manager's tick) run all along.
        idleTimers = timers.RunningCount();
    }
    void TearDown() override {
        layer.reset();
        host.reset();
        ChatServicesFixture::TearDown();
    }
    // Timers fire and the window paints what they invalidated.
    void Frames(uint32_t ms) {
        for (uint32_t done = 0; done < ms; done += 16) {
            timers.Advance(std::min<uint32_t>(16, ms - done), 16);
            host->Layout();
            ::UpdateWindow(host->GetHWND());
        }
    }
    DuiLib::CVerticalLayoutUI* root = nullptr;
    DuiLib::CControlUI* top = nullptr;
    CListUIEx* list = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
    std::unique_ptr<CEmojiRainLayer> layer;
    size_t idleTimers = 0;
};

TEST_F(EmojiRainLayerWindow, TheLayerCoversItsListFollowsItsSizeAndLetsClicksThrough) {
    // A list with no container above it is not covered.
    CListUIEx lone;
    layer->AttachTo(&lone);
    EXPECT_EQ(layer->GetHost(), nullptr);

    layer->AttachTo(list);
    ASSERT_EQ(layer->GetHost(), list);
    EXPECT_EQ(root->GetItemIndex(layer.get()), 2) << "painted after the list";
    layer->Start();
    host->Layout();
    EXPECT_TRUE(layer->IsVisible());
    EXPECT_TRUE(::EqualRect(&layer->GetPos(), &list->GetPos()));
    top->SetFixedHeight(100);
    host->Layout();
    EXPECT_EQ(list->GetPos().top, 100);
    EXPECT_TRUE(::EqualRect(&layer->GetPos(), &list->GetPos()));
    const POINT middle = {250, 250};
    EXPECT_EQ(host->pm.FindControl(middle), list);
}

TEST_F(EmojiRainLayerWindow, ARainSpawnsForThreeSecondsThenEndsOnceTheLastDropHasLeft) {
    layer->AttachTo(list);
    ASSERT_TRUE(layer->LoadSprite(L"happy_birthday.png"));
    layer->Start();
    ASSERT_TRUE(layer->IsRunning());
    EXPECT_TRUE(layer->IsSpawning());
    EXPECT_EQ(timers.ElapseOf(timers.RunningIds().back()), CEmojiRainLayer::kFrameMs);
    // The first rows start inside the top 110 pixels.
    for (const RainDrop& drop : layer->GetDrops()) EXPECT_LE(drop.y, 110);
    const std::vector<RainDrop> first = layer->GetDrops();
    layer->Start();
    EXPECT_EQ(layer->GetDrops().size(), first.size()) << "a rain in progress is not restarted";

    size_t most = 0;
    for (int t = 0; t < 2900; t += 100) {
        Frames(100);
        most = std::max(most, layer->GetDrops().size());
        ASSERT_TRUE(layer->IsSpawning()) << t;
    }
    EXPECT_GT(most, first.size());
    Frames(200);
    EXPECT_FALSE(layer->IsSpawning());
    EXPECT_TRUE(layer->IsRunning()) << "the drops still falling";
    size_t left = layer->GetDrops().size();
    for (int t = 0; t < 5000 && layer->IsRunning(); t += 100) {
        Frames(100);
        EXPECT_LE(layer->GetDrops().size(), left) << "no new drops once spawning ended";
        left = layer->GetDrops().size();
    }
    EXPECT_FALSE(layer->IsRunning());
    EXPECT_FALSE(layer->IsVisible());
    EXPECT_TRUE(layer->GetDrops().empty());
    EXPECT_EQ(timers.RunningCount(), idleTimers);
    // The sprites stay: the next rain needs no new load.
    EXPECT_NE(layer->GetSpriteDC(0), nullptr);
    layer->Start();
    EXPECT_TRUE(layer->IsRunning());
}

TEST_F(EmojiRainLayerWindow, MinimisingTheWindowStopsTheRainAtTheNextTick) {
    layer->AttachTo(list);
    layer->Start();
    ASSERT_TRUE(layer->IsRunning());
    ::ShowWindow(host->GetHWND(), SW_MINIMIZE);
    Frames(16);
    EXPECT_FALSE(layer->IsRunning());
    EXPECT_FALSE(layer->IsVisible());
    EXPECT_TRUE(layer->GetDrops().empty());
}

// A picture that cannot be loaded leaves the layer without sprites: the
// rain runs its course unseen. Hidden with its list's container (another
// view shown), the layer stops at the next tick.
TEST_F(EmojiRainLayerWindow, WithoutAPictureTheRainRunsUnseenAndAHiddenLayerStops) {
    layer->AttachTo(list);
    EXPECT_FALSE(layer->LoadSprite(L"no-such-picture.png"));
    EXPECT_EQ(layer->GetSpriteDC(0), nullptr);
    EXPECT_EQ(layer->GetSpriteDC(1), nullptr);
    layer->Start();
    Frames(1000);
    EXPECT_TRUE(layer->IsRunning());
    EXPECT_FALSE(layer->GetDrops().empty());
    root->SetVisible(false);
    Frames(16);
    EXPECT_FALSE(layer->IsRunning());
    EXPECT_TRUE(layer->GetDrops().empty());
    EXPECT_EQ(timers.RunningCount(), idleTimers);
}

// Over a list with no height, or in a hidden window, nothing is painted and
// so no drop ever moves: the rain stops at the next tick instead of ticking
// for ever.
TEST_F(EmojiRainLayerWindow, ARainNobodyCanSeeStopsAtTheNextTick) {
    layer->AttachTo(list);
    for (bool emptyList : {true, false}) {
        SCOPED_TRACE(emptyList ? "list without height" : "hidden window");
        layer->Start();
        Frames(100);
        ASSERT_TRUE(layer->IsRunning());
        if (emptyList) top->SetFixedHeight(400);
        else ::ShowWindow(host->GetHWND(), SW_HIDE);
        host->Layout();
        if (emptyList) ASSERT_TRUE(::IsRectEmpty(&list->GetPos()));
        Frames(16);
        EXPECT_FALSE(layer->IsRunning());
        EXPECT_EQ(timers.RunningCount(), idleTimers);
        if (emptyList) top->SetFixedHeight(40);
        else ::ShowWindow(host->GetHWND(), SW_SHOWNOACTIVATE);
        host->Layout();
    }
}

TEST_F(EmojiRainLayerWindow, TheLayerOutlivesItsListAndItsWindow) {
    layer->AttachTo(list);
    layer->Start();
    root->Remove(list);  // the list is deleted; the layer leaves the layout
    tktest::Pump();
    EXPECT_EQ(layer->GetHost(), nullptr);
    EXPECT_LT(root->GetItemIndex(layer.get()), 0);
    EXPECT_FALSE(layer->IsRunning());
    layer->Start();  // runs its course unseen
    Frames(50);
    EXPECT_FALSE(layer->IsRunning());

    auto* second = new CListUIEx;
    root->Add(second);
    layer->AttachTo(second);
    ASSERT_EQ(layer->GetHost(), second);
    layer->Start();
    host.reset();  // the whole tree goes first
    EXPECT_EQ(layer->GetHost(), nullptr);
    EXPECT_FALSE(layer->IsRunning());
    layer.reset();
}

// The sample's launch group on screen in the main window: a birthday wish
// arriving there rains over its message list.
class EmojiRain : public chattest::ConversationPanelFixture {};

TEST_F(EmojiRain, ABirthdayWishInTheShownConversationRainsOverItsList) {
    // A controller without its panel plays nothing.
    CChatMsgController bare(nullptr, 0);
    bare.PlayEmojiRain(1);
    EXPECT_EQ(bare.emojiRain, nullptr);

    OpenPanel({L"n-3", L"n-5"});
    ASSERT_TRUE(GetMainFrameController()->OpenMainFrame());
    SetMainFrameLayoutMode(1);
    SetMainFrameCurrentPage(MainFramePage::Chat);
    ::SetActiveWindow(GetMainFrameController()->GetMainFrameHwnd());
    chat->OpenSession(chatui::kLaunch, 1);
    page->otherHosts[chatui::kLaunch] = controller.get();
    ASSERT_TRUE(chat->IsSessionVisibleToUser(chatui::kLaunch));

    ns_qumo_messager::qMessageInfo wish;
    wish.id = L"hb-launch";
    wish.sessionId = chatui::kLaunch;
    wish.senderJid = chatui::kBen;
    wish.body = L"Happy Birthday, Ada!";
    wish.time = Now();
    M().AddIncomingMessage(wish);
    RaiseNewMessage(chatui::kLaunch, L"hb-launch");

    CEmojiRainLayer* rain = controller->emojiRain;
    ASSERT_NE(rain, nullptr);
    ASSERT_TRUE(rain->IsRunning());
    CListUIEx* list = panel->GetMessageList();
    ASSERT_EQ(rain->GetHost(), list);
    host->Layout();
    EXPECT_TRUE(::EqualRect(&rain->GetPos(), &list->GetPos()));
    ASSERT_FALSE(rain->GetDrops().empty());

    // A drop's middle shows the picture's (opaque) middle over the rows.
    const RainDrop drop = rain->GetDrops().front();
    const RECT at = list->GetPos();
    const int x = at.left + static_cast<int>(drop.x) + drop.size / 2;
    const int y = at.top + static_cast<int>(drop.y) + drop.size / 2;
    const COLORREF picture = ::GetPixel(rain->GetSpriteDC(drop.sprite), drop.size / 2, drop.size / 2);
    COLORREF seen = CLR_INVALID;
    host->PaintOffscreen(600, 880, [&](HDC dc) { seen = ::GetPixel(dc, x, y); });
    EXPECT_EQ(seen, picture);
    rain->SetVisible(false);
    host->PaintOffscreen(600, 880, [&](HDC dc) { seen = ::GetPixel(dc, x, y); });
    EXPECT_NE(seen, picture) << "the list alone";
    rain->SetVisible(true);

    for (int t = 0; t < 2900; t += 100) {
        timers.Advance(100, 16);
        host->Layout();
        host->PaintOffscreen(600, 880);
    }
    EXPECT_TRUE(rain->IsSpawning());
    timers.Advance(200, 16);
    EXPECT_FALSE(rain->IsSpawning()) << "spawns for 3 s";
    for (int t = 0; t < 6000 && rain->IsRunning(); t += 100) {
        timers.Advance(100, 16);
        host->PaintOffscreen(600, 880);
    }
    EXPECT_FALSE(rain->IsRunning());
    EXPECT_FALSE(rain->IsVisible());
}

}  // namespace
