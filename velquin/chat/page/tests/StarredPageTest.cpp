// The starred-messages page opened from its entry of the chat list: the
// sample's 36 starred messages of the open group (five held locally, one
// of them a reply in a thread; the
// rest only on the server) listed newest first in pages of 30, the
// messages the messenger lacks fetched, the view-more row and the wheel at
// the top paging on, and stars changing while the page is up. The rows are
// the message list's; the page's own record of what it lists is checked.
#include "SpecialPageFixture.h"
#include "chat/services/ChatPayloads.h"

#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/list/CMessageContextList.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatStarredMsgController.h"
#include "chat/page/CChatStarredMsgPanel.h"
#include "chat/page/ChatListKinds.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatUIManager.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/services/ChatSessionRecords.h"
#include "list/CListUIEx.h"
#include "notification/CNotificationCenter.h"
#include "RecordingShell.h"
#include "richedit/TextLinkInfo.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace pagetest;

const wchar_t kLaunch[] = L"group-launch@conference.kovrano.test";
// The sample's starred messages of the open group, by id.
const int64_t kNewestLocal = 1765440960000;  // m-17-c1, a reply in m-17's thread
const int64_t kNextLocal = 1765440600000;    // m-16
const int64_t kOldestOnServer = 1765300000000;  // m-launch-s1

// A message filter behind the page's: counts the key-downs let through.
struct KeysBehind : DuiLib::IMessageFilterUI {
    LRESULT MessageHandler(UINT message, WPARAM, LPARAM, bool&) override {
        if (message == WM_KEYDOWN) ++seen;
        return 0;
    }
    int seen = 0;
};

DuiLib::CControlUI* CALLBACK AnyRichEdit(DuiLib::CControlUI* control, LPVOID) {
    return dynamic_cast<DuiLib::CRichEditUI*>(control) ? control : nullptr;
}

class StarredPage : public SpecialPage {
protected:
    void SetUp() override {
        SpecialPage::SetUp();
        // The server answers a second after it is asked.
        env.App().Messenger().chat.pageAnswerDelayMs = kAnswerMs;
    }
    static const uint32_t kAnswerMs = 1000;
    CChatStarredMsgController* Open() {
        return OpenFromList<CChatStarredMsgController>(kChatListStarredEntry, 10014);
    }
    // The server times the page lists, newest first.
    static std::vector<int64_t> Listed(CChatStarredMsgPanel* panel) {
        std::vector<int64_t> times;
        for (const auto& entry : panel->GetEntries()) times.push_back(entry.first.serverTime);
        return times;
    }
    // A real wheel turn up over the list.
    void WheelUpOverList(CChatStarredMsgPanel* panel) {
        const RECT r = panel->GetList()->GetPos();
        POINT at = {(r.left + r.right) / 2, r.top + 10};
        ::ClientToScreen(Hwnd(), &at);
        ::SendMessageW(Hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    }
    // The view-more row's link used (its "link" notification).
    void UseViewMore(CChatStarredMsgPanel* panel) {
        CLinkActionItem* more = panel->GetViewMoreItem();
        ASSERT_NE(more, nullptr);
        more->ClickLink();
    }
    void SetStarred(const wchar_t* messageId, int starred) {
        for (auto& message : env.App().EditData().messages)
            if (message.id == messageId) message.starred = starred;
    }
    // The message rows of the list, top to bottom: (server time, id).
    static std::vector<std::pair<int64_t, Text>> Rows(CChatStarredMsgPanel* panel) {
        std::vector<std::pair<int64_t, Text>> rows;
        CListUIEx* list = panel->GetList();
        for (int i = 0; i < list->GetCount(); ++i)
            if (auto* row = dynamic_cast<CMessageItemBase*>(list->GetItemAt(i)))
                rows.push_back({row->GetServerTimeMs(), row->GetMessageId()});
        return rows;
    }
};

TEST_F(StarredPage, TheEntryOpensTheNewestThirtyWithTheMissingOnesFetchedAndAViewMoreRow) {
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetId(), 10014);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(starred->GetKeys().size(), 36u);
    // At once: the five held locally; the other 25 of the page are asked for.
    EXPECT_EQ(Listed(panel).size(), 5u);
    EXPECT_EQ(Listed(panel).front(), kNewestLocal);
    EXPECT_EQ(Calls("Messenger.FetchStarredMessages"), (std::vector<std::string>{"1,25"}));
    EXPECT_FALSE(starred->pendingRequestId.IsEmpty());
    ASSERT_NE(panel->GetViewMoreItem(), nullptr);
    EXPECT_EQ(Cmm::CStringT<wchar_t>(panel->GetViewMoreItem()->GetText()), LoadResString(2841));
    EXPECT_TRUE(panel->GetList()->IsVisible());
    EXPECT_FALSE(panel->GetEmptyState()->IsVisible());

