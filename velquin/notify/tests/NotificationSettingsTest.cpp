#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "CAccProxy.h"
#include "CGifAnimUI.h"
#include "CRichEditUI.h"
#include "Cmm/CmmTestTimers.h"
#include "DrivenWindows.h"
#include "SampleContacts.h"
#include "notification/CNotificationCenter.h"
#include "notify/CContactNotificationSettingsWnd.h"
#include "notify/CGroupNotificationSettingsWnd.h"
#include "notify/CKeywordNotificationSessingWnd.h"
#include "notify/CNotificationSettingsHelper.h"
#include "strings/ResourceStrings.h"

// The notification settings: the report the host gets after every change,
// the host's thirteen change callbacks, and the three settings windows as a
// user meets them (opened through the container, typed into, clicked).

namespace {

using W = Cmm::CStringT<wchar_t>;
using Ids = std::vector<std::wstring>;
using namespace drivenwnd;
using samplecontacts::Buddy;

constexpr wchar_t kContactClass[] = L"QPContactNotificationSettingsWndClass";
constexpr wchar_t kGroupClass[] = L"QPGroupNotificationSettingsWndClass";
constexpr wchar_t kKeywordClass[] = L"QPKeywordNotificationSettingsWndClass";

ns_qumo_messager::qGroupInfo Group(const wchar_t* id, const wchar_t* name) {
    ns_qumo_messager::qGroupInfo g;
    g.id = id;
    g.name = name;
    g.members = {L"ann.berg@chat.test"};
    return g;
}

// Records which notifications of some codes were delivered, as "code:data".
class Notes : public INotifcationHandler {
public:
    explicit Notes(std::vector<NotifyCode> codes) {
        for (NotifyCode code : codes) CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    ~Notes() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) override {
        seen.push_back(std::to_string(NotifyNumber(code)) + ":" + std::to_string(data));
    }
    std::vector<std::string> seen;
};

class NotificationSettings : public ModuleWindows {
protected:
    void SetUp() override {
        HostSampleData& data = env.App().EditData();
        data.contacts = {
            Buddy(L"ann.berg@chat.test", L"Ann Berg"),
            Buddy(L"bea.north@chat.test", L"Bea North"),
            Buddy(L"anders.blocked@chat.test", L"Anders Blocked", [](auto& b) { b.blocked = 1; }),
            Buddy(L"andy.robot@chat.test", L"Andy Robot", [](auto& b) {
                b.robot = 1;
                b.excluded = 1;
            }),
            Buddy(L"anika.excluded@chat.test", L"Anika Excluded", [](auto& b) { b.excluded = 1; }),
            Buddy(L"anton.room@chat.test", L"Anton Room", [](auto& b) { b.kind = 8; }),
            Buddy(L"antje.plain@chat.test", L"Antje Plain", [](auto& b) { b.restricted = 0; }),
            Buddy(L"anna.policy@chat.test", L"Anna Policy", [](auto& b) { b.policyBlocked = 1; }),
            Buddy(L"ansgar.ext@chat.test", L"Ansgar Ext", [](auto& b) { b.external = 1; }),
            Buddy(L"carl.young@chat.test", L"Carl Young"),
        };
        data.groups = {Group(L"grp-zoo", L"Zoo crew"), Group(L"grp-ants", L"Ant team"),
                       Group(L"grp-bees", L"Bee hive")};
        data.directory.clear();
        HostSampleData::DirectoryContact dora;
        dora.id = L"dora.dir@chat.test";
        dora.firstName = L"Dora";
        dora.lastName = L"Annex";
        data.directory.push_back(dora);
        // Found by id as company colleagues are (the directory lists her).
        data.company = {Buddy(L"dora.dir@chat.test", L"Dora Annex")};
        data.chat = HostSampleData::ChatSettings();
        data.chat.messagePosition = 2;
        ModuleWindows::SetUp();
    }

public:
    HostChatViewSettings& Settings() { return env.App().ChatView(); }
    HostSampleData::ChatSettings& Chat() { return env.App().EditData().chat; }
    std::vector<ns_qumo_messager::qBuddyInfo>& Contacts() { return env.App().EditData().contacts; }

protected:

    // The reports handed to the host since the log was cleared.
    std::vector<std::wstring> Reports() {
        std::vector<std::wstring> out;
        for (const auto& call : env.Log().Calls()) {
            if (call.name != "PostClientData" || call.args.rfind(L"7,", 0) != 0) continue;
            const size_t second = call.args.find(L',', 2);
            out.push_back(call.args.substr(second + 1));
        }
        return out;
    }
    std::wstring Report() {
        env.Log().Clear();
        ReportNotificationSettingsSummary();
        const std::vector<std::wstring> reports = Reports();
        return reports.empty() ? std::wstring(L"(none)") : reports.back();
    }

