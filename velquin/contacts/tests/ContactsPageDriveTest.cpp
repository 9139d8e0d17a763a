// The contacts page in the real main window, driven end to end against the
// host stand-in with real mouse and key messages: Shift+F10 as the main
// window receives it, a large section paged by scrolling, a contact's hover
// buttons and tooltips, request rows answered with their buttons, custom
// groups renamed and deleted through their dialogs and the messenger's
// answers, and what stray or odd input leaves unchanged.
#include "ContactsPageFixture.h"
#include "PhonePlugin.h"

#include <string>
#include <vector>

#include "contacts/BuddyActionStates.h"
#include "chat/services/CChatSessionService.h"
#include "contacts/CContactsChannelCategoryItem.h"
#include "contacts/CContactsChannelController.h"
#include "contacts/CContactsDetailController.h"
#include "contacts/CContactsDetailPanel.h"
#include "contacts/CContactsMemberItem.h"
#include "controls/CNewAvatarUI.h"
#include "richedit/CKVHLayoutUI.h"
#include "toolkit/tests/ToolkitTestSupport.h"
#include "contacts/CCustomGroupOptionMenuHelper.h"
#include "contacts/CContactsChannelItem.h"
#include "contacts/CContactsChannelPanel.h"
#include "contacts/CContactsDirectoryModel.h"
#include "contacts/ContactsCommands.h"
#include "contacts/ContactsDirectorySupport.h"
#include "contacts/ContactsPayloads.h"
#include "container/CHVWndContainer.h"
#include "dialogs/CSimpleMessageDialog.h"
#include "dialogs/CSimpleModifyDialog.h"
#include "host/HostMessenger.h"
#include "menus/CSessionMenuHelper.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "notify/CToasterManager.h"
#include "strings/ResourceStrings.h"
#include "windows/CAutoCloseTooltipWithXWnd.h"
#include "windows/CNewTipXWndMgr.h"
#include "menu/CSafeDrawMenu.h"

namespace {

using namespace contactstest;

const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";
const wchar_t kHana[] = L"hana.sato@chat.kovrano.test";
const wchar_t kCoffee[] = L"personal-group-2";

class ContactsPageDrive : public ContactsPageTest {
protected:
    HostMessenger& M() { return env.App().Messenger(); }
    void TearDown() override {
        CNewTipXWndMgr::GetInstance().ClearAll();
        ContactsPageTest::TearDown();
    }
    // The host's answers (after its answer delay) and the directory's
    // timers run out.
    void RunAnswers() {
        RunTimers(M().chat.pageAnswerDelayMs + 10);
        RunTimers();
    }
    // Shift+F10 as the main window receives it from the keyboard.
    void ShiftF10() {
        BYTE keys[256] = {};
        ::GetKeyboardState(keys);
        const BYTE shift = keys[VK_SHIFT];
        keys[VK_SHIFT] |= 0x80;
        ::SetKeyboardState(keys);
        ::SendMessageW(Main(), WM_SYSKEYDOWN, VK_F10, 1);
        ::SendMessageW(Main(), WM_SYSKEYUP, VK_F10, 0xC0000001);
        keys[VK_SHIFT] = shift;
        ::SetKeyboardState(keys);
        // A menu the key opened waits for the main window's loop: closed
        // before pumping (what it showed stays readable).
        GetSessionMenuHelper()->GetMainMenu()->Close();
        drivenwnd::Pump();
    }
    void MouseOver(DuiLib::CControlUI* control) {
        ASSERT_NE(control, nullptr);
        const RECT r = control->GetPos();
        ::SendMessageW(Main(), WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2));
        drivenwnd::Pump();
    }
    // The texts of the tips shown now.
    std::vector<std::string> Tips() {
        std::vector<std::string> texts;
        for (CAutoCloseTooltipWithXWnd* tip : CNewTipXWndMgr::GetInstance().GetShownTips())
            if (tip && tip->GetHWND() && ::IsWindowVisible(tip->GetHWND())) texts.push_back(N(tip->GetTipText()));
        return texts;
    }
    static std::string Fmt(int id, const wchar_t* value) {
        Text out;
        out.Format(LoadResString(id).c_str(), value);
        return N(out);
    }
    // The index of the section row of `groupId`; -1 for none.
    int SectionIndex(const wchar_t* groupId) {
        CContactsDirectoryPanel* panel = DirectoryPanel();
        for (int i = 0; panel && i < panel->GetRowCount(); ++i) {
            auto* row = dynamic_cast<CContactsCategoryItem*>(panel->GetRowAt(i));
            if (row && row->GetId().CompareNoCase(groupId) == 0) return i;
        }
        return -1;
    }
    // The contact rows listed under the section at `index`.
    int RowsUnder(int index) {
        CContactsDirectoryPanel* panel = DirectoryPanel();
        int rows = 0;
        for (int i = index + 1; panel && i < panel->GetRowCount(); ++i) {
            CContactsItemBase* row = panel->GetRowAt(i);
            if (!row || row->GetKind() == kContactsItemCategory || row->GetKind() == kContactsItemGroupsCategory) break;
            if (row->GetKind() == kContactsItemBuddy) ++rows;
        }
        return rows;
    }
    // The buddy list changed: the directory is built again.
    void BuddyListChanged() {
        CNotificationCenter::GetInstance().Send(NotifyCode::SessionListReloaded, 0, 1);
        LayOut();
    }
    // Company colleagues numbered 0 .. count - 1 replace the sample's.
    void SetColleagues(int count) {
        auto& company = env.App().MutableData().company;
        company.clear();
        for (int i = 0; i < count; ++i) {
            ns_qumo_messager::qBuddyInfo colleague;
            wchar_t jid[64], name[64];
            swprintf(jid, 64, L"colleague%03d@chat.kovrano.test", i);
            swprintf(name, 64, L"Colleague %03d", i);
            colleague.jid = jid;
            colleague.name = name;
            colleague.email = jid;
            colleague.inContacts = 0;
            company.push_back(colleague);
        }
    }
    // Clicks the page's channels tab: its channel list, or null.
    CContactsChannelPanel* OpenChannelsTab() {
        auto* tab = static_cast<DuiLib::COptionUI*>(PagePanel()->FindSubControl(L"tbtn_channel"));
        if (!tab) return nullptr;
        drivenwnd::Click(Main(), tab);
        LayOut();
        auto* channels = dynamic_cast<CContactsChannelController*>(Page()->FindChild(10830));
        return channels ? channels->GetPanel() : nullptr;
    }
};

}  // namespace

