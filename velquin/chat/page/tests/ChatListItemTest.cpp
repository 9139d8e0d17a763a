// Rows of the chat list: what each kind shows (name, sign, time, last
// message or draft, marks, badge or dot, avatar and presence), how it looks
// in each theme, and what a click on it or its buttons tells the list.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ChatListPanelFixture.h"
#include "Cmm/CmmClock.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/IHVUIProvider.h"
#include "UIlib.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatMsgController.h"
#include "chat/services/CChatSessionService.h"
#include "controls/CNewAvatarUI.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "ptui/CHVPTUI.h"
#include "registry/CPTUIManager.h"
#include "strings/ResourceStrings.h"
#include "toolkit/tests/ToolkitTestSupport.h"

namespace Cmm {
// Failures print the texts themselves.
inline void PrintTo(const CStringT<wchar_t>& text, std::ostream* out) { *out << "\"" << W2UTF8(text).c_str() << "\""; }
}  // namespace Cmm

namespace {

using WideText = Cmm::CStringT<wchar_t>;

const wchar_t kBen[] = L"ben@chat.kovrano.test";
const wchar_t kDana[] = L"dana@chat.kovrano.test";
const wchar_t kRoom[] = L"room42@chat.kovrano.test";
const wchar_t kLaunch[] = L"launch@conference.kovrano.test";
const wchar_t kNews[] = L"news@conference.kovrano.test";
const wchar_t kAda[] = L"ada@chat.kovrano.test";
const wchar_t kOps[] = L"ops@conference.kovrano.test";
const wchar_t kEve[] = L"eve@partner.test";
const wchar_t kQuiet[] = L"quiet@conference.kovrano.test";

// Local times the tests stand at.
int64_t LocalTime(int year, int month, int day, int hour, int minute) {
    return Cmm::CTime(year, month, day, hour, minute, 0).GetTime();
}
const int64_t kNow = LocalTime(2026, 12, 14, 10, 0);

// The user, four contacts (one a room system), a group and a broadcast
// group, each with one last message, and one contact request.
const char kSample[] = R"({
  "user": {"id": "u-1", "jid": "ada@chat.kovrano.test", "displayName": "Ada Lind", "firstName": "Ada",
           "lastName": "Lind", "email": "ada@kovrano.test"},
  "contacts": [
    {"jid": "ben@chat.kovrano.test", "name": "Ben Ortiz", "restricted": 1, "presence": 1, "presenceKey": 11, "status": 1},
    {"jid": "dana@chat.kovrano.test", "name": "Dana Kim", "restricted": 1, "presence": 3, "presenceKey": 13, "status": 3,
     "availabilityAlert": true},
    {"jid": "room42@chat.kovrano.test", "name": "Room 42", "kind": 8},
    {"jid": "lee@chat.kovrano.test", "name": "Lee Guest"},
    {"jid": "eve@partner.test", "name": "Eve Ng", "restricted": 1, "accountType": 1}
  ],
  "groups": [
    {"id": "launch@conference.kovrano.test", "name": "Launch team", "owner": "ada@chat.kovrano.test",
     "members": ["ada@chat.kovrano.test", "ben@chat.kovrano.test", "dana@chat.kovrano.test"]},
    {"id": "news@conference.kovrano.test", "name": "News", "special": true, "owner": "ada@chat.kovrano.test",
     "members": ["ada@chat.kovrano.test"]},
    {"id": "ops@conference.kovrano.test", "name": "Ops rota", "variant": true, "owner": "ada@chat.kovrano.test",
     "members": ["ada@chat.kovrano.test", "ben@chat.kovrano.test"]},
    {"id": "quiet@conference.kovrano.test",
     "name": "A group whose name is far too long for the row it sits in, and it goes on and on past eighty characters",
     "owner": "ada@chat.kovrano.test", "members": []}
  ],
  "sessions": [
    {"id": "ben@chat.kovrano.test", "name": "Ben Ortiz", "unread": 3,
     "messages": [{"id": "b1", "from": "ben@chat.kovrano.test", "body": "See you at ten", "minutesAgo": 55}]},
    {"id": "dana@chat.kovrano.test", "name": "Dana Kim",
     "messages": [{"id": "d1", "from": "dana@chat.kovrano.test", "body": "Thanks!", "minutesAgo": 2000}]},
    {"id": "launch@conference.kovrano.test", "name": "Launch team", "group": true,
     "messages": [{"id": "l1", "from": "dana@chat.kovrano.test", "senderName": "Dana Kim",
                   "body": "Ship it \ud83d\udc4d\ud83c\udffd", "minutesAgo": 30}]},
    {"id": "news@conference.kovrano.test", "name": "News", "group": true, "messages": []},
    {"id": "room42@chat.kovrano.test", "name": "Room 42", "messages": []},
    {"id": "ada@chat.kovrano.test", "name": "", "messages": []},
    {"id": "ops@conference.kovrano.test", "name": "Ops rota", "group": true, "messages": []},
    {"id": "eve@partner.test", "name": "Eve Ng", "messages": []},
    {"id": "quiet@conference.kovrano.test", "group": true, "messages": []}
  ],
  "contactRequests": [
    {"partyId": "lee@chat.kovrano.test", "name": "Lee Guest", "state": 0, "direction": 0, "minutesAgo": 50}
  ]
})";

HostSampleData Sample() {
    HostSampleData data;
    data.LoadFromText(kSample, kNow);
    return data;
}

// Sets the user's clock and short-date formats for its life, then puts the
// user's own back: time texts are checked against a known locale.
class PinnedLocale {
public:
    PinnedLocale(const wchar_t* timeFormat, const wchar_t* shortDate) {
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, time_, 80);
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, date_, 80);
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, timeFormat);
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, shortDate);
    }
    ~PinnedLocale() {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, time_);
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SSHORTDATE, date_);
    }

private:
    wchar_t time_[80] = {};
    wchar_t date_[80] = {};
};

// What the rows tell the list controller.
class RecordingHandler : public CPTUIEventHandlerBase {
public:
    void OnViewEvent(int event, int32_t code, INT_PTR data, BOOL* handled) override {
        events.push_back({event, code, reinterpret_cast<CChatListItem*>(data)});
        if (onEvent) onEvent(event, code, reinterpret_cast<CChatListItem*>(data));
        if (handled) *handled = TRUE;
    }
    struct Event {
        int event;
        int32_t code;
        CChatListItem* row;
    };
    std::vector<Event> events;
    std::function<void(int, int32_t, CChatListItem*)> onEvent;
};

