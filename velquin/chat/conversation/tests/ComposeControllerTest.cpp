// The compose-box controller: its shortcuts and style toggles on a real
// rich edit driven by its input handler, the range clean-up of the send
// paths, the lists it opens for the session host and the menu all boxes
// share.
#include <gtest/gtest.h>
#include <richedit.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuPicture.h"
#include "ToolkitTestSupport.h"
#include "chat/conversation/compose/CChatInputBoxHelper.h"
#include "chat/page/CPageSessionHost.h"
#include "chat/services/CSessionEditInputHandler.h"
#include "chat/services/tests/ChatTestSupport.h"
#include "chat/services/tests/ComposeBoxWindow.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CEmojiHelper.h"
#include "container/CHVWndContainer.h"
#include "menu/CSafeDrawMenu.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using composetest::ShowStyles;

std::string ShowMentions(const std::vector<ComposeMention>& mentions) {
    std::string s;
    for (const ComposeMention& m : mentions)
        s += "[" + std::to_string(m.start) + "," + std::to_string(m.last) + "]t" + std::to_string(m.type) + " ";
    return s;
}

ComposeMention Mention(int32_t start, int32_t last, int32_t type = 1) {
    ComposeMention m;
    m.id = L"m";
    m.start = start;
    m.last = last;
    m.type = type;
    return m;
}

TEST(ComposeRanges, MentionsAreRemovedWholeWhenTheyLeaveTheText) {
    struct Case {
        const wchar_t* text;
        std::vector<ComposeMention> before;
        const char* after;
    };
    const Case cases[] = {
        // A mention reaching past a 10-character text goes instead of being
        // shortened; negative bounds go too.
        {L"0123456789", {Mention(3, 10), Mention(0, 2), Mention(9, 9)}, "[0,2]t1 [9,9]t1 "},
        {L"0123456789", {Mention(-1, 4), Mention(4, -1), Mention(10, 12)}, ""},
        {L"", {Mention(0, 0)}, ""},
    };
    for (const Case& c : cases) {
        std::vector<ComposeMention> mentions = c.before;
        ClipMentionRanges(c.text, mentions);
        EXPECT_EQ(c.after, ShowMentions(mentions)) << ShowMentions(c.before);
    }
}

TEST(ComposeRanges, ShiftsMoveWhatFollowsThePosition) {
    struct Case {
        int delta, position;
        StyleRange range;
        const char* style;    // the style range after the shift
        const char* mention;  // the same range as a mention
    };
    const Case cases[] = {
        // A range straddling the position: a style keeps it, a mention goes.
        {2, 5, {2, 8}, "1:[2,8] ", ""},
        {2, 5, {6, 9}, "1:[4,7] ", "[4,7]t1 "},
        // Ending at the position: both stay.
        {2, 5, {1, 5}, "1:[1,5] ", "[1,5]t1 "},
        // Characters inserted before (a negative delta) move it right.
        {-3, 0, {2, 4}, "1:[5,7] ", "[5,7]t1 "},
        // Moving before the text's start: it goes.
        {7, 5, {6, 9}, "1:", ""},
        // One character keeps its place in the text (its end is its start).
        {2, 5, {7, 7}, "1:[5,5] ", "[5,5]t1 "},
    };
    for (const Case& c : cases) {
        TextStyleMap styles = {{1, {c.range}}};
        ShiftStyleRangesAt(styles, c.delta, c.position);
        std::vector<ComposeMention> mentions = {Mention(c.range.start, c.range.end)};
        EXPECT_EQ(c.delta, ShiftMentionRangesAt(mentions, c.delta, c.position));
        const std::string where = "[" + std::to_string(c.range.start) + "," + std::to_string(c.range.end) + "] by " +
                                  std::to_string(c.delta) + " at " + std::to_string(c.position);
        EXPECT_EQ(std::string(c.style), ShowStyles(styles).substr(0, std::string(c.style).size())) << where;
        EXPECT_EQ(c.mention, ShowMentions(mentions)) << where;
    }
    // A range that no longer fits takes its duplicates along, not others.
    TextStyleMap styles = {{2, {{6, 8}, {1, 2}, {6, 8}}}};
    ShiftStyleRangesAt(styles, 7, 5);
    EXPECT_EQ("2:[1,2] ", ShowStyles(styles));
}

