// What an open conversation does when it is told things: buddy-event lines,
// the draft kept across restarts, changed messages, the read mark, the
// list's trim, the panel's deferred operations, and notifications of other
// sessions or after it is gone.
#include "ChatMsgControllerTestSupport.h"
#include "chat/services/ChatPayloads.h"
#include "chat/messages/CEmojiRainLayer.h"
#include "chat/messages/PendingEmojiRainMap.h"
#include "Cmm/CmmPolicy.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/SessionUpdateKinds.h"
#include "container/CHVWndContainer.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "richedit/CMarkdownUIRichEdit.h"
#include "richedit/CTextLinkUIRichEdit.h"
#include "services/PolicyIds.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace msgtest;
using namespace chattest;

using ConversationUpdates = ChatMsgControllerTest;

size_t MessagesOf(HostMessenger& m, const wchar_t* sessionId) {
    IHostChatSession* session = m.FindSession(sessionId);
    return session ? static_cast<size_t>(session->GetMessageCount()) : 0;
}

TEST_F(ConversationUpdates, BuddyEventsWriteOneLineOfTheirKindAndUnknownKindsWriteNothing) {
    struct Case {
        int kind;
        int stringId;  // 0: no line
        bool named;
    };
    const Text name = M().FindBuddy(kBen, 0, 0)->GetDisplayName();
    for (const Case& c : {Case{1, 2972, true}, Case{2, 2971, false}, Case{3, 2972, true}, Case{4, 2975, true},
                          Case{5, 20036, false}, Case{9, 2977, true}, Case{10, 2976, true}, Case{11, 33253, false},
                          Case{0, 0, false}, Case{6, 0, false}, Case{12, 0, false}, Case{-1, 0, false},
                          Case{1000000, 0, false}}) {
        SCOPED_TRACE(c.kind);
        panel.added.clear();
        const size_t before = MessagesOf(M(), kBen);
        controller->AddBuddyEventLine(c.kind, kBen);
        if (!c.stringId) {
            EXPECT_EQ(MessagesOf(M(), kBen), before);
            EXPECT_TRUE(panel.added.empty());
            continue;
        }
        ASSERT_EQ(MessagesOf(M(), kBen), before + 1);
        ASSERT_EQ(panel.added.size(), 1u);
        Text expected = LoadResString(c.stringId);
        ASSERT_FALSE(expected.IsEmpty());
        if (c.named) {
            Text formatted;
            formatted.Format(expected.c_str(), name.c_str());
            expected = formatted;
        }
        EXPECT_EQ(N(panel.added[0].body), N(expected));
        EXPECT_EQ(panel.added[0].type, 88);
        EXPECT_EQ(panel.added[0].isSystemLine, 1);
    }
}

TEST_F(ConversationUpdates, ABuddyEventOfAnotherSessionOrAnUnknownBuddyWritesNothing) {
    const size_t ben = MessagesOf(M(), kBen);
    controller->AddBuddyEventLine(1, kChen);
    controller->AddBuddyEventLine(1, L"");
    EXPECT_EQ(MessagesOf(M(), kBen), ben);
    EXPECT_TRUE(panel.added.empty());
    // The same id in other letter case is this session.
    Text upper = kBen;
    upper.MakeUpper();
    Text sent = upper;
    DeliverRecord<NotifyCode::BuddyEventLine>(*controller, sent, 2);
    EXPECT_EQ(MessagesOf(M(), kBen), ben + 1);
}

TEST_F(ConversationUpdates, TheRestrictedKindMarksTheSessionAndShowsItsBanner) {
    env.Log().Clear();
    controller->AddBuddyEventLine(13, kBen);
    EXPECT_EQ(env.Log().Count("Messenger.FetchBuddyData"), 1);
    EXPECT_EQ(panel.Only({"restricted"}), (std::vector<std::string>{"restricted banner"}));
    ASSERT_EQ(panel.added.size(), 1u);
}

