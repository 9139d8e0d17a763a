// The info side panel's controller: which sections a conversation gets and
// in what order, the member rows (admins first, at most 20), the options
// each role is offered, the shared-file keys and the keyboard. The rows are
// the panel's plain records until the conversation view paints them, so
// the tests read them back from the panel.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/services/ChatPayloads.h"
#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/conversation/info/ChatInfoMoreOption.h"
#include "chat/page/CChatAllFilesController.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/CChatMsgInfoModel.h"
#include "CRichEditUI.h"
#include "chat/page/SharedFileKey.h"
#include "chat/services/FileEventKinds.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "chat/services/ChatSessionRecords.h"
#include "chat/services/SharedFileAnswerNotice.h"
#include "host/HostServiceObjects.h"
#include "menus/CSessionMenuHelper.h"
#include "Cmm/IHVUIProvider.h"
#include "notification/CNotificationCenter.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

namespace Option = ChatInfoMoreOption;

using namespace chattest;
using Text = Cmm::CStringT<wchar_t>;

class ChatMsgInfoControllerTest : public ChatServicesFixture {
protected:
    void SetUp() override {
        ChatServicesFixture::SetUp();
        if (HasFatalFailure()) return;
        info = std::make_unique<CChatMsgInfoController>();
        panel.reset(static_cast<CChatMsgInfoPanel*>(
            static_cast<DuiLib::CControlUI*>(info->CreateView(&paintManager))));
        ASSERT_NE(panel, nullptr);
    }
    void TearDown() override {
        info.reset();  // before the panel, as the view tree outlives it
        panel.reset();
        ChatServicesFixture::TearDown();
    }

    // A contact of the messenger.
    void AddContact(const Text& jid, const Text& name) {
        ns_qumo_messager::qBuddyInfo contact;
        contact.jid = jid;
        contact.name = name;
        Data().contacts.push_back(contact);
    }
    // A group with a session, its members, owner and admins.
    void AddGroup(const Text& id, const std::vector<Text>& members, const Text& owner,
                  const std::vector<Text>& admins) {
        ns_qumo_messager::qGroupInfo group;
        group.id = id;
        group.name = L"Group";
        group.members = members;
        group.ownerJid = owner;
        group.admins = admins;
        Data().groups.push_back(group);
        ns_qumo_messager::qSessionInfo session;
        session.id = id;
        session.name = L"Group";
        session.isGroup = 1;
        Data().sessions.push_back(session);
    }
    // `count` new contacts "m01".."mNN" named "Member NN".
    std::vector<Text> AddMembers(int count) {
        std::vector<Text> ids;
        for (int i = 1; i <= count; ++i) {
            wchar_t jid[64], name[64];
            swprintf(jid, 64, L"m%02d@chat.kovrano.test", i);
            swprintf(name, 64, L"Member %02d", i);
            AddContact(jid, name);
            ids.push_back(jid);
        }
        return ids;
    }

    // The messenger's record of a sample contact.
    ns_qumo_messager::qBuddyInfo& Contact(const Text& jid) {
        for (auto& contact : Data().contacts)
            if (contact.jid.CompareNoCase(jid) == 0) return contact;
        ADD_FAILURE() << "no contact " << N(jid);
        return Data().contacts.front();
    }
    void Show(const Text& sessionId) { info->ShowSession(sessionId); }
    // The section kinds of the header rows, in order (1: the add-members row).
    std::vector<int> Headers() const {
        std::vector<int> kinds;
        for (int i = 0; i < panel->GetItemCount(); ++i) {
            CChatMsgInfoItemBase* row = panel->GetItemAt(i);
            if (row->GetItemKind() == kInfoRowHeader) kinds.push_back(row->GetSection());
        }
        return kinds;
    }
    // The rows of a section after its header: their row types.
    std::vector<int> RowTypes(int kind) const {
        std::vector<int> types;
        for (int i = 0; i < panel->GetItemCount(); ++i) {
            CChatMsgInfoItemBase* row = panel->GetItemAt(i);
            if (row->GetSection() == kind && row->GetItemKind() != kInfoRowHeader) types.push_back(row->GetItemKind());
        }
        return types;
    }
    CChatMsgInfoMoreOptionItem* FindOption(int type) const {
        int index = -1;
        return panel->FindMoreOptionItem(type, index);
    }
    // The entries the panel counts under a section's header.
    int EntryCount(int kind) const {
        int index = -1;
        return panel->GetSectionEntryCount(panel->FindClassifiedTagItem(kind, index));
    }
    std::vector<Text> MemberNames() const {
        std::vector<Text> names;
        for (int i = 0; i < panel->GetItemCount(); ++i)
            if (auto* member = dynamic_cast<CChatMsgInfoGroupMemberItem*>(panel->GetItemAt(i)))
                if (member->GetItemKind() == kInfoRowMember) names.push_back(member->GetDisplayName());
        return names;
    }
    void Expand(int kind) { info->OnClassifiedTagClicked(kind); }

    // A file the host shares in `sessionId` at `seconds`, owned by Chen.
    void ShareFile(const Text& id, const Text& name, const Text& sessionId, int64_t seconds, int kind = 0) {
        HostFileObjectProvider& files = env.App().FileObjects();
        files.AddFile(id, L"C:\\files\\" + name);
        files.SetFileDetails(id, 1, kind, name);
        files.SetFileOwner(id, kChen, seconds * 1000);
        files.AddFileShare(id, sessionId, seconds * 1000);
    }
    // The file ids of the shared-file rows, in order.
    std::vector<std::string> FileRows() const {
        std::vector<std::string> ids;
        for (int i = 0; i < panel->GetItemCount(); ++i)
            if (auto* row = dynamic_cast<CChatMsgInfoSharedFileItem*>(panel->GetItemAt(i))) ids.push_back(N(row->GetFileId()));
        return ids;
    }
    CChatMsgInfoStarredMessagesList* StarredList() const {
        int index = -1;
        panel->FindClassifiedTagItem(kInfoStarred, index);
        return dynamic_cast<CChatMsgInfoStarredMessagesList*>(panel->GetItemAt(index + 1));
    }
    // Ben's m-1, m-2 and m-3 starred, shown in the expanded section.
    void ExpandThreeStarred() {
        for (const wchar_t* id : {L"m-1", L"m-2", L"m-3"}) Msg(kBen, id).starred = 1;
        Show(kBen);
        Expand(kInfoStarred);
        ASSERT_NE(StarredList(), nullptr);
        ASSERT_EQ(StarredList()->messages.size(), 3u);
    }

    DuiLib::CPaintManagerUI paintManager;
    std::unique_ptr<CChatMsgInfoController> info;
    std::unique_ptr<CChatMsgInfoPanel> panel;
};

// Each kind of conversation gets its sections in one order, all collapsed.
TEST_F(ChatMsgInfoControllerTest, SectionsFollowTheConversationKindInTheirFixedOrder) {
    AddGroup(L"broadcast@conference.kovrano.test", {kAda, kBen}, kBen, {});
    Data().groups.back().special = 1;
    AddGroup(L"pending@conference.kovrano.test", {kAda, kBen}, kBen, {});
    Data().groups.back().pending = 1;
    struct Case {
        const wchar_t* session;
        std::vector<int> headers;
    } cases[] = {
        {kBen, {1, 2, 5, 6, 7, 9}},
        {kAda, {5, 6, 7, 9}},  // the user's own notes: no profile, no add-members row
        {kLaunch, {1, 3, 4, 5, 6, 7, 8, 9}},
        {L"broadcast@conference.kovrano.test", {5, 6, 7, 8, 9}},
        {L"pending@conference.kovrano.test", {1, 3, 4, 8, 9}},  // closed to posting: no media
    };
    for (const Case& c : cases) {
        Show(c.session);
        EXPECT_EQ(Headers(), c.headers) << N(c.session);
        for (int i = 0; i < panel->GetItemCount(); ++i) {
            auto* header = dynamic_cast<CChatMsgInfoClassifiedTagItem*>(panel->GetItemAt(i));
            if (header) {
                EXPECT_TRUE(header->IsCollapsed()) << N(c.session) << " " << header->GetSection();
            }
        }
    }
}

TEST_F(ChatMsgInfoControllerTest, SharedMediaSectionsNeedFileSharing) {
    env.App().FileObjects().state = 0;  // the file service is off
    Show(kBen);
    EXPECT_EQ(Headers(), (std::vector<int>{1, 2, 7, 9}));
}

// The header's one text for a person and a channel says neither, so a
// one-to-one conversation is not called a channel.
TEST_F(ChatMsgInfoControllerTest, HeaderNamesTheConversationKind) {
    struct Case {
        const wchar_t* session;
        int stringId;
        const char* shown;
    } cases[] = {{kAda, 20365, "About my notes"},
                 {kBen, 20391, "Chat info"},
                 {kLaunch, 20390, "Group info"},
                 {kGuild, 20391, "Chat info"}};
    for (const Case& c : cases) {
        Show(c.session);
        EXPECT_EQ(N(panel->GetHeaderText()), N(LoadResString(c.stringId))) << N(c.session);
        EXPECT_EQ(N(panel->GetHeaderText()), c.shown) << N(c.session);
    }
}

// Collapsing takes exactly the section's rows away, bottom line included;
// expanding builds them anew.
TEST_F(ChatMsgInfoControllerTest, CollapsingRemovesOnlyTheSectionRows) {
    Show(kLaunch);
    const int headersOnly = panel->GetItemCount();
    Expand(kInfoDescription);
    Expand(kInfoMembers);
    EXPECT_EQ(RowTypes(kInfoDescription), (std::vector<int>{kInfoRowDescription, kInfoRowBottomLine}));
    EXPECT_EQ(RowTypes(kInfoMembers), (std::vector<int>{3, 3, 3, kInfoRowBottomLine}));
    Expand(kInfoDescription);
    EXPECT_TRUE(RowTypes(kInfoDescription).empty());
    EXPECT_EQ(RowTypes(kInfoMembers).size(), 4u);
    Expand(kInfoMembers);
    EXPECT_EQ(panel->GetItemCount(), headersOnly);
    Expand(kInfoMembers);
    EXPECT_EQ(RowTypes(kInfoMembers).size(), 4u);
}

// Admins come first even when their names sort later; each part by name;
// 20 rows at most, then a view-all row.
TEST_F(ChatMsgInfoControllerTest, MembersShowAdminsFirstByNameAndAtMostTwenty) {
    std::vector<Text> ids = AddMembers(23);
    AddContact(L"zed@chat.kovrano.test", L"Zed Admin");
    AddContact(L"yann@chat.kovrano.test", L"yann admin");
    ids.insert(ids.begin() + 5, L"zed@chat.kovrano.test");
    ids.push_back(L"yann@chat.kovrano.test");
    ids.push_back(ids[0]);                     // listed twice: shown once
    ids.push_back(L"ghost@chat.kovrano.test");  // unknown to the messenger: skipped
    AddGroup(L"big@conference.kovrano.test", ids, L"zed@chat.kovrano.test", {L"yann@chat.kovrano.test"});
    Show(L"big@conference.kovrano.test");
    Expand(kInfoMembers);
    const std::vector<Text> names = MemberNames();
    ASSERT_EQ(names.size(), 20u);
    EXPECT_EQ(N(names[0]), "yann admin");
    EXPECT_EQ(N(names[1]), "Zed Admin");
    EXPECT_EQ(N(names[2]), "Member 01");
    EXPECT_EQ(N(names[19]), "Member 18");
    EXPECT_EQ(RowTypes(kInfoMembers).back(), kInfoRowBottomLine);
    EXPECT_EQ(RowTypes(kInfoMembers)[20], kInfoRowViewAll);
    auto* first = panel->FindMemberItem(L"yann@chat.kovrano.test");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsAdmin());
    EXPECT_EQ(info->GetModel()->GetMemberIds().size(), 20u);

    // A person renamed (SenderChanged): the next build orders by the new name.
    for (auto& contact : Data().contacts)
        if (contact.jid == Text(L"m07@chat.kovrano.test")) contact.name = L"Member 00";
    Text renamed(L"m07@chat.kovrano.test");
    DeliverRecord<NotifyCode::SenderChanged>(*info, renamed);
    info->RefreshSection(kInfoMembers);
    EXPECT_EQ(N(MemberNames()[2]), "Member 00");

    // A details answer (BuddyDetailsAnswer) about a member does the same; one
    // about the conversation itself keeps the order.
    for (auto& contact : Data().contacts)
        if (contact.jid == Text(L"m08@chat.kovrano.test")) contact.name = L"Member 0";
    const struct {
        const wchar_t* about;
        const char* first;
    } answers[] = {{L"big@conference.kovrano.test", "Member 00"}, {L"m08@chat.kovrano.test", "Member 0"}};
    for (const auto& answer : answers) {
        FileShareRecord details;
        details.texts[1] = answer.about;
        DeliverRecord<NotifyCode::BuddyDetailsAnswer>(*info, details);
        info->RefreshSection(kInfoMembers);
        EXPECT_EQ(N(MemberNames()[2]), answer.first) << N(Text(answer.about));
    }
}

