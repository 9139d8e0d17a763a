// The contacts page's three data models: what they keep, reset and look up.
#include "ContactsModelFixture.h"

#include "chat/services/IPTUIChatManager.h"
#include "contacts/CContactsChannelModel.h"
#include "contacts/CContactsDetailModel.h"
#include "contacts/CContactsDirectoryModel.h"
#include "contacts/CLocalGroupBase.h"
#include "registry/CPTUIManager.h"

namespace {

using namespace contactstest;

class DirectoryModel : public ContactsModelFixture {};

// A chat UI manager that answers chat availability as told.
class ChatSwitch : public IPTUIChatManager {
public:
    bool IsChatUnavailable() override { return unavailable; }
    int GetUnreadRequestCount(int kind) override { return kind == 1 ? 7 : -1; }
    bool unavailable = true;
};

TEST_F(DirectoryModel, TheLocalGroupsAreMadeOnceAndReloadedWhenAsked) {
    AddColleague(L"a@x", L"Ann");
    CContactsDirectoryModel model;
    CCompanyGroup* company = model.GetCompanyGroup(0);
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->GetMemberCount(), 1);
    AddColleague(L"b@x", L"Bo");
    EXPECT_EQ(model.GetCompanyGroup(0), company);
    EXPECT_EQ(company->GetMemberCount(), 1);
    EXPECT_EQ(model.GetCompanyGroup(1)->GetMemberCount(), 2);
    CStarredGroup* starred = model.GetStarredGroup(0);
    EXPECT_NE(starred, nullptr);
    EXPECT_EQ(model.GetStarredGroup(1), starred);
    EXPECT_NE(model.GetRoomSystemGroup(0), nullptr);
}

TEST_F(DirectoryModel, TheCompanyAndRequestGroupsExistOnlyWhereTheirRulesAllow) {
    CContactsDirectoryModel model;
    // Directory mode A hides the company directory unless it is enabled.
    Data().contactsPage.directoryModeA = 1;
    Data().contactsPage.companyDirectory = 0;
    EXPECT_EQ(model.GetCompanyGroup(0), nullptr);
    Data().contactsPage.companyDirectory = 1;
    EXPECT_NE(model.GetCompanyGroup(0), nullptr);
    // The request group shows only while chat is disabled.
    ChatSwitch chat;
    IPTUIChatManager* real = registry->ReplaceChatUIManager(&chat);
    EXPECT_NE(model.GetRequestGroup(0), nullptr);
    EXPECT_EQ(GetUnreadRequestCount(), 7);
    CContactsDirectoryModel other;
    chat.unavailable = false;
    EXPECT_EQ(other.GetRequestGroup(0), nullptr);
    registry->ReplaceChatUIManager(nullptr);
    EXPECT_EQ(other.GetRequestGroup(0), nullptr);
    EXPECT_EQ(GetUnreadRequestCount(), 0);
    registry->ReplaceChatUIManager(real);
    // Without host API there is no company group either.
    registry->SetHostAppAPI(nullptr);
    CContactsDirectoryModel third;
    EXPECT_EQ(third.GetCompanyGroup(0), nullptr);
    registry->SetHostAppAPI(&host);
}

TEST_F(DirectoryModel, ResetDropsTheStateButKeepsHoverSubscriptionAndIntegrationKey) {
    CContactsDirectoryModel model;
    EXPECT_EQ(model.IsRebuildPending(), 1);
    const Text key = model.GetIntegrationKey();
    EXPECT_EQ(key.GetLength(), 38);  // a braced GUID
    EXPECT_EQ(model.GetIntegrationKey(), key);
    model.GetSectionState(L"g1")->shown = 100;
    model.RememberRequest(L"r1", 4);
    model.AddPendingGroups(Texts({L"g1", L"g2", L"g1"}));
    EXPECT_EQ(model.GetPendingGroups().size(), 2u);
    model.SetSelectedKey(L"row");
    model.SetSelectedBuddyKey(L"buddy");
    model.SetHoveredKey(L"hover");
    model.SetLastSubscription(Texts({L"a@x"}));
    model.SetLoaded(1);
    model.SetSortCompany(1);
    model.SetRebuildPending(0);
    model.GetStarredGroup(0);

    model.Reset();
    EXPECT_EQ(model.FindSectionState(L"g1"), nullptr);
    EXPECT_EQ(model.TakeRequestKind(L"r1"), 0);
    EXPECT_TRUE(model.GetPendingGroups().empty());
    EXPECT_TRUE(model.GetSelectedKey().IsEmpty());
    EXPECT_TRUE(model.GetSelectedBuddyKey().IsEmpty());
    EXPECT_EQ(model.IsLoaded() + model.GetSortCompany(), 0);
    EXPECT_EQ(model.IsRebuildPending(), 1);
    EXPECT_EQ(model.GetHoveredKey(), Text(L"hover"));
    EXPECT_EQ(model.GetLastSubscription(), Texts({L"a@x"}));
    EXPECT_EQ(model.GetIntegrationKey(), key);
}