TEST_F(ConversationUpdates, TheDraftIsStoredAtExitAndPutBackOnTheFirstActivation) {
    struct Case {
        const wchar_t* compose;
        const char* stored;
    };
    for (const Case& c : {Case{L"  see you at 5 \r\n", "see you at 5"}, Case{L"", ""}}) {
        panel.compose = c.compose;
        panel.typingStartTime = 1699999000;
        controller->OnNotification(NotifyCode::ApplicationExit, 0, 0);  // the application exits
        EXPECT_EQ(N(M().SessionRecord(kBen)->pendingText), c.stored);
        EXPECT_EQ(M().SessionRecord(kBen)->draftTime, 1699999000);
    }

    M().SessionRecord(kBen)->pendingText = L"half a thought";
    M().SessionRecord(kBen)->draftTime = 1699990000;
    panel.compose = L"";
    panel.typingStartTime = 0;
    panel.calls.clear();
    controller->OnActivate();
    EXPECT_EQ(panel.Only({"compose"}), (std::vector<std::string>{"compose half a thought (restoring)"}));
    EXPECT_EQ(panel.restoringDraft, 0);
    EXPECT_EQ(panel.typingStartTime, 1699990000);
    EXPECT_TRUE(M().SessionRecord(kBen)->pendingText.IsEmpty()) << "the messenger's copy is taken";
    EXPECT_EQ(M().SessionRecord(kBen)->draftTime, 0);

    panel.calls.clear();
    controller->OnDeactivate();
    EXPECT_EQ(panel.Only({"draft", "no draft"}), (std::vector<std::string>{"draft mark"}));
    panel.compose = L"";
    controller->OnDeactivate();
    EXPECT_EQ(panel.Only({"draft", "no draft"}), (std::vector<std::string>{"draft mark", "no draft mark"}));
    EXPECT_EQ(panel.typingStartTime, 0);
}

TEST_F(ConversationUpdates, ChangedMessagesAreAskedAgainEveryTwoSecondsUntilTheMessengerCanTell) {
    M().chat.changedMessages[kBen] = {L"m-2", L"m-4"};
    M().chat.changedMessages[kChen] = {L"m-30"};
    M().chat.changedUnknownCalls = 2;
    controller->RefreshChangedMessages();
    ASSERT_NE(controller->changedMessagesTimer, 0u);
    EXPECT_EQ(timers.ElapseOf(controller->changedMessagesTimer), 2000u);
    const UINT_PTR first = controller->changedMessagesTimer;
    controller->RefreshChangedMessages();
    EXPECT_EQ(controller->changedMessagesTimer, first) << "one pending timer at a time";
    EXPECT_TRUE(panel.added.empty());
    ASSERT_TRUE(timers.Fire(first));
    EXPECT_EQ(controller->changedMessagesTimer, 0u) << "the messenger answered";
    ASSERT_EQ(panel.added.size(), 2u) << "only this session's messages";
    EXPECT_EQ(N(panel.added[0].messageId), "m-2");
    EXPECT_EQ(N(panel.added[1].messageId), "m-4");
}

TEST_F(ConversationUpdates, MarkingReadClearsTheSessionAndTellsTheBadges) {
    NotificationLog log({NotifyCode::UnreadChanged}, {NotifyCode::UnreadChanged});
    M().SessionRecord(kBen)->unreadCount = 3;
    env.Log().Clear();
    EXPECT_EQ(controller->MarkReadAndRefresh(), 1);
    EXPECT_EQ(env.Log().Count("Session.Refresh"), 1);
    EXPECT_EQ(M().FindSession(kBen)->GetUnreadCount(), 0);
    ASSERT_EQ(log.Count(NotifyCode::UnreadChanged), 2);
    EXPECT_EQ(N(log.entries[0].text), N(kBen));

    CChatMsgController unknown;
    unknown.SetSessionId(L"nobody@chat.kovrano.test");
    EXPECT_EQ(unknown.MarkAsRead(), 0);
}