// A member whose id matches an admin entry only without case is no admin:
// the order and the row's mark say the same.
TEST_F(ChatMsgInfoControllerTest, AdminOrderAndAdminMarkAgree) {
    AddContact(L"xena@chat.kovrano.test", L"Xena");
    AddContact(L"abe@chat.kovrano.test", L"Abe");
    AddGroup(L"case@conference.kovrano.test", {L"abe@chat.kovrano.test", L"xena@chat.kovrano.test", kAda}, kAda,
             {L"XENA@chat.kovrano.test"});
    Show(L"case@conference.kovrano.test");
    Expand(kInfoMembers);
    const std::vector<Text> names = MemberNames();
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(N(names[1]), "Abe");
    EXPECT_EQ(N(names[2]), "Xena");
    auto* xena = panel->FindMemberItem(L"xena@chat.kovrano.test");
    ASSERT_NE(xena, nullptr);
    EXPECT_FALSE(xena->IsAdmin());
}

TEST_F(ChatMsgInfoControllerTest, ViewAllRowOnlyPastTwentyMembers) {
    for (int count : {20, 21}) {
        std::vector<Text> ids = AddMembers(count);
        wchar_t id[64];
        swprintf(id, 64, L"g%d@conference.kovrano.test", count);
        AddGroup(id, ids, ids[0], {});
        Show(id);
        Expand(kInfoMembers);
        const std::vector<int> types = RowTypes(kInfoMembers);
        const int members = static_cast<int>(std::count(types.begin(), types.end(), kInfoRowMember));
        EXPECT_EQ(members, 20) << count;
        EXPECT_EQ(std::count(types.begin(), types.end(), kInfoRowViewAll), count > 20 ? 1 : 0) << count;
    }
}

// The shown members go to the presence subscription (SubscribePresence),
// flagged when one of them is new; the messenger is asked for their presence.
TEST_F(ChatMsgInfoControllerTest, ShownMembersArePublishedOnceNew) {
    NotificationLog log({NotifyCode::SubscribePresence});
    Show(kLaunch);
    Expand(kInfoMembers);
    info->RefreshSection(kInfoMembers);
    ASSERT_EQ(log.Count(NotifyCode::SubscribePresence), 2);
    EXPECT_EQ(log.entries[0].value, 1);
    EXPECT_EQ(log.entries[1].value, 0);
    EXPECT_TRUE(env.Log().WasCalled("Messenger.SubscribePresence"));
}

TEST_F(ChatMsgInfoControllerTest, MemberMenuIsForOthersOnly) {
    Show(kLaunch);
    Expand(kInfoMembers);
    // The session menus' owner (the main window's part, absent here).
    const HWND menuOwner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    GetSessionMenuHelper()->Init(menuOwner);
    GetSessionMenuHelper()->Reset();
    info->OnMoreClicked(kAda, POINT{1, 2});
    EXPECT_EQ(GetSessionMenuHelper()->GetLastShown().kind, CSessionMenuHelper::kNone);
    info->OnMoreClicked(kChen, POINT{1, 2});
    const CSessionMenuHelper::ShownMenu& shown = GetSessionMenuHelper()->GetLastShown();
    EXPECT_EQ(shown.kind, CSessionMenuHelper::kSessionMenu);
    EXPECT_EQ(N(shown.id), N(kChen));
    // A group manager may remove the member from the group.
    CDrawMenuItem* remove = GetSessionMenuHelper()->GetMainMenu()->FindItem(CSessionMenuHelper::kRemoveMember);
    ASSERT_NE(remove, nullptr);
    EXPECT_EQ(N(remove->userText), N(kLaunch));
    GetSessionMenuHelper()->Reset();
    ::DestroyWindow(menuOwner);
}

// The options each role is offered, in ascending order.
// A group's owner reads what each option does, and only the one that
// deletes the group is drawn as a warning.
TEST_F(ChatMsgInfoControllerTest, GroupOptionsSayWhatTheyDoAndOnlyDeletingIsAWarning) {
    Show(kLaunch);
    Expand(kInfoMoreOptions);
    struct Case {
        int code;
        const char* text;
        DWORD color;
    } cases[] = {{Option::EditChannel, "Group settings", 0xFF0E71EB},
                 {Option::LeaveChannel, "Leave group", 0xFF0E71EB},
                 {Option::DeleteChannel, "Delete group", 0xFFE02828}};
    for (const Case& c : cases) {
        CChatMsgInfoMoreOptionItem* option = FindOption(c.code);
        ASSERT_NE(option, nullptr) << c.code;
        ASSERT_NE(option->GetButton(), nullptr);
        EXPECT_EQ(N(Text(option->GetButton()->GetText().GetData())), c.text) << c.code;
        EXPECT_EQ(option->GetButton()->GetTextColor(), c.color) << c.code;
    }
}

TEST_F(ChatMsgInfoControllerTest, MoreOptionsFollowTheUsersRole) {
    AddGroup(L"solo@conference.kovrano.test", {kAda}, kAda, {});
    AddGroup(L"broadcast@conference.kovrano.test", {kAda, kBen}, kAda, {});
    Data().groups.back().special = 1;
    struct Case {
        const wchar_t* session;
        std::vector<int> codes;
    } cases[] = {
        {kAda, {Option::SessionName}},  // own notes
        {kLaunch,
         {Option::EditChannel, Option::RemoveMembers, Option::SessionName, Option::LeaveChannel,
          Option::DeleteChannel}},  // Ada owns it; three members
        {L"solo@conference.kovrano.test",
         {Option::EditChannel, Option::SessionName, Option::LeaveChannel,
          Option::DeleteChannel}},                              // admin alone: nobody to remove
        {kGuild, {Option::SessionName, Option::LeaveChannel}},  // a member, not an admin
        {L"broadcast@conference.kovrano.test", {Option::SessionName}},
    };
    for (const Case& c : cases) {
        Show(c.session);
        EXPECT_EQ(info->GetMoreOptionCodes(), c.codes) << N(c.session);
        Expand(kInfoMoreOptions);
        std::vector<int> shown;
        for (int i = 0; i < panel->GetItemCount(); ++i)
            if (auto* option = dynamic_cast<CChatMsgInfoMoreOptionItem*>(panel->GetItemAt(i))) shown.push_back(option->GetCode());
        EXPECT_EQ(shown, c.codes) << N(c.session);
    }
}

// A person's options follow the contact's state and what the messenger
// and the host offer, in ascending order.
TEST_F(ChatMsgInfoControllerTest, PersonOptionsFollowTheContactAndTheHost) {
    struct Case {
        const char* what;
        std::function<void(ns_qumo_messager::qBuddyInfo&)> contact;
        int autoAcceptOffered;
        int online;
        std::vector<int> codes;
    } cases[] = {
        {"plain",
         [](ns_qumo_messager::qBuddyInfo&) {},
         0,
         1,
         {Option::AlertWhenAvailable, Option::AddContact, Option::BlockContact, Option::SessionName}},
        {"alert set",
         [](ns_qumo_messager::qBuddyInfo& c) { c.marked = 1; },
         0,
         1,
         {Option::StopAlertWhenAvailable, Option::AddContact, Option::BlockContact, Option::SessionName}},
        {"no alerts",
         [](ns_qumo_messager::qBuddyInfo& c) { c.alertable = 0; },
         0,
         1,
         {Option::AddContact, Option::BlockContact, Option::SessionName}},
        {"available and announcing",
         [](ns_qumo_messager::qBuddyInfo& c) {
             c.presence = 3;
             c.stateFlags[1] = 1;
         },
         0,
         1,
         {Option::AddContact, Option::BlockContact, Option::SessionName}},
        {"auto-accept offered",
         [](ns_qumo_messager::qBuddyInfo&) {},
         1,
         1,
         {Option::AlertWhenAvailable, Option::AddContact, Option::AutoAcceptOn, Option::BlockContact,
          Option::SessionName}},
        {"auto-accepting",
         [](ns_qumo_messager::qBuddyInfo& c) { c.autoAccept = 1; },
         1,
         1,
         {Option::AlertWhenAvailable, Option::AddContact, Option::AutoAcceptOff, Option::BlockContact,
          Option::SessionName}},
        {"blocked",
         [](ns_qumo_messager::qBuddyInfo& c) { c.blocked = 1; },
         0,
         1,
         {Option::AlertWhenAvailable, Option::UnblockContact, Option::SessionName}},
        {"flaggable",
         [](ns_qumo_messager::qBuddyInfo& c) { c.flaggable = 1; },
         0,
         1,
         {Option::AlertWhenAvailable, Option::AddContact, Option::BlockContact, Option::SessionName,
          Option::FlagSession}},
        {"not a contact",
         [](ns_qumo_messager::qBuddyInfo& c) { c.inContacts = 0; },
         1,
         1,
         {Option::AlertWhenAvailable, Option::AddContact, Option::SessionName}},
        {"robot",
         [](ns_qumo_messager::qBuddyInfo& c) { c.robot = c.flaggable = 1; },
         0,
         1,
         {Option::AlertWhenAvailable, Option::BlockContact, Option::SessionName}},
        {"offline",
         [](ns_qumo_messager::qBuddyInfo& c) { c.flaggable = 1; },
         1,
         0,
         {Option::AutoAcceptOn, Option::BlockContact, Option::SessionName}},
    };
    const ns_qumo_messager::qBuddyInfo original = Contact(kBen);
    for (const Case& c : cases) {
        Contact(kBen) = original;
        c.contact(Contact(kBen));
        env.App().Script().autoAcceptOffered = c.autoAcceptOffered;
        M().chat.online = c.online;
        Show(kBen);
        EXPECT_EQ(info->GetMoreOptionCodes(), c.codes) << c.what;
    }
}

// Auto-accept swaps its row in place when the messenger takes the switch;
// a refused switch leaves the row, and a row gone meanwhile has the section
// built again.
TEST_F(ChatMsgInfoControllerTest, AutoAcceptSwapsItsRowInPlace) {
    env.App().Script().autoAcceptOffered = 1;
    Show(kBen);
    Expand(kInfoMoreOptions);
    CChatMsgInfoMoreOptionItem* row = FindOption(Option::AutoAcceptOn);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->GetButton(), nullptr);
    info->OnMoreOptionClicked(Option::AutoAcceptOn);
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Messenger.SetContactSwitch").c_str())),
              N(Text(kBen) + L",,AutoAccept,"));
    EXPECT_EQ(FindOption(Option::AutoAcceptOff), row);
    EXPECT_EQ(N(Text(row->GetButton()->GetText().GetData())),
              N(CChatMsgInfoMoreOptionItem::GetOptionText(Option::AutoAcceptOff, false)));
    EXPECT_EQ(M().IsAutoAccepting(kBen), 1);

    M().chat.contactSwitchAnswer = 0;
    info->OnMoreOptionClicked(Option::AutoAcceptOff);
    EXPECT_EQ(FindOption(Option::AutoAcceptOff), row);
    M().chat.contactSwitchAnswer = 1;
    info->OnMoreOptionClicked(Option::AutoAcceptOff);
    EXPECT_EQ(env.Log().Count("Messenger.ClearContactSwitch"), 2);
    EXPECT_EQ(FindOption(Option::AutoAcceptOn), row);

    // Without its row the whole section is built again.
    row->SetCode(Option::AddMembers);
    info->OnMoreOptionClicked(Option::AutoAcceptOn);
    EXPECT_NE(FindOption(Option::AutoAcceptOff), nullptr);
    EXPECT_EQ(FindOption(Option::AddMembers), nullptr);
}

