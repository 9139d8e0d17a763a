// What the contacts page asks the host: the messenger's contact groups, the
// company directory, room systems, the directory's loading, contact changes
// and their answers, the shipped sample's contacts-page data, and the host
// API's directory switches, contacts integration and PBX directory.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "host/HostEnvironment.h"
#include "sinks/IQumoMessengerUI.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
using TextList = std::vector<Text>;

constexpr int64_t kNow = 1765540000;
const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kOmar[] = L"omar.farouk@chat.kovrano.test";

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

// The messenger events the contacts page hears, as "kind:..." lines.
class ContactsSink : public ns_qumo_messager::IQumoMessengerUI {
public:
    void OnMessengerConnectState(int32_t state) override { events.push_back("state:" + std::to_string(state)); }
    void OnBuddyEventA(INT_PTR ids) override {
        std::string line = "buddies:";
        if (ids)
            for (const Text& id : *reinterpret_cast<const std::vector<Text>*>(ids)) line += N(id) + ",";
        events.push_back(line);
    }
    void OnBuddyEventC(INT_PTR id) override { events.push_back("buddy:" + N(*reinterpret_cast<const Text*>(id))); }
    void OnSessionRemoved(const Text& id, int32_t) override { events.push_back("removed:" + N(id)); }
    void OnMessageTextEvent(const Text&, INT_PTR) override { events.push_back("requests"); }
    void OnSessionMembersRaw(const void* record) override {
        const auto& a = *static_cast<const HostPersonalGroupAnswer*>(record);
        std::string line = "group:" + std::to_string(a.resultKind) + ":" + N(a.requestId) + ":" + N(a.groupId) + ":";
        for (const auto& m : a.members) line += N(m.id) + "=" + std::to_string(m.status) + ",";
        events.push_back(line);
    }
    std::vector<std::string> events;
};

class HostContacts : public ::testing::Test {
protected:
    HostContacts() : env(HostSampleData::Shipped(kNow)) {}
    void SetUp() override { M().SetUISink(&sink); }
    HostMessenger& M() { return env.App().Messenger(); }
    HostApp& App() { return env.App(); }
    static TextList Members(IHostBuddyGroup* group) {
        TextList out;
        for (int i = 0; group && i < group->GetMemberCount(); ++i) out.push_back(group->GetMemberAt(i));
        return out;
    }
    static bool Has(const TextList& list, const wchar_t* id) { return std::find(list.begin(), list.end(), id) != list.end(); }

    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env;
    ContactsSink sink;
};

TEST_F(HostContacts, TheSampleListsTypedGroupsThenTheUsersOwnGroups) {
    ASSERT_EQ(M().GetBuddyGroupCount(), 5);
    struct Expect {
        int type;
        const wchar_t* name;
    } expected[] = {{1, L"Colleagues"}, {61, L"Kept apart"}, {0, L"Contacts"}, {500, L"Launch reviewers"},
                    {500, L"Coffee club"}};
    for (int i = 0; i < 5; ++i) {
        IHostBuddyGroup* group = M().GetBuddyGroupAt(i);
        ASSERT_NE(group, nullptr) << i;
        EXPECT_EQ(group->GetType(), expected[i].type) << i;
        EXPECT_EQ(group->GetGroupName(), Text(expected[i].name)) << i;
        Text id, jid;
        group->GetGroupId(id);
        group->GetGroupJid(jid);
        EXPECT_FALSE(id.IsEmpty()) << i;
        // Only the user's own groups have a conversation.
        EXPECT_EQ(jid.IsEmpty(), expected[i].type != 500) << i;
    }
    EXPECT_EQ(M().GetBuddyGroupAt(5), nullptr);
    EXPECT_EQ(M().GetBuddyGroupAt(-1), nullptr);
    // The contacts group holds every sample contact and Omar, whose request
    // is still pending.
    const TextList contacts = Members(M().GetDefaultBuddyGroup());
    EXPECT_EQ(contacts.size(), App().Data().contacts.size() + 1);
    EXPECT_TRUE(Has(contacts, kOmar));
    IHostBuddy* omar = M().GetDefaultBuddyGroup()->GetBuddyAt(static_cast<int>(contacts.size()) - 1);
    ASSERT_NE(omar, nullptr);
    EXPECT_EQ(omar->IsPending(), 1);
    EXPECT_EQ(M().IsInContactList(kOmar, 1, 1), 0);
    EXPECT_EQ(M().IsInContactList(kBen, 1, 1), 1);
}