// A conversation's panel whose compose box holds `compose`.
class ComposePanel : public CChatMsgPanel {
public:
    ComposePanel() : CChatMsgPanel(nullptr, nullptr) {}
    WideText GetComposeText() override { return compose; }
    bool KeepsComposeSpaces() override { return keepsSpaces; }
    WideText compose;
    bool keepsSpaces = false;
};

// The chat UI manager with one conversation open (`openId`, empty for none),
// shown in `panel`; everything else comes from the real manager.
class OpenConversationManager : public IPTUIChatManager {
public:
    explicit OpenConversationManager(IPTUIChatManager* real) : real_(real) { conversation_.panel = &panel; }
    ~OpenConversationManager() override { conversation_.panel = nullptr; }
    ISessionService* GetSessionService() override { return real_->GetSessionService(); }
    IPTUIChatDataManager* GetDataManager() override { return real_->GetDataManager(); }
    CIMPresenceUIManager* GetPresenceManager() override { return real_->GetPresenceManager(); }
    ISessionHost* GetSessionHost(const WideText& id) override {
        return !openId.IsEmpty() && id.CompareNoCase(openId.c_str()) == 0 ? &conversation_ : nullptr;
    }
    ComposePanel panel;
    WideText openId;

private:
    IPTUIChatManager* real_;
    CChatMsgController conversation_;
};

WideText Text(DuiLib::CControlUI* control) { return control ? WideText(control->GetText().GetData()) : WideText(); }
bool Shown(DuiLib::CControlUI* control) { return control && control->IsVisible(); }
WideText Str(int id) { return LoadResString(id); }

// The module started against the sample above, the clock at 10:00 local
// time, and a window with a list the rows are added to.
class ChatListItemTest : public ::testing::Test {
protected:
    ChatListItemTest() : env(Sample()) {}

    void SetUp() override {
        clock.SetLocalTime(SYSTEMTIME{2026, 12, 1, 14, 10, 0, 0, 0});
        listtest::StartSignedInModule(env, client);
        if (HasFatalFailure()) return;
        resources = std::make_unique<tktest::ResourceModuleScope>();
        list = new DuiLib::CListUI();
        auto* root = new DuiLib::CVerticalLayoutUI();
        root->Add(list);
        host = std::make_unique<tktest::DuiHost>(root, 320, 400);
    }
    void TearDown() override {
        host.reset();
        resources.reset();
        if (client) TermModule(client);
    }

    // A row of `kind` for `id` in the list, filled as the list fills it.
    CChatListItem* Row(int kind, const wchar_t* id, int category = kChatListOrdinary, bool compact = false,
                       int theme = kChatListThemeLight) {
        auto* row = new CChatListItem(&host->pm);
        row->SetKind(kind);
        row->SetSessionId(id);
        row->SetCategory(category);
        row->SetCompact(compact);
        row->SetTheme(theme);
        row->SetEventHandler(&handler);
        row->SetFixedHeight(compact ? 32 : 40);
        list->Add(row);
        row->RefreshNames(nullptr);
        row->ComputeCounters();
        row->RefreshAll();
        host->Layout();
        return row;
    }
    ns_qumo_messager::qSessionInfo& Session(const wchar_t* id) {
        for (auto& session : env.App().Messenger().Data().sessions)
            if (session.id == id) return session;
        ADD_FAILURE() << "no session";
        return env.App().Messenger().Data().sessions.front();
    }
    ns_qumo_messager::qMessageInfo& LastMessage(const wchar_t* id) {
        auto& messages = env.App().Messenger().Data().messages;
        for (auto it = messages.rbegin(); it != messages.rend(); ++it)
            if (it->sessionId == id) return *it;
        ADD_FAILURE() << "no message";
        return messages.front();
    }

    Cmm::ManualClock clock;
    Cmm::ScopedClock scopedClock{&clock};
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
    std::unique_ptr<tktest::ResourceModuleScope> resources;
    std::unique_ptr<tktest::DuiHost> host;
    DuiLib::CListUI* list = nullptr;  // owned by the window's tree
    RecordingHandler handler;
};

TEST(ChatListTimeText, TodayYesterdayOrTheLocaleDate) {
    PinnedLocale locale(L"HH:mm:ss", L"M/d/yyyy");
    struct Case {
        const char* what;
        int64_t when;
        int64_t now;
        bool clock24;
        const wchar_t* expected;  // null: string 2634
    };
    const int64_t justAfterMidnight = LocalTime(2026, 12, 14, 0, 1);
    const Case cases[] = {
        {"this morning, 24-hour clock", LocalTime(2026, 12, 14, 9, 5), kNow, true, L"9:05"},
        {"this morning, 12-hour clock", LocalTime(2026, 12, 14, 9, 5), kNow, false, L"9:05 AM"},
        {"this afternoon", LocalTime(2026, 12, 14, 21, 40), kNow, false, L"9:40 PM"},
        {"yesterday 23:59 seen at 00:01", LocalTime(2026, 12, 13, 23, 59), justAfterMidnight, true, nullptr},
        {"yesterday morning", LocalTime(2026, 12, 13, 8, 0), kNow, true, nullptr},
        {"two days ago", LocalTime(2026, 12, 12, 23, 59), kNow, true, L"12/12/2026"},
        {"last year", LocalTime(2025, 1, 5, 12, 0), kNow, true, L"1/5/2025"},
        {"never", 0, kNow, true, L""},
        {"before 1970", -86400, kNow, true, L""},
        {"beyond any calendar", INT64_MAX, kNow, true, L""},
        {"far ahead", LocalTime(2999, 3, 1, 12, 0), kNow, true, L"3/1/2999"},
    };
    for (const Case& c : cases) {
        const WideText expected = c.expected ? WideText(c.expected) : Str(2634);
        EXPECT_EQ(expected, FormatChatListTime(c.when, c.now, c.clock24)) << c.what;
    }
}

TEST(ChatListBadgeText, CountsAbove99Show99Plus) {
    const std::pair<int, const wchar_t*> cases[] = {{1, L"1"}, {9, L"9"}, {99, L"99"}, {100, L"99+"},
                                                    {120, L"99+"}, {INT_MAX, L"99+"}};
    for (const auto& c : cases) EXPECT_EQ(WideText(c.second), FormatChatListBadge(c.first)) << c.first;
}

