#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "RecordedWindows.h"
#include "RecordingManagers.h"
#include "StartedModule.h"
#include "UIlib.h"
#include "chat/messages/items/OutdatedTipRow.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/popups/CAppTemplateMessageContentEditWnd.h"
#include "chat/popups/CAtListWnd.h"
#include "chat/popups/CChatCreateChannelWnd.h"
#include "chat/popups/CChatCreateCustomGroupWnd.h"
#include "chat/popups/CChannelMembersActionWindow.h"
#include "chat/popups/CChatJoinChannelWnd.h"
#include "chat/popups/CChatSlashCommandWnd.h"
#include "chat/popups/CCodeSnippetDownloadWnd.h"
#include "chat/popups/CEmojiReactionBuddyListTooltipWnd.h"
#include "chat/popups/CEmojiReactionFullBuddyListWnd.h"
#include "chat/popups/CLeaveChannelConfirmWindow.h"
#include "chat/popups/CSessionSharedFilesWindow.h"
#include "chat/popups/CCodeSnippetEditWnd.h"
#include "chat/popups/CCodeSnippetPreviewWnd.h"
#include "chat/popups/CEditChannelWindow.h"
#include "chat/popups/CEmojiReactionSelectWindow.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/messages/items/COutdatedMessagesTipsWnd.h"
#include "toolkit/windows/CShareFileWnd.h"
#include "container/CHVWndContainer.h"
#include "container/ContainerWindowOps.h"
#include "host/HostServiceObjects.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "chat/popups/CEmojiNotificationWnd.h"
#include "registry/CPTUIManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "chat/popups/CBuddySelectBoxSearchResultWnd.h"
#include "toolkit/windows/CFontStyleWnd.h"
#include "toolkit/windows/CAutoCloseTooltipWithXWnd.h"
#include "toolkit/windows/CNewTipXWndMgr.h"
#include "toolkit/windows/CNewTooltipWithCloseWnd.h"
#include "toolkit/windows/CNewTooltipWnd.h"
#include "window/CQUIWindowBaseImpl.h"

// The chat popups, tooltips and profile cards of the window container: which
// request reaches which window, when a window is made again, and what a
// window is given. Conversations are test windows with a paint manager.