// The main window hands Shift+F10 to the focused list instead of swallowing
// it: the selected contact's menu opens, by keyboard; a section header has
// none. The channel list answers it the same way.
TEST_F(ContactsPageDrive, ShiftF10ReachesTheFocusedListThroughTheMainWindow) {
    CContactsDirectoryPanel* panel = DirectoryPanel();
    ASSERT_NE(panel, nullptr);
    const int ben = IndexOf(L"Ben Ortiz");
    ASSERT_GT(ben, 0);
    CSessionMenuHelper* menus = GetSessionMenuHelper();
    menus->Reset();
    ClickRow(ben);
    List()->SetFocus();
    ShiftF10();
    EXPECT_EQ(menus->GetLastShown().kind, CSessionMenuHelper::kContactMenu);
    EXPECT_EQ(N(menus->GetLastShown().id), N(kBen));
    EXPECT_EQ(N(menus->GetMainMenu()->GetName()), N(kBen));
    menus->GetMainMenu()->Close();

    // The channels tab: the selected channel's menu.
    CContactsChannelPanel* channelList = OpenChannelsTab();
    ASSERT_NE(channelList, nullptr);
    int channel = -1;
    for (int i = 0; i < channelList->GetList()->GetCount() && channel < 0; ++i)
        if (channelList->GetChannelItemAt(i) && !channelList->GetChannelItemAt(i)->GetChannelId().IsEmpty()) channel = i;
    ASSERT_GE(channel, 0);
    drivenwnd::Click(Main(), channelList->GetList()->GetItemAt(channel));
    drivenwnd::Pump();
    channelList->GetList()->SetFocus();
    menus->Reset();
    ShiftF10();
    EXPECT_EQ(menus->GetLastShown().kind, CSessionMenuHelper::kGroupMenu);
    EXPECT_EQ(N(menus->GetLastShown().id), N(channelList->GetChannelItemAt(channel)->GetChannelId()));
    menus->Reset();
}

// A 250-member section lists 100 rows, then 200 and 250 as the list is
// scrolled to its end; when the section shrinks to 180, 180 rows stay.
TEST_F(ContactsPageDrive, ALargeSectionPagesAsTheListScrollsAndFollowsItsCount) {
    SetColleagues(250);
    BuddyListChanged();
    int company = SectionIndex(contactsdir::kCompanyGroupId);
    ASSERT_GE(company, 0) << "the company section is listed";
    auto* section = static_cast<CContactsCategoryItem*>(DirectoryPanel()->GetRowAt(company));
    EXPECT_EQ(section->GetMemberCount(), 250);
    if (!section->IsExpanded()) {
        ClickRow(company);
        RunTimers();
    }
    ASSERT_TRUE(section->IsExpanded());
    EXPECT_EQ(RowsUnder(company), 100);
    for (int expected : {200, 250, 250}) {
        List()->EnsureVisibleEx(company + RowsUnder(company));
        LayOut();
        RunTimers();  // timer A loads what came into view
        EXPECT_EQ(RowsUnder(company), expected);
    }
    SetColleagues(180);
    BuddyListChanged();
    RunTimers();
    company = SectionIndex(contactsdir::kCompanyGroupId);
    ASSERT_GE(company, 0);
    EXPECT_EQ(static_cast<CContactsCategoryItem*>(DirectoryPanel()->GetRowAt(company))->GetMemberCount(), 180);
    EXPECT_EQ(RowsUnder(company), 180);
}