// The session's conversation as the controller sees it: its window and the
// lists and files it is asked for.
class RecordingHost : public CPageSessionHost {
public:
    HWND GetHostWindow() override { return window; }
    int ShowMentionList(const Text& typed, IAtListWndSink* sink) override {
        calls.push_back(L"members '" + std::wstring(typed.c_str()) + (sink ? L"' sink" : L"'"));
        return 1;
    }
    int ShowChannelMentionList(const Text& typed, IAtListWndSink* sink) override {
        calls.push_back(L"channels '" + std::wstring(typed.c_str()) + (sink ? L"' sink" : L"'"));
        return 1;
    }
    void SendFile(const Text& path, const Text& threadId) override {
        calls.push_back(L"file " + std::wstring(path.c_str()) + L" " + threadId.c_str());
    }
    HWND window = nullptr;
    std::vector<std::wstring> calls;
};

const wchar_t kSession[] = L"compose-test-session";

class ComposeController : public chatui::ChatModuleTest {
protected:
    void SetUp() override {
        chatui::ChatModuleTest::SetUp();
        window = std::make_unique<tktest::DuiHost>(
            L"<Window><VerticalLayout><RichEdit name=\"box\" height=\"80\" multiline=\"true\"/>"
            L"<Button name=\"emoji\" width=\"30\" height=\"30\"/></VerticalLayout>"
            L"</Window>",
            nullptr, 400, 120);
        edit = static_cast<DuiLib::CRichEditUI*>(window->Find(L"box"));
        ASSERT_NE(edit, nullptr);
        host.window = window->GetHWND();
        page->otherHosts[kSession] = &host;
        handler = std::make_unique<CSessionEditInputHandler>(&helper, edit, nullptr);
        handler->AttachEdit(edit);
        helper.Init(kSession, edit, handler.get());
        edit->SetFocus();
    }
    void TearDown() override {
        helper.Detach();
        handler->DetachEdit();
        handler.reset();
        page->otherHosts.erase(kSession);
        window.reset();
        chatui::ChatModuleTest::TearDown();
    }
    void Type(const std::wstring& text) {
        for (wchar_t ch : text) window->Send(WM_CHAR, ch, 1);
    }
    // A key going down while `modifiers` are held; whether the controller
    // took it.
    bool Press(UINT vk, std::initializer_list<int> modifiers = {}) {
        tktest::HeldKeys held(modifiers);
        bool handled = false;
        helper.MessageHandler(WM_KEYDOWN, vk, 1, handled);
        return handled;
    }
    std::string Styles() {
        FontStyleMap styles;
        handler->GetFontStyles(styles);
        return ShowStyles(styles);
    }
    std::wstring BoxText() { return edit->GetText().GetData(); }
    int RobotLookups() {
        int n = 0;
        for (const HostCallLog::Call& call : env.Log().Calls()) n += call.name == "Messenger.GetSessionRobots";
        return n;
    }
    void FireTimers() {
        for (UINT_PTR id : timers.RunningIds()) timers.Fire(id);
    }

    std::unique_ptr<tktest::DuiHost> window;
    DuiLib::CRichEditUI* edit = nullptr;
    RecordingHost host;
    CChatInputBoxHelper helper;
    std::unique_ptr<CSessionEditInputHandler> handler;
};