    // While the fetch is out, neither the row nor the wheel pages on.
    UseViewMore(panel);
    WheelUpOverList(panel);
    EXPECT_EQ(Calls("Messenger.FetchStarredMessages").size(), 1u);

    Later(kAnswerMs);  // the server's answer (StarredMessagesFetched)
    EXPECT_TRUE(starred->pendingRequestId.IsEmpty());
    const std::vector<int64_t> first = Listed(panel);
    ASSERT_EQ(first.size(), 30u);
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end(), std::greater<int64_t>()));

    // The wheel at the top takes the last six and the row goes.
    LayOut();
    WheelUpOverList(panel);
    EXPECT_EQ(Calls("Messenger.FetchStarredMessages"), (std::vector<std::string>{"1,25", "1,6"}));
    EXPECT_EQ(panel->GetViewMoreItem(), nullptr);
    EXPECT_TRUE(starred->IsAtEnd());
    Later(kAnswerMs);
    ASSERT_EQ(Listed(panel).size(), 36u);
    EXPECT_EQ(Listed(panel).back(), kOldestOnServer);
}

// A failed fetch ends the wait: nothing is added, and the view-more row
// asks again.
TEST_F(StarredPage, AFailedFetchLetsThePageAskAgain) {
    env.App().Messenger().chat.starredFetchFails = 1;
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    Later(kAnswerMs);
    EXPECT_TRUE(starred->pendingRequestId.IsEmpty());
    EXPECT_EQ(Listed(panel).size(), 5u);
    ASSERT_NE(panel->GetViewMoreItem(), nullptr);
    UseViewMore(panel);
    EXPECT_EQ(Calls("Messenger.FetchStarredMessages").size(), 2u);
}

TEST_F(StarredPage, AFetchAnswerForAnotherRequestChangesNothing) {
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    const Text pending = starred->pendingRequestId;
    std::map<Text, std::vector<Text>> result{{kLaunch, {L"m-launch-s31"}}};
    const Text other = L"starred-fetch-other";
    SendRecords<NotifyCode::StarredMessagesFetched>(other, result);
    EXPECT_EQ(starred->pendingRequestId, pending);
    EXPECT_EQ(starred->GetPanel()->GetEntries().size(), 5u);
    SendRecordsAt<NotifyCode::StarredMessagesFetched>(nullptr, &result);
    EXPECT_EQ(starred->GetPanel()->GetEntries().size(), 5u);
}

TEST_F(StarredPage, OneStarChangingAddsOrRemovesOnlyThatMessage) {
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    Later(kAnswerMs);
    ASSERT_EQ(panel->GetEntries().size(), 30u);
    SessionTimeMarkRecord change;
    change.sessionId = kLaunch;
    change.timeMs = kNewestLocal;
    SetStarred(L"m-17-c1", 0);
    SendRecord<NotifyCode::StarredMessagesChanged>(change);
    EXPECT_EQ(panel->GetEntries().size(), 29u);
    EXPECT_EQ(Listed(panel).front(), kNextLocal);
    SetStarred(L"m-17-c1", 1);
    change.marked = 1;
    SendRecord<NotifyCode::StarredMessagesChanged>(change);
    EXPECT_EQ(Listed(panel).front(), kNewestLocal);
    EXPECT_EQ(panel->GetEntries().size(), 30u);
    // No reload: nothing was fetched again.
    EXPECT_EQ(Calls("Messenger.FetchStarredMessages").size(), 1u);
}