// The hovered contact shows its buttons, whose tooltips follow the host's
// meeting state; the next hovered row takes them over.
TEST_F(ContactsPageDrive, TheHoveredContactShowsItsButtonsAndTheirTooltips) {
    const int ben = IndexOf(L"Ben Ortiz");
    const int chen = IndexOf(L"Chen Wei");
    ASSERT_GT(ben, 0);
    ASSERT_GT(chen, 0);
    List()->EnsureVisibleEx(ben);
    LayOut();
    auto* benRow = dynamic_cast<CContactsBuddyItem*>(DirectoryPanel()->GetRowAt(ben));
    auto* hanaRow = dynamic_cast<CContactsBuddyItem*>(DirectoryPanel()->GetRowAt(chen));
    ASSERT_TRUE(benRow && hanaRow);
    MouseOver(benRow);
    LayOut();
    ASSERT_NE(benRow->GetMeetButton(), nullptr);
    EXPECT_TRUE(benRow->GetMeetButton()->IsVisible());
    ASSERT_NE(benRow->GetMoreButton(), nullptr);
    EXPECT_TRUE(benRow->GetMoreButton()->IsVisible());
    EXPECT_EQ(N(Text(benRow->GetMeetButton()->GetToolTip())), N(GetMeetButtonTooltip(true)));
    EXPECT_FALSE(Text(benRow->GetMeetButton()->GetToolTip()).IsEmpty());
    if (benRow->GetChatButton()) {
        EXPECT_TRUE(benRow->GetChatButton()->IsVisible());
        EXPECT_FALSE(Text(benRow->GetChatButton()->GetToolTip()).IsEmpty());
    }
    List()->EnsureVisibleEx(chen);
    LayOut();
    MouseOver(hanaRow);
    LayOut();
    EXPECT_FALSE(benRow->GetMoreButton()->IsVisible()) << "only the hovered row shows them";
    ASSERT_NE(hanaRow->GetMoreButton(), nullptr);
    EXPECT_TRUE(hanaRow->GetMoreButton()->IsVisible());
}

// With chat off the directory lists the requests received; each request
// row is answered with its own buttons, and the host's answer reaches the
// list: an accepted requester becomes a contact, an ignored one leaves.
TEST_F(ContactsPageDrive, RequestRowsAreAcceptedAndIgnoredWithTheirButtons) {
    M().mode = 2;
    M().chat.chatPermission = 1;
    auto& requests = env.App().MutableData().contactRequests;
    HostSampleData::ContactRequest second;
    second.partyId = L"nora.quist@chat.kovrano.test";
    second.id = 901;
    requests.push_back(second);
    BuddyListChanged();
    RunTimers();
    const int section = SectionIndex(contactsdir::kRequestGroupId);
    ASSERT_GE(section, 0) << "the request section is listed";
    if (!static_cast<CContactsCategoryItem*>(DirectoryPanel()->GetRowAt(section))->IsExpanded()) {
        ClickRow(section);
        RunTimers();
    }
    ASSERT_EQ(RowsUnder(section), 2);
    // The row of `id` in the request section (the person may be listed in
    // other sections too).
    auto requestRow = [this](const wchar_t* id) -> CContactsBuddyItem* {
        const int at = SectionIndex(contactsdir::kRequestGroupId);
        for (int i = at + 1; at >= 0 && i < DirectoryPanel()->GetRowCount(); ++i) {
            auto* row = dynamic_cast<CContactsBuddyItem*>(DirectoryPanel()->GetRowAt(i));
            if (!row) break;
            if (row->GetId().CompareNoCase(id) == 0) return row;
        }
        return nullptr;
    };
    CContactsBuddyItem* lee = requestRow(L"lee.guest@chat.kovrano.test");
    ASSERT_NE(lee, nullptr);
    EXPECT_EQ(lee->GetRequestMode(), 1) << "a request received";
    List()->EnsureVisibleEx(List()->GetItemIndex(lee));
    LayOut();
    MouseOver(lee);
    LayOut();
    ASSERT_TRUE(lee->GetAcceptButton() && lee->GetAcceptButton()->IsVisible());
    drivenwnd::Click(Main(), lee->GetAcceptButton());
    drivenwnd::Pump();
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Messenger.AnswerContactRequest").c_str())), "lee.guest@chat.kovrano.test,1");
    RunAnswers();
    EXPECT_EQ(requestRow(L"lee.guest@chat.kovrano.test"), nullptr) << "no longer a request";
    EXPECT_NE(M().IsInContactList(L"lee.guest@chat.kovrano.test", 1, 1), 0) << "now a contact";

    CContactsBuddyItem* nora = requestRow(L"nora.quist@chat.kovrano.test");
    ASSERT_NE(nora, nullptr);
    List()->EnsureVisibleEx(List()->GetItemIndex(nora));
    LayOut();
    MouseOver(nora);
    LayOut();
    ASSERT_TRUE(nora->GetIgnoreButton() && nora->GetIgnoreButton()->IsVisible());
    drivenwnd::Click(Main(), nora->GetIgnoreButton());
    drivenwnd::Pump();
    RunAnswers();
    EXPECT_EQ(requestRow(L"nora.quist@chat.kovrano.test"), nullptr);
    EXPECT_EQ(M().IsInContactList(L"nora.quist@chat.kovrano.test", 1, 1), 0) << "an ignored one stays out";
    // No request left: the section keeps its header, empty, until the next
    // rebuild.
    const int emptied = SectionIndex(contactsdir::kRequestGroupId);
    ASSERT_GE(emptied, 0);
    EXPECT_EQ(static_cast<CContactsCategoryItem*>(DirectoryPanel()->GetRowAt(emptied))->GetMemberCount(), 0);
    EXPECT_EQ(RowsUnder(emptied), 0);
    BuddyListChanged();
    EXPECT_EQ(SectionIndex(contactsdir::kRequestGroupId), -1);
}

