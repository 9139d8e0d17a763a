// The reaction bar: its six reactions (defaults, recent, skin tone), the
// picks and the more button, the arrow keys and the rules that close it.
#include "ReactionPopupsFixture.h"
#include "chat/popups/CEmojiReactionSelectItem.h"
#include "chat/popups/CEmojiReactionSelectWindow.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/EmojiCodes.h"
#include "container/CHVWndContainer.h"

namespace reacttest {
namespace {

using Set = std::vector<Text>;

TEST(ReactionSet, DefaultsLeaveTheirPlacesToRecentEmoji) {
    const Set defaults = {L"d0", L"d1", L"d2", L"d3", L"d4", L"d5"};
    struct Case {
        const char* what;
        Set recent;
        Set shown;
    };
    const Case cases[] = {
        {"no recent emoji", {}, defaults},
        {"two recent", {L"r0", L"r1"}, {L"d0", L"d1", L"d2", L"d3", L"r0", L"r1"}},
        {"six recent", {L"r0", L"r1", L"r2", L"r3", L"r4", L"r5"}, {L"r0", L"r1", L"r2", L"r3", L"r4", L"r5"}},
        {"more than six", {L"r0", L"r1", L"r2", L"r3", L"r4", L"r5", L"r6"}, {L"r0", L"r1", L"r2", L"r3", L"r4", L"r5"}},
        // A default shown takes its equal out of the recent ones, so the
        // next default gets its place back.
        {"a recent default", {L"d0", L"r0"}, {L"d0", L"d1", L"d2", L"d3", L"d4", L"r0"}},
        {"the most recent is a default", {L"d2", L"r0", L"r1", L"r2", L"r3", L"r4"},
         {L"d2", L"r0", L"r1", L"r2", L"r3", L"r4"}},
    };
    for (const Case& c : cases) EXPECT_EQ(ComposeReactionSet(defaults, c.recent), c.shown) << c.what;
}

TEST(ReactionSet, TheDefaultsAreThumbsHeartPartyJoyClapAndSunglasses) {
    const Set codes = {L"1f44d", L"2764-fe0f", L"1f389", L"1f602", L"1f44f", L"1f60e"};
    EXPECT_EQ(DefaultReactionCodes(), codes);
    EXPECT_EQ(CodeSequenceToText(L"2764-fe0f"), Text(L"\u2764\uFE0F"));
    EXPECT_EQ(CodeSequenceToText(L"1f44d"), Text(L"\xD83D\xDC4D"));
}

class ReactionBar : public ReactionPopups {
protected:
    CEmojiReactionSelectWindow* Show() {
        CHVWndContainer::GetInstance().ShowReactionSelectWindow(&host->pm, &sink, Anchor());
        vqtest::Pump();
        return CHVWndContainer::GetInstance().GetReactionPicker();
    }
    // The characters the helper knows for a code sequence.
    static Text Known(const wchar_t* codes) {
        IEmojiItem* emoji = GetEmojiHelper()->FindEmojiByText(CodeSequenceToText(codes));
        return emoji ? emoji->GetEmojiText() : Text();
    }
    static std::vector<Text> Codes(CEmojiReactionSelectWindow* bar) {
        std::vector<Text> codes;
        for (CEmojiReactionSelectItem* cell : bar->Cells()) codes.push_back(cell->GetEffectiveCode());
        return codes;
    }
    Sink sink;
};

TEST_F(ReactionBar, OpensAboveTheButtonWithTheSixDefaultsAndTheOnesReactedMarked) {
    sink.reacted = {Known(L"1f389")};
    CEmojiReactionSelectWindow* bar = Show();
    ASSERT_NE(bar, nullptr);
    ASSERT_TRUE(bar->IsWindowVisible());
    ASSERT_EQ(bar->Cells().size(), 6u);
    std::vector<Text> defaults;
    for (const Text& code : DefaultReactionCodes()) defaults.push_back(Known(code.GetString()));
    EXPECT_EQ(Codes(bar), defaults);
    for (CEmojiReactionSelectItem* cell : bar->Cells())
        EXPECT_EQ(cell->IsSelected(), cell->GetEffectiveCode() == sink.reacted[0]) << N(cell->GetEffectiveCode());
    // Above the button, the more button last after the separator.
    RECT window = {};
    bar->GetWindowRect(&window);
    EXPECT_EQ(window.bottom, Anchor().top + 5) << "5 pixels over the button";
    ASSERT_NE(bar->GetMoreButton(), nullptr);
    EXPECT_EQ(bar->GetSeparator()->GetFixedWidth(), 1);
    EXPECT_GT(bar->GetMoreButton()->GetPos().left, bar->Cells().back()->GetPos().right);
    EXPECT_GT(bar->GetMoreButton()->GetPos().right - bar->GetMoreButton()->GetPos().left, 0) << "more button cut";
    EXPECT_FALSE(bar->Cells()[0]->GetToolTip().IsEmpty());
}

TEST_F(ReactionBar, APickGoesToTheSinkAndComesBackAsARecentReaction) {
    CEmojiReactionSelectWindow* bar = Show();
    ASSERT_TRUE(bar && bar->IsWindowVisible());
    const Text thumbs = bar->Cells()[0]->GetEffectiveCode();
    ClickAt(bar->GetHWND(), bar->Cells()[0]);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"selected " + N(thumbs)}));
    IEmojiItem* picked = GetEmojiHelper()->FindEmojiByText(thumbs);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(GetEmojiHelper()->GetRecentEmoji().front(), picked->GetShortName());

    // A recent emoji that is no default takes the last place, shown at once
    // while the bar is open, or at the next opening.
    const Text grinning = Known(L"1f600");
    ASSERT_FALSE(grinning.IsEmpty());
    GetEmojiHelper()->AddRecentEmoji(GetEmojiHelper()->FindEmojiByText(grinning)->GetShortName());
    EXPECT_EQ(Codes(bar).back(), grinning);
    bar->Hide();
    Text joy;
    for (const wchar_t* code : {L"1f604", L"1f60a", L"1f642", L"1f601", L"1f923"})
        if (joy.IsEmpty() && Known(code) != grinning) joy = Known(code);
    ASSERT_FALSE(joy.IsEmpty());
    GetEmojiHelper()->AddRecentEmoji(GetEmojiHelper()->FindEmojiByText(joy)->GetShortName());
    EXPECT_TRUE(bar->IsRefreshPending());
    Show();
    EXPECT_FALSE(bar->IsRefreshPending());
    const std::vector<Text> codes = Codes(bar);
    EXPECT_EQ(codes[4], joy);
    EXPECT_EQ(codes[5], grinning);
}