TEST_F(ChatListItemTest, KindsOutsideTheTableBecomePersons) {
    CChatListItem* row = Row(kChatListPerson, kBen);
    const std::pair<int, int> cases[] = {{0, 2}, {-3, 2}, {1, 1}, {5, 5}, {11, 11}, {12, 2}, {INT_MAX, 2}};
    for (const auto& c : cases) {
        row->SetKind(c.first);
        EXPECT_EQ(c.second, row->GetKind()) << c.first;
    }
}

TEST_F(ChatListItemTest, CountersDecideBetweenBadgeDotAndNothing) {
    struct Case {
        const char* what;
        int unread, mentions, activity;
        const wchar_t* badge;  // null: hidden
        bool dot;
    };
    const Case cases[] = {
        {"nothing new", 0, 0, 0, nullptr, false},
        {"three unread", 3, 0, -1, L"3", false},
        {"99 unread", 99, 0, -1, L"99", false},
        {"100 unread", 100, 0, -1, L"99+", false},
        {"a mention counts as unread", 0, 1, 0, L"1", false},
        {"activity that is not unread", 0, 0, 4, nullptr, true},
        {"negative counts are nothing", -5, -2, -7, nullptr, false},
        {"huge counts stay huge", INT_MAX, INT_MAX, INT_MAX, L"99+", false},
    };
    CChatListItem* row = Row(kChatListPerson, kBen);
    const auto& ui = row->GetControls();
    for (const Case& c : cases) {
        auto& session = Session(kBen);
        session.unreadCount = c.unread;
        session.mentionCount = c.mentions;
        session.activityCount = c.activity;
        row->ComputeCounters();
        row->RefreshAll();
        EXPECT_EQ(c.badge != nullptr, Shown(ui.unread)) << c.what;
        if (c.badge) EXPECT_EQ(WideText(c.badge), Text(ui.unread)) << c.what;
        EXPECT_EQ(c.dot, Shown(ui.unreadDot)) << c.what;
        EXPECT_GE(row->GetUnreadCount(), 0) << c.what;
    }
}

TEST_F(ChatListItemTest, PreviewShowsTheLastMessageByType) {
    struct Case {
        const char* what;
        const wchar_t* id;
        int type;
        const wchar_t* body;
        const wchar_t* senderName;
        int e2e;
        int available;
        bool noPrefix;
        WideText expected;
    };
    const WideText thumbs = L"Ship it \xD83D\xDC4D\xD83C\xDFFD";
    const Case cases[] = {
        {"plain text", kBen, 0, L"See you at ten", L"", 0, 1, false, L"See you at ten"},
        {"line breaks become blanks", kBen, 0, L"one\r\ntwo\nthree", L"", 0, 1, false, L"one two three"},
        {"an image", kBen, 1, L"", L"", 0, 1, false, Str(2650)},
        {"a voice message", kBen, 2, L"", L"", 0, 1, false, Str(2651)},
        {"a file", kBen, 10, L"", L"", 0, 1, false, Str(31044)},
        {"encrypted from the other side", kBen, 0, L"secret", L"", 1, 1, false, Str(61006)},
        {"not readable here", kBen, 0, L"secret", L"", 0, 0, false, Str(10733)},
        {"group: sender and emoji with skin tone", kLaunch, 0, thumbs.c_str(), L"Dana Kim", 0, 1, false,
         L"Dana Kim: " + thumbs},
        {"group: the contact's name wins over the message's", kLaunch, 0, L"Hi", L"D. K.", 0, 1, false,
         L"Dana Kim: Hi"},
        {"group: no prefix asked", kLaunch, 0, L"Hi", L"Dana Kim", 0, 1, true, L"Hi"},
        {"group: a meeting started", kLaunch, 70, L"", L"Dana Kim", 0, 1, false, L"Dana Kim: Dana Kim started a meeting"},
    };
    for (const Case& c : cases) {
        auto& message = LastMessage(c.id);
        message.type = c.type;
        message.body = c.body;
        message.senderName = c.senderName;
        message.e2eState = c.e2e;
        message.contentAvailable = c.available;
        message.noPrefix = c.noPrefix;
        CChatListItem* row = Row(c.id == kLaunch ? kChatListGroup : kChatListPerson, c.id);
        EXPECT_EQ(c.expected, row->GetPreviewText()) << c.what;
        EXPECT_EQ(c.expected, Text(row->GetControls().lastMsg)) << c.what;
        EXPECT_TRUE(Shown(row->GetControls().lastMsg)) << c.what;
    }
}

TEST_F(ChatListItemTest, GroupMessageFromNobodyShowsWithoutColon) {
    auto& message = LastMessage(kLaunch);
    message.senderJid = L"";
    message.senderName = L"";
    message.body = L"Welcome";
    EXPECT_EQ(WideText(L"Welcome"), Row(kChatListGroup, kLaunch)->GetPreviewText());
}

TEST_F(ChatListItemTest, LongAndEmptyTextsAreShownAsTheyAre) {
    const WideText longText(std::wstring(10000, L'x').c_str());
    LastMessage(kBen).body = longText;
    for (auto& contact : env.App().Messenger().Data().contacts)
        if (contact.jid == kBen) contact.name = longText;
    CChatListItem* row = Row(kChatListPerson, kBen);
    EXPECT_EQ(longText, row->GetPreviewText());
    EXPECT_EQ(longText, Text(row->GetControls().name));
    LastMessage(kBen).body = L"";
    row->RefreshPreview();
    EXPECT_TRUE(row->GetPreviewText().IsEmpty());
    EXPECT_FALSE(Shown(row->GetControls().lastMsg));
}

// The fonts have no colour emoji: the preview draws each emoji as its
// picture (the thumbs-up's yellow), in line after the text and before what
// follows, not a box.
TEST_F(ChatListItemTest, EmojiInThePreviewAreDrawnAsPictures) {
    LastMessage(kBen).body = L"Ship it \xD83D\xDC4D now";
    CChatListItem* row = Row(kChatListPerson, kBen);
    DuiLib::CLabelUI* preview = row->GetControls().lastMsg;
    ASSERT_TRUE(Shown(preview));
    const RECT at = preview->GetPos();
    int yellow = 0, firstYellow = INT_MAX, lastYellow = -1, inkRight = -1;
    host->PaintOffscreen(320, 400, [&](HDC dc) {
        for (int y = at.top; y < at.bottom; ++y)
            for (int x = at.left; x < at.right; ++x) {
                const COLORREF c = ::GetPixel(dc, x, y);
                if (GetRValue(c) > 200 && GetGValue(c) > 150 && GetBValue(c) < 90) {
                    ++yellow;
                    firstYellow = std::min(firstYellow, x);
                    lastYellow = std::max(lastYellow, x);
                } else if (GetRValue(c) < 180) {
                    inkRight = std::max(inkRight, x);
                }
            }
    });
    EXPECT_GT(yellow, 20) << "the thumbs-up's picture";
    EXPECT_GT(firstYellow, at.left + 20) << "after \"Ship it\"";
    EXPECT_GT(inkRight, lastYellow) << "\"now\" after the picture";
}

