// The emoji and reaction buttons open the shared pickers of the window
// container on a rest or a click, and one reaction button serves both
// pickers in turn.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "ToolkitTestSupport.h"
#include "chat/conversation/compose/CEmojiReactionButtonHelper.h"
#include "chat/popups/CEmojiReactionSelectWindow.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "container/CHVWndContainer.h"

namespace {

class EmojiButtons : public chatui::ChatModuleTest {
protected:
    void SetUp() override {
        chatui::ChatModuleTest::SetUp();
        host = std::make_unique<tktest::DuiHost>(
            L"<Window><VerticalLayout><Button name=\"emoji\" width=\"30\" height=\"30\" padding=\"10,20,0,0\"/>"
            L"<Button name=\"react\" width=\"25\" height=\"25\"/></VerticalLayout></Window>",
            nullptr, 200, 120);
        emojiButton = host->Find(L"emoji");
        reactionButton = host->Find(L"react");
        ASSERT_NE(emojiButton, nullptr);
        ASSERT_NE(reactionButton, nullptr);
    }
    void TearDown() override {
        host.reset();
        chatui::ChatModuleTest::TearDown();
    }
    void Notify(DuiLib::CControlUI* button, const wchar_t* type) { host->pm.SendNotify(button, type); }
    CEmojiSelectWnd* Picker() { return CHVWndContainer::GetInstance().GetEmojiPicker(); }
    CEmojiReactionSelectWindow* ReactionPicker() { return CHVWndContainer::GetInstance().GetReactionPicker(); }
    bool EmojiPickerShownFor(IEmojiSelectWndSink* sink) { return Picker() && Picker()->IsShown() && Picker()->sink == sink; }
    bool ReactionPickerShownFor(IEmojiReactionSelectWindowSink* sink) {
        return ReactionPicker() && ReactionPicker()->IsShown() && ReactionPicker()->sink == sink;
    }

