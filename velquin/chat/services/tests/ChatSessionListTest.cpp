// Session-list state, meetings started from a conversation, contact
// requests, time marks and synced messages through the session service.
#include "ChatServicesFixture.h"
#include "chat/services/ChatPayloads.h"
#include "Cmm/QumoAppPropData.h"
#include "managers/CSearchUIManager.h"
#include "registry/CPTUIManager.h"

namespace {

using namespace chattest;

class ChatSessionList : public ChatServicesFixture {
protected:
    ns_qumo_messager::qSessionInfo& Session(const wchar_t* id) { return *M().SessionRecord(id); }
};

TEST_F(ChatSessionList, SessionsAreShownInTheListUnlessTheyMayNotBe) {
    struct Case {
        const wchar_t* id;
        bool shown;
    };
    // Dana's chat is opened unlisted; the others the list refuses.
    M().GetSession(kDana);
    M().GetSession(kEmil);
    M().GetSession(kRoom);
    const Case cases[] = {
        {L"ContactRequestSessionID", false}, {kRoom, false}, {kEmil, false}, {kBen, true}, {kDana, true},
    };
    for (const Case& c : cases) {
        env.Log().Clear();
        EXPECT_EQ(S().ShowSessionInList(c.id), c.shown) << N(c.id);
        EXPECT_EQ(env.Log().WasCalled("Messenger.SetSessionListed"), N(c.id) == N(kDana)) << N(c.id);
    }
    EXPECT_TRUE(S().IsSessionInList(kDana));
    Session(kChen).option = 1;
    EXPECT_FALSE(S().ShowSessionInList(kChen));

    EXPECT_TRUE(S().HideSessionFromList(kBen, 1));
    EXPECT_EQ(Session(kBen).unreadCount, 0);
    EXPECT_FALSE(S().IsSessionInList(kBen));
    EXPECT_TRUE(S().HideSessionFromList(kBen, 0));  // already hidden

    EXPECT_TRUE(S().MarkSessionRead(kLaunch));
    EXPECT_FALSE(S().MarkSessionRead(L"stranger@x"));
}

TEST_F(ChatSessionList, OptionsAreInvertedForTheSpecialGroupAndAnnounced) {
    NotificationLog log({NotifyCode::SessionStarChanged}, {NotifyCode::SessionStarChanged});
    Data().groups[1].special = 1;  // the guild
    ASSERT_TRUE(S().EnableSessionOption(kGuild));
    EXPECT_EQ(Session(kGuild).option, 0);
    EXPECT_TRUE(S().IsSessionOptionEnabled(kGuild));
    ASSERT_TRUE(S().EnableSessionOption(kBen));
    EXPECT_EQ(Session(kBen).option, 1);
    ASSERT_TRUE(S().DisableSessionOption(kBen, 5));
    EXPECT_FALSE(S().IsSessionOptionEnabled(kBen));
    EXPECT_FALSE(S().EnableSessionOption(L"stranger@x"));
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(N(log.entries[0].text), N(kGuild));
    EXPECT_EQ(log.entries[2].value, 1);

    // The special group's list entry follows its option.
    ISessionService::TextList listed;
    S().CollectListedSessions(listed);
    EXPECT_NE(std::find(listed.begin(), listed.end(), Text(kGuild)), listed.end());
    S().DisableSessionOption(kGuild, 0);
    S().CollectListedSessions(listed);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), Text(kGuild)), listed.end());
}