TEST_F(ComposeController, BoldCoversTheWholeSelectionUnlessAllOfItIsBold) {
    Type(L"hello world");
    edit->SetSel(0, 5);
    window->Send(WM_KEYDOWN, 'B', 1);  // without Ctrl: typing, not a toggle
    EXPECT_EQ("", Styles());
    EXPECT_TRUE(Press('B', {VK_CONTROL}));
    EXPECT_EQ("1:[0,4] ", Styles());
    EXPECT_TRUE(helper.GetSelectionStyles().bold);
    // Partly bold: the whole selection becomes bold.
    edit->SetSel(0, 11);
    EXPECT_FALSE(helper.GetSelectionStyles().bold);
    EXPECT_TRUE(Press('B', {VK_CONTROL}));
    EXPECT_EQ("1:[0,10] ", Styles());
    // All bold: the toggle removes it.
    EXPECT_TRUE(Press('B', {VK_CONTROL}));
    EXPECT_EQ("1: ", Styles());
    EXPECT_FALSE(helper.GetSelectionStyles().bold);
    // Strike-out needs Shift too (Ctrl+X alone is the edit's cut).
    edit->SetSel(6, 11);
    EXPECT_FALSE(Press('X', {VK_CONTROL}));
    EXPECT_TRUE(Press('X', {VK_CONTROL, VK_SHIFT}));
    EXPECT_EQ("1: 3:[6,10] ", Styles());
    EXPECT_EQ(L"hello world", BoxText());
    // An empty selection at p reports (p, p): what is typed there is bold.
    edit->SetSel(5, 5);
    EXPECT_TRUE(Press('B', {VK_CONTROL}));
    Type(L"!");
    EXPECT_EQ(L"hello! world", BoxText());
    edit->SetSel(5, 6);
    EXPECT_TRUE(helper.GetSelectionStyles().bold);
}

// Ctrl+I also makes a tab character: the box refuses it for 50 ms.
TEST_F(ComposeController, ItalicHoldsTheBoxReadOnlyUntilItsTimer) {
    Type(L"ab");
    edit->SetSel(0, 2);
    EXPECT_TRUE(Press('I', {VK_CONTROL}));
    EXPECT_EQ("2:[0,1] ", Styles());
    EXPECT_TRUE(edit->IsReadOnly());
    edit->SetSel(2, 2);
    Type(L"\t");
    EXPECT_EQ(L"ab", BoxText());
    FireTimers();
    EXPECT_FALSE(edit->IsReadOnly());
    Type(L"c");
    EXPECT_EQ(L"abc", BoxText());
}

TEST_F(ComposeController, OnlyItsShortcutsAreTaken) {
    struct Case {
        UINT vk;
        std::initializer_list<int> modifiers;
        bool taken;
    };
    const Case cases[] = {
        {VK_RETURN, {}, false},
        {VK_RETURN, {VK_SHIFT}, true},
        {'V', {VK_CONTROL, VK_MENU}, false},
        {'V', {VK_CONTROL}, true},
        {'X', {VK_CONTROL}, false},
        {'8', {VK_CONTROL}, false},
        {VK_TAB, {}, false},  // no style bar shows
        {'B', {VK_SHIFT}, false},
    };
    // Ctrl+V pastes: nothing is on the clipboard.
    if (::OpenClipboard(window->GetHWND())) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    for (const Case& c : cases) EXPECT_EQ(c.taken, Press(c.vk, c.modifiers)) << c.vk;
    // Shift+Enter made a line break; nothing else typed.
    EXPECT_EQ(L"\r", BoxText().substr(0, 1));
    EXPECT_EQ(std::wstring::npos, BoxText().find_first_not_of(L"\r\n"));
    // Without the focus nothing is taken.
    window->pm.SetFocus(nullptr);
    EXPECT_FALSE(Press('B', {VK_CONTROL}));
}

TEST_F(ComposeController, ABulletOnTheLastLineReachesTheTextEnd) {
    Type(L"one");
    EXPECT_TRUE(Press(VK_RETURN, {VK_SHIFT}));
    Type(L"two three");
    edit->SetSel(7, 7);
    EXPECT_TRUE(Press('8', {VK_CONTROL, VK_SHIFT}));
    EXPECT_TRUE(helper.GetSelectionStyles().bulletList);
    EXPECT_EQ("4:[4,12] ", Styles());
    edit->SetSel(1, 1);
    EXPECT_FALSE(helper.GetSelectionStyles().bulletList);
}

