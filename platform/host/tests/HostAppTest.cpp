#include <gtest/gtest.h>

#include <string>

#include "host/HostEnvironment.h"
#include "host/HostOptions.h"
#include "sinks/ClientDataKinds.h"

namespace {

TEST(HostEnvironment, RegistersBothInterfacesUnderTheirNamesForItsLifetime) {
    Cmm::ICmmMessageQueueService* queue = CmmMQ_GetService();
    {
        HostEnvironment env;
        ASSERT_TRUE(env.Registered());
        Cmm::ICmmMessageQueueClient* app = queue->FindClient("com.zovura.module.PTApp");
        Cmm::ICmmMessageQueueClient* conf = queue->FindClient("com.zovura.module.ConfApp");
        EXPECT_EQ(dynamic_cast<IHVPTAppAPI*>(app), &env.App());
        EXPECT_EQ(dynamic_cast<ICmmConfMgrAPI*>(conf), &env.Conf());
        EXPECT_EQ(dynamic_cast<ICmmConfMgrAPI*>(app), nullptr);
        // The feature-query face is reached from the application interface.
        EXPECT_NE(dynamic_cast<IHVFeatureQuery*>(dynamic_cast<IHVPTAppAPI*>(app)), nullptr);
    }
    EXPECT_EQ(queue->FindClient("com.zovura.module.PTApp"), nullptr);
    EXPECT_EQ(queue->FindClient("com.zovura.module.ConfApp"), nullptr);
}

class CountingFilter : public WTL::CMessageFilter {
public:
    BOOL PreTranslateMessage(MSG* msg) override {
        if (msg->message == WM_APP + 7) ++seen;
        return msg->message == WM_APP + 7;  // taken: never dispatched
    }
    int seen = 0;
};

TEST(HostEnvironment, PumpRunsQueuedMessagesThroughFiltersAndNotesQuit) {
    HostEnvironment env;
    CountingFilter filter;
    env.Loop().AddMessageFilter(&filter);
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 7, 0, 0);
    PostThreadMessageW(GetCurrentThreadId(), WM_APP + 8, 0, 0);
    PostQuitMessage(0);
    EXPECT_EQ(env.PumpPending(), 2);
    EXPECT_EQ(filter.seen, 1);
    EXPECT_TRUE(env.QuitSeen());
    env.Loop().RemoveMessageFilter(&filter);
}

TEST(HostApp, MissingServicesAnswerNull) {
    HostEnvironment env;
    IHVPTAppAPI& api = env.App();
    EXPECT_NE(api.GetMessenger(), nullptr);
    EXPECT_NE(api.GetRegionOptions(), nullptr);
    env.App().SetServiceAvailable(HostService::Messenger, false);
    env.App().SetServiceAvailable(HostService::RegionOptions, false);
    env.App().SetServiceAvailable(HostService::MessageLoop, false);
    EXPECT_EQ(api.GetMessenger(), nullptr);
    EXPECT_EQ(api.GetRegionOptions(), nullptr);
    EXPECT_EQ(api.GetMessageLoop(), nullptr);
    EXPECT_NE(api.GetSearchService(), nullptr);
}

TEST(HostApp, RecordsCallsWithArgumentsAndAnswersFromTheScript) {
    HostEnvironment env;
    IHVPTAppAPI& api = env.App();
    env.App().Script().inMeeting = 1;
    env.App().Script().leaveAgrees = 0;
    EXPECT_EQ(api.IsInMeeting(), 1);
    EXPECT_EQ(api.RequestLeaveMeeting(L"", L"3"), 0);
    EXPECT_EQ(api.IsInMeeting(), 1);
    env.App().Script().leaveAgrees = 1;
    EXPECT_EQ(api.RequestLeaveMeeting(L"", L"44"), 1);
    EXPECT_EQ(api.IsInMeeting(), 0);
    api.SetLoginState(102, 1);
    EXPECT_EQ(api.GetLoginState(), 102);
    const char bytes[4] = {0, 0, 0, 0};
    EXPECT_EQ(api.PostClientData(ClientDataKind::AudioDeviceSyncRequest, bytes, 4), 1);

    const HostCallLog& log = env.Log();
    EXPECT_EQ(log.Count("IsInMeeting"), 3);
    EXPECT_EQ(log.ArgsOf("RequestLeaveMeeting", 1), L",44");
    EXPECT_EQ(log.ArgsOf("SetLoginState"), L"102,1");
    EXPECT_EQ(log.ArgsOf("PostClientData").substr(0, 4),
              std::to_wstring(ClientDataKind::AudioDeviceSyncRequest) + L",4,");
    EXPECT_EQ(log.IndexOf("NeverCalled"), -1);
}