// Unblocking hands the contact to the messenger; the rebuilt section then
// offers blocking again.
TEST_F(ChatMsgInfoControllerTest, UnblockTakesTheContactOffTheBlockList) {
    Contact(kBen).blocked = 1;
    Show(kBen);
    Expand(kInfoMoreOptions);
    ASSERT_NE(FindOption(Option::UnblockContact), nullptr);
    info->OnMoreOptionClicked(Option::UnblockContact);
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Messenger.UnblockContacts").c_str())), N(kBen));
    info->RefreshSection(kInfoMoreOptions);
    EXPECT_EQ(FindOption(Option::UnblockContact), nullptr);
    EXPECT_NE(FindOption(Option::BlockContact), nullptr);
}

// The settings row's check box shows the session's own option; checking it
// stores the option and, through UnreadBadgeSettingChanged, the row is built
// again checked.
TEST_F(ChatMsgInfoControllerTest, NotificationCheckBoxStoresTheSessionsOption) {
    Show(kGuild);
    Expand(kInfoNotifications);
    auto settingsRow = [&] {
        int index = -1;
        panel->FindClassifiedTagItem(kInfoNotifications, index);
        return dynamic_cast<CChatMsgInfoNotificationsItem*>(panel->GetItemAt(index + 1));
    };
    ASSERT_NE(settingsRow(), nullptr);
    EXPECT_FALSE(settingsRow()->IsBadgeChecked());
    for (int state : {1, 0, 1}) {
        info->OnShowUnreadBadgeChanged(state);
        ASSERT_NE(settingsRow(), nullptr);
        EXPECT_EQ(settingsRow()->IsBadgeChecked(), state == 1) << state;
    }
    EXPECT_EQ(N(Text(env.Log().ArgsOf("ChatSettings.SetSessionExtraOption", 1).c_str())), N(Text(kGuild) + L",0"));
    // Refused by the host: nothing is announced and the row stays.
    env.App().ChatView().answers = 0;
    settingsRow()->SelectChoice(3);  // what a rebuild would reset
    info->OnShowUnreadBadgeChanged(0);
    EXPECT_EQ(settingsRow()->GetChoice(), 3);
    env.App().ChatView().answers = 1;
}

// The member menu's removal takes that member out of the group.
TEST_F(ChatMsgInfoControllerTest, MemberMenuRemovesTheMemberFromTheGroup) {
    Show(kLaunch);
    Expand(kInfoMembers);
    info->OnMoreClicked(kChen, POINT{1, 2});
    info->OnMenuCommand(5);  // nothing the host sees
    EXPECT_FALSE(env.Log().WasCalled("Messenger.RemoveSessionMembers"));
    info->OnMenuCommand(6);
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Messenger.RemoveSessionMembers").c_str())), N(Text(kLaunch) + L"," + kChen));
    std::vector<Text> members;
    for (const auto& group : Data().groups)
        if (group.id == kLaunch) members = group.members;
    EXPECT_EQ(std::count(members.begin(), members.end(), Text(kChen)), 0);
    GetSessionMenuHelper()->Reset();
}

// The rebuild asks the person's details; their answer (BuddyDetailsAnswer) for
// the shown session builds the expanded profile again, one for another person
// not.
TEST_F(ChatMsgInfoControllerTest, DetailsAnswerForTheSessionRefreshesTheProfile) {
    SignIn();
    Show(kBen);
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Messenger.RequestBuddyDetails").c_str())), N(kBen));
    Expand(kInfoProfile);
    auto profile = [&] {
        int index = -1;
        panel->FindClassifiedTagItem(kInfoProfile, index);
        return dynamic_cast<CChatMsgInfoContactProfileItem*>(panel->GetItemAt(index + 1));
    };
    ASSERT_NE(profile(), nullptr);
    ASSERT_NE(profile()->GetValueEdit(CChatMsgInfoContactProfileItem::kJobTitle), nullptr);
    auto shownTitle = [&] {
        return N(Text(profile()->GetValueEdit(CChatMsgInfoContactProfileItem::kJobTitle)->GetText().GetData()));
    };
    profile()->GetValueEdit(CChatMsgInfoContactProfileItem::kJobTitle)->SetText(L"stale");
    FileShareRecord other;
    other.texts[0] = L"buddy-details-99";
    other.texts[1] = kChen;
    DeliverRecord<NotifyCode::BuddyDetailsAnswer>(*info, other);
    EXPECT_EQ(shownTitle(), "stale");
    timers.Advance(50);  // the host's answer for Ben
    EXPECT_TRUE(env.Log().WasCalled("Event.BuddyDetails"));
    ASSERT_NE(profile(), nullptr);
    EXPECT_EQ(shownTitle(), N(Contact(kBen).title));
}

// The file rows' transfers reach the host's file service, from the info
// panel and from the all-files page alike; a refusal gives no request id.
TEST_F(ChatMsgInfoControllerTest, FileTransfersReachTheHost) {
    CChatAllFilesController allFiles;
    for (ISharePanel* share : {static_cast<ISharePanel*>(info.get()), static_cast<ISharePanel*>(&allFiles)}) {
        env.Log().Clear();
        env.App().FileObjects().transferAnswer = 1;
        Text download, thumbnail;
        EXPECT_TRUE(share->DownloadFile(L"f1", L"C:\\saved\\a.txt", download));
        EXPECT_TRUE(share->RequestThumbnail(L"f2", thumbnail));
        EXPECT_FALSE(download.IsEmpty());
        EXPECT_NE(N(download), N(thumbnail));
        EXPECT_EQ(N(Text(env.Log().ArgsOf("FileService.DownloadFile").c_str())), "f1,C:\\saved\\a.txt");
        EXPECT_EQ(N(Text(env.Log().ArgsOf("FileService.RequestThumbnail").c_str())), "f2");
        share->CancelFileRequest(download, L"f1");
        EXPECT_EQ(N(Text(env.Log().ArgsOf("FileService.CancelFileRequest").c_str())), N(download) + ",f1");

        env.App().FileObjects().transferAnswer = 0;
        Text refused;
        EXPECT_FALSE(share->DownloadFile(L"f1", L"C:\\saved\\a.txt", refused));
        EXPECT_TRUE(refused.IsEmpty());
    }
}

TEST_F(ChatMsgInfoControllerTest, LayoutControlsByClassName) {
    struct Case {
        const wchar_t* name;
        bool made;
    } cases[] = {{L"ListEx", true},         {L"CircleProgress", true}, {L"RichEditWithCopyUI", true},
                 {L"NewAvatarUI", true},    {L"Unknown", false},        {L"", false}};
    for (const Case& c : cases) {
        std::unique_ptr<DuiLib::CControlUI> control(info->CreateControl(c.name));
        EXPECT_EQ(control != nullptr, c.made) << N(c.name);
    }
    EXPECT_EQ(info->CreateControl(nullptr), nullptr);
}

// The notification choice: the session's own level, else the default mode.
TEST_F(ChatMsgInfoControllerTest, NotificationChoiceStoresTheLevelAndRebuildsTheSection) {
    Show(kGuild);  // the sample keeps level 2 for it
    EXPECT_EQ(info->GetNotificationChoice(), 2);
    Expand(kInfoNotifications);
    info->OnNotifyLevelChanged(1);
    env.PumpPending();  // the stored level is announced with a posted NotifyLevelChanged
    EXPECT_EQ(info->GetNotificationChoice(), 1);
    auto* row = dynamic_cast<CChatMsgInfoNotificationsItem*>(panel->GetItemAt(
        [&] {
            int index = -1;
            panel->FindClassifiedTagItem(kInfoNotifications, index);
            return index + 1;
        }()));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetChoice(), 1);  // rebuilt through NotifyLevelChanged
}

TEST_F(ChatMsgInfoControllerTest, NotificationSettingsKeepTheirRowWhileItHasTheFocus) {
    Show(kGuild);
    Expand(kInfoNotifications);
    int index = -1;
    panel->FindClassifiedTagItem(kInfoNotifications, index);
    auto* row = dynamic_cast<CChatMsgInfoNotificationsItem*>(panel->GetItemAt(index + 1));
    ASSERT_NE(row, nullptr);
    row->SelectChoice(3);  // what the user is changing
    row->SetManager(&paintManager, nullptr, true);  // as the panel's list attaches its rows
    row->FocusItem(true);
    info->RefreshSection(kInfoNotifications);
    row = dynamic_cast<CChatMsgInfoNotificationsItem*>(panel->GetItemAt(index + 1));
    EXPECT_EQ(row->GetChoice(), 3);
    paintManager.SetFocus(nullptr);
    info->RefreshSection(kInfoNotifications);
    row = dynamic_cast<CChatMsgInfoNotificationsItem*>(panel->GetItemAt(index + 1));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetChoice(), 2);
}

// Arrow keys: left and right collapse and expand, up and down move the
// focus past bottom lines and wrap only when the list wraps.
TEST_F(ChatMsgInfoControllerTest, ArrowKeysExpandCollapseAndMoveTheFocus) {
    Show(kBen);
    int index = -1;
    panel->FindClassifiedTagItem(kInfoProfile, index);
    EXPECT_TRUE(info->OnItemKeyDown(VK_RIGHT, index));
    EXPECT_EQ(RowTypes(kInfoProfile), (std::vector<int>{kInfoRowProfile, kInfoRowBottomLine}));
    EXPECT_TRUE(info->OnItemKeyDown(VK_RIGHT, index));  // already expanded
    EXPECT_EQ(RowTypes(kInfoProfile).size(), 2u);
    EXPECT_TRUE(info->OnItemKeyDown(VK_DOWN, index + 1));
    EXPECT_TRUE(panel->GetItemAt(index + 3)->IsItemFocused());  // past the bottom line
    EXPECT_TRUE(info->OnItemKeyDown(VK_LEFT, index));
    EXPECT_TRUE(RowTypes(kInfoProfile).empty());

    const int last = panel->GetItemCount() - 1;
    EXPECT_TRUE(info->OnItemKeyDown(VK_UP, 0));
    EXPECT_FALSE(panel->GetItemAt(last)->IsItemFocused());
    panel->SetWrapAround(true);
    info->OnItemKeyDown(VK_UP, 0);
    EXPECT_TRUE(panel->GetItemAt(last)->IsItemFocused());
    EXPECT_FALSE(info->OnItemKeyDown(VK_DOWN, panel->GetItemCount()));  // no row there
    EXPECT_TRUE(info->OnItemKeyDown('A', 0));
}

TEST_F(ChatMsgInfoControllerTest, SectionAccessibleNamesCountTheirRows) {
    Show(kLaunch);
    int index = -1;
    CChatMsgInfoClassifiedTagItem* members = panel->FindClassifiedTagItem(kInfoMembers, index);
    ASSERT_NE(members, nullptr);
    Text collapsed;
    collapsed.Format(LoadResString(61245).c_str(), 3);
    EXPECT_EQ(N(members->GetAccName()), N(collapsed));
    Expand(kInfoMembers);
    Text expanded;
    expanded.Format(LoadResString(61244).c_str(), 3, 3);
    EXPECT_EQ(N(members->GetAccName()), N(expanded));
    CChatMsgInfoClassifiedTagItem* options = panel->FindClassifiedTagItem(kInfoMoreOptions, index);
    EXPECT_EQ(N(options->GetAccName()), N(LoadResString(20302) + Text(L",") + LoadResString(61249)));
}

// At most 30 file rows, newest first; a view-all row past 30 files.
TEST_F(ChatMsgInfoControllerTest, SharedFilesShowThirtyNewestThenViewAll) {
    for (int i = 1; i <= 35; ++i) {
        wchar_t id[16];
        swprintf(id, 16, L"f%02d", i);
        ShareFile(id, Text(id) + L".txt", kBen, 1765000000 + i * 60);
    }
    Show(kBen);
    Expand(kInfoFiles);
    const std::vector<std::string> rows = FileRows();
    ASSERT_EQ(rows.size(), 30u);
    EXPECT_EQ(rows.front(), "f35");
    EXPECT_EQ(rows.back(), "f06");
    const std::vector<int> types = RowTypes(kInfoFiles);
    EXPECT_EQ(types[30], kInfoRowViewAll);
    EXPECT_EQ(types.back(), kInfoRowBottomLine);
    EXPECT_EQ(info->GetModel()->GetSharedFiles().size(), 35u);
}