TEST_F(ChatSessionList, UnreadAndListedSessionsAreCollectedAndFiltered) {
    // The sample: Ben's chat counts 2 unread; the guild and Chen's chat are
    // only marked unread; Emil's (mark C) and the room's (type-61 group)
    // chats have unread messages too.
    M().GetSession(kEmil);
    M().GetSession(kRoom);
    Session(kEmil).unreadCount = 1;
    Session(kRoom).mentionCount = 1;
    Session(kLaunch).option = 1;
    Session(kLaunch).mentionCount = 1;
    ISessionService::TextList out;
    EXPECT_EQ(S().CollectUnreadSessions(out, 0), 0);
    EXPECT_EQ(out, (ISessionService::TextList{kBen, kGuild, kChen, kLaunch}));
    out.clear();
    S().CollectUnreadSessions(out, 1);
    EXPECT_EQ(std::find(out.begin(), out.end(), Text(kLaunch)), out.end());
    EXPECT_FALSE(S().IsSessionInList(kLaunch));  // hidden on the way

    Session(kEmil).listed = 1;
    M().chat.listMode = 2;
    ISessionService::TextList listed;
    EXPECT_EQ(S().CollectListedSessions(listed), 1);
    EXPECT_EQ(std::find(listed.begin(), listed.end(), Text(kEmil)), listed.end());
    EXPECT_NE(std::find(listed.begin(), listed.end(), Text(kBen)), listed.end());

    ISessionService::TextList members;
    EXPECT_EQ(S().CollectGroupType61Members(members, 0), 1);
    EXPECT_EQ(members, (ISessionService::TextList{kRoom}));
    EXPECT_TRUE(S().HasGroupType61Members());
    Session(kRoom).option = 1;
    members.clear();
    S().CollectGroupType61Members(members, 1);
    EXPECT_TRUE(members.empty());

    ISessionService::TextList contacts;
    EXPECT_EQ(S().CollectContactsSorted(contacts, 0), 1);
    EXPECT_EQ(contacts, (ISessionService::TextList{kBen, kChen, kDana, kEmil, kRoom}));  // newest chat first
    M().chat.sortByName = 1;
    Data().contacts[1].name = L"Zed";  // Chen
    contacts.clear();
    S().CollectContactsSorted(contacts, 0);
    EXPECT_EQ(contacts.back(), Text(kChen));
}

TEST_F(ChatSessionList, MeetingsFromAConversation) {
    HostScript& host = env.App().Script();
    clock.Advance(1000000);  // far from any earlier click
    // A double click starts one meeting.
    EXPECT_EQ(S().StartMeetingFromSession(kLaunch), 0);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.StartMeeting"), std::wstring(kLaunch) + L"," + kLaunch + L",0,0,3");
    clock.Advance(100);
    EXPECT_EQ(S().StartMeetingFromSessionB(kBen), 11);
    clock.Advance(1000);
    EXPECT_EQ(S().StartMeetingFromSessionB(kBen), 0);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.StartMeeting", 1), std::wstring(L",") + kBen + L",0,0,4");
    EXPECT_EQ(S().StartMeetingFromSession(L""), 11);
    clock.Advance(1000);
    host.canHostMeeting = 0;
    host.signedIn = 0;
    EXPECT_EQ(S().StartMeetingFromSession(kBen), 11);
    host.canHostMeeting = 1;
    host.signedIn = 1;

    struct Case {
        int status, state;
        bool canStart;
    };
    for (const Case& c : {Case{0, 0, true}, Case{1, 1, false}, Case{2, 2, false}, Case{-1, -1, false},
                          Case{5, 0, false}}) {
        host.meetingStatus = c.status;
        host.meetingNumber = 81234567890;
        int state = 9;
        int64_t number = 0;
        ASSERT_TRUE(S().GetMeetingState(state, number));
        EXPECT_EQ(state, c.state) << c.status;
        EXPECT_EQ(number, 81234567890);
        EXPECT_EQ(S().CanStartMeeting(), c.canStart) << c.status;
    }
    // A call while a meeting runs brings the meeting forward.
    host.meetingStatus = 2;
    env.Log().Clear();
    EXPECT_FALSE(S().CallSession(kBen, 1));
    EXPECT_EQ(env.Log().ArgsOf("ReturnToMeeting"), L",Return to conference from context menu.");
    EXPECT_FALSE(env.Log().WasCalled("Messenger.StartMeeting"));
    host.meetingStatus = 0;
    clock.Advance(1000);
    EXPECT_TRUE(S().CallSession(kBen, 0));
    clock.Advance(1000);
    EXPECT_TRUE(S().StartInstantMeeting(3));
    EXPECT_EQ(env.Log().ArgsOf("MeetingControl.StartMeeting").substr(0, 2), L"3,");
    EXPECT_EQ(S().ShareToMeeting(L""), 0);
}

