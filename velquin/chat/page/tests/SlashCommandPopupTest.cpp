// The slash-command popup over the main window: rows per app and for the
// built-in commands, placed above the caret without taking the focus, and the
// keys a compose box forwards to it.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "chat/popups/CChatSlashCommandWnd.h"
#include "chat/services/CChatUIManager.h"
#include "container/CHVWndContainer.h"
#include "container/ChatPopupRequests.h"
#include "controls/CNewAvatarUI.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kBot[] = L"pollbot@bots.kovrano.test";
const char kMe[] = "ada.lind@chat.kovrano.test";  // the signed-in user

std::string N(const Text& text) { return std::string(text.GetString(), text.GetString() + text.GetLength()); }

// Writes what the popup tells it: "chosen <app>|<text>", "hidden", "before 1".
class Sink : public ISlashCommandWndSink {
public:
    void OnSlashCommandChosen(const Text& appId, const Text& fullText) override {
        calls.push_back("chosen " + N(appId) + "|" + N(fullText));
    }
    void OnSlashCommandPopupHidden() override { calls.push_back("hidden"); }
    void GetSlashCommandCaret(POINT& point, int& value) override {
        point = caret;
        value = 0;
    }
    void OnBeforeSlashCommandCommit(int final) override { calls.push_back("before " + std::to_string(final)); }
    std::vector<std::string> calls;
    POINT caret = {300, 500};
};

class SlashPopup : public pagetest::SampleMainWindowTest {
protected:
    SlashPopup() { chatTab = false; }
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        if (HasFatalFailure()) return;
        ::SetForegroundWindow(Main());
    }
    // Shows the popup for `commands` at the sink's caret and runs its fill timer.
    CChatSlashCommandWnd* Show(const std::vector<SlashCommandRecord>& commands, int withLastUsed = 0) {
        SlashCommandRequest request;
        request.withLastUsed = withLastUsed;
        request.sink = &sink;
        request.caret = sink.caret;
        request.commands = commands;
        request.sessionId = L"session-1";
        CHVWndContainer::GetInstance().ShowSlashCommandList(Main(), request);
        CChatSlashCommandWnd* popup = drivenwnd::WindowObject<CChatSlashCommandWnd>(L"q_chat_slash_command_wnd_class");
        if (popup && popup->FillTimer()) timers.Fire(popup->FillTimer());
        return popup;
    }
    static std::vector<int> Kinds(CChatSlashCommandWnd* popup) {
        std::vector<int> kinds;
        for (CChatSlashCommandItem* row : popup->Rows()) kinds.push_back(row->GetKind());
        return kinds;
    }
    static std::string SelectedText(CChatSlashCommandWnd* popup) {
        return popup->Selected() ? N(popup->Selected()->FullText()) : "";
    }

    Sink sink;
};

const SlashCommandRecord kPoll{kBot, L"start", L"Start a poll"};
const SlashCommandRecord kVote{kBot, L"vote", L"Vote"};
const SlashCommandRecord kMeet{Text(), L"/meet", L"Start a meeting"};
const SlashCommandRecord kGiphy{Text(), L"/giphy", L"Send a GIF"};
const SlashCommandRecord kNewPoll{kBot, L"new", L"Start a poll"};  // the sample's last used: "/poll new Lunch on Friday?"

TEST_F(SlashPopup, RowsComeUnderOneHeaderPerAppThenTheBuiltInHeader) {
    struct Case {
        std::vector<SlashCommandRecord> commands;
        std::vector<int> kinds;
    };
    const Case cases[] = {
        {{kPoll}, {1, 2}},
        {{kPoll, kVote}, {1, 2, 2}},
        {{kMeet, kPoll, kGiphy}, {1, 2, 5, 6, 6}},
        {{kMeet}, {5, 6}},
    };
    for (const Case& c : cases) {
        CChatSlashCommandWnd* popup = Show(c.commands);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Kinds(popup), c.kinds);
        // The last command is selected; headers other than the first are set apart.
        EXPECT_EQ(popup->Selected(), popup->Rows().back());
        for (size_t i = 0; i < popup->Rows().size(); ++i) {
            CChatSlashCommandItem* row = popup->Rows()[i];
            const bool header = row->GetKind() == 1 || row->GetKind() == 5;
            EXPECT_EQ(row->GetPadding().top, header && i > 0 ? 16 : 0) << i;
            // An app's initials stand on the colour of its id.
            if (row->GetKind() == 1) {
                auto* avatar = dynamic_cast<CNewAvatarUI*>(row->FindSubControl(L"ui_app_avatar"));
                ASSERT_NE(avatar, nullptr);
                EXPECT_EQ(avatar->GetAvatarBkColor(), GetColorForName(kBot));
            }
        }
    }
}

