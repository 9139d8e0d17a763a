// The emoji picker opened through the window container: its tabs for each
// opening, its sink, the delete bar and more menu, and the rules that close
// it.
#include "EmojiPickerFixture.h"
#include "chat/conversation/panel/UploadFileChooser.h"
#include "host/HostMessenger.h"
#include "menu/CDrawMenuItem.h"
#include "strings/ResourceStrings.h"

using namespace pickertest;

namespace {

class Picking : public EmojiPickerTest {};

class FixedChooser : public IUploadFileChooser {
public:
    bool Choose(HWND owner, LPOFNHOOKPROC, std::vector<Text>& paths) override {
        ++calls;
        asked = owner;
        if (!answer.IsEmpty()) paths.push_back(answer);
        return !answer.IsEmpty();
    }
    int calls = 0;
    HWND asked = nullptr;
    Text answer;
};

TEST_F(Picking, TheComposeBoxOpeningShowsEveryTabAboveTheButton) {
    RecordingSink sink;
    Open(sink);
    ASSERT_TRUE(::IsWindowVisible(PickerWindow()));
    EXPECT_EQ(::GetWindow(PickerWindow(), GW_OWNER), owner->GetHWND());
    wchar_t className[64] = {};
    ::GetClassNameW(PickerWindow(), className, 64);
    EXPECT_STREQ(className, L"QPEmojiSelectWndClass");
    EXPECT_EQ(Picker()->sink, &sink);
    EXPECT_EQ(Picker()->GetSessionId(), Text(sampleids::kBen));
    EXPECT_TRUE(Picker()->IsArrowDrawn());
    // Above the button, the bubble's arrow at its right end.
    RECT window = {};
    ::GetWindowRect(PickerWindow(), &window);
    // The bubble's arrow reaches 5 pixels over the button's top.
    EXPECT_LE(window.bottom, ButtonOnScreen().top + DuiLib::CHighDpi::ToPixel(5, Picker()));
    EXPECT_LT(window.top, ButtonOnScreen().top);
    EXPECT_EQ(Picker()->GetSide(), 3);
    for (const wchar_t* name : {L"tabbar", L"tab_unicode_emojis", L"tab_giphy", L"tab_custom_emojis",
                                L"tabbar_emoji_skin_tone", L"unicode_emojipanel"})
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown(L"delete_bar"));
    EXPECT_FALSE(Shown(L"option"));
    EXPECT_EQ(Find(L"tab_giphy")->GetToolTip(), LoadResString(10799).GetString());
    EXPECT_STREQ(Find(L"lb_emoji_panel_skin_tone")->GetText().GetData(), L"Skin tone:");
    // The content is 275 wide plus the container's inset, and 360 high.
    SIZE content = {};
    RECT client = {};
    ::GetClientRect(PickerWindow(), &client);
    EXPECT_GE(client.right, DuiLib::CHighDpi::ToPixel(275, Picker()));
    EXPECT_GE(client.bottom, DuiLib::CHighDpi::ToPixel(360, Picker()));
    (void)content;
}