// The Home page's and the main frame's answers, each on the object that owns
// it: scripted, and recorded where the host API answers.
TEST(HostApp, HomeAndSessionAnswersComeFromTheirOwnObjects) {
    HostEnvironment env;
    IHVPTAppAPI& api = env.App();
    EXPECT_EQ(api.IsHostNameOptionAvailable(), 0);
    EXPECT_EQ(api.IsRoomSystemCallEnabled(), 0);
    env.App().Script().hostNameOptionAvailable = 1;
    env.App().Script().roomCallEnabled = 1;
    EXPECT_EQ(api.IsHostNameOptionAvailable(), 1);
    EXPECT_EQ(api.IsRoomSystemCallEnabled(), 1);
    EXPECT_EQ(env.Log().Count("IsRoomSystemCallEnabled"), 2);
    IHostConnection* connection = api.GetConnectionObject();
    ASSERT_NE(connection, nullptr);
    connection->Resume();
    EXPECT_EQ(env.Log().Count("Connection.Resume"), 1);

    IHVUserProfile* account = api.GetCurrentUserProfile();
    ASSERT_NE(account, nullptr);
    EXPECT_EQ(account->ShouldShowHostName(), 1);
    EXPECT_EQ(account->IsHostNameOptionOn(), 0);
    EXPECT_EQ(account->CanOfferCalendarIntegration(), 0);
    EXPECT_EQ(std::wstring(account->GetCalendarIntegrationAddress().c_str()), L"https://kovrano.test/profile/calendar");
    env.App().UserProfile().sessionTimeoutMinutes = 480;
    env.App().UserProfile().sessionStartMs = 1700000000000;
    EXPECT_EQ(account->GetSessionTimeoutMinutes(), 480);
    EXPECT_EQ(account->GetSessionStartTime(), 1700000000000);

    IHVMeetingInterface* meeting = api.GetMeetingInterface();
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(meeting->IsCalendarMeetingMenuEnabled(0), 1);
    env.App().MeetingInterface().calendarMenuEnabled = 0;
    EXPECT_EQ(meeting->IsCalendarMeetingMenuEnabled(0), 0);

    ns_qumo_messager::IQumoMessenger* messenger = api.GetMessenger();
    ASSERT_NE(messenger, nullptr);
    env.App().Messenger().chat.idleSignOutMinutes = 15;
    EXPECT_EQ(messenger->GetIdleSignOutMinutes(), 15);
    EXPECT_EQ(messenger->IsIdleSignOutExempt(), 0);
}

TEST(HostApp, ServicesAnswerFromSampleData) {
    HostEnvironment env(HostSampleData::BuiltIn(1000));
    IHVPTAppAPI& api = env.App();
    ns_qumo_messager::IQumoMessenger* messenger = api.GetMessenger();
    ASSERT_NE(messenger, nullptr);
    EXPECT_EQ(messenger->GetMyJid(), L"ada@chat.kovrano.test");
    ASSERT_EQ(messenger->GetBuddyCount(), 1);
    ns_qumo_messager::qBuddyInfo buddy;
    EXPECT_TRUE(messenger->FindBuddy(L"BEN@chat.kovrano.test", buddy));
    EXPECT_EQ(buddy.name, L"Ben Ortiz");
    EXPECT_EQ(messenger->GetMessageCount(L"ben@chat.kovrano.test"), 1);
    EXPECT_EQ(api.GetCurrentUserProfile()->GetUserId(), L"u-1001");
    tagHVMeetingItem meeting;
    ASSERT_TRUE(api.GetMeetingService()->GetMeetingAt(0, meeting));
    EXPECT_EQ(meeting.startTime, 1000 + 30 * 60);
    EXPECT_EQ(api.GetMeetingService()->AcceptMeetingNumber(81234567890LL), 1);
    EXPECT_EQ(api.GetMeetingService()->AcceptMeetingNumber(1), 0);
    Cmm::CStringT<wchar_t> req = api.GetSearchService()->SearchLocal(L"ort");
    EXPECT_EQ(api.GetSearchService()->GetResultCount(req), 1);
    api.GetRegionOptions()->SetInSpecialRegion(true);
    EXPECT_EQ(env.Log().ArgsOf("RegionOptions.SetInSpecialRegion"), L"1");
}