// Files of kind 6, files without a name and keys with equal times: the
// hidden ones never show, the equal ones both do, by file id.
TEST_F(ChatMsgInfoControllerTest, SharedFilesSkipHiddenOnesAndKeepEqualTimes) {
    ShareFile(L"kept-a", L"a.txt", kBen, 1765000000);
    ShareFile(L"kept-b", L"b.txt", kBen, 1765000000);
    ShareFile(L"hidden-kind", L"c.txt", kBen, 1765000100, 6);
    ShareFile(L"no-name", L"", kBen, 1765000200);
    env.App().FileObjects().SetFileDetails(L"no-name", 1, 0, L"");
    ShareFile(L"zero-time", L"z.txt", kBen, 0);
    ShareFile(L"long-name", Text(std::wstring(10000, L'n').c_str()) + L".txt", kBen, 1764000000);
    Show(kBen);
    Expand(kInfoFiles);
    EXPECT_EQ(FileRows(), (std::vector<std::string>{"kept-b", "kept-a", "long-name"}));
    info->GetModel()->AddSharedFile(L"", kBen);  // a record without an id is not kept
    EXPECT_EQ(info->GetModel()->GetSharedFiles().size(), 3u);
}

// File events (FileShared) keep an expanded files section current, one after
// the other: a file shared here joins it in its place; one taken out of
// another conversation stays; one taken out of this one, or withdrawn, leaves.
TEST_F(ChatMsgInfoControllerTest, FileEventsAddAndRemoveTheFilesRows) {
    ShareFile(L"kept-a", L"a.txt", kBen, 1765000000);
    ShareFile(L"kept-b", L"b.txt", kBen, 1765000100);
    Show(kBen);
    Expand(kInfoFiles);
    ASSERT_EQ(FileRows(), (std::vector<std::string>{"kept-b", "kept-a"}));
    ShareFile(L"new-one", L"n.txt", kBen, 1765000200);
    struct Case {
        const char* what;
        int kind;
        const wchar_t* file;
        std::set<Text> sessions;
        std::vector<std::string> rows;
    } cases[] = {
        {"shared here", 2, L"new-one", {}, {"new-one", "kept-b", "kept-a"}},
        {"taken out elsewhere", 8, L"kept-a", {Text(kLaunch)}, {"new-one", "kept-b", "kept-a"}},
        {"taken out here", 8, L"kept-a", {Text(kBen)}, {"new-one", "kept-b"}},
        {"withdrawn", 4, L"kept-b", {}, {"new-one"}},
    };
    for (const Case& c : cases) {
        ChatActionRecord event;
        event.kind = c.kind;
        event.third = c.file;
        event.set = c.sessions;
        DeliverRecord<NotifyCode::FileShared>(*info, event);
        EXPECT_EQ(FileRows(), c.rows) << c.what;
    }
}

TEST_F(ChatMsgInfoControllerTest, NoSharedFilesShowsTheEmptyRow) {
    Show(kBen);
    Expand(kInfoFiles);
    EXPECT_EQ(RowTypes(kInfoFiles), (std::vector<int>{kInfoRowEmpty, kInfoRowBottomLine}));
    int index = -1;
    panel->FindClassifiedTagItem(kInfoFiles, index);
    auto* empty = dynamic_cast<CChatMsgInfoEmptyDescriptionItem*>(panel->GetItemAt(index + 1));
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(N(Text(empty->GetText().GetData())), N(LoadResString(20323)));
}

// The answer to a files query with more to come: a non-zero status only
// clears the request; a count of 0 marks the section empty. The messenger's
// range events share the code and are never taken for an answer.
TEST_F(ChatMsgInfoControllerTest, FilesAnswerForThisRequestFillsTheSection) {
    Show(kBen);
    Expand(kInfoFiles);
    info->filesRequestId = L"req-1";
    info->GetModel()->filesPending = true;
    info->GetModel()->filesEmpty = false;
    info->RefreshSection(kInfoFiles);
    EXPECT_EQ(RowTypes(kInfoFiles), (std::vector<int>{kInfoRowLoading, kInfoRowBottomLine}));

    ASSERT_TRUE(env.App().RaiseAppEvent("Range", [](IHVPTAppSink& sink) {
        dynamic_cast<CHVPTUI&>(sink).OnSessionRangeText(L"req-1", kBen, 0, 1, 2, 3, 4, 5);
    }));
    SessionRangeRecord range;
    range.id = L"req-1";
    DeliverRecord<NotifyCode::SharedFileAnswer>(*info, range);
    EXPECT_EQ(N(info->filesRequestId), "req-1");

    HostSharedFileAnswer answer;
    answer.requestId = L"req-other";
    answer.sessionId = kBen;
    SendSharedFileAnswer(0, answer);
    EXPECT_EQ(N(info->filesRequestId), "req-1");

    answer.requestId = L"req-1";
    SendSharedFileAnswer(5, answer);
    EXPECT_TRUE(info->filesRequestId.IsEmpty());
    EXPECT_EQ(RowTypes(kInfoFiles), (std::vector<int>{kInfoRowLoading, kInfoRowBottomLine}));

    info->filesRequestId = L"req-2";
    answer.requestId = L"req-2";
    answer.count = 0;
    SendSharedFileAnswer(0, answer);
    EXPECT_EQ(RowTypes(kInfoFiles), (std::vector<int>{kInfoRowEmpty, kInfoRowBottomLine}));
}

// A section found empty once, then opened again while nothing is held
// locally but the server has more to come: each fetch says what it found,
// so the section waits with the loading row, and the server's answer
// fills it.
TEST_F(ChatMsgInfoControllerTest, AnEmptySectionReopenedWithMoreToComeWaitsForTheServer) {
    struct Case {
        int kind;
        int fileKind;
        const wchar_t* ext;
        int filledRow;
    } cases[] = {
        {kInfoFiles, 0, L".txt", kInfoRowFile},
        {kInfoImages, 1, L".png", kInfoRowImageWall},
    };
    Show(kBen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HostFileObjectProvider& files = env.App().FileObjects();
        files.localPageLimit = -1;
        Expand(c.kind);
        EXPECT_EQ(RowTypes(c.kind), (std::vector<int>{kInfoRowEmpty, kInfoRowBottomLine}));
        Expand(c.kind);  // collapsed

        const Text id = c.kind == kInfoFiles ? L"late-file" : L"late-image";
        ShareFile(id, id + c.ext, kBen, 1765000000, c.fileKind);
        files.localPageLimit = 0;
        Expand(c.kind);
        EXPECT_EQ(RowTypes(c.kind), (std::vector<int>{kInfoRowLoading, kInfoRowBottomLine}));
        const Text& request = c.kind == kInfoFiles ? info->filesRequestId : info->imagesRequestId;
        ASSERT_FALSE(request.IsEmpty());

        HostSharedFileAnswer answer;
        ASSERT_TRUE(files.TakeAnswer(request, answer));
        SendSharedFileAnswer(0, answer);
        EXPECT_TRUE(request.IsEmpty());
        const std::vector<int> rows = RowTypes(c.kind);
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), c.filledRow);
    }
}

// 31 images: a view-all row and never the older-images tip.
TEST_F(ChatMsgInfoControllerTest, ImageWallHoldsThirtyThumbnails) {
    for (int i = 1; i <= 31; ++i) {
        wchar_t id[16];
        swprintf(id, 16, L"i%02d", i);
        ShareFile(id, Text(id) + L".png", kBen, 1765000000 + i, 1);
    }
    Show(kBen);
    Expand(kInfoImages);
    const std::vector<int> types = RowTypes(kInfoImages);
    ASSERT_EQ(types.size(), 3u);
    EXPECT_EQ(types[0], kInfoRowImageWall);
    EXPECT_EQ(types[1], kInfoRowViewAll);
    int index = -1;
    panel->FindClassifiedTagItem(kInfoImages, index);
    auto* wall = dynamic_cast<CChatMsgInfoSharedImageWall*>(panel->GetItemAt(index + 1));
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->GetImageCount(), 30);
    EXPECT_EQ(N(wall->GetImageAt(0)->GetFileId()), "i31");
    EXPECT_EQ(EntryCount(kInfoImages), 31);  // thumbnails one by one, and the view-all row
}

// Expiry: the first shown key at or before the time goes with every older
// one; a time older than every shown key removes nothing.
TEST_F(ChatMsgInfoControllerTest, ExpiredFilesLeaveFromTheFirstOldEnoughOne) {
    for (int i = 1; i <= 4; ++i) {
        wchar_t id[16];
        swprintf(id, 16, L"f%d", i);
        ShareFile(id, Text(id) + L".txt", kBen, 1765000000 + i * 100);
    }
    Show(kBen);
    Expand(kInfoFiles);
    Text session(kBen);
    int64_t time = (1765000000 + 50) * 1000LL;
    DeliverRecords<NotifyCode::HistoryTrimmed>(*info, session, time);
    EXPECT_EQ(FileRows().size(), 4u);
    time = (1765000000 + 250) * 1000LL;
    DeliverRecords<NotifyCode::HistoryTrimmed>(*info, session, time);
    EXPECT_EQ(FileRows(), (std::vector<std::string>{"f4", "f3"}));
}

// File events by kind, the share states of a row, sharing from a row and
// the older-items tips, on a one-to-one conversation with its files and
// images sections open.
class ChatMsgInfoMediaEvents : public ChatMsgInfoControllerTest {
protected:
    void SetUp() override {
        ChatMsgInfoControllerTest::SetUp();
        if (HasFatalFailure()) return;
        ShareFile(L"f-doc", L"doc.txt", kBen, 1765000000);
        ShareFile(L"f-img", L"img.png", kBen, 1765000100, 1);
        Show(kBen);
        Expand(kInfoImages);
        Expand(kInfoFiles);
        ASSERT_NE(Row(), nullptr);
        ASSERT_NE(Thumb(), nullptr);
    }
    // The file row of f-doc and the thumbnail of f-img, as shown now.
    CChatMsgInfoSharedFileItem* Row() const { return panel->FindSharedFileItem(L"f-doc", Text()); }
    CChatMsgInfoSharedImageItem* Thumb() const { return panel->FindSharedImageItem(L"f-img", Text()); }
    std::vector<std::string> Thumbs() const {
        std::vector<std::string> ids;
        int index = -1;
        panel->FindClassifiedTagItem(kInfoImages, index);
        if (auto* wall = dynamic_cast<CChatMsgInfoSharedImageWall*>(panel->GetItemAt(index + 1)))
            for (int i = 0; i < wall->GetImageCount(); ++i) ids.push_back(N(wall->GetImageAt(i)->GetFileId()));
        return ids;
    }
    void FileEvent(int kind, const Text& third, const Text& second = Text(), UINT_PTR data = 0,
                   const Text& session = Text()) {
        ChatActionRecord record;
        record.kind = kind;
        record.first = session;
        record.second = second;
        record.third = third;
        if (kind == 6) record.fourth = third;
        DeliverRecord<NotifyCode::FileShared>(*info, record, data);
    }
    void SetBoundary(int64_t ms) {
        auto& values = Data().retention.values;
        values[6] = static_cast<int32_t>(ms & 0xFFFFFFFF);
        values[7] = static_cast<int32_t>(ms >> 32);
    }
};

// Transfer progress (0, 10) reaches the row of the file id or of the
// second key, with the event's value; a refill (11) from the file id's
// object also reaches the row of the second key, 13 only the file id's.
TEST_F(ChatMsgInfoMediaEvents, ProgressAndRefillsReachTheRowOfTheFileOrItsSecondKey) {
    struct Case {
        const char* what;
        int kind;
        const wchar_t *third, *second;
        UINT_PTR data;
        int rowProgress, thumbProgress, rowFills, thumbFills;  // afterwards; fills as added
    } cases[] = {
        {"progress by file id", 0, L"f-doc", L"", 42, 42, -1, 0, 0},
        {"progress by second key", 10, L"other", L"req-img", 7, 42, 7, 0, 0},
        {"progress of another file", 0, L"other", L"", 9, 42, 7, 0, 0},
        {"refill by file id and second key", 11, L"f-img", L"f-doc", 0, 42, 7, 1, 1},
        {"refill of an unknown file", 11, L"other", L"f-doc", 0, 42, 7, 0, 0},
        {"13 by file id", 13, L"f-doc", L"", 0, 42, 7, 1, 0},
        {"13 takes no second key", 13, L"f-img", L"f-doc", 0, 42, 7, 0, 1},
        {"another kind", 1, L"f-doc", L"", 99, 42, 7, 0, 0},
    };
    // A thumbnail's second keys are its requests' ids.
    Thumb()->SetTextAt(L"req-img", 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int rowFills = Row()->fills, thumbFills = Thumb()->fills;
        FileEvent(c.kind, c.third, c.second, c.data);
        EXPECT_EQ(Row()->progress, c.rowProgress);
        EXPECT_EQ(Thumb()->progress, c.thumbProgress);
        EXPECT_EQ(Row()->fills - rowFills, c.rowFills);
        EXPECT_EQ(Thumb()->fills - thumbFills, c.thumbFills);
    }
}