namespace {

using W = Cmm::CStringT<wchar_t>;
using Log = std::vector<std::string>;
using namespace containerwnd;

std::string N(const W& text) {
    return Narrow8(text.GetString());
}

// A conversation window: a paint manager over a real window.
class Conversation : public CQUIWindowBaseImpl {
public:
    UINT GetSkinResId() override { return 816; }
    LPCTSTR GetWindowClassName() const override { return L"qConversationTestWndClass"; }
    bool Make() { return Create(nullptr, L"conversation", WS_POPUP, 0, 0, 0, 200, 200) != nullptr; }
    ~Conversation() override {
        if (IsWindow()) DestroyWindow();
    }
};

// A popup double: its own create operation makes a window over the paint
// window it is given.
template <class T>
class Popup : public Recorded<T> {
public:
    using Recorded<T>::Recorded;
    HWND CreatePopup(HWND paint, int, int) override {
        return this->Create(paint, L"", WS_POPUP, 0, 0, 0, 0, 0);
    }
};

class Picker : public Recorded<CEmojiSelectWnd> {
public:
    using Recorded<CEmojiSelectWnd>::Recorded;
    HWND CreatePicker(HWND parent, int, int) override { return Create(parent, L"", WS_POPUP, 0, 0, 0, 0, 0); }
    void BindOwnerPaintManager(DuiLib::CPaintManagerUI* manager) override {
        Note("BindOwnerPaintManager");
        CEmojiSelectWnd::BindOwnerPaintManager(manager);
    }
    void ShowAt(int x, int y, int a, int o) override {
        Note("ShowAt(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(a) + "," +
             std::to_string(o) + ")");
        ShowWindowCmd(SW_SHOWNOACTIVATE);
    }
};

class Reaction : public Popup<CEmojiReactionSelectWindow> {
public:
    void ShowFor(const ReactionRequest& request, const RECT&) override { Note("ShowFor(" + N(request.emoji) + ")"); }
};

// A reaction bar whose window cannot be made.
class WindowlessReaction : public Popup<CEmojiReactionSelectWindow> {
public:
    WindowlessReaction() { failCreate = true; }
    void Show(IEmojiReactionSelectWindowSink*, DuiLib::CPaintManagerUI*, const RECT&) override { Note("Show"); }
    void ShowFor(const ReactionRequest&, const RECT&) override { Note("ShowFor"); }
};

class AtList : public Recorded<CAtListWnd> {
public:
    using Recorded<CAtListWnd>::Recorded;
    bool IsSameRequest(const AtListRequest& request, HWND) const override { return request.sessionId == L"keep"; }
    void FillMembers(const std::vector<W>& c) override { Note("FillMembers(" + std::to_string(c.size()) + ")"); }
    void FillChannels(const std::vector<W>& c) override { Note("FillChannels(" + std::to_string(c.size()) + ")"); }
    void AdjustPosition(POINT at) override { Note("AdjustPosition(" + std::to_string(at.y) + ")"); }
};

class Slash : public Recorded<CChatSlashCommandWnd> {
public:
    using Recorded<CChatSlashCommandWnd>::Recorded;
    void Reset(const W& sessionId, ISlashCommandWndSink* sink) override {
        Note("Reset(" + N(sessionId) + ")");
        CChatSlashCommandWnd::Reset(sessionId, sink);
    }
    void Fill(const std::vector<SlashCommandRecord>& c, bool) override {
        Note("Fill(" + std::to_string(c.size()) + ")");
    }
    void ShowAtCaret(int, int) override {
        Note("Place");
        Placed() = this;
    }
    // The list the container placed last.
    static Slash*& Placed() {
        static Slash* placed = nullptr;
        return placed;
    }
};

class FontStyle : public Recorded<CFontStyleWnd> {
public:
    using Recorded<CFontStyleWnd>::Recorded;
    HWND Create(HWND paint, int) override { return Recorded<CFontStyleWnd>::Create(paint, L"", WS_POPUP, 0, 0, 0, 0, 0); }
    void ShowWithStates(const int (&states)[4]) override {
        Note("ShowWithStates(" + std::to_string(states[0]) + ")");
        ShowWindowCmd(SW_SHOWNOACTIVATE);
    }
    void UpdateButtons(int a, int, int, int) override { Note("UpdateButtons(" + std::to_string(a) + ")"); }
};

class Results : public Recorded<CBuddySelectBoxSearchResultWnd> {
public:
    void FillResults(const std::vector<W>& r, const std::set<W>&, int, bool, const W&) override {
        Note("Fill(" + std::to_string(r.size()) + ")");
    }
    void PlaceBelow(int, POINT) override {
        Note("Place");
        ShowWindowCmd(SW_SHOWNOACTIVATE);
    }
};

class Editor : public Recorded<CCodeSnippetEditWnd> {
public:
    void SelectLanguage(const W& language) override { Note("SelectLanguage(" + N(language) + ")"); }
    void SetLabelText(const W& text) override { Note("Label(" + N(text) + ")"); }
    void SetCode(const W& code) override { Note("SetCode(" + N(code) + ")"); }
};

class Preview : public Recorded<CCodeSnippetPreviewWnd> {
public:
    void SetTitleText(const W& text) override { Note("Title(" + N(text) + ")"); }
    void LoadFile(const W& path) override { Note("Load(" + N(path) + ")"); }
};

class AppTemplate : public Recorded<CAppTemplateMessageContentEditWnd> {
public:
    void Fill(int kind, const W (&texts)[5]) override { Note("Fill(" + std::to_string(kind) + "," + N(texts[4]) + ")"); }
    void CloseEditor() override { ShowWindowCmd(SW_HIDE); }
};

class ShareFile : public Recorded<CShareFileWnd> {
public:
    void ShowFiles(const std::set<W>& ids) override {
        std::string list;
        for (const W& id : ids) {
            // A separator shows as "|".
            std::wstring text(id.GetString(), id.GetLength());
            for (wchar_t& c : text) c = c ? c : L'|';
            list += (list.empty() ? "" : ",") + N(W(text.c_str()));
        }
        Note("ShowFiles(" + list + ")");
    }
};

class Tip : public Recorded<COutdatedMessagesTipsWnd> {
public:
    void RestartTimer(int which, UINT ms) override { Note("Restart(" + std::to_string(which) + "," + std::to_string(ms) + ")"); }
    void StopTimer(int which) override { Note("Stop(" + std::to_string(which) + ")"); }
};

class Card : public Recorded<CChatProfileCardWnd> {
public:
    void DelayShow() override { Note("DelayShow(" + N(contactId) + "," + std::to_string(clickMode) + ")"); }
    void Close() override { Note("Close"); }
};

class Group : public Recorded<CChatCreateCustomGroupWnd> {
public:
    void Open(HWND, const std::vector<W>& contacts, const W& sourceGroupId) override {
        std::string ids;
        for (const W& id : contacts) ids += N(id) + ";";
        Note("Open(" + ids + "|" + N(sourceGroupId) + ")");
    }
};

class MembersAction : public Recorded<CChannelMembersActionWindow> {
public:
    void Start(int mode) override { Note("Start(" + std::to_string(mode) + "," + N(channelId) + ")"); }
    void StartFocusTimer() override { Note("StartFocusTimer"); }
};

class LeaveChannel : public Recorded<CLeaveChannelConfirmWindow> {
public:
    int Setup(int option) override {
        Note("Setup(" + std::to_string(option) + "," + N(channelId) + ")");
        return 1;
    }
};

class SharedFiles : public Recorded<CSessionSharedFilesWindow> {
public:
    void SetFilter(int filter) override { Note("SetFilter(" + std::to_string(filter) + "," + N(sessionId) + ")"); }
};

class JoinChannel : public Recorded<CChatJoinChannelWnd> {
public:
    void Open(HWND parent) override { Note(parent ? "Open(parent)" : "Open(none)"); }
};

class BuddyTooltip : public Popup<CEmojiReactionBuddyListTooltipWnd> {
public:
    void ShowFor(const RECT&, const ReactionRequest& a, const ReactionRequest&, const std::vector<W>& ids) override {
        std::string names;
        for (const W& id : ids) names += (names.empty() ? "" : "|") + N(id);
        Note("ShowFor(" + N(a.emoji) + "," + names + ")");
    }
};

class FullList : public Popup<CEmojiReactionFullBuddyListWnd> {
public:
    void ShowFor(const ReactionRequest& request, int value) override {
        Note("ShowFor(" + N(request.emoji) + "," + std::to_string(value) + ")");
    }
};

class Notification : public Recorded<CEmojiNotificationWnd> {
public:
    void ShowAtButton(DuiLib::CControlUI*, const W& text) override {
        Note("ShowAt(" + N(sessionId) + "," + N(text) + ")");
        if (!IsWindow()) Create(nullptr, L"", WS_POPUP, 0, 0, 0, 0, 0);
        ShowWindowCmd(SW_SHOWNOACTIVATE);
    }
};

// The conversation whose compose box has the emoji button.
class Session : public RecordingChat {
public:
    using RecordingChat::RecordingChat;
    DuiLib::CControlUI* FindViewControl(const wchar_t* name) override {
        return button && std::wstring(name) == L"btn_sendemoji" ? button : nullptr;
    }
    DuiLib::CControlUI* button = nullptr;
};

class ContainerPopups : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(first.Make());
        ASSERT_TRUE(second.Make());
        WindowLog().clear();
    }
    void TearDown() override {
        container.Uninit();
        ResetWindowFactories();
        StartedModule::TearDown();
    }
    DuiLib::CPaintManagerUI* Pm(Conversation& c) { return c.GetPaintManager(); }

    CHVWndContainer& container = CHVWndContainer::GetInstance();
    Conversation first, second;
};