TEST_F(ReactionBar, WithASkinToneTheTonedVariantsShowAndAreReported) {
    CEmojiReactionSelectWindow* bar = Show();
    ASSERT_TRUE(bar && bar->IsWindowVisible());
    CEmojiHelper* helper = GetEmojiHelper();
    helper->SetSkinTone(L"1f3fd", 0);
    IEmojiItem* thumbs = helper->FindEmojiByText(CodeSequenceToText(L"1f44d"));
    ASSERT_NE(thumbs, nullptr);
    IEmojiItem* toned = helper->ApplySkinTone(thumbs);
    CEmojiReactionSelectItem* first = bar->Cells()[0];
    EXPECT_EQ(first->GetEmojiCode(), thumbs->GetEmojiText());
    EXPECT_EQ(first->GetVariantCode(), toned && toned != thumbs ? toned->GetEmojiText() : Text());
    EXPECT_TRUE(bar->Cells()[2]->GetVariantCode().IsEmpty()) << "a party popper has no tones";
    ClickAt(bar->GetHWND(), first);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"selected " + N(first->GetEffectiveCode())}));
    // The base emoji becomes the recent one.
    EXPECT_EQ(helper->GetRecentEmoji().front(), thumbs->GetShortName());
    helper->SetSkinTone(L"", 0);
    EXPECT_TRUE(first->GetVariantCode().IsEmpty());
}

TEST_F(ReactionBar, ArrowsWalkTheCellsToTheMoreButtonAndBack) {
    CEmojiReactionSelectWindow* bar = Show();
    ASSERT_TRUE(bar && bar->IsWindowVisible());
    const HWND window = bar->GetHWND();
    const std::vector<CEmojiReactionSelectItem*> cells = bar->Cells();
    ::SendMessageW(window, WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_TRUE(cells[0]->IsFocused()) << "Left on the first cell stays there";
    EXPECT_EQ(cells[0]->GetPicturePadding(), 0) << "the focused emoji grows";
    EXPECT_EQ(cells[1]->GetPicturePadding(), 3);
    for (int i = 1; i < 6; ++i) {
        ::SendMessageW(window, WM_KEYDOWN, i % 2 ? VK_RIGHT : VK_DOWN, 1);
        EXPECT_TRUE(cells[i]->IsFocused()) << i;
    }
    ::SendMessageW(window, WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_TRUE(bar->GetMoreButton()->IsFocused()) << "Down on the last cell moves to the more button";
    ::SendMessageW(window, WM_KEYDOWN, VK_RIGHT, 1);
    EXPECT_TRUE(cells[0]->IsFocused());
    bar->GetMoreButton()->SetFocus();
    ::SendMessageW(window, WM_KEYDOWN, VK_UP, 1);
    EXPECT_TRUE(cells[5]->IsFocused());
    ::SendMessageW(window, WM_KEYDOWN, VK_LEFT, 1);
    EXPECT_TRUE(cells[4]->IsFocused());
    EXPECT_TRUE(bar->IsWindowVisible()) << "arrows do not close the bar";
}

TEST_F(ReactionBar, TheMoreButtonHandsOverToTheSink) {
    CEmojiReactionSelectWindow* bar = Show();
    ASSERT_TRUE(bar && bar->IsWindowVisible());
    ClickAt(bar->GetHWND(), bar->GetMoreButton());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"more"}));
}

