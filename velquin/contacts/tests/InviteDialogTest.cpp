// The invite dialog opened through the window container on the host
// stand-in's running meeting, every tab driven with real mouse and key
// messages; then the bad input it must survive.
#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "ContactsPageFixture.h"
#include "Cmm/QumoAppPropData.h"
#include "contacts/invite/CInviteBuddyItemUI.h"
#include "controls/CNewAvatarUI.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "registry/PTUIAccessors.h"
#include "shell/SystemShell.h"
#include "strings/ResourceStrings.h"

namespace {

using contactstest::N;
using Text = Cmm::CStringT<wchar_t>;

std::string S(int id) { return N(LoadResString(id)); }

constexpr int64_t kMeeting = 81234567890;

class RecordingShell : public ISystemShell {
public:
    HINSTANCE Execute(const wchar_t* verb, const wchar_t* file, const wchar_t*, const wchar_t*, int) override {
        calls.push_back(N(Text(verb ? verb : L"")) + " " + N(Text(file ? file : L"")));
        return reinterpret_cast<HINSTANCE>(42);
    }
    bool IsDangerous(const wchar_t*) override { return false; }
    std::vector<std::string> calls;
};

class InviteDialog : public contactstest::ContactsPageTest {
protected:
    InviteDialog() { openContacts = false; }

    HostInviteServices& Host() { return env.App().Invite(); }

    CInviteToJoinDlgEx* Open(int tab = 100) {
        Host().meetingState = 2;
        CHVWndContainer::GetInstance().ShowInviteDialog(nullptr, L"81234567890", static_cast<int32_t>(kMeeting & 0xFFFFFFFF),
                                                        static_cast<int32_t>(kMeeting >> 32), tab);
        dialog = CHVWndContainer::GetInstance().GetInviteDialog();
        Settle();
        return dialog;
    }
    void Settle() {
        drivenwnd::Pump();
        if (dialog && dialog->GetPaintManager()) drivenwnd::LayOut(dialog->GetHWND(), dialog->GetPaintManager());
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return drivenwnd::Named<T>(dialog ? dialog->GetPaintManager() : nullptr, name);
    }
    bool Visible(const wchar_t* name) {
        DuiLib::CControlUI* c = C(name);
        return c && c->IsVisible();
    }
    std::string TextOf(const wchar_t* name) {
        DuiLib::CControlUI* c = C(name);
        return c ? N(Text(c->GetText().GetData())) : "<none>";
    }
    void Click(const wchar_t* name) {
        Settle();
        DuiLib::CControlUI* c = C(name);
        ASSERT_NE(c, nullptr) << N(Text(name));
        ASSERT_TRUE(c->IsVisible()) << N(Text(name));
        drivenwnd::Click(dialog->GetHWND(), c);
        Settle();
    }
    void ClickControl(DuiLib::CControlUI* c) {
        Settle();
        drivenwnd::Click(dialog->GetHWND(), c);
        Settle();
    }
    void Type(const wchar_t* text) {
        drivenwnd::Type(dialog->GetHWND(), text);
        Settle();
    }
    void Key(UINT vk) {
        drivenwnd::Key(dialog->GetHWND(), vk);
        Settle();
    }
    std::string WindowTitle() {
        wchar_t title[128] = {};
        ::GetWindowTextW(dialog->GetHWND(), title, 128);
        return N(Text(title));
    }
    int ShownTiles(const wchar_t* list = L"panel_buddylist") {
        auto* tiles = C<DuiLib::CContainerUI>(list);
        int shown = 0;
        for (int i = 0; tiles && i < tiles->GetCount(); ++i) shown += tiles->GetItemAt(i)->IsVisible() ? 1 : 0;
        return shown;
    }
    CInviteBuddyItemUI* Tile(int index, const wchar_t* list = L"panel_buddylist") {
        auto* tiles = C<DuiLib::CContainerUI>(list);
        return tiles && index < tiles->GetCount() ? dynamic_cast<CInviteBuddyItemUI*>(tiles->GetItemAt(index)) : nullptr;
    }
    // The nth shown tile of the contacts list.
    CInviteBuddyItemUI* VisibleTile(int n) {
        auto* tiles = C<DuiLib::CContainerUI>(L"panel_buddylist");
        for (int i = 0; tiles && i < tiles->GetCount(); ++i)
            if (tiles->GetItemAt(i)->IsVisible() && n-- == 0) return dynamic_cast<CInviteBuddyItemUI*>(tiles->GetItemAt(i));
        return nullptr;
    }
    CInviteBuddyItemUI* FirstVisibleTile() { return VisibleTile(0); }
    std::vector<std::string> UsageEvents() {
        std::vector<std::string> out;
        for (int i = 0; i < env.Log().Count("WebService.Request"); ++i)
            out.push_back(N(Text(env.Log().ArgsOf("WebService.Request", i).c_str())));
        return out;
    }