// Rename and delete go through their dialogs to the messenger, whose answers
// come back as custom-group events: the section takes the new name and stays
// open, then goes, each with its tip. The rename dialog takes at most 40
// characters.
TEST_F(ContactsPageDrive, ACustomGroupIsRenamedAndDeletedThroughItsDialogs) {
    CContactsDirectoryController* directory = Directory();
    ASSERT_NE(directory, nullptr);
    ASSERT_GE(SectionIndex(kCoffee), 0);
    const Text coffee(kCoffee);
    BOOL handled = FALSE;
    directory->OnViewEvent(3, kContactsCmdCustomGroupRename, reinterpret_cast<INT_PTR>(&coffee), &handled);
    drivenwnd::Pump();
    CSimpleModifyDialog* rename = CHVWndContainer::GetInstance().GetModifyDialog();
    ASSERT_TRUE(rename && rename->GetHWND());
    DuiLib::CPaintManagerUI* pm = rename->GetPaintManager();
    auto* edit = dynamic_cast<DuiLib::CRichEditUI*>(pm->FindControl(L"edit_new_text"));
    DuiLib::CControlUI* save = pm->FindControl(L"btn_save");
    ASSERT_TRUE(edit && save);
    EXPECT_EQ(edit->GetLimitText(), 40);
    drivenwnd::LayOut(rename->GetHWND(), pm);
    edit->SetText(std::wstring(41, L'x').c_str());
    drivenwnd::Pump();
    drivenwnd::Click(rename->GetHWND(), save);
    drivenwnd::Pump();
    EXPECT_TRUE(env.Log().ArgsOf("Messenger.ReplyMessage").empty()) << "41 characters are refused";
    edit->SetText(L"Tea club");
    drivenwnd::Pump();
    drivenwnd::Click(rename->GetHWND(), save);
    drivenwnd::Pump();
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Messenger.ReplyMessage").c_str())),
              "personal-group-2@groups.kovrano.test,Tea club");
    RunAnswers();
    int section = SectionIndex(kCoffee);
    ASSERT_GE(section, 0);
    auto* row = static_cast<CContactsCategoryItem*>(DirectoryPanel()->GetRowAt(section));
    EXPECT_EQ(N(row->GetText()), "Tea club");
    EXPECT_TRUE(row->IsExpanded()) << "the section stays open under its new name";
    EXPECT_EQ(M().IsGroupExpanded(L"Tea club"), 1);
    EXPECT_EQ(Tips(), std::vector<std::string>{Fmt(33249, L"Tea club")});
    CNewTipXWndMgr::GetInstance().ClearAll();
    // The contact rows the open section lists.
    auto rowsUnderCoffee = [&] {
        int rows = 0;
        for (int i = 0; i < DirectoryPanel()->GetRowCount(); ++i) {
            auto* contact = dynamic_cast<CContactsBuddyItem*>(DirectoryPanel()->GetRowAt(i));
            if (contact && contact->GetGroupId().CompareNoCase(coffee) == 0) ++rows;
        }
        return rows;
    };
    EXPECT_GT(rowsUnderCoffee(), 0);

    directory->OnViewEvent(3, kContactsCmdCustomGroupDelete, reinterpret_cast<INT_PTR>(&coffee), &handled);
    drivenwnd::Pump();
    CSimpleMessageDialog* confirm = CHVWndContainer::GetInstance().GetSimpleDialog();
    ASSERT_TRUE(confirm && confirm->GetHWND());
    drivenwnd::LayOut(confirm->GetHWND(), confirm->GetPaintManager());
    drivenwnd::Click(confirm->GetHWND(), confirm->GetPaintManager()->FindControl(L"btn_ok"));
    drivenwnd::Pump();
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Messenger.AnswerMessage").c_str())), "personal-group-2@groups.kovrano.test");
    RunAnswers();
    EXPECT_EQ(SectionIndex(kCoffee), -1) << "the section went with its group";
    EXPECT_EQ(rowsUnderCoffee(), 0) << "and its contact rows with it";
    EXPECT_EQ(M().FindCustomGroup(kCoffee), nullptr);
    EXPECT_EQ(Tips(), std::vector<std::string>{Fmt(33250, L"Tea club")});
}