TEST_F(SlashPopup, ThePopupStandsAboveTheCaretWithoutTakingTheFocus) {
    CChatSlashCommandWnd* popup = Show({kMeet, kGiphy});
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(::IsWindowVisible(popup->GetHWND()));
    EXPECT_NE(::GetActiveWindow(), popup->GetHWND());
    EXPECT_EQ(::GetWindow(popup->GetHWND(), GW_OWNER), Main());
    RECT rect = {};
    ::GetWindowRect(popup->GetHWND(), &rect);
    EXPECT_LT(rect.bottom, sink.caret.y);
    EXPECT_EQ(rect.left, sink.caret.x);
    EXPECT_GE(rect.right - rect.left, 528);
    EXPECT_EQ(rect.bottom - rect.top, popup->ContentHeight());

    // Many commands: the popup stops at 307.
    std::vector<SlashCommandRecord> many(500, kMeet);
    popup = Show(many);
    EXPECT_EQ(popup->ContentHeight(), 307);
    EXPECT_EQ(popup->Selected(), popup->Rows().back());
}

TEST_F(SlashPopup, TabCommitsTheOnlyAppCommandAndCyclesThroughBuiltInOnes) {
    CChatSlashCommandWnd* popup = Show({kPoll});
    ASSERT_NE(popup, nullptr);
    // The app's own prefix leads the command.
    EXPECT_TRUE(popup->OnForwardedKey(VK_TAB, L"po"));
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"before 1", "chosen pollbot@bots.kovrano.test|poll start", "hidden"}));
    EXPECT_FALSE(::IsWindowVisible(popup->GetHWND()));

    sink.calls.clear();
    popup = Show({kMeet, kGiphy});
    EXPECT_EQ(SelectedText(popup), "/giphy ");
    popup->OnForwardedKey(VK_TAB, L"/");
    popup->OnForwardedKey(VK_TAB, L"/giphy ");
    popup->OnForwardedKey(VK_TAB, L"/meet ");
    const std::string me = kMe;
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"chosen " + me + "|/giphy ", "chosen " + me + "|/meet ",
                                                    "chosen " + me + "|/giphy "}));
    EXPECT_TRUE(::IsWindowVisible(popup->GetHWND()));
}

TEST_F(SlashPopup, ArrowsMoveAmongCommandsAndEnterCommits) {
    CChatSlashCommandWnd* popup = Show({kMeet, kGiphy});
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->OnForwardedKey(VK_UP, Text()));
    EXPECT_EQ(SelectedText(popup), "/meet ");
    popup->OnForwardedKey(VK_UP, Text());  // no wrapping: stays on the first
    EXPECT_EQ(SelectedText(popup), "/meet ");
    popup->OnForwardedKey(VK_DOWN, Text());
    EXPECT_EQ(SelectedText(popup), "/giphy ");
    EXPECT_TRUE(popup->OnForwardedKey(VK_HOME, Text()));
    EXPECT_EQ(SelectedText(popup), "/giphy ");
    popup->OnForwardedKey(VK_RETURN, Text());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"before 1", "chosen " + std::string(kMe) + "|/giphy ", "hidden"}));
    EXPECT_FALSE(popup->OnForwardedKey(VK_RETURN, Text()));  // hidden: keys go back to the box
}

// The command used last follows its title when it is still among the app
// commands listed, and only when asked for.
TEST_F(SlashPopup, TheLastUsedCommandFollowsOnlyWhileItIsListed) {
    struct Case {
        std::vector<SlashCommandRecord> commands;
        int withLastUsed;
        std::vector<int> kinds;
    } cases[] = {
        {{kNewPoll, kMeet}, 1, {1, 2, 5, 6, 3, 4}},
        {{kNewPoll}, 0, {1, 2}},
        {{kPoll, kMeet}, 1, {1, 2, 5, 6}},  // no longer listed
    };
    for (const Case& c : cases) {
        CChatSlashCommandWnd* popup = Show(c.commands, c.withLastUsed);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(Kinds(popup), c.kinds);
    }
    CChatSlashCommandWnd* popup = Show({kNewPoll}, 1);
    EXPECT_EQ(SelectedText(popup), "/poll new Lunch on Friday?");
    popup->OnForwardedKey(VK_RETURN, Text());
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"before 1", "chosen " + N(kBot) + "|/poll new Lunch on Friday?",
                                                    "hidden"}));
}