    std::unique_ptr<tktest::DuiHost> host;
    DuiLib::CControlUI* emojiButton = nullptr;
    DuiLib::CControlUI* reactionButton = nullptr;
};

// A rest shorter than its button's delay opens nothing, even when the
// pointer comes back; a whole rest opens the button's picker for its helper.
TEST_F(EmojiButtons, OnlyAWholeRestOnAButtonOpensItsPicker) {
    CEmojiButtonHelper emoji;
    emoji.SetEmojiButton(emojiButton);
    CEmojiReactionButtonHelper reaction;
    reaction.SetReactionButton(reactionButton);
    struct Case {
        const char* name;
        DuiLib::CControlUI* button;
        uint32_t delayMs;
        std::function<bool()> shown;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"emoji", emojiButton, 200, [&] { return EmojiPickerShownFor(&emoji); }, [&] { Picker()->Hide(); }},
        {"reaction", reactionButton, 500, [&] { return ReactionPickerShownFor(&reaction); },
         [&] { ReactionPicker()->Hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Notify(c.button, L"mouseenter");
        timers.Advance(c.delayMs - 1);
        Notify(c.button, L"mouseleave");
        timers.Advance(1000);
        EXPECT_FALSE(c.shown()) << "left before the delay";
        Notify(c.button, L"mouseenter");
        timers.Advance(c.delayMs - 1);
        EXPECT_FALSE(c.shown());
        timers.Advance(1);
        ASSERT_TRUE(c.shown());
        c.close();
    }
}

TEST_F(EmojiButtons, ARestOf200MsOpensTheEmojiPickerAtTheButton) {
    CEmojiButtonHelper helper;
    helper.SetEmojiButton(emojiButton);
    Notify(emojiButton, L"mouseenter");
    timers.Advance(200);
    ASSERT_TRUE(EmojiPickerShownFor(&helper));
    EXPECT_TRUE(helper.IsEmojiPickerShown());
    EXPECT_EQ(Picker()->mode, 0);
    EXPECT_EQ(Picker()->noAutoHide, 0);
    EXPECT_EQ(Picker()->skinned, 1);
    RECT screen = emojiButton->GetPos();
    ::MapWindowPoints(host->GetHWND(), nullptr, reinterpret_cast<POINT*>(&screen), 2);
    EXPECT_TRUE(tktest::SameRect(Picker()->anchor, screen)) << tktest::Show(Picker()->anchor);
    // Leaving the button starts the picker's auto-hide; coming back stops it.
    Notify(emojiButton, L"mouseleave");
    EXPECT_TRUE(Picker()->hideTimerRunning);
    Notify(emojiButton, L"mouseenter");
    EXPECT_FALSE(Picker()->hideTimerRunning);
    // The picker closing clears the shown state.
    Picker()->Hide();
    EXPECT_FALSE(helper.IsEmojiPickerShown());
}

TEST_F(EmojiButtons, AClickOpensAtOnceAndTheCloseCallbackHearsTheClose) {
    CEmojiButtonHelper helper;
    int closes = 0;
    helper.SetCloseCallback([](void* context) { ++*static_cast<int*>(context); }, &closes);
    helper.SetEmojiButton(emojiButton);
    Notify(emojiButton, L"click");
    timers.Advance(1);
    ASSERT_TRUE(EmojiPickerShownFor(&helper));
    helper.ShowEmojiPicker(false);
    EXPECT_FALSE(Picker()->IsShown());
    EXPECT_EQ(closes, 1);
    // Another button taken: the first one's events no longer reach it.
    helper.SetEmojiButton(reactionButton);
    Notify(emojiButton, L"click");
    timers.Advance(300);
    EXPECT_FALSE(Picker()->IsShown());
}

TEST_F(EmojiButtons, AReactionButtonOpensOnAClickAndAgainOnARest) {
    CEmojiReactionButtonHelper helper;
    helper.SetReactionButton(reactionButton);
    Notify(reactionButton, L"click");
    timers.Advance(1);
    ASSERT_TRUE(ReactionPickerShownFor(&helper));
    EXPECT_TRUE(helper.IsReactionWindowShown());
    Notify(reactionButton, L"mouseleave");
    EXPECT_EQ(ReactionPicker()->hideTimerMs, 1000u);
    Notify(reactionButton, L"mouseenter");
    EXPECT_EQ(ReactionPicker()->hideTimerMs, 0u);
    timers.Advance(500);  // opens again: still for this helper
    EXPECT_TRUE(ReactionPickerShownFor(&helper));
    ReactionPicker()->Hide();
    EXPECT_FALSE(helper.IsReactionWindowShown());
}

// Records the close notices a derived sink hears and whether they came from
// its own swap of the pickers.
class SwappingHelper : public CEmojiReactionButtonHelper {
public:
    void OnReactionWindowClosed() override {
        CEmojiReactionButtonHelper::OnReactionWindowClosed();
        closedBySwap.push_back(IsSwitchingPickers());
    }
    std::vector<bool> closedBySwap;
};

TEST_F(EmojiButtons, MoreEmojiLendsTheButtonToTheEmojiPickerUntilItCloses) {
    SwappingHelper helper;
    helper.SetReactionButton(reactionButton);
    helper.ShowReactionWindow(true);
    ASSERT_TRUE(ReactionPickerShownFor(&helper));
    helper.OnMoreEmoji();
    EXPECT_EQ(helper.closedBySwap, std::vector<bool>{true});
    EXPECT_FALSE(ReactionPicker()->IsShown());
    ASSERT_TRUE(EmojiPickerShownFor(&helper));
    EXPECT_EQ(Picker()->mode, 2);
    EXPECT_EQ(Picker()->noAutoHide, 1);
    EXPECT_EQ(Picker()->skinned, 0);
    EXPECT_EQ(helper.GetEmojiButton(), reactionButton);
    EXPECT_EQ(helper.GetReactionButton(), nullptr);
    // No hover in the reaction presentation: leaving does not hide it.
    Notify(reactionButton, L"mouseleave");
    EXPECT_FALSE(Picker()->hideTimerRunning);
    timers.Advance(1000);
    EXPECT_TRUE(Picker()->IsShown());
    Picker()->Hide();
    EXPECT_EQ(helper.GetReactionButton(), reactionButton);
    EXPECT_EQ(helper.GetEmojiButton(), nullptr);
    Notify(reactionButton, L"click");
    timers.Advance(1);
    EXPECT_TRUE(ReactionPickerShownFor(&helper));
    EXPECT_FALSE(Picker()->IsShown());
}

TEST_F(EmojiButtons, BackToReactionsReopensTheReactionPicker) {
    SwappingHelper helper;
    helper.SetReactionButton(reactionButton);
    helper.ShowReactionWindow(true);
    helper.OnMoreEmoji();
    helper.OnBackToReactions();
    EXPECT_FALSE(Picker()->IsShown());
    EXPECT_TRUE(ReactionPickerShownFor(&helper));
    EXPECT_EQ(helper.GetReactionButton(), reactionButton);
    EXPECT_FALSE(helper.IsSwitchingPickers());
}

TEST_F(EmojiButtons, DestroyingAHelperHidesItsPickerWithoutCallingItBack) {
    {
        CEmojiReactionButtonHelper helper;
        helper.SetReactionButton(reactionButton);
        helper.ShowReactionWindow(true);
        ASSERT_TRUE(ReactionPickerShownFor(&helper));
    }
    EXPECT_FALSE(ReactionPicker()->IsShown());
    EXPECT_EQ(ReactionPicker()->sink, nullptr);
    {
        CEmojiButtonHelper helper;
        helper.SetEmojiButton(emojiButton);
        helper.ShowEmojiPicker(true);
    }
    EXPECT_FALSE(Picker()->IsShown());
    EXPECT_EQ(Picker()->sink, nullptr);
}

TEST_F(EmojiButtons, AButtonDestroyedFirstIsForgotten) {
    CEmojiReactionButtonHelper helper;
    helper.SetReactionButton(reactionButton);
    helper.SetEmojiButton(emojiButton);
    Notify(reactionButton, L"mouseenter");
    host.reset();
    EXPECT_EQ(helper.GetReactionButton(), nullptr);
    EXPECT_EQ(helper.GetEmojiButton(), nullptr);
    timers.Advance(600);  // the hover timer died with the button
    EXPECT_TRUE(ReactionPicker() == nullptr || !ReactionPicker()->IsShown());
    helper.ShowReactionWindow(true);  // no button: nothing
    helper.ShowEmojiPicker(true);
    EXPECT_FALSE(helper.IsReactionWindowShown());
    EXPECT_FALSE(helper.IsEmojiPickerShown());
}

}  // namespace
