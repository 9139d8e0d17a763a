// The action states every contact and channel view asks: one rule each, read
// from the host and the managers when asked; a missing service leaves the
// caller's own pair as it was.
#include <functional>

#include "SampleContacts.h"
#include "StartedModule.h"
#include "chat/services/CChatSessionService.h"
#include "contacts/BuddyActionStates.h"
#include "host/HostMessenger.h"
#include "managers/IPTUIPhoneManager.h"
#include "registry/CPTUIManager.h"

namespace actionstates_test {

using Text = Cmm::CStringT<wchar_t>;
using Buddy = ns_qumo_messager::qBuddyInfo;
using StateFn = std::function<bool(bool&, bool&)>;

constexpr const wchar_t* kAnn = L"ann@contacts.test";

// What a state function gave: its result and the pair.
struct Pair {
    bool result;
    bool visible;
    bool enabled;
    bool operator==(const Pair& o) const { return result == o.result && visible == o.visible && enabled == o.enabled; }
};

std::ostream& operator<<(std::ostream& out, const Pair& p) {
    return out << "{" << p.result << ", " << p.visible << ", " << p.enabled << "}";
}

class BuddyActionStates : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        env.App().EditData().contacts.push_back(samplecontacts::Buddy(kAnn, L"Ann Berg"));
    }
    Buddy& Ann() { return env.App().EditData().contacts.back(); }
    HostMessenger& M() { return env.App().Messenger(); }
    void ResetHost() {
        Ann() = samplecontacts::Buddy(kAnn, L"Ann Berg");
        Ann().phone = L"555 0100";
        M().mode = 1;
        M().chat.chatPermission = 1;
        M().chat.addContactCapability = 1;
        env.App().MeetingInterface().meetingState = 0;
        env.App().MeetingInterface().meetingSubState = 0;
    }
    // The pair a function gives when the caller pre-filled (true, true).
    static Pair Ask(const StateFn& fn) {
        Pair p{false, true, true};
        p.result = fn(p.visible, p.enabled);
        return p;
    }
    static Pair Ask(bool (*fn)(bool&, bool&, const Text&), const wchar_t* id) {
        return Ask([&](bool& v, bool& e) { return fn(v, e, id); });
    }
};

// Availability of chat as the host sets it: 1 available, 2 shown but not
// usable, 3 off.
void SetChatMode(HostMessenger& m, int mode) {
    m.mode = mode == 1 ? 1 : 2;
    m.chat.chatPermission = mode == 2 ? 1 : 2;
}