// A real pointer move over another command selects it and offers it to the
// compose box; each row is named by its texts and its place.
TEST_F(SlashPopup, HoverOffersTheRowAndRowsAreNamedByTheirPlace) {
    CChatSlashCommandWnd* popup = Show({kMeet, kGiphy});
    ASSERT_NE(popup, nullptr);
    const std::vector<CChatSlashCommandItem*> rows = popup->Rows();
    ASSERT_EQ(rows.size(), 3u);
    auto place = [](int position, int count) {
        Text text = LoadResString(61170);
        text.Replace(L"%1", std::to_wstring(position).c_str());
        text.Replace(L"%2", std::to_wstring(count).c_str());
        return N(text);
    };
    const std::string names[] = {N(LoadResString(8015)) + ", " + place(1, 3),
                                 "/meet, Start a meeting, " + place(2, 3), "/giphy, Send a GIF, " + place(3, 3)};
    for (size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(N(rows[i]->AccessibleName(int(i) + 1, 3)), names[i]) << i;
    DuiLib::TEventUI move = {};
    move.Type = DuiLib::UIEVENT_MOUSEMOVE;
    move.ptMouse = POINT{20, 20};
    rows[1]->DoEvent(move);
    EXPECT_EQ(popup->Selected(), rows[1]);
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"chosen " + std::string(kMe) + "|/meet "}));
    rows[1]->DoEvent(move);  // the pointer did not move again
    EXPECT_EQ(sink.calls.size(), 1u);
}

// No command to offer gives no popup: a shown one hides with its shadow and
// tells the sink, and Enter and Tab stay with the compose box; the next list
// with commands shows the popup again.
TEST_F(SlashPopup, AnEmptyListShowsNoPopupAndLeavesEnterAndTabToTheComposeBox) {
    struct Case {
        const char* what;
        bool shownBefore;
        std::vector<std::string> told;
    } cases[] = {{"first show", false, {}}, {"while shown", true, {"hidden"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.shownBefore) ASSERT_NE(Show({kMeet, kGiphy}), nullptr);
        sink.calls.clear();
        CChatSlashCommandWnd* popup = Show({});
        ASSERT_NE(popup, nullptr);
        EXPECT_FALSE(::IsWindowVisible(popup->GetHWND()));
        EXPECT_FALSE(CHVWndContainer::GetInstance().IsSlashCommandListVisible());
        HWND shadow = ::FindWindowW(L"QPLayeredWndFrameClass", nullptr);
        EXPECT_FALSE(shadow && ::IsWindowVisible(shadow));
        for (UINT key : {UINT(VK_RETURN), UINT(VK_TAB), UINT(VK_DOWN)}) EXPECT_FALSE(popup->OnForwardedKey(key, L"/")) << key;
        EXPECT_EQ(sink.calls, c.told);
    }
    CChatSlashCommandWnd* popup = Show({kMeet, kGiphy});
    ASSERT_TRUE(::IsWindowVisible(popup->GetHWND()));
    EXPECT_EQ(popup->Rows().size(), 3u);
    sink.calls.clear();
    EXPECT_TRUE(popup->OnForwardedKey(VK_RETURN, L"/"));
    EXPECT_EQ(sink.calls, (std::vector<std::string>{"before 1", "chosen " + std::string(kMe) + "|/giphy ", "hidden"}));
}

// The popup is as wide as its layout asks, never below 528; its corners are
// rounded to sit inside the shadow frame, which stands 14 beyond it.
TEST_F(SlashPopup, TheWidthFollowsTheLayoutAndTheCornersAreRoundedInsideTheShadow) {
    CChatSlashCommandWnd* popup = Show({kMeet, kGiphy});
    ASSERT_NE(popup, nullptr);
    auto* list = popup->GetPaintManager()->FindControl(L"list_slash_command");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetParent(), nullptr);
    struct Case {
        int layoutWidth;
        int width;
    } cases[] = {{0, 528}, {400, 528}, {600, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layoutWidth);
        list->GetParent()->SetFixedWidth(c.layoutWidth);
        popup = Show({kMeet, kGiphy});
        RECT rect = {};
        ::GetWindowRect(popup->GetHWND(), &rect);
        EXPECT_EQ(rect.right - rect.left, c.width);
        const int w = rect.right - rect.left, h = rect.bottom - rect.top;
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ASSERT_NE(::GetWindowRgn(popup->GetHWND(), region), ERROR);
        EXPECT_FALSE(::PtInRegion(region, 0, 0));
        EXPECT_FALSE(::PtInRegion(region, w - 1, h - 1));
        EXPECT_TRUE(::PtInRegion(region, w / 2, 0));
        EXPECT_TRUE(::PtInRegion(region, 0, h / 2));
        EXPECT_TRUE(::PtInRegion(region, 5, 5));
        ::DeleteObject(region);
        HWND shadow = ::FindWindowW(L"QPLayeredWndFrameClass", nullptr);
        ASSERT_NE(shadow, nullptr);
        RECT frame = {};
        ::GetWindowRect(shadow, &frame);
        EXPECT_EQ(frame.left, rect.left - 14);
        EXPECT_EQ(frame.right, rect.right + 14);
        EXPECT_EQ(frame.top, rect.top - 14);
        EXPECT_EQ(frame.bottom, rect.bottom + 14);
    }
}