TEST_F(StarredPage, ABulkChangeReloadsAtOnceWhenShownAndAtTheNextShowingWhenHidden) {
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    Later(kAnswerMs);
    LayOut();
    WheelUpOverList(panel);
    Later(kAnswerMs);
    ASSERT_EQ(panel->GetEntries().size(), 36u);
    // Shown: the first page again (all held locally by now), row back.
    CNotificationCenter::GetInstance().Send(NotifyCode::StarredMessagesChanged, 0, 0);
    EXPECT_EQ(panel->GetEntries().size(), 30u);
    EXPECT_NE(panel->GetViewMoreItem(), nullptr);

    ASSERT_NE(OpenFromList<CPTUIControllerBase>(kChatListAllFilesEntry, 10016), nullptr);
    SetStarred(L"m-17-c1", 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::StarredMessagesChanged, 0, 0);
    EXPECT_EQ(starred->needsReload, 1);
    EXPECT_EQ(Listed(panel).front(), kNewestLocal);  // not yet
    ASSERT_EQ(Open(), starred);
    EXPECT_EQ(starred->needsReload, 0);
    EXPECT_EQ(Listed(panel).front(), kNextLocal);
    EXPECT_EQ(starred->GetKeys().size(), 35u);
}

TEST_F(StarredPage, NoStarredMessagesShowTheEmptyState) {
    for (auto& message : env.App().EditData().messages) message.starred = 0;
    page->ShowStarredMessages();
    auto* starred = dynamic_cast<CChatStarredMsgController*>(page->FindChild(10014));
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->GetEntries().empty());
    EXPECT_EQ(panel->GetViewMoreItem(), nullptr);
    EXPECT_FALSE(panel->GetList()->IsVisible());
    EXPECT_TRUE(panel->GetEmptyState()->IsVisible());
    EXPECT_EQ(Calls("Messenger.FetchStarredMessages").size(), 0u);
}

// The list is built as a starred list: rows by server time with the newest
// at the bottom, a starred reply as a row of its own, no grouping, no date
// dividers, and the view-more row first.
TEST_F(StarredPage, TheBuilderMakesAStarredListOrderedByServerTimeWithRepliesAsRows) {
    SetStarred(L"m-12", 1);  // a reply in m-10's thread
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    CAddMessageHandler* builder = panel->GetBuilder();
    ASSERT_NE(builder, nullptr);
    EXPECT_EQ(builder->headerMode, 2);
    EXPECT_EQ(builder->GetSortMode(), 1);
    EXPECT_FALSE(builder->IsGroupingEnabled());
    EXPECT_FALSE(builder->showMarkUnread);
    EXPECT_TRUE(builder->IsCommentList());
    EXPECT_FALSE(builder->GetDateDividers());
    EXPECT_FALSE(builder->GetBuildReactions());
    EXPECT_EQ(builder->sink, static_cast<IAddMessageHandlerSink*>(panel));
    EXPECT_EQ(panel->GetListHelper().GetListKind(), kListHelperStarredPage);
    EXPECT_NE(panel->GetListHelper().GetStarredHoverBar(), nullptr);

    Later(kAnswerMs);
    const auto rows = Rows(panel);
    ASSERT_GE(rows.size(), 20u);
    // The rows keep room for the starred bar, as wide as the bar.
    CMessageHoverStarredMsgs* bar = panel->GetListHelper().GetStarredHoverBar();
    ASSERT_GT(bar->GetWidth(), 0);
    for (int i = 0; i < panel->GetList()->GetCount(); ++i) {
        auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(panel->GetList()->GetItemAt(i));
        if (row && row->GetMenuContainer()) EXPECT_EQ(bar->GetWidth(), row->GetMenuContainer()->GetFixedWidth()) << i;
    }
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(rows[i - 1].first, rows[i].first) << N(rows[i - 1].second) << " above " << N(rows[i].second);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](const std::pair<int64_t, Text>& r) {
        return r.second == L"m-12";
    }));
    ASSERT_NE(panel->GetViewMoreItem(), nullptr);
    EXPECT_EQ(panel->GetList()->GetItemAt(0), panel->GetViewMoreItem());
    EXPECT_EQ(panel->GetViewMoreItem()->GetSortTimeMs(), 1);
    EXPECT_EQ(panel->GetViewMoreItem()->GetLinkSink(), static_cast<ILinkActionItemSink*>(panel));
}