TEST_F(ContainerPopups, EmojiPickerIsMadeAgainOnlyForAnotherConversation) {
    container.Uninit();
    InstallDouble<CEmojiSelectWnd, Picker, DuiLib::CPaintManagerUI*>("picker");
    container.Init();
    EXPECT_EQ(WindowLog(), (Log{"picker.new", CreateEntry("picker", nullptr, L"", WS_POPUP, 0)}));
    WindowLog().clear();
    container.ShowEmojiPicker(nullptr, 1, 2, 3, 4, 0);
    EXPECT_TRUE(WindowLog().empty());
    container.ShowEmojiPicker(Pm(first), 1, 2, 3, 4, 1);
    EXPECT_EQ(WindowLog(), (Log{"picker.destroyed", "picker.BindOwnerPaintManager", "picker.create(other||WS_POPUP|0)",
                                "picker.ShowAt(1,2,4,3)", "picker.shown"}));
    EXPECT_EQ(GetWindow(container.GetEmojiPicker()->GetHWND(), GW_OWNER), first.GetHWND());
    EXPECT_EQ(container.GetEmojiPicker()->shownByRequest, 1);
    WindowLog().clear();
    container.ShowEmojiPicker(Pm(first), 5, 6, 7, 8, 0);
    EXPECT_EQ(WindowLog(), Log{"picker.ShowAt(5,6,8,7)"});
    WindowLog().clear();
    container.ShowEmojiPicker(Pm(second), 1, 2, 3, 4, 0);
    EXPECT_EQ(WindowLog(), (Log{"picker.destroyed", "picker.BindOwnerPaintManager", "picker.create(other||WS_POPUP|0)",
                                "picker.ShowAt(1,2,4,3)", "picker.shown"}));
    EXPECT_EQ(GetWindow(container.GetEmojiPicker()->GetHWND(), GW_OWNER), second.GetHWND());
    // Sign-out keeps the picker's object and drops its window.
    WindowLog().clear();
    container.CloseSessionWindows();
    EXPECT_EQ(WindowLog(), Log{"picker.destroyed"});
    EXPECT_NE(container.GetEmojiPicker(), nullptr);
}

TEST_F(ContainerPopups, MentionAndSlashListsAreKeptOrMadeAgain) {
    InstallDouble<CAtListWnd, AtList, AtListRequest, HWND>("mention");
    InstallDouble<CChatSlashCommandWnd, Slash, W, ISlashCommandWndSink*, HWND>("slash");
    AtListRequest request;
    request.sessionId = L"ad";
    request.candidates = {L"ada", L"adam"};
    request.show = 1;
    request.kind = 1;
    request.point = {4, 9};
    container.ShowAtList(first.GetHWND(), request);
    request.kind = 3;
    request.sessionId = L"keep";
    container.ShowAtList(first.GetHWND(), request);
    request.show = 0;
    request.sessionId = L"other";
    container.ShowAtList(first.GetHWND(), request);
    const std::string create = CreateEntry("mention", first.GetHWND(), L"", kBarePopup, kInputPopupEx);
    EXPECT_EQ(WindowLog(), (Log{"mention.new", "mention.create(other||bare popup|tool+noactivate+edge)",
                                "mention.FillMembers(2)", "mention.AdjustPosition(9)", "mention.FillChannels(2)",
                                "mention.AdjustPosition(9)", "mention.destroyed", "mention.delete", "mention.new",
                                "mention.create(other||bare popup|tool+noactivate+edge)", "mention.AdjustPosition(9)"}));
    EXPECT_FALSE(container.IsAtListVisible());

    WindowLog().clear();
    SlashCommandRequest slash;
    slash.sessionId = L"/gi";
    slash.commands = {SlashCommandRecord{W(), L"/giphy", W()}};
    container.ShowSlashCommandList(first.GetHWND(), slash);
    slash.commands.clear();
    container.ShowSlashCommandList(first.GetHWND(), slash);
    EXPECT_EQ(WindowLog(), (Log{"slash.new", "slash.create(other||bare popup|tool+noactivate+edge)", "slash.Fill(1)",
                                "slash.Place", "slash.Reset(/gi)", "slash.Place"}));

    // The main window losing the activation keeps the list only when the
    // newly active window is the one that owns it.
    const HWND list = Slash::Placed() ? Slash::Placed()->GetHWND() : nullptr;
    ASSERT_EQ(GetWindow(list, GW_OWNER), first.GetHWND());
    for (const HWND active : {first.GetHWND(), second.GetHWND(), HWND(nullptr)}) {
        ::ShowWindow(list, SW_SHOWNOACTIVATE);
        container.HideSlashListOnDeactivate(active);
        EXPECT_EQ(container.IsSlashCommandListVisible(), active == first.GetHWND()) << active;
    }
}