    CInviteToJoinDlgEx* dialog = nullptr;
};

// ---- opening and the tab bar --------------------------------------------------------------------

TEST_F(InviteDialog, OpensOnContactsWithTheMeetingInTheTitleAndFiveTabsAtLeast770Wide) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(dialog->IsWindowVisible());
    wchar_t cls[64] = {};
    ::GetClassNameW(dialog->GetHWND(), cls, 64);
    EXPECT_EQ(N(Text(cls)), "InviteToJoinWndCls");
    EXPECT_EQ(WindowTitle(), S(5006) + " 812-3456-7890");
    EXPECT_EQ(dialog->CurrentTab(), InviteTabContacts);
    for (const wchar_t* tab : {L"tbtn_buddies", L"tbtn_rooms", L"tbtn_h323", L"tbtn_email", L"tbtn_teleconference"})
        EXPECT_TRUE(Visible(tab)) << N(Text(tab));
    EXPECT_FALSE(Visible(L"tbtn_facebookgroup"));
    RECT r = {};
    ::GetWindowRect(dialog->GetHWND(), &r);
    EXPECT_GE(r.right - r.left, 770);
    EXPECT_GT(ShownTiles(), 0);
    EXPECT_TRUE(Visible(L"panel_invitebybuddies"));
    EXPECT_TRUE(Visible(L"btn_invitebuddy"));
    EXPECT_FALSE(C(L"btn_invitebuddy")->IsEnabled());
    EXPECT_EQ(TextOf(L"lb_meetingpwd"), "Qx7pLm");
    // Tab 100 on the open window keeps the tab; 2 switches; 99 destroys.
    CHVWndContainer::GetInstance().ShowInviteDialog(nullptr, L"81234567890", 0, 0, 2);
    Settle();
    EXPECT_EQ(dialog->CurrentTab(), InviteTabEmail);
    CHVWndContainer::GetInstance().ShowInviteDialog(nullptr, L"81234567890", 0, 0, 100);
    Settle();
    EXPECT_EQ(dialog->CurrentTab(), InviteTabEmail);
    EXPECT_EQ(WindowTitle(), S(5006) + " ");  // number 0: no digits
}

TEST_F(InviteDialog, TabsFollowWhatTheHostOffersAndAHiddenTabFallsBackToEmail) {
    Host().currentMeetingAvailable = false;  // no phone, no H.323
    Host().chatAvailable = 0;                // no contacts, no rooms
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(dialog->CurrentTab(), InviteTabEmail);
    EXPECT_FALSE(dialog->IsPhoneAllowed());
    EXPECT_FALSE(dialog->IsH323Allowed());
    // E-mail alone: no tab bar at all.
    for (const wchar_t* tab : {L"tbtn_buddies", L"tbtn_rooms", L"tbtn_h323", L"tbtn_email", L"tbtn_teleconference"})
        EXPECT_FALSE(Visible(tab)) << N(Text(tab));
    dialog->SelectTab(InviteTabPhone);
    EXPECT_EQ(dialog->CurrentTab(), InviteTabEmail);
    EXPECT_TRUE(Visible(L"panel_invitebyemail"));
}

TEST_F(InviteDialog, TabButtonsSwitchPanelsWithRealClicks) {
    ASSERT_NE(Open(), nullptr);
    struct Row {
        const wchar_t* button;
        const wchar_t* panel;
        int tab;
    };
    for (const Row& row : {Row{L"tbtn_email", L"panel_invitebyemail", 2}, Row{L"tbtn_teleconference", L"panel_invitebyteleconference", 5},
                           Row{L"tbtn_h323", L"panel_invitebyh323", 6}, Row{L"tbtn_rooms", L"panel_invitebyQumoRooms", 1},
                           Row{L"tbtn_buddies", L"panel_invitebybuddies", 0}}) {
        Click(row.button);
        EXPECT_EQ(dialog->CurrentTab(), row.tab) << N(Text(row.button));
        EXPECT_TRUE(Visible(row.panel)) << N(Text(row.panel));
    }
    EXPECT_EQ(ShownTiles(L"panel_QumoRoomList"), 0);  // the rooms list is hidden again
}

// ---- contacts and rooms ---------------------------------------------------------------------------

TEST_F(InviteDialog, TypingFiltersAtOnceAndAsksTheDirectory500MsAfterTheThirdLetter) {
    ASSERT_NE(Open(), nullptr);
    const int all = ShownTiles();
    Click(L"edit_buddysearchbox");
    env.Log().Clear();
    Type(L"a");
    EXPECT_LE(ShownTiles(), all);
    Type(L"nn");
    EXPECT_FALSE(env.Log().WasCalled("Messenger.SearchDirectory"));
    timers.Advance(499);
    EXPECT_FALSE(env.Log().WasCalled("Messenger.SearchDirectory"));
    timers.Advance(10);
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Messenger.SearchDirectory").c_str())), "ann");
    // An answer for an older keyword is dropped; the one for "ann" lists
    // the directory's Anna.
    SessionNoticeRecord older;
    older.third = L"an";
    SendRecord<NotifyCode::DirectoryResults>(older);
    Settle();
    bool anna = false;
    for (int i = 0; i < ShownTiles(); ++i) anna = anna || N(Tile(i)->GetId()) == "anna.novak@chat.kovrano.test";
    EXPECT_FALSE(anna);
    SessionNoticeRecord answer;
    answer.third = L"ANN";
    SendRecord<NotifyCode::DirectoryResults>(answer);
    Settle();
    for (int i = 0; i < ShownTiles(); ++i) anna = anna || N(Tile(i)->GetId()) == "anna.novak@chat.kovrano.test";
    EXPECT_TRUE(anna);
}