TEST_F(ComposeController, ResetLeavesPlainTextInTheEditsOwnFontHeight) {
    Type(L"one two");
    CHARFORMAT2W before = {};
    before.cbSize = sizeof(before);
    edit->SetSelAll();
    edit->GetSelectionCharFormat(before);
    helper.ApplyStyleRangesToEdit({{1, {{0, 2}}}, {2, {{4, 6}}}, {3, {{0, 6}}}, {4, {{0, 6}}}}, true);
    EXPECT_EQ("1:[0,2] 2:[4,6] 3:[0,6] 4:[0,6] ", Styles());
    edit->SetSel(0, 1);
    FontStyleStates shown = helper.GetSelectionStyles();
    EXPECT_TRUE(shown.bold && shown.strikeout && shown.bulletList && !shown.italic);
    helper.ResetCharFormat();
    edit->SetSelAll();
    shown = helper.GetSelectionStyles();
    EXPECT_FALSE(shown.bold || shown.italic || shown.strikeout || shown.bulletList);
    CHARFORMAT2W after = {};
    after.cbSize = sizeof(after);
    edit->GetSelectionCharFormat(after);
    EXPECT_TRUE(after.dwMask & CFM_SIZE);
    EXPECT_EQ(before.yHeight, after.yHeight);
    EXPECT_EQ(0u, after.dwEffects & (CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT));
}

TEST_F(ComposeController, MergedStylesJoinTheHandlersAndShowInTheBox) {
    Type(L"abcdefgh");
    helper.ApplyStyleRangesToEdit({{1, {{0, 1}}}}, true);
    // The input handler's paste of formatted text hands styles over.
    helper.ApplyFontStyles({{1, {{1, 3}}}, {2, {{5, 6}}}});
    EXPECT_EQ("1:[0,3] 2:[5,6] ", Styles());
    edit->SetSel(5, 7);
    EXPECT_TRUE(helper.GetSelectionStyles().italic);
}

// The edit's "selectchanged" brings the style bar 200 ms later over a
// selection, and takes it away once nothing is selected.
TEST_F(ComposeController, TheStyleBarFollowsTheSelection) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    Type(L"hello");
    FireTimers();
    edit->SetSel(0, 3);
    EXPECT_FALSE(container.IsFontStyleWindowVisible());
    FireTimers();
    EXPECT_TRUE(container.IsFontStyleWindowVisible());
    edit->SetSel(3, 3);
    FireTimers();
    EXPECT_FALSE(container.IsFontStyleWindowVisible());
}

TEST_F(ComposeController, BuiltInCommandsAreOfferedByTheirStart) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    struct Case {
        const wchar_t* typed;
        bool shown;
    };
    const Case cases[] = {
        {L"me", true},
        {L"ME", true},
        {L"meet", true},
        {L"meetx", false},  // longer than the command
        {L"ca", false},     // no phone calls without the plug-in
        {L"", true},
    };
    for (const Case& c : cases) {
        helper.SetSlashCommandListVisible(false);
        helper.OnSlashCommandTyped(c.typed);
        EXPECT_FALSE(container.IsSlashCommandListVisible()) << "before the pause: " << c.typed;
        FireTimers();
        EXPECT_EQ(c.shown, container.IsSlashCommandListVisible()) << c.typed;
    }
    // The session's own commands are looked up until the list is forced;
    // from then on the list goes to the popup whatever it holds (the popup
    // shows no empty strip) and the built-in commands still match.
    const int asked = RobotLookups();
    EXPECT_GT(asked, 0);
    helper.SetSlashCommandListVisible(false);
    helper.OnSlashCommandTypedRaw(L"zz");
    FireTimers();
    EXPECT_FALSE(container.IsSlashCommandListVisible());
    helper.OnSlashCommandTyped(L"Me");
    FireTimers();
    EXPECT_TRUE(container.IsSlashCommandListVisible());
    EXPECT_EQ(asked, RobotLookups());
}