TEST_F(ContainerPopups, FontStyleWindowIsKeptForTheSameKeyInAnyCase) {
    InstallDouble<CFontStyleWnd, FontStyle, W, IFontStyleWndSink*, DuiLib::CPaintManagerUI*>("font");
    FontStyleRequest request;
    request.key = L"Session-1";
    request.states[0] = 1;
    container.ShowFontStyleWindow(request, nullptr);
    EXPECT_TRUE(WindowLog().empty());
    container.ShowFontStyleWindow(request, Pm(first));
    request.key = L"SESSION-1";
    container.ShowFontStyleWindow(request, Pm(first));
    EXPECT_EQ(WindowLog(), (Log{"font.new", "font.create(other||WS_POPUP|0)", "font.ShowWithStates(1)", "font.shown",
                                "font.ShowWithStates(1)"}));
    EXPECT_TRUE(container.IsFontStyleWindowVisible());
    WindowLog().clear();
    container.UpdateFontStyleButtons(4, 0, 0, 0);
    container.HideInputPopups();
    container.UpdateFontStyleButtons(5, 0, 0, 0);  // hidden: not passed on
    request.kind = 2;
    container.ShowFontStyleWindow(request, Pm(first));
    EXPECT_EQ(WindowLog(), (Log{"font.UpdateButtons(4)", "font.hidden", "font.destroyed", "font.delete", "font.new",
                                "font.create(other||WS_POPUP|0)", "font.ShowWithStates(1)", "font.shown"}));
}

TEST_F(ContainerPopups, ReactionWindowsFollowTheAskingConversation) {
    InstallDouble<CEmojiReactionSelectWindow, Reaction>("reaction");
    ReactionRequest request;
    request.emoji = L"+1";
    container.ShowReactionPicker(nullptr, request, RECT{});
    container.ShowReactionPicker(Pm(first), request, RECT{});
    container.ShowReactionPicker(Pm(first), request, RECT{});
    container.ShowReactionPicker(Pm(second), request, RECT{});
    EXPECT_EQ(WindowLog(), (Log{"reaction.new", "reaction.create(other||WS_POPUP|0)", "reaction.ShowFor(+1)",
                                "reaction.ShowFor(+1)", "reaction.destroyed", "reaction.create(other||WS_POPUP|0)",
                                "reaction.ShowFor(+1)"}));
}

// No window for the bar: neither the sink's nor the message's request goes
// further.
TEST_F(ContainerPopups, AReactionBarWithoutItsWindowShowsNothing) {
    InstallDouble<CEmojiReactionSelectWindow, WindowlessReaction>("reaction");
    container.ShowReactionSelectWindow(Pm(first), nullptr, RECT{});
    container.ShowReactionPicker(Pm(first), ReactionRequest{}, RECT{});
    EXPECT_EQ(WindowLog(), (Log{"reaction.new", "reaction.create(other||WS_POPUP|0)", "reaction.create(other||WS_POPUP|0)"}));
}

TEST_F(ContainerPopups, ContactSearchResultsBelongToOneOwner) {
    InstallDouble<CBuddySelectBoxSearchResultWnd, Results>("results");
    DuiLib::CControlUI* ownerA = Pm(first)->GetRoot();
    DuiLib::CControlUI* ownerB = Pm(second)->GetRoot();
    ContactSearchRequest request;
    request.parent = first.GetHWND();
    request.rowLimit = 6;
    request.results = {L"ada", L"ben"};
    request.refill = 1;
    container.ShowContactSearchResults(request, ownerA);
    EXPECT_TRUE(container.IsContactSearchResultsVisible(ownerA));
    EXPECT_TRUE(container.IsContactSearchResultsVisible(nullptr));
    EXPECT_FALSE(container.IsContactSearchResultsVisible(ownerB));
    container.ShowContactSearchResults(request, ownerB);
    container.HideBuddySelectResults();
    EXPECT_FALSE(container.IsContactSearchResultsVisible(nullptr));
    const std::string create = "results.create(other||bare popup|noactivate+edge)";
    EXPECT_EQ(WindowLog(), (Log{"results.new", create, "results.Fill(2)", "results.Place", "results.shown",
                                "results.destroyed", "results.delete", "results.new", create, "results.Fill(2)",
                                "results.Place", "results.shown", "results.hidden"}));
}