TEST_F(DirectoryModel, SectionStatesAreMadeOnDemandAndTheIntegrationsCarriesItsFlags) {
    CContactsDirectoryModel model;
    EXPECT_EQ(model.GetSectionState(Text()), nullptr);
    EXPECT_EQ(model.FindSectionState(L"g"), nullptr);
    ContactsSectionState* state = model.GetSectionState(L"g");
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->groupId, Text(L"g"));
    EXPECT_EQ(state->shown + state->total, 0u);
    EXPECT_EQ(model.FindSectionState(L"g"), state);
    EXPECT_EQ(dynamic_cast<ContactsIntegrationSectionState*>(state), nullptr);
    auto* integration =
        dynamic_cast<ContactsIntegrationSectionState*>(model.GetSectionState(model.GetIntegrationKey()));
    ASSERT_NE(integration, nullptr);
    EXPECT_EQ(integration->loadMoreRequested + integration->loaded + integration->expanded, 0);
}

TEST_F(DirectoryModel, CustomGroupRecordsNeedTypeIdAndJidAndAreFoundWithoutCase) {
    Data().personalGroups.push_back({L"pg-1", L"Coffee club", {}, L"pg-1@groups"});
    Data().personalGroups.push_back({L"pg-2", L"No jid", {}, L""});
    AddBuddyGroup(L"typed", 0, {});
    CContactsDirectoryModel model;
    IHostBuddyGroup* typed = Messenger().GetBuddyGroupAt(0);
    IHostBuddyGroup* coffee = Messenger().GetBuddyGroupAt(1);
    IHostBuddyGroup* noJid = Messenger().GetBuddyGroupAt(2);
    EXPECT_EQ(model.RegisterCustomGroup(typed), nullptr);
    EXPECT_EQ(model.RegisterCustomGroup(noJid), nullptr);
    EXPECT_EQ(model.RegisterCustomGroup(nullptr), nullptr);
    CustomGroupRecord* record = model.RegisterCustomGroup(coffee);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->groupName, Text(L"Coffee club"));
    // A registered group takes its current jid and name again.
    Data().personalGroups[0].name = L"Tea club";
    Data().personalGroups[0].jid = L"pg-1@other";
    EXPECT_EQ(model.RegisterCustomGroup(coffee), record);
    EXPECT_EQ(record->groupName, Text(L"Tea club"));
    EXPECT_EQ(record->groupJid, Text(L"pg-1@other"));
    EXPECT_EQ(model.GetCustomGroupRecords().size(), 1u);
    EXPECT_EQ(model.FindCustomGroupRecord(L"PG-1"), record);
    EXPECT_EQ(model.FindCustomGroupRecord(Text()), nullptr);
    CustomGroupRecord stranger;
    model.RemoveCustomGroupRecord(&stranger);
    model.RemoveCustomGroupRecord(nullptr);
    EXPECT_EQ(model.FindCustomGroupRecord(L"pg-1"), record);
    model.RemoveCustomGroupRecord(record);
    EXPECT_EQ(model.FindCustomGroupRecord(L"pg-1"), nullptr);
}

TEST_F(DirectoryModel, ARememberedRequestKeepsItsFirstKindAndIsTakenOnce) {
    CContactsDirectoryModel model;
    model.RememberRequest(L"r1", 4);
    model.RememberRequest(L"r1", 2);
    model.RememberRequest(Text(), 5);
    EXPECT_EQ(model.TakeRequestKind(Text()), 0);
    EXPECT_EQ(model.TakeRequestKind(L"R1"), 0);  // request ids are exact
    EXPECT_EQ(model.TakeRequestKind(L"r1"), 4);
    EXPECT_EQ(model.TakeRequestKind(L"r1"), 0);
}

TEST(ChannelModel, ResetAsksForAReloadAndKeepsTheHoveredChannel) {
    CContactsChannelModel model;
    EXPECT_EQ(model.reloadNeeded, 0);
    model.currentChannelId = L"c1";
    model.hoveredChannelId = L"c2";
    model.pendingAdded.insert(L"a");
    model.pendingUpdated.insert(L"u");
    model.pendingRemoved.insert(L"r");
    model.Reset();
    EXPECT_EQ(model.reloadNeeded, 1);
    EXPECT_TRUE(model.currentChannelId.IsEmpty());
    EXPECT_TRUE(model.pendingAdded.empty() && model.pendingUpdated.empty() && model.pendingRemoved.empty());
    EXPECT_EQ(model.hoveredChannelId, Text(L"c2"));
}