// A request whose first id the messenger does not know is announced by its
// second id: the toast names that person and belongs to their session.
TEST_F(ContactsPageDrive, ARequestToastNamesThePartyByItsSecondId) {
    HostSampleData::ContactRequest request;
    request.partyId = L"unknown-party@elsewhere.test";
    request.secondPartyId = kBen;
    request.id = 900;
    env.App().MutableData().contactRequests.push_back(request);
    GetToasterList().CloseByKey(kBen);
    GetToasterList().CloseByKey(request.partyId);
    const size_t before = GetToasterList().Toasts().size();
    CNotificationCenter::GetInstance().Send(NotifyCode::ContactRequestsArrived, 0, 0);
    drivenwnd::Pump();
    ASSERT_EQ(GetToasterList().Toasts().size(), before + 1);
    const ToastRequest toast = GetToasterList().Toasts().back();
    EXPECT_EQ(N(toast.key), N(kBen));
    EXPECT_EQ(N(toast.sessionId), N(kBen));
    EXPECT_NE(N(toast.text).find("Ben Ortiz"), std::string::npos) << N(toast.text);
}

// A presence change names its contacts (190 with the ids): their rows show
// the new presence at once.
TEST_F(ContactsPageDrive, APresenceChangeReachesTheRowsOfTheContactsItNames) {
    const int ben = IndexOf(L"Ben Ortiz");
    ASSERT_GT(ben, 0);
    List()->EnsureVisibleEx(ben);
    LayOut();
    auto* row = dynamic_cast<CContactsBuddyItem*>(DirectoryPanel()->GetRowAt(ben));
    ASSERT_NE(row, nullptr);
    const int before = row->GetPresence();
    const int changed = before == 1 ? 3 : 1;
    ASSERT_TRUE(M().ChangePresence(kBen, changed));
    drivenwnd::Pump();
    EXPECT_NE(row->GetPresence(), before);
}

// Adding a person who is not a contact puts them in the messenger's type-50
// group, so the menu offers to send the request again rather than add.
TEST_F(ContactsPageDrive, AddingAPersonPutsThemInTheExtendedGroup) {
    const wchar_t* nora = L"nora.quist@chat.kovrano.test";
    EXPECT_EQ(M().IsInExtendedGroup(nora), 0);
    EXPECT_EQ(M().SetContactSwitch(nora, Text(), L"AutoAccept", ns_qumo_messager::qBuddyInfo()), 1);
    EXPECT_EQ(M().IsInExtendedGroup(nora), 1);
    EXPECT_EQ(M().IsInExtendedGroup(L"NORA.QUIST@chat.kovrano.test"), 1) << "in any case";
    RunAnswers();  // announced as members added to that group: nothing breaks
    EXPECT_EQ(M().SetContactSwitch(L"nobody@chat.kovrano.test", Text(), L"AutoAccept",
                                   ns_qumo_messager::qBuddyInfo()),
              0);
}

// Stray input: events for groups the directory does not know, answers to
// requests it never sent and ids differing only in case change nothing;
// after sign-out (17) the list stays empty whatever comes.
TEST_F(ContactsPageDrive, StrayEventsChangeNothingAndNothingFollowsSignOut) {
    RunTimers();
    const std::vector<std::string> rows = Rows();
    ASSERT_FALSE(rows.empty());
    const Text unknown(L"no-such-group");
    const NotifyTextList unknownList{unknown};
    const NotifyTextList members{Text(kBen), Text(L"BEN.ORTIZ@chat.kovrano.test")};
    SendRecord<NotifyCode::GroupChanged>(unknown);
    SendRecord<NotifyCode::GroupsChanged>(unknownList);
    SendRecords<NotifyCode::ChatListReloadRequested>(unknown, members);
    SendRecords<NotifyCode::MembersRemovedFromGroup>(unknown, NotifyTextList{});
    HostPersonalGroupAnswer answer;
    answer.done = 1;
    answer.resultKind = 2;
    answer.groupId = unknown;
    answer.requestId = L"never-sent";
    SessionMembersRecord record;
    record.kind = 2;
    record.id = unknown;
    record.personalGroup = &answer;
    SendRecord<NotifyCode::SessionMembersAnswer>(record);
    SendRecord<NotifyCode::GroupRequestsChanged>(Text(L"never-answered"), 3);
    RunTimers();
    EXPECT_EQ(Rows(), rows);
    EXPECT_TRUE(Tips().empty());

    // The starred list naming Hana twice, once in capitals: one row.
    M().SetStarredForTest({Text(L"HANA.SATO@CHAT.KOVRANO.TEST"), Text(kHana), Text(kHana)});
    BuddyListChanged();
    RunTimers();
    const int starredSection = SectionIndex(contactsdir::kStarredGroupId);
    ASSERT_GE(starredSection, 0);
    EXPECT_EQ(RowsUnder(starredSection), 1);

    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    drivenwnd::Pump();
    EXPECT_EQ(DirectoryPanel()->GetRowCount(), 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::GroupsChanged, 0, 0);
    SendRecord<NotifyCode::BuddiesChanged>(members);
    SendRecord<NotifyCode::BuddyChanged>(Text(kBen));
    SendRecord<NotifyCode::GroupChanged>(unknown);
    SendRecord<NotifyCode::SessionMembersAnswer>(record);
    M().ChangePresence(kBen, 1);
    RunTimers();
    EXPECT_EQ(DirectoryPanel()->GetRowCount(), 0);
}