// Near the work area's edge the popup is moved into it, and then raised two
// more pixels; "dpi_changed" places it again at the caret the sink gives now.
TEST_F(SlashPopup, ThePopupKeepsToTheWorkAreaAndFollowsTheCaretOnADpiChange) {
    CChatSlashCommandWnd* popup = Show({kMeet, kGiphy});
    ASSERT_NE(popup, nullptr);
    RECT free = {};
    ::GetWindowRect(popup->GetHWND(), &free);
    MONITORINFO monitor = {sizeof(monitor)};
    ASSERT_TRUE(::GetMonitorInfoW(::MonitorFromPoint(sink.caret, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT area = monitor.rcWork;
    sink.caret.x = area.right - 100;
    popup = Show({kMeet, kGiphy});
    RECT fitted = {};
    ::GetWindowRect(popup->GetHWND(), &fitted);
    EXPECT_EQ(fitted.right, area.right);
    EXPECT_EQ(fitted.right - fitted.left, free.right - free.left);
    EXPECT_EQ(fitted.top, free.top - 2);

    sink.caret = POINT{250, 450};
    popup->GetPaintManager()->SendNotify(popup->GetPaintManager()->GetRoot(), L"dpi_changed");
    RECT moved = {};
    ::GetWindowRect(popup->GetHWND(), &moved);
    EXPECT_EQ(moved.left, 250);
    EXPECT_EQ(moved.bottom - moved.top, free.bottom - free.top);
    EXPECT_EQ(moved.top, free.top - 50);
    EXPECT_TRUE(::IsWindowVisible(popup->GetHWND()));
}

// With the list's wrap option the arrows go round from one end to the other;
// Tab goes round whatever the option.
TEST_F(SlashPopup, ArrowsWrapOnlyWithTheListsWrapOption) {
    CChatSlashCommandWnd* popup = Show({kMeet, kGiphy});
    ASSERT_NE(popup, nullptr);
    auto* list = dynamic_cast<DuiLib::CListUI*>(popup->GetPaintManager()->FindControl(L"list_slash_command"));
    ASSERT_NE(list, nullptr);
    list->SetWrapSelect(true);
    ASSERT_EQ(SelectedText(popup), "/giphy ");
    popup->OnForwardedKey(VK_DOWN, Text());
    EXPECT_EQ(SelectedText(popup), "/meet ");
    EXPECT_EQ(list->GetScrollPos().cy, 0);
    popup->OnForwardedKey(VK_UP, Text());
    EXPECT_EQ(SelectedText(popup), "/giphy ");
    list->SetWrapSelect(false);
    popup->OnForwardedKey(VK_DOWN, Text());
    EXPECT_EQ(SelectedText(popup), "/giphy ");
}

// After the fill, a command whose text does not fit its row ends in an
// ellipsis and shows its whole text as tooltip; one that fits has neither.
TEST_F(SlashPopup, ACommandTooLongForItsRowEndsInAnEllipsisWithItsTextAsTooltip) {
    const SlashCommandRecord longOne{Text(), L"/long", Text(L"Does ") + Text(std::wstring(60, L'x').c_str()) +
                                                           L" and then a great deal more than a row can hold"};
    SlashCommandRequest request;
    request.sink = &sink;
    request.caret = sink.caret;
    request.commands = {kMeet, longOne};
    request.sessionId = L"session-1";
    CHVWndContainer::GetInstance().ShowSlashCommandList(Main(), request);
    CChatSlashCommandWnd* popup = drivenwnd::WindowObject<CChatSlashCommandWnd>(L"q_chat_slash_command_wnd_class");
    ASSERT_NE(popup, nullptr);
    drivenwnd::LayOut(popup->GetHWND(), popup->GetPaintManager());
    ASSERT_TRUE(timers.IsRunning(popup->FillTimer()));
    EXPECT_EQ(timers.ElapseOf(popup->FillTimer()), 20u);
    timers.Fire(popup->FillTimer());
    const std::vector<CChatSlashCommandItem*> rows = popup->Rows();
    ASSERT_EQ(rows.size(), 3u);
    struct Case {
        CChatSlashCommandItem* row;
        std::string tooltip;
    } cases[] = {{rows[1], ""}, {rows[2], N(rows[2]->PlainText())}};
    EXPECT_EQ(cases[1].tooltip.substr(0, 13), "/long - Does ");
    for (const Case& c : cases) {
        DuiLib::CLabelUI* label = c.row->GetPrefixLabel();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(N(Text(label->GetToolTip().GetData())), c.tooltip);
        EXPECT_EQ((label->GetTextStyle() & DT_END_ELLIPSIS) != 0, !c.tooltip.empty());
    }
}

// The chat UI manager's mark is set exactly while the slash popup shows:
// every hide of the reused window clears it, every show sets it again. The
// window going clears it too, and with it the rows.
TEST_F(SlashPopup, TheChatManagersMarkIsSetWhileThePopupShowsAndGoesWithItsWindow) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_NE(chat, nullptr);
    chat->slashListMarker = 0;
    CChatSlashCommandWnd* popup = Show({kMeet, kGiphy});
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(chat->slashListMarker, 1);
    const HWND shown = popup->GetHWND();
    struct Step {
        const char* what;
        std::function<void()> run;
        uint8_t marker;
    };
    const Step steps[] = {
        {"hide", [&] { popup->Hide(); }, 0},
        {"show again", [&] { Show({kMeet}); }, 1},
        {"owner deactivated", [&] { CHVWndContainer::GetInstance().HideSlashListOnDeactivate(nullptr); }, 0},
        {"show after deactivation", [&] { Show({kMeet, kGiphy}); }, 1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.run();
        EXPECT_EQ(popup->GetHWND(), shown);  // one window, reused
        EXPECT_EQ(::IsWindowVisible(shown) != FALSE, step.marker == 1);
        EXPECT_EQ(chat->slashListMarker, step.marker);
    }
    auto* list = dynamic_cast<DuiLib::CListUI*>(popup->GetPaintManager()->FindControl(L"list_slash_command"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetCount(), 3);
    HWND window = popup->GetHWND();
    ::DestroyWindow(window);
    EXPECT_EQ(chat->slashListMarker, 0);
    EXPECT_FALSE(::IsWindow(window));
    EXPECT_TRUE(popup->Rows().empty());
}

// Escape forwarded by the compose box, and the container hiding the input
// popups, both hide the popup with its shadow and tell the sink.
TEST_F(SlashPopup, EscapeOrTheContainerHideThePopupWithItsShadowAndTellTheSink) {
    for (bool byContainer : {false, true}) {
        SCOPED_TRACE(byContainer ? "container" : "escape");
        CChatSlashCommandWnd* popup = Show({kMeet, kGiphy});
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(::IsWindowVisible(popup->GetHWND()));
        HWND shadow = ::FindWindowW(L"QPLayeredWndFrameClass", nullptr);
        ASSERT_NE(shadow, nullptr);
        EXPECT_TRUE(::IsWindowVisible(shadow));
        sink.calls.clear();
        if (byContainer) CHVWndContainer::GetInstance().HideInputPopups();
        else EXPECT_TRUE(popup->OnForwardedKey(VK_ESCAPE, L"/m"));
        EXPECT_FALSE(::IsWindowVisible(popup->GetHWND()));
        EXPECT_FALSE(::IsWindowVisible(shadow));
        EXPECT_EQ(sink.calls, std::vector<std::string>{"hidden"});
        EXPECT_FALSE(CHVWndContainer::GetInstance().IsSlashCommandListVisible());
    }
}

}  // namespace