TEST_F(ConversationUpdates, ALongListAtItsEndWithoutUnreadIsReloadedFromTheNewestPage) {
    struct Case {
        int items;
        bool atBottom;
        int unread;
        bool reload;
    };
    for (const Case& c : {Case{160, true, 0, false}, Case{161, true, 0, true}, Case{161, false, 0, false},
                          Case{161, true, 1, false}, Case{5000, true, 0, true}}) {
        controller->firstLoadTimer = 0;
        panel.count = c.items;
        panel.atBottom = c.atBottom;
        M().SessionRecord(kBen)->unreadCount = c.unread;
        EXPECT_EQ(controller->CompactIfLong(), 1);
        EXPECT_EQ(controller->firstLoadTimer != 0, c.reload) << c.items << " " << c.atBottom << " " << c.unread;
    }
}

TEST_F(ConversationUpdates, TheViewTimeIsNowWhileCurrentAndTheLeaveTimeAfter) {
    EXPECT_EQ(controller->GetLastViewTime(), -1) << "never left, not current";
    controller->OnDeactivate();
    const int64_t left = controller->lastDeactivateTime;
    EXPECT_GT(left, 0);
    EXPECT_EQ(controller->GetLastViewTime(), left);
    chat->OpenSession(kBen, 1);
    ASSERT_EQ(N(chat->GetCurrentSessionId()), N(kBen));
    Later(5000);
    EXPECT_EQ(controller->GetLastViewTime(), left + 5);
}

TEST_F(ConversationUpdates, ARainHeldBackWhileTheSessionWasNotShownPlaysOnceWhenItIs) {
    PendingEmojiRainMap& pending = *chat->emojiRainTable;
    pending.EntryFor(kChen)[L"c-1"] = 1;  // another session's stays
    // The rain plays on the session's host, which this controller is.
    page->otherHosts[kBen] = controller.get();
    // Not on screen yet: the triggers wait.
    chat->OpenSession(kBen, 1);
    pending.EntryFor(kBen)[L"b-0"] = 1;
    controller->OnActivate();
    EXPECT_EQ(controller->emojiRain, nullptr);
    EXPECT_TRUE(pending.HasSession(kBen));
    // The main window on the chat tab, in front: the conversation shows.
    ASSERT_TRUE(GetMainFrameController()->OpenMainFrame());
    SetMainFrameLayoutMode(1);
    SetMainFrameCurrentPage(MainFramePage::Chat);
    ::SetActiveWindow(GetMainFrameController()->GetMainFrameHwnd());
    ASSERT_TRUE(chat->IsSessionVisibleToUser(kBen));
    pending.ForgetSession(kBen);
    struct Step {
        const char* name;
        void (*run)(CChatMsgController&);
    };
    for (const Step& step : {Step{"activation", [](CChatMsgController& c) { c.OnActivate(); }},
                             Step{"unread refresh", [](CChatMsgController& c) { c.RefreshUnreadState(false); }}}) {
        SCOPED_TRACE(step.name);
        chat->OpenSession(kBen, 1);
        ASSERT_EQ(N(chat->GetCurrentSessionId()), N(kBen));
        pending.EntryFor(kBen)[L"b-1"] = 1;
        pending.EntryFor(kBen)[L"b-2"] = 1;
        step.run(*controller);
        ASSERT_NE(controller->emojiRain, nullptr);
        EXPECT_TRUE(controller->emojiRain->IsRunning()) << "two triggers, one rain";
        EXPECT_FALSE(pending.HasSession(kBen));
        controller->emojiRain->Stop();
        step.run(*controller);
        EXPECT_FALSE(controller->emojiRain->IsRunning()) << "played once";
    }
    EXPECT_TRUE(pending.HasSession(kChen));
    // Triggers whose flags are all 0 ask for no rain and are kept.
    pending.EntryFor(kBen)[L"b-3"] = 0;
    controller->OnActivate();
    EXPECT_FALSE(controller->emojiRain->IsRunning());
    EXPECT_TRUE(pending.HasSession(kBen));
    page->otherHosts.erase(kBen);
}

