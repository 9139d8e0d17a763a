// Whom an open conversation offers when the user types a mention or picks
// a contact: what it hands the window container's mention list, and what it
// does with the directory's late answer.
#include <algorithm>
#include <map>

#include "ChatMsgControllerTestSupport.h"
#include "chat/popups/CAtListWnd.h"
#include "container/CHVWndContainer.h"
#include "container/WindowFactory.h"
#include "managers/IPTUIPhoneManager.h"
#include "notification/ThreadTimers.h"
#include "registry/CPTUIManager.h"

namespace {

using namespace msgtest;
using namespace chattest;

// What the mention lists the container made were asked, newest last.
struct Shown {
    std::vector<Text> candidates;
    int kind = 0;
    Text sessionId;
    IAtListWndSink* sink = nullptr;
    int scale = 0;
};
std::vector<Shown>& Log() {
    static std::vector<Shown> log;
    return log;
}

class WatchedAtList : public CAtListWnd {
public:
    WatchedAtList(const AtListRequest& request, HWND owner) : CAtListWnd(request, owner), request_(request) {}
    bool IsSameRequest(const AtListRequest& request, HWND owner) const override {
        if (!CAtListWnd::IsSameRequest(request, owner)) return false;
        request_ = request;
        return true;
    }
    void FillMembers(const std::vector<Text>& candidates) override {
        Log().push_back({candidates, request_.kind, request_.sessionId, request_.sink, request_.scale});
    }
    // Placing consumes the "is_at_text_empty" mark; the list's own tests
    // cover it.
    void AdjustPosition(POINT) override {}
    void FillChannels(const std::vector<Text>& candidates) override {
        Log().push_back({candidates, request_.kind, request_.sessionId, request_.sink, request_.scale});
    }

private:
    mutable AtListRequest request_;
};

// What one show handed the mention list: `expected` as a list of `kind` for
// `sessionId` (in any order when `anyOrder`); with nothing expected, no
// list was filled.
void ExpectListed(const std::vector<Text>& expected, int kind, const Text& sessionId, bool anyOrder = false) {
    if (expected.empty()) {
        EXPECT_TRUE(Log().empty());
        return;
    }
    ASSERT_EQ(Log().size(), 1u);
    std::vector<Text> shown = Log()[0].candidates, wanted = expected;
    if (anyOrder) {
        std::sort(shown.begin(), shown.end());
        std::sort(wanted.begin(), wanted.end());
    }
    EXPECT_EQ(shown, wanted);
    EXPECT_EQ(Log()[0].kind, kind);
    EXPECT_EQ(N(Log()[0].sessionId), N(sessionId));
}

// Any sink will do: the list tells it the choice, which these tests never make.
IAtListWndSink* const kSink = reinterpret_cast<IAtListWndSink*>(static_cast<INT_PTR>(0x10));

class MentionCandidates : public ChatMsgControllerTest {
protected:
    void SetUp() override {
        ChatMsgControllerTest::SetUp();
        if (HasFatalFailure()) return;
        Log().clear();
        WindowFactory<CAtListWnd, AtListRequest, HWND>::Override() = [](AtListRequest request, HWND owner) {
            return static_cast<CAtListWnd*>(new WatchedAtList(request, owner));
        };
    }
    void TearDown() override {
        CHVWndContainer::GetInstance().CloseSessionWindows();
        WindowFactory<CAtListWnd, AtListRequest, HWND>::Override() = nullptr;
        ChatMsgControllerTest::TearDown();
    }
};

TEST_F(MentionCandidates, AGroupOffersItsMembersButTheUserAndItselfForEveryone) {
    struct Case {
        const wchar_t* typed;
        std::vector<Text> expected;  // empty: nothing shown, 0 answered
    };
    controller->SetSessionId(kLaunch);
    for (const Case& c : {Case{L"", {kChen, kDana, kLaunch}},
                          // "e" is in both members' addresses and starts "everyone".
                          Case{L"e", {kChen, kDana, kLaunch}},
                          Case{L"EV", {kLaunch}},
                          Case{L"al", {kLaunch}},
                          Case{L"da", {kDana}},
                          Case{L"ada", {}},  // the user alone matches and is never offered
                          Case{L"zz", {}}}) {
        SCOPED_TRACE(N(c.typed));
        Log().clear();
        EXPECT_EQ(controller->ShowMentionList(c.typed, kSink), static_cast<int>(c.expected.size()));
        ExpectListed(c.expected, 1, kLaunch);
        if (c.expected.empty()) EXPECT_FALSE(CHVWndContainer::GetInstance().IsAtListVisible());
    }
}

TEST_F(MentionCandidates, NothingIsOfferedOutsideAGroupOrWithoutASink) {
    struct Case {
        const wchar_t* sessionId;
        IAtListWndSink* sink;
    };
    for (const Case& c : {Case{kBen, kSink}, Case{L"", kSink}, Case{L"nobody@chat.kovrano.test", kSink},
                          Case{kLaunch, nullptr}}) {
        SCOPED_TRACE(N(c.sessionId));
        controller->SetSessionId(c.sessionId);
        EXPECT_EQ(controller->ShowMentionList(L"", c.sink), 0);
        // Channels can be mentioned in any conversation, but not outside one.
        if (!c.sink || !*c.sessionId) EXPECT_EQ(controller->ShowChannelMentionList(L"", c.sink), 0);
    }
    EXPECT_TRUE(Log().empty());
}

// A channel mention lists the channels whose names hold the text, in any
// conversation and in the new-chat composer; when none matches the list is
// left as it was.
TEST_F(MentionCandidates, AChannelMentionListsTheChannelsNamedByTheText) {
    const Text kDesign = L"channel-design@conference.kovrano.test";
    struct Case {
        const wchar_t* sessionId;
        int32_t newChat;
        const wchar_t* typed;
        std::vector<Text> expected;  // empty: nothing shown, 0 answered
    };
    for (const Case& c : {Case{kBen, 0, L"des", {kDesign}}, Case{kLaunch, 0, L"GUILD", {kDesign}},
                          Case{kBen, 0, L"", {kDesign}}, Case{L"", 1, L"guild", {kDesign}},
                          Case{kBen, 0, L"zz", {}}, Case{L"", 0, L"guild", {}}}) {
        SCOPED_TRACE(N(c.sessionId) + " " + N(c.typed));
        controller->SetSessionId(c.sessionId);
        controller->isNewChat = c.newChat;
        Log().clear();
        env.Log().Clear();
        EXPECT_EQ(controller->ShowChannelMentionList(c.typed, kSink), static_cast<int>(c.expected.size()));
        EXPECT_EQ(env.Log().Count("Messenger.SearchChannels"), *c.sessionId || c.newChat ? 1 : 0);
        ExpectListed(c.expected, 3, c.sessionId);
    }
    controller->isNewChat = 0;
}

// The new-chat composer offers its picked contacts whose names start with
// the text, once it has picked at least two.
TEST_F(MentionCandidates, TheNewChatComposerOffersItsPickedContactsByName) {
    struct Case {
        std::vector<Text> picked;
        const wchar_t* typed;
        std::vector<Text> expected;  // in any order; empty: nothing shown
    };
    controller->SetSessionId(L"");
    for (const Case& c : {Case{{kChen, kDana}, L"", {kChen, kDana}}, Case{{kChen, kDana}, L"DAN", {kDana}},
                          Case{{kChen, kDana}, L"ch", {kChen}}, Case{{kChen, kDana}, L"zz", {}},
                          Case{{kDana}, L"dan", {}}}) {
        SCOPED_TRACE(N(c.typed) + " of " + std::to_string(c.picked.size()));
        panel.recipients = c.picked;
        Log().clear();
        EXPECT_EQ(controller->ShowMentionList(c.typed, kSink), static_cast<int>(c.expected.size()));
        ExpectListed(c.expected, 1, Text(), true);
        if (c.expected.empty()) EXPECT_FALSE(CHVWndContainer::GetInstance().IsAtListVisible());
    }
}

// The list is made at the scale of the panel's paint manager (-1 without a
// panel), and a mention with an empty text marks "is_at_text_empty" in the
// new-chat composer as in a group, but only when someone is offered.
TEST_F(MentionCandidates, TheListTakesThePanelsScaleAndAnEmptyTextIsMarked) {
    DuiLib::CPaintManagerUI manager;
    manager.SetScaleFactor(150);
    panel.SetManager(&manager, nullptr, false);
    struct Case {
        const wchar_t* sessionId;
        std::vector<Text> picked;
        const wchar_t* typed;
        bool marked;
    } cases[] = {{kLaunch, {}, L"", true}, {kLaunch, {}, L"da", false}, {L"", {kChen, kDana}, L"", true},
                 {L"", {kChen, kDana}, L"ch", false}, {L"", {kDana}, L"", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.sessionId) + "|" + N(c.typed) + "|" + std::to_string(c.picked.size()));
        controller->SetSessionId(c.sessionId);
        panel.recipients = c.picked;
        D().ClearSessionFlag(L"is_at_text_empty", 0);
        Log().clear();
        controller->ShowMentionList(c.typed, kSink);
        EXPECT_EQ(D().GetSessionFlag(L"is_at_text_empty", 0), c.marked);
        if (!Log().empty()) EXPECT_EQ(Log().back().scale, 150);
    }
    // "#" with nothing after it anchors the channel list the same way.
    controller->SetSessionId(kLaunch);
    for (const wchar_t* typed : {L"", L"a"}) {
        D().ClearSessionFlag(L"is_at_text_empty", 0);
        controller->ShowChannelMentionList(typed, kSink);
        EXPECT_EQ(D().GetSessionFlag(L"is_at_text_empty", 0), *typed == 0) << N(typed);
    }
    panel.SetManager(nullptr, nullptr, false);
    CHVWndContainer::GetInstance().CloseSessionWindows();
    CChatMsgPanel* const held = controller->panel;
    controller->panel = nullptr;
    controller->SetSessionId(kLaunch);
    Log().clear();
    controller->ShowMentionList(L"", kSink);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].scale, -1);
    controller->panel = held;
}

