// What a template text does with the pointer: real clicks on its links open
// them through the module's opener, call, open a conversation or show the
// link menu; a right click copies a selection; and the one menu all
// template messages share is made by the first user and destroyed by the
// last.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chat/messages/template/CMarkdownSafeDrawMenu.h"
#include "chat/messages/template/CTemplateLinkActions.h"
#include "chat/messages/tests/TemplateTextFixture.h"
#include "chat/page/AsyncShellRequest.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "chat/services/CChatUIManager.h"
#include "core/tests/RecordingManagers.h"
#include "container/CHVWndContainer.h"
#include "core/tests/RecordingShell.h"
#include "registry/CPTUIManager.h"

namespace chattest {
namespace {

// A message holding one template text, as the app-template item holds its
// head line: the edit's mouse messages come to the item.
class TemplateTextItem : public DuiLib::CVerticalLayoutUI, public CTemplateLinkActions {
public:
    TemplateTextItem() : CTemplateLinkActions(this) {}
    ~TemplateTextItem() override { DropMarkdownMenu(); }
    using CTemplateLinkActions::HoldMarkdownMenu;
    int Holds() const { return m_holdsMarkdownMenu; }
};

// The SIP-call plug-in, ready to call or not, recording the numbers called.
class Phone : public RecordingSip {
public:
    using RecordingSip::RecordingSip;
    int IsSipPhoneUsable() override { return ready; }
    int PassThrough4() override { return ready; }
    int CallNumber(const wchar_t* number) override {
        called.push_back(number);
        return 1;
    }
    int ready = 1;
    std::vector<std::wstring> called;
};

// Hands the window's shell requests to the opener, as the chat page does.
class ShellRequests : public DuiLib::INotifyUI {
public:
    void Notify(DuiLib::TNotifyUI& msg) override {
        if (msg.sType == L"asyncop_shellexecute") HandleAsyncShellRequest(msg.sType, msg.wParam, msg.lParam);
    }
};

class TemplateLink : public ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        SignIn();
        M().chat.features[4] = 1;  // copying messages allowed
        previousPlugins = g_ptuiManager->ReplacePluginManager(&phone);
        item = new TemplateTextItem();
        edit = NewTemplateEdit();
        edit->ownerHandler = item;
        item->Add(edit);
        host.reset(new tktest::DuiHost(item, 500, 300));
        host->pm.AddNotifier(&shellRequests);
        host->Layout();
        EnableRichEditLinks(edit);
        item->HoldMarkdownMenu();
    }
    void TearDown() override {
        host.reset();
        g_ptuiManager->ReplacePluginManager(previousPlugins);
        ChatServicesFixture::TearDown();
    }

    // Shows `runs` (one run: text "x " then the link) in the edit.
    void Show(const std::vector<TemplateTextRun>& runs) {
        edit->SetText(L"");
        edit->ClearLinkRanges();
        RenderTemplateTextRuns(nullptr, nullptr, edit, runs, nullptr);
        host->Layout();
    }
    POINT PointAt(int at) { return PointOfChar(edit, at); }
    POINT HoverAt(int at) { return HoverChar(*host, edit, at); }
    // The pointer comes onto character `at` and clicks it; the posted link
    // message is dispatched, then `keys` are queued for a menu it opens.
    void ClickAt(int at, const std::vector<UINT>& keys = {}) {
        ASSERT_TRUE(ClickChar(*host, edit, at));
        PumpWithKeys(keys);
    }
    // Runs the window's messages with `keys` queued behind what is posted
    // now: a menu asked for opens modally and its own loop reads them (a
    // menu left open is closed after two seconds).
    void PumpWithKeys(const std::vector<UINT>& keys) {
        for (UINT key : keys) ::PostMessageW(host->GetHWND(), WM_KEYDOWN, key, 1);
        g_menuWindow = host->GetHWND();
        const UINT_PTR guard = ::SetTimer(nullptr, 0, 2000, CloseStuckMenu);
        vqtest::Pump();
        ::KillTimer(nullptr, guard);
    }
    static void CALLBACK CloseStuckMenu(HWND, UINT, UINT_PTR id, DWORD) {
        ::KillTimer(nullptr, id);
        ::PostMessageW(g_menuWindow, WM_KEYDOWN, VK_ESCAPE, 1);
    }
    static HWND g_menuWindow;
    std::set<int> MenuEntries() {
        std::set<int> ids;
        for (int id = 1; id <= 4; ++id)
            if (GetMarkdownMenu()->FindItem(id)) ids.insert(id);
        return ids;
    }