// The page torn down while timers A, B and C run: none of them fires on the
// dead controller, and the host's late answers find nobody to hurt.
TEST_F(ContactsPageDrive, ThePageGoesWithItsTimersRunning) {
    const size_t before = timers.RunningCount();
    CNotificationCenter::GetInstance().Send(NotifyCode::ContactRequestType, 0, 0);  // timer C
    BuddyListChanged();                                                               // timers A and B
    ASSERT_GT(timers.RunningCount(), before);
    M().RequestGroupMembers(Text());
    TermModule(client);
    client = nullptr;
    RunTimers(5000);
    SUCCEED();
}

// At a scale of 150 % the menus open where their control is: the more
// button's point reaches the session menu in the logical units menus take,
// and a custom group's options menu takes the window's scale.
TEST_F(ContactsPageDrive, MenusOpenAtTheirControlAtAnyScale) {
    Pm()->SetScaleFactor(150);
    LayOut();
    const int ben = IndexOf(L"Ben Ortiz");
    ASSERT_GT(ben, 0);
    List()->EnsureVisibleEx(ben);
    LayOut();
    auto* row = dynamic_cast<CContactsBuddyItem*>(DirectoryPanel()->GetRowAt(ben));
    ASSERT_NE(row, nullptr);
    MouseOver(row);
    LayOut();
    DuiLib::CControlUI* more = row->GetMoreButton();
    ASSERT_TRUE(more && more->IsVisible());
    CSessionMenuHelper* menus = GetSessionMenuHelper();
    menus->Reset();
    Directory()->OnBuddyMenu(ben, kBen, 0, 0, 0);
    ASSERT_EQ(menus->GetLastShown().kind, CSessionMenuHelper::kContactMenu);
    menus->GetMainMenu()->Close();
    const RECT r = more->GetPos();
    POINT device = {r.right, (r.top + r.bottom) / 2};
    ::ClientToScreen(Main(), &device);
    EXPECT_EQ(menus->GetLastShown().point.x, MulDiv(device.x, 100, 150));
    EXPECT_EQ(menus->GetLastShown().point.y, MulDiv(device.y, 100, 150));

    // A contact with two numbers: the text-message button's numbers menu
    // stands below the button's lower-left corner.
    for (auto& contact : env.App().MutableData().contacts) {
        if (contact.jid.CompareNoCase(kBen) != 0) continue;
        contact.firstNumber = L"+1 555 0100";
        contact.phone = L"+1 555 0177";
    }
    PhonePlugin plugin(&env.Log());
    plugin.phoneFeature = 1;
    DuiLib::CControlUI* session = row->GetSessionButton();
    ASSERT_NE(session, nullptr);
    menus->Reset();
    Directory()->OnBuddySession(ben);
    ASSERT_EQ(menus->GetLastShown().kind, CSessionMenuHelper::kPhoneNumberMenu);
    EXPECT_EQ(N(menus->GetLastShown().id), N(kBen));
    const RECT s = session->GetPos();
    POINT corner = {s.left, s.bottom};
    ::ClientToScreen(Main(), &corner);
    EXPECT_EQ(menus->GetLastShown().point.x, MulDiv(corner.x, 100, 150));
    EXPECT_EQ(menus->GetLastShown().point.y, MulDiv(corner.y, 100, 150));
    menus->Reset();

    const int coffee = SectionIndex(kCoffee);
    ASSERT_GE(coffee, 0);
    CCustomGroupOptionMenuHelper* options = GetCustomGroupOptionMenuHelper();
    ASSERT_NE(options, nullptr);
    Directory()->OnCategoryOptions(coffee, kCoffee);
    EXPECT_EQ(options->GetMenu()->GetScaleFactor(), 150u) << "the menu takes its anchor's scale";
    options->GetMenu()->Close();
}

namespace {

// The detail pane's visible info rows as "key|value".
std::vector<std::string> InfoRowsOf(CContactsDetailPanel* panel) {
    std::vector<std::string> rows;
    for (CKVHLayoutUI* row : panel->VisibleInfoRows()) {
        const std::string full = row->GetValue() ? N(Text(row->GetValue()->GetFullText().GetData())) : "";
        rows.push_back(N(Text(row->GetKeyText().GetData())) + "|" +
                       (full.empty() ? N(Text(row->GetValueText().GetData())) : full));
    }
    return rows;
}

bool HasRowWithKey(const std::vector<std::string>& rows, int keyString) {
    const std::string key = N(LoadResString(keyString)) + "|";
    for (const std::string& row : rows)
        if (row.compare(0, key.size(), key) == 0) return true;
    return false;
}

}  // namespace