TEST_F(InviteDialog, DirectoryMatchesPutTheLatestConversationFirst) {
    // Frida (a directory match) wrote just now; Ben Weber and Kai Berg have
    // no conversation and sort by name after her.
    ns_qumo_messager::qMessageInfo message;
    message.id = L"invite-sort-1";
    message.sessionId = L"frida.berg@chat.kovrano.test";
    message.senderJid = message.sessionId;
    message.body = L"Can you add me to the call?";
    message.time = static_cast<int64_t>(time(nullptr));
    env.App().Messenger().AddIncomingMessage(message);
    ASSERT_NE(Open(), nullptr);
    Click(L"edit_buddysearchbox");
    Type(L"ber");
    timers.Advance(510);
    SessionNoticeRecord answer;
    answer.third = L"ber";
    SendRecord<NotifyCode::DirectoryResults>(answer);
    Settle();
    std::vector<std::string> order;
    for (int i = 0; VisibleTile(i); ++i) order.push_back(N(VisibleTile(i)->GetId()));
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(order[0], "frida.berg@chat.kovrano.test");
    EXPECT_EQ(order[1], "ben.weber@chat.kovrano.test");
    EXPECT_EQ(order[2], "kai.berg@chat.kovrano.test");
}

TEST_F(InviteDialog, EnterChoosesTheFirstTileBackspaceTakesTheLastAndInviteSendsBoth) {
    ASSERT_NE(Open(), nullptr);
    Click(L"edit_buddysearchbox");
    Key(VK_BACK);  // nothing chosen: nothing happens
    EXPECT_TRUE(dialog->Selection(0).empty());
    ASSERT_GT(ShownTiles(), 1);
    CInviteBuddyItemUI* firstTile = FirstVisibleTile();
    ASSERT_NE(firstTile, nullptr);
    const std::string first = N(firstTile->GetId());
    Key(VK_RETURN);
    ASSERT_EQ(dialog->Selection(0).size(), 1u);
    EXPECT_EQ(N(dialog->Selection(0)[0]), first);
    EXPECT_TRUE(firstTile->IsChecked());
    EXPECT_TRUE(C(L"btn_invitebuddy")->IsEnabled());
    Key(VK_RETURN);  // the first tile is checked already
    EXPECT_EQ(dialog->Selection(0).size(), 1u);
    Key(VK_BACK);
    EXPECT_TRUE(dialog->Selection(0).empty());
    EXPECT_FALSE(firstTile->IsChecked());
    // Two tiles clicked, then the invitation.
    ClickControl(VisibleTile(0));
    ClickControl(VisibleTile(1));
    ASSERT_EQ(dialog->Selection(0).size(), 2u);
    const std::string a = N(dialog->Selection(0)[0]), b = N(dialog->Selection(0)[1]);
    env.Log().Clear();
    Click(L"btn_invitebuddy");
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Invite.InviteUsers").c_str())),
              a + ";" + b + "||81234567890|" + std::to_string(static_cast<int32_t>(kMeeting & 0xFFFFFFFF)) + "|" +
                  std::to_string(kMeeting >> 32) + "|" + S(4001) + "|");
    const std::string ids = a + " " + b + " ";
    const std::vector<std::string> events = UsageEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], "0,3,9,19|12=yes;29=no;30=no;33=" + ids);
    EXPECT_TRUE(dialog->Selection(0).empty());
    EXPECT_FALSE(dialog->IsWindowVisible());  // WM_CLOSE hides
}

TEST_F(InviteDialog, ChipsWrapToNewRowsAndTheWindowGrows) {
    ASSERT_NE(Open(), nullptr);
    RECT before = {};
    ::GetWindowRect(dialog->GetHWND(), &before);
    for (int i = 0; i < 12 && VisibleTile(i); ++i) ClickControl(VisibleTile(i));
    auto* chips = C<DuiLib::CContainerUI>(L"panel_invitedbuddyitems");
    ASSERT_NE(chips, nullptr);
    EXPECT_GT(chips->GetFixedHeight(), 30);  // two rows or more
    int rows = 0, lastTop = -1;
    for (int i = 0; i < chips->GetCount(); ++i) {
        auto* chip = dynamic_cast<CInviteBuddyNameItemUI*>(chips->GetItemAt(i));
        if (!chip || !chip->IsVisible()) continue;
        const SIZE at = chip->GetFixedXY();
        if (at.cy != lastTop) ++rows, lastTop = at.cy;
        EXPECT_LE(at.cx + chip->GetFixedWidth(), chips->GetPos().right - chips->GetPos().left - 2);
    }
    EXPECT_GE(rows, 2);
    RECT after = {};
    ::GetWindowRect(dialog->GetHWND(), &after);
    EXPECT_GT(after.bottom - after.top, before.bottom - before.top);
}