TEST(HostSampleData, ReadsFileAndKeepsOldDataOnBadInput) {
    HostSampleData data;
    ASSERT_TRUE(data.LoadFromText(R"({"contacts": [{"jid": "a@x", "name": "A"}, {"name": "no id"}],
        "sessions": [{"id": "s", "messages": [{"id": "1", "body": "hi", "time": 5}]}],
        "meetings": [{"id": 7, "start": 99}]})", 0));
    EXPECT_EQ(data.contacts.size(), 1u);  // a contact without id is skipped
    ASSERT_EQ(data.messages.size(), 1u);
    EXPECT_EQ(data.messages[0].sessionId, L"s");
    EXPECT_EQ(data.meetings[0].startTime, 99);
    EXPECT_EQ(data.meetings[0].durationMinutes, 30);
    EXPECT_FALSE(data.LoadFromText("{not json", 0));
    EXPECT_FALSE(data.LoadFromText("[1,2]", 0));
    EXPECT_EQ(data.contacts.size(), 1u);
    EXPECT_FALSE(data.LoadFromFile(L"C:\\nowhere\\sample.json", 0));
}

// The sign-in section becomes the host's answers only when a file has one;
// a sign-in the host accepts is announced to the host program.
TEST(HostSampleData, SignInSectionSetsTheHostsAnswers) {
    HostSampleData data;
    ASSERT_TRUE(data.LoadFromText(R"({"user": {"accountPicturePath": "C:\\a.png"},
        "signIn": {"type": 100, "rememberedEmail": "ann@x.test", "rememberedPassword": "s\u00e4cret",
                   "showConditionA": 1, "signedIn": 0, "chatEnabled": 1, "chatMode": 1,
                   "meetingListRequestPending": 0, "unreadSystemNotifications": 3, "avatarPicture": ""}})",
                                  0));
    ASSERT_TRUE(data.signIn.present);
    EXPECT_STREQ(data.signIn.rememberedPassword.c_str(), "s\xc3\xa4" "cret");
    EXPECT_TRUE(data.user.accountPicturePath.IsEmpty());

    HostEnvironment env(data);
    HostApp& app = env.App();
    EXPECT_EQ(app.IsSignedIn(), 1);  // not applied yet
    app.ApplySampleSignIn();
    EXPECT_EQ(app.IsSignedIn(), 0);
    EXPECT_EQ(app.GetLoginState(), 100);
    EXPECT_EQ(app.HostShowConditionA(), 1);
    EXPECT_EQ(app.SignInScript().rememberedUser, L"ann@x.test");
    EXPECT_EQ(app.Messenger().GetUnreadSystemNotificationCount(), 3);

    std::vector<int> started;
    app.SignInScript().onSignInStarted = [&](int type) { started.push_back(type); };
    app.SignInScript().startOfTypeAnswer = 6005;
    app.StartSignInOfType(100);  // refused: nothing to complete
    app.SignInScript().startOfTypeAnswer = 0;
    app.StartSignInOfType(100);
    app.SignInWithEmail(L"ann@x.test", "s\xc3\xa4" "cret", 1);
    EXPECT_EQ(started, (std::vector<int>{100, 100}));
    EXPECT_EQ(env.Log().ArgsOf("SignInWithEmail"), L"ann@x.test,<7 bytes>,1");

    // Without a section (the built-in data) the host starts signed in.
    HostSampleData builtIn = HostSampleData::BuiltIn(0);
    EXPECT_FALSE(builtIn.signIn.present);
}