// A file shared (3) joins the sections only when it is shared in this
// conversation; a changed file message (6) of this conversation refills its
// row or brings the file in; a removal (5) takes it out of both sections.
TEST_F(ChatMsgInfoMediaEvents, SharedChangedAndRemovedFilesJoinOrLeaveTheSections) {
    ShareFile(L"f-elsewhere", L"e.txt", kLaunch, 1765000300);
    ShareFile(L"f-new", L"new.txt", kBen, 1765000400);
    ShareFile(L"f-new-img", L"new.png", kBen, 1765000500, 1);
    ShareFile(L"f-late", L"late.txt", kBen, 1765000600);
    auto listed = [&](const char* id) {
        const std::vector<std::string> rows = FileRows();
        return std::find(rows.begin(), rows.end(), id) != rows.end();
    };
    FileEvent(FileEventKind::FileRestored, L"f-elsewhere");
    EXPECT_EQ(FileRows(), (std::vector<std::string>{"f-doc"}));
    FileEvent(FileEventKind::FileRestored, L"f-new");
    EXPECT_EQ(FileRows(), (std::vector<std::string>{"f-new", "f-doc"}));
    FileEvent(FileEventKind::FileRestored, L"f-new-img");
    EXPECT_EQ(Thumbs(), (std::vector<std::string>{"f-new-img", "f-img"}));

    const int fills = Row()->fills;
    FileEvent(FileEventKind::SharedToSession, L"f-doc", Text(), 0, kLaunch);  // another conversation's message
    FileEvent(FileEventKind::SharedToSession, L"f-late", Text(), 0, kLaunch);
    EXPECT_EQ(Row()->fills, fills);
    EXPECT_FALSE(listed("f-late"));
    FileEvent(FileEventKind::SharedToSession, L"f-doc", Text(), 0, kBen);
    EXPECT_EQ(Row()->fills, fills + 1);
    FileEvent(FileEventKind::SharedToSession, L"f-late", Text(), 0, kBen);
    EXPECT_EQ(FileRows().front(), "f-late");

    FileEvent(FileEventKind::RemovedByUser, L"f-new-img");
    EXPECT_EQ(Thumbs(), (std::vector<std::string>{"f-img"}));
    EXPECT_FALSE(listed("f-new-img"));
    FileEvent(FileEventKind::RemovedByUser, L"f-doc");
    EXPECT_EQ(Row(), nullptr);
    EXPECT_TRUE(listed("f-late"));
}

// Shown again, the conversation keeps its file rows and its images' wall
// (the rows set aside are not deleted), each row filled again from its file:
// a name changed at the host shows in the kept row.
TEST_F(ChatMsgInfoMediaEvents, ShownAgainTheFilesKeepTheirRowsAndTheImagesTheirWall) {
    auto wall = [&] {
        int index = -1;
        panel->FindClassifiedTagItem(kInfoImages, index);
        return dynamic_cast<CChatMsgInfoSharedImageWall*>(panel->GetItemAt(index + 1));
    };
    CChatMsgInfoSharedFileItem* row = Row();
    CChatMsgInfoSharedImageWall* images = wall();
    ASSERT_NE(images, nullptr);
    env.App().FileObjects().SetFileDetails(L"f-doc", 1, 0, L"renamed.txt");
    Show(kBen);
    paintManager.DispatchPostedNotifications();  // what went is deleted now
    EXPECT_EQ(Row(), row);
    EXPECT_EQ(wall(), images);
    EXPECT_EQ(FileRows(), (std::vector<std::string>{"f-doc"}));
    EXPECT_EQ(Thumbs(), (std::vector<std::string>{"f-img"}));
    ASSERT_NE(row->fileNameEdit, nullptr);
    EXPECT_EQ(Text(row->fileNameEdit->GetText().GetData()), NameForDisplay(L"renamed.txt"));
}

// ShareItemLookup and ShareItemShared hand the shown row and thumbnail of the
// file the text with state 2 or 3; other files' rows keep theirs.
TEST_F(ChatMsgInfoMediaEvents, ShareStatesReachTheRowsOfTheirFile) {
    struct Case {
        NotifyCode code;
        const wchar_t *file, *text;
        int rowState, thumbState;
    } cases[] = {
        {NotifyCode::ShareItemLookup, L"f-doc", L"sharing", 2, 0},
        {NotifyCode::ShareItemShared, L"F-IMG", L"shared", 2, 3},
        {NotifyCode::ShareItemLookup, L"other", L"ignored", 2, 3},
    };
    for (const Case& c : cases) {
        const Text file(c.file), text(c.text);
        if (c.code == NotifyCode::ShareItemLookup) DeliverRecords<NotifyCode::ShareItemLookup>(*info, file, text);
        else DeliverRecords<NotifyCode::ShareItemShared>(*info, file, text);
        EXPECT_EQ(Row()->shareState, c.rowState) << NotifyNumber(c.code) << N(file);
        EXPECT_EQ(Thumb()->shareState, c.thumbState) << NotifyNumber(c.code) << N(file);
    }
    EXPECT_EQ(N(Row()->stateText), "sharing");
    EXPECT_EQ(N(Thumb()->stateText), "shared");
    const Text file(L"f-doc");
    DeliverRecordsAt<NotifyCode::ShareItemLookup>(*info, &file, nullptr);
    DeliverRecordsAt<NotifyCode::ShareItemLookup>(*info, nullptr, &file);
    EXPECT_EQ(N(Row()->stateText), "sharing");
}

// Sharing a row's file here goes to the host for this conversation; sharing
// it elsewhere opens the share window under the panel's window. Records
// without an id and empty ids do nothing.
TEST_F(ChatMsgInfoMediaEvents, SharingHereAsksTheHostAndElsewhereOpensTheShareWindow) {
    env.Log().Clear();
    HostSharedFileRecord record;
    info->ShareFileHere(&record);
    info->ShareFileHere(nullptr);
    EXPECT_EQ(env.Log().Count("FileObjectProvider.ShareFile"), 0);
    record.fileId = L"f-doc";
    info->ShareFileHere(&record);
    ASSERT_EQ(env.Log().Count("FileObjectProvider.ShareFile"), 1);
    EXPECT_EQ(N(Text(env.Log().ArgsOf("FileObjectProvider.ShareFile", 0).c_str())), "f-doc," + N(Text(kBen)));

    HWND owner = ::CreateWindowExW(0, L"STATIC", L"owner", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    paintManager.Init(owner);
    info->ShareFile(Text());
    EXPECT_EQ(env.Log().Count("IsFileTypeShareable"), 0);
    info->ShareFile(L"f-doc");
    EXPECT_EQ(env.Log().Count("IsFileTypeShareable"), 1);
    struct Find {
        HWND owner, found = nullptr;
    } find{owner};
    ::EnumThreadWindows(::GetCurrentThreadId(), [](HWND w, LPARAM p) -> BOOL {
        auto* f = reinterpret_cast<Find*>(p);
        wchar_t title[128] = {};
        ::GetWindowTextW(w, title, 128);
        if (::GetWindow(w, GW_OWNER) == f->owner && Text(title) == LoadResString(8011)) f->found = w;
        return TRUE;
    }, reinterpret_cast<LPARAM>(&find));
    EXPECT_NE(find.found, nullptr);
    ::DestroyWindow(owner);  // takes the share window with it
}

// The older-files and older-images tips: only while the history boundary is
// known and earlier than the oldest shown key. A boundary of 0 (the record
// says nothing of one) shows no tip.
TEST_F(ChatMsgInfoMediaEvents, OlderItemsTipsNeedABoundaryEarlierThanTheOldestKey) {
    struct Case {
        const char* what;
        int64_t boundary;
        bool tips;
    } cases[] = {
        {"no boundary", 0, false},
        {"before the oldest", (1765000000 - 100) * 1000LL, true},
        {"at the oldest file", 1765000000 * 1000LL, false},
        {"after the oldest", (1765000000 + 1000) * 1000LL, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBoundary(c.boundary);
        info->RefreshSection(kInfoFiles);
        info->RefreshSection(kInfoImages);
        const std::vector<int> files = RowTypes(kInfoFiles), images = RowTypes(kInfoImages);
        EXPECT_EQ(std::count(files.begin(), files.end(), kInfoRowOlderFiles), c.tips ? 1 : 0);
        // The image wall's oldest key is f-img, a hundred seconds later.
        const bool imageTip = c.boundary != 0 && c.boundary < (1765000100) * 1000LL;
        EXPECT_EQ(std::count(images.begin(), images.end(), kInfoRowOlderImages), imageTip ? 1 : 0);
    }
}

// Starred messages held locally show at once, newest first; unstarring the
// last brings the empty row back, starring the first replaces it.
TEST_F(ChatMsgInfoControllerTest, StarredMessagesFollowStarringChanges) {
    Msg(kBen, L"m-1").starred = 1;
    Msg(kBen, L"m-3").starred = 1;
    Show(kBen);
    Expand(kInfoStarred);
    CChatMsgInfoStarredMessagesList* list = StarredList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->messages.size(), 2u);
    EXPECT_EQ(N(list->messages[0]->messageId), "m-3");
    EXPECT_EQ(N(list->messages[1]->messageId), "m-1");

    auto timeOf = [&](const wchar_t* id) { return S().GetMessage(kBen, id)->GetServerTimeMs(); };
    SessionTimeMarkRecord change;
    change.sessionId = kBen;
    for (const wchar_t* id : {L"m-3", L"m-1"}) {
        change.timeMs = timeOf(id);
        DeliverRecord<NotifyCode::StarredMessagesChanged>(*info, change);
    }
    EXPECT_EQ(RowTypes(kInfoStarred), (std::vector<int>{kInfoRowEmpty, kInfoRowBottomLine}));

    change.marked = 1;
    change.timeMs = timeOf(L"m-2");
    DeliverRecord<NotifyCode::StarredMessagesChanged>(*info, change);
    list = StarredList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->messages.size(), 1u);
    EXPECT_EQ(N(list->messages[0]->messageId), "m-2");
}

// A starred answer for another request changes nothing; the answer for
// the pending one clears it and adds the messages it resolved.
TEST_F(ChatMsgInfoControllerTest, StarredAnswerOnlyForThePendingRequest) {
    Show(kBen);
    Expand(kInfoStarred);
    info->starredRequestId = L"starred-1";  // the messages are on the server
    info->GetModel()->starredEmpty = false;
    info->RefreshSection(kInfoStarred);
    EXPECT_EQ(RowTypes(kInfoStarred), (std::vector<int>{kInfoRowStarred, kInfoRowLoading, kInfoRowBottomLine}));
    std::map<Text, std::vector<Text>> result{{Text(kBen), {L"m-2"}}};
    Text other(L"starred-2");
    DeliverRecords<NotifyCode::StarredMessagesFetched>(*info, other, result);
    EXPECT_EQ(N(info->starredRequestId), "starred-1");
    Text pending(L"starred-1");
    DeliverRecords<NotifyCode::StarredMessagesFetched>(*info, pending, result);
    EXPECT_TRUE(info->starredRequestId.IsEmpty());
    ASSERT_NE(StarredList(), nullptr);
    ASSERT_EQ(StarredList()->messages.size(), 1u);
    EXPECT_EQ(N(StarredList()->messages[0]->messageId), "m-2");
}

// A conversation once found without starred messages that now has one held
// only by the server shows the wait for it, not the empty row of before.
TEST_F(ChatMsgInfoControllerTest, StarredEmptinessIsReadFromEachFetch) {
    SignIn();
    Show(kBen);
    Expand(kInfoStarred);
    EXPECT_EQ(RowTypes(kInfoStarred), (std::vector<int>{kInfoRowEmpty, kInfoRowBottomLine}));
    ns_qumo_messager::qMessageInfo held = Msg(kBen, L"m-3");
    held.id = L"m-9";
    held.serverTimeMs = held.time * 1000 + 123;
    held.starred = 1;
    held.onServer = 1;
    Data().messages.push_back(held);
    info->OnNotification(NotifyCode::StarredMessagesChanged, 0, 0);  // the starred messages changed in bulk
    EXPECT_FALSE(info->starredRequestId.IsEmpty());
    EXPECT_EQ(RowTypes(kInfoStarred), (std::vector<int>{kInfoRowStarred, kInfoRowLoading, kInfoRowBottomLine}));
}