TEST_F(Picking, TheExtraTabsFollowTheOpeningAndTheAccount) {
    struct Case {
        const char* name;
        int mode;
        const wchar_t* session;
        int extras, customOff, giphy;
        bool custom, gif;
    };
    const Case cases[] = {
        {"compose box", 0, sampleids::kBen, 1, 0, 1, true, true},
        {"reaction button", 2, sampleids::kBen, 1, 0, 1, false, false},
        {"SIP-call plug-in", 1, sampleids::kBen, 1, 0, 1, false, false},
        {"no session", 0, L"", 1, 0, 1, false, false},
        {"no extras", 0, sampleids::kBen, 0, 0, 1, false, false},
        {"custom emoji off", 0, sampleids::kBen, 1, 1, 1, false, true},
        {"no GIF search", 0, sampleids::kBen, 1, 0, 0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostMessenger& m = M();
        m.chat.emojiExtrasEnabled = c.extras;
        m.chat.customEmojiDisabled = c.customOff;
        m.chat.giphyEnabled = c.giphy;
        RecordingSink sink;
        sink.session = c.session;
        Open(sink, c.mode);
        EXPECT_EQ(Shown(L"tab_custom_emojis"), c.custom);
        EXPECT_EQ(Shown(L"tab_giphy"), c.gif);
        EXPECT_EQ(Picker()->IsCustomEmojiAllowed(), c.custom);
        EXPECT_EQ(Picker()->IsGifAllowed(), c.gif);
        if (!c.custom) EXPECT_TRUE(Picker()->IsUnicodeTabSelected());
        Picker()->Hide();
    }
}

TEST_F(Picking, TheReactionOpeningHasNoArrowAndStaysWhenTheMouseLeaves) {
    RecordingSink sink;
    Open(sink, 2, 1, 0);
    EXPECT_FALSE(Picker()->IsArrowDrawn());
    Picker()->StartHideTimer();
    EXPECT_FALSE(Picker()->hideTimerRunning);
    ::SendMessageW(PickerWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
    ::SendMessageW(PickerWindow(), WM_MOUSELEAVE, 0, 0);
    EXPECT_FALSE(Picker()->hideTimerRunning);
    EXPECT_TRUE(::IsWindowVisible(PickerWindow()));
    // Its collapse button takes the sink back to the reaction bar.
    Click(Find(L"btn_collapse"));
    EXPECT_EQ(sink.collapsed, 1);
}

TEST_F(Picking, OpeningForAnotherSinkClosesItForTheFirstOne) {
    RecordingSink first;
    RecordingSink second;
    Open(first);
    Open(second);
    EXPECT_EQ(first.closed, 1);
    EXPECT_EQ(second.closed, 0);
    EXPECT_EQ(Picker()->sink, &second);
    Picker()->Hide();
    EXPECT_EQ(second.closed, 1);
    EXPECT_EQ(Picker()->sink, nullptr);
    // A second hide tells nobody.
    Picker()->Hide();
    EXPECT_EQ(second.closed, 1);
}

// Each way of closing, and whether the busy picker (delete mode) stays.
TEST_F(Picking, EachClosingRuleClosesItUnlessBusyWhereBusyCounts) {
    struct Case {
        const char* name;
        bool closesWhenBusy;
        std::function<void(EmojiPickerTest&)> act;
    };
    auto toOwner = [](UINT message, WPARAM w = 0) {
        return [message, w](EmojiPickerTest& t) { ::SendMessageW(t.owner->GetHWND(), message, w, 0); };
    };
    const Case cases[] = {
        {"hover timer", true, [](EmojiPickerTest& t) { ::SendMessageW(t.PickerWindow(), WM_TIMER, 5106, 0); }},
        {"deactivation", false,
         [](EmojiPickerTest& t) { ::SendMessageW(t.PickerWindow(), WM_ACTIVATE, WA_INACTIVE, 0); }},
        {"mouse leaving, then the timer", false,
         [](EmojiPickerTest& t) {
             ::SendMessageW(t.PickerWindow(), WM_MOUSELEAVE, 0, 0);
             if (t.Picker()->hideTimerRunning) ::SendMessageW(t.PickerWindow(), WM_TIMER, 5106, 0);
         }},
        {"owner moved", true, toOwner(WM_MOVE)},
        {"owner sized", true, toOwner(WM_SIZE)},
        {"owner key", true, toOwner(WM_KEYDOWN, 'A')},
        {"owner click", true, toOwner(WM_LBUTTONUP)},
        {"owner right click", true, toOwner(WM_RBUTTONUP)},
        {"owner wheel", true, toOwner(WM_MOUSEWHEEL)},
        {"owner tilt", true, toOwner(WM_MOUSEHWHEEL)},
        {"Esc", true, [](EmojiPickerTest& t) { t.Key(VK_ESCAPE); }},
    };
    for (const Case& c : cases) {
        for (bool busy : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (busy ? " (busy)" : ""));
            RecordingSink sink;
            Open(sink);
            if (busy) Picker()->EnterDeleteMode();
            c.act(*this);
            const bool closes = !busy || c.closesWhenBusy;
            EXPECT_EQ(!::IsWindowVisible(PickerWindow()), closes);
            EXPECT_EQ(sink.closed, closes ? 1 : 0);
            Picker()->Hide();
        }
    }
}

// The owner taking the activation back (its compose box focused while Ctrl
// picks several emoji) leaves the picker open; another window closes it.
TEST_F(Picking, TheOwnerTakingTheActivationLeavesItOpen) {
    RecordingSink sink;
    Open(sink);
    ::SendMessageW(PickerWindow(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(owner->GetHWND()));
    EXPECT_TRUE(::IsWindowVisible(PickerWindow()));
    EXPECT_EQ(sink.closed, 0);
    tktest::DuiHost other(L"<Window><VerticalLayout/></Window>", nullptr, 100, 100);
    ::SendMessageW(PickerWindow(), WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(other.GetHWND()));
    EXPECT_FALSE(::IsWindowVisible(PickerWindow()));
    EXPECT_EQ(sink.closed, 1);
}

// The picker's own clicks and keys come through the message loop, where the
// owner's manager pre-translates the messages of the windows it owns: they
// leave the picker open.
TEST_F(Picking, ItsOwnClicksAndKeysThroughTheMessageLoopLeaveItOpen) {
    RecordingSink sink;
    Open(sink);
    const struct {
        UINT message;
        WPARAM wParam;
    } inputs[] = {{WM_LBUTTONUP, 0}, {WM_RBUTTONUP, 0}, {WM_KEYDOWN, 'A'}, {WM_MOUSEWHEEL, 0}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.message);
        ::PostMessageW(PickerWindow(), input.message, input.wParam, MAKELPARAM(30, 30));
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (DuiLib::CPaintManagerUI::TranslateMessage(&msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        EXPECT_TRUE(::IsWindowVisible(PickerWindow()));
        EXPECT_EQ(sink.closed, 0);
    }
}

TEST_F(Picking, TheFirstMoveInsideStopsTheHoverTimerAndLeavingStartsIt) {
    RecordingSink sink;
    Open(sink);
    Picker()->StartHideTimer();
    ASSERT_TRUE(Picker()->hideTimerRunning);
    ::SendMessageW(PickerWindow(), WM_MOUSEMOVE, 0, MAKELPARAM(30, 30));
    Pump();
    EXPECT_FALSE(Picker()->hideTimerRunning);
    ::SendMessageW(PickerWindow(), WM_MOUSELEAVE, 0, 0);
    EXPECT_TRUE(Picker()->hideTimerRunning);
    // Esc on a closed picker is not taken.
    Picker()->Hide();
    Key(VK_ESCAPE);
    EXPECT_EQ(sink.closed, 1);
}

TEST_F(Picking, TheDeleteButtonCountsTheMarkedEmoji) {
    RecordingSink sink;
    Open(sink);
    DuiLib::CControlUI* confirm = Find(L"btn_delete_confirm");
    ASSERT_NE(confirm, nullptr);
    const Text bare = LoadResString(10719);
    const struct {
        int count;
        Text text;
        bool enabled;
    } cases[] = {{0, bare, false}, {3, bare + L" (3)", true}, {1, bare + L" (1)", true}, {-2, bare, false}};
    for (const auto& c : cases) {
        Picker()->UpdateDeleteButton(c.count);
        EXPECT_STREQ(confirm->GetText().GetData(), c.text.GetString()) << c.count;
        EXPECT_EQ(confirm->IsEnabled(), c.enabled) << c.count;
    }
}

TEST_F(Picking, TheMoreMenuAddsThroughTheFileDialogOrEntersDeleteMode) {
    RecordingSink sink;
    Open(sink);
    Click(Find(L"tab_custom_emojis"));
    EXPECT_TRUE(Shown(L"option"));
    EXPECT_FALSE(Shown(L"tabbar_emoji_skin_tone"));
    EXPECT_FALSE(Shown(L"unicode_emojipanel"));
    // Without custom emoji the menu offers adding only.
    Picker()->ShowMoreMenu();
    EXPECT_EQ(Picker()->GetMoreMenu().GetItemCount(), 1);
    ASSERT_NE(Picker()->GetMoreMenu().FindItem(CEmojiSelectWnd::kAddCustomEmoji), nullptr);
    EXPECT_STREQ(Picker()->GetMoreMenu().FindItem(CEmojiSelectWnd::kAddCustomEmoji)->text.GetString(),
                 LoadResString(10678).GetString());
    Picker()->GetMoreMenu().Close();
    // The add command asks the dialog, owned by the picker, for one file.
    FixedChooser chooser;
    chooser.answer = L"C:\\pictures\\cat.png";
    IUploadFileChooser* previous = SetUploadFileChooser(&chooser);
    Picker()->OnMenuCommand(CEmojiSelectWnd::kAddCustomEmoji);
    EXPECT_EQ(chooser.calls, 1);
    EXPECT_EQ(chooser.asked, PickerWindow());
    SetUploadFileChooser(previous);
    // Delete mode swaps the tabs for the delete bar; cancel swaps back.
    Picker()->OnMenuCommand(CEmojiSelectWnd::kDeleteCustomEmoji);
    EXPECT_TRUE(Picker()->IsDeleteMode());
    EXPECT_FALSE(Shown(L"tab_container"));
    EXPECT_TRUE(Shown(L"delete_bar"));
    LayOut();
    Click(Find(L"btn_delete_cancel"));
    EXPECT_FALSE(Picker()->IsDeleteMode());
    EXPECT_TRUE(Shown(L"tab_container"));
    EXPECT_FALSE(Shown(L"delete_bar"));
    // Closing leaves delete mode too.
    Picker()->EnterDeleteMode();
    Picker()->Hide();
    EXPECT_FALSE(Picker()->IsDeleteMode());
}

TEST_F(Picking, LeftAndRightOnAFocusedTabStayWithTheTabsAndUpDownGoToThePanel) {
    RecordingSink sink;
    Open(sink);
    Find(L"tab_unicode_emojis")->SetFocus();
    const int before = Panel()->GetCursorItem();
    Key(VK_RIGHT);
    EXPECT_EQ(Panel()->GetCursorItem(), before);
    Key(VK_DOWN);
    // Down went to the panel: its cursor now stands on a cell.
    EXPECT_NE(Panel()->GetCurrentCell(), nullptr);
}

TEST_F(Picking, TheOwnerGoingAwayClosesItAndTheNextOwnerGetsANewWindow) {
    RecordingSink sink;
    Open(sink);
    owner.reset();
    EXPECT_EQ(sink.closed, 1);
    EXPECT_FALSE(::IsWindow(PickerWindow()));
    owner = std::make_unique<tktest::DuiHost>(
        L"<Window><VerticalLayout><Button name=\"emoji\" width=\"30\" height=\"30\"/></VerticalLayout></Window>",
        nullptr, 300, 300);
    RecordingSink next;
    Open(next);
    EXPECT_TRUE(::IsWindowVisible(PickerWindow()));
    EXPECT_EQ(::GetWindow(PickerWindow(), GW_OWNER), owner->GetHWND());
    EXPECT_NE(Panel(), nullptr);
}

}  // namespace