TEST_F(ChatListItemTest, DraftReplacesThePreviewAndMentionHidesTheCompactMarker) {
    Session(kBen).pendingText = L"  half a thought ";
    CChatListItem* classic = Row(kChatListPerson, kBen);
    EXPECT_EQ(WideText(L"half a thought"), classic->GetPreviewText());
    EXPECT_TRUE(Shown(classic->GetControls().draftPortrait));
    EXPECT_FALSE(Shown(classic->GetControls().drafts));
    EXPECT_TRUE(Shown(classic->GetControls().unread));  // a draft hides nothing else
    EXPECT_TRUE(Shown(classic->GetControls().time));

    CChatListItem* compact = Row(kChatListPerson, kBen, kChatListOrdinary, true);
    EXPECT_TRUE(Shown(compact->GetControls().drafts));
    Session(kBen).mentionedMe = 1;
    compact->RefreshAll();
    EXPECT_EQ(Str(2859), compact->GetMentionText());
    EXPECT_TRUE(Shown(compact->GetControls().mentioned));
    EXPECT_FALSE(Shown(compact->GetControls().drafts));

    CChatListItem* search = Row(kChatListPerson, kBen, kChatListNoCategory);
    search->SetSearchRow(true);
    search->RefreshAll();
    EXPECT_FALSE(Shown(search->GetControls().drafts));
    EXPECT_FALSE(Shown(search->GetControls().draftPortrait));
}

TEST_F(ChatListItemTest, DraftOfAnOpenConversationIsWhatItsComposeBoxHolds) {
    struct Case {
        const char* what;
        const wchar_t* open;  // the open conversation, or empty
        const wchar_t* compose;
        bool keepsSpaces;
        const wchar_t* stored;
        const wchar_t* draft;  // null: no draft, the last message shows
    };
    const Case cases[] = {
        {"closed: the stored draft, trimmed", L"", L"", false, L"  stored one ", L"stored one"},
        {"open: the compose box, trimmed", kBen, L"  typing now \t", false, L"stored one", L"typing now"},
        {"open: a box that keeps its blanks", kBen, L"  typing now ", true, L"", L"  typing now "},
        {"open under another case of the id", L"BEN@chat.kovrano.test", L"typed", false, L"", L"typed"},
        {"open with an empty box", kBen, L"", false, L"stored one", nullptr},
        {"open with blanks only", kBen, L"   ", false, L"", nullptr},
        {"another conversation open", kDana, L"not ours", false, L"", nullptr},
    };
    OpenConversationManager manager(g_ptuiManager->GetChatUIManager());
    IPTUIChatManager* real = g_ptuiManager->ReplaceChatUIManager(&manager);
    for (const Case& c : cases) {
        manager.openId = c.open;
        manager.panel.compose = c.compose;
        manager.panel.keepsSpaces = c.keepsSpaces;
        Session(kBen).pendingText = c.stored;
        CChatListItem* row = Row(kChatListPerson, kBen);
        const WideText expected = c.draft ? WideText(c.draft) : WideText(L"See you at ten");
        EXPECT_EQ(expected, row->GetPreviewText()) << c.what;
        EXPECT_EQ(c.draft != nullptr, Shown(row->GetControls().draftPortrait)) << c.what;
    }
    g_ptuiManager->ReplaceChatUIManager(real);
}

TEST_F(ChatListItemTest, MentionMarkNamesTheUserOrEveryone) {
    struct Case {
        int me, all;
        WideText expected;
    };
    const Case cases[] = {{1, 0, Str(2859)}, {0, 1, L"@all"}, {1, 1, Str(2859)}, {0, 0, L""}, {2, 2, L""}};
    for (const Case& c : cases) {
        Session(kLaunch).mentionedMe = c.me;
        Session(kLaunch).mentionedAll = c.all;
        CChatListItem* row = Row(kChatListGroup, kLaunch);
        EXPECT_EQ(c.expected, row->GetMentionText()) << c.me << c.all;
        EXPECT_EQ(!c.expected.IsEmpty(), Shown(row->GetControls().mentioned)) << c.me << c.all;
    }
}

TEST_F(ChatListItemTest, TimeLabelFollowsTheLastMessageAndHidesWhenCompact) {
    PinnedLocale locale(L"HH:mm:ss", L"M/d/yyyy");
    CChatListItem* ben = Row(kChatListPerson, kBen);
    EXPECT_EQ(WideText(L"9:05"), ben->GetTimeText());
    EXPECT_TRUE(Shown(ben->GetControls().time));
    EXPECT_EQ(Str(2634), Row(kChatListPerson, kDana)->GetTimeText());  // 2000 minutes ago
    EXPECT_FALSE(Shown(Row(kChatListPerson, kBen, kChatListOrdinary, true)->GetControls().time));
    CChatListItem* room = Row(kChatListRoomSystem, kRoom);  // no message at all
    EXPECT_TRUE(room->GetTimeText().IsEmpty());
    EXPECT_FALSE(Shown(room->GetControls().time));
}

TEST_F(ChatListItemTest, SignAfterTheName) {
    CChatListItem* me = Row(kChatListMyself, kAda);
    EXPECT_EQ(WideText(L"Ada Lind"), me->GetDisplayName());  // no title: the user's own name
    EXPECT_EQ(Str(11020), Text(me->GetControls().publicSign));
    EXPECT_TRUE(Shown(me->GetControls().publicSign));
    CChatListItem* open = Row(kChatListGroup, kLaunch);
    open->SetPublic(true);
    open->RefreshAll();
    EXPECT_EQ(Str(10504), Text(open->GetControls().publicSign));
    EXPECT_TRUE(Shown(open->GetControls().publicSign));
    EXPECT_FALSE(Shown(Row(kChatListPerson, kBen)->GetControls().publicSign));
}