TEST_F(MentionCandidates, AMemberListedTwiceIsOfferedOnceAndABotNever) {
    controller->SetSessionId(kLaunch);
    ns_qumo_messager::qGroupInfo* group = M().GroupRecord(kLaunch);
    ASSERT_NE(group, nullptr);
    group->members.push_back(kDana);
    group->members.push_back(kBot);
    EXPECT_EQ(controller->ShowMentionList(L"", kSink), 3);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].candidates, (std::vector<Text>{kChen, kDana, kLaunch}));
}

// The phone manager with a number for some contacts.
class PhoneBook : public IPTUIPhoneManager {
public:
    Text GetContactPhoneDisplay(const Text& id) override {
        const auto it = numbers.find(id);
        return it == numbers.end() ? Text() : it->second;
    }
    int CallContact(const Text&) override { return 0; }
    int GetPluginPhoneState() override { return 0; }
    Text GetContactCountryCode(const Text&) override { return Text(); }
    int NormalizeNumber(tagHVPhoneNumber&, const Text&) override { return 0; }
    void FormatNumberWithCountry(Text&, const Text&, const Text&) override {}
    int GetSipNumberForContact(const Text&, Text&, std::vector<Text>&) override { return 0; }
    int GetDirectNumberText(const Text&, Text&) override { return 0; }
    int CollectContactNumbers(const Text&, LabelledNumbers&) override { return -1; }
    std::map<Text, Text> numbers;
};