TEST_F(ContainerPopups, CodeSnippetEditorShowsOnlyForAnOpenSession) {
    InstallDouble<CCodeSnippetEditWnd, Editor>("editor");
    RecordingManagers managers(&env.Log());
    container.ShowCodeSnippetEditor(first.GetHWND(), 1, L"s1", L"title", L"extra", L"C++", L"cpp", L"int x;");
    const std::string create = CreateEntry("editor", first.GetHWND(), LoadResString(8011).GetString(),
                                           kSizable | WS_MAXIMIZEBOX, 0);
    EXPECT_EQ(WindowLog(), (Log{"editor.new", create, "editor.SelectLanguage(cpp)", "editor.Label(C++)",
                                "editor.SetCode(int x;)"}));
    WindowLog().clear();
    managers.chat.current = L"s1";
    container.ShowCodeSnippetEditor(first.GetHWND(), 1, L"s1", L"title", L"extra", L"", L"", L"");
    EXPECT_EQ(WindowLog(), (Log{"editor.destroyed", create, "editor.shown"}));
}

TEST_F(ContainerPopups, CodeSnippetPreviewIsTitledByTheFileName) {
    InstallDouble<CCodeSnippetPreviewWnd, Preview>("preview");
    container.ShowCodeSnippetPreview(first.GetHWND(), L"C:\\temp\\main.cpp", W());
    container.ShowCodeSnippetPreview(first.GetHWND(), L"", W());
    const std::string create = CreateEntry("preview", first.GetHWND(), LoadResString(8011).GetString(),
                                           kSizable | WS_MAXIMIZEBOX, 0);
    EXPECT_EQ(WindowLog(), (Log{"preview.new", create, "preview.Title(main.cpp)", "preview.Load(C:\\temp\\main.cpp)",
                                "preview.shown", "preview.destroyed", create, "preview.Title(snippet.txt)",
                                "preview.Load()", "preview.shown"}));
}

TEST_F(ContainerPopups, AppTemplateEditorIsGoneFromViewAfterItsClose) {
    InstallDouble<CAppTemplateMessageContentEditWnd, AppTemplate>("template");
    const W texts[5] = {L"a", L"b", L"c", L"d", L"e"};
    container.ShowAppTemplateContentEditor(first.GetHWND(), 2, texts);
    EXPECT_EQ(WindowLog(), (Log{"template.new", "template.create(other|Qumo|captioned|edge)", "template.Fill(2,e)"}));
    ShowWindow(FindWindowW(nullptr, L"Qumo"), SW_SHOWNOACTIVATE);
    EXPECT_TRUE(container.IsAppTemplateContentEditWndVisible());
    container.CloseAppTemplateContentEditWnd();
    EXPECT_FALSE(container.IsAppTemplateContentEditWndVisible());
}

TEST_F(ContainerPopups, ChannelAndGroupWindows) {
    InstallDouble<CEditChannelWindow>("edit channel");
    InstallDouble<CChatCreateCustomGroupWnd, Group>("group");
    InstallDouble<CChatCreateChannelWnd>("channel");
    container.ShowEditChannelWindow(first.GetHWND(), L"c1");
    container.ShowCreateCustomGroupWindow(first.GetHWND(), nullptr, {L"a", L"b"}, L"g1");
    container.ShowCreateCustomGroupWindow(first.GetHWND(), nullptr, {}, W());
    container.ShowCreateChannelWindow(first.GetHWND());
    EXPECT_EQ(WindowLog(), (Log{"edit channel.new",
                                CreateEntry("edit channel", first.GetHWND(), LoadResString(8011).GetString(), kCaptioned,
                                            WS_EX_TOPMOST | WS_EX_WINDOWEDGE),
                                "edit channel.shown", "group.new", "group.Open(a;b;|g1)", "group.Open(|)",
                                "channel.new",
                                CreateEntry("channel", first.GetHWND(), LoadResString(8011).GetString(), kCaptioned, 0),
                                "channel.shown"}));
}

TEST_F(ContainerPopups, ChannelSessionAndDownloadWindowsAreMadeAsTheirRowsSay) {
    InstallDouble<CChannelMembersActionWindow, MembersAction>("members");
    InstallDouble<CLeaveChannelConfirmWindow, LeaveChannel>("leave");
    InstallDouble<CSessionSharedFilesWindow, SharedFiles>("files");
    InstallDouble<CCodeSnippetDownloadWnd>("download");
    InstallDouble<CChatJoinChannelWnd, JoinChannel>("join");
    const HWND parent = first.GetHWND();
    const W caption = LoadResString(8011);
    container.ShowChannelMembersActionWindow(parent, L"c1", 2);
    container.ShowLeaveChannelConfirm(parent, L"c2", 1);
    container.ShowSessionSharedFiles(parent, L"s1", 3);
    container.ShowCodeSnippetDownload(parent, L"t", L"f", L"s1");
    container.ShowCodeSnippetDownload(parent, L"t2", L"f2", L"s1");
    container.ShowJoinChannelWindow(parent);
    container.ShowJoinChannelWindow(nullptr);
    EXPECT_EQ(WindowLog(),
              (Log{"members.new",
                   CreateEntry("members", parent, caption.GetString(), kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE),
                   "members.Start(2,c1)", "members.shown", "members.StartFocusTimer", "leave.new",
                   CreateEntry("leave", parent, caption.GetString(), kCaptioned, WS_EX_WINDOWEDGE), "leave.Setup(1,c2)",
                   "leave.shown", "files.new", CreateEntry("files", parent, caption.GetString(), kCaptioned, WS_EX_WINDOWEDGE),
                   "files.SetFilter(3,s1)", "files.shown", "download.new",
                   CreateEntry("download", parent, caption.GetString(), kCaptioned, 0), "download.shown", "join.new",
                   "join.Open(parent)", "join.Open(none)"}));
}