// Invitations into the running meeting: a session stands for its members,
// each contact is asked once whatever the case of its id, the user never,
// and an id without a session stands for itself.
TEST_F(ChatSessionList, InvitationsNameEachContactOnceAndNeverTheUser) {
    EXPECT_EQ(S().InviteToMeeting({kGuild, kBen, L"BEN.ORTIZ@chat.kovrano.test", kLaunch, L"stranger@x"}), 3);
    std::vector<std::wstring> invited;
    for (int i = 0; i < env.Log().Count("MeetingService.InviteToMeeting"); ++i)
        invited.push_back(env.Log().ArgsOf("MeetingService.InviteToMeeting", i));
    EXPECT_EQ(invited, (std::vector<std::wstring>{std::wstring(kChen) + L",1,0", std::wstring(kBen) + L",1,0",
                                                  std::wstring(kDana) + L",1,0"}));
    EXPECT_EQ(S().InviteToMeeting({}), 0);
}

TEST_F(ChatSessionList, DirectorySearchesGoToTheSearchManager) {
    struct Searches : CSearchUIManager {
        INT_PTR StartSearch(int kind, int n) override {
            calls.push_back({kind, n, L"start"});
            return 7;
        }
        INT_PTR Search(int kind, const Text& text, int n) override {
            calls.push_back({kind, n, L"search:" + text.str()});
            return 8;
        }
        struct Call {
            int kind, n;
            std::wstring what;
        };
        std::vector<Call> calls;
    } search;
    ASSERT_NE(g_ptuiManager, nullptr);
    IPTUISearchManager* old = g_ptuiManager->ReplaceSearchUIManager(&search);
    EXPECT_EQ(S().StartSearchA(5), 7);
    EXPECT_EQ(S().StartSearchB(2, 9), 8);
    g_ptuiManager->ReplaceSearchUIManager(nullptr);
    EXPECT_EQ(S().StartSearchA(5), 0);
    g_ptuiManager->ReplaceSearchUIManager(old);
    ASSERT_EQ(search.calls.size(), 2u);
    EXPECT_EQ(search.calls[0].kind, 1);
    EXPECT_EQ(search.calls[0].n, 5);
    EXPECT_EQ(search.calls[1].kind, 9);  // the second value comes first
    EXPECT_EQ(search.calls[1].n, 2);
    EXPECT_EQ(search.calls[1].what, L"search:");
}

TEST_F(ChatSessionList, ContactRequestsAndTheMarketplaceCount) {
    NotificationLog log({NotifyCode::ContactRequestResult});
    M().chat.online = 0;
    EXPECT_FALSE(S().AddContactFromSession(kFrida));
    M().chat.online = 1;
    M().chat.inviteAnswer = 0;
    EXPECT_FALSE(S().AddContactFromSession(kFrida));
    ASSERT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(log.entries[0].data, 1u);
    EXPECT_EQ(log.entries[1].data, 2u);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.InviteContact"), std::wstring(kFrida) + L",,,,Frida Berg");
    M().chat.inviteAnswer = 1;
    EXPECT_TRUE(S().AddContactFromSession(kFrida));
    EXPECT_EQ(log.entries.size(), 2u);
    EXPECT_EQ(D().GetContactRequestFlag(0) * 10 + D().GetContactRequestFlag(1), 1);  // a request under way
    // An open conversation with the contact shows the request as sent.
    chatui::ScriptedHost* view = page->AddView(kFrida);
    EXPECT_EQ(S().SendContactRequest(kFrida), 1);
    EXPECT_EQ(view->scriptedPanel.refreshes, std::vector<int>{1});

    IQumoAppPropData* store = Cmm::GetQumoAppPropData();
    store->RemoveValue(L"client.app.marketplace.tooltips.display.count", L"PT");
    D().LoadMarketplaceCount();
    EXPECT_EQ(D().GetMarketplaceTooltipCount(), 0);
    EXPECT_TRUE(S().CountMarketplaceTooltip());
    EXPECT_TRUE(S().CountMarketplaceTooltip());
    EXPECT_EQ(store->ReadInt(L"client.app.marketplace.tooltips.display.count", -1, L"PT"), 2);
    EXPECT_EQ(D().IsMarketplaceTooltipShown(), 1);
}

