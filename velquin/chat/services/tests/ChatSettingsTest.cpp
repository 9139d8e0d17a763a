// Notification levels, do-not-disturb, snooze and the chat data manager's
// settings, flags and texts.
#include <windows.h>

#include "ChatServicesFixture.h"
#include "Cmm/CmmFileName.h"
#include "Cmm/CmmPolicy.h"
#include "Cmm/QumoAppPropData.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "services/PolicyIds.h"
#include "strings/ResourceStrings.h"

namespace {

using namespace chattest;

class ChatSettings : public ChatServicesFixture {
protected:
    HostChatViewSettings& Settings() { return env.App().ChatView(); }
    void At(int hour, int minute, int second) {
        clock.SetLocalTime(SYSTEMTIME{2025, 12, 5, 12, static_cast<WORD>(hour), static_cast<WORD>(minute),
                                      static_cast<WORD>(second), 0});
    }
    void Schedule(int off, int fromHour, int fromMinute, int toHour, int toMinute) {
        DndSchedule s;
        s.off = off;
        s.fromHour = fromHour;
        s.fromMinute = fromMinute;
        s.toHour = toHour;
        s.toMinute = toMinute;
        S().SetDndSchedule(s);
    }
    DndSchedule Stored() {
        DndSchedule s;
        Settings().GetDndSchedule(s, 0);
        return s;
    }
};

TEST_F(ChatSettings, DoNotDisturbPeriodsAcrossMidnightAndOfOneMinute) {
    struct Case {
        int from[2], to[2];
        int at[3];
        bool inPeriod;
    };
    const Case cases[] = {
        {{22, 0}, {7, 0}, {23, 30, 0}, true},  {{22, 0}, {7, 0}, {6, 59, 0}, true},
        {{22, 0}, {7, 0}, {12, 0, 0}, false},  {{22, 0}, {7, 0}, {7, 0, 1}, false},
        {{22, 0}, {7, 0}, {22, 0, 1}, true},   {{8, 0}, {8, 0}, {8, 0, 0}, true},
        {{8, 0}, {8, 0}, {8, 0, 1}, false},    {{9, 30}, {17, 0}, {12, 0, 0}, true},
        {{9, 30}, {17, 0}, {9, 29, 59}, false},
    };
    for (const Case& c : cases) {
        Schedule(0, c.from[0], c.from[1], c.to[0], c.to[1]);
        At(c.at[0], c.at[1], c.at[2]);
        EXPECT_EQ(S().IsInDndPeriod(), c.inPeriod)
            << c.from[0] << ":" << c.from[1] << "-" << c.to[0] << ":" << c.to[1] << " at " << c.at[0] << ":" << c.at[1]
            << ":" << c.at[2];
    }
    EXPECT_TRUE(S().IsDndScheduleOn());
    Schedule(1, 0, 0, 23, 59);
    EXPECT_FALSE(S().IsInDndPeriod());
    EXPECT_FALSE(S().IsDndScheduleOn());
    env.App().SetServiceAvailable(HostService::ChatViewSettings, false);
    EXPECT_FALSE(S().IsInDndPeriod());
    EXPECT_EQ(S().GetNotifyMode(), 2);
    EXPECT_FALSE(S().SetNotifyMode(1));
}

TEST_F(ChatSettings, ScheduleTextsFromTheSettingsWindowsAndTheMeetingProcess) {
    struct Case {
        const wchar_t* text;
        bool stored;
        int off, from, to;  // from and to as hh * 100 + mm
    };
    const Case cases[] = {
        {L"true;22:00to07:30", true, 0, 2200, 730},
        {L"false;08:15to17:45", true, 1, 815, 1745},
        {L"true;25:00to07:30", false, 0, 0, 0},  // no clock shows 25:00
        {L"true;22:00to07:61", false, 0, 0, 0},
        {L"true;9", true, 0, 900, 0},           // what is missing stays 0
        {L"maybe;01:02to03:04", true, 1, 102, 304},
    };
    for (const Case& c : cases) {
        Schedule(1, 11, 11, 11, 11);
        D().ApplyDndScheduleText(c.text);
        const DndSchedule s = Stored();
        if (!c.stored) {
            EXPECT_EQ(s.fromHour * 100 + s.fromMinute, 1111) << N(c.text);
            continue;
        }
        EXPECT_EQ(s.off, c.off) << N(c.text);
        EXPECT_EQ(s.fromHour * 100 + s.fromMinute, c.from) << N(c.text);
        EXPECT_EQ(s.toHour * 100 + s.toMinute, c.to) << N(c.text);
    }
    // The meeting process's three settings take the same roads.
    D().SetDoNotDisturbParam(L"true;21:00to06:00");
    EXPECT_EQ(Stored().fromHour, 21);
    D().SetDesktopBlockAllType(1);
    EXPECT_EQ(S().GetNotifyMode(), 1);
    D().SetMuteInCall(true);
    EXPECT_EQ(Settings().values[1], 1);
}

TEST_F(ChatSettings, NotifyModesSessionLevelsAndTheirNotifications) {
    NotificationLog log({NotifyCode::SessionReloaded, NotifyCode::NotifyLevelChanged, NotifyCode::UnreadFirstChanged,
                         NotifyCode::UnreadBadgeSettingChanged},
                        {NotifyCode::SessionReloaded});
    for (int mode : {1, 0, 2}) {
        ASSERT_TRUE(S().SetNotifyMode(mode));
        EXPECT_EQ(S().GetNotifyMode(), mode);
    }
    ASSERT_TRUE(S().SetNotifyMode(7));
    EXPECT_EQ(env.Log().ArgsOf("ChatSettings.SetNotifyMode", 3), L"0,0,0");

    ASSERT_TRUE(S().SetSessionNotifyLevel2(kBen));
    EXPECT_TRUE(S().IsSessionNotifyLevel2(kBen));
    EXPECT_FALSE(S().IsSessionNotifyLevel2(L"BEN.ORTIZ@chat.kovrano.test"));
    EXPECT_FALSE(S().IsSessionNotifyLevel3(kBen));
    ASSERT_TRUE(S().SetSessionNotifyLevel3(kBen));  // one level per session
    EXPECT_FALSE(S().IsSessionNotifyLevel2(kBen));
    EXPECT_TRUE(S().HasSessionNotifyLevel(kGuild));
    env.PumpPending();
    ASSERT_EQ(log.Count(NotifyCode::SessionReloaded), 2);
    EXPECT_EQ(N(log.entries[0].text), N(kBen));
    EXPECT_EQ(log.Count(NotifyCode::NotifyLevelChanged), 6);  // four modes and two levels, posted

    Settings().answers = 0;
    log.entries.clear();
    EXPECT_FALSE(S().SetSessionNotifyLevel1(kBen));
    EXPECT_FALSE(S().ClearSessionNotifyLevels());
    env.PumpPending();
    EXPECT_TRUE(log.entries.empty());
    Settings().answers = 1;

    ASSERT_TRUE(S().ClearSessionNotifyLevels());
    EXPECT_FALSE(S().HasSessionNotifyLevel(kGuild));
    env.Log().Clear();
    EXPECT_TRUE(S().ClearSessionNotifyLevels());  // nothing leveled: nothing written
    EXPECT_FALSE(env.Log().WasCalled("ChatSettings.ResetSessionLevels"));

    EXPECT_EQ(S().SetUnreadFirst(4), 1);
    EXPECT_EQ(S().SetSettingF(5), 1);
    EXPECT_EQ(S().SetSettingG(6, 9), 1);
    env.PumpPending();
    ASSERT_EQ(log.entries.size(), 3u);
    EXPECT_EQ(log.entries[0].code, NotifyCode::UnreadBadgeSettingChanged);  // sent, so first
    EXPECT_EQ(log.entries[0].data, 9u);
    EXPECT_EQ(log.entries[0].value, 6);
    EXPECT_EQ(log.entries[1].code, NotifyCode::UnreadFirstChanged);
    EXPECT_EQ(log.entries[1].data, 4u);
    EXPECT_EQ(log.entries[2].code, NotifyCode::UnreadBadgeSettingChanged);
    EXPECT_EQ(log.entries[2].data, 5u);
}

// A session's further notification option: kept per session (any case of its
// id), announced with UnreadBadgeSettingChanged once taken, nothing announced
// when refused.
TEST_F(ChatSettings, SessionExtraNotifyOptionIsStoredAndAnnounced) {
    NotificationLog log({NotifyCode::UnreadBadgeSettingChanged});
    EXPECT_FALSE(S().IsSessionExtraNotifyOption(kGuild));
    ASSERT_TRUE(S().SetSessionExtraNotifyOption(kGuild, 1));
    EXPECT_TRUE(S().IsSessionExtraNotifyOption(L"CHANNEL-design@conference.kovrano.test"));
    EXPECT_FALSE(S().IsSessionExtraNotifyOption(kLaunch));
    ASSERT_EQ(log.Count(NotifyCode::UnreadBadgeSettingChanged), 1);
    EXPECT_EQ(log.entries[0].data, 1u);
    ASSERT_TRUE(S().SetSessionExtraNotifyOption(kGuild, 0));
    EXPECT_FALSE(S().IsSessionExtraNotifyOption(kGuild));
    EXPECT_FALSE(S().SetSessionExtraNotifyOption(L"", 1));

    Settings().answers = 0;
    log.entries.clear();
    EXPECT_FALSE(S().SetSessionExtraNotifyOption(kGuild, 1));
    EXPECT_TRUE(log.entries.empty());
    Settings().answers = 1;
    EXPECT_FALSE(S().IsSessionExtraNotifyOption(kGuild));
}

TEST_F(ChatSettings, SnoozeKeywordsAndSingleValues) {
    const int64_t now = Cmm::Time::Now().ToTimeT();
    EXPECT_FALSE(S().IsSnoozeActive());
    S().SetSnooze(SnoozeRecord{1, now - 60, now + 60});
    EXPECT_TRUE(S().IsSnoozeActive());
    S().SetSnooze(SnoozeRecord{0, now - 60, now + 60});
    EXPECT_FALSE(S().IsSnoozeActive());
    S().SetSnooze(SnoozeRecord{1, now + 1, now + 60});
    EXPECT_FALSE(S().IsSnoozeActive());

    EXPECT_TRUE(S().IsKeyword(L"launch"));
    EXPECT_FALSE(S().IsKeyword(L"Launch"));
    S().SetKeywordList({L"release"});
    EXPECT_FALSE(S().IsKeyword(L"launch"));
    S().SetWatchList({kBen});
    EXPECT_TRUE(S().IsWatched(kBen));
    S().SetSettingB(2);
    EXPECT_FALSE(S().IsSettingBNot2());
    S().SetSettingB(1);
    EXPECT_TRUE(S().IsSettingBNot2());
    Settings().values[3] = 42;
    EXPECT_EQ(S().GetSettingD(), 42);
}

TEST_F(ChatSettings, FileIconsByExtensionAndKind) {
    struct Case {
        const wchar_t* name;
        int kind;
        const char* icon;
    };
    const Case cases[] = {
        {L"REPORT.PDF", 0, "file_pdf_icon.svg"},        {L"backup.tar.gz", 0, "file_zip_icon.svg"},
        {L"Makefile", 0, "file_text_or_generic_icon.svg"}, {L"a.sketch", 0, "file_sketch_icon.svg"},
        {L"clip.MPG4", 0, "file_video_icon.svg"},        {L"x.unknown", 0, "file_text_or_generic_icon.svg"},
        {L"notes.txt", 6, "file_code_icon.svg"},         {L"", 6, "file_code_icon.svg"},
        {L"song.mp3.", 0, "file_text_or_generic_icon.svg"},
    };
    for (const Case& c : cases) {
        Text attr;
        D().GetFileIconAttr(attr, c.name, c.kind);
        EXPECT_EQ(N(attr), std::string("res='") + c.icon +
                               "' restype='QPIMGRES' valign='center' halign='center' scaletype='fitcenter' ")
            << N(c.name);
    }
}

TEST_F(ChatSettings, SettingsFileFlagsCopiesAndPendingTexts) {
    // Without the user's own buddy nothing is read or written.
    M().chat.hasMyself = false;
    EXPECT_EQ(N(D().GetChatConfigPath()), "");
    D().SaveEditBoxHeight(120);
    EXPECT_EQ(D().ReadEditBoxHeight(), 0);
    EXPECT_EQ(D().ReadDownloadReminder(), 1);
    M().chat.hasMyself = true;

    const Text path = D().GetChatConfigPath();
    Cmm::CFileName documents;
    ASSERT_TRUE(documents.GetSpecialDirectory(5, true));
    documents.MakeSlash();
    EXPECT_EQ(N(path), N(documents + kAda + L"\\client.config"));
    DeleteFileW(path.c_str());
    EXPECT_EQ(D().ReadEditBoxHeight(), 0);
    D().SaveEditBoxHeight(120);
    D().SaveChatListWidth(300);
    D().SaveLastSession(kLaunch);
    D().SetDownloadReminder(0);
    EXPECT_EQ(D().ReadEditBoxHeight(), 120);
    EXPECT_EQ(D().ReadChatListWidth(), 300);
    EXPECT_EQ(N(D().ReadLastSession()), N(kLaunch));
    EXPECT_EQ(D().ReadDownloadReminder(), 0);
    // Values that are no numbers read as 0.
    WritePrivateProfileStringW(L"chat.recent", L"chat.list.last.width", L"wide", path.c_str());
    EXPECT_EQ(D().ReadChatListWidth(), 0);
    WritePrivateProfileStringW(L"chat.recent", L"last.session", std::wstring(400, L's').c_str(), path.c_str());
    EXPECT_EQ(D().ReadLastSession().GetLength(), 260);
    // A file that is no settings file at all reads as defaults and takes
    // new values.
    {
        std::string garbage = "\xFF\xFE[chat.recent\r\n=\x01\x02chat.edit.box.height";
        garbage += std::string(4096, '\0') + "]]]=7\n";
        HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, garbage.data(), static_cast<DWORD>(garbage.size()), &written, nullptr);
        CloseHandle(file);
    }
    EXPECT_EQ(D().ReadEditBoxHeight(), 0);
    EXPECT_EQ(D().ReadDownloadReminder(), 1);
    EXPECT_EQ(N(D().ReadLastSession()), "");
    D().SaveEditBoxHeight(96);
    EXPECT_EQ(D().ReadEditBoxHeight(), 96);