// Clicking a room system shows the room-system picture and its address row;
// a conference room shows the room picture and no e-mail row; a person shows
// initials and the e-mail row.
TEST_F(ContactsPageDrive, RoomsAndRoomSystemsShowTheirOwnPictureAndRows) {
    for (auto& contact : env.App().MutableData().contacts) {
        if (contact.jid == Text(L"boardroom@chat.kovrano.test")) {
            contact.room = 1;
            contact.email = L"boardroom@kovrano.test";
        }
    }
    BuddyListChanged();
    auto* detail = dynamic_cast<CContactsDetailController*>(Page()->FindChild(10831));
    ASSERT_TRUE(detail && detail->GetPanel());
    CContactsDetailPanel* panel = detail->GetPanel();
    auto* avatar = dynamic_cast<CNewAvatarUI*>(panel->FindNamed(L"ctr_avatar"));
    ASSERT_NE(avatar, nullptr);

    const int rooms = SectionIndex(contactsdir::kRoomSystemGroupId);
    ASSERT_GE(rooms, 0);
    if (!static_cast<CContactsCategoryItem*>(DirectoryPanel()->GetRowAt(rooms))->IsExpanded()) {
        ClickRow(rooms);
        RunTimers();
    }
    const int harbour = IndexOf(L"Harbour Room");
    ASSERT_GT(harbour, rooms);
    ClickRow(harbour);
    RunTimers();
    EXPECT_NE(N(avatar->GetImagePath()).find("ICON_ROOM_SYSTEM_BIG.SVG"), std::string::npos) << N(avatar->GetImagePath());
    EXPECT_TRUE(HasRowWithKey(InfoRowsOf(panel), 64112)) << "the room system's address row";

    const int boardroom = IndexOf(L"Boardroom");
    ASSERT_GT(boardroom, 0);
    ClickRow(boardroom);
    RunTimers();
    EXPECT_NE(N(avatar->GetImagePath()).find("ICON_QUMO_ROOM_BIG.SVG"), std::string::npos) << N(avatar->GetImagePath());
    EXPECT_FALSE(HasRowWithKey(InfoRowsOf(panel), 20107)) << "a room shows no e-mail row";
    EXPECT_FALSE(HasRowWithKey(InfoRowsOf(panel), 64112));

    ClickRow(IndexOf(L"Ben Ortiz"));
    RunTimers();
    EXPECT_EQ(N(avatar->GetImagePath()).find(".SVG"), std::string::npos) << "initials, no icon";
    EXPECT_TRUE(HasRowWithKey(InfoRowsOf(panel), 20107));
}

// The channels tab in the main window: a channel's members are listed 20
// at a time and reach all 25 as the member list scrolls; another channel
// reuses the rows in place.
TEST_F(ContactsPageDrive, AChannelsMembersArePagedInTheMainWindow) {
    CContactsChannelPanel* list = OpenChannelsTab();
    auto* detail = dynamic_cast<CContactsDetailController*>(Page()->FindChild(10831));
    ASSERT_TRUE(list && detail && detail->GetPanel());
    auto clickChannel = [&](const wchar_t* id) {
        CContactsChannelItem* row = list->FindChannelItem(id);
        ASSERT_NE(row, nullptr);
        list->GetList()->EnsureVisible(list->GetItemIndex(row));
        LayOut();
        drivenwnd::Click(Main(), row);
        drivenwnd::Pump();
        LayOut();
    };
    clickChannel(L"channel-news@conference.kovrano.test");
    ASSERT_EQ(detail->GetState(), CContactsDetailController::kStateChannel);
    CContactsDetailPanel* panel = detail->GetPanel();
    EXPECT_EQ(panel->GetMemberCount(), 20);
    DuiLib::CListUI* members = panel->GetMemberList();
    for (int i = 0; i < 10 && panel->GetMemberCount() < 25; ++i) {
        SIZE pos = members->GetScrollPos();
        pos.cy = members->GetScrollRange().cy;
        members->SetScrollPos(pos);
        LayOut();
        RunTimers(600);
    }
    EXPECT_EQ(panel->GetMemberCount(), 25);
    CContactsMemberItem* firstRow = panel->GetMemberItemAt(0, false);
    clickChannel(L"channel-design@conference.kovrano.test");
    EXPECT_EQ(panel->GetMemberCount(), 3);
    EXPECT_EQ(panel->GetMemberItemAt(0, false), firstRow) << "the first row is reused in place";
}