// A failed fetch of server-held starred messages still ends the wait: the
// loading row goes and the messages held locally stay.
TEST_F(ChatMsgInfoControllerTest, FailedStarredFetchEndsTheLoadingRow) {
    SignIn();
    Msg(kBen, L"m-1").starred = 1;
    ns_qumo_messager::qMessageInfo held = Msg(kBen, L"m-3");
    held.id = L"m-9";
    held.serverTimeMs = held.time * 1000 + 123;  // between m-3 and m-4
    held.starred = 1;
    held.onServer = 1;
    Data().messages.push_back(held);
    M().chat.starredFetchFails = 1;
    Show(kBen);
    Expand(kInfoStarred);
    EXPECT_FALSE(info->starredRequestId.IsEmpty());
    EXPECT_EQ(RowTypes(kInfoStarred), (std::vector<int>{kInfoRowStarred, kInfoRowLoading, kInfoRowBottomLine}));
    timers.Advance(50);
    EXPECT_TRUE(info->starredRequestId.IsEmpty());
    EXPECT_EQ(RowTypes(kInfoStarred), (std::vector<int>{kInfoRowStarred, kInfoRowBottomLine}));
    ASSERT_NE(StarredList(), nullptr);
    ASSERT_EQ(StarredList()->messages.size(), 1u);
    EXPECT_EQ(N(StarredList()->messages[0]->messageId), "m-1");
}

// A starred list the messenger cannot read is not "no starred messages":
// the section builds nothing, not even its bottom line, on expanding and on
// a bulk change; the next good read shows the list again.
TEST_F(ChatMsgInfoControllerTest, UnreadableStarredListBuildsNothing) {
    Msg(kBen, L"m-1").starred = 1;
    Show(kBen);
    M().chat.starredReadFails = 1;
    Expand(kInfoStarred);
    EXPECT_TRUE(RowTypes(kInfoStarred).empty());
    EXPECT_FALSE(info->GetModel()->starredEmpty);
    info->OnNotification(NotifyCode::StarredMessagesChanged, 0, 0);
    ASSERT_EQ(RowTypes(kInfoStarred), (std::vector<int>{kInfoRowStarred, kInfoRowBottomLine}));
    M().chat.starredReadFails = 1;
    info->OnNotification(NotifyCode::StarredMessagesChanged, 0, 0);
    EXPECT_TRUE(RowTypes(kInfoStarred).empty());
    EXPECT_FALSE(env.Log().WasCalled("Messenger.FetchStarredMessages"));
}

// Starred records are filled once and kept between builds; a message
// reported changed (edited, updated, removed, its sender renamed, a reply
// in its thread) is filled again at the next build, the others are not.
TEST_F(ChatMsgInfoControllerTest, StarredRecordsAreFilledAgainOnlyWhenTheirMessageChanged) {
    ASSERT_NO_FATAL_FAILURE(ExpandThreeStarred());
    // The records shown, held so that a record filled again cannot take the
    // place of one dropped.
    auto records = [&] {
        std::map<std::string, std::shared_ptr<const ChatMessageItem>> byId;
        for (const auto& record : StarredList()->messages) byId[N(record->messageId)] = record;
        return byId;
    };
    const auto first = records();
    const Text sender = first.at("m-2")->senderJid;
    const Text senderUpper = Text(sender).MakeUpper();
    std::vector<std::string> fromSender;
    for (const auto& entry : first)
        if (entry.second->senderJid.CompareNoCase(sender) == 0) fromSender.push_back(entry.first);

    ChatMessageItem edited = *first.at("m-1");
    ChatMessageItem reply;
    reply.sessionId = kBen;
    reply.messageId = L"m-reply";
    reply.threadId = L"m-3";
    ChatMessageItem elsewhere = *first.at("m-2");
    elsewhere.sessionId = kLaunch;
    Text session(kBen), other(kLaunch);
    const struct {
        const char* what;
        std::function<void()> send;
        std::vector<std::string> filledAgain;
    } cases[] = {
        {"nothing changed", [] {}, {}},
        {"edited", [&] { SendRecord<NotifyCode::MessageEditedItem>(edited); }, {"m-1"}},
        {"updated", [&] { SendRecord<NotifyCode::MessageUpdated>(edited); }, {"m-1"}},
        {"readable again", [&] { SendRecord<NotifyCode::MessageContentAvailable>(edited); }, {"m-1"}},
        {"a reply in its thread", [&] { SendRecord<NotifyCode::ThreadCommentChanged>(reply); }, {"m-3"}},
        {"another conversation's", [&] { SendRecord<NotifyCode::MessageEditedItem>(elsewhere); }, {}},
        {"its sender renamed", [&] { SendRecord<NotifyCode::SenderChanged>(sender); }, fromSender},
        {"its sender renamed, named in other case", [&] { SendRecord<NotifyCode::SenderChanged>(senderUpper); },
         fromSender},
        {"removed", [&] { SendRecords<NotifyCode::MessageRemoved>(session, edited.messageId); }, {"m-1"}},
        {"removed elsewhere", [&] { SendRecords<NotifyCode::MessageRemoved>(other, edited.messageId); }, {}},
    };
    for (const auto& c : cases) {
        const auto before = records();
        c.send();
        Expand(kInfoStarred);  // collapsed
        Expand(kInfoStarred);  // and built again, fetching the list again
        const auto after = records();
        ASSERT_EQ(after.size(), 3u) << c.what;
        std::vector<std::string> filled;
        for (const auto& entry : after)
            if (entry.second != before.at(entry.first)) filled.push_back(entry.first);
        EXPECT_EQ(filled, c.filledAgain) << c.what;
    }

    // A changed body shows after the refill; an unstarred message's record
    // goes with it.
    Msg(kBen, L"m-1").body = L"changed";
    SendRecord<NotifyCode::MessageEditedItem>(edited);
    Expand(kInfoStarred);
    Expand(kInfoStarred);
    EXPECT_EQ(N(records().at("m-1")->body), "changed");
    SessionTimeMarkRecord change;
    change.sessionId = kBen;
    change.timeMs = records().at("m-1")->serverTimeMs;
    DeliverRecord<NotifyCode::StarredMessagesChanged>(*info, change);
    EXPECT_EQ(info->GetModel()->GetStarredRecord(change.timeMs), nullptr);
    EXPECT_EQ(StarredList()->messages.size(), 2u);
}

// Another conversation shown in the panel starts without the records kept
// for the last one.
TEST_F(ChatMsgInfoControllerTest, StarredRecordsBelongToTheShownConversation) {
    Msg(kBen, L"m-1").starred = 1;
    Show(kBen);
    Expand(kInfoStarred);
    ASSERT_EQ(StarredList()->messages.size(), 1u);
    const int64_t time = StarredList()->messages[0]->serverTimeMs;
    ASSERT_NE(info->GetModel()->GetStarredRecord(time), nullptr);
    Show(kBen);  // the same conversation again keeps them
    EXPECT_NE(info->GetModel()->GetStarredRecord(time), nullptr);
    Show(kLaunch);
    EXPECT_EQ(info->GetModel()->GetStarredRecord(time), nullptr);
}

// Shown again, or its starred section refreshed, the conversation keeps the
// message rows of the starred messages that did not change, in their order;
// a changed message gets a new row in its place.
TEST_F(ChatMsgInfoControllerTest, ShownAgainTheStarredSectionKeepsTheRowsOfUnchangedMessages) {
    ASSERT_NO_FATAL_FAILURE(ExpandThreeStarred());
    auto rows = [&] {
        std::vector<std::pair<std::string, CMessageItemBase*>> shown;
        CChatMsgInfoStarredMessagesList* list = StarredList();
        for (int i = 0; list && i < list->GetMessageCount(); ++i)
            if (CMessageItemBase* row = list->GetMessageItemAt(i)) shown.emplace_back(N(row->GetMessageId()), row);
        return shown;
    };
    ChatMessageItem edited;
    for (const auto& record : StarredList()->messages)
        if (N(record->messageId) == "m-2") edited = *record;
    ASSERT_FALSE(edited.messageId.IsEmpty());
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> newRows;
    } cases[] = {
        {"shown again", [&] { Show(kBen); }, {}},
        {"the section refreshed", [&] { info->RefreshSection(kInfoStarred); }, {}},
        {"one edited, then shown again", [&] { SendRecord<NotifyCode::MessageEditedItem>(edited); Show(kBen); }, {"m-2"}},
    };
    for (const auto& c : cases) {
        const auto before = rows();
        ASSERT_EQ(before.size(), 3u) << c.what;
        c.change();
        paintManager.DispatchPostedNotifications();  // the rows that went are deleted
        const auto after = rows();
        ASSERT_EQ(after.size(), before.size()) << c.what;
        std::vector<std::string> made;
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i].first, before[i].first) << c.what;
            if (after[i].second != before[i].second) made.push_back(after[i].first);
        }
        EXPECT_EQ(made, c.newRows) << c.what;
    }
}

// The starred section read again shows what the messenger lists now,
// however the list changed since the set and its records were kept
// (starred or unstarred without a notification, a record dropped, a change
// announced), and asks the server again for what only the server holds.
TEST_F(ChatMsgInfoControllerTest, StarredListReadAgainShowsWhatTheMessengerListsNow) {
    ASSERT_NO_FATAL_FAILURE(ExpandThreeStarred());
    ChatMessageItem edited = *StarredList()->messages[2];  // m-1
    ns_qumo_messager::qMessageInfo serverHeld = Msg(kBen, L"m-3");
    serverHeld.id = L"m-9";
    serverHeld.serverTimeMs = serverHeld.time * 1000 + 123;
    serverHeld.starred = 1;
    serverHeld.onServer = 1;
    const struct {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> shown;
        bool requested;  // the server asked for the messages only it holds
    } cases[] = {
        {"the same list", [] {}, {"m-3", "m-2", "m-1"}, false},
        {"starred at the host, unannounced", [&] { Msg(kBen, L"m-4").starred = 1; }, {"m-4", "m-3", "m-2", "m-1"}, false},
        {"the same list again", [] {}, {"m-4", "m-3", "m-2", "m-1"}, false},
        {"unstarred at the host, unannounced", [&] { Msg(kBen, L"m-2").starred = 0; }, {"m-4", "m-3", "m-1"}, false},
        {"a kept record dropped",
         [&] { SendRecord<NotifyCode::MessageEditedItem>(edited); },
         {"m-4", "m-3", "m-1"}, false},
        {"an unstarring announced that the messenger does not list yet",
         [&] {
             SessionTimeMarkRecord change;
             change.sessionId = kBen;
             change.timeMs = StarredList()->messages[0]->serverTimeMs;  // m-4
             DeliverRecord<NotifyCode::StarredMessagesChanged>(*info, change);
         },
         {"m-4", "m-3", "m-1"}, false},
        {"a starring announced that the messenger does not list yet",
         [&] {
             SessionTimeMarkRecord change;
             change.sessionId = kBen;
             change.marked = 1;
             change.timeMs = S().GetMessage(kBen, L"m-2")->GetServerTimeMs();
             DeliverRecord<NotifyCode::StarredMessagesChanged>(*info, change);
         },
         {"m-4", "m-3", "m-1"}, false},
        {"all unstarred at the host",
         [&] {
             for (const wchar_t* id : {L"m-4", L"m-3", L"m-1"}) Msg(kBen, id).starred = 0;
         },
         {}, false},
        {"the same list starred again",
         [&] {
             for (const wchar_t* id : {L"m-4", L"m-3", L"m-1"}) Msg(kBen, id).starred = 1;
         },
         {"m-4", "m-3", "m-1"}, false},
        {"one held only by the server", [&] { Data().messages.push_back(serverHeld); }, {"m-4", "m-3", "m-1"}, true},
        {"still held only by the server", [] {}, {"m-4", "m-3", "m-1"}, true},
    };
    for (const auto& c : cases) {
        c.change();
        env.Log().Clear();
        Expand(kInfoStarred);  // collapsed
        Expand(kInfoStarred);  // and built again, reading the list again
        EXPECT_EQ(env.Log().WasCalled("Messenger.FetchStarredMessages"), c.requested) << c.what;
        if (c.shown.empty()) {
            EXPECT_EQ(RowTypes(kInfoStarred), (std::vector<int>{kInfoRowEmpty, kInfoRowBottomLine})) << c.what;
            EXPECT_TRUE(info->GetModel()->GetStarred().empty()) << c.what;
            continue;
        }
        ASSERT_NE(StarredList(), nullptr) << c.what;
        std::vector<std::string> shown;
        std::vector<int64_t> shownTimes;
        for (const auto& record : StarredList()->messages) {
            shown.push_back(N(record->messageId));
            shownTimes.push_back(record->serverTimeMs);
        }
        EXPECT_EQ(shown, c.shown) << c.what;
        // The model's set is what the messenger lists now, not what was kept.
        const auto& starred = info->GetModel()->GetStarred();
        if (!c.requested) EXPECT_EQ(std::vector<int64_t>(starred.begin(), starred.end()), shownTimes) << c.what;
        const std::vector<int> rows = RowTypes(kInfoStarred);
        EXPECT_EQ(std::count(rows.begin(), rows.end(), kInfoRowEmpty), 0) << c.what;
    }
}