TEST_F(ReactionBar, LeavingClosesAfterASecondUnlessThePointerComesBack) {
    CEmojiReactionSelectWindow* bar = Show();
    ASSERT_TRUE(bar && bar->IsWindowVisible());
    const HWND window = bar->GetHWND();
    ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    EXPECT_TRUE(bar->IsMouseInside());
    ::SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(bar->hideTimerMs, 1000u);
    EXPECT_FALSE(bar->IsMouseInside());
    // Back within the second: the first move posts the stop.
    ::SendMessageW(window, WM_MOUSEMOVE, 0, MAKELPARAM(6, 6));
    vqtest::Pump();
    EXPECT_EQ(bar->hideTimerMs, 0u);
    ::SendMessageW(window, WM_MOUSELEAVE, 0, 0);
    ::SendMessageW(window, WM_TIMER, kHoverPopupHideTimer, 0);
    EXPECT_FALSE(bar->IsWindowVisible());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"closed"}));
    EXPECT_EQ(bar->sink, nullptr);
}

TEST_F(ReactionBar, TheOwnerWindowMovingClickingOrScrollingClosesIt) {
    for (UINT message : {WM_MOVE, WM_SIZE, WM_KEYDOWN, WM_LBUTTONUP, WM_RBUTTONUP, WM_MOUSEWHEEL, WM_MOUSEHWHEEL}) {
        CEmojiReactionSelectWindow* bar = Show();
        ASSERT_TRUE(bar && bar->IsWindowVisible());
        host->Send(message, 0, MAKELPARAM(1, 1));
        EXPECT_FALSE(bar->IsWindowVisible()) << message;
    }
    EXPECT_EQ(sink.calls.size(), 7u);
    // Deactivated for a window it does not own.
    CEmojiReactionSelectWindow* bar = Show();
    ::SendMessageW(bar->GetHWND(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(host->GetHWND()));
    EXPECT_FALSE(bar->IsWindowVisible());
    // The owner's other messages leave it open.
    Show();
    host->Send(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_TRUE(bar->IsWindowVisible());
}

TEST_F(ReactionBar, AnotherSinkTakesTheBarAndTheFirstIsToldItClosed) {
    Sink other;
    Show();
    CHVWndContainer::GetInstance().ShowReactionSelectWindow(&host->pm, &other, Anchor());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"closed"}));
    CEmojiReactionSelectWindow* bar = CHVWndContainer::GetInstance().GetReactionPicker();
    EXPECT_EQ(bar->sink, &other);
    // A pick that closes the bar in its own handler.
    ClickAt(bar->GetHWND(), bar->Cells()[1]);
    EXPECT_EQ(other.calls.size(), 1u);
    bar->Hide();
    EXPECT_EQ(other.calls.back(), "closed");
    // Events after the close go nowhere.
    ::SendMessageW(bar->GetHWND(), WM_TIMER, kHoverPopupHideTimer, 0);
    EXPECT_EQ(other.calls.size(), 2u);
}

// Asked for a message, the bar belongs to the row showing it: a pick reacts
// to that message. A message no row shows gets a bar for nobody.
TEST_F(ReactionBar, AskedForAMessageTheBarServesTheRowShowingIt) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const struct {
        const wchar_t* messageId;
        IEmojiReactionSelectWindowSink* sink;
    } cases[] = {{L"m2", nullptr}, {L"m1", manager.get()}};
    for (const auto& c : cases) {
        container.ShowReactionPicker(&host->pm, ReactionRequest{L"g@chat.test", c.messageId, Text()}, Anchor());
        vqtest::Pump();
        CEmojiReactionSelectWindow* bar = container.GetReactionPicker();
        ASSERT_TRUE(bar && bar->IsWindowVisible());
        EXPECT_EQ(bar->sink, c.sink) << N(c.messageId);
    }
    CEmojiReactionSelectWindow* bar = container.GetReactionPicker();
    const Text thumbs = bar->Cells()[0]->GetEffectiveCode();
    env.Log().Clear();
    ClickAt(bar->GetHWND(), bar->Cells()[0]);
    EXPECT_EQ(env.Log().ArgsOf("ThreadData.AddReaction"), L"g@chat.test,m1," + std::wstring(thumbs.GetString()));
}

}  // namespace
}  // namespace reacttest