TEST_F(ConversationUpdates, PostingIsClosedByThePeerTheGroupOrTheAccount) {
    HostSampleData& data = M().Data();
    ns_qumo_messager::qSessionInfo own = *M().SessionRecord(kBen);
    own.id = kAda;  // the user's own notes
    data.sessions.push_back(own);
    auto contact = [&](const wchar_t* jid) -> ns_qumo_messager::qBuddyInfo& {
        for (auto& c : data.contacts)
            if (c.jid == jid) return c;
        throw std::runtime_error("no such contact");
    };
    struct Case {
        const wchar_t* session;
        int accountState, peerState, groupClosed, broadcast;
        int notice;  // 0: posting open
    };
    const Case cases[] = {
        {kBen, 0, 0, 0, 0, 0},        {kBen, 0, 1, 0, 0, 61004},     {kBen, 0, 2, 0, 0, 61004},
        {kBen, 2, 0, 0, 0, 0},        {kBen, 0, 3, 0, 0, 0},         {kLaunch, 0, 1, 0, 0, 0},
        {kLaunch, 0, 0, 1, 0, 61009}, {kLaunch, 2, 0, 0, 0, 61005},  {kLaunch, 2, 0, 1, 0, 61009},
        {kLaunch, 2, 0, 1, 1, 0},     {kAda, 2, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.session) + " account " + std::to_string(c.accountState) + " peer " +
                     std::to_string(c.peerState) + " group " + std::to_string(c.groupClosed) + "/" +
                     std::to_string(c.broadcast));
        M().chat.policyMode = c.accountState;
        contact(kBen).policyState = c.peerState;
        M().GroupRecord(kLaunch)->pending = c.groupClosed;
        M().GroupRecord(kLaunch)->special = c.broadcast;
        controller->SetSessionId(c.session);
        panel.calls.clear();
        env.Log().Clear();
        controller->UpdateComposeRestriction();
        const std::string expected = c.notice ? "posting closed: " + N(LoadResString(c.notice)) : "posting open";
        EXPECT_EQ(panel.Only({"posting"}), std::vector<std::string>{expected});
        EXPECT_EQ(env.Log().Count("Messenger.RefreshPostingState"), 1);
        EXPECT_EQ(env.Log().Count("Messenger.LoadSessionPostingRules"), 1);
    }
    // Without the session's messenger object nothing is decided.
    controller->SetSessionId(L"nobody@chat.kovrano.test");
    panel.calls.clear();
    controller->UpdateComposeRestriction();
    EXPECT_TRUE(panel.Only({"posting"}).empty());
}

TEST_F(ConversationUpdates, AGifIsSentWithItsImageAndAFallbackLineAndShown) {
    const Text gif = L"https://giphy.kovrano.test/g/celebrate";
    HostGiphyInfo& record = M().Data().giphy.at(0);
    record.previewPath = L"C:\\gifs\\preview.gif";
    struct Case {
        const char* name;
        Text gifId;
        const wchar_t* fullPath;  // empty: the full image is not here yet
        Text threadId;
        int sendResult;
        bool sent;
        std::wstring image;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"unknown GIF", L"https://giphy.kovrano.test/g/none", L"", L"", 0, false, L"", {}},
        {"preview only", gif, L"", L"", 0, true, L"preview.gif", {"add", "divider"}},
        {"full image here", gif, L"C:\\gifs\\full.gif", L"", 0, true, L"full.gif", {"add", "divider"}},
        {"in a thread", gif, L"", L"m-1", 0, true, L"preview.gif", {"add", "thread m-1"}},
        {"send refused", gif, L"", L"", 1, false, L"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record.fullPath = c.fullPath;
        M().chat.sendResult = c.sendResult;
        panel.calls.clear();
        env.Log().Clear();
        EXPECT_EQ(controller->SendGif(c.gifId, 0, c.threadId), c.sent);
        std::vector<std::string> calls;
        for (const std::string& call : panel.Only({"add ", "divider", "thread "}))
            calls.push_back(call.rfind("add ", 0) == 0 ? "add" : call);
        EXPECT_EQ(calls, c.calls);
        const std::wstring sends = env.Log().ArgsOf("Messenger.SendMessageEx");
        if (!c.sent) {
            EXPECT_EQ(env.Log().Count("Messenger.SendMessage"), c.sendResult ? 1 : 0);
            continue;
        }
        EXPECT_NE(sends.find(L"file=C:\\gifs\\" + c.image), std::wstring::npos) << N(Text(sends.c_str()));
        EXPECT_NE(sends.find(L"Ada Lind sent you a GIF image. In order to view it"), std::wstring::npos);
    }
    M().chat.sendResult = 0;
}