// A member listed twice counts once wherever the panel counts members: the
// title, the header's accessible names, the view-all text and the option
// offered from two members on.
TEST_F(ChatMsgInfoControllerTest, MembersListedTwiceCountOnceEverywhere) {
    std::vector<Text> ids = AddMembers(21);
    ids.push_back(L"M01@chat.kovrano.test");  // the first again, in other case
    ids.push_back(ids[1]);
    AddGroup(L"twice@conference.kovrano.test", ids, kAda, {});
    AddGroup(L"pair@conference.kovrano.test", {kAda, Text(kAda).MakeUpper()}, kAda, {});
    auto format = [](int id, int a, int b = 0) {
        Text text;
        text.Format(LoadResString(id).c_str(), a, b);
        return N(text);
    };
    Show(L"twice@conference.kovrano.test");
    int index = -1;
    CChatMsgInfoClassifiedTagItem* header = panel->FindClassifiedTagItem(kInfoMembers, index);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(info->CountMembers(), 21);
    EXPECT_EQ(N(header->GetTitle()), format(20300, 21));
    EXPECT_EQ(N(header->GetAccName()), format(61245, 21));
    Expand(kInfoMembers);
    EXPECT_EQ(N(header->GetAccName()), format(61244, 21, EntryCount(kInfoMembers)));
    auto* viewAll = dynamic_cast<CChatMsgInfoViewAllItem*>(panel->GetItemAt(index + 21));
    ASSERT_NE(viewAll, nullptr);
    EXPECT_EQ(N(Text(viewAll->GetText().GetData())), format(20321, 21));

    // The user listed twice alone: one member, so no member-adding option.
    Show(L"pair@conference.kovrano.test");
    header = panel->FindClassifiedTagItem(kInfoMembers, index);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(N(header->GetTitle()), N(LoadResString(20299)));
    const std::vector<int> codes = info->GetMoreOptionCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), Option::RemoveMembers), 0);
}

// Member rows and the add-members row carry the row's own flag.
TEST_F(ChatMsgInfoControllerTest, MemberRowsAndTheAddMembersRowSetTheirOwnFlag) {
    Show(kBen);
    ASSERT_TRUE(info->IsAddMembersRowShown());
    auto* add = dynamic_cast<CChatMsgInfoGroupMemberItem*>(panel->GetItemAt(0));
    ASSERT_NE(add, nullptr);
    EXPECT_TRUE(add->GetOwnFlag());
    Show(kLaunch);
    Expand(kInfoMembers);
    int rows = 0;
    for (int i = 0; i < panel->GetItemCount(); ++i)
        if (auto* member = dynamic_cast<CChatMsgInfoGroupMemberItem*>(panel->GetItemAt(i))) {
            EXPECT_TRUE(member->GetOwnFlag()) << N(member->memberId);
            ++rows;
        }
    EXPECT_GT(rows, 1);
}

// The kept member order follows each reported change as a full sort of the
// group would order it: people renamed (SenderChanged, AccountInfoChanged,
// BuddyDetailsAnswer), owners handed over (BuddyChanged), admins named, members
// joining and leaving (GroupInfoArrived, GroupMembersRead, a reload, and a
// reload after a group change that named them).
TEST_F(ChatMsgInfoControllerTest, KeptMemberOrderFollowsChangesAsAFullSortWould) {
    const Text groupId(L"order@conference.kovrano.test");
    std::vector<Text> ids = AddMembers(30);
    ids.push_back(kAda);
    AddGroup(groupId, ids, ids[3], {ids[7]});
    auto group = [&]() -> ns_qumo_messager::qGroupInfo& {
        for (auto& g : Data().groups)
            if (g.id == groupId) return g;
        return Data().groups.front();
    };
    auto rename = [&](const Text& id, const wchar_t* name) {
        for (auto& contact : Data().contacts)
            if (contact.jid == id) contact.name = name;
    };
    auto fullSort = [&] {
        std::unique_ptr<CChatMsgInfoPanel> freshPanel;
        auto fresh = std::make_unique<CChatMsgInfoController>();
        freshPanel.reset(static_cast<CChatMsgInfoPanel*>(
            static_cast<DuiLib::CControlUI*>(fresh->CreateView(&paintManager))));
        freshPanel->SetSessionId(groupId);
        std::vector<std::string> order;
        for (const Text& id : fresh->GetSortedMemberIds()) order.push_back(N(id));
        fresh.reset();  // before its panel
        return order;
    };
    auto rowIds = [&] {
        std::vector<std::string> shown;
        for (int i = 0; i < panel->GetItemCount(); ++i)
            if (auto* member = dynamic_cast<CChatMsgInfoGroupMemberItem*>(panel->GetItemAt(i)))
                if (member->GetItemKind() == kInfoRowMember) shown.push_back(N(member->memberId));
        return shown;
    };
    auto kept = [&] {
        std::vector<std::string> order;
        for (const Text& id : info->GetSortedMemberIds()) order.push_back(N(id));
        return order;
    };
    Text subject;
    GroupActionRecord record;
    record.third = groupId;
    FileShareRecord details;
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"renamed to sort first (300)", [&] { rename(ids[20], L"Aaron"); subject = ids[20];
             DeliverRecord<NotifyCode::SenderChanged>(*info, subject); }},
        {"renamed to sort last (300)", [&] { rename(ids[0], L"Zora"); subject = ids[0];
             DeliverRecord<NotifyCode::SenderChanged>(*info, subject); }},
        {"named like another (132)", [&] { rename(ids[9], L"Member 12"); details.texts[1] = ids[9];
             DeliverRecord<NotifyCode::BuddyDetailsAnswer>(*info, details); }},
        {"the user renamed (26)", [&] { Data().user.displayName = L"Zed Ada";
             info->OnNotification(NotifyCode::AccountInfoChanged, 0, 0); }},
        {"owner handed over (191)", [&] { group().ownerJid = ids[15]; subject = ids[15];
             DeliverRecord<NotifyCode::BuddyChanged>(*info, subject); subject = ids[3];
             DeliverRecord<NotifyCode::BuddyChanged>(*info, subject); }},
        {"admin named (125)", [&] { group().admins.push_back(ids[25]);
             DeliverRecord<NotifyCode::GroupInfoArrived>(*info, record); }},
        {"members joined (279)", [&] { AddContact(L"new1@chat.kovrano.test", L"Bea New");
             AddContact(L"new2@chat.kovrano.test", L"Member 05");
             group().members.push_back(L"new1@chat.kovrano.test"); group().members.push_back(L"new2@chat.kovrano.test");
             info->OnNotification(NotifyCode::GroupMembersRead, 0, 0); }},
        {"a member left, one unknown came (reload)", [&] {
             group().members.erase(group().members.begin() + 4);
             group().members.push_back(L"ghost@chat.kovrano.test");
             info->ReloadSession(groupId); }},
        // A group change naming who joined or left, then the reload it causes.
        {"members joined, named", [&] { AddContact(L"new3@chat.kovrano.test", L"Aardvark");
             AddContact(L"new4@chat.kovrano.test", L"Member 17");
             group().members.push_back(L"new3@chat.kovrano.test"); group().members.push_back(L"new4@chat.kovrano.test");
             group().members.push_back(L"ghost2@chat.kovrano.test");
             info->MembersChanged(groupId, {L"new3@chat.kovrano.test", L"new4@chat.kovrano.test", L"ghost2@chat.kovrano.test"}, true);
             info->ReloadSession(groupId); }},
        {"an admin and a member left, named", [&] {
             group().members.erase(std::find(group().members.begin(), group().members.end(), ids[7]));
             group().members.erase(std::find(group().members.begin(), group().members.end(), ids[21]));
             info->MembersChanged(groupId, {ids[7], ids[21]}, false);
             info->ReloadSession(groupId); }},
        {"a join named, another not (the count disagrees)", [&] {
             AddContact(L"new5@chat.kovrano.test", L"Abe"); AddContact(L"new6@chat.kovrano.test", L"Member 02");
             group().members.push_back(L"new5@chat.kovrano.test"); group().members.push_back(L"new6@chat.kovrano.test");
             info->MembersChanged(groupId, {L"new5@chat.kovrano.test"}, true);
             info->ReloadSession(groupId); }},
        {"a member named left twice, and another group's join", [&] {
             group().members.erase(std::find(group().members.begin(), group().members.end(), ids[11]));
             info->MembersChanged(groupId, {ids[11], ids[11]}, false);
             info->MembersChanged(L"other@conference.kovrano.test", {ids[12]}, false);
             info->ReloadSession(groupId); }},
    };
    Show(groupId);
    Expand(kInfoMembers);
    ASSERT_EQ(kept(), fullSort());
    for (const auto& step : steps) {
        step.change();
        int index = -1;
        CChatMsgInfoClassifiedTagItem* header = panel->FindClassifiedTagItem(kInfoMembers, index);
        ASSERT_NE(header, nullptr) << step.what;
        if (header->IsCollapsed())
            Expand(kInfoMembers);  // a reload builds the headers again
        else
            info->RefreshSection(kInfoMembers);
        const std::vector<std::string> order = fullSort();
        EXPECT_EQ(kept(), order) << step.what;
        EXPECT_EQ(rowIds(), std::vector<std::string>(order.begin(), order.begin() + 20)) << step.what;
    }
}

// The member reader's "read" event carries a plain value: the shown group's
// count title is read again, whatever the value.
TEST_F(ChatMsgInfoControllerTest, MembersReadEventRecountsTheShownGroup) {
    Show(kLaunch);
    int index = -1;
    CChatMsgInfoClassifiedTagItem* members = panel->FindClassifiedTagItem(kInfoMembers, index);
    ASSERT_NE(members, nullptr);
    auto countTitle = [](int count) {
        Text title;
        title.Format(LoadResString(20300).c_str(), count);
        return N(title);
    };
    EXPECT_EQ(N(members->GetTitle()), countTitle(3));
    AddContact(L"newcomer@chat.kovrano.test", L"Newcomer");
    for (auto& group : Data().groups)
        if (group.id == kLaunch) group.members.push_back(L"newcomer@chat.kovrano.test");
    for (int32_t value : {0, 7, -1}) {
        ASSERT_TRUE(env.App().RaiseAppEvent(
            "MembersRead", [value](IHVPTAppSink& sink) { dynamic_cast<CHVPTUI&>(sink).OnGroupMembersRead(value); }));
    }
    EXPECT_EQ(N(members->GetTitle()), countTitle(4));
}