TEST(HostSampleData, NumbersOutOfTheirFieldsRangeAreRefusedOneByOne) {
    HostSampleData data;
    ASSERT_TRUE(data.LoadFromText(R"({
        "user": {"id": "u", "roomMeetingNumber": 1e300, "hostFlag": 4294967296, "options": [1, -1, 2.5, "x"]},
        "contacts": [{"jid": "a@x", "presence": -3}, {"jid": "b@x", "presence": 18446744073709551615}],
        "sessions": [{"id": "s", "unread": 2147483648, "messages": [{"id": "1", "time": 18446744073709551615}]}],
        "meetings": [{"id": -9223372036854775808, "number": 9223372036854775807, "duration": 1e10,
                      "startOffsetMinutes": 9000000000000000000}]})", 1000));
    const std::vector<std::string> expected = {
        R"(sample data: field "user.roomMeetingNumber" is out of range (1e+300), ignored)",
        R"(sample data: field "user.hostFlag" is out of range (4294967296), ignored)",
        R"(sample data: field "user.options[1]" is out of range (-1), ignored)",
        R"(sample data: field "user.options[2]" is out of range (2.5), ignored)",
        R"(sample data: field "user.options[3]" is out of range ("x"), ignored)",
        R"(sample data: field "contacts[1].presence" is out of range (18446744073709551615), ignored)",
        R"(sample data: field "sessions[0].unread" is out of range (2147483648), ignored)",
        R"(sample data: field "sessions[0].messages[0].time" is out of range (18446744073709551615), ignored)",
        R"(sample data: field "meetings[0].startOffsetMinutes" is out of range (9000000000000000000), ignored)",
        R"(sample data: field "meetings[0].duration" is out of range (10000000000.0), ignored)",
    };
    EXPECT_EQ(data.refused, expected);
    // Refused fields keep their defaults; the fields that fit are read.
    EXPECT_EQ(data.user.roomMeetingNumber, 0);
    EXPECT_EQ(data.user.options[0], 1u);
    EXPECT_EQ(data.user.options[1], 0u);
    EXPECT_EQ(data.contacts[0].presence, -3);
    EXPECT_EQ(data.contacts[1].presence, 0);
    EXPECT_EQ(data.sessions[0].unreadCount, 0);
    EXPECT_EQ(data.meetings[0].id, INT64_MIN);
    EXPECT_EQ(data.meetings[0].meetingNumber, INT64_MAX);
    EXPECT_EQ(data.meetings[0].durationMinutes, 30);
    EXPECT_EQ(data.meetings[0].startTime, 0);
}

TEST(HostSampleData, DeeplyNestedTextIsMalformedAndKeepsTheOldData) {
    HostSampleData data = HostSampleData::BuiltIn(0);
    const std::string deep = "{\"contacts\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    EXPECT_FALSE(data.LoadFromText(deep, 0));
    EXPECT_FALSE(data.LoadFromText(std::string(100000, '['), 0));
    EXPECT_EQ(data.contacts.size(), 1u);
}

}  // namespace

TEST(HostOptions, HostCommandValuesAreNumbersTextsOrMessageRecords) {
    HostCommandArgument command;
    ASSERT_TRUE(command.Parse(L"7:42"));
    EXPECT_EQ(command.Type(), 7);
    EXPECT_EQ(command.Value(), 42u);
    ASSERT_TRUE(command.Parse(L"65"));
    EXPECT_EQ(command.Value(), 0u);
    ASSERT_TRUE(command.Parse(L"51:1001"));
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(command.Value())), L"1001");
    ASSERT_TRUE(command.Parse(L"51:abc"));
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(command.Value())), L"abc");
    ASSERT_TRUE(command.Parse(L"33:2"));
    EXPECT_EQ(reinterpret_cast<const tagHVHostMessage*>(command.Value())->kind, 2);
    EXPECT_FALSE(command.Parse(L"x"));
    EXPECT_FALSE(command.Parse(L"7:x"));
    EXPECT_FALSE(command.Parse(L""));
}

TEST(HostOptions, OpenChatNamesAConversationOrNoneAndIsAbsentByDefault) {
    struct Case {
        const wchar_t* line;
        bool has;
        std::wstring id;
    };
    const Case cases[] = {
        {L"Kovrano.exe", false, L""},
        {L"Kovrano.exe --open-chat=group-launch@conference.kovrano.test", true, L"group-launch@conference.kovrano.test"},
        {L"Kovrano.exe --open-chat=", true, L""},  // none, overriding the data's
        {L"Kovrano.exe --open-chat=\"ben@chat.kovrano.test\" --exit-after=5", true, L"ben@chat.kovrano.test"},
    };
    for (const Case& c : cases) {
        HostOptions options;
        std::wstring error;
        ASSERT_TRUE(options.Parse(c.line, &error)) << std::string(error.begin(), error.end());
        EXPECT_EQ(options.hasOpenChat, c.has);
        EXPECT_EQ(options.openChat, c.id);
    }
}