TEST_F(InviteDialog, RoomsTabListsTheRoomGroupsRooms) {
    ASSERT_NE(Open(), nullptr);
    Click(L"tbtn_rooms");
    EXPECT_EQ(ShownTiles(L"panel_QumoRoomList"), 2);
    ClickControl(Tile(0, L"panel_QumoRoomList"));
    EXPECT_EQ(N(dialog->Selection(1).at(0)), "room-orion@rooms.kovrano.test");
    env.Log().Clear();
    Click(L"btn_invitebuddy");
    EXPECT_EQ(UsageEvents().at(0), "0,3,9,22|12=yes;29=no;30=no;34=room-orion@rooms.kovrano.test ");
}

// ---- e-mail and the footer ------------------------------------------------------------------------

TEST_F(InviteDialog, DefaultMailOpensTheExactMailtoAddressThroughTheOpener) {
    RecordingShell shell;
    ScopedSystemShell scoped(&shell);
    Host().emailSubject = L"Join us now";
    Host().invitation = L"Meet me + you";
    ASSERT_NE(Open(InviteTabEmail), nullptr);
    env.Log().Clear();
    Click(L"btn_inviteemail_default");
    ASSERT_EQ(shell.calls.size(), 1u);
    EXPECT_EQ(shell.calls[0], "open mailto:?subject=Join%20us%20now&body=Meet%20me%20%2B%20you");
    EXPECT_EQ(N(Text(env.Log().ArgsOf("TrackEvent").c_str())), "Invite Window,Invite buddy by sending work email,");
    EXPECT_EQ(UsageEvents().at(0), "0,3,9,20|12=yes;28=DefaultEmail;29=no;30=no");
    EXPECT_FALSE(dialog->IsWindowVisible());
}

TEST_F(InviteDialog, CopyingShowsTheHintOnlyAfterTheClipboardTookTheText) {
    ASSERT_NE(Open(InviteTabEmail), nullptr);
    // Another window holds the clipboard: nothing is copied, nothing shown.
    HWND holder = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(::OpenClipboard(holder));
    Click(L"btn_copyurl");
    ::CloseClipboard();
    ::DestroyWindow(holder);
    EXPECT_FALSE(Visible(L"lb_copyhint"));
    EXPECT_FALSE(env.Log().WasCalled("Invite.ReportInviteCopied"));
    Click(L"btn_copyurl");
    EXPECT_TRUE(Visible(L"lb_copyhint"));
    EXPECT_EQ(TextOf(L"lb_copyhint"), S(171));
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Invite.ReportInviteCopied").c_str())), "9,0,0");
    timers.Advance(3000);
    EXPECT_FALSE(Visible(L"lb_copyhint"));
    // The edition's customization hides the web-mail buttons.
    EXPECT_FALSE(Visible(L"btn_inviteemail_gmail"));
    RecordingShell shell;
    ScopedSystemShell scoped(&shell);
    env.Log().Clear();
    Click(L"btn_inviteemail_default");
    EXPECT_EQ(UsageEvents().at(0), "0,3,9,20|12=yes;28=DefaultEmail;29=yes;30=no");
}

// ---- phone -----------------------------------------------------------------------------------

TEST_F(InviteDialog, PhoneTabStartsWithTheUnitedStatesAndShowsStatusesAsTheTableSays) {
    ASSERT_NE(Open(), nullptr);
    Click(L"tbtn_teleconference");
    EXPECT_EQ(N(dialog->SelectedCountry().code), "US");
    EXPECT_EQ(TextOf(L"btn_selectcallmeregioncode"), "+1");
    EXPECT_NE(N(Text(C<DuiLib::CButtonUI>(L"btn_selectcallmeregioncode")->GetForeImage())).find("res='us.png'"),
              std::string::npos);
    EXPECT_FALSE(C(L"btn_callout")->IsEnabled());  // both edits empty
    Click(L"edit_inviteename");
    Type(L"Pat");
    Click(L"edit_phonenumber");
    Type(L"5550100");
    EXPECT_TRUE(C(L"btn_callout")->IsEnabled());
    env.Log().Clear();
    Click(L"btn_callout");
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Invite.StartPhoneCallout").c_str())), "+15550100,Pat,0,0");
    EXPECT_EQ(UsageEvents().at(0), "0,3,9,21|12=yes;29=no;30=no;32=+15550100");
    struct Row {
        int status;
        int text;
        bool shown;
    };
    for (const Row& row : {Row{1, 208, true}, Row{2, 209, true}, Row{3, 210, true}, Row{13, 211, true},
                           Row{9, 213, true}, Row{10, 215, true}, Row{12, 216, true}, Row{16, 1079, true},
                           Row{11, 0, false}, Row{17, 0, false}, Row{0, 0, false}}) {
        Host().phoneStatus = row.status;
        CNotificationCenter::GetInstance().Send(NotifyCode::PhoneCalloutProgress, row.status, 0);
        EXPECT_EQ(Visible(L"lb_tipAudioInfo"), row.shown) << row.status;
        if (row.shown) EXPECT_EQ(TextOf(L"lb_tipAudioInfo"), S(row.text)) << row.status;
    }
    Host().phoneStatus = 10;  // a running call-out: cancel, disabled at 10
    CNotificationCenter::GetInstance().Send(NotifyCode::PhoneCalloutProgress, 10, 0);
    EXPECT_EQ(TextOf(L"btn_callout"), S(6017));
    EXPECT_FALSE(C(L"btn_callout")->IsEnabled());
    Host().phoneStatus = 8;  // joined: the dialog closes
    CNotificationCenter::GetInstance().Send(NotifyCode::PhoneCalloutProgress, 8, 0);
    Settle();
    EXPECT_FALSE(dialog->IsWindowVisible());
}