    Phone phone{&env.Log()};
    ptui_plugin_manager* previousPlugins = nullptr;
    RecordingShell shell;
    ShellRequests shellRequests;
    TemplateTextItem* item = nullptr;
    ProbeMarkdownEdit* edit = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
};

HWND TemplateLink::g_menuWindow = nullptr;

TemplateTextRun LinkRun(const wchar_t* text, const wchar_t* url, const wchar_t* phoneNumber = L"",
                        const wchar_t* email = L"", const wchar_t* user = L"") {
    TemplateTextRun run = TextRun(text);
    run.url = url;
    run.phone = phoneNumber;
    run.email = email;
    run.userId = user;
    return run;
}

// A click on a web or mail link opens it through the opener (the opener's
// rules refuse what is neither; a meeting link the host takes is the
// host's); a phone link whose text is its number calls at once.
TEST_F(TemplateLink, ClickedLinksOpenThroughTheOpenerOrCall) {
    struct Case {
        const char* name;
        TemplateTextRun run;
        std::vector<std::wstring> opened;
        std::vector<std::wstring> called;
    };
    const std::vector<Case> cases = {
        {"web", LinkRun(L"docs", L"https://docs.kovrano.test/a?b=1"), {L"open|https://docs.kovrano.test/a?b=1|"}, {}},
        {"meeting the host takes", LinkRun(L"join", L"https://kovrano.test/j/123"), {}, {}},
        {"script", LinkRun(L"run", L"javascript:alert(1)"), {}, {}},
        {"local program", LinkRun(L"tool", L"C:\\Windows\\notepad.exe"), {}, {}},
        {"mail", LinkRun(L"write", L"", L"", L"ann+lee@kovrano.test"), {L"open|mailto:ann%2Blee%40kovrano.test|"}, {}},
        {"mail with a query", LinkRun(L"write", L"", L"", L"ann@kovrano.test?cc=x@y.test"), {}, {}},
        {"not an address", LinkRun(L"write", L"", L"", L"nobody"), {}, {}},
        {"phone as shown", LinkRun(L"+14155550100", L"", L"+14155550100"), {}, {L"+14155550100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        shell.calls.clear();
        phone.called.clear();
        Show({TextRun(L"x "), c.run});
        ClickAt(3);
        EXPECT_EQ(c.opened, shell.calls);
        EXPECT_EQ(c.called, phone.called);
        EXPECT_FALSE(GetMarkdownMenu()->IsVisible());
    }
}

// A link to a user opens the conversation with that user.
TEST_F(TemplateLink, AUserLinkOpensTheirConversation) {
    Show({TextRun(L"x "), LinkRun(L"Ben", L"", L"", L"", sampleids::kBen)});
    ClickAt(4);
    std::vector<Text> open;
    GetChatUIManagerImpl()->GetOpenSessionIds(open);
    EXPECT_NE(open.end(), std::find(open.begin(), open.end(), Text(sampleids::kBen)));
    EXPECT_TRUE(shell.calls.empty());
}

// A link whose target is a phone or meeting number, or a phone link whose
// text is not its number, opens the link menu: meeting (enabled while no
// meeting runs), call (with the plug-in ready), copy (when copying is
// allowed). Escape closes it.
TEST_F(TemplateLink, NumberLinksOpenTheLinkMenu) {
    struct Case {
        const char* name;
        TemplateTextRun run;
        int ready, copy, meetingStatus;
        std::set<int> entries;
        bool meetingEnabled;
    };
    const TemplateTextRun meeting = LinkRun(L"join", L"9876543210");
    const TemplateTextRun desk = LinkRun(L"desk", L"", L"+14155550100");
    const std::vector<Case> cases = {
        {"meeting number", meeting, 1, 1, 0, {2, 3, 4}, true},
        {"in a meeting", meeting, 1, 1, 2, {2, 3, 4}, false},
        {"no plug-in, no copying", meeting, 0, 0, 0, {3}, true},
        {"phone link", desk, 1, 1, 0, {2, 4}, false},
        {"phone link without the plug-in", desk, 0, 1, 0, {2}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        phone.ready = c.ready;
        M().chat.features[4] = c.copy;
        env.App().Script().meetingStatus = c.meetingStatus;
        phone.called.clear();
        Show({TextRun(L"x "), c.run});
        ClickAt(3, {VK_ESCAPE});
        EXPECT_EQ(c.entries, MenuEntries());
        if (c.entries.count(3)) EXPECT_EQ(c.meetingEnabled, GetMarkdownMenu()->IsItemEnabled(3));
        EXPECT_EQ(Text(c.run.url.IsEmpty() ? c.run.phone : c.run.url), Text(item->MenuLink().data.GetData()));
        EXPECT_TRUE(phone.called.empty());
    }
    env.App().Script().meetingStatus = 0;
}

// The menu's meeting entry joins the meeting of the number; its call entry
// calls the link's number; each use forgets the link.
TEST_F(TemplateLink, TheLinkMenuJoinsOrCalls) {
    Show({TextRun(L"x "), LinkRun(L"join", L"987-654-3210")});
    ClickAt(3, {VK_DOWN, VK_RETURN});
    EXPECT_EQ(1, env.Log().Count("MeetingControl.JoinMeeting"));
    EXPECT_NE(std::wstring::npos, env.Log().ArgsOf("MeetingControl.JoinMeeting").find(L"/join/9876543210"));
    EXPECT_TRUE(item->MenuLink().data.IsEmpty());
    EXPECT_TRUE(item->MenuPhoneNumber().IsEmpty());

    Show({TextRun(L"x "), LinkRun(L"desk", L"", L"+14155550100")});
    ClickAt(3, {VK_DOWN, VK_RETURN});
    EXPECT_EQ(std::vector<std::wstring>{L"+14155550100"}, phone.called);
    EXPECT_TRUE(item->MenuLink().data.IsEmpty());
}

// A right click on the text is the item's: without a selection nothing
// opens; with one the copy menu puts the selection on the clipboard. The
// link menu's copy entry puts the link's target there.
TEST_F(TemplateLink, MenusCopyTheSelectionOrTheLink) {
    Show({TextRun(L"copy this text please")});
    struct Menus : DuiLib::INotifyUI {
        void Notify(DuiLib::TNotifyUI& msg) override { count += msg.sType == DUI_MSGTYPE_MENU; }
        int count = 0;
    } menus;
    host->pm.AddNotifier(&menus);
    if (::OpenClipboard(nullptr)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
    const POINT at = PointAt(6);
    edit->SetSelNone();
    host->MouseMove(at);
    host->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(at.x, at.y));
    host->Send(WM_RBUTTONUP, 0, tktest::At(at.x, at.y));
    PumpWithKeys({});
    EXPECT_TRUE(MenuEntries().empty());
    EXPECT_EQ(0, menus.count);

    edit->SetSel(5, 9);
    host->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(at.x, at.y));
    host->Send(WM_RBUTTONUP, 0, tktest::At(at.x, at.y));
    PumpWithKeys({VK_DOWN, VK_RETURN});
    EXPECT_EQ(std::set<int>{kTemplateMenuCopySelection}, MenuEntries());
    EXPECT_EQ(L"this", tktest::ClipboardText());
    EXPECT_EQ(0, menus.count);
    host->pm.RemoveNotifier(&menus);

    Show({TextRun(L"x "), LinkRun(L"join", L"9876543210")});
    ClickAt(3, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // meeting, call, copy
    EXPECT_EQ(L"9876543210", tktest::ClipboardText());
    EXPECT_TRUE(item->MenuLink().data.IsEmpty());
}

// Where copying is refused, a selection has no copy menu, and a link menu
// has no copy entry.
TEST_F(TemplateLink, NoCopyEntriesWhereCopyingIsRefused) {
    M().chat.features[4] = 0;
    Show({TextRun(L"copy this text please")});
    edit->SetSel(5, 9);
    const POINT at = PointAt(6);
    host->MouseMove(at);
    host->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(at.x, at.y));
    host->Send(WM_RBUTTONUP, 0, tktest::At(at.x, at.y));
    PumpWithKeys({});
    EXPECT_TRUE(MenuEntries().empty());
    phone.ready = 0;
    Show({TextRun(L"x "), LinkRun(L"join", L"9876543210")});
    ClickAt(3, {VK_ESCAPE});
    EXPECT_EQ(std::set<int>{kTemplateMenuMeeting}, MenuEntries());
    EXPECT_TRUE(shell.calls.empty());
}

// The pointer on a user's link shows that user's card beside it; on any
// other link, or off the links, a card not shown yet is called off and the
// delayed hide runs. Real pointer moves; the edit's link notices go where
// the item sends them.
TEST_F(TemplateLink, HoveringAUserLinkShowsTheirCard) {
    struct Hover : DuiLib::INotifyUI {
        void Notify(DuiLib::TNotifyUI& msg) override {
            auto* sender = dynamic_cast<CMarkdownUIRichEdit*>(msg.pSender);
            if (msg.sType == L"mouseenterlink") OnTemplateLinkHover(sender);
            else if (msg.sType == L"mouseleavelink") OnTemplateLinkLeave(sender);
        }
    } hoverNotices;
    host->pm.AddNotifier(&hoverNotices);
    //     0123456789012
    //     x @Ben and docs
    Show({TextRun(L"x "), LinkRun(L"Ben", L"", L"", L"", sampleids::kBen), TextRun(L" and "),
          LinkRun(L"docs", L"https://docs.kovrano.test")});
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    container.CloseHoverProfileCard();
    auto hover = [&](int at) { ASSERT_GE(HoverAt(at).x, 0); };
    hover(3);
    CChatProfileCardWnd* card = container.GetHoverProfileCard();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Text(sampleids::kBen), card->contactId);
    EXPECT_NE(0u, card->ShowTimer());
    EXPECT_EQ(0u, card->HideTimer());
    // Anchored at the link's last character, in screen pixels.
    POINT last = PointAt(5);
    ::ClientToScreen(host->GetHWND(), &last);
    EXPECT_NEAR(card->anchor.left, last.x - 2, 4);
    EXPECT_GT(card->anchor.right, card->anchor.left);

    hover(12);
    EXPECT_EQ(0u, card->ShowTimer());
    EXPECT_NE(0u, card->HideTimer());
    card->CancelDelayedHide();
    hover(8);
    EXPECT_NE(0u, card->HideTimer());
    container.CloseHoverProfileCard();
    host->pm.RemoveNotifier(&hoverNotices);
}

// The shared menu: made by the first user, kept while any holds it, closed
// and cut from its sink when a user lets go, destroyed by the last.
TEST_F(TemplateLink, TheSharedMenuLivesWhileItIsHeld) {
    CMarkdownSafeDrawMenu* made = GetMarkdownMenu();
    ASSERT_NE(nullptr, made);
    EXPECT_EQ(1, GetMarkdownMenuUsers());
    EXPECT_EQ(1, item->Holds());
    item->HoldMarkdownMenu();  // once per holder
    EXPECT_EQ(1, GetMarkdownMenuUsers());
    int other = 0;
    AcquireMarkdownMenu(other, host->GetHWND());
    EXPECT_EQ(made, GetMarkdownMenu());
    EXPECT_EQ(2, GetMarkdownMenuUsers());
    made->sink = item;
    ReleaseMarkdownMenu(other);
    EXPECT_EQ(0, other);
    EXPECT_EQ(nullptr, made->sink);
    EXPECT_EQ(made, GetMarkdownMenu());
    ReleaseMarkdownMenu(other);  // not a holder any more
    EXPECT_EQ(1, GetMarkdownMenuUsers());
    host.reset();  // the item goes with its window and lets go
    EXPECT_EQ(nullptr, GetMarkdownMenu());
    EXPECT_EQ(0, GetMarkdownMenuUsers());
    AcquireMarkdownMenu(other, nullptr);
    ASSERT_NE(nullptr, GetMarkdownMenu());
    ReleaseMarkdownMenu(other);
    EXPECT_EQ(nullptr, GetMarkdownMenu());
}

}  // namespace
}  // namespace chattest