TEST_F(HostContacts, GroupsAreFoundByIdOrJidInAnyCase) {
    IHostBuddyGroup* coffee = M().GetBuddyGroupAt(4);
    Text jid;
    coffee->GetGroupJid(jid);
    EXPECT_EQ(M().FindCustomGroup(L"PERSONAL-GROUP-2"), coffee);
    EXPECT_EQ(M().FindCustomGroup(jid.MakeUpper()), coffee);
    EXPECT_EQ(M().FindBuddyGroup(L"personal-group-2"), coffee);
    EXPECT_EQ(M().FindBuddyGroup(L"BUDDYGROUP-1"), M().GetBuddyGroupAt(0));
    // A typed group is no custom group; nothing is found for nothing.
    EXPECT_EQ(M().FindCustomGroup(L"buddygroup-1"), nullptr);
    EXPECT_EQ(M().FindCustomGroup(Text()), nullptr);
    EXPECT_EQ(M().FindBuddyGroup(L"nope"), nullptr);
}

TEST_F(HostContacts, ExpandedFlagsAreKeptPerCaptionInAnyCase) {
    for (const wchar_t* caption : {L"Starred", L"contacts", L"Launch reviewers", L"COFFEE CLUB"})
        EXPECT_EQ(M().IsGroupExpanded(caption), 1) << N(caption);
    EXPECT_EQ(M().IsGroupExpanded(L"Company directory"), 0);
    M().SetGroupExpanded(L"Company Directory", 1);
    M().SetGroupExpanded(L"starred", 0);
    EXPECT_EQ(M().IsGroupExpanded(L"company directory"), 1);
    EXPECT_EQ(M().IsGroupExpanded(L"Starred"), 0);
    EXPECT_EQ(M().IsGroupExpanded(Text()), 0);
}

TEST_F(HostContacts, TheCompanyDirectoryAndRoomSystemsComeFromTheSample) {
    std::set<Text> company;
    M().GetCompanyBuddyIds(company);
    ASSERT_EQ(company.size(), 30u);
    for (const Text& id : company) {
        IHostBuddy* colleague = M().FindBuddy(id, 0, 0);
        ASSERT_NE(colleague, nullptr) << N(id);
        EXPECT_FALSE(colleague->GetEmail().IsEmpty()) << N(id);
        EXPECT_FALSE(colleague->GetSecondLine().IsEmpty()) << N(id);
        EXPECT_EQ(M().IsInContactList(id, 1, 1), 0) << N(id);
    }
    TextList rooms;
    M().GetRoomSystems(rooms);
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(M().FindBuddy(rooms[0], 0, 0)->GetDisplayName(), Text(L"Harbour Room"));
    EXPECT_EQ(M().IsLargeDirectory(), 0);
    EXPECT_EQ(App().IsDirectoryModeA(), 0);
    EXPECT_EQ(App().IsCompanyDirectoryEnabled(), 1);
    EXPECT_EQ(App().IsGroup50Enabled(), 0);
    EXPECT_EQ(M().GetChatMode(), 1);
    EXPECT_EQ(M().GetAddContactCapability(), 1);
    EXPECT_FALSE(M().FindBuddy(kBen, 0, 0)->GetPersonalNote().IsEmpty());
}

// The directory's id set is kept between calls and follows colleagues added
// and removed; an earlier answer in the caller's set is replaced.
TEST_F(HostContacts, TheCompanyIdsFollowTheDirectory) {
    std::set<Text> company = {L"stale@x"};
    M().GetCompanyBuddyIds(company);
    ASSERT_EQ(company.size(), 30u);
    EXPECT_EQ(company.count(L"stale@x"), 0u);
    ns_qumo_messager::qBuddyInfo added;
    added.jid = L"new.colleague@kovrano.test";
    added.name = L"New Colleague";
    env.App().MutableData().company.push_back(added);
    M().GetCompanyBuddyIds(company);
    EXPECT_EQ(company.size(), 31u);
    EXPECT_EQ(company.count(added.jid), 1u);
    EXPECT_EQ(M().FindBuddy(L"NEW.colleague@kovrano.test", 0, 0)->GetDisplayName(), added.name);
    env.App().MutableData().company.erase(env.App().MutableData().company.begin());
    M().GetCompanyBuddyIds(company);
    EXPECT_EQ(company.size(), 30u);
    EXPECT_EQ(company.count(added.jid), 1u);
}

