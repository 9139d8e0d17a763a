// Group changes written as localized system lines: stored by the messenger,
// shown in the open conversation, and the sessions they reveal or remove.
#include "ChatTestSupport.h"

#include "chat/services/CChatDataManager.h"
#include "host/HostMessenger.h"
#include "sinks/MessengerHostRecords.h"
#include "strings/ResourceStrings.h"

using namespace chatui;

namespace {

WideText Format(int id, const WideText& a, const WideText& b = WideText()) {
    WideText text;
    text.Format(LoadResString(id).c_str(), a.c_str(), b.c_str());
    return text;
}

class GroupLines : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        SignIn();
        env.Log().Clear();
    }
    // A member change as the messenger reports it.
    ns_qumo_messager::qGroupRecord Change(const wchar_t* actorJid, const wchar_t* actorName,
                                          std::vector<ns_qumo_messager::qGroupMember> members) {
        ns_qumo_messager::qGroupRecord record;
        record.texts[0] = actorJid;
        record.texts[1] = actorName;
        record.texts[2] = kLaunch;
        record.texts[3] = L"Launch team";
        record.texts[5] = L"line-1";
        record.count1 = 1700000000;
        record.members = std::move(members);
        return record;
    }
    // The texts of the lines the messenger was asked to store, in order.
    std::vector<std::string> StoredLines() {
        std::vector<std::string> lines;
        for (const HostCallLog::Call& call : env.Log().Calls()) {
            if (call.name == "Messenger.AddLocalSystemMessage") lines.push_back(N(call.args.c_str()));
        }
        return lines;
    }
    static std::string Line(const WideText& session, const WideText& text, int type, const wchar_t* id) {
        return N(session) + ",," + N(text) + "," + std::to_string(type) + ",1," + N(id);
    }
};

}  // namespace

TEST_F(GroupLines, MembersAddedByAnotherUserAreNamedInTheOpenConversation) {
    ScriptedHost* view = dynamic_cast<ScriptedHost*>(chat->OpenSession(kLaunch, 1));
    ASSERT_NE(nullptr, view);
    page->updates.clear();
    ns_qumo_messager::qGroupRecord record = Change(kBen, L"Ben Ortiz", {{kChen, L"Chen Wei", 0}});
    record.members2 = {{L"x@chat.kovrano.test", L"Xu Li", 0}, {L"y@chat.kovrano.test", L"Yara", 0}};
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "GroupMembers", [&](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnGroupMembersRemoved(&record); }));
    const WideText text = Format(11016, L"Ben Ortiz", L"Chen Wei") + L"\n\nXu Li, Yara" + LoadResString(10621);
    EXPECT_EQ(std::vector<std::string>{Line(kLaunch, text, 21, L"line-1")}, StoredLines());
    ASSERT_EQ(1u, view->items.size());
    EXPECT_EQ(N(text), N(view->items[0].body));
    EXPECT_EQ(1, view->items[0].isSystemLine);
    EXPECT_EQ(1700000000, view->items[0].serverTime);
    EXPECT_EQ(std::vector<std::string>{N(kLaunch) + ":5"}, page->updates);
}

TEST_F(GroupLines, OneMemberWhoIsTheActorJoinedByHimself) {
    ns_qumo_messager::qGroupRecord record = Change(kBen, L"Ben Ortiz", {{kBen, L"Ben Ortiz", 0}});
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "GroupMembers", [&](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnGroupMembersRemoved(&record); }));
    EXPECT_EQ(std::vector<std::string>{Line(kLaunch, Format(11014, L"Ben Ortiz"), 21, L"line-1")}, StoredLines());
    // The group was not open: its row is revealed instead.
    EXPECT_NE(page->calls.end(), std::find(page->calls.begin(), page->calls.end(), "reveal " + N(kLaunch) + ",0"));
    // A single member without a JID writes nothing.
    env.Log().Clear();
    record = Change(kBen, L"Ben Ortiz", {{L"", L"Nobody", 0}});
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "GroupMembers", [&](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnGroupMembersRemoved(&record); }));
    EXPECT_TRUE(StoredLines().empty());
}

TEST_F(GroupLines, BeingRemovedFromTheOpenGroupShowsABannerAndDropsTheSessionAfterward) {
    ASSERT_NE(nullptr, chat->OpenSession(kLaunch, 1));
    ns_qumo_messager::qGroupRecord record = Change(kBen, L"Ben Ortiz", {{kAda, L"Ada Lind", 0}});
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "GroupMembers", [&](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnGroupMembersChanged(&record); }));
    EXPECT_EQ(std::vector<std::string>{Line(kLaunch, Format(11009, L"Ben Ortiz"), 22, L"line-1")}, StoredLines());
    EXPECT_EQ(std::vector<std::string>{N(Format(2642, L"Launch team")) + "|10000|2"}, page->banners);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.DeleteSession"));
    EXPECT_NE(nullptr, page->View(kLaunch));
    env.PumpPending();  // RemovedFromViewedGroup
    EXPECT_TRUE(env.Log().WasCalled("Messenger.DeleteSession"));
    EXPECT_EQ(nullptr, page->View(kLaunch));
    EXPECT_TRUE(chat->GetCurrentSessionId().IsEmpty());
}