// --sign-in-delay holds the host's sign-in answer back (the waiting page
// stays up that long); a malformed value fails with its reason.
TEST(HostOptions, SignInDelayIsReadOrRefused) {
    struct Case {
        const wchar_t* line;
        bool ok;
        unsigned ms;
    } cases[] = {{L"Kovrano.exe", true, 300}, {L"Kovrano.exe --sign-in-delay=6000", true, 6000},
                 {L"Kovrano.exe --sign-in-delay=0", true, 0}, {L"Kovrano.exe --sign-in-delay=-1", false, 0},
                 {L"Kovrano.exe --sign-in-delay=soon", false, 0}};
    for (const Case& c : cases) {
        HostOptions options;
        std::wstring error;
        EXPECT_EQ(options.Parse(c.line, &error), c.ok) << c.line;
        if (c.ok) EXPECT_EQ(options.signInDelayMs, c.ms) << c.line;
        else EXPECT_EQ(error, L"--sign-in-delay needs a number of milliseconds");
    }
}

// --keys is one argument (quoted when it holds blanks); a text the key
// reader refuses makes the whole command line fail with its reason.
TEST(HostOptions, KeysAreReadIntoInputsOrRefusedWithTheReason) {
    HostOptions options;
    std::wstring error;
    ASSERT_TRUE(options.Parse(L"Kovrano.exe --keys=\"a b{Enter}\" --exit-after=5", &error));
    EXPECT_EQ(options.keys.size(), 8u);
    ASSERT_TRUE(options.Parse(L"Kovrano.exe", &error));
    EXPECT_TRUE(options.keys.empty());
    EXPECT_FALSE(options.Parse(L"Kovrano.exe --keys={Hyper+B}", &error));
    EXPECT_EQ(error, L"--keys: unknown modifier in {Hyper+B}");
}

TEST(HostApp, RoomSystemsGiftOfferAndCrashChoiceComeFromTheDataAndAreRecorded) {
    HostSampleData data;
    ASSERT_TRUE(data.LoadFromText(R"({"host": {"giftOfferUrl": "https://offer.test/g", "giftOfferKind": 2,
        "productText": "Kovrano", "privacyUrl": "https://p.test/"},
        "roomSystems": [{"name": "Harbour", "address": "h@rooms.test", "type": 2},
                        {"address2": "10.0.0.9"}, "not a room"]})", 0));
    ASSERT_EQ(data.roomSystems.size(), 2u);
    EXPECT_EQ(data.roomSystems[1].type, 1);  // an empty record's defaults
    EXPECT_EQ(data.roomSystems[1].value, 2);
    HostEnvironment env(data);
    IHVPTAppAPI& api = env.App();
    EXPECT_EQ(api.GetGiftOfferUrl(), L"https://offer.test/g");
    EXPECT_EQ(api.GetGiftOfferKind(), 2);
    EXPECT_EQ(api.GetProductText(0x15), L"https://p.test/");  // the privacy page
    EXPECT_EQ(api.GetProductText(0x17), L"Kovrano");          // no terms page: the product text

    // The room-system interface is a second interface of the same object.
    auto* rooms = dynamic_cast<IHostRoomSystem*>(&api);
    ASSERT_NE(rooms, nullptr);
    std::vector<RoomSystemRecord> list;
    ASSERT_TRUE(rooms->GetRoomSystemList(3, list));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].address, L"h@rooms.test");
    env.App().Script().roomListAvailable = false;
    list.clear();
    EXPECT_FALSE(rooms->GetRoomSystemList(3, list));
    EXPECT_TRUE(list.empty());
    rooms->CallRoomSystem(data.roomSystems[0], 3, 0, 0);
    rooms->SetRoomCallWindowOpen(0);
    EXPECT_EQ(env.Log().ArgsOf("CallRoomSystem"), L"Harbour,h@rooms.test,,2,3,0,0");
    EXPECT_EQ(env.Log().ArgsOf("SetRoomCallWindowOpen"), L"0");

    CrashReportChoice choice;
    choice.send = 1;
    choice.remember = 1;
    choice.description = L"it froze";
    Cmm::CStringT<wchar_t> out;
    EXPECT_EQ(api.SubmitCrashReportChoice(&choice, out), 1);
    EXPECT_EQ(api.SubmitCrashReportChoice(nullptr, out), 0);
    EXPECT_EQ(env.Log().ArgsOf("SubmitCrashReportChoice", 0), L"1,1,it froze");
    EXPECT_EQ(env.Log().ArgsOf("SubmitCrashReportChoice", 1), L"null");

    // The demo's sample has rooms to call, one known by its address only,
    // and an offer to show.
    const HostSampleData shipped = HostSampleData::Shipped(0);
    ASSERT_GE(shipped.roomSystems.size(), 3u);
    EXPECT_TRUE(shipped.roomSystems[3].name.IsEmpty());
    EXPECT_EQ(shipped.host.giftOfferUrl.Left(8), L"https://");
}