TEST_F(BuddyActionStates, ChatFollowsTheContactAndTheChatMode) {
    const struct {
        const char* name;
        int chatMode;
        std::function<void(Buddy&)> contact;
        Pair expected;
    } cases[] = {
        {"ordinary contact", 1, nullptr, {true, true, true}},
        {"chat shown but unavailable", 2, nullptr, {true, true, false}},
        {"chat off", 3, nullptr, {true, false, true}},
        {"a room", 1, [](Buddy& b) { b.room = 1; }, {true, false, true}},
        {"a pending contact", 1, [](Buddy& b) { b.pending = 1; }, {true, false, true}},
        {"no chat account", 1, [](Buddy& b) { b.restricted = 0; }, {true, false, true}},
        {"a room system", 1, [](Buddy& b) { b.roomSystem = 1; }, {true, false, true}},
        {"kind 8", 1, [](Buddy& b) { b.kind = 8; }, {true, false, true}},
        {"a robot that is a contact", 1, [](Buddy& b) { b.robot = 1; }, {true, true, true}},
        {"a robot that is no contact", 1, [](Buddy& b) { b.robot = 1; b.inContacts = 0; }, {true, false, true}},
        {"account type 2", 1, [](Buddy& b) { b.accountType = 2; }, {true, true, false}},
        {"account type 2, hidden by another rule", 3, [](Buddy& b) { b.accountType = 2; b.room = 1; },
         {true, true, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        SetChatMode(M(), c.chatMode);
        if (c.contact) c.contact(Ann());
        EXPECT_EQ(Ask(GetBuddyChatActionState, kAnn), c.expected);
    }
}

TEST_F(BuddyActionStates, MeetOffersRoomSystemsAndRefusesWhileAMeetingRuns) {
    const struct {
        const char* name;
        int meetingState, subState;
        std::function<void(Buddy&)> contact;
        Pair expected;
    } cases[] = {
        {"ordinary contact", 0, 0, nullptr, {true, true, true}},
        {"a room can be met", 0, 0, [](Buddy& b) { b.room = 1; }, {true, true, true}},
        {"a robot", 0, 0, [](Buddy& b) { b.robot = 1; }, {true, false, true}},
        {"pending", 0, 0, [](Buddy& b) { b.pending = 1; }, {true, false, true}},
        {"no chat account", 0, 0, [](Buddy& b) { b.restricted = 0; }, {true, false, true}},
        {"a room system without chat account", 0, 0, [](Buddy& b) { b.restricted = 0; b.roomSystem = 1; },
         {true, true, true}},
        {"kind 8", 0, 0, [](Buddy& b) { b.kind = 8; }, {true, false, true}},
        {"blocked", 0, 0, [](Buddy& b) { b.blocked = 1; }, {true, true, false}},
        {"account type 1", 0, 0, [](Buddy& b) { b.accountType = 1; }, {true, true, false}},
        {"account type 2", 0, 0, [](Buddy& b) { b.accountType = 2; }, {true, true, false}},
        {"meeting state 1", 1, 0, nullptr, {true, true, false}},
        {"meeting state 2, sub-state 16", 2, 16, nullptr, {true, true, false}},
        {"meeting state 2, another sub-state", 2, 15, nullptr, {true, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        env.App().MeetingInterface().meetingState = c.meetingState;
        env.App().MeetingInterface().meetingSubState = c.subState;
        if (c.contact) c.contact(Ann());
        EXPECT_EQ(Ask(GetBuddyMeetActionState, kAnn), c.expected);
        EXPECT_EQ(IsMeetingStateTwoWithSubState16(), c.meetingState == 2 && c.subState == 16);
        // A channel's meet button follows the meeting only.
        const bool busy = c.meetingState == 1 || (c.meetingState == 2 && c.subState == 16);
        EXPECT_EQ(Ask(GetChannelMeetActionState), (Pair{true, true, !busy})) << "channel";
    }
}

// A phone manager whose text-message answer the test sets.
class ScriptedPhone : public IPTUIPhoneManager {
public:
    Text GetContactPhoneDisplay(const Text& id) override { return id == kAnn ? number : Text(); }
    int CallContact(const Text&) override { return 0; }
    int GetPluginPhoneState() override { return 0; }
    Text GetContactCountryCode(const Text&) override { return Text(); }
    int NormalizeNumber(tagHVPhoneNumber&, const Text&) override { return 0; }
    void FormatNumberWithCountry(Text& out, const Text& n, const Text&) override { out = n; }
    int GetSipNumberForContact(const Text&, Text&, std::vector<Text>&) override { return 0; }
    int GetDirectNumberText(const Text&, Text&) override { return 0; }
    int CollectContactNumbers(const Text&, LabelledNumbers& out) override {
        out.emplace_back(L"Mobile", L"+1 555 0100");
        return smsAnswer;
    }
    Text number;
    int smsAnswer = -1;
};

TEST_F(BuddyActionStates, PhoneAndTextMessageFollowTheNumbersAndTheBlock) {
    ScriptedPhone phone;
    IPTUIPhoneManager* previous = g_ptuiManager->ReplacePhoneUIManager(&phone);
    const struct {
        const char* name;
        const wchar_t* number;
        int smsAnswer;
        bool blocked;
        Pair call, sms;
    } cases[] = {
        {"a number, texts available", L"+1 555 0100", 1, false, {true, true, true}, {true, true, true}},
        {"blocked", L"+1 555 0100", 1, true, {true, true, false}, {true, true, false}},
        {"no number, texts offered but unavailable", L"", 0, false, {true, false, false}, {true, true, false}},
        {"texts not offered", L"", -1, false, {true, false, false}, {true, false, false}},
        {"texts answer 2", L"", 2, true, {true, false, false}, {true, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        phone.number = c.number;
        phone.smsAnswer = c.smsAnswer;
        Ann().blocked = c.blocked ? 1 : 0;
        EXPECT_EQ(Ask(GetBuddyPhoneActionState, kAnn), c.call);
        EXPECT_EQ(Ask(GetBuddyPhoneNumberActionState, kAnn), c.sms);
    }
    g_ptuiManager->ReplacePhoneUIManager(nullptr);
    // Without the phone manager neither decides: the caller's pair stays.
    EXPECT_EQ(Ask(GetBuddyPhoneActionState, kAnn), (Pair{false, true, true}));
    EXPECT_EQ(Ask(GetBuddyPhoneNumberActionState, kAnn), (Pair{false, true, true}));
    g_ptuiManager->ReplacePhoneUIManager(previous);
}

TEST_F(BuddyActionStates, ChannelsAndCallsFollowTheSessionService) {
    ResetHost();
    // Management of a channel: the user's rights in it.
    ns_qumo_messager::qGroupInfo channel;
    channel.id = L"channel@contacts.test";
    channel.name = L"Design guild";
    channel.isChannel = 1;
    channel.ownerJid = M().GetMyJid();
    env.App().EditData().groups.push_back(channel);
    EXPECT_EQ(Ask(GetBuddySessionActionState, L"channel@contacts.test"), (Pair{true, true, true}));
    env.App().EditData().groups.back().ownerJid = kAnn;
    EXPECT_EQ(Ask(GetBuddySessionActionState, L"channel@contacts.test"), (Pair{true, false, false}));
    // An owner whom the administrators' list leaves out still manages it.
    env.App().EditData().groups.back().ownerJid = M().GetMyJid();
    env.App().EditData().groups.back().admins = {kAnn};
    EXPECT_EQ(Ask(GetBuddySessionActionState, L"channel@contacts.test"), (Pair{true, true, true}));
    env.App().EditData().groups.back().ownerJid = kAnn;
    EXPECT_EQ(Ask(GetBuddySessionActionState, L"channel@contacts.test"), (Pair{true, false, false}));
    // A call (and adding the person) is offered to one without chat account
    // who is not yet a confirmed contact.
    auto addState = [] {
        Pair add{false, false, false};
        add.result = GetBuddyAddContactState(kAnn, add.visible, add.enabled);
        return add;
    };
    Ann().restricted = 0;
    Ann().inContacts = 0;
    EXPECT_EQ(Ask(GetBuddyCallActionState, kAnn), (Pair{true, true, true}));
    EXPECT_EQ(addState(), (Pair{true, true, true}));
    Ann().inContacts = 1;
    Ann().pending = 1;
    EXPECT_EQ(Ask(GetBuddyCallActionState, kAnn), (Pair{true, true, true})) << "a pending contact is not confirmed";
    Ann().pending = 0;
    EXPECT_EQ(Ask(GetBuddyCallActionState, kAnn), (Pair{true, false, false})) << "already a contact";
    EXPECT_EQ(addState(), (Pair{true, false, false}));
    Ann().inContacts = 0;
    Ann().restricted = 1;
    EXPECT_EQ(Ask(GetBuddyCallActionState, kAnn), (Pair{true, false, false}));
    // An unknown person: chat and meet cannot decide.
    EXPECT_EQ(Ask(GetBuddyChatActionState, L"nobody@contacts.test"), (Pair{false, true, true}));
    EXPECT_EQ(Ask(GetBuddyMeetActionState, L"nobody@contacts.test"), (Pair{false, true, true}));
}

// A contact of the user's: known, in the contact list and no longer pending;
// ids differing in case name the same contact.
TEST_F(BuddyActionStates, MyContactIsAConfirmedContact) {
    const struct {
        const char* name;
        const wchar_t* id;
        std::function<void(Buddy&)> contact;
        bool expected;
    } cases[] = {
        {"a contact", kAnn, nullptr, true},
        {"another case", L"ANN@Contacts.Test", nullptr, true},
        {"pending", kAnn, [](Buddy& b) { b.pending = 1; }, false},
        {"known from a conversation only", kAnn, [](Buddy& b) { b.inContacts = 0; }, false},
        {"unknown", L"nobody@contacts.test", nullptr, false},
        {"empty id", L"", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetHost();
        if (c.contact) c.contact(Ann());
        EXPECT_EQ(CChatSessionService::IsMyContact(c.id), c.expected);
    }
}

TEST_F(BuddyActionStates, WithoutTheChatManagerOnlyTheChatModeAnswers) {
    ResetHost();
    for (int mode : {1, 2, 3}) {
        SetChatMode(M(), mode);
        EXPECT_EQ(Ask(GetChatModeActionState), (Pair{true, mode != 3, mode == 1 || mode == 3})) << mode;
    }
    IPTUIChatManager* chat = g_ptuiManager->ReplaceChatUIManager(nullptr);
    EXPECT_EQ(Ask(GetChatModeActionState), (Pair{true, false, true}));
    for (auto fn : {GetBuddyChatActionState, GetBuddyMeetActionState, GetBuddyCallActionState,
                    GetBuddySessionActionState})
        EXPECT_EQ(Ask(fn, kAnn), (Pair{false, true, true}));
    bool visible = true, enabled = true;
    EXPECT_FALSE(GetBuddyAddContactState(kAnn, visible, enabled));
    EXPECT_TRUE(visible && enabled);
    g_ptuiManager->ReplaceChatUIManager(chat);
}

}  // namespace actionstates_test