TEST_F(InviteDialog, AnExtensionRowShowsExtAndAnEmptyCountryListLeavesNoCountry) {
    // The edition asks for "CN" first; a list without it and without "US"
    // gives its first entry whole.
    Host().countries = {{L"EXT", L"Extension", L"", L"", L"", 999}, {L"GB", L"United Kingdom", L"+44", L"", L"", 44}};
    ASSERT_NE(Open(InviteTabPhone), nullptr);
    EXPECT_EQ(dialog->SelectedCountry().number, 999);
    EXPECT_EQ(TextOf(L"btn_selectcallmeregioncode"), "Ext.");
    EXPECT_EQ(N(Text(C<DuiLib::CRichEditUI>(L"edit_phonenumber")->GetPromptText())), S(241));
    Text saved;
    Cmm::GetQumoAppPropData()->ReadValue(L"com.conf.callother.areacode", saved, L"PT");
    EXPECT_EQ(N(saved), "EXT");
    // Closing and opening again keeps the country.
    ::SendMessageW(dialog->GetHWND(), WM_CLOSE, 0, 0);
    Open(InviteTabPhone);
    EXPECT_EQ(N(dialog->SelectedCountry().code), "EXT");
    // An empty list leaves no country: no text, no flag.
    Host().countries.clear();
    CNotificationCenter::GetInstance().Send(NotifyCode::HostAppEventObject, 0, 0);
    Settle();
    EXPECT_EQ(N(dialog->SelectedCountry().code), "");
    EXPECT_EQ(TextOf(L"btn_selectcallmeregioncode"), "");
    EXPECT_EQ(N(Text(C<DuiLib::CButtonUI>(L"btn_selectcallmeregioncode")->GetForeImage())), "");
}

// ---- H.323 -------------------------------------------------------------------------------------

TEST_F(InviteDialog, CallInShowsTwoAddressRowsTheNumberAndThePasscodeAndPairs) {
    ASSERT_NE(Open(InviteTabH323), nullptr);
    auto* rows = C<DuiLib::CContainerUI>(L"lb_323Address_list");
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetCount(), 2);
    EXPECT_EQ(TextOf(L"lb_323MeetingID"), "812 3456 7890");
    EXPECT_TRUE(Visible(L"panel_323Password"));
    EXPECT_EQ(TextOf(L"lb_323Password"), "914275");
    EXPECT_FALSE(C(L"btn_connecth323")->IsEnabled());
    Click(L"edit_h323pairingcode");
    Type(L"ABC123");
    EXPECT_TRUE(C(L"btn_connecth323")->IsEnabled());
    env.Log().Clear();
    Click(L"btn_connecth323");
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Invite.PairRoomSystem").c_str())),
              std::to_string(static_cast<int32_t>(kMeeting & 0xFFFFFFFF)) + "," + std::to_string(kMeeting >> 32) +
                  ",ABC123,1");
    // The pairing code admits a room: the usage event does not carry it.
    EXPECT_EQ(UsageEvents().at(0), "0,3,9,23|12=yes;29=no;30=no");
    EXPECT_TRUE(dialog->IsPairingWaiting());
    Type(L"4");
    EXPECT_FALSE(C(L"btn_connecth323")->IsEnabled());  // waiting
    // A result while hidden only ends the wait.
    dialog->ShowWindowCmd(SW_HIDE);
    dialog->SetHostValue(3021);
    EXPECT_FALSE(dialog->IsPairingWaiting());
}

TEST_F(InviteDialog, CallOutStatusHidesAfterFiveSecondsExceptWhileCalling) {
    ASSERT_NE(Open(InviteTabH323), nullptr);
    Click(L"tbtn_h323_callout");
    EXPECT_FALSE(C(L"btn_h323_callout")->IsEnabled());
    auto* combo = C<DuiLib::CComboUI>(L"combo_h323callout");
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(combo->GetEdit(), nullptr);
    // The protocol names the address: prompt, floating label and prefix alike.
    for (const wchar_t* option : {L"h323_callout_option_sip", L"h323_callout_option_h323"}) {
        Click(option);
        const std::string prompt = S(option == std::wstring(L"h323_callout_option_sip") ? 32006 : 32008);
        EXPECT_EQ(N(Text(combo->GetEdit()->GetPromptText().GetData())), prompt);
        EXPECT_EQ(N(Text(combo->GetEdit()->GetFloatLabel())), prompt);
    }
    ClickControl(combo->GetEdit());
    Type(L"Boardroom (H.323)");
    EXPECT_TRUE(C(L"btn_h323_callout")->IsEnabled());
    EXPECT_FALSE(C(L"h323_callout_option_sip")->IsEnabled());  // a known device fixes the protocol
    env.Log().Clear();
    Click(L"btn_h323_callout");
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Invite.StartRoomCallout").c_str())), "Boardroom (H.323),192.0.2.44,1,2");
    EXPECT_EQ(TextOf(L"label_h323calloutstatus"), S(208));
    EXPECT_EQ(TextOf(L"btn_h323_callout"), S(6017));
    timers.Advance(6000);
    EXPECT_TRUE(Visible(L"label_h323calloutstatus"));  // calling stays
    CNotificationCenter::GetInstance().Send(NotifyCode::RoomCalloutProgress, 101, 0);
    EXPECT_EQ(TextOf(L"label_h323calloutstatus"), S(211));
    timers.Advance(4990);
    EXPECT_TRUE(Visible(L"label_h323calloutstatus"));
    timers.Advance(20);
    EXPECT_FALSE(Visible(L"label_h323calloutstatus"));
    // A room answered: the success view, then done.
    ConnectedRoomRecord room;
    room.callId = 7;
    room.name = "Boardroom";
    CNotificationCenter::GetInstance().Send(NotifyCode::RoomConnected, 0, reinterpret_cast<INT_PTR>(&room));
    Settle();
    EXPECT_TRUE(Visible(L"btn_h323_done"));
    EXPECT_EQ(TextOf(L"lb_h323_success_room_name"), "Boardroom");
    Click(L"btn_h323_dialpad");
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Invite.OpenRoomDialPad").c_str())), "7");
}