const wchar_t kFatima[] = L"fatima.haddad@chat.kovrano.test";
const wchar_t kGus[] = L"gus.lindqvist@chat.kovrano.test";
const wchar_t kHana[] = L"hana.sato@chat.kovrano.test";
const wchar_t kIvan[] = L"ivan.petrov@chat.kovrano.test";
const wchar_t kJo[] = L"jo.mensah@chat.kovrano.test";
const wchar_t kMia[] = L"mia.lund@chat.kovrano.test";

// Contact picking in Ben's chat; the messenger answers server searches on
// its event timer.
class ContactCandidates : public MentionCandidates {
protected:
    void SetUp() override {
        MentionCandidates::SetUp();
        if (HasFatalFailure()) return;
        SignIn();  // the messenger tells the module once it is signed in
        M().chat.serverSearchAnswers = true;
        panel.inputBoxSink = kSink;
    }
    void TearDown() override {
        if (g_ptuiManager && replacedPhones) g_ptuiManager->ReplacePhoneUIManager(realPhones);
        MentionCandidates::TearDown();
    }
    void UsePhones(IPTUIPhoneManager* phones) {
        IPTUIPhoneManager* previous = g_ptuiManager->ReplacePhoneUIManager(phones);
        if (!replacedPhones) realPhones = previous;
        replacedPhones = true;
    }
    bool Waiting() { return controller->mentionSearchTimer && timers.IsRunning(controller->mentionSearchTimer); }
    bool Pending() { return D().GetSessionFlag(kBen, 3); }
    // The host's answer to the server searches started so far.
    void Answer() { timers.Advance(M().chat.pageAnswerDelayMs); }
    ns_qumo_messager::qBuddyInfo& Contact(const wchar_t* id) {
        for (auto& contact : Data().contacts)
            if (contact.jid == id) return contact;
        static ns_qumo_messager::qBuddyInfo none;
        ADD_FAILURE() << "no contact " << N(id);
        return none;
    }

    bool replacedPhones = false;
    IPTUIPhoneManager* realPhones = nullptr;
};