TEST_F(ChatSessionList, TimeMarksSyncedMessagesAndEntries) {
    struct Mark : INotifcationHandler {
        void OnNotification(NotifyCode, UINT_PTR data, INT_PTR) override {
            record = *reinterpret_cast<const SessionTimeMarkRecord*>(data);
            ++count;
        }
        SessionTimeMarkRecord record;
        int count = 0;
    } marks;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::StarredMessagesChanged, &marks);
    SetSessionTimeMark(kBen, &S(), L"m-3", 1);
    EXPECT_TRUE(IsSessionTimeMarked(&S(), kBen, L"m-3"));
    EXPECT_EQ(marks.record.marked, 1);
    EXPECT_EQ(marks.record.timeMs, 1765526580000LL);
    EXPECT_EQ(N(marks.record.sessionId), N(kBen));
    SetSessionTimeMark(kBen, &S(), L"m-3", 0);
    EXPECT_EQ(marks.record.marked, 0);
    M().chat.online = 0;
    SetSessionTimeMark(kBen, &S(), L"m-3", 1);
    SetSessionTimeMark(kBen, &S(), L"missing", 1);
    EXPECT_EQ(marks.count, 2);

    std::map<Text, std::vector<Text>> ids{{kLaunch, {L"m-12"}}, {kBen, {L"m-1", L"m-2"}}};
    SyncMessagesWithoutReplies(&S(), ids);
    EXPECT_EQ(ids.size(), 1u);  // the launch team kept only a thread reply
    EXPECT_EQ(ids[kBen].size(), 2u);
    EXPECT_NE(env.Log().ArgsOf("Messenger.SyncMessages").find(L"m-12"), std::wstring::npos);

    Session(kBen).entries = {{L"a", L"keep"}, {L"b", L"other"}, {L"c", L"KEEP"}};
    EXPECT_EQ(KeepOnlySessionEntry(M().FindSession(kBen), L"keep"), 1);
    EXPECT_EQ(Session(kBen).entries.size(), 2u);  // ids are compared ignoring case
    EXPECT_TRUE(env.Log().WasCalled("Session.BeginEntryEdit"));
    EXPECT_EQ(KeepOnlySessionEntry(nullptr, L"keep"), 0);

    // Both calls tell the call's notice: its meeting number and shown flag.
    struct Calls : INotifcationHandler {
        void OnNotification(NotifyCode heard, UINT_PTR data, INT_PTR value) override {
            const IncomingCallNotice* notice = heard == NotifyCode::IncomingCallAccepted
                                                   ? ReadRecord<NotifyCode::IncomingCallAccepted>(data, value)
                                                   : ReadValue<NotifyCode::IncomingCallDeclined>(value);
            code = heard;
            seen = notice->meetingNumber * 10 + notice->shown;
        }
        NotifyCode code = NotifyCode::None;
        int64_t seen = 0;
    } calls;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::IncomingCallAccepted, &calls);
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::IncomingCallDeclined, &calls);
    EXPECT_EQ(S().NotifyCode63(4, 2), 1);
    EXPECT_EQ(calls.code, NotifyCode::IncomingCallAccepted);
    EXPECT_EQ(calls.seen, 42);
    EXPECT_EQ(S().NotifyCode64(5, 1), 1);
    EXPECT_EQ(calls.code, NotifyCode::IncomingCallDeclined);
    EXPECT_EQ(calls.seen, 51);
    CNotificationCenter::GetInstance().Unsubscribe(&calls);
}

}  // namespace