TEST_F(ConversationUpdates, TheConversationLayoutsOwnClassNamesMakeTheirControls) {
    for (const wchar_t* name :
         {L"ListEx", L"NewAvatarUI", L"SystemMsgItem", L"ChatImage", L"TunedText", L"ChatImageContainer", L"RichEditEx",
          L"BuddySelectBox", L"BuddySelectBoxElement", L"VerticalSideBar", L"AppTemplateContent", L"MarkdownRichEdit",
          L"TextLinkRichEdit", L"HorizontalBtnTabBar", L"TabBarButtonItem", L"TabBarCheckItem"}) {
        DuiLib::CControlUI* control = controller->CreateControl(name);
        EXPECT_NE(control, nullptr) << N(Text(name));
        delete control;
    }
    EXPECT_NE(dynamic_cast<CMarkdownUIRichEdit*>(std::unique_ptr<DuiLib::CControlUI>(
                  controller->CreateControl(L"MarkdownRichEdit")).get()), nullptr);
    EXPECT_NE(dynamic_cast<CTextLinkUIRichEdit*>(std::unique_ptr<DuiLib::CControlUI>(
                  controller->CreateControl(L"TextLinkRichEdit")).get()), nullptr);
    for (const wchar_t* other : {L"Button", L"listex", L""}) EXPECT_EQ(controller->CreateControl(other), nullptr);
    EXPECT_EQ(controller->CreateControl(nullptr), nullptr);
}

TEST_F(ConversationUpdates, ASessionChangeRefreshesWhatItsKindConcerns) {
    struct Case {
        int kind;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {1, {"retry " + N(kBen), "posting open"}},
        {2, {"prompt", "title", "-external"}},
        {5, {"members", "peer value"}},
        {6, {"peer value"}},
        {7, {"jump button later", "peer value", "title", "-external"}},
        {8, {"jump button later", "peer value", "title"}},
        {9, {"jump button later", "peer value"}},
        {12, {"-external", "peer value"}},
        {3, {"jump button later", "peer value"}},
        {-1, {"jump button later", "peer value"}},
    };
    for (auto& contact : M().Data().contacts) contact.policyState = 0;
    for (const Case& c : cases) {
        panel.calls.clear();
        EXPECT_EQ(controller->OnSessionUpdated(c.kind), 1);
        EXPECT_EQ(panel.Only({"retry", "posting", "prompt", "title", "members", "peer value", "jump", "external",
                              "-external"}),
                  c.calls)
            << c.kind;
    }
    CChatMsgController bare;
    bare.SetSessionId(kBen);
    EXPECT_EQ(bare.OnSessionUpdated(SessionUpdate::InfoChanged), 0) << "no panel";
}

