// The presence UI manager: badge states of the sample's contacts, texts and
// colours, the user's own presence, do-not-disturb and snooze.
#include <windows.h>

#include "ChatServicesFixture.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "strings/ResourceStrings.h"
#include "utils/PresenceState.h"

namespace {

namespace PS = PresenceState;

using namespace chattest;

const wchar_t kFatima[] = L"fatima.haddad@chat.kovrano.test";
const wchar_t kGus[] = L"gus.lindqvist@chat.kovrano.test";
const wchar_t kHana[] = L"hana.sato@chat.kovrano.test";
const wchar_t kIvan[] = L"ivan.petrov@chat.kovrano.test";
const wchar_t kJo[] = L"jo.mensah@chat.kovrano.test";
const wchar_t kKai[] = L"kai.berg@chat.kovrano.test";
const wchar_t kLee[] = L"lee.guest@chat.kovrano.test";
const wchar_t kMia[] = L"mia.lund@chat.kovrano.test";

class Presence : public ChatServicesFixture {
protected:
    CIMPresenceUIManager& P() { return *chat->presenceManager; }
    IHostBuddy* Buddy(const wchar_t* jid) { return M().FindBuddy(jid, 0, 0); }
    ns_qumo_messager::qBuddyInfo& Contact(const wchar_t* jid) {
        for (auto& c : Data().contacts)
            if (c.jid == jid) return c;
        ADD_FAILURE() << "no contact";
        return Data().contacts[0];
    }
    // Local time today; the clock's tick stays.
    void At(int hour, int minute) {
        clock.SetLocalTime(SYSTEMTIME{2025, 12, 5, 12, static_cast<WORD>(hour), static_cast<WORD>(minute), 0, 0});
    }
    int64_t Now() const { return Cmm::Time::Now().ToTimeT(); }
    void SnoozeEndingIn(int64_t seconds, int64_t minutes = 180) {
        env.App().ChatView().SetSnooze(SnoozeRecord{minutes, Now() - 60, Now() + seconds});
    }
    static Text Formatted(int id, int a) {
        Text t;
        t.Format(LoadResString(id).c_str(), a);
        return t;
    }
    static Text Formatted(int id, int a, int b) {
        Text t;
        t.Format(LoadResString(id).c_str(), a, b);
        return t;
    }
};

TEST_F(Presence, EveryPresenceStateOfTheSampleContacts) {
    const struct {
        const wchar_t* jid;
        int state;
    } cases[] = {
        {kBen, PS::Away},
        {kChen, PS::InMeeting},
        {kDana, PS::Available},
        {kEmil, PS::AccountTypeOne},
        {kLee, PS::AccountTypeTwo},
        {kRoom, PS::None},
        {kFatima, PS::DoNotDisturb},
        {kGus, PS::OnPhoneCall},
        {kHana, PS::BusyOther},
        {kIvan, PS::Busy},
        {kJo, PS::Mobile},
        {kKai, PS::Blocked},
        {kMia, PS::Offline},
    };
    for (const auto& c : cases) {
        IHostBuddy* buddy = Buddy(c.jid);
        ASSERT_NE(buddy, nullptr);
        EXPECT_EQ(P().GetPresenceState(buddy), c.state) << std::wstring(c.jid);
        EXPECT_EQ(P().GetBuddyPresence(buddy), c.state) << std::wstring(c.jid);
    }
    EXPECT_EQ(P().GetPresenceState(static_cast<IHostBuddy*>(nullptr)), PS::Offline);
}

TEST_F(Presence, MobileContactsKeepBusyAndDoNotDisturbAndOfflineAsksOnceMore) {
    const struct {
        int presence, detail;
        int state;
    } cases[] = {{3, 0, PS::Mobile}, {1, 0, PS::Mobile},       {2, 0, PS::Busy},
                 {2, 1, PS::InMeeting}, {4, 0, PS::DoNotDisturb}, {0, 0, PS::Mobile}};
    for (const auto& c : cases) {
        Contact(kJo).presence = c.presence;
        Contact(kJo).busyDetail = c.detail;
        EXPECT_EQ(P().GetPresenceState(Buddy(kJo)), c.state) << c.presence << "/" << c.detail;
    }
    env.Log().Clear();
    EXPECT_EQ(P().GetPresenceState(Buddy(kEmil)), PS::AccountTypeOne);
    Contact(kEmil).accountType = 0;
    EXPECT_EQ(P().GetPresenceState(Buddy(kEmil)), PS::Offline);
    EXPECT_EQ(env.Log().Count("Buddy.RefreshPresence"), 1);
}

TEST_F(Presence, TheUsersOwnStateComesFromTheMessenger) {
    IHostBuddy* me = M().GetMyself();
    ASSERT_NE(me, nullptr);
    const struct {
        int presence, detail, state;
    } cases[] = {{3, 0, PS::Available}, {1, 0, PS::Away},         {2, 3, PS::OnPhoneCall},
                 {2, 1, PS::InMeeting}, {4, 0, PS::DoNotDisturb}, {0, 0, PS::Offline}};
    for (const auto& c : cases) {
        M().chat.myPresence = c.presence;
        M().chat.myBusyDetail = c.detail;
        EXPECT_EQ(P().GetPresenceState(me), c.state) << c.presence << "/" << c.detail;
    }
}

TEST_F(Presence, MapPresenceTable) {
    const struct {
        int presence, detail, state;
    } cases[] = {{0, 0, PS::Offline},     {1, 0, PS::Away},         {2, 1, PS::InMeeting}, {2, 3, PS::OnPhoneCall},
                 {2, 4, PS::BusyOther},   {2, 0, PS::Busy},         {2, 2, PS::Busy},      {3, 0, PS::Available},
                 {4, 0, PS::DoNotDisturb}, {5, 0, PS::Offline},     {-1, 0, PS::Offline},  {3, 4, PS::Available}};
    for (const auto& c : cases) EXPECT_EQ(P().MapPresence(c.presence, c.detail), c.state) << c.presence << "/" << c.detail;
    // A device's presence key pair is read the same way.
    const int32_t key[2] = {2, 3};
    EXPECT_EQ(P().GetPresenceState(key), PS::OnPhoneCall);
}

TEST_F(Presence, TextsAndColoursOfEveryState) {
    const struct {
        int state;
        int shortId, longId;
        uint32_t colour;
    } cases[] = {
        {PS::Offline, 4023, 4023, 0x747487},
        {PS::Away, 2535, 2535, 0x747487},
        {PS::InMeeting, 15266, 15266, 0xE02828},
        {PS::Busy, 10814, 10814, 0xE02828},
        {PS::Available, 2533, 15299, 0x747487},
        {PS::DoNotDisturb, 2539, 2539, 0xE02828},
        {PS::Mobile, 2533, 15300, 0x747487},
        {PS::Blocked, 10687, 10687, 0xE02828},
        {PS::AccountTypeOne, 15292, 15292, 0x877474},
        {PS::AccountTypeTwo, 15293, 15293, 0x877474},
        {PS::OnPhoneCall, 15297, 15297, 0xE02828},
        {PS::BusyOther, 10675, 10675, 0xE02828},
    };
    for (const auto& c : cases) {
        Text text, longText;
        EXPECT_TRUE(P().GetPresenceText(c.state, text)) << c.state;
        EXPECT_EQ(text, LoadResString(c.shortId)) << c.state;
        EXPECT_TRUE(P().GetPresenceTextLong(c.state, longText)) << c.state;
        EXPECT_EQ(longText, LoadResString(c.longId)) << c.state;
        EXPECT_EQ(P().GetPresenceColor(c.state), c.colour) << c.state;
        EXPECT_EQ(P().GetPresenceText(c.state), LoadResString(c.shortId));
    }
    // States without a text leave the caller's text as it was.
    for (int state : {PS::None, PS::GroupEncrypted, PS::Last + 1, 1000}) {
        Text text(L"kept");
        EXPECT_TRUE(P().GetPresenceText(state, text));
        EXPECT_EQ(text, Text(L"kept"));
        Text empty;
        EXPECT_FALSE(P().GetPresenceTextLong(state, empty));
        EXPECT_EQ(P().GetPresenceColor(state), 0x747487u);
    }
}

TEST_F(Presence, SnoozeEndsWhereTheMinutesCarryIntoHours) {
    At(10, 45);
    const int64_t start = Now();
    EXPECT_EQ(P().Snooze(90), 1);
    EXPECT_EQ(env.Log().ArgsOf("ChatSettings.SetSnooze"),
              L"90," + std::to_wstring(start) + L"," + std::to_wstring(start + 90 * 60));
    EXPECT_EQ(Cmm::CTime(start + 90 * 60).Format(L"%H:%M"), Text(L"12:15"));
    EXPECT_EQ(P().GetSnoozeHours(), 1);
    At(12, 15);
    EXPECT_EQ(P().GetSnoozeHours(), 1);
    At(12, 16);
    EXPECT_EQ(P().GetSnoozeHours(), -1);
    At(10, 44);
    EXPECT_EQ(P().GetSnoozeHours(), -1);
    env.App().ChatView().answers = 0;
    EXPECT_EQ(P().Snooze(30), 0);
}

TEST_F(Presence, SnoozeRemainingTextAddsOneMinute) {
    const struct {
        int64_t leftSeconds;
        Text text;
    } cases[] = {
        {30 * 60, Formatted(20009, 31)},
        {59 * 60, Formatted(20008, 1)},
        {120 * 60, Formatted(20007, 2, 1)},
        {0, Formatted(20009, 1)},
        {-121, Text()},
    };
    for (const auto& c : cases) {
        SnoozeEndingIn(c.leftSeconds);
        EXPECT_EQ(P().GetSnoozeRemainingText(), c.text) << c.leftSeconds;
    }
    env.App().ChatView().SetSnooze(SnoozeRecord{0, Now(), Now() + 600});
    EXPECT_EQ(P().GetSnoozeRemainingText(), Text());
    EXPECT_EQ(P().GetSnoozeHours(), -1);
}

TEST_F(Presence, DoNotDisturbPeriodOnATwelveHourClock) {
    const struct {
        int from[2], to[2];
        const wchar_t* format;
        int fromNoon, toNoon;
    } cases[] = {
        {{0, 0}, {12, 30}, L"12:00 %s - 12:30 %s", 10809, 10810},
        {{22, 0}, {7, 30}, L"10:00 %s - 07:30 %s", 10810, 10809},
        {{11, 59}, {23, 5}, L"11:59 %s - 11:05 %s", 10809, 10810},
    };
    for (const auto& c : cases) {
        DndSchedule s;
        s.fromHour = c.from[0];
        s.fromMinute = c.from[1];
        s.toHour = c.to[0];
        s.toMinute = c.to[1];
        ASSERT_TRUE(S().SetDndSchedule(s));
        Text expected;
        expected.Format(c.format, LoadResString(c.fromNoon).c_str(), LoadResString(c.toNoon).c_str());
        EXPECT_EQ(P().GetDndPeriodText(), expected);
    }
    env.App().ChatView().answers = 0;
    EXPECT_EQ(P().GetDndPeriodText(), Text());
}

TEST_F(Presence, EndDoNotDisturbClearsTheSnoozeAndEndsAnActivePeriod) {
    At(23, 0);
    SnoozeEndingIn(600);
    DndSchedule night;
    night.fromHour = 22;
    night.toHour = 7;
    S().SetDndSchedule(night);
    env.Log().Clear();
    EXPECT_EQ(P().EndDoNotDisturb(), 1);
    EXPECT_EQ(env.Log().ArgsOf("ChatSettings.SetSnooze"), L"0,0,0");
    EXPECT_EQ(env.Log().ArgsOf("ChatSettings.SetDndSchedule"), L"1,0:0-0:0");
    EXPECT_FALSE(S().IsInDndPeriod());
    // Nothing running: nothing is written, and the answer is 0.
    env.Log().Clear();
    EXPECT_EQ(P().EndDoNotDisturb(), 0);
    EXPECT_FALSE(env.Log().WasCalled("ChatSettings.SetSnooze"));
    EXPECT_FALSE(env.Log().WasCalled("ChatSettings.SetDndSchedule"));
    EXPECT_EQ(P().PrepareManualPresence(), 0);
}

TEST_F(Presence, SettingTheUsersPresencePostsMyPresenceChangedOnlyWhenTaken) {
    NotificationLog log({NotifyCode::MyPresenceChanged});
    EXPECT_EQ(P().SetMyPresence(1), 1);
    EXPECT_EQ(M().chat.myPresence, 1);
    env.PumpPending();
    EXPECT_EQ(log.Count(NotifyCode::MyPresenceChanged), 1);
    M().chat.setPresenceAnswer = 0;
    EXPECT_EQ(P().SetMyPresence(3), 0);
    env.PumpPending();
    EXPECT_EQ(log.Count(NotifyCode::MyPresenceChanged), 1);
    EXPECT_EQ(M().chat.myPresence, 1);
}

TEST_F(Presence, MissingHostObjectsGiveNeutralAnswers) {
    env.App().SetServiceAvailable(HostService::ChatViewSettings, false);
    EXPECT_EQ(P().GetDndPeriodText(), Text());
    EXPECT_EQ(P().GetSnoozeRemainingText(), Text());
    EXPECT_EQ(P().GetSnoozeHours(), -1);
    env.App().SetServiceAvailable(HostService::ChatViewSettings, true);
    IHostBuddy* ben = Buddy(kBen);
    env.App().SetServiceAvailable(HostService::Messenger, false);
    EXPECT_EQ(P().GetPresenceState(ben), PS::Offline);
    EXPECT_EQ(P().SetMyPresence(3), 0);
    env.App().SetServiceAvailable(HostService::Messenger, true);
}

TEST_F(Presence, ContactRecordsWithEmptyOrVeryLongFields) {
    ns_qumo_messager::qBuddyInfo odd;
    odd.jid = Text(std::wstring(10000, L'x').c_str()) + L"@chat.kovrano.test";
    odd.presence = 2;
    odd.busyDetail = 99;
    Data().contacts.push_back(odd);
    IHostBuddy* buddy = Buddy(odd.jid.c_str());
    ASSERT_NE(buddy, nullptr);
    EXPECT_EQ(P().GetPresenceState(buddy), PS::Busy);
    Data().contacts.back().presence = 17;
    EXPECT_EQ(P().GetPresenceState(buddy), PS::Offline);
}

}  // namespace