TEST_F(ContainerPopups, ReactionTooltipsNeedAPaintManager) {
    InstallDouble<CEmojiReactionBuddyListTooltipWnd, BuddyTooltip>("buddies");
    InstallDouble<CEmojiReactionFullBuddyListWnd, FullList>("full");
    ReactionRequest request;
    request.emoji = L"+1";
    container.ShowReactionBuddyListTooltip(nullptr, RECT{}, request, request, {L"Ada"});
    container.ShowReactionFullBuddyList(nullptr, request, 2);
    EXPECT_TRUE(WindowLog().empty());
    container.ShowReactionBuddyListTooltip(Pm(first), RECT{}, request, request, {L"Ada", L"Line\nFeed"});
    container.ShowReactionFullBuddyList(Pm(first), request, 2);
    EXPECT_EQ(WindowLog(), (Log{"buddies.new", "buddies.create(other||WS_POPUP|0)", "buddies.ShowFor(+1,Ada|Line\nFeed)", "full.new",
                                "full.create(other||WS_POPUP|0)", "full.ShowFor(+1,2)"}));
}

TEST_F(ContainerPopups, EmojiNotificationWaitsForItsActiveConversationAndGivesWayToThePicker) {
    InstallDouble<CEmojiNotificationWnd, Notification>("tip");
    container.Uninit();
    InstallDouble<CEmojiSelectWnd, Picker, DuiLib::CPaintManagerUI*>("picker");
    container.Init();
    Session session(&env.Log());
    IPTUIChatManager* old = g_ptuiManager->ReplaceChatUIManager(&session);
    session.current = L"s1";
    container.ShowEmojiNotification(L"s1", L"try me");  // no button
    session.button = Pm(first)->GetRoot();
    session.button->SetVisible(false);
    container.ShowEmojiNotification(L"s1", L"try me");  // hidden button
    session.button->SetVisible(true);
    first.ShowWindowCmd(SW_SHOW);
    SetForegroundWindow(first.GetHWND());
    SetActiveWindow(first.GetHWND());
    WindowLog().clear();
    container.ShowEmojiNotification(L"s1", L"try me");
    container.ShowEmojiNotification(W(), L"again");  // the id it holds
    // A new tip closes the one showing (its window goes) and makes its own.
    EXPECT_EQ(WindowLog(), (Log{"tip.new", "tip.ShowAt(s1,try me)", "tip.create(null||WS_POPUP|0)", "tip.shown",
                                "tip.hidden", "tip.destroyed", "tip.ShowAt(s1,again)", "tip.create(null||WS_POPUP|0)",
                                "tip.shown"}));
    WindowLog().clear();
    container.ShowEmojiPicker(Pm(first), 1, 2, 3, 4, 0);
    container.ShowEmojiNotification(L"s1", L"later");
    g_ptuiManager->ReplaceChatUIManager(old);
    EXPECT_EQ(WindowLog(), (Log{"picker.destroyed", "picker.BindOwnerPaintManager", "picker.create(other||WS_POPUP|0)",
                                "tip.hidden", "tip.destroyed", "picker.ShowAt(1,2,4,3)", "picker.shown"}));
}

// Keeps every object the container makes of T (real windows, not doubles).
template <class T, class... Args>
std::vector<T*>& Keep() {
    static std::vector<T*> made;
    made.clear();
    WindowFactory<T, Args...>::Override() = [](Args... args) -> T* {
        made.push_back(new T(args...));
        return made.back();
    };
    OnWindowFactoryReset([] { WindowFactory<T, Args...>::Override() = nullptr; });
    return made;
}

TEST_F(ContainerPopups, TooltipWithCloseShowsOverAnUncoveredMainWindowAndCloses) {
    auto& made = Keep<CNewTooltipWithCloseWnd, const wchar_t*, RECT, RECT>();
    container.ShowTooltipWithClose(nullptr, L"x", 0);
    EXPECT_TRUE(made.empty());
    // No main window: the tip is made but stays hidden.
    container.ShowTooltipWithClose(Pm(first)->GetRoot(), L"Saved", 7);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_FALSE(container.IsTooltipWithCloseVisible());
    CMainFrameWindow frame;
    ASSERT_TRUE(frame.Create(nullptr, L"main", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0));
    GetMainFrameController()->SetMainFrameWindow(&frame);
    frame.ShowWindowCmd(SW_SHOW);
    ::SetActiveWindow(frame.GetHWND());
    container.ShowTooltipWithClose(Pm(first)->GetRoot(), L"Saved", 7);
    EXPECT_EQ(made.size(), 1u);
    EXPECT_TRUE(container.IsTooltipWithCloseVisible());
    EXPECT_EQ(made[0]->GetTextControl()->GetText(), L"Saved");
    EXPECT_EQ(::GetWindow(made[0]->GetHWND(), GW_OWNER), first.GetHWND());
    container.CloseTooltipWithClose();
    EXPECT_FALSE(container.IsTooltipWithCloseVisible());
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    EXPECT_FALSE(::IsWindow(made[0]->GetHWND()));
    GetMainFrameController()->SetMainFrameWindow(nullptr);
    frame.DestroyWindow();
}