TEST_F(HostContacts, TheSampleChannelsCarryTheirMarks) {
    IHostGroup* news = M().GetGroup(L"channel-news@conference.kovrano.test");
    IHostGroup* security = M().GetGroup(L"channel-security@conference.kovrano.test");
    IHostGroup* design = M().GetGroup(L"channel-design@conference.kovrano.test");
    ASSERT_TRUE(news && security && design);
    EXPECT_EQ(news->IsChannel() + security->IsChannel() + design->IsChannel(), 3);
    EXPECT_EQ(news->GetMemberCount(), 25);
    TextList admins;
    news->GetAdmins(admins);
    EXPECT_EQ(admins.size(), 2u);
    EXPECT_FALSE(news->GetOwnerJid().IsEmpty());
    EXPECT_EQ(news->IsPublicChannel(), 1);
    EXPECT_EQ(security->IsE2EChannel(), 1);
    EXPECT_EQ(design->IsE2EChannel() + design->IsPublicChannel() + design->IsExcludedFromChannelList(), 0);
    // Starring a channel that has no conversation is kept as its option.
    EXPECT_EQ(M().GetSessionOption(L"CHANNEL-NEWS@conference.kovrano.test"), 1);
    EXPECT_EQ(M().GetSessionOption(L"channel-security@conference.kovrano.test"), 0);
    EXPECT_EQ(M().SetSessionOption(L"channel-security@conference.kovrano.test", 1), 1);
    EXPECT_EQ(M().GetSessionOption(L"channel-security@conference.kovrano.test"), 1);
    EXPECT_EQ(M().SetSessionOption(L"no-such-channel", 1), 0);
}

TEST_F(HostContacts, RequestsAndChangesAreRecordedAndAnswered) {
    EXPECT_EQ(M().RequestDirectory(), 1);
    EXPECT_TRUE(sink.events.empty());
    timers.Advance(100);
    EXPECT_EQ(sink.events, std::vector<std::string>{"state:0"});
    sink.events.clear();

    EXPECT_EQ(M().RequestGroupMembers(Text()), 1);
    EXPECT_EQ(M().RefreshBuddies({kBen}), 1);
    EXPECT_EQ(M().ResendBuddyRequest(kOmar, L"AutoAccept"), 1);
    EXPECT_EQ(M().ResendContactInvitation(L"omar.farouk@kovrano.test"), 1);
    EXPECT_EQ(M().ResendContactInvitation(Text()), 0);
    EXPECT_EQ(env.Log().ArgsOf("Messenger.ResendBuddyRequest"), std::wstring(kOmar) + L",AutoAccept");

    // Removing a contact: it leaves the list, the removal event follows;
    // a second removal fails and the entry removal takes its place.
    const wchar_t kDana[] = L"dana.kim@chat.kovrano.test";
    EXPECT_EQ(M().IsRemovableContact(kDana), 1);
    auto listsDana = [&] {
        const TextList contacts = Members(M().GetDefaultBuddyGroup());
        return std::any_of(contacts.begin(), contacts.end(), [&](const Text& id) { return id.CompareNoCase(kDana) == 0; });
    };
    EXPECT_TRUE(listsDana());
    Text out;
    EXPECT_EQ(M().RemoveBuddy(kDana, out), 1);
    EXPECT_EQ(sink.events, std::vector<std::string>{"removed:dana.kim@chat.kovrano.test"});
    EXPECT_EQ(M().IsInContactList(kDana, 1, 1), 0);
    EXPECT_FALSE(listsDana()) << "the contacts group lists Dana no more";
    EXPECT_EQ(M().RemoveBuddy(kDana, out), 0);
    EXPECT_EQ(M().RemoveBuddyEntry(kDana), 1);
    EXPECT_EQ(M().RemoveBuddyEntry(L"nobody@x"), 0);
    // A robot is no removable contact; nobody is in the unused group 50.
    EXPECT_EQ(M().IsRemovableContact(L"pollbot@bots.kovrano.test"), 0);
    EXPECT_EQ(M().IsInExtendedGroup(kBen), 0);
}

TEST_F(HostContacts, AddingByEmailInvitesAndReadsTheDirectorysFlags) {
    EXPECT_EQ(M().InviteByEmail(L"zed@elsewhere.test"), 1);
    EXPECT_EQ(M().InviteByEmail(Text()), 0);
    M().inviteByEmailAnswer = 0;
    EXPECT_EQ(M().InviteByEmail(L"zed@elsewhere.test"), 0);
    EXPECT_EQ(env.Log().Count("Messenger.InviteByEmail"), 3);
    EXPECT_EQ(N(M().GetInvitationText()), N(M().invitationText));
    EXPECT_FALSE(M().GetInvitationText().IsEmpty());

    // A directory entry marked blocked says so; a contact marked excluded
    // is of the excluded kind.
    HostSampleData::DirectoryContact blocked;
    blocked.id = L"vera@chat.kovrano.test";
    blocked.email = L"vera@kovrano.test";
    blocked.directoryBlocked = 1;
    M().Data().directory.push_back(blocked);
    M().SearchDirectory(L"vera@kovrano.test");
    IHostBuddyDirectory* directory = M().GetBuddyDirectory();
    ASSERT_NE(directory, nullptr);
    ASSERT_EQ(directory->GetCount(), 1);
    EXPECT_EQ(directory->GetAt(0)->IsDirectoryBlocked(), 1);
    IHostBuddy* ben = M().FindBuddy(kBen, 0, 0);
    ASSERT_NE(ben, nullptr);
    EXPECT_EQ(ben->IsDirectoryBlocked(), 0);
    EXPECT_EQ(ben->IsExcludedKind(), 0);
    // Addresses name the contacts and directory entries that have them.
    TextList ids;
    EXPECT_EQ(M().ResolveBuddyIds(L"BEN.ORTIZ@kovrano.test", ids), 1);
    EXPECT_EQ(ids, TextList{kBen});
}