TEST_F(ComposeController, ListRequestsAndPastedFilesGoToTheSessionHost) {
    EXPECT_EQ(1, helper.ShowMentionList());
    EXPECT_EQ(1, helper.FilterMentionList(L"da"));
    EXPECT_EQ(1, helper.FilterChannelList(L"ge"));
    helper.SetReplyThreadId(L"root-1");
    helper.PasteFile(L"C:\\a.txt");
    const std::vector<std::wstring> expected = {L"members '' sink", L"members 'da' sink", L"channels 'ge' sink",
                                                L"file C:\\a.txt root-1"};
    EXPECT_EQ(expected, host.calls);
    // A session nobody hosts answers 0.
    CChatInputBoxHelper other;
    other.Init(L"nobody", nullptr, nullptr);
    EXPECT_EQ(0, other.ShowMentionList());
    EXPECT_EQ(nullptr, other.GetHostWindow());
}

TEST_F(ComposeController, ChosenMentionRowsInsertByTheirKind) {
    const AtListItemKind all = kAtListItemAll, member = kAtListItemMember, channel = kAtListItemChannel;
    helper.OnAtListItemSelected(L"all@x", L"all", &all);
    Type(L" ");
    helper.OnAtListItemSelected(L"dana@x", L"Dana Kim", &member);
    Type(L" ");
    helper.OnAtListItemSelected(L"chan@x", L"general", &channel);
    std::vector<ComposeMention> mentions;
    handler->GetMentions(mentions);
    ASSERT_EQ(3u, mentions.size()) << std::string(BoxText().begin(), BoxText().end());
    EXPECT_EQ(2, mentions[0].type);
    EXPECT_EQ(1, mentions[1].type);
    EXPECT_EQ(3, mentions[2].type);
    EXPECT_EQ(Text(L"dana@x"), mentions[1].id);
}

TEST_F(ComposeController, TheContextMenuOffersWhatTheBoxCanDo) {
    CSafeDrawMenu* menu = CChatInputBoxHelper::GetSharedMenu();
    ASSERT_NE(menu, nullptr);
    EditContextMenuInfo info;
    helper.ShowContextMenu(info);
    // No suggestions: neither the ignore item nor its separator.
    EXPECT_EQ(nullptr, menu->FindItem(15));
    EXPECT_EQ(nullptr, menu->FindItem(4001));
    EXPECT_FALSE(menu->IsItemEnabled(16));  // empty selection: no copy
    EXPECT_FALSE(menu->IsItemEnabled(18));  // nor cut
    EXPECT_FALSE(menu->IsItemEnabled(19));  // empty text: no select all
    menu->Close();
    Type(L"helo");
    edit->SetSel(0, 2);
    info.suggestions = {L"hello", L"", L"halo"};
    helper.ShowContextMenu(info);
    ASSERT_NE(menu->FindItem(8001), nullptr);
    EXPECT_EQ(Text(L"halo"), menu->FindItem(8002)->text);
    EXPECT_NE(menu->FindItem(15), nullptr);
    EXPECT_NE(menu->FindItem(4001), nullptr);
    EXPECT_TRUE(menu->IsItemEnabled(16) && menu->IsItemEnabled(18) && menu->IsItemEnabled(19));
    // It opens as tall as its items, each one's words inside the frame.
    tktest::ExpectMenuShowsEveryItem(*menu, helper.GetHostWindow(), 6);
    menu->Close();
    helper.OnMenuCommand(19);
    EXPECT_EQ(std::wstring(L"helo"), std::wstring(edit->GetSelText().GetData()).substr(0, 4));
    long start = -1, end = 0;
    edit->GetSel(start, end);
    EXPECT_EQ(0, start);
}

// Ctrl+click picks several emoji in a row; a plain click closes the picker
// and gives the box the focus back.
TEST_F(ComposeController, CtrlKeepsTheEmojiPickerOpen) {
    CEmojiHelper* emoji = GetEmojiHelper();
    IEmojiItem* item = emoji ? emoji->GetEmojiBySetAndId(0, 1) : nullptr;
    ASSERT_NE(item, nullptr);
    helper.SetEmojiButton(window->Find(L"emoji"));
    helper.ShowEmojiPicker(true);
    ASSERT_TRUE(helper.IsEmojiPickerShown());
    {
        tktest::HeldKeys held({VK_CONTROL, VK_LCONTROL});
        helper.OnEmojiSelected(item);
        helper.OnEmojiSelected(item);
    }
    EXPECT_TRUE(helper.IsEmojiPickerShown());
    helper.OnEmojiSelected(nullptr);
    window->pm.SetFocus(nullptr);
    helper.OnEmojiSelected(item);
    EXPECT_FALSE(helper.IsEmojiPickerShown());
    EXPECT_TRUE(edit->IsFocused());
    EXPECT_EQ(3u, edit->GetObjectIds().size());
}