TEST_F(ConversationUpdates, DeferredOperationsOfThePanel) {
    env.Log().Clear();
    controller->OnAsyncOperation(L"asyncop_userinputchanage", 3, false);
    EXPECT_EQ(panel.typingStateType, 3);
    for (INT_PTR bad : {INT_PTR(5), INT_PTR(-1), INT_PTR(1000000)}) {
        controller->OnAsyncOperation(L"asyncop_userinputchanage", bad, false);
        EXPECT_EQ(panel.typingStateType, 3) << bad;
    }
    ASSERT_EQ(env.Log().Count("Messenger.ReportTypingState"), 1) << "only the state in range is reported";
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Messenger.ReportTypingState").c_str())), N(kBen) + ",3");
    panel.count = 0;
    controller->OnAsyncOperation(L"asyncop_viewmore", 0, true);
    EXPECT_EQ(controller->threadRequest.params.pageSize, 20);
    controller->OnAsyncOperation(L"no such operation", 1, true);
}

TEST_F(ConversationUpdates, StartingAChatFromASelectionOpensTheOneToOneChatOfOneContact) {
    EXPECT_EQ(controller->StartChatWithSelection({}), 0);
    page->calls.clear();
    EXPECT_EQ(controller->StartChatWithSelection({kChen}), 1);
    EXPECT_EQ(page->calls, (std::vector<std::string>{"promote " + N(kChen)}));
}

// The title of the simple notice on screen ("" without one).
std::string NoticeShown() {
    CSimpleMessageDialog* dialog = CHVWndContainer::GetInstance().GetSimpleDialog();
    DuiLib::CControlUI* title = dialog ? dialog->GetPaintManager()->FindControl(L"lb_msg_title") : nullptr;
    return title ? N(Text(title->GetText().GetData())) : std::string();
}

TEST_F(ConversationUpdates, AGroupFromASelectionKeepsToTheSizeLimitsAndIsCreatedOnce) {
    struct Case {
        const char* what;
        int selected;     // contacts besides the user
        int32_t cap;      // -1: the messenger gives none
        int32_t limit;    // -1: none (200 then)
        bool inFlight;    // a creation from a selection is still pending
        INT_PTR created;  // the messenger's answer to the creation
        int result;
        int notice;       // string id, 0: none
        bool creates;
    };
    const Case cases[] = {
        {"group created", 2, -1, -1, false, 1, 0, 0, true},
        {"creation refused", 2, -1, -1, false, 0, 0, 180, true},
        {"over the cap", 2, 2, -1, false, 1, 0, 33614, false},
        {"at the cap", 2, 3, -1, false, 1, 0, 0, true},
        {"cap also for one contact", 1, 1, -1, false, 1, 0, 33614, false},
        {"over the member limit", 3, 10, 3, false, 1, 0, 2643, false},
        {"at the member limit", 2, -1, 3, false, 1, 0, 0, true},
        {"over the default limit", 200, -1, -1, false, 1, 0, 2643, false},
        {"at the default limit", 199, -1, -1, false, 1, 0, 0, true},
        {"one contact opens the chat", 1, -1, -1, false, 1, 1, 0, false},
        {"creation in flight", 2, -1, -1, true, 1, 0, 0, false},
    };
    CChatDataManager* data = GetChatDataManager();
    ASSERT_NE(data, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Text> ids{kBen};
        for (int i = 1; i < c.selected; ++i) {
            Text id;
            id.Format(L"member%d@chat.kovrano.test", i);
            ids.push_back(id);
        }
        M().chat.newGroupSizeCap = c.cap;
        M().chat.groupMemberLimit = c.limit;
        M().chat.createGroupAnswer = c.created;
        data->SetPendingGroupCreation(c.inFlight ? Text(L"earlier group") : Text());
        CHVWndContainer::GetInstance().ShowSimpleNoticeDialog(nullptr, L"-");
        env.Log().Clear();
        page->calls.clear();

        EXPECT_EQ(controller->StartChatWithSelection(ids), c.result);
        EXPECT_EQ(NoticeShown(), c.notice ? N(LoadResString(c.notice)) : "-");
        EXPECT_EQ(env.Log().Count("Messenger.CreateGroup"), c.creates ? 1 : 0);
        if (c.creates) {
            std::vector<Text> members = ids;
            Text me;
            S().GetMyJid(me);
            members.push_back(me);
            Text name;
            S().JoinMemberNames(name, members);
            ASSERT_FALSE(name.IsEmpty());
            const std::wstring args = env.Log().ArgsOf("Messenger.CreateGroup");
            EXPECT_EQ(args.rfind(name.c_str(), 0), 0u) << N(Text(args.c_str()));
            EXPECT_NE(args.find(std::wstring(me.c_str())), std::wstring::npos);
            // Only an accepted creation waits for its group.
            EXPECT_EQ(data->HasPendingGroupCreation(), c.created != 0);
        }
        EXPECT_EQ(page->calls, c.result ? std::vector<std::string>{"promote " + N(kBen)} : std::vector<std::string>{});
    }
    data->SetPendingGroupCreation(Text());
}