TEST_F(HostContacts, PresenceChangesAndRequestChangesReachTheModule) {
    EXPECT_TRUE(M().ChangePresence(L"ALMA.AALTO@chat.kovrano.test", 4));
    EXPECT_EQ(M().FindBuddy(L"alma.aalto@chat.kovrano.test", 0, 0)->GetPresence(), 4);
    EXPECT_FALSE(M().ChangePresence(L"nobody@x", 1));
    M().RaiseContactRequestsChanged();
    EXPECT_EQ(sink.events,
              (std::vector<std::string>{"buddies:alma.aalto@chat.kovrano.test,", "buddy:alma.aalto@chat.kovrano.test", "requests"}));
}

TEST_F(HostContacts, RemovingMembersFromACustomGroupIsAnsweredAsKindFour) {
    Text jid, change;
    M().FindCustomGroup(L"personal-group-2")->GetGroupJid(jid);
    M().MoveContactsFromGroup({L"HANA.sato@chat.kovrano.test", L"nobody@x"}, jid, change);
    EXPECT_EQ(change, Text(L"personal-group-2"));
    EXPECT_EQ(Members(M().FindCustomGroup(L"personal-group-2")),
              (TextList{kBen, L"ivan.petrov@chat.kovrano.test"}));
    timers.Advance(100);
    EXPECT_EQ(sink.events,
              std::vector<std::string>{"group:4:personal-group-2:personal-group-2:hana.sato@chat.kovrano.test=1,"});
}

TEST_F(HostContacts, TheIntegrationDirectoryHearsListenersUntilTheyLeave) {
    struct Listener : ns_3rd_contacts_integration::IContactsIntegrationEventListener {
        using Contact = ns_3rd_contacts_integration::IntegrationContact;
        void OnContactsLoaded(int, const ns_3rd_contacts_integration::IntegrationContactList& list) override {
            heard.push_back("loaded:" + std::to_string(list.size()));
        }
        void OnContactAdded(int, const Text&, const Contact& c) override { heard.push_back("added:" + N(c.id)); }
        void OnContactUpdated(int, const Text&, const Contact& c) override { heard.push_back("updated:" + N(c.id)); }
        bool IsContactBefore(const Contact&, const Contact&) override { return false; }
        int OnContactsCleared() override { return 7; }
        std::vector<std::string> heard;
    } listener;
    auto* directory = App().GetContactsIntegrationDirectory();
    ASSERT_NE(directory, nullptr);
    directory->AddListener(&listener);
    directory->AddListener(&listener);
    HostContactsServices& services = App().ContactsServices();
    services.RaiseLoaded(1, {{L"c0", nullptr}});
    services.RaiseAdded(1, L"ctx", {L"c1", nullptr});
    services.RaiseUpdated(0, L"ctx", {L"c2", nullptr});
    EXPECT_EQ(services.RaiseCleared(), std::vector<int>{7});
    directory->RemoveListener(&listener);
    services.RaiseLoaded(1, {});
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"loaded:1", "added:c1", "updated:c2"}));
    // Nullable getters, the PBX directory and the account's sources.
    services.pbxNumbers[L"ben.ortiz@chat.kovrano.test"] = L"+1 555 0190";
    Text number;
    EXPECT_TRUE(App().GetPbxDirectory()->FindNumber(L"BEN.ortiz@chat.kovrano.test", number));
    EXPECT_EQ(number, Text(L"+1 555 0190"));
    services.sources[1] = 1;
    EXPECT_EQ(App().QueryContactsIntegrationSource(2), 1);
    EXPECT_EQ(App().QueryContactsIntegrationSource(4), 0);
    App().SetServiceAvailable(HostService::ContactsIntegration, false);
    App().SetServiceAvailable(HostService::PbxDirectory, false);
    App().SetServiceAvailable(HostService::Capabilities, false);
    EXPECT_EQ(App().GetContactsIntegrationDirectory(), nullptr);
    EXPECT_EQ(App().GetPbxDirectory(), nullptr);
    EXPECT_EQ(App().GetHostCapabilities(), nullptr);
}

}  // namespace