// The send paths read the box's emoji pictures as runs: known legacy emoji
// whose end lies inside the text, nothing for unknown ids.
TEST_F(ComposeController, EmojiPicturesAreCollectedAsRuns) {
    CEmojiHelper* emoji = GetEmojiHelper();
    IEmojiItem* item = emoji ? emoji->GetEmojiBySetAndId(0, 2) : nullptr;
    ASSERT_NE(item, nullptr);
    Type(L"ab");
    handler->InsertEmoji(item);
    const auto objects = edit->GetObjectIds();
    ASSERT_EQ(1u, objects.size());
    const int32_t id = static_cast<int32_t>(objects[0].second);
    EmbeddedObjectInfo info;
    ASSERT_TRUE(handler->FindEmbeddedObject(id, info));
    info.valueA = 2;
    info.valueB = 8;
    handler->UpdateEmbeddedObject(info);
    std::vector<EmojiRunInfo> runs(3);
    CollectEmojiObjects(&helper, {id, id + 50}, runs, L"ab:smile:");
    ASSERT_EQ(1u, runs.size());
    EXPECT_EQ(0, runs[0].setIndex);
    EXPECT_EQ(2, runs[0].id);
    EXPECT_EQ(2, runs[0].start);
    EXPECT_EQ(8, runs[0].end);
    EXPECT_FALSE(runs[0].characters.IsEmpty());
    EXPECT_EQ(item->GetShortName(), runs[0].name);
    // Its end past the text: left out.
    CollectEmojiObjects(&helper, {id}, runs, L"ab:smi");
    EXPECT_TRUE(runs.empty());
    // Without a handler nothing is collected.
    CChatInputBoxHelper unbound;
    runs.resize(1);
    CollectEmojiObjects(&unbound, {id}, runs, L"ab:smile:");
    EXPECT_TRUE(runs.empty());
}

TEST_F(ComposeController, AllBoxesShareOneMenuThatGoesWithTheLast) {
    CSafeDrawMenu* menu = CChatInputBoxHelper::GetSharedMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(1, CChatInputBoxHelper::GetSharedMenuUsers());
    {
        CChatInputBoxHelper second;
        second.Init(kSession, nullptr, nullptr);
        EXPECT_EQ(2, CChatInputBoxHelper::GetSharedMenuUsers());
        EXPECT_EQ(menu, CChatInputBoxHelper::GetSharedMenu());
        // Binding again does not count the box twice.
        second.Init(kSession, nullptr, nullptr);
        EXPECT_EQ(2, CChatInputBoxHelper::GetSharedMenuUsers());
    }
    EXPECT_EQ(1, CChatInputBoxHelper::GetSharedMenuUsers());
    EXPECT_EQ(menu, CChatInputBoxHelper::GetSharedMenu());
    helper.Detach();
    EXPECT_EQ(0, CChatInputBoxHelper::GetSharedMenuUsers());
    EXPECT_EQ(nullptr, CChatInputBoxHelper::GetSharedMenu());
    // The filter left the window with the box.
    edit->SetFocus();
    Type(L"ab");
    edit->SetSel(0, 2);
    window->Send(WM_KEYDOWN, 'B', 1);
    EXPECT_EQ("", Styles());
}