TEST_F(ConversationUpdates, TheTextScaleIsReadOnceAndAChangeIsAnnounced) {
    CChatDataManager* data = GetChatDataManager();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->IsChatScaleUnread());
    Cmm::SetStringPolicyValueInMemory(PolicyId::ChatTextScale, L"130");
    EXPECT_TRUE(controller->ApplyChatTextScale());
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"scale 130", "thread decorations"}));
    EXPECT_EQ(data->GetChatScale(), 130);

    // Read once: a later policy value waits for its own announcement.
    Cmm::SetStringPolicyValueInMemory(PolicyId::ChatTextScale, L"150");
    panel.calls.clear();
    EXPECT_FALSE(controller->ApplyChatTextScale());
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"scale 130"}));

    // Without all three parts nothing is announced.
    panel.listScale = 100;
    panel.scalable = false;
    panel.calls.clear();
    EXPECT_FALSE(controller->ApplyChatTextScale());
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"scale 130"}));
    Cmm::RemovePolicyValueFromMemory(PolicyId::ChatTextScale);
}

TEST_F(ConversationUpdates, WithoutAScalePolicyTheUserSettingBecomes100) {
    Cmm::RemovePolicyValueFromMemory(PolicyId::ChatTextScale);
    CChatDataManager* data = GetChatDataManager();
    ASSERT_NE(data, nullptr);
    panel.listScale = 120;
    EXPECT_TRUE(controller->ApplyChatTextScale());
    EXPECT_EQ(data->GetChatScale(), 100);
    EXPECT_EQ(panel.calls, (std::vector<std::string>{"scale 100", "thread decorations"}));
    Text value;
    bool locked = false, recommended = false;
    ASSERT_TRUE(Cmm::QueryStringPolicyValueFromMemory(PolicyId::ChatTextScale, value, locked, recommended));
    EXPECT_EQ(N(value), "100");
    Cmm::RemovePolicyValueFromMemory(PolicyId::ChatTextScale);
}

TEST_F(ConversationUpdates, NotificationsOfOtherSessionsAndAfterTheControllerIsGoneChangeNothing) {
    Text other = kChen;
    SendRecord<NotifyCode::SessionStarChanged>(other);
    SendRecord<NotifyCode::BuddyChanged>(other);
    SendRecordsAt<NotifyCode::MessageResentItem>(&other, nullptr);
    controller->OnNotification(NotifyCode::BuddyEventLine, 0, 1);  // no buddy id at all
    EXPECT_TRUE(panel.calls.empty());
    controller.reset();
    Text ben = kBen;
    for (NotifyCode code : {NotifyCode::SessionStarChanged, NotifyCode::ThreadUnreadChanged,
             NotifyCode::MessageResentItem, NotifyCode::JumpToMessage, NotifyCode::ChatTextScaleApplied,
             NotifyCode::ChatFontReset}) {
        CNotificationCenter::GetInstance().Send(code, reinterpret_cast<UINT_PTR>(&ben), 1);
    }
    EXPECT_TRUE(panel.calls.empty());
}

}  // namespace