    D().SetSessionFlag(kBen, 3);
    EXPECT_TRUE(D().GetSessionFlag(kBen, 3));
    EXPECT_FALSE(D().GetSessionFlag(L"BEN.ORTIZ@chat.kovrano.test", 3));
    EXPECT_FALSE(D().GetSessionFlag(kBen, 2));
    D().ClearSessionFlag(kBen, 3);
    EXPECT_FALSE(D().GetSessionFlag(kBen, 3));

    // Copied emoji are items of the emoji sets; null ones are not kept.
    IEmojiItem* const seven = reinterpret_cast<IEmojiItem*>(uintptr_t(0x70));
    IEmojiItem* const nine = reinterpret_cast<IEmojiItem*>(uintptr_t(0x90));
    D().RememberCopiedEmoji({nullptr, seven});
    D().RememberCopiedEmoji({nine});
    EmojiIdentitySet copied{reinterpret_cast<IEmojiItem*>(uintptr_t(0x99))};
    EXPECT_TRUE(D().GetCopiedEmoji(copied));
    EXPECT_EQ(copied, (EmojiIdentitySet{seven, nine}));
    D().ForgetCopiedEmoji();
    EXPECT_FALSE(D().GetCopiedEmoji(copied));
    EXPECT_TRUE(copied.empty());