// Ranges handed in from outside the box (a paste, a comment input) may lie
// past its text or be negative: they format nothing, and the rest shows.
TEST_F(ComposeController, RangesOutsideTheTextFormatNothing) {
    Type(L"one");
    EXPECT_TRUE(Press(VK_RETURN, {VK_SHIFT}));
    Type(L"two");
    edit->SetSel(6, 6);
    helper.ApplyStyleRangesToEdit({{1, {{-3, -1}, {20, 30}, {5, 40}}}, {4, {{-1, 2}, {12, 14}}}}, false);
    for (long at : {0L, 1L, 5L}) {
        edit->SetSel(at, at);
        EXPECT_FALSE(helper.GetSelectionStyles().bulletList) << at;
    }
    edit->SetSel(0, 4);
    EXPECT_FALSE(helper.GetSelectionStyles().bold);
    edit->SetSel(5, 7);
    EXPECT_TRUE(helper.GetSelectionStyles().bold);
}


// The style bar's buttons: bold 1, italic 2, strike-out 4, bullets 8; any
// other value changes nothing.
TEST_F(ComposeController, StyleBarButtonsToggleTheirOwnStyle) {
    Type(L"abcd");
    const struct {
        int button;
        const char* styles;
    } cases[] = {{3, ""}, {16, ""}, {1, "1:[0,3] "}, {2, "1:[0,3] 2:[0,3] "}, {4, "1:[0,3] 2:[0,3] 3:[0,3] "},
                 {8, "1:[0,3] 2:[0,3] 3:[0,3] 4:[0,3] "}};
    for (const auto& c : cases) {
        edit->SetReadOnly(false);
        edit->SetSel(0, 4);
        helper.OnFontStyleClicked(c.button);
        EXPECT_EQ(c.styles, Styles()) << c.button;
    }
}

// Copy, cut and paste of the context menu go through the clipboard.
TEST_F(ComposeController, TheMenusClipboardCommandsMoveTheSelection) {
    Type(L"hello");
    edit->SetSel(0, 2);
    helper.OnMenuCommand(16);
    EXPECT_EQ(L"hello", BoxText());
    edit->SetSel(2, 4);
    helper.OnMenuCommand(18);
    EXPECT_EQ(L"heo", BoxText());
    edit->SetSel(3, 3);
    helper.OnMenuCommand(17);
    EXPECT_EQ(L"heoll", BoxText());
}


// A box let go while Ctrl+I holds it read-only is writable again, and none
// of the controller's timers reaches it afterwards.
TEST_F(ComposeController, DetachingLeavesTheBoxWritableAndNoTimerBehind) {
    Type(L"ab");
    edit->SetSel(0, 2);
    EXPECT_TRUE(Press('I', {VK_CONTROL}));
    helper.OnSlashCommandTyped(L"me");
    ASSERT_TRUE(edit->IsReadOnly());
    const size_t running = timers.RunningIds().size();
    helper.Detach();
    EXPECT_FALSE(edit->IsReadOnly());
    EXPECT_EQ(running - 3, timers.RunningIds().size());  // read-only, slash and selection
    EXPECT_EQ(nullptr, helper.GetEdit());
    EXPECT_EQ(nullptr, helper.GetInputHandler());
}


// Tab goes into a shown style bar; without the bar it stays the edit's.
TEST_F(ComposeController, TabEntersAShownStyleBar) {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    Type(L"hello");
    edit->SetSel(0, 3);
    FireTimers();
    ASSERT_TRUE(container.IsFontStyleWindowVisible());
    EXPECT_TRUE(Press(VK_TAB));
    container.HideInputPopups();
    EXPECT_FALSE(Press(VK_TAB));
}

// A robot's conversation takes no channel mentions: the list is not asked
// for, while member mentions still are.
TEST_F(ComposeController, ARobotsBoxOffersNoChannels) {
    const Text robot = L"pollbot@bots.kovrano.test";
    ASSERT_TRUE(GetChatSessionService() && GetChatSessionService()->IsRobot(robot));
    page->otherHosts[robot] = &host;
    CChatInputBoxHelper other;
    other.Init(robot, nullptr, nullptr);
    EXPECT_EQ(0, other.ShowChannelList());
    EXPECT_EQ(1, other.ShowMentionList());
    page->otherHosts.erase(robot);
    EXPECT_EQ(std::vector<std::wstring>{L"members '' sink"}, host.calls);
}

}  // namespace