TEST_F(ChatListItemTest, ContactRequestsEntryTellsTheNewestRequest) {
    CChatListItem* row = Row(kChatListContactRequestsEntry, L"");
    EXPECT_EQ(L"Lee Guest: " + Str(33172), row->GetPreviewText());
}

TEST_F(ChatListItemTest, AvatarOfEachKind) {
    struct Case {
        int kind;
        const wchar_t* id;
        const wchar_t* image;  // in the overlay image text; null: none expected
        bool presence;
    };
    const Case cases[] = {
        {kChatListStarredEntry, L"", L"STARRED_MESSAGE_SHAPE_LIGHT.SVG", false},
        {kChatListAllFilesEntry, L"", L"STARRED_ALL_FILES_LIGHT.SVG", false},
        {kChatListNewChatEntry, L"", L"LIST_NEW_CHAT_NORMAL.SVG", false},
        {kChatListContactRequestsEntry, L"", L"SYSTEM_NOTIFICATION_LIGHT_NORMAL.SVG", false},
        {kChatListGroup, kNews, L"BROADCAST_GROUP_AVATAR_LIGHT.SVG", false},
        {kChatListGroup, kLaunch, nullptr, false},
        {kChatListPerson, kBen, nullptr, true},
        {kChatListDirectoryContact, kDana, nullptr, true},
    };
    for (const Case& c : cases) {
        CChatListItem* row = Row(c.kind, c.id);
        CNewAvatarUI* avatar = row->GetControls().avatar;
        ASSERT_NE(avatar, nullptr);
        const std::wstring overlay = avatar->GetOverlayImage().c_str();
        if (c.image) EXPECT_NE(overlay.find(c.image), std::wstring::npos) << c.kind << " " << overlay.c_str();
        EXPECT_EQ(c.presence, !avatar->GetPresenceImage().IsEmpty()) << c.kind;
    }
}

// The presence badge stands off the avatar's initials in both looks and
// themes: every pixel of the initials (white where the tile without them is
// not) is still white with the badge drawn.
TEST_F(ChatListItemTest, ThePresenceBadgeLeavesTheInitialsWhole) {
    struct Case {
        bool compact;
        int theme;
    } cases[] = {{true, kChatListThemeDark}, {true, kChatListThemeLight}, {false, kChatListThemeLight}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "compact " << c.compact << " theme " << c.theme);
        CChatListItem* row = Row(kChatListPerson, kBen, kChatListOrdinary, c.compact, c.theme);
        CNewAvatarUI* avatar = row->GetControls().avatar;
        ASSERT_NE(avatar, nullptr);
        ASSERT_FALSE(avatar->GetInitials().IsEmpty());
        ASSERT_FALSE(avatar->GetPresenceImage().IsEmpty());
        const RECT face = avatar->GetAvatarRect();
        const int width = face.right - face.left;
        auto whites = [&] {
            std::vector<bool> white(static_cast<size_t>(width * (face.bottom - face.top)));
            host->PaintOffscreen(320, 400, [&](HDC dc) {
                for (int y = face.top; y < face.bottom; ++y)
                    for (int x = face.left; x < face.right; ++x) {
                        const COLORREF p = ::GetPixel(dc, x, y);
                        white[static_cast<size_t>((y - face.top) * width + x - face.left)] =
                            GetRValue(p) > 0xE0 && GetGValue(p) > 0xE0 && GetBValue(p) > 0xE0;
                    }
            });
            return white;
        };
        const std::vector<bool> shown = whites();
        const Cmm::CStringT<wchar_t> badge = avatar->GetPresenceImage();
        const Cmm::CStringT<wchar_t> name = avatar->GetDisplayName();
        avatar->SetPresenceImage(L"");
        const std::vector<bool> plain = whites();
        avatar->SetDisplayName(L"");
        const std::vector<bool> bare = whites();
        avatar->SetDisplayName(name);
        avatar->SetPresenceImage(badge);
        int initials = 0, covered = 0;
        for (size_t i = 0; i < plain.size(); ++i) {
            if (!plain[i] || bare[i]) continue;
            ++initials;
            if (!shown[i]) ++covered;
        }
        EXPECT_GT(initials, 20) << "the initials are drawn";
        EXPECT_EQ(covered, 0);
    }
}

TEST_F(ChatListItemTest, RoomSystemWithoutPictureShowsItsIconOnlyWhileHovered) {
    CChatListItem* row = Row(kChatListRoomSystem, kRoom);
    CNewAvatarUI* avatar = row->GetControls().avatar;
    EXPECT_TRUE(avatar->GetOverlayImage().IsEmpty());
    row->HoverItem(true);
    EXPECT_NE(std::wstring(avatar->GetOverlayImage().c_str()).find(L"ICON_QUMO_ROOM.SVG"), std::wstring::npos);
    row->HoverItem(false);
    EXPECT_TRUE(avatar->GetOverlayImage().IsEmpty());
}

TEST_F(ChatListItemTest, ThemesCountOnlyInTheCompactLook) {
    struct Case {
        bool compact;
        int theme;
        DWORD background;
        const wchar_t* hover;
        const wchar_t* look;  // "dark" or "light": the menu button's and the starred entry's images
    };
    const Case cases[] = {
        {false, kChatListThemeDark, 0xFFFFFFFF, L"LIST_ITEM_HOVER.SVG", L"light"},
        {false, kChatListThemeDeepDark, 0xFFFFFFFF, L"LIST_ITEM_HOVER.SVG", L"light"},
        {true, kChatListThemeLight, 0xFFFFFFFF, L"LIST_ITEM_HOVER.SVG", L"light"},
        {true, kChatListThemeDark, 0xFF2B2B47, L"LIST_ITEM_DARK_HOVER.SVG", L"dark"},
        {true, kChatListThemeDeepDark, 0xFF0F0F0F, L"LIST_ITEM_HOVER_DEEPDARK.SVG", L"dark"},
        {true, 0, 0xFFFFFFFF, L"LIST_ITEM_HOVER.SVG", L"light"},
        {true, 7, 0xFFFFFFFF, L"LIST_ITEM_HOVER.SVG", L"light"},
    };
    auto has = [](LPCTSTR text, const std::wstring& part) { return std::wstring(text).find(part) != std::wstring::npos; };
    for (const Case& c : cases) {
        CChatListItem* row = Row(kChatListPerson, kBen, kChatListOrdinary, c.compact, c.theme);
        EXPECT_EQ(c.background, row->GetBkColor()) << c.compact << c.theme;
        EXPECT_TRUE(std::wstring(row->GetControls().normalBk->GetBkImage()).empty());
        row->HoverItem(true);
        EXPECT_TRUE(has(row->GetControls().normalBk->GetBkImage(), c.hover)) << c.compact << c.theme;
        const std::wstring look = c.look;
        EXPECT_TRUE(has(row->GetControls().menu->GetForeImage(), L"menu_dropdown_" + look + L"_normal.svg"))
            << c.compact << c.theme;
        CChatListItem* starred = Row(kChatListStarredEntry, L"", kChatListStarred, c.compact, c.theme);
        const std::wstring shape = look == L"dark" ? L"STARRED_MESSAGE_SHAPE_DARK.SVG" : L"STARRED_MESSAGE_SHAPE_LIGHT.SVG";
        EXPECT_TRUE(has(starred->GetControls().avatar->GetOverlayImage().c_str(), shape)) << c.compact << c.theme;
    }
}