TEST_F(ContactCandidates, ContactsAreOfferedByTheLocalSearchAndLongerTextsAlsoWaitForTheDirectory) {
    struct Case {
        const wchar_t* typed;
        int answered;
        std::vector<Text> shown;  // empty: the list is hidden
        bool waits;               // the directory is asked after a pause
    };
    // Never offered: Emil and Lee (account types 1 and 2), the room (a
    // directory contact), the poll robot and Kai (blocked).
    for (const Case& c : {Case{L"", 9, {kBen, kChen, kDana, kFatima, kGus, kHana, kIvan, kJo, kMia}, false},
                          Case{L"be", 1, {kBen}, false},
                          Case{L"ber", 0, {}, true},  // only Kai matches
                          Case{L"fri", 1, {}, true}}) {  // nobody yet: the directory is asked
        SCOPED_TRACE(N(c.typed));
        Log().clear();
        D().ClearSessionFlag(kBen, 3);
        KillTimerOf(controller->mentionSearchTimer);
        EXPECT_EQ(controller->ShowContactCandidates(nullptr, c.typed, false), c.answered);
        EXPECT_EQ(Waiting(), c.waits);
        EXPECT_EQ(Pending(), c.waits);
        if (c.waits) {
            EXPECT_EQ(timers.ElapseOf(controller->mentionSearchTimer), 500u);
        }
        EXPECT_EQ(N(controller->mentionSearchText), N(c.typed));
        if (c.shown.empty()) {
            EXPECT_FALSE(CHVWndContainer::GetInstance().IsAtListVisible());
            continue;
        }
        ASSERT_EQ(Log().size(), 1u);
        EXPECT_EQ(Log()[0].candidates, c.shown);
        EXPECT_EQ(Log()[0].kind, 1);
        EXPECT_TRUE(Log()[0].sessionId.IsEmpty());
        EXPECT_EQ(Log()[0].sink, kSink);  // the compose box takes the pick
    }
}

// The contacts come from the chat session service alone: the same ones
// with or without the search pages' manager.
TEST_F(ContactCandidates, TheSessionServiceAloneFindsTheContacts) {
    IPTUISearchManager* search = g_ptuiManager->ReplaceSearchUIManager(nullptr);
    const int all = controller->ShowContactCandidates(nullptr, L"", false);
    const int typed = controller->ShowContactCandidates(nullptr, L"be", false);
    g_ptuiManager->ReplaceSearchUIManager(search);
    EXPECT_EQ(all, 9);
    EXPECT_EQ(typed, 1);
    ASSERT_EQ(Log().size(), 2u);
    EXPECT_EQ(Log()[1].candidates, (std::vector<Text>{kBen}));
}

TEST_F(ContactCandidates, EachKeyRestartsTheWaitAndTheDirectorysAnswerForTheTextIsAdded) {
    EXPECT_EQ(controller->ShowContactCandidates(nullptr, L"fri", false), 1);
    timers.Advance(300);
    EXPECT_EQ(controller->ShowContactCandidates(nullptr, L"frid", false), 1);
    timers.Advance(300);
    EXPECT_EQ(env.Log().Count("Messenger.StartServerSearch"), 0);
    timers.Advance(200);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.StartServerSearch"), L"frid");
    EXPECT_FALSE(Waiting());
    Answer();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].candidates, (std::vector<Text>{kFrida}));
    EXPECT_FALSE(Pending());
    // The search is answered once: the same notice again shows nothing.
    Log().clear();
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "ServerSearch", [](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnSessionNoticeD(L"frid", 0); }));
    EXPECT_TRUE(Log().empty());
}

TEST_F(ContactCandidates, AnAnswerForAnotherTextOrWithAnErrorIsLeftAlone) {
    struct Case {
        const wchar_t* searched;
        int32_t error;
    };
    for (const Case& c : {Case{L"frida", 0}, Case{L"frid", 5}}) {
        SCOPED_TRACE(N(c.searched));
        Log().clear();
        EXPECT_EQ(controller->ShowContactCandidates(nullptr, L"frid", false), 1);
        KillTimerOf(controller->mentionSearchTimer);
        M().chat.serverSearchError = c.error;
        M().StartServerSearch(c.searched);
        Answer();
        EXPECT_TRUE(Log().empty());
        EXPECT_TRUE(Pending()) << "still waiting for its own answer";
    }
}