// The main window destroyed under the page: whatever the host or the module
// still sends finds no view and changes nothing, timers included.
TEST_F(ContactsPageDrive, NotificationsAfterTheViewWentChangeNothing) {
    RunTimers();
    CNotificationCenter::GetInstance().Send(NotifyCode::ContactRequestType, 0, 0);  // timer C runs
    ::DestroyWindow(Main());
    drivenwnd::Pump();
    const Text ben(kBen);
    const NotifyTextList ids{ben};
    const Text unknown(L"no-such-group");
    SendRecord<NotifyCode::BuddiesChanged>(ids);
    SendRecord<NotifyCode::BuddyChanged>(ben);
    SendRecord<NotifyCode::GroupChanged>(unknown);
    SendRecord<NotifyCode::GroupsChanged>(ids);
    SendRecords<NotifyCode::ChatListReloadRequested>(unknown, ids);
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionListReloaded, 0, 1);
    CNotificationCenter::GetInstance().Send(NotifyCode::ContactRequestsArrived, 0, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::MainPageChanged, 5, 0);
    M().ChangePresence(kBen, 1);
    M().RequestGroupMembers(Text());
    RunTimers(3000);
    drivenwnd::Pump();
    SUCCEED() << "nothing reached a destroyed view";
}

namespace {

std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = chars;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

void SetClipboardText(const std::wstring& text) {
    if (!::OpenClipboard(nullptr)) return;
    ::EmptyClipboard();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    if (memory) {
        memcpy(::GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
        ::GlobalUnlock(memory);
        if (!::SetClipboardData(CF_UNICODETEXT, memory)) ::GlobalFree(memory);
    }
    ::CloseClipboard();
}

}  // namespace

// Ctrl+C in a profile value, as the main window receives it: refused while
// the account does not allow copying, copied otherwise.
TEST_F(ContactsPageDrive, CtrlCInAProfileCopiesOnlyWhileCopyingIsAllowed) {
    ClickRow(IndexOf(L"Ben Ortiz"));
    RunTimers();
    auto* detail = dynamic_cast<CContactsDetailController*>(Page()->FindChild(10831));
    ASSERT_TRUE(detail && detail->GetPanel());
    // The profile: the presence line under the name.
    DuiLib::CControlUI* presence = detail->GetPanel()->FindNamed(L"lb_presence");
    ASSERT_NE(presence, nullptr);
    EXPECT_TRUE(presence->IsVisible());
    EXPECT_FALSE(Text(presence->GetText().GetData()).IsEmpty());
    CLinkRichEditUI* email = nullptr;
    for (CKVHLayoutUI* row : detail->GetPanel()->VisibleInfoRows())
        if (row->GetValue() && N(Text(row->GetKeyText().GetData())) == N(LoadResString(20107))) email = row->GetValue();
    ASSERT_NE(email, nullptr);
    for (int copying : {0, 1}) {
        SCOPED_TRACE(copying);
        M().chat.features[4] = copying;
        SetClipboardText(L"before");
        email->SetFocus();
        email->SetSelAll();
        {
            tktest::HeldKeys ctrl({VK_CONTROL});
            ::SendMessageW(Main(), WM_KEYDOWN, 'C', 1);
            ::SendMessageW(Main(), WM_KEYUP, 'C', 0xC0000001);
        }
        drivenwnd::Pump();
        EXPECT_EQ(N(Text(ClipboardText().c_str())), copying ? "ben.ortiz@kovrano.test" : "before");
    }
}

// The channels tab in the main window: starred channels first, then the
// others, each section by name; starring and renaming move a row to its
// sorted place.
TEST_F(ContactsPageDrive, TheChannelsTabOrdersItsRowsAndMovesThemOnStarsAndRenames) {
    CContactsChannelPanel* panel = OpenChannelsTab();
    ASSERT_NE(panel, nullptr);
    auto names = [panel] {
        std::vector<std::string> rows;
        for (int i = 0; i < panel->GetList()->GetCount(); ++i) {
            DuiLib::CControlUI* item = panel->GetList()->GetItemAt(i);
            if (auto* header = dynamic_cast<CContactsChannelCategoryItem*>(item))
                rows.push_back("# " + N(Text(header->GetText().GetData())));
            else if (auto* row = dynamic_cast<CContactsChannelItem*>(item))
                rows.push_back("  " + N(row->GetChannelName()));
        }
        return rows;
    };
    const std::string starred = "# " + N(LoadResString(33101)), others = "# " + N(LoadResString(20377));
    EXPECT_EQ(names(), (std::vector<std::string>{starred, "  Product news", others, "  Design guild", "  Security desk"}));
    const wchar_t design[] = L"channel-design@conference.kovrano.test";
    ASSERT_TRUE(GetChatSessionService()->EnableSessionOption(design));
    LayOut();
    EXPECT_EQ(names(), (std::vector<std::string>{starred, "  Design guild", "  Product news", others, "  Security desk"}));
    ASSERT_TRUE(GetChatSessionService()->DisableSessionOption(design, 0));
    for (auto& group : env.App().MutableData().groups)
        if (group.id == Text(L"channel-security@conference.kovrano.test")) group.name = L"art desk";
    GroupActionRecord renamed;
    renamed.third = L"channel-security@conference.kovrano.test";
    SendRecord<NotifyCode::GroupRenamed>(renamed);
    LayOut();
    EXPECT_EQ(names(), (std::vector<std::string>{starred, "  Product news", others, "  art desk", "  Design guild"}));
}