// The conversation creates its info controller as child 10017 once, and
// places its panel for "ChatPanelMsginfo".
TEST_F(ChatMsgInfoControllerTest, ConversationMakesOneInfoControllerAsItsChild) {
    CChatMsgController conversation;
    EXPECT_EQ(conversation.GetInfoController(), nullptr);
    CPTUIControllerBase* child = conversation.GetOrCreateChildController(10017);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(conversation.GetOrCreateChildController(10017), child);
    EXPECT_EQ(conversation.GetOrCreateChildController(10018), nullptr);
    EXPECT_EQ(conversation.ChildCount(), 1u);
    conversation.paintManager = &paintManager;
    std::unique_ptr<DuiLib::CControlUI> view(conversation.CreateControlEx(L"ChatPanelMsginfo"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view.get(), static_cast<DuiLib::CControlUI*>(conversation.GetInfoController()->GetPanel()));
    conversation.SetSessionId(kLaunch);
    conversation.ShowSessionInfo();
    EXPECT_EQ(conversation.infoPanelShown, 1);
    EXPECT_EQ(N(conversation.GetInfoController()->GetSessionId()), N(kLaunch));
    EXPECT_GT(conversation.GetInfoController()->GetPanel()->GetItemCount(), 0);
    conversation.DestroyChildren();  // before the panel, as the view tree outlives it
}

// Events after the panel went: nothing happens.
TEST_F(ChatMsgInfoControllerTest, EventsWithoutAPanelDoNothing) {
    CChatMsgInfoController bare;
    Text id(kLaunch);
    for (NotifyCode code : {NotifyCode::AccountInfoChanged, NotifyCode::ContactRequestsChanged,
             NotifyCode::ContactRequestAnswer, NotifyCode::MessengerConnectionChanged,
             NotifyCode::MyPresenceChanged, NotifyCode::BuddyChanged, NotifyCode::BuddyListForId,
             NotifyCode::NotifyLevelChanged, NotifyCode::UnreadBadgeSettingChanged,
             NotifyCode::MainPageChanged, NotifyCode::GroupMembersRead, NotifyCode::StarredMessagesChanged,
             NotifyCode::SessionOptionsChanged, NotifyCode::SenderChanged})
        bare.OnNotification(code, reinterpret_cast<UINT_PTR>(&id), 0);
    bare.RebuildAll();
    bare.RefreshSection(kInfoMembers);
    EXPECT_EQ(bare.AddAddMembersRow(), 0);
    EXPECT_FALSE(bare.IsAddMembersRowShown());
}

// Every subscribed notification with the record its sender gives reaches
// nothing once the panel went before its controller (as the view tree
// destroys it), nor once the module was uninitialised under a shown panel;
// the controller then goes without touching a panel.
TEST_F(ChatMsgInfoControllerTest, EventsAfterThePanelWentOrTheModuleWasUninitialisedDoNothing) {
    Text id(kLaunch), fileId(L"file-launch-01"), state(L"2"), requestId(L"starred-fetch-1");
    GroupActionRecord group;
    group.third = kLaunch;
    FileShareRecord details;
    details.texts[0] = L"buddy-details-1";
    details.texts[1] = kLaunch;
    ChatActionRecord fileEvent;
    fileEvent.kind = FileEventKind::FileReplaced;
    fileEvent.first = fileId;
    fileEvent.second = kLaunch;
    HostSharedFileAnswer answer;
    answer.sessionId = kLaunch;
    answer.requestId = L"files-1";
    SessionRangeRecord answerRange;
    answerRange.sharedFiles = &answer;
    const StringSetRecord members{{Text(kBen)}};
    std::vector<Text> visible;
    SessionTimeMarkRecord change;
    change.sessionId = kLaunch;
    change.timeMs = 1765440600000;
    std::map<Text, std::vector<Text>> fetched{{kLaunch, {L"m-16"}}};
    int64_t expiry = 1;
    ChatMessageItem message;
    message.sessionId = kLaunch;
    message.messageId = L"m-16";
    const auto all = [&]() {
        CNotificationCenter& centre = CNotificationCenter::GetInstance();
        // The codes that carry numbers only.
        for (NotifyCode code : {NotifyCode::AccountInfoChanged, NotifyCode::ContactRequestsChanged,
                 NotifyCode::ContactRequestAnswer, NotifyCode::MessengerConnectionChanged, NotifyCode::MyPresenceChanged,
                 NotifyCode::NotifyLevelChanged, NotifyCode::GroupMembersRead})
            centre.Send(code, 0, 0);
        centre.Send(NotifyCode::UnreadBadgeSettingChanged, 0, 1);
        centre.Send(NotifyCode::MainPageChanged, 2, 0);
        SendRecord<NotifyCode::GroupMembersChanged>(group);
        SendRecord<NotifyCode::GroupInfoArrived>(group);
        SendRecord<NotifyCode::BuddyDetailsAnswer>(details);
        SendRecord<NotifyCode::FileShared>(fileEvent);
        SendRecord<NotifyCode::SharedFileAnswer>(answerRange);
        SendRecords<NotifyCode::ShareItemLookup>(fileId, state);
        SendRecords<NotifyCode::ShareItemShared>(fileId, state);
        SendRecord<NotifyCode::BuddyChanged>(id);
        SendRecord<NotifyCode::StarredContactsChanged>(members, 1);
        SendRecordsAt<NotifyCode::BuddyListForId>(&id, nullptr);
        SendRecordToFill<NotifyCode::CollectVisibleContacts>(visible);
        SendRecordAt<NotifyCode::StarredMessagesChanged>(nullptr);
        SendRecord<NotifyCode::StarredMessagesChanged>(change);
        SendRecords<NotifyCode::StarredMessagesFetched>(requestId, fetched);
        SendRecord<NotifyCode::SessionOptionsChanged>(id);
        SendRecord<NotifyCode::SenderChanged>(id);
        SendRecords<NotifyCode::HistoryTrimmed>(id, expiry);
        SendRecord<NotifyCode::ThreadCommentChanged>(message);
        SendRecords<NotifyCode::MessageRemoved>(id, message.messageId);
        SendRecord<NotifyCode::MessageUpdated>(message);
        SendRecord<NotifyCode::MessageEditedItem>(message);
        SendRecord<NotifyCode::MessageContentRefreshed>(message);
        SendRecord<NotifyCode::MessageContentAvailable>(message);
    };
    SignIn();
    Show(kLaunch);
    Expand(kInfoMembers);
    Expand(kInfoStarred);

    // The panel first: the controller forgets it and goes later.
    panel.reset();
    all();
    info->RebuildAll();
    info->RefreshSection(kInfoMembers);
    EXPECT_EQ(info->GetView(), nullptr);
    info.reset();

    // A shown panel, and the module uninitialised under it.
    info = std::make_unique<CChatMsgInfoController>();
    panel.reset(static_cast<CChatMsgInfoPanel*>(static_cast<DuiLib::CControlUI*>(info->CreateView(&paintManager))));
    Show(kLaunch);
    Expand(kInfoMembers);
    ASSERT_GT(panel->GetItemCount(), 0);
    ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Uninit(0), 1);
    all();
    // Sections that cannot be built again go quietly.
    EXPECT_EQ(info->GetView(), static_cast<DuiLib::CControlUI*>(panel.get()));
}

// Shared-file keys: newest first; equal times by file id, then by
// conversation, so no key is lost; a changed time re-places the key; keys
// without a file object come last.
TEST(SharedFileKeySetTest, OrdersByTimeThenFileThenConversationWithoutLosingKeys) {
    SharedFileKeySet keys;
    struct Add {
        const wchar_t* file;
        const wchar_t* session;
        int64_t time;
    } adds[] = {
        {L"b", L"s1", 100}, {L"a", L"s1", 100}, {L"B", L"s2", 100}, {L"c", L"s1", 300},
        {L"d", L"s1", SharedFileKey::kUnknownTime}, {L"e", L"s1", 0}, {L"", L"s1", 100},
    };
    for (const Add& a : adds) keys.Add(a.file, a.session, a.time);
    std::vector<std::string> order;
    for (const SharedFileKey& key : keys) order.push_back(N(key.fileId) + "/" + N(key.sessionId));
    EXPECT_EQ(order, (std::vector<std::string>{"c/s1", "B/s2", "b/s1", "a/s1", "/s1", "e/s1", "d/s1"}));

    EXPECT_FALSE(keys.Add(L"a", L"S1", 100));  // same key, same time
    EXPECT_TRUE(keys.Add(L"a", L"s1", 500));   // its time changed: it moves up
    EXPECT_EQ(N(keys.begin()->fileId), "a");
    EXPECT_EQ(keys.size(), 7u);
    EXPECT_TRUE(keys.Remove(L"B"));  // the first match, newest first
    EXPECT_EQ(keys.size(), 6u);
    EXPECT_EQ(keys.Find(L"b", L"s2"), nullptr);
    ASSERT_NE(keys.Find(L"b", L"s1"), nullptr);
    EXPECT_EQ(keys.Oldest()->fileId, Text(L"d"));
}

// A page the host answered leaves a section's keys as emptying them and
// adding the page's keys in its order would, whether or not the page holds
// just the keys kept.
TEST(ChatMsgInfoModelTest, APageReplacesTheKeysAsEmptyingAndAddingWould) {
    using Page = std::vector<SharedFileKey>;
    const Page first{{L"a", L"s", 300}, {L"b", L"s", 200}, {L"c", L"s", 100}};
    const struct {
        const char* what;
        Page page;
    } cases[] = {
        {"the same page", first},
        {"the same keys in another order", {{L"c", L"s", 100}, {L"a", L"s", 300}, {L"b", L"s", 200}}},
        {"a time changed", {{L"a", L"s", 300}, {L"b", L"s", 400}, {L"c", L"s", 100}}},
        {"a time changed, the order kept", {{L"a", L"s", 300}, {L"b", L"s", 250}, {L"c", L"s", 100}}},
        {"a time become unknown, the order kept",
         {{L"a", L"s", 300}, {L"b", L"s", 200}, {L"c", L"s", SharedFileKey::kUnknownTime}}},
        {"a file gone, another come", {{L"a", L"s", 300}, {L"d", L"s", 250}, {L"c", L"s", 100}}},
        {"a file in other case", {{L"A", L"s", 300}, {L"b", L"s", 200}, {L"c", L"s", 100}}},
        {"the conversation in other case", {{L"a", L"S", 300}, {L"b", L"s", 200}, {L"c", L"s", 100}}},
        {"equal times", {{L"a", L"s", 100}, {L"B", L"s", 100}, {L"c", L"s", 100}}},
        {"one file twice", {{L"b", L"s", 200}, {L"B", L"s", 200}, {L"c", L"s", 100}}},
        {"ids missing", {{L"", L"s", 300}, {L"b", L"", 200}, {L"c", L"s", 100}}},
        {"a file the host does not have", {{L"a", L"s", SharedFileKey::kUnknownTime}, {L"b", L"s", 200}, {L"c", L"s", 100}}},
        {"nothing", {}},
    };
    auto listed = [](const SharedFileKeySet& keys) {
        std::vector<std::string> out;
        for (const SharedFileKey& key : keys)
            out.push_back(N(key.fileId) + "/" + N(key.sessionId) + "/" + std::to_string(key.shareTime));
        return out;
    };
    for (const auto& c : cases) {
        CChatMsgInfoModel model;
        model.ReplaceSharedFiles(first);
        model.ReplaceSharedFiles(c.page);
        model.ReplaceSharedImages(c.page);
        SharedFileKeySet expected;
        for (const SharedFileKey& key : c.page)
            if (!key.fileId.IsEmpty() && !key.sessionId.IsEmpty()) expected.Add(key.fileId, key.sessionId, key.shareTime);
        EXPECT_EQ(listed(model.GetSharedFiles()), listed(expected)) << c.what;
        EXPECT_EQ(listed(model.GetSharedImages()), listed(expected)) << c.what;
        // Kept keys are still known as kept: one added again with a changed
        // time is re-placed, not doubled, and each goes when removed.
        for (const SharedFileKey& key : expected) {
            const SharedFileKey* kept = model.GetSharedFiles().Find(key.fileId, key.sessionId);
            ASSERT_NE(kept, nullptr) << c.what;
            EXPECT_EQ(kept->shareTime, key.shareTime) << c.what;
        }
        if (expected.empty()) continue;
        const SharedFileKey oldest = *expected.Oldest();
        model.AddSharedFileAt(oldest.fileId, oldest.sessionId, 1000);
        EXPECT_EQ(model.GetSharedFiles().size(), expected.size()) << c.what;
        EXPECT_EQ(model.GetSharedFiles().begin()->fileId, oldest.fileId) << c.what;
        EXPECT_TRUE(model.RemoveSharedFile(oldest.fileId)) << c.what;
        EXPECT_EQ(model.GetSharedFiles().size(), expected.size() - 1) << c.what;
    }
}

TEST(SharedFileKeySetTest, RemoveFromDropsAKeyAndEveryOlderOne) {
    SharedFileKeySet keys;
    for (int i = 1; i <= 5; ++i) keys.Add(Text(std::to_wstring(i).c_str()), L"s", i * 10);
    auto third = keys.begin();
    std::advance(third, 2);
    keys.RemoveFrom(third);
    EXPECT_EQ(keys.size(), 2u);
    EXPECT_FALSE(keys.Add(L"5", L"s", 50));  // still known
    EXPECT_TRUE(keys.Add(L"1", L"s", 10));   // forgotten with its key
}

}  // namespace