TEST_F(ContainerPopups, OutdatedMessagesTipWaitsForItsTimer) {
    InstallDouble<COutdatedMessagesTipsWnd, Tip>("tip");
    container.ShowOutdatedMessagesTip(POINT{3, 4}, first.GetHWND(), 1, nullptr);
    container.RestartOutdatedMessagesTipTimer();
    container.KillOutdatedMessagesTipTimer();
    EXPECT_EQ(WindowLog(), (Log{"tip.new", "tip.create(null|QumoPTUIShadow|bare popup|topmost+tool)", "tip.Restart(1,500)",
                                "tip.Restart(2,500)", "tip.Stop(2)"}));
}

// The pointer leaving a tip row's button before the tip showed: the tip
// does not show (its show timer stops) and closes after its close timer.
TEST_F(ContainerPopups, LeavingTheTipButtonEarlyKeepsTheTipFromShowing) {
    InstallDouble<COutdatedMessagesTipsWnd, Tip>("tip");
    container.ShowOutdatedMessagesTip(POINT{3, 4}, first.GetHWND(), 0, nullptr);
    LeaveOutdatedTip();
    const Log log = WindowLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(Log(log.end() - 2, log.end()), (Log{"tip.Stop(1)", "tip.Restart(2,500)"}));
}

class ShareFiles : public ContainerPopups {
protected:
    void SetUp() override {
        ContainerPopups::SetUp();
        HostFileObjectProvider& files = env.App().FileObjects();
        files.AddFile(L"f1", L"C:\\files\\report.pdf");
        files.AddFile(L"f2", L"C:\\files\\setup.EXE");
        files.AddFile(L"f3", L"C:\\files\\notes.txt");
        InstallDouble<CShareFileWnd, ShareFile>("share");
    }
};

TEST_F(ShareFiles, ARefusedTypeStopsTheShareWithOneTip) {
    CNewTipXWndMgr::GetInstance().ClearAll();
    container.ShowShareFileWindow({L"f1", L"f2", L"f3"}, first.GetHWND());
    EXPECT_TRUE(WindowLog().empty());
    ASSERT_EQ(CNewTipXWndMgr::GetInstance().GetShownTips().size(), 1u);
    const CAutoCloseTooltipWithXWnd* tip = CNewTipXWndMgr::GetInstance().GetShownTips().back();
    EXPECT_EQ(tip->GetTipText(), LoadResString(10849));
    EXPECT_EQ(tip->GetTimeoutMs(), 3000);
    EXPECT_EQ(tip->m_nTipType, 2);
    CNewTipXWndMgr::GetInstance().ClearAll();
    EXPECT_EQ(env.App().FileObjects().OutstandingObjects(), 0);
    EXPECT_EQ(env.Log().Count("IsFileTypeShareable"), 2);
    EXPECT_EQ(env.Log().ArgsOf("IsFileTypeShareable", 1), L".EXE");
}

TEST_F(ShareFiles, IdsAreLookedUpByTheirKeyAndIdsWithoutAFileAreLeftOut) {
    const std::wstring withExtra(L"f1\0session-7", 12);
    const std::wstring onlySeparator(L"\0", 1);
    container.ShowShareFileWindow({W(withExtra), W(onlySeparator), W(L"f3")}, first.GetHWND());
    EXPECT_EQ(WindowLog(), (Log{"share.new",
                                CreateEntry("share", first.GetHWND(), LoadResString(8011).GetString(), kCaptioned, 0),
                                "share.shown", "share.ShowFiles(f1|session-7,f3)"}));
    WindowLog().clear();
    container.ShowShareFileWindow({W(onlySeparator)}, first.GetHWND());
    EXPECT_TRUE(WindowLog().empty());
    EXPECT_EQ(env.App().FileObjects().OutstandingObjects(), 0);
}

class Cards : public ContainerPopups {
protected:
    void SetUp() override {
        ContainerPopups::SetUp();
        InstallDouble<CChatProfileCardWnd, Card>("card");
    }
};

