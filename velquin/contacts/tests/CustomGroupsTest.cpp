// The user's own contact groups on the contacts page, in the real main
// window on the shipped sample: the name check, the options menu's rename,
// delete and members, the messenger's answers with their dialog and tips,
// and former contacts leaving every group.
#include "ContactsPageFixture.h"

#include <string>
#include <vector>

#include "container/CHVWndContainer.h"
#include "contacts/CContactsDirectoryModel.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "dialogs/CSimpleModifyDialog.h"
#include "host/HostMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"
#include "windows/CNewTipXWndMgr.h"

namespace {

using namespace contactstest;

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kHana[] = L"hana.sato@chat.kovrano.test";
const wchar_t kChen[] = L"chen.wei@chat.kovrano.test";
const wchar_t kCoffee[] = L"personal-group-2";
const wchar_t kReviewers[] = L"personal-group-1";

class CustomGroups : public ContactsPageTest {
protected:
    HostMessenger& M() { return env.App().Messenger(); }
    // The messenger's answer to a custom-group request, as notification 338
    // carries it.
    void Answer(HostPersonalGroupAnswer answer) {
        answer.done = 1;
        SessionMembersRecord record;
        record.kind = answer.resultKind;
        record.id = answer.groupId;
        record.value = answer.errorCode;
        record.personalGroup = &answer;
        SendRecord<NotifyCode::SessionMembersAnswer>(record);
        drivenwnd::Pump();
    }
    static HostPersonalGroupAnswer Event(int kind, const wchar_t* group, const wchar_t* request, int error = 0) {
        HostPersonalGroupAnswer answer;
        answer.resultKind = kind;
        answer.groupId = group;
        answer.requestId = request;
        answer.errorCode = error;
        return answer;
    }
    void Remember(const wchar_t* request, int kind) {
        SendRecord<NotifyCode::GroupRequestsChanged>(Text(request), kind);
    }
    // The texts of the tips shown now.
    std::vector<std::string> Tips() {
        std::vector<std::string> texts;
        for (CAutoCloseTooltipWithXWnd* tip : CNewTipXWndMgr::GetInstance().GetShownTips())
            if (tip && tip->GetHWND() && ::IsWindowVisible(tip->GetHWND())) texts.push_back(N(tip->GetTipText()));
        return texts;
    }
    void TearDown() override {
        CNewTipXWndMgr::GetInstance().ClearAll();
        ContactsPageTest::TearDown();
    }
    static std::string Fmt(int id, const wchar_t* value) {
        Text out;
        out.Format(LoadResString(id).c_str(), value);
        return N(out);
    }
};

TEST_F(CustomGroups, ANameIsTakenWhenItIsEmptyOrAnySectionsCaptionInAnyCase) {
    CContactsDirectoryController* directory = Directory();
    ASSERT_NE(directory, nullptr);
    struct Case {
        const wchar_t* name;
        bool taken;
    } cases[] = {
        {L"", true},
        {L"CONTACTS", true},              // the type-0 section's caption
        {L"starred", true},               // the starred group's
        {L"company directory", true},     // the company group's, while it has members
        {L"coffee CLUB", true},           // a custom group's own name
        {L"External contacts", true},     // the type-61 group's caption
        {L"Kept apart", false},           // its own name is not its caption
        {L"Colleagues ", false},
        {L"Contact requests", false},     // the request group exists only while chat is off
        {L"Tea club", false},
    };
    for (const Case& c : cases) EXPECT_EQ(directory->IsNameTaken(c.name), c.taken) << N(c.name);
    env.App().SetServiceAvailable(HostService::Messenger, false);
    EXPECT_TRUE(directory->IsNameTaken(L"Tea club"));
}

TEST_F(CustomGroups, RenameOpensTheModifyDialogWhoseValidatorRefusesTakenNames) {
    CContactsDirectoryController* directory = Directory();
    ASSERT_NE(directory, nullptr);
    BOOL handled = FALSE;
    const Text coffee(kCoffee);
    directory->OnViewEvent(3, 85, reinterpret_cast<INT_PTR>(&coffee), &handled);
    drivenwnd::Pump();
    CSimpleModifyDialog* dialog = CHVWndContainer::GetInstance().GetModifyDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetHWND() && ::IsWindowVisible(dialog->GetHWND()));
    // The group is registered so its name outlives it.
    CustomGroupRecord* record = directory->GetModel()->FindCustomGroupRecord(kCoffee);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->groupName, Text(L"Coffee club"));
    EXPECT_EQ(directory->IsTextRejected(L"STARRED"), 1);
    EXPECT_EQ(directory->IsTextRejected(L"Tea club"), 0);
}