    D().AddPendingId(L"a");
    D().AddPendingId(L"a");
    D().RemovePendingId(L"a");
    EXPECT_FALSE(D().HasPendingId(L"a"));

    // Dialog command 39 sends the pending texts with JumpToMessage.
    struct Texts : INotifcationHandler {
        void OnNotification(NotifyCode, UINT_PTR data, INT_PTR value) override {
            first = *reinterpret_cast<const Text*>(data);
            second = *reinterpret_cast<const Text*>(value);
        }
        Text first, second;
    } texts;
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::JumpToMessage, &texts);
    D().SetPendingDlgStrings(kLaunch, L"m-16");
    GetHVPTUI()->OnDlgCommand(DlgCmd::SendPromptTexts, 0, Text(), 0);
    EXPECT_EQ(N(texts.first), N(kLaunch));
    EXPECT_EQ(N(texts.second), "m-16");
}

TEST_F(ChatSettings, RetentionNoticeThreadsAndPolicies) {
    struct Case {
        int32_t values[8];
        int shown;
        int stringId;  // 0: no text
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 7, 0, 0, 0}, 1, 10861}, {{0, 0, 0, 0, 1, 0, 0, 0}, 1, 10860},
        {{0, 0, 1, 0, 0, 0, 0, 0}, 1, 10862}, {{0, 0, 0, 0, 31, 0, 0, 0}, 9, 0},
        {{0, 0, 2, 0, 5, 0, 0, 0}, 9, 0},     {{1, 0, 0, 0, 5, 0, 0, 0}, 9, 0},
        {{0, 0, 0, 0, 5, 1, 0, 0}, 9, 0},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 8; ++i) Data().retention.values[i] = c.values[i];
        int shown = 9;
        Text text;
        D().BuildOutdatedMessagesNotice(text, shown);
        EXPECT_EQ(shown, c.shown) << c.values[2] << " " << c.values[4];
        if (c.stringId == 10861) {
            Text expected;
            expected.Format(LoadResString(10861).GetString(), c.values[4], c.values[5]);
            EXPECT_EQ(N(text), N(expected));
        } else {
            EXPECT_EQ(N(text), c.stringId ? N(LoadResString(c.stringId)) : "");
        }
    }
    Data().hasRetention = 0;
    int shown = 9;
    Text text;
    D().BuildOutdatedMessagesNotice(text, shown);
    EXPECT_EQ(shown, 0);

    // The threads setting goes to user setting 162 and back.
    bool locked = false, recommended = false;
    int setting = 0;
    D().SyncThreadSetting();
    ASSERT_TRUE(Cmm::QueryInt32PolicyValueFromMemory(PolicyId::ChatThreads, setting, locked, recommended));
    EXPECT_EQ(setting, 0x10001);
    S().ToggleThreadsSetting();
    EXPECT_EQ(M().GetThreadData()->IsThreadsEnabled(), 0);
    ASSERT_TRUE(Cmm::QueryInt32PolicyValueFromMemory(PolicyId::ChatThreads, setting, locked, recommended));
    EXPECT_EQ(setting, 0);
    Cmm::UpdateUserSettingAsInt32(PolicyId::ChatThreads, 0xFFFF, 0, nullptr);
    D().ApplyThreadSettingFromPolicy(&S());
    EXPECT_EQ(M().GetThreadData()->IsThreadsEnabled(), 0);
    Cmm::UpdateUserSettingAsInt32(PolicyId::ChatThreads, 0x10000, 0, nullptr);
    D().ApplyThreadSettingFromPolicy(&S());
    EXPECT_EQ(M().GetThreadData()->IsThreadsEnabled(), 1);

    NotificationLog posted({NotifyCode::CodeSnippetSettingChanged});
    EXPECT_FALSE(D().IsPolicy161Set());
    EXPECT_NE(D().SetPolicy161(), 0);
    EXPECT_TRUE(D().IsPolicy161Set());
    env.PumpPending();
    EXPECT_EQ(posted.Count(NotifyCode::CodeSnippetSettingChanged), 1);
    Cmm::SetBooleanPolicyValueInMemory(PolicyId::ChatFeatureBlocked, true);
    EXPECT_FALSE(D().IsAccountFeatureAllowed());
    Cmm::ClearPolicyValuesInMemory();
}