TEST_F(Cards, ClickCardsAreOnePerKeyOrTheSharedOne) {
    CChatProfileCardWnd* ada = container.FindOrCreateProfileCard(L"ada", false);
    EXPECT_EQ(container.FindOrCreateProfileCard(L"ada", false), ada);
    CChatProfileCardWnd* shared = container.FindOrCreateProfileCard(L"ada", true);
    EXPECT_NE(shared, ada);
    EXPECT_EQ(container.FindOrCreateProfileCard(L"ben", true), shared);
    EXPECT_EQ(container.FindOrCreateProfileCard(L"", false), nullptr);
    EXPECT_FALSE(container.ShowProfileCard(L"ada", nullptr, L"ada@x", RECT{1, 2, 3, 4}, false));
    EXPECT_TRUE(container.ShowProfileCard(L"ben", nullptr, L"ben@x", RECT{1, 2, 3, 4}, true));
    EXPECT_EQ(N(ada->keyText), "ada");
    EXPECT_EQ(shared->keyText, W());
    EXPECT_EQ(shared->shared, 1);
    EXPECT_EQ(container.GetProfileCard(L"ada", false), ada);
    container.CloseProfileCard(L"nobody");
    EXPECT_EQ(container.GetProfileCard(L"ada", false), ada);
    container.CloseProfileCard(L"ada");
    EXPECT_EQ(container.GetProfileCard(L"ada", false), nullptr);
    EXPECT_EQ(WindowLog(), (Log{"card.new", "card.new", "card.DelayShow(ada@x,1)", "card.DelayShow(ben@x,1)",
                                "card.delete"}));
}

TEST_F(Cards, HoverCardIsBuiltForAnIdAndClosedOnlyForItsContact) {
    container.ShowHoverProfileCard(W(), nullptr, RECT{}, 5, 1);
    EXPECT_TRUE(WindowLog().empty());
    container.ShowHoverProfileCard(L"ada", nullptr, RECT{}, 5, 1);
    CChatProfileCardWnd* card = container.GetHoverProfileCard();
    EXPECT_EQ(card->storedValue, 5);
    EXPECT_EQ(card->clickMode, 0);
    EXPECT_EQ(card->popupFlag, 1);
    container.CloseHoverProfileCardFor(L"ben");
    container.CloseHoverProfileCardFor(L"ada");
    EXPECT_FALSE(container.IsHoverProfileCardVisible());
    EXPECT_FALSE(container.IsCursorOverHoverProfileCard());
    EXPECT_EQ(WindowLog(), (Log{"card.new", "card.DelayShow(ada,0)", "card.Close"}));
}

TEST_F(ContainerPopups, TooltipsAreBuiltOnceWithTheirSkins) {
    auto& made = Keep<CNewTooltipWnd, const wchar_t*, RECT, RECT, DWORD, DWORD>();
    DuiLib::CControlUI* control = Pm(first)->GetRoot();
    container.ShowDarkTooltip(nullptr, L"x");
    EXPECT_TRUE(made.empty());
    container.ShowDarkTooltip(control, L"hello");
    container.ShowDarkTooltip(control, L"again");
    ASSERT_EQ(made.size(), 1u);
    CNewTooltipWnd& dark = *made[0];
    ASSERT_NE(dark.GetTextControl(), nullptr);
    EXPECT_EQ(dark.GetTextControl()->GetText(), L"again");
    EXPECT_EQ(dark.GetTextControl()->GetMaxWidth(), 180);
    EXPECT_TRUE(::IsWindowVisible(dark.GetHWND()));
    EXPECT_EQ(::GetWindow(dark.GetHWND(), GW_OWNER), first.GetHWND());
    container.ShowTooltip(control, L"plain", 240, 1, 0, W(), 0);
    ASSERT_EQ(made.size(), 2u);
    CNewTooltipWnd& plain = *made[1];
    EXPECT_EQ(plain.GetTextControl()->GetText(), L"plain");
    EXPECT_EQ(plain.GetTextControl()->GetMaxWidth(), 240);
    EXPECT_TRUE(plain.GetExStyle() & WS_EX_TRANSPARENT);
    container.CloseTooltip();
    EXPECT_FALSE(::IsWindow(plain.GetHWND()));
    EXPECT_TRUE(::IsWindow(dark.GetHWND()));  // the dark one is closed by its own callers
}

TEST_F(ContainerPopups, StackedTipsGoUnderTheMainFrameAndCloseByKey) {
    CMainFrameWindow frame;
    ASSERT_TRUE(frame.Create(nullptr, L"main", WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0));
    GetMainFrameController()->SetMainFrameWindow(&frame);
    CNewTipXWndMgr& tips = CNewTipXWndMgr::GetInstance();
    tips.ClearAll();
    container.ShowMainFrameTipX(L"Saved", 2, 0, L"Open", 0, nullptr, L"{tip-1}", 1, 0);
    ASSERT_EQ(tips.GetShownTips().size(), 1u);
    EXPECT_EQ(tips.GetShownTips()[0]->m_hParent, frame.GetHWND());
    EXPECT_EQ(::GetWindow(tips.GetShownTips()[0]->GetHWND(), GW_OWNER), frame.GetHWND());
    EXPECT_EQ(tips.GetShownTips()[0]->GetLinkText(), L"Open");
    container.CloseMainFrameTipX(W());
    container.CloseMainFrameTipX(L"Saved");  // a tip is closed by its id, not its text
    env.PumpPending();
    EXPECT_EQ(tips.GetShownTips().size(), 1u);
    container.CloseMainFrameTipX(L"{TIP-1}");
    env.PumpPending();
    EXPECT_TRUE(tips.GetShownTips().empty());
    GetMainFrameController()->SetMainFrameWindow(nullptr);
    frame.DestroyWindow();
}

}  // namespace