// While the data manager marks directory answers as a search's own, the
// conversation takes none: no candidates, its wait stays, no peer lookup.
TEST_F(ContactCandidates, AnswersMarkedAsASearchsOwnAreLeftAlone) {
    EXPECT_EQ(controller->ShowContactCandidates(nullptr, L"frid", false), 1);
    KillTimerOf(controller->mentionSearchTimer);
    Contact(kBen).altName = L"frid";
    D().SetSearchResultFlag(true);
    M().StartServerSearch(L"frid");
    Answer();
    D().SetSearchResultFlag(false);
    EXPECT_TRUE(Log().empty());
    EXPECT_TRUE(Pending());
    EXPECT_EQ(env.Log().Count("Messenger.ResolveSessionPeer"), 0);
    // Unmarked, the same answer is taken.
    M().StartServerSearch(L"frid");
    Answer();
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].candidates, (std::vector<Text>{kFrida}));
    EXPECT_FALSE(Pending());
}

TEST_F(ContactCandidates, WithPhoneNumbersWantedOnlyContactsWithANumberCountDirectoryOnesToo) {
    PhoneBook phones;
    phones.numbers[kBen] = L"+1 555 0100";
    phones.numbers[kRoom] = L"+1 555 0142";
    phones.numbers[kBot] = L"+1 555 0199";  // a robot never counts
    UsePhones(&phones);
    EXPECT_EQ(controller->ShowContactCandidates(nullptr, L"", true), 2);
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].candidates, (std::vector<Text>{kBen, kRoom}));
    EXPECT_EQ(controller->mentionSearchIncludesPhone, 1);
    // Without a phone manager nothing can be offered.
    UsePhones(nullptr);
    EXPECT_EQ(controller->ShowContactCandidates(nullptr, L"", true), 0);
    EXPECT_EQ(Log().size(), 1u);
}

TEST_F(ContactCandidates, AChatStartedFromAnAddressResolvesItsPersonWhenTheDirectoryNamesSomeoneNew) {
    HostSampleData::DirectoryContact partner;
    partner.id = L"ben.partner@directory.kovrano.test";
    partner.firstName = L"Ben";
    partner.lastName = L"Partner";
    partner.email = L"ben@partner.test";
    Data().directory.push_back(partner);
    struct Case {
        const wchar_t* address;  // Ben's alternative name, searched
        bool resolved;
    };
    for (const Case& c : {Case{L"ben@partner.test", true},            // a person the messenger does not know
                          Case{L"nobody@partner.test", true},         // nobody found: asked all the same
                          Case{L"kai.berg@kovrano.test", false}}) {  // a contact already known
        SCOPED_TRACE(N(c.address));
        Contact(kBen).altName = c.address;
        env.Log().Clear();
        panel.calls.clear();
        M().StartServerSearch(c.address);
        Answer();
        EXPECT_EQ(env.Log().Count("Messenger.ResolveSessionPeer"), c.resolved ? 1 : 0);
        EXPECT_EQ(panel.Only({"invalidate"}), c.resolved ? std::vector<std::string>{"invalidate"}
                                                         : std::vector<std::string>{});
        EXPECT_TRUE(Log().empty()) << "no contact search was waiting";
    }
    // Another address than the chat's is no business of it.
    env.Log().Clear();
    M().StartServerSearch(L"frida");
    Answer();
    EXPECT_EQ(env.Log().Count("Messenger.ResolveSessionPeer"), 0);
}

TEST_F(ContactCandidates, NothingHappensOnceTheChatServicesOrTheConversationAreGone) {
    // The chat services ended: the pause ends with nobody to ask and an
    // answer finds nothing to show.
    EXPECT_EQ(controller->ShowContactCandidates(nullptr, L"frid", false), 1);
    IPTUIChatManager* services = g_ptuiManager->ReplaceChatUIManager(nullptr);
    M().StartServerSearch(L"frid");
    timers.Advance(500);
    g_ptuiManager->ReplaceChatUIManager(services);
    EXPECT_TRUE(Log().empty());
    EXPECT_EQ(env.Log().Count("Messenger.StartServerSearch"), 1);  // the test's own
    EXPECT_EQ(controller->ShowContactCandidates(nullptr, L"frid", false), 1);
    // The conversation gone: its wait ends with it and the answer reaches
    // nobody.
    const UINT_PTR timer = controller->mentionSearchTimer;
    ASSERT_TRUE(timers.IsRunning(timer));
    M().StartServerSearch(L"frid");
    controller.reset();
    EXPECT_FALSE(timers.IsRunning(timer));
    Answer();
    EXPECT_EQ(env.Log().Count("Event.ServerSearchAnswered"), 2);
    EXPECT_TRUE(Log().empty());
}

}  // namespace