TEST_F(ChatListItemTest, HighlightedRowHasWhiteBadgeWithBlackText) {
    CChatListItem* row = Row(kChatListPerson, kBen);
    auto* badge = row->GetControls().unread;
    EXPECT_EQ(0xFFFFFFFFu, badge->GetTextColor());
    EXPECT_NE(std::wstring(badge->GetBkImage()).find(L"'LIST_ITEM_BADGE.SVG'"), std::wstring::npos);
    row->SetRowHighlighted(true);
    EXPECT_EQ(0xFF000000u, badge->GetTextColor());
    EXPECT_NE(std::wstring(badge->GetBkImage()).find(L"LIST_ITEM_BADGE_WHITE.SVG"), std::wstring::npos);
    EXPECT_NE(std::wstring(row->GetControls().normalBk->GetBkImage()).find(L"LIST_ITEM_SELECTED.SVG"),
              std::wstring::npos);
    EXPECT_EQ(0xFFFFFFFFu, row->GetControls().name->GetTextColor());
}

TEST_F(ChatListItemTest, ButtonsOnHover) {
    // The close button only on the hovered new-chat row; a person with unread
    // messages keeps its badge and shows no menu button.
    CChatListItem* newChat = Row(kChatListNewChatEntry, L"");
    EXPECT_FALSE(Shown(newChat->GetControls().close));
    newChat->HoverItem(true);
    EXPECT_TRUE(Shown(newChat->GetControls().close));
    CChatListItem* ben = Row(kChatListPerson, kBen);
    ben->HoverItem(true);
    EXPECT_FALSE(Shown(ben->GetControls().close));
    EXPECT_TRUE(Shown(ben->GetControls().unread));
    EXPECT_FALSE(Shown(ben->GetControls().menu));
    Session(kBen).unreadCount = 0;
    Session(kBen).activityCount = 0;
    ben->ComputeCounters();
    ben->HoverItem(true);
    EXPECT_TRUE(Shown(ben->GetControls().menu));
    EXPECT_FALSE(Shown(Row(kChatListStarredEntry, L"")->GetControls().menu));
}

TEST_F(ChatListItemTest, AvailabilityBellForContactsWithAnAlert) {
    EXPECT_TRUE(Shown(Row(kChatListPerson, kDana)->GetControls().bell));
    EXPECT_FALSE(Shown(Row(kChatListPerson, kBen)->GetControls().bell));
}

TEST_F(ChatListItemTest, SendFailureHidesTheBadge) {
    Session(kBen).unsentCount = 1;
    CChatListItem* row = Row(kChatListPerson, kBen);
    EXPECT_TRUE(row->HasSendFailure());
    EXPECT_TRUE(Shown(row->GetControls().sendFail));
    EXPECT_FALSE(Shown(row->GetControls().unread));
}

TEST_F(ChatListItemTest, HeaderShowsItsPiecesAndSumsWhileCollapsed) {
    CChatListItem* header = Row(kChatListCategoryHeader, L"", kChatListOrdinary);
    header->SetTitle(L"Recent");
    header->SetCategorySums(120, 125, 0);
    header->RefreshAll();
    const auto& ui = header->GetControls();
    EXPECT_FALSE(Shown(ui.normal));
    EXPECT_TRUE(Shown(ui.category));
    EXPECT_EQ(WideText(L"Recent"), Text(ui.categoryName));
    EXPECT_TRUE(Shown(ui.collapse));
    EXPECT_TRUE(Shown(ui.addNew));
    EXPECT_FALSE(Shown(ui.unreadInAll));  // expanded: the rows show their own
    header->ToggleExpanded();
    EXPECT_FALSE(header->IsCategoryExpanded());
    EXPECT_TRUE(Shown(ui.unreadInAll));
    EXPECT_EQ(WideText(L"99+"), Text(ui.unreadInAll));
    ASSERT_EQ(handler.events.size(), 1u);
    EXPECT_EQ(handler.events[0].event, 2);
    EXPECT_EQ(handler.events[0].code, 5);
    EXPECT_EQ(handler.events[0].row, header);

    CChatListItem* starred = Row(kChatListCategoryHeader, L"", kChatListStarred);
    EXPECT_FALSE(Shown(starred->GetControls().collapse));
    EXPECT_FALSE(Shown(starred->GetControls().addNew));
}

TEST_F(ChatListItemTest, RealClickOnARowTellsTheList) {
    CChatListItem* ben = Row(kChatListPerson, kBen);
    host->Click(tktest::DuiHost::Centre(ben->GetPos()));
    ASSERT_FALSE(handler.events.empty());
    EXPECT_EQ(handler.events.back().event, 8);
    EXPECT_EQ(handler.events.back().code, 1);
    EXPECT_EQ(handler.events.back().row, ben);
    EXPECT_TRUE(ben->IsRowSelected());
}

TEST_F(ChatListItemTest, ListResetFromInsideARowsOwnClick) {
    CChatListItem* ben = Row(kChatListPerson, kBen);
    Row(kChatListPerson, kDana);
    const int32_t id = ben->GetEventData();
    handler.onEvent = [&](int, int32_t, CChatListItem*) { list->RemoveAll(); };
    host->Click(tktest::DuiHost::Centre(ben->GetPos()));
    tktest::Pump();  // the list deletes removed rows once the click is over
    EXPECT_EQ(CChatListItem::FromEventData(id), nullptr);
    EXPECT_EQ(list->GetCount(), 0);
}