TEST_F(CustomGroups, DeleteAsksWithTheGroupsNameAndItsConfirmationCarriesTheJid) {
    CContactsDirectoryController* directory = Directory();
    ASSERT_NE(directory, nullptr);
    BOOL handled = FALSE;
    const Text coffee(kCoffee);
    directory->OnViewEvent(3, 86, reinterpret_cast<INT_PTR>(&coffee), &handled);
    drivenwnd::Pump();
    CSimpleMessageDialog* dialog = CHVWndContainer::GetInstance().GetSimpleDialog();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(dialog->GetHWND() && ::IsWindowVisible(dialog->GetHWND()));
    EXPECT_EQ(dialog->okCommand, 41);
    EXPECT_EQ(dialog->commandText, Text(L"personal-group-2@groups.kovrano.test"));
}

TEST_F(CustomGroups, ARenamedGroupKeepsItsSectionExpandedAndSaysSo) {
    ASSERT_EQ(M().IsGroupExpanded(L"Coffee club"), 1);
    CContactsDirectoryController* directory = Directory();
    ASSERT_NE(directory, nullptr);
    // The record keeps the old name when the dialog opens.
    directory->GetModel()->RegisterCustomGroup(M().FindCustomGroup(kCoffee));
    Remember(L"rename-1", 2);
    env.App().MutableData().personalGroups[1].name = L"Tea club";
    Answer(Event(2, kCoffee, L"rename-1"));
    EXPECT_EQ(M().IsGroupExpanded(L"Coffee club"), 0);
    EXPECT_EQ(M().IsGroupExpanded(L"Tea club"), 1);
    EXPECT_EQ(Tips(), std::vector<std::string>{Fmt(33249, L"Tea club")});
}

TEST_F(CustomGroups, TheDirectorysOwnRemovalShowsNoSuccessTipButItsErrorDoes) {
    Remember(L"own-1", 4);
    Remember(L"own-1", 5);  // the first kind stays
    HostPersonalGroupAnswer removed = Event(4, kCoffee, L"own-1");
    removed.memberIds = {kHana};
    removed.members = {{kHana, 1}};
    Answer(removed);
    EXPECT_TRUE(Tips().empty());
    // Consumed: the same request again is an unknown one.
    Answer(removed);
    ASSERT_EQ(Tips().size(), 1u);
    CNewTipXWndMgr::GetInstance().ClearAll();
    Remember(L"own-2", 4);
    HostPersonalGroupAnswer failed = Event(4, kCoffee, L"own-2", 40);
    failed.limitA = 200;
    failed.limitB = 250;
    Answer(failed);
    Text expected;
    expected.Format(LoadResString(33247).c_str(), 200, 250);
    EXPECT_EQ(Tips(), std::vector<std::string>{N(expected)});
}

TEST_F(CustomGroups, TheMemberChangeDialogListsKnownChangedMembersEscaped) {
    for (auto& contact : env.App().MutableData().contacts)
        if (contact.jid == Text(kHana)) contact.name = L"Hana <b>Sato</b> & co";
    HostPersonalGroupAnswer removed = Event(4, kCoffee, L"r-9");
    removed.members = {{kHana, 1}, {kBen, 0}, {L"nobody@x", 1}, {kChen, 1}};
    Answer(removed);
    drivenwnd::Pump();
    CSimpleMessageDialog* dialog = CHVWndContainer::GetInstance().GetSimpleDialog();
    ASSERT_NE(dialog, nullptr);
    DuiLib::CPaintManagerUI* pm = dialog->GetPaintManager();
    auto* description = pm ? static_cast<DuiLib::CLabelUI*>(pm->FindControl(L"lb_msg_desc")) : nullptr;
    ASSERT_NE(description, nullptr);
    // Known members with operation 1 only, escaped, ", " between them.
    EXPECT_EQ(N(description->GetText().GetData()), Fmt(33612, L"Hana &lt;b&gt;Sato&lt;/b&gt; &amp; co, Chen Wei"));
}

TEST_F(CustomGroups, AFormerContactLeavesEachOfItsGroupsWithOneRequestPerGroup) {
    env.App().MutableData().personalGroups[0].members.push_back(kBen);
    CContactsDirectoryController* directory = Directory();
    ASSERT_NE(directory, nullptr);
    env.Log().Clear();
    directory->RemoveFromCustomGroups({L"BEN.ORTIZ@chat.kovrano.test", Text(), L"nobody@x"});
    EXPECT_EQ(env.Log().Count("Messenger.MoveContactsFromGroup"), 2);
    // Both removals are the directory's own: their answers show no tip.
    RunTimers(100);
    drivenwnd::Pump();
    EXPECT_TRUE(Tips().empty());
    EXPECT_TRUE(M().FindCustomGroup(kCoffee)->Contains(kBen) == 0);
}

}  // namespace