    template <class T>
    T* Opened(const wchar_t* className) {
        T* window = WindowObject<T>(className);
        if (window) LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    static std::wstring TextOf(DuiLib::CControlUI* control) {
        return control ? std::wstring(control->GetText().GetData()) : std::wstring(L"(missing)");
    }
    // Types into a window's focused rich edit with key messages.
    void TypeInto(CQUIWindowBaseImpl* window, DuiLib::CRichEditUI* box, const wchar_t* text) {
        ASSERT_NE(box, nullptr);
        box->SetFocus();
        box->SetSel(-1, -1);
        Type(window->GetHWND(), text);
        LayOut(window->GetHWND(), window->GetPaintManager());
    }
    void Backspace(CQUIWindowBaseImpl* window) { Key(window->GetHWND(), VK_BACK); }
    std::wstring Last(const char* call) { return env.Log().ArgsOf(call, env.Log().Count(call) - 1); }
    static bool Gone(const wchar_t* className) { return ::FindWindowW(className, nullptr) == nullptr; }
    void ClickNamed(CQUIWindowBaseImpl* window, const wchar_t* name) {
        LayOut(window->GetHWND(), window->GetPaintManager());
        Click(window->GetHWND(), window->GetPaintManager()->FindControl(name));
        Pump();
    }
};

// ---- the report -------------------------------------------------------------------------

TEST_F(NotificationSettings, TheReportTellsEverySetting) {
    struct Case {
        const char* what;
        std::function<void(NotificationSettings&)> set;
        std::wstring report;
    } cases[] = {
        {"level 1, nothing of one's own, schedule off 9:00-17:30",
         [](NotificationSettings& t) {
             t.Chat().notifyMode = NotifyModeRecord{{1, 4, 1}};
             t.Chat().dnd = DndSchedule{1, 9, 0, 17, 30};
             t.Chat().hasDnd = 1;
         },
         L"1;0;0;0;false;9:0to17:30;false;false;false;false;false"},
        {"level 0, schedule on, no schedule stored reads as on 0:0 to 0:0",
         [](NotificationSettings& t) { t.Chat().notifyMode = NotifyModeRecord{{2, 1, 1}}; },
         L"0;0;0;0;true;0:0to0:0;false;false;false;false;false"},
        {"own groups and contacts: unknown, blocked, excluded kinds and barred ones not counted; robots are",
         [](NotificationSettings& t) {
             t.Chat().levels = {{L"grp-ants", 1}, {L"grp-gone", 2}, {L"ann.berg@chat.test", 3}};
             t.Chat().contactExceptions = {L"ann.berg@chat.test", L"nobody@chat.test", L"anders.blocked@chat.test",
                                           L"andy.robot@chat.test", L"anna.policy@chat.test",
                                           L"anika.excluded@chat.test", L"bea.north@chat.test"};
             t.Chat().keywords = {L"launch", L"alpha", L"beta"};
             // A robot of a kind that is not excluded counts.
             for (auto& b : t.Contacts())
                 if (b.jid == L"andy.robot@chat.test") b.excluded = 0;
         },
         L"2;1;3;3;true;0:0to0:0;false;false;false;false;false"},
        {"the switches and the host's flag",
         [](NotificationSettings& t) {
             t.Settings().values[3] = 1;   // silent in meetings
             t.Settings().values[4] = 1;   // unread first
             t.Chat().messagePosition = 1;
             t.Chat().reportFlag = 1;
             t.Settings().channelUnreadBadge = true;
         },
         L"2;0;0;0;true;0:0to0:0;true;true;true;true;true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Chat() = HostSampleData::ChatSettings();
        Chat().messagePosition = 2;
        Settings().values[3] = Settings().values[4] = 0;
        Settings().channelUnreadBadge = false;
        c.set(*this);
        EXPECT_EQ(Report(), c.report);
    }
}

TEST_F(NotificationSettings, FailingQueriesCountNothingAndTheScheduleReadsAsZero) {
    Chat().keywords = {L"launch"};
    Chat().contactExceptions = {L"ann.berg@chat.test"};
    Settings().answers = 0;
    EXPECT_EQ(Report(), L"2;0;0;0;true;0:0to0:0;false;false;false;false;false");
}

// ---- the thirteen callbacks -------------------------------------------------------------

TEST_F(NotificationSettings, EachHostCallbackRefreshesTheReportAndTellsTheViewsAsItShould) {
    // Called as the host calls it: through its interface.
    IChatNotificationSettingsSink* sink = &GetNotificationSettingsHelper();
    Settings().values[4] = 1;
    Settings().channelUnreadBadge = true;
    struct Case {
        int slot;
        void (IChatNotificationSettingsSink::*call)();
        int reports;
        std::vector<std::string> notes;
    } cases[] = {
        {2, &IChatNotificationSettingsSink::OnNotifyModeChanged, 1, {}},
        {3, &IChatNotificationSettingsSink::OnGroupExceptionsChanged, 1, {}},
        {4, &IChatNotificationSettingsSink::OnSoundOptionChanged, 0, {}},
        {5, &IChatNotificationSettingsSink::OnContactExceptionsChanged, 1, {}},
        {6, &IChatNotificationSettingsSink::OnPreviewOptionChanged, 0, {}},
        {7, &IChatNotificationSettingsSink::OnGroupLevelsChanged, 1, {"217:0"}},
        {8, &IChatNotificationSettingsSink::OnKeywordsChanged, 1, {}},
        {9, &IChatNotificationSettingsSink::OnDndScheduleChanged, 1, {}},
        {10, &IChatNotificationSettingsSink::OnUnreadFirstChanged, 1, {"245:1"}},
        {11, &IChatNotificationSettingsSink::OnUnreadBadgeChanged, 1, {"247:1"}},
        {12, &IChatNotificationSettingsSink::OnChannelUnreadBadgeChanged, 1, {"247:1"}},
        {13, &IChatNotificationSettingsSink::OnMessagePositionChanged, 1, {}},
        {14, &IChatNotificationSettingsSink::OnSilentInMeetingChanged, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slot);
        Notes notes({NotifyCode::SessionListRefresh, NotifyCode::UnreadFirstChanged,
                     NotifyCode::UnreadBadgeSettingChanged});
        env.Log().Clear();
        (sink->*c.call)();
        Pump();
        EXPECT_EQ(static_cast<int>(Reports().size()), c.reports);
        EXPECT_EQ(notes.seen, c.notes);
    }
}

TEST_F(NotificationSettings, TheMessagePositionCallbackSyncsTheStoredPositionFirst) {
    Chat().messagePosition = 2;
    env.Log().Clear();
    static_cast<IChatNotificationSettingsSink&>(GetNotificationSettingsHelper()).OnMessagePositionChanged();
    // The property is written from the host's setting before the report.
    const auto& calls = env.Log().Calls();
    int position = -1, report = -1;
    for (int i = 0; i < static_cast<int>(calls.size()); ++i) {
        if (calls[i].name == "ChatSettings.GetMessagePosition" && position < 0) position = i;
        if (calls[i].name == "PostClientData") report = i;
    }
    EXPECT_GE(position, 0);
    EXPECT_GT(report, position);
}

// ---- the keyword window -----------------------------------------------------------------

class KeywordWindow : public NotificationSettings {
protected:
    CKeywordNotificationSessingWnd* Open() {
        container.ShowKeywordNotificationSettings();
        return Opened<CKeywordNotificationSessingWnd>(kKeywordClass);
    }
};

TEST_F(KeywordWindow, ShowsTheStoredKeywordsAndSendsWhatWasAddedAndRemoved) {
    struct Case {
        std::vector<W> stored;
        const wchar_t* typed;  // replaces the box's text
        std::wstring request;  // empty: none
        std::vector<W> after;
    } cases[] = {
        {{L"alpha", L"Beta"}, L"alpha, beta ,gamma,,", L"+gamma -", {L"alpha", L"Beta", L"gamma"}},
        {{L"alpha"}, L"ALPHA,Alpha", L"", {L"alpha"}},
        {{L"alpha", L"beta"}, L"", L"+ -alpha;beta", {}},
        {{L"alpha"}, L",,,, ,", L"+ -alpha", {}},
        // The box holds a line break as one paragraph mark.
        {{}, L"red\r\nblue", L"+red blue -", {L"red blue"}},
        {{L"x", L"X"}, L"y,Y,y", L"+y -x", {L"X", L"y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.typed));
        Chat().keywords = c.stored;
        CKeywordNotificationSessingWnd* window = Open();
        ASSERT_NE(window, nullptr);
        std::wstring shown;
        for (const W& k : c.stored) shown += (shown.empty() ? L"" : L",") + std::wstring(k.c_str());
        EXPECT_EQ(TextOf(window->KeywordBox()), shown);
        window->KeywordBox()->SetText(L"");
        // Line breaks are set as the text holds them; the rest is typed.
        if (std::wstring(c.typed).find(L'\r') != std::wstring::npos) window->KeywordBox()->SetText(c.typed);
        else TypeInto(window, window->KeywordBox(), c.typed);
        env.Log().Clear();
        ClickNamed(window, L"btn_add");
        EXPECT_EQ(env.Log().ArgsOf("ChatSettings.UpdateKeywords"), c.request);
        EXPECT_EQ(Reports().size(), c.request.empty() ? 0u : 1u);
        EXPECT_TRUE(Gone(kKeywordClass));
        EXPECT_EQ(Chat().keywords, c.after);
    }
}

TEST_F(KeywordWindow, TheTextSplitsAtCommasOnly) {
    using Keywords = std::vector<W>;
    EXPECT_EQ(CKeywordNotificationSessingWnd::SplitKeywords(L"red\r\nblue"), Keywords{L"red \nblue"});
    EXPECT_EQ(CKeywordNotificationSessingWnd::SplitKeywords(L" a ,, b,\tc ,"), (Keywords{L"a", L"b", L"c"}));
    EXPECT_EQ(CKeywordNotificationSessingWnd::SplitKeywords(L",,,"), Keywords{});
}

TEST_F(KeywordWindow, ARefusedUpdateOrAFailedReadKeepsTheWindowAndTheText) {
    Chat().keywords = {L"alpha"};
    CKeywordNotificationSessingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    TypeInto(window, window->KeywordBox(), L",omega");
    Settings().refuseChanges = true;
    ClickNamed(window, L"btn_add");
    EXPECT_FALSE(Gone(kKeywordClass));
    EXPECT_EQ(TextOf(window->KeywordBox()), L"alpha,omega");
    Settings().refuseChanges = false;
    Settings().answers = 0;
    env.Log().Clear();
    ClickNamed(window, L"btn_add");
    EXPECT_FALSE(env.Log().WasCalled("ChatSettings.UpdateKeywords"));
    EXPECT_FALSE(Gone(kKeywordClass));
    Settings().answers = 1;
    ClickNamed(window, L"btn_cancel");
    EXPECT_TRUE(Gone(kKeywordClass));
    EXPECT_EQ(Chat().keywords, std::vector<W>{L"alpha"});
}

TEST_F(KeywordWindow, AMegabyteOfKeywordsGoesInOneRequest) {
    Chat().keywords = {L"k0", L"stale"};
    CKeywordNotificationSessingWnd* window = Open();
    ASSERT_NE(window, nullptr);
    std::wstring text;
    int count = 0;
    while (text.size() < 1024 * 1024) text += L"k" + std::to_wstring(count++) + L", ";
    window->KeywordBox()->SetText(text.c_str());
    EXPECT_TRUE(window->ApplyKeywords());
    EXPECT_EQ(static_cast<int>(window->KeywordsToAdd().size()), count - 1);
    EXPECT_EQ(window->KeywordsToRemove(), std::vector<W>{L"stale"});
    EXPECT_EQ(env.Log().Count("ChatSettings.UpdateKeywords"), 1);
    EXPECT_EQ(static_cast<int>(Chat().keywords.size()), count);
}

// ---- the contact window -----------------------------------------------------------------

class ContactWindow : public NotificationSettings {
protected:
    void SetUp() override {
        NotificationSettings::SetUp();
        timers.reset(new Cmm::ManualTimerService(&clock));
        scope.reset(new Cmm::ScopedTimerService(timers.get()));
    }
    void TearDown() override {
        NotificationSettings::TearDown();
        scope.reset();
        timers.reset();
    }
    CContactNotificationSettingsWnd* Open() {
        container.ShowContactNotificationSettings();
        return Opened<CContactNotificationSettingsWnd>(kContactClass);
    }
    // The visible rows: "[x] name", "[ ] name", "---" or the information text.
    static Ids Rows(CContactNotificationSettingsWnd* window) {
        Ids rows;
        for (int i = 0; i < window->RowsUsed(); ++i) {
            CContactNotificationSettingsItem* row = window->Row(i);
            if (!row || !row->IsVisible()) continue;
            if (row->GetMode() == CContactNotificationSettingsItem::kSeparatorRow) rows.push_back(L"---");
            else if (row->GetMode() != CContactNotificationSettingsItem::kContactRow)
                rows.push_back(TextOf(row->InfoLabel()));
            else
                rows.push_back((row->CheckBox()->GetCheck() ? L"[x] " : L"[ ] ") + TextOf(row->NameLabel()) +
                               (row->ExternalSign()->IsVisible() ? L" (ext)" : L""));
        }
        return rows;
    }
    CContactNotificationSettingsItem* RowNamed(CContactNotificationSettingsWnd* window, const wchar_t* name) {
        for (int i = 0; i < window->RowsUsed(); ++i) {
            CContactNotificationSettingsItem* row = window->Row(i);
            if (row && row->IsVisible() && TextOf(row->NameLabel()) == name) return row;
        }
        return nullptr;
    }
    void ClickRow(CContactNotificationSettingsWnd* window, const wchar_t* name) {
        LayOut(window->GetHWND(), window->GetPaintManager());
        Click(window->GetHWND(), RowNamed(window, name));
        Pump();
    }
    void AnswerDirectory(const wchar_t* text, int code = 0) {
        static_cast<ns_qumo_messager::IQumoMessengerUI*>(MainUI())->OnSessionNoticeD(text, code);
        Pump();
    }

    Cmm::ManualClock clock;
    std::unique_ptr<Cmm::ManualTimerService> timers;
    std::unique_ptr<Cmm::ScopedTimerService> scope;
};

TEST_F(ContactWindow, ListsTheContactsOfTheirOwnFirstThenTheOthers) {
    Chat().contactExceptions = {L"carl.young@chat.test", L"nobody@chat.test", L"", L"ann.berg@chat.test"};
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->IsWindowVisible());
    EXPECT_EQ(TextOf(window->GetPaintManager()->FindControl(L"lb_setting_tips")), LoadResString(10834).c_str());
    EXPECT_FALSE(window->GetPaintManager()->FindControl(L"btn_save")->IsEnabled());
    // Blocked, excluded kinds, room-like, barred and not-chattable contacts are never listed.
    EXPECT_EQ(Rows(window), (Ids{L"[x] Ann Berg", L"[x] Carl Young", L"---", L"[ ] Ansgar Ext (ext)",
                                 L"[ ] Bea North"}));
    // A typed text finds the other contacts by the local search; the stored
    // ones by their name.
    TypeInto(window, window->SearchBox(), L"an");
    EXPECT_EQ(Last("Messenger.SearchLocal"), L"an,,500");
    EXPECT_EQ(Rows(window), (Ids{L"[x] Ann Berg", L"---", L"[ ] Ansgar Ext (ext)"}));
    window->SearchBox()->SetText(L"");
    TypeInto(window, window->SearchBox(), L"q");
    EXPECT_EQ(Rows(window), (Ids{LoadResString(10844).c_str()}));
}

TEST_F(ContactWindow, AStoredListTheHostChangedIsReadAgainOnTheNextRebuild) {
    Chat().contactExceptions = {L"ann.berg@chat.test"};
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    ASSERT_FALSE(Rows(window).empty());
    EXPECT_EQ(Rows(window).front(), L"[x] Ann Berg");
    Chat().contactExceptions = {L"carl.young@chat.test"};
    window->Rebuild(W());
    EXPECT_EQ(Rows(window), (Ids{L"[x] Carl Young", L"---", L"[ ] Ann Berg", L"[ ] Ansgar Ext (ext)", L"[ ] Bea North"}));
}

TEST_F(ContactWindow, TheContactsASearchMetAreReadAgainAfterASessionOrBuddyNotice) {
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    TypeInto(window, window->SearchBox(), L"bea");
    EXPECT_EQ(Rows(window), (Ids{L"[ ] Bea North"}));
    for (auto& buddy : env.App().EditData().contacts)
        if (buddy.jid == W(L"bea.north@chat.test")) buddy.blocked = 1;
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionsChanged, 0, 0);
    // No row while the directory's answer is awaited.
    EXPECT_EQ(Rows(window), Ids{});
}

TEST_F(ContactWindow, NothingToListShowsTheInformationRow) {
    HostSampleData& data = env.App().EditData();
    data.contacts.resize(0);
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Rows(window), (Ids{LoadResString(10843).c_str()}));
    EXPECT_FALSE(window->Row(0)->IsEnabled());
}

TEST_F(ContactWindow, TicksCollectAsPendingChangesAndSaveSendsThemOnce) {
    Chat().contactExceptions = {L"ann.berg@chat.test"};
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    DuiLib::CControlUI* save = window->GetPaintManager()->FindControl(L"btn_save");
    ClickRow(window, L"Ann Berg");
    EXPECT_EQ(window->PendingRemovals(), std::vector<W>{L"ann.berg@chat.test"});
    EXPECT_TRUE(save->IsEnabled());
    ClickRow(window, L"Ann Berg");
    EXPECT_TRUE(window->PendingRemovals().empty());
    EXPECT_TRUE(window->PendingAdditions().empty());
    EXPECT_FALSE(save->IsEnabled());
    // The box itself and the row both toggle.
    LayOut(window->GetHWND(), window->GetPaintManager());
    Click(window->GetHWND(), RowNamed(window, L"Bea North")->CheckBox());
    ClickRow(window, L"Carl Young");
    EXPECT_EQ(window->PendingAdditions(), (std::vector<W>{L"bea.north@chat.test", L"carl.young@chat.test"}));
    // A rebuild keeps the pending ticks on the rows.
    TypeInto(window, window->SearchBox(), L"o");
    EXPECT_EQ(Rows(window), (Ids{L"[x] Bea North", L"[x] Carl Young"}));
    env.Log().Clear();
    ClickNamed(window, L"btn_save");
    EXPECT_EQ(env.Log().ArgsOf("ChatSettings.UpdateContactExceptions"),
              L"+bea.north@chat.test;carl.young@chat.test -");
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_TRUE(Gone(kContactClass));
    EXPECT_EQ(Chat().contactExceptions,
              (std::vector<W>{L"ann.berg@chat.test", L"bea.north@chat.test", L"carl.young@chat.test"}));
}

// Mended: a refused save used to close the window and lose the ticks.
TEST_F(ContactWindow, ARefusedSaveKeepsTheWindowWithItsTicks) {
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    ClickRow(window, L"Bea North");
    Settings().refuseChanges = true;
    env.Log().Clear();
    ClickNamed(window, L"btn_save");
    EXPECT_EQ(env.Log().Count("ChatSettings.UpdateContactExceptions"), 1);
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(Gone(kContactClass));
    EXPECT_EQ(window->PendingAdditions(), std::vector<W>{L"bea.north@chat.test"});
    EXPECT_TRUE(window->GetPaintManager()->FindControl(L"btn_save")->IsEnabled());
    Settings().refuseChanges = false;
    ClickNamed(window, L"btn_save");
    EXPECT_TRUE(Gone(kContactClass));
    EXPECT_EQ(Chat().contactExceptions, std::vector<W>{L"bea.north@chat.test"});
}

TEST_F(ContactWindow, TheDirectoryIsSearchedAfterAPauseAndOnlyItsLatestAnswerCounts) {
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    TypeInto(window, window->SearchBox(), L"an");
    EXPECT_FALSE(window->IsSearching());
    EXPECT_EQ(window->SearchTimer(), 0u);
    TypeInto(window, window->SearchBox(), L"n");
    EXPECT_TRUE(window->IsSearching());
    EXPECT_TRUE(window->GetPaintManager()->FindControl(L"panel_web_searching")->IsVisible());
    // The animation starts at the next paint, after the keystroke's rows.
    Pump();
    auto* gif = static_cast<DuiLib::CGifAnimUI*>(window->GetPaintManager()->FindControl(L"gif_web_searching"));
    ASSERT_NE(gif, nullptr);
    EXPECT_TRUE(gif->IsPlaying());
    timers->Advance(300);
    TypeInto(window, window->SearchBox(), L"e");
    timers->Advance(499);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.SearchDirectory"));
    timers->Advance(1);
    EXPECT_EQ(env.Log().Count("Messenger.SearchDirectory"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.SearchDirectory"), L"anne");
    timers->Advance(2000);
    EXPECT_EQ(env.Log().Count("Messenger.SearchDirectory"), 1);
    // Pending: no information row, the title shows.
    EXPECT_EQ(Rows(window), Ids{});
    EXPECT_TRUE(window->GetPaintManager()->FindControl(L"lb_title_contacts")->IsVisible());
    AnswerDirectory(L"ann");      // an older text
    AnswerDirectory(L"anne", 5);  // a failed search
    EXPECT_TRUE(window->IsSearching());
    EXPECT_EQ(Rows(window), Ids{});
    AnswerDirectory(L"ANNE");
    EXPECT_FALSE(window->IsSearching());
    EXPECT_FALSE(window->GetPaintManager()->FindControl(L"panel_web_searching")->IsVisible());
    EXPECT_EQ(Rows(window), (Ids{L"[ ] Dora Annex"}));
}

TEST_F(ContactWindow, ShortTextsSearchOnlyTheLocalContacts) {
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    TypeInto(window, window->SearchBox(), L"a");
    timers->Advance(1000);
    TypeInto(window, window->SearchBox(), L"n");
    timers->Advance(1000);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.SearchDirectory"));
}

TEST_F(ContactWindow, ResetRemovesEveryStoredContactOrNothingWhenThereAreNone) {
    Chat().contactExceptions = {L"ann.berg@chat.test", L"bea.north@chat.test"};
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    DuiLib::CControlUI* panel = window->GetPaintManager()->FindControl(L"win_reset");
    ClickRow(window, L"Carl Young");
    ClickNamed(window, L"btn_reset");
    EXPECT_TRUE(panel->IsVisible());
    Settings().refuseChanges = true;
    ClickNamed(window, L"btn_confirm_reset");
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_FALSE(window->PendingAdditions().empty());
    Settings().refuseChanges = false;
    env.Log().Clear();
    ClickNamed(window, L"btn_confirm_reset");
    EXPECT_EQ(env.Log().ArgsOf("ChatSettings.UpdateContactExceptions"),
              L"+ -ann.berg@chat.test;bea.north@chat.test");
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(window->PendingAdditions().empty());
    EXPECT_EQ(Rows(window), (Ids{L"[ ] Ann Berg", L"[ ] Ansgar Ext (ext)", L"[ ] Bea North", L"[ ] Carl Young"}));
    env.Log().Clear();
    ClickNamed(window, L"btn_reset");
    ClickNamed(window, L"btn_confirm_reset");
    EXPECT_FALSE(env.Log().WasCalled("ChatSettings.UpdateContactExceptions"));
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(ContactWindow, FailingSettingsQueriesListNoStoredContacts) {
    Chat().contactExceptions = {L"ann.berg@chat.test"};
    Settings().answers = 0;
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Rows(window), (Ids{L"[ ] Ann Berg", L"[ ] Ansgar Ext (ext)", L"[ ] Bea North", L"[ ] Carl Young"}));
}

TEST_F(ContactWindow, SigningOutClosesIt) {
    CContactNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    window->OnNotification(NotifyCode::SignedOut, 0, 0);
    Pump();
    EXPECT_TRUE(Gone(kContactClass));
}

// ---- the group window -------------------------------------------------------------------

class GroupWindow : public NotificationSettings {
protected:
    CGroupNotificationSettingsWnd* Open() {
        container.ShowGroupNotificationSettings();
        return Opened<CGroupNotificationSettingsWnd>(kGroupClass);
    }
    // "name:code" of the chosen option (0 all, 1 mentions, 2 nothing), or "---".
    static Ids Rows(CGroupNotificationSettingsWnd* window) {
        Ids rows;
        for (int i = 0; i < window->RowsUsed(); ++i) {
            CGroupNotificationSettingsItem* row = window->Row(i);
            if (!row || !row->IsVisible()) continue;
            if (row->IsSeparator()) {
                rows.push_back(L"---");
                continue;
            }
            std::wstring chosen;
            for (int code = 0; code < 3; ++code)
                if (row->Option(code)->IsSelected()) chosen += std::to_wstring(code);
            rows.push_back(TextOf(row->NameLabel()) + L":" + chosen);
        }
        return rows;
    }
    CGroupNotificationSettingsItem* RowNamed(CGroupNotificationSettingsWnd* window, const wchar_t* name) {
        for (int i = 0; i < window->RowsUsed(); ++i) {
            CGroupNotificationSettingsItem* row = window->Row(i);
            if (row && row->IsVisible() && !row->IsSeparator() && TextOf(row->NameLabel()) == name) return row;
        }
        return nullptr;
    }
    void Choose(CGroupNotificationSettingsWnd* window, const wchar_t* name, int code) {
        LayOut(window->GetHWND(), window->GetPaintManager());
        CGroupNotificationSettingsItem* row = RowNamed(window, name);
        ASSERT_NE(row, nullptr);
        Click(window->GetHWND(), row->Option(code));
        Pump();
    }
};

TEST_F(GroupWindow, GroupsOfTheirOwnComeFirstAndTheOthersShowTheDesktopLevel) {
    Chat().levels = {{L"grp-zoo", 3}, {L"grp-gone", 1}, {L"grp-bees", 1}};
    struct Case {
        NotifyModeRecord mode;
        std::wstring otherLevel;
    } cases[] = {{{{2, 1, 1}}, L"2"}, {{{1, 4, 1}}, L"1"}, {{{1, 1, 1}}, L"0"}};
    for (const Case& c : cases) {
        Chat().notifyMode = c.mode;
        CGroupNotificationSettingsWnd* window = Open();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(Rows(window), (Ids{L"Bee hive:0", L"Zoo crew:2", L"---", L"Ant team:" + c.otherLevel}));
    }
}

TEST_F(GroupWindow, TheColumnTitlesStandOverTheirOptionsAndReadWhole) {
    CGroupNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    DuiLib::CPaintManagerUI* pm = window->GetPaintManager();
    LayOut(window->GetHWND(), pm);
    CGroupNotificationSettingsItem* row = window->Row(0);
    ASSERT_NE(row, nullptr);
    const wchar_t* titles[] = {L"lb_title_type_all_messages", L"lb_itle_type_direct_and_mentions",
                               L"lb_itle_type_nothing"};
    for (int code = 0; code < 3; ++code) {
        auto* title = static_cast<DuiLib::CLabelUI*>(pm->FindControl(titles[code]));
        ASSERT_NE(title, nullptr);
        const RECT over = title->GetPos(), option = row->Option(code)->GetPos();
        EXPECT_EQ((over.left + over.right) / 2, (option.left + option.right) / 2) << code;
        // Two lines at most, each within the column.
        RECT fit = {0, 0, over.right - over.left, 9999};
        HDC dc = pm->GetPaintDC();
        HGDIOBJ old = ::SelectObject(dc, pm->GetFont(title->GetFont()));
        ::DrawTextW(dc, title->GetText().GetData(), -1, &fit, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        TEXTMETRICW metrics = {};
        ::GetTextMetricsW(dc, &metrics);
        ::SelectObject(dc, old);
        EXPECT_LE(fit.right, over.right - over.left) << code;
        EXPECT_LE(fit.bottom, over.bottom - over.top) << code;
        EXPECT_LE(fit.bottom, 2 * metrics.tmHeight) << code;
    }
}

TEST_F(GroupWindow, ChoicesCollectAndSaveSendsThemInIdOrderWithHostCodes) {
    Chat().levels = {{L"grp-zoo", 2}};
    Chat().notifyMode = NotifyModeRecord{{1, 1, 1}};
    CGroupNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    DuiLib::CControlUI* save = window->GetPaintManager()->FindControl(L"btn_save");
    EXPECT_FALSE(save->IsEnabled());
    Choose(window, L"Zoo crew", 2);
    Choose(window, L"Ant team", 1);
    Choose(window, L"Bee hive", 0);  // the level it has: nothing pending
    EXPECT_EQ(window->PendingLevels().size(), 2u);
    EXPECT_TRUE(save->IsEnabled());
    Choose(window, L"Zoo crew", 1);  // its stored level again
    EXPECT_EQ(window->PendingLevels().size(), 1u);
    Choose(window, L"Zoo crew", 0);
    // A rebuild keeps the choices.
    TypeInto(window, window->SearchBox(), L"e");
    EXPECT_EQ(Rows(window), (Ids{L"Zoo crew:0", L"---", L"Ant team:1", L"Bee hive:0"}));
    env.Log().Clear();
    ClickNamed(window, L"btn_save");
    EXPECT_EQ(env.Log().ArgsOf("ChatSettings.SetSessionLevels"), L"grp-ants=2;grp-zoo=1");
    EXPECT_TRUE(Gone(kGroupClass));
    EXPECT_EQ(Reports().size(), 1u);
}

TEST_F(GroupWindow, ARefusedSaveKeepsTheWindowAndItsChoices) {
    CGroupNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    Choose(window, L"Ant team", 2);
    Settings().answers = 0;
    ClickNamed(window, L"btn_save");
    EXPECT_FALSE(Gone(kGroupClass));
    EXPECT_EQ(window->PendingLevels().size(), 1u);
}

TEST_F(GroupWindow, SearchesAndKeysWithinARow) {
    Chat().notifyMode = NotifyModeRecord{{1, 4, 1}};
    CGroupNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    TypeInto(window, window->SearchBox(), L"ant");
    EXPECT_EQ(Last("Messenger.SearchGroups"), L"ant");
    EXPECT_EQ(Rows(window), (Ids{L"Ant team:1"}));
    TypeInto(window, window->SearchBox(), L"x");
    EXPECT_EQ(Rows(window), Ids{});
    EXPECT_TRUE(window->GetPaintManager()->FindControl(L"hlayout_title")->IsVisible());
    env.App().Messenger().chat.searchesGroups = false;
    Backspace(window);
    EXPECT_EQ(Rows(window), Ids{});
    env.App().Messenger().chat.searchesGroups = true;
    window->SearchBox()->SetText(L"");
    window->Rebuild(W());
    LayOut(window->GetHWND(), window->GetPaintManager());
    CGroupNotificationSettingsItem* row = RowNamed(window, L"Ant team");
    ASSERT_NE(row, nullptr);
    window->List()->SelectItem(window->List()->GetItemIndex(row), true);
    Key(window->GetHWND(), VK_RIGHT);
    EXPECT_TRUE(row->Option(2)->IsSelected());
    Key(window->GetHWND(), VK_RIGHT);  // the last option: nothing more
    EXPECT_TRUE(row->Option(2)->IsSelected());
    Key(window->GetHWND(), VK_LEFT);
    Key(window->GetHWND(), VK_LEFT);
    Key(window->GetHWND(), VK_LEFT);
    EXPECT_TRUE(row->Option(0)->IsSelected());
    EXPECT_EQ(window->PendingLevels().at(L"grp-ants"), 0);
    // A screen reader reads the row as its name and chosen level.
    DuiLib::CAccProxy::EnableAccessibility(true);
    ASSERT_NE(row->GetAccProxyObject(), nullptr);
    EXPECT_EQ(std::wstring(row->GetAccProxyObject()->GetAccFullName().GetData()),
              std::wstring(L"Ant team, ") + LoadResString(2919).c_str() + L": " + LoadResString(32163).c_str());
    DuiLib::CAccProxy::EnableAccessibility(false);
}

TEST_F(GroupWindow, ResetRemovesEveryGroupLevel) {
    Chat().levels = {{L"grp-zoo", 2}, {L"grp-ants", 3}};
    CGroupNotificationSettingsWnd* window = Open();
    ASSERT_NE(window, nullptr);
    ClickNamed(window, L"btn_reset");
    env.Log().Clear();
    ClickNamed(window, L"btn_confirm_reset");
    EXPECT_EQ(env.Log().ArgsOf("ChatSettings.ResetSessionLevels"), L"grp-zoo=0;grp-ants=0");
    EXPECT_FALSE(window->GetPaintManager()->FindControl(L"win_reset")->IsVisible());
    EXPECT_EQ(Reports().size(), 1u);
    EXPECT_TRUE(Chat().levels.empty());
}

}  // namespace