TEST_F(ChatListItemTest, RowMenuLivesWhileRowsDo) {
    EXPECT_EQ(CChatListItem::GetRowMenu(), nullptr);
    Row(kChatListPerson, kBen);
    Row(kChatListPerson, kDana);
    EXPECT_NE(CChatListItem::GetRowMenu(), nullptr);
    list->RemoveAll();
    tktest::Pump();
    EXPECT_EQ(CChatListItem::GetRowMenu(), nullptr);
}

TEST_F(ChatListItemTest, ResetRowGivesAFreshPersonRow) {
    CChatListItem* row = Row(kChatListGroup, kLaunch, kChatListStarred);
    row->SetSearchRow(true);
    row->SetKeepAtTop(true, 77);
    row->SetRowHighlighted(true);
    row->ResetRow();
    EXPECT_EQ(row->GetKind(), kChatListPerson);
    EXPECT_EQ(row->GetCategory(), kChatListNoCategory);
    EXPECT_TRUE(row->GetSessionId().IsEmpty());
    EXPECT_TRUE(row->GetPreviewText().IsEmpty());
    EXPECT_FALSE(row->IsSearchRow());
    EXPECT_FALSE(row->IsKeepAtTop());
    EXPECT_FALSE(row->IsRowHighlighted());
    EXPECT_TRUE(row->IsCategoryExpanded());
    EXPECT_EQ(row->GetTotalCount(), 0);
}

TEST_F(ChatListItemTest, UnknownSessionKeepsItsCountersAndShowsNothing) {
    CChatListItem* row = Row(kChatListPerson, kBen);
    EXPECT_EQ(row->GetUnreadCount(), 3);
    row->SetSessionId(L"gone@chat.kovrano.test");
    row->ComputeCounters();
    row->RefreshAll();
    EXPECT_EQ(row->GetUnreadCount(), 3);
    EXPECT_TRUE(row->GetPreviewText().IsEmpty());
    EXPECT_TRUE(row->GetTimeText().IsEmpty());
}

TEST_F(ChatListItemTest, SortTimeTakesTheLatestAndTheKeepAtTopStamp) {
    CChatListItem* row = Row(kChatListPerson, kBen);
    const int64_t last = row->GetLastMessageTime();
    EXPECT_EQ(last, kNow - 55 * 60);
    EXPECT_EQ(row->GetSortTime(), std::max(last, row->GetInitialisedTime()));
    row->SetKeepAtTop(true, static_cast<int32_t>(kNow + 100));
    EXPECT_EQ(row->GetSortTime(), kNow + 100);
    row->SetKeepAtTop(false, 0);
    EXPECT_EQ(row->GetSortTime(), std::max(last, row->GetInitialisedTime()));
    // Opening the session stamps it with the server's time: it sorts by that.
    env.App().Messenger().FindSession(kBen)->QueryAtTime((kNow + 30) * 1000);
    EXPECT_EQ(row->GetSessionTime(), kNow + 30);
    EXPECT_EQ(row->GetSortTime(), kNow + 30);
}

TEST_F(ChatListItemTest, GroupOfTheSecondSortBecomesKind4WhenNamed) {
    CChatListItem* ops = Row(kChatListGroup, kOps);
    EXPECT_EQ(ops->GetKind(), kChatListGroupSecondSort);
    EXPECT_EQ(WideText(L"Ops rota"), Text(ops->GetControls().name));
    EXPECT_EQ(Row(kChatListGroup, kLaunch)->GetKind(), kChatListGroup);
}

// Direction controls in a group's or a contact's name cannot turn its row's
// name around ("Ops " + RLO + "fdp.exe" would read as "Ops exe.pdf").
TEST_F(ChatListItemTest, NamesShowWithoutTheirDirectionControls) {
    for (auto& group : env.App().Messenger().Data().groups)
        if (group.id == kOps) group.name = L"Ops \x202E" L"fdp.exe";
    for (auto& contact : env.App().Messenger().Data().contacts)
        if (contact.jid == kBen) contact.name = L"Ben \x2067Ortiz\x2069\x200F";
    EXPECT_EQ(WideText(L"Ops fdp.exe"), Text(Row(kChatListGroup, kOps)->GetControls().name));
    EXPECT_EQ(WideText(L"Ben Ortiz"), Text(Row(kChatListPerson, kBen)->GetControls().name));
}

TEST_F(ChatListItemTest, ContactOfAccountType1IsMarkedAfterItsName) {
    CChatListItem* eve = Row(kChatListPerson, kEve);
    EXPECT_EQ(L"(" + Str(15292) + L")", Text(eve->GetControls().publicSign));
    EXPECT_TRUE(Shown(eve->GetControls().publicSign));
}

TEST_F(ChatListItemTest, AccessibleNamesSaySeenFacts) {
    Session(kLaunch).mentionedAll = 1;
    Session(kLaunch).unreadCount = 2;
    CChatListItem* launch = Row(kChatListGroup, kLaunch);
    launch->SetPublic(true);
    launch->RefreshAll();
    WideText count;
    count.Format(Str(61254).c_str(), 2);
    EXPECT_EQ(Str(3015) + L"Launch team," + count + L",@all," + Str(10504), launch->GetAccessibleName());

    Session(kBen).unsentCount = 1;
    CChatListItem* ben = Row(kChatListPerson, kBen);
    const std::wstring name = ben->GetAccessibleName().c_str();
    EXPECT_EQ(name.rfind(L"Ben Ortiz,", 0), 0u) << name;
    EXPECT_NE(name.find(std::wstring(L",") + Str(39011).c_str()), std::wstring::npos) << name;

    env.App().Messenger().chat.unreadSystemNotifications = 1;  // one request waiting
    CChatListItem* requests = Row(kChatListContactRequestsEntry, L"");
    requests->SetTitle(L"Contact requests");
    requests->RefreshAll();
    EXPECT_EQ(L"Contact requests," + Str(61268), requests->GetAccessibleName());
}