TEST_F(ChatSettings, ViewPositionMigrationRetentionValueAndSnippetFolders) {
    IQumoAppPropData* store = Cmm::GetQumoAppPropData();
    struct Case {
        const wchar_t* stored;  // null: no property
        int hostBefore, hostAfter;
        const char* written;
    };
    const Case cases[] = {
        {L"0", 2, 1, "2"}, {L"1", 1, 2, "3"}, {L"3", 2, 2, "3"}, {nullptr, 1, 1, "2"},
    };
    for (const Case& c : cases) {
        store->RemoveValue(L"messenger.view_message_pos", L"PT");
        if (c.stored) store->WriteValue(L"messenger.view_message_pos", c.stored, L"PT", 0);
        Data().chat.messagePosition = c.hostBefore;
        D().MigrateViewMessagePos();
        EXPECT_EQ(Data().chat.messagePosition, c.hostAfter) << (c.stored ? N(c.stored) : "none");
        Text written;
        ASSERT_TRUE(store->ReadValue(L"messenger.view_message_pos", written, L"PT"));
        EXPECT_EQ(N(written), c.written);
    }
    EXPECT_TRUE(D().IsHostSlot26StateOne());
    Data().chat.messagePosition = 2;
    EXPECT_FALSE(D().IsHostSlot26StateOne());
    env.App().SetServiceAvailable(HostService::ChatViewSettings, false);
    EXPECT_TRUE(D().IsHostSlot26StateOne());

    int64_t value = 0;
    for (int32_t& v : Data().retention.values) v = 0;
    EXPECT_FALSE(D().GetMessengerSlot215Value(value));  // all eight 0
    Data().retention.values[6] = -1;
    Data().retention.values[7] = 2;
    ASSERT_TRUE(D().GetMessengerSlot215Value(value));
    EXPECT_EQ(value, 0x2FFFFFFFFLL);

    const Text folder = D().MakeCodeSnippetTempFolder();
    EXPECT_NE(folder.Find(L"\\ada.lind@chat.kovrano.test\\CodeSnippet\\{"), nullptr);
    EXPECT_NE(GetFileAttributesW(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_NE(N(D().MakeCodeSnippetTempFolder()), N(folder));
    M().chat.hasMyself = false;
    EXPECT_EQ(N(D().MakeCodeSnippetTempFolder()), "");
}

}  // namespace