class DetailModel : public ContactsModelFixture {
protected:
    // A channel of `members` owned by `owner` with `admins`.
    void AddChannel(const wchar_t* id, TextList members, const wchar_t* owner, TextList admins) {
        ns_qumo_messager::qGroupInfo group;
        group.id = id;
        group.name = id;
        group.isChannel = 1;
        group.members = std::move(members);
        group.ownerJid = owner;
        group.admins = std::move(admins);
        Data().groups.push_back(group);
    }
};

TEST_F(DetailModel, ChannelMembersListManagersFirstEachPartByNameAndEveryoneOnce) {
    Data().user.jid = L"me@x";
    AddContact(L"me@x", L"Me");
    AddContact(L"owner@x", L"zed owner");
    AddContact(L"admin@x", L"Bea admin");
    AddContact(L"cat@x", L"cat");
    AddContact(L"al@x", L"", L"Al@x");  // no name: its e-mail
    AddChannel(L"ch", Texts({L"cat@x", L"owner@x", L"al@x", L"admin@x", L"me@x", L"stranger@x", L"CAT@x"}),
               L"OWNER@x", Texts({L"admin@x", L"owner@x"}));
    CContactsDetailModel model;
    model.SetChannelId(L"ch");
    // The user is no manager here: the group does not report the user as
    // owner or administrator.
    EXPECT_EQ(model.channelMemberJids,
              Texts({L"admin@x", L"owner@x", L"al@x", L"cat@x", L"me@x", L"stranger@x"}));
    EXPECT_TRUE(IsChannelManager(Messenger().GetGroup(L"ch"), L"Owner@x", L"me@x"));
    EXPECT_FALSE(IsChannelManager(Messenger().GetGroup(L"ch"), L"me@x", L"me@x"));
    EXPECT_EQ(log.ArgsOf("GroupMemberReader.LoadMembers"), std::wstring(L"ch"));
    EXPECT_EQ(model.GetMemberBuddyAt(model.channelMemberJids, 0)->GetJid(), Text(L"admin@x"));
    EXPECT_EQ(model.GetMemberBuddyAt(model.channelMemberJids, 6), nullptr);
    EXPECT_EQ(model.GetMemberBuddyAt(model.channelMemberJids, -1), nullptr);

    // The user named the owner or an administrator is a manager even when
    // the group's own flags for the user answer 0.
    AddChannel(L"owned", Texts({L"me@x"}), L"me@x", {});
    AddChannel(L"run", Texts({L"me@x"}), L"", Texts({L"ME@x"}));
    Data().user.jid = L"someone-else@x";
    EXPECT_TRUE(IsChannelManager(Messenger().GetGroup(L"owned"), L"me@x", L"me@x"));
    EXPECT_TRUE(IsChannelManager(Messenger().GetGroup(L"run"), L"me@x", L"me@x"));
}

TEST_F(DetailModel, TheSameIdInAnotherCaseNeitherStoresNorReloads) {
    AddContact(L"al@x", L"Al");
    AddChannel(L"ch", Texts({L"al@x"}), L"", {});
    CContactsDetailModel model;
    model.SetChannelId(L"ch");
    ASSERT_EQ(model.channelMemberJids.size(), 1u);
    model.channelMemberJids.clear();
    model.SetChannelId(L"CH");
    EXPECT_EQ(model.channelId, Text(L"ch"));
    EXPECT_TRUE(model.channelMemberJids.empty());
    model.SetContactJid(L"al@x");
    model.SetContactJid(L"AL@X");
    EXPECT_EQ(model.contactJid, Text(L"al@x"));
    EXPECT_EQ(model.FindShownBuddy()->GetJid(), Text(L"al@x"));
    EXPECT_EQ(model.FindShownChannel()->GetId(), Text(L"ch"));
    model.SetContactJid(L"nobody@x");
    EXPECT_EQ(model.FindShownBuddy(), nullptr);
}

TEST_F(DetailModel, AnUnknownChannelOrNoMessengerLeavesTheListAsItWas) {
    CContactsDetailModel model;
    TextList list = Texts({L"kept"});
    model.LoadChannelMembers(L"nochannel", list);
    model.LoadChannelMembers(Text(), list);
    EXPECT_EQ(list, Texts({L"kept"}));
    AddChannel(L"ch", Texts({L"a@x"}), L"", {});
    host.SetServiceAvailable(HostService::Messenger, false);
    model.LoadChannelMembers(L"ch", list);
    EXPECT_EQ(list, Texts({L"kept"}));
    model.channelId = L"ch";
    EXPECT_EQ(model.FindShownChannel(), nullptr);
}

}  // namespace