TEST_F(ChatListItemTest, CollapsedHeaderShowsADotForActivityWithoutUnread) {
    struct Case {
        int unread, total, mention;
        bool expanded;
        bool badge, dot;
    };
    const Case cases[] = {
        {0, 3, 0, false, false, true},
        {2, 3, 0, false, true, false},
        {0, 3, 1, false, false, false},
        {0, 0, 0, false, false, false},
        {2, 3, 0, true, false, false},
    };
    CChatListItem* header = Row(kChatListCategoryHeader, L"", kChatListOrdinary);
    for (const Case& c : cases) {
        header->SetExpanded(c.expanded);
        header->SetCategorySums(c.unread, c.total, c.mention);
        header->RefreshAll();
        EXPECT_EQ(c.badge, Shown(header->GetControls().unreadInAll)) << c.unread << c.total << c.mention;
        EXPECT_EQ(c.dot, Shown(header->GetControls().unreadDotInAll)) << c.unread << c.total << c.mention;
    }
    header->SetExpanded(false);
    header->SetCategorySums(1, 1, 0);
    header->RefreshAll();
    EXPECT_EQ(Str(61266) + L", ", header->GetAccessibleName());
}

TEST_F(ChatListItemTest, ScreenReadersHearWhereAHeaderIsAndWhatItsButtonsAre) {
    DuiLib::CAccProxy::EnableAccessibility(true);
    struct Case {
        int category;
        int spokenTitle;
        DWORD addRole;
    };
    const Case cases[] = {{kChatListStarred, 11001, 0x38}, {kChatListOrdinary, 10599, 0x38}, {kChatListKeptApart, 2964, 0x1E}};
    for (const Case& c : cases) {
        CChatListItem* header = Row(kChatListCategoryHeader, L"", c.category);
        WideText level, position;
        level.Format(Str(39016).c_str(), 1);
        EXPECT_EQ(Str(39018) + L" : " + Str(c.spokenTitle) + L" " + level + L", ", header->GetAccPrefix()) << c.category;
        EXPECT_FALSE(Str(c.spokenTitle).IsEmpty()) << c.category;
        // "%1 of %2": its place among the three categories.
        position.Format(L"%d", c.category);
        WideText suffix = Str(61170);
        suffix.Replace(L"%1", position.c_str());
        suffix.Replace(L"%2", L"3");
        EXPECT_EQ(suffix + L" " + Str(39018), header->GetAccSuffix()) << c.category;
        DuiLib::CAccProxy* add = header->GetControls().addNew->GetAccProxyObject();
        ASSERT_NE(add, nullptr);
        EXPECT_EQ(c.addRole, add->GetAccRole()) << c.category;
        EXPECT_EQ(0x38u, header->GetControls().collapse->GetAccProxyObject()->GetAccRole());
    }
    CChatListItem* ben = Row(kChatListPerson, kBen);
    EXPECT_EQ(0x2Bu, ben->GetControls().avatar->GetAccProxyObject()->GetAccRole());
    EXPECT_EQ(0x38u, ben->GetControls().menu->GetAccProxyObject()->GetAccRole());
    DuiLib::CAccProxy::EnableAccessibility(false);
}

TEST_F(ChatListItemTest, AccessibilityStateBits) {
    CChatListItem* row = Row(kChatListPerson, kBen);
    EXPECT_EQ(row->QueryAccStatus(), 0);
    row->Select(true);
    EXPECT_EQ(row->QueryAccStatus(), 0x300006);
    CChatListItem* header = Row(kChatListCategoryHeader, L"", kChatListOrdinary);
    EXPECT_EQ(header->QueryAccStatus(), 512);
    header->ToggleExpanded();
    EXPECT_EQ(header->QueryAccStatus(), 1024);
    row->SetEnabled(false);
    EXPECT_EQ(row->QueryAccStatus(), 0x1);
    row->SetVisible(false);
    EXPECT_EQ(row->QueryAccStatus(), 0x8000);
}

TEST_F(ChatListItemTest, RightPressAndCloseButtonTellTheList) {
    CChatListItem* search = Row(kChatListPerson, kBen, kChatListNoCategory);
    search->SetSearchRow(true);
    const POINT centre = tktest::DuiHost::Centre(search->GetPos());
    host->MouseMove(centre);
    host->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(centre.x, centre.y));
    host->Send(WM_RBUTTONUP, 0, tktest::At(centre.x, centre.y));
    std::vector<std::pair<int, int>> seen;
    for (const auto& e : handler.events) seen.push_back({e.event, e.code});
    EXPECT_NE(std::find(seen.begin(), seen.end(), std::make_pair(4, 2)), seen.end());

    handler.events.clear();
    CChatListItem* person = Row(kChatListPerson, kDana);
    const POINT at = tktest::DuiHost::Centre(person->GetPos());
    host->MouseMove(at);
    host->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(at.x, at.y));
    host->Send(WM_RBUTTONUP, 0, tktest::At(at.x, at.y));
    for (const auto& e : handler.events) EXPECT_FALSE(e.event == 8) << "a right press opens nothing";

    handler.events.clear();
    CChatListItem* newChat = Row(kChatListNewChatEntry, L"");
    newChat->HoverItem(true);
    host->Layout();
    ASSERT_TRUE(Shown(newChat->GetControls().close));
    host->Click(tktest::DuiHost::Centre(newChat->GetControls().close->GetPos()));
    bool closed = false;
    for (const auto& e : handler.events) closed = closed || (e.event == 2 && e.code == 1 && e.row == newChat);
    EXPECT_TRUE(closed);
}

TEST_F(ChatListItemTest, GroupNameTooltipListsItsMembers) {
    CChatListItem* launch = Row(kChatListGroup, kLaunch);
    launch->HoverItem(true);
    timers.Advance(10);
    const std::wstring tip = launch->GetControls().name->GetToolTip().GetData();
    EXPECT_NE(tip.find(L"Ben Ortiz"), std::wstring::npos) << tip;
    EXPECT_NE(tip.find(L"Dana Kim"), std::wstring::npos) << tip;
    CChatListItem* ben = Row(kChatListPerson, kBen);
    ben->HoverItem(true);
    timers.Advance(10);
    EXPECT_TRUE(ben->GetControls().name->GetToolTip().IsEmpty());  // the name fits
    // A group without members shows its name when it does not fit, cut.
    CChatListItem* quiet = Row(kChatListGroup, kQuiet);
    quiet->HoverItem(true);
    timers.Advance(10);
    const WideText name = Text(quiet->GetControls().name);
    ASSERT_GT(name.GetLength(), 80);
    EXPECT_EQ(name.Left(80) + L"...", WideText(quiet->GetControls().name->GetToolTip().GetData()));
}

}  // namespace