TEST_F(GroupLines, BeingRemovedFromAGroupNotOnScreenDeletesItAtOnce) {
    ns_qumo_messager::qGroupRecord record = Change(kBen, L"Ben Ortiz", {{kAda, L"Ada Lind", 0}});
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "GroupMembers", [&](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnGroupMembersChanged(&record); }));
    EXPECT_TRUE(env.Log().WasCalled("Messenger.DeleteSession"));
    EXPECT_TRUE(page->banners.empty());
}

TEST_F(GroupLines, RenamesTakeTheChannelOrChatSentence) {
    ns_qumo_messager::IQumoMessenger* messenger = &env.App().Messenger();
    struct Case {
        const wchar_t* group;
        const wchar_t* actor;
        int string;  // with the new name, after the actor's name for others
    };
    const Case cases[] = {
        {kLaunch, kBen, 11496},
        {kGuild, kBen, 199},
        {kLaunch, kAda, 11497},
        {kGuild, kAda, 198},
    };
    for (const Case& c : cases) {
        env.Log().Clear();
        page->updates.clear();
        ns_qumo_messager::qGroupRecord record = Change(c.actor, L"Ben Ortiz", {});
        record.texts[2] = c.group;
        ASSERT_TRUE(env.App().RaiseMessengerEvent(
            "GroupUpdated", [&](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnGroupUpdated(&record); }));
        const WideText name = messenger->GetGroup(c.group)->GetName();
        const WideText text = c.actor == kBen ? Format(c.string, L"Ben Ortiz", name) : Format(c.string, name);
        EXPECT_EQ(std::vector<std::string>{Line(c.group, text, 24, L"line-1")}, StoredLines()) << c.string;
        EXPECT_EQ(std::vector<std::string>{N(c.group) + ":2"}, page->updates) << c.string;
    }
    // A group the messenger does not know gets no line.
    env.Log().Clear();
    page->updates.clear();
    ns_qumo_messager::qGroupRecord record = Change(kBen, L"Ben Ortiz", {});
    record.texts[2] = L"gone@conference.kovrano.test";
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "GroupUpdated", [&](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnGroupUpdated(&record); }));
    EXPECT_TRUE(StoredLines().empty());
    EXPECT_TRUE(page->updates.empty());
}

TEST_F(GroupLines, DescriptionChangesNameWhoChangedItOrOnlyRefresh) {
    struct Case {
        int changeKind;
        const wchar_t* actor;
        int string;  // 0: no line
    };
    const Case cases[] = {
        {0, kBen, 0},
        {1, kBen, 15391},
        {2, kAda, 15395},
        {3, kBen, 15393},
    };
    for (const Case& c : cases) {
        env.Log().Clear();
        page->updates.clear();
        ns_qumo_messager::qGroupRecord record = Change(c.actor, L"Ben Ortiz", {});
        record.texts[3] = L"Plans for the launch";
        record.pair = c.changeKind;
        ASSERT_TRUE(env.App().RaiseMessengerEvent(
            "GroupInfo", [&](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnGroupInfoChanged(0, &record); }));
        std::vector<std::string> lines;
        std::vector<std::string> updates = {N(kLaunch) + ":2"};
        if (c.string) {
            WideText text = LoadResString(c.string);
            text.Replace(L"%s", (c.actor == kAda ? LoadResString(8619) : WideText(L"Ben Ortiz")).c_str());
            lines.push_back(Line(kLaunch, text + L" Plans for the launch", 26, L""));
            updates.push_back(N(kLaunch) + ":2");  // the line's own refresh, then the dispatcher's
        }
        EXPECT_EQ(lines, StoredLines()) << c.changeKind;
        EXPECT_EQ(updates, page->updates) << c.changeKind;
    }
}

TEST_F(GroupLines, HandingOverAGroupBeingLeftLeavesItWithoutALine) {
    NotificationLog log;
    log.Listen({NotifyCode::BuddyChanged});
    ns_qumo_messager::qGroupRecord record = Change(kAda, L"Ada Lind", {{kChen, L"Chen Wei", 0}});
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "GroupMembers", [&](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnGroupMembersListed(&record); }));
    // The owner's handover reaches the chat without a line id.
    EXPECT_EQ(std::vector<std::string>{Line(kLaunch, Format(11493, L"Ada Lind", L"Chen Wei"), 24, L"")},
              StoredLines());
    EXPECT_EQ((std::vector<NotifyCode>{NotifyCode::BuddyChanged, NotifyCode::BuddyChanged}), log.events);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.LeaveGroup"));

    env.Log().Clear();
    log.events.clear();
    GetChatDataManager()->AddPendingId(kLaunch);
    ASSERT_TRUE(env.App().RaiseMessengerEvent(
        "GroupMembers", [&](ns_qumo_messager::IQumoMessengerUI& ui) { ui.OnGroupMembersListed(&record); }));
    EXPECT_TRUE(StoredLines().empty());
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(std::wstring(kLaunch), env.Log().ArgsOf("Messenger.LeaveGroup"));
    EXPECT_FALSE(GetChatDataManager()->HasPendingId(kLaunch));
}