// ---- keyboard, presence and the messenger's view of the entries ----------------------------------

TEST_F(InviteDialog, SpaceTogglesTheCurrentTileAndTheWheelRefreshesTheVisibleIds) {
    ASSERT_NE(Open(), nullptr);
    ClickControl(VisibleTile(0));
    CInviteBuddyItemUI* tile = VisibleTile(1);
    ASSERT_NE(tile, nullptr);
    ClickControl(tile);  // current and checked
    ASSERT_TRUE(tile->IsChecked());
    // In high contrast a checked tile's focus frame takes colour 7; an
    // unchecked one keeps the default frame.
    EXPECT_EQ(tile->GetHighContrastFocusFrameColor(), DuiLib::CHighContrastStateProvider::GetHighContrastColor(7));
    ASSERT_NE(VisibleTile(2), nullptr);
    EXPECT_EQ(VisibleTile(2)->GetHighContrastFocusFrameColor(), 0u);
    ASSERT_EQ(dialog->Selection(0).size(), 2u);
    Key(VK_SPACE);
    EXPECT_FALSE(tile->IsChecked());
    EXPECT_EQ(dialog->Selection(0).size(), 1u);
    Key(VK_SPACE);
    EXPECT_TRUE(tile->IsChecked());
    ASSERT_EQ(dialog->Selection(0).size(), 2u);
    EXPECT_EQ(N(dialog->Selection(0)[1]), N(tile->GetId()));
    // The visible ids are taken again after the wheel turned over the list
    // and after its scroll bar was let go.
    timers.Advance(600);
    ASSERT_FALSE(dialog->IsTimerRunning(CInviteToJoinDlgEx::kVisibleTimer));
    auto* list = C<DuiLib::CContainerUI>(L"panel_buddylist");
    const RECT r = list->GetPos();
    POINT at = {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    ::ClientToScreen(dialog->GetHWND(), &at);
    ::SendMessageW(dialog->GetHWND(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(at.x, at.y));
    EXPECT_TRUE(dialog->IsTimerRunning(CInviteToJoinDlgEx::kVisibleTimer));
    timers.Advance(600);
    ASSERT_NE(list->GetVerticalScrollBar(), nullptr);
    DuiLib::TEventUI release;
    release.Type = DuiLib::UIEVENT_BUTTONUP;
    release.pSender = list->GetVerticalScrollBar();
    list->GetVerticalScrollBar()->Event(release);
    EXPECT_TRUE(dialog->IsTimerRunning(CInviteToJoinDlgEx::kVisibleTimer));
}

TEST_F(InviteDialog, TilesShowWhatTheMessengerKnowsNotWhichListTheyAreIn) {
    ASSERT_NE(Open(), nullptr);
    Click(L"tbtn_rooms");
    auto* rooms = C<DuiLib::CContainerUI>(L"panel_QumoRoomList");
    ASSERT_NE(rooms, nullptr);
    const std::string roomIcon = "ICON_QUMO_ROOM.SVG";
    auto avatarText = [](CInviteBuddyItemUI* tile) {
        auto* avatar = dynamic_cast<CNewAvatarUI*>(tile->FindSubControl(L"lb_buddyavatar"));
        return avatar ? N(avatar->GetOverlayImage()) : std::string("<none>");
    };
    CInviteBuddyItemUI* known = Tile(0, L"panel_QumoRoomList");
    ASSERT_NE(known, nullptr);
    EXPECT_NE(avatarText(known).find(roomIcon), std::string::npos);
    // An id the messenger does not know, even in the rooms list: no room
    // icon, no presence.
    auto* unknown = new CInviteBuddyItemUI(dialog->GetPaintManager(), dialog, dialog->sessions, nullptr);
    rooms->Add(unknown);
    unknown->SetKind(1);
    unknown->SetId(L"room-gone@rooms.kovrano.test");
    unknown->RefreshAll();
    EXPECT_EQ(avatarText(unknown).find(roomIcon), std::string::npos);
    EXPECT_EQ(unknown->GetPresence(), -1);
    // A contact's accessible name carries its presence text.
    Click(L"tbtn_buddies");
    CInviteBuddyItemUI* contact = FirstVisibleTile();
    ASSERT_NE(contact, nullptr);
    Text presence;
    ASSERT_GE(contact->GetPresence(), 0);
    GetChatSubManager1()->GetPresenceText(contact->GetPresence(), presence);
    ASSERT_FALSE(presence.IsEmpty());
    EXPECT_NE(N(contact->GetAccName()).find(" " + N(presence) + " " + S(64044) + " "), std::string::npos);
    // The name is what a screen reader gets from the tile.
    const bool accessibility = DuiLib::CAccProxy::IsAccessibilityEnabled();
    DuiLib::CAccProxy::EnableAccessibility(true);
    DuiLib::CAccProxy* proxy = contact->GetAccProxyObject();
    DuiLib::CAccProxy::EnableAccessibility(accessibility);
    ASSERT_NE(proxy, nullptr);
    EXPECT_EQ(N(Text(proxy->GetAccFullName().GetData())), N(contact->GetAccName()));
}

TEST_F(InviteDialog, InviteRestrictedAndPendingContactsAndThoseWithoutAChatAccountAreNotListed) {
    env.App().EditData().contacts.at(0).inviteRestricted = 1;
    env.App().EditData().contacts.at(1).pending = 1;
    env.App().EditData().contacts.at(2).restricted = 0;  // no chat account
    const std::string restricted = N(env.App().Data().contacts.at(0).jid);
    const std::string pending = N(env.App().Data().contacts.at(1).jid);
    const std::string noChat = N(env.App().Data().contacts.at(2).jid);
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(VisibleTile(0), nullptr);
    for (int i = 0; VisibleTile(i); ++i) {
        EXPECT_NE(N(VisibleTile(i)->GetId()), restricted);
        EXPECT_NE(N(VisibleTile(i)->GetId()), pending);
        EXPECT_NE(N(VisibleTile(i)->GetId()), noChat);
    }
}

TEST_F(InviteDialog, TheContactsTabWaitsForTheMessengerToBeReady) {
    env.App().Messenger().SetConnectionState(1);
    ASSERT_NE(Open(), nullptr);
    EXPECT_FALSE(Visible(L"tbtn_buddies"));
    EXPECT_FALSE(Visible(L"tbtn_rooms"));
    EXPECT_EQ(dialog->CurrentTab(), InviteTabEmail);
}

TEST_F(InviteDialog, CopyInvitationWaitsForTheHostsRefreshWithTheDetails) {
    ASSERT_NE(Open(InviteTabEmail), nullptr);
    EXPECT_FALSE(C(L"btn_copyinvitation")->IsEnabled());
    Host().infoPending = 1;
    CNotificationCenter::GetInstance().Send(NotifyCode::HostAppEventObject, 0, 0);
    Settle();
    EXPECT_FALSE(C(L"btn_copyinvitation")->IsEnabled());
    Host().infoPending = 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::HostAppEventObject, 0, 0);
    Settle();
    EXPECT_TRUE(C(L"btn_copyinvitation")->IsEnabled());
}

TEST_F(InviteDialog, WindowEventsReachTheHost) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Invite.NotifyWindowEvent").c_str())), "1,0,0");
    env.Log().Clear();
    Key(VK_F6);
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Invite.NotifyWindowEvent").c_str())), "256,117,1");
    env.Log().Clear();
    ::SendMessageW(dialog->GetHWND(), WM_CLOSE, 1, 0);
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Invite.NotifyWindowEvent").c_str())), "16,0,0");
    Open();
    env.Log().Clear();
    CHVWndContainer::GetInstance().CloseInviteDialog();
    drivenwnd::Pump();
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Invite.NotifyWindowEvent").c_str())), "2,0,0");
}