// The list shows no comments, so a starred reply and a starred thread root
// say under their body what they are; a plain message says nothing.
TEST_F(StarredPage, AReplyAndAThreadRootSayWhatTheyAreUnderTheirBody) {
    SetStarred(L"m-12", 1);  // the reply in m-10's thread; m-10 has one reply
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    auto lineOf = [&](const wchar_t* id) -> Text {
        for (const auto& entry : panel->GetEntries()) {
            if (entry.second.messageId != id) continue;
            auto* row = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(entry.second.row);
            if (!row) return L"<no header row>";
            return row->GetThreadInfoLabel() ? Text(row->GetThreadInfoLabel()->GetText().GetData()) : Text();
        }
        return L"<not listed>";
    };
    struct Case {
        const wchar_t* id;
        int string;  // 0: no line
    } cases[] = {{L"m-12", 33366}, {L"m-17-c1", 33366}, {L"m-10", 33357}, {L"m-11", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(N(lineOf(c.id)), N(c.string ? LoadResString(c.string) : Text())) << N(c.id);
}

// The jump of a starred reply's bar opens its conversation on the reply in
// its context: the list around the reply's thread, the reply selected in it.
TEST_F(StarredPage, AStarredReplysJumpOpensItsThreadAndSelectsIt) {
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    CMessageItemBase* reply = nullptr;
    for (const auto& entry : panel->GetEntries())
        if (entry.second.messageId == L"m-17-c1") reply = dynamic_cast<CMessageItemBase*>(entry.second.row);
    ASSERT_NE(reply, nullptr);
    panel->GetListHelper().OnItemHoverEnter(reply);
    CMessageHoverStarredMsgs* bar = panel->GetListHelper().GetStarredHoverBar();
    ASSERT_NE(bar, nullptr);
    DuiLib::CControlUI* jump = bar->FindSubControl(L"btn_jump");
    ASSERT_NE(jump, nullptr);
    Pm()->SendNotify(jump, L"click");
    Later(kAnswerMs);
    LayOut();

    CChatUIManager* chat = GetChatUIManagerImpl();
    ASSERT_NE(chat, nullptr);
    EXPECT_EQ(N(chat->GetCurrentSessionId()), N(kLaunch));
    auto* conversation = dynamic_cast<CChatMsgController*>(chat->GetSessionHost(kLaunch));
    ASSERT_TRUE(conversation && conversation->GetMessagePanel());
    CMessageContextList* context = conversation->GetMessagePanel()->GetTemporaryList();
    ASSERT_NE(context, nullptr);
    EXPECT_TRUE(context->IsTargetComment());
    for (int i = 0; i < 5 && context->IsLookingForTarget(); ++i) {
        Later(kAnswerMs);
        LayOut();
    }
    auto* thread = dynamic_cast<CMessageThreadItem*>(context->GetListHelper().FindMessageItem(L"m-17"));
    ASSERT_NE(thread, nullptr);
    CMessageItemBase* comment = thread->FindCommentItem(L"m-17-c1");
    ASSERT_NE(comment, nullptr);
    auto* rows = dynamic_cast<CListUIEx*>(comment->GetOwner());
    ASSERT_NE(rows, nullptr);
    EXPECT_EQ(rows->GetCurSel(), rows->GetItemIndex(comment));
}

// A message whose thread was deleted or cannot be loaded gets no row: its
// key goes to the server with the messages held only there.
TEST_F(StarredPage, AMessageWhoseThreadIsGoneIsNotListedButAskedFor) {
    struct Case {
        bool deleted, unavailable;
        const char* fetched;
    };
    page->ShowStarredMessages();
    auto* starred = dynamic_cast<CChatStarredMsgController*>(page->FindChild(10014));
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    for (const Case& c : {Case{false, false, "1,25"}, Case{true, false, "1,26"}, Case{false, true, "1,26"}}) {
        for (auto& message : env.App().EditData().messages) {
            if (message.id != L"m-11") continue;
            message.threadDeleted = c.deleted;
            message.threadUnavailable = c.unavailable;
        }
        starred->pendingRequestId = Text();
        env.Log().Clear();
        starred->ReloadStarredMessages();
        const bool listed = std::any_of(panel->GetEntries().begin(), panel->GetEntries().end(),
                                        [](const CChatStarredMsgPanel::EntryMap::value_type& e) {
                                            return e.second.messageId == L"m-11";
                                        });
        EXPECT_EQ(listed, !c.deleted && !c.unavailable) << c.fetched;
        EXPECT_EQ(Calls("Messenger.FetchStarredMessages"), std::vector<std::string>{c.fetched});
    }
}

// Ctrl+C in the list is held back exactly when copying chat content is not
// allowed and the list itself has the focus; a filter behind the page's
// sees the keys it lets through.
TEST_F(StarredPage, CtrlCInTheListIsHeldBackWhenCopyingIsNotAllowed) {
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    KeysBehind behind;
    Pm()->AddMessageFilter(&behind);
    struct Case {
        int copyAllowed;
        bool listFocused, ctrl, passes;
    };
    const Case cases[] = {
        {0, true, true, false}, {1, true, true, true}, {0, false, true, true}, {0, true, false, true},
    };
    BYTE keys[256] = {};
    for (const Case& c : cases) {
        env.App().Messenger().chat.features[4] = c.copyAllowed;
        if (c.listFocused) panel->GetList()->SetFocus();
        else Pm()->SetFocus(nullptr);
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = c.ctrl ? 0x80 : 0;
        ::SetKeyboardState(keys);
        behind.seen = 0;
        ::SendMessageW(Hwnd(), WM_KEYDOWN, 'C', 0);
        EXPECT_EQ(behind.seen, c.passes ? 1 : 0) << c.copyAllowed << c.listFocused << c.ctrl;
    }
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    Pm()->RemoveMessageFilter(&behind);
}

// Up and Down are the list helper's while one of its focus tests holds
// (here: the view-more row has the focus); otherwise, or while the page is
// hidden, they pass on to the filters behind the page's.
TEST_F(StarredPage, UpAndDownGoToTheListHelperWhileItsFocusTestsHold) {
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    ASSERT_NE(panel->GetViewMoreItem(), nullptr);
    KeysBehind behind;
    Pm()->AddMessageFilter(&behind);
    struct Case {
        const char* what;
        bool viewMoreFocused, shown, passes;
    } cases[] = {
        {"view-more row focused", true, true, false},
        {"nothing focused", false, true, true},
        {"page hidden", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        panel->SetVisible(c.shown);
        Pm()->SetFocus(c.viewMoreFocused ? panel->GetViewMoreItem() : nullptr);
        for (WPARAM key : {VK_DOWN, VK_UP}) {
            behind.seen = 0;
            ::SendMessageW(Hwnd(), WM_KEYDOWN, key, 0);
            EXPECT_EQ(behind.seen, c.passes ? 1 : 0) << key;
        }
    }
    panel->SetVisible(true);
    Pm()->RemoveMessageFilter(&behind);
}

// A link clicked in a message text (0xBA98 with the text): a link the host
// takes runs the text's link action unless text is selected; an e-mail
// address opens as an encoded "mailto:" through the window; a phone number
// clears the selection and asks for the menu. A value that is none of the
// list's controls is never used.
// The window whose modal menu Escape closes (see below).
HWND g_menuOwner = nullptr;

void CALLBACK CloseMenuWithEscape(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    ::PostMessageW(g_menuOwner, WM_KEYDOWN, VK_ESCAPE, 1);
}

TEST_F(StarredPage, ALinkClickedInAMessageOpensAMeetingLinkAnAddressOrThePhoneMenu) {
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    Later(kAnswerMs);
    CListUIEx* list = panel->GetList();
    struct Menus : DuiLib::INotifyUI {
        void Notify(DuiLib::TNotifyUI& msg) override {
            if (msg.sType == DUI_MSGTYPE_MENU) senders.push_back(msg.pSender);
        }
        std::vector<DuiLib::CControlUI*> senders;
    } menus;
    Pm()->AddNotifier(&menus);
    RecordingShell shell;
    struct Case {
        const char* what;
        const wchar_t* link;
        bool selected;
        const wchar_t* opened;  // the shell's file, null for none
        bool menu;
    } cases[] = {
        {"meeting link", L"https://kovrano.test/j/123", false, L"https://kovrano.test/j/123", false},
        {"meeting link in a selection", L"https://kovrano.test/j/123", true, nullptr, false},
        {"other link", L"https://kovrano.test/docs", false, nullptr, false},
        {"e-mail address", L"ann+lee.o'hara@kovrano.test", false, L"mailto:ann%2Blee.o%27hara%40kovrano.test", false},
        {"phone number", L"555-123-4567", false, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        shell.calls.clear();
        menus.senders.clear();
        list->SelectItem(list->GetCount() - 1);
        const int selected = list->GetCurSel();
        // The rows lend their texts out of a pool: the text is looked up as
        // the list holds it now.
        auto* text = static_cast<DuiLib::CRichEditUI*>(list->FindControl(&AnyRichEdit, nullptr, UIFIND_ALL));
        ASSERT_NE(text, nullptr) << "a message text in the list";
        text->SetLinkAddress(c.link);
        text->SetSel(0, c.selected ? 2 : 0);
        ::PostMessageW(Hwnd(), WM_TEXTLINK_CLICKED, reinterpret_cast<WPARAM>(static_cast<DuiLib::CControlUI*>(text)),
                       0);
        // The phone menu opens modal at the pointer: Escape closes it.
        g_menuOwner = Hwnd();
        if (c.menu) ::SetTimer(nullptr, 0, 200, CloseMenuWithEscape);
        drivenwnd::Pump();
        ASSERT_EQ(shell.calls.size(), c.opened ? 1u : 0u);
        if (c.opened) EXPECT_EQ(shell.calls[0].substr(0, wcslen(c.opened) + 6), std::wstring(L"open|") + c.opened + L"|");
        EXPECT_EQ(menus.senders, c.menu ? std::vector<DuiLib::CControlUI*>{text} : std::vector<DuiLib::CControlUI*>{});
        EXPECT_EQ(list->GetCurSel(), c.menu ? -1 : selected);
    }
    shell.calls.clear();
    menus.senders.clear();
    DuiLib::CControlUI stranger;
    ::SendMessageW(Hwnd(), WM_TEXTLINK_CLICKED, reinterpret_cast<WPARAM>(&stranger), 0);
    ::SendMessageW(Hwnd(), WM_TEXTLINK_CLICKED, 0, 0);
    drivenwnd::Pump();
    EXPECT_TRUE(shell.calls.empty());
    EXPECT_TRUE(menus.senders.empty());
    Pm()->RemoveNotifier(&menus);
}

// A new chat text scale (ChatScaleChanged) goes onto the list itself, and the
// text rows render again (StarredListScaleApplied) without losing their
// content.
TEST_F(StarredPage, ANewChatTextScaleGoesOntoTheList) {
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    CChatStarredMsgPanel* panel = starred->GetPanel();
    Later(kAnswerMs);
    const auto before = Rows(panel);
    CChatDataManager* data = GetChatDataManager();
    ASSERT_NE(data, nullptr);
    for (int percent : {150, 100}) {
        data->SetChatScale(percent);
        CNotificationCenter::GetInstance().Send(NotifyCode::ChatScaleChanged, 0, 0);
        EXPECT_EQ(panel->GetList()->GetCustomScaleFactor(), static_cast<UINT>(percent));
    }
    EXPECT_EQ(Rows(panel), before);
}

// Once the page and its controller are gone, its notifications reach
// nobody.
TEST_F(StarredPage, NotificationsAfterThePageWentDoNothing) {
    CChatStarredMsgController* starred = Open();
    ASSERT_NE(starred, nullptr);
    ASSERT_TRUE(page->RemoveChild(10014));
    const Text request = L"starred-fetch-1";
    std::map<Text, std::vector<Text>> result{{kLaunch, {L"m-launch-s31"}}};
    SessionTimeMarkRecord change;
    change.sessionId = kLaunch;
    change.timeMs = kNewestLocal;
    CNotificationCenter::GetInstance().Send(NotifyCode::StarredMessagesChanged, 0, 0);
    SendRecord<NotifyCode::StarredMessagesChanged>(change);
    SendRecords<NotifyCode::StarredMessagesFetched>(request, result);
    CNotificationCenter::GetInstance().Send(NotifyCode::ChatScaleChanged, 0, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::StarredListScaleApplied, 0, 0);
    Later(kAnswerMs);
    EXPECT_EQ(page->FindChild(10014), nullptr);
}

}  // namespace