// ---- phone and H.323 ---------------------------------------------------------------------------------

TEST_F(InviteDialog, CancellingAPhoneCallOutByClickReportsTheEventToo) {
    ASSERT_NE(Open(InviteTabPhone), nullptr);
    Click(L"edit_inviteename");
    Type(L"Pat");
    Click(L"edit_phonenumber");
    Type(L"5550100");
    Host().phoneCallout = 1;
    Host().phoneStatus = 2;
    CNotificationCenter::GetInstance().Send(NotifyCode::PhoneCalloutProgress, 2, 0);
    ASSERT_TRUE(C(L"btn_callout")->IsEnabled());
    env.Log().Clear();
    Click(L"btn_callout");
    EXPECT_TRUE(env.Log().WasCalled("Invite.CancelPhoneCallout"));
    EXPECT_FALSE(env.Log().WasCalled("Invite.StartPhoneCallout"));
    ASSERT_EQ(UsageEvents().size(), 1u);
    EXPECT_EQ(UsageEvents()[0].substr(0, 9), "0,3,9,21|");
}

TEST_F(InviteDialog, TheCallInBlockTakesTheHeightOfItsStepsAndADeviceOpensItsProtocol) {
    ASSERT_NE(Open(InviteTabH323), nullptr);
    auto height = [this](const wchar_t* name) { return C(name) ? C(name)->GetFixedHeight() : -1; };
    // Two addresses grow the first step; the block keeps the passcode in.
    EXPECT_GT(height(L"panel_323Address"), 60);
    EXPECT_EQ(height(L"win_323Info"), height(L"panel_323Address") + height(L"panel_323MeetingID") +
                                          height(L"panel_323Password"));
    // No passcode: no gap where it was.
    Host().h323Password.Empty();
    CNotificationCenter::GetInstance().Send(NotifyCode::HostAppEventObject, 0, 0);
    Settle();
    EXPECT_FALSE(Visible(L"panel_323Password"));
    EXPECT_EQ(height(L"win_323Info"), height(L"panel_323Address") + height(L"panel_323MeetingID"));
    // A device opens the call-out page with its protocol; one the list
    // lacks has no known protocol and takes H.323.
    struct Row {
        const wchar_t* device;
        const wchar_t* selected;
    };
    for (const Row& row : {Row{L"Huddle room (SIP)", L"h323_callout_option_sip"},
                           Row{L"Not in the list", L"h323_callout_option_h323"}}) {
        SendRecord<NotifyCode::CalloutDeviceOpened>(Text(row.device), 0);
        Settle();
        EXPECT_TRUE(Visible(L"panel_h323callout")) << N(Text(row.device));
        EXPECT_TRUE(C<DuiLib::COptionUI>(row.selected)->IsSelected()) << N(Text(row.device));
    }
}

// ---- faults and bad input -------------------------------------------------------------------------

TEST_F(InviteDialog, AccNameAnswersFitTheBufferAndNothingIsWrittenForCapacityZero) {
    ASSERT_NE(Open(InviteTabH323), nullptr);
    DuiLib::CControlUI* id = C(L"lb_323MeetingID");
    ASSERT_NE(id, nullptr);
    const std::string whole = "2. " + S(2660) + " 812 3456 7890";
    wchar_t big[128];
    dialog->AnswerAccNameQuery(id, big, 128);
    EXPECT_EQ(N(Text(big)), whole);
    wchar_t small[6] = {L'x', L'x', L'x', L'x', L'x', L'x'};
    dialog->AnswerAccNameQuery(id, small, 6);
    EXPECT_EQ(N(Text(small)), whole.substr(0, 5));
    wchar_t none[2] = {L'q', L'q'};
    dialog->AnswerAccNameQuery(id, none, 0);
    EXPECT_EQ(none[0], L'q');
}

TEST_F(InviteDialog, MeetingEndNoticesCloseOnlyWhenTheHostReportsNoMeeting) {
    ASSERT_NE(Open(), nullptr);
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingStateChanged, 2, 0);
    Settle();
    EXPECT_TRUE(dialog->IsWindowVisible());
    // Without the host's meeting object nothing is decided.
    Host().hostMeetingAvailable = false;
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingWindowsClosed, 0, 0);
    Settle();
    EXPECT_TRUE(dialog->IsWindowVisible());
    Host().hostMeetingAvailable = true;
    Host().meetingState = 0;
    CNotificationCenter::GetInstance().Send(NotifyCode::MeetingWindowsClosed, 0, 0);
    Settle();
    EXPECT_FALSE(dialog->IsWindowVisible());
}

TEST_F(InviteDialog, DestroyedAtMeetingEndWithTimersRunningLeavesNoTimer) {
    ASSERT_NE(Open(), nullptr);
    Click(L"edit_buddysearchbox");
    Type(L"ben");  // the directory timer runs
    Click(L"tbtn_email");
    Click(L"btn_copyinvitation");  // the hint's timer runs
    EXPECT_TRUE(dialog->IsTimerRunning(CInviteToJoinDlgEx::kSearchTimer) ||
                env.Log().WasCalled("Messenger.SearchDirectory"));
    CHVWndContainer::GetInstance().CloseInviteDialog();
    drivenwnd::Pump();
    EXPECT_FALSE(dialog->IsWindow());
    for (int t = 0; t < CInviteToJoinDlgEx::kTimerCount; ++t)
        EXPECT_FALSE(dialog->IsTimerRunning(static_cast<CInviteToJoinDlgEx::Timer>(t))) << t;
    timers.Advance(6000);  // nothing left to run
}

TEST_F(InviteDialog, FiveHundredChosenContactsAndEnterWithoutTiles) {
    ASSERT_NE(Open(), nullptr);
    BuddyDisplayRecord display;
    for (int i = 0; i < 500; ++i)
        dialog->OnInviteItemChecked((L"guest" + std::to_wstring(i) + L"@chat.kovrano.test").c_str(), true, display, 0);
    Settle();
    EXPECT_EQ(dialog->Selection(0).size(), 500u);
    // Entries the messenger does not know are registered as they are chosen.
    EXPECT_EQ(env.Log().Count("Messenger.AddUnknownBuddy"), 500);
    EXPECT_EQ(N(Text(env.Log().ArgsOf("Messenger.AddUnknownBuddy").c_str())), "guest0@chat.kovrano.test,0,,");
    // A search that finds nothing leaves no tile for Enter.
    Click(L"edit_buddysearchbox");
    Type(L"zzzz-nobody");
    const size_t before = dialog->Selection(0).size();
    Key(VK_RETURN);
    EXPECT_EQ(dialog->Selection(0).size(), before);
}

}  // namespace
