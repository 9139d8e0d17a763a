// The profile card with the SIP-call plug-in running: a company-directory
// contact's card (its numbers, calling its first one), the plug-in's number
// rows of a buddy, and text messages to one number or a menu of several.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "SipcallPluginFixture.h"
#include "chat/services/tests/ChatServicesFixture.h"
#include "chat/page/CChatProfileCardWnd.h"
#include "contacts/ContactInfoEventHandler.h"
#include "container/CHVWndContainer.h"
#include "controls/DirectoryContactTexts.h"
#include "invoke/CMethodInvokeManager.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "managers/IPTUIPhoneManager.h"
#include "menus/CSessionMenuHelper.h"
#include "richedit/CKVHLayoutUI.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kVera[] = L"vera.holm@dir.kovrano.test";  // two numbers and an address
const wchar_t kOlaf[] = L"olaf.lund@dir.kovrano.test";  // no name, no number
const wchar_t kBen[] = L"ben.ortiz@chat.kovrano.test";

std::string N(const Text& text) { return Cmm::W2UTF8(text.GetString()).c_str(); }

class ProfileCardPhones : public sipcalltest::SipcallPlugin {
protected:
    void SetUp() override {
        SipcallPlugin::SetUp();
        HostSampleData& data = env.App().EditData();
        ns_qumo_messager::qBuddyInfo me;
        me.jid = env.App().Messenger().GetMyJid();
        data.contacts.push_back(me);
        HostSampleData::DirectoryContact vera;
        vera.id = kVera;
        vera.kind = 1;
        vera.firstName = L"Vera";
        vera.lastName = L"Holm";
        vera.email = L"vera.holm@kovrano.test";
        vera.phones = {{1, L"+1 555 0181"}, {2, L"+1 555 0182"}};
        data.directory.push_back(vera);
        HostSampleData::DirectoryContact olaf;
        olaf.id = kOlaf;
        olaf.kind = 2;
        olaf.email = L"olaf.lund@kovrano.test";
        data.directory.push_back(olaf);
        ns_qumo_messager::qBuddyInfo ben;
        ben.jid = kBen;
        ben.name = L"Ben Ortiz";
        ben.email = L"ben.ortiz@kovrano.test";
        ben.phone = L"+4655512345";
        data.contacts.push_back(ben);
        // The plug-in calls and texts the contacts' own numbers.
        env.SipcallPlugin().answers["Forward9"] = 1;
        env.SipcallPlugin().answers["Forward27"] = 1;
        OpenMainWindow();
        SignIn();
        ASSERT_NE(Sip()->Controller(), nullptr);
        ::MoveWindow(Main(), 100, 80, 900, 640, TRUE);
    }
    HWND Main() { return GetMainFrameController()->GetMainFrameHwnd(); }
    CChatProfileCardWnd* Shared() { return container.GetProfileCard(Text(), true); }
    CChatProfileCardWnd* ShowClick(const wchar_t* id) {
        container.ShowProfileCard(Text(), Main(), id, RECT{200, 200, 236, 236}, true);
        CChatProfileCardWnd* card = Shared();
        if (!card || !timers.IsRunning(card->ShowTimer())) return nullptr;
        timers.Fire(card->ShowTimer());
        drivenwnd::Pump();
        return card->GetHWND() && ::IsWindowVisible(card->GetHWND()) ? card : nullptr;
    }
    DuiLib::CControlUI* Control(CChatProfileCardWnd* card, const wchar_t* name) {
        return card->GetPaintManager()->FindControl(name);
    }
    // Whether the main window greys itself out behind its card mask.
    static bool Masked() {
        CMainFrameWindow* window = GetMainFrameWindow();
        DuiLib::CControlUI* mask = window ? window->GetPaintManager()->FindControl(L"profile_card_mask_view") : nullptr;
        return mask && mask->IsVisible();
    }
    // (kind|label|value) of each shown row.
    static std::vector<std::string> Rows(CChatProfileCardWnd* card) {
        std::vector<std::string> rows;
        for (CKVHLayoutUI* row : card->VisibleRows())
            rows.push_back(std::to_string(row->actionKind) + "|" + N(Text(row->GetKeyText().GetData())) + "|" +
                           N(Text(row->GetValueText().GetData())));
        return rows;
    }
    // A number as the card shows it for `id`.
    static std::string Shown(const wchar_t* id, const wchar_t* number) {
        IPTUIPhoneManager* phone = GetPhoneUIManager();
        Text out;
        phone->FormatNumberWithCountry(out, number, phone->GetContactCountryCode(id));
        return N(out.IsEmpty() ? Text(number) : out);
    }
    static std::string PhoneLabel(int type) {
        Text label;
        GetPhoneTypeLabel(label, type);
        return N(label);
    }

    CHVWndContainer& container = CHVWndContainer::GetInstance();
};

// A directory contact's card: its name (or, without one, its address and the
// default picture), its kind, one row per number and its e-mail; no chat,
// meeting, star or presence, and Call only with a number to call.
TEST_F(ProfileCardPhones, ADirectoryContactShowsItsNumbersAndOffersCallOnlyWithOne) {
    struct Case {
        const wchar_t* id;
        const char* name;
        int kindLabel;
        std::vector<std::string> rows;
        bool call;
    };
    const Case cases[] = {
        {kVera, "Vera Holm", 70352,
         {"8|" + PhoneLabel(1) + "|" + Shown(kVera, L"+1 555 0181"), "8|" + PhoneLabel(2) + "|" + Shown(kVera, L"+1 555 0182"),
          "4|" + N(LoadResString(20107)) + "|vera.holm@kovrano.test"},
         true},
        {kOlaf, "olaf.lund@kovrano.test", 70353, {"4|" + N(LoadResString(20107)) + "|olaf.lund@kovrano.test"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChatProfileCardWnd* card = ShowClick(c.id);
        ASSERT_NE(card, nullptr);
        EXPECT_TRUE(card->IsDirectoryContact());
        EXPECT_EQ(N(Text(Control(card, L"edit_name")->GetText().GetData())), c.name);
        DuiLib::CControlUI* note = Control(card, L"edit_personal_desc");
        // The kind's label, shown when the resource module has a text for it.
        EXPECT_EQ(Text(note->GetText().GetData()), LoadResString(c.kindLabel));
        EXPECT_EQ(note->IsVisible(), !LoadResString(c.kindLabel).IsEmpty());
        EXPECT_EQ(Rows(card), c.rows);
        EXPECT_EQ(Control(card, L"btn_call")->IsVisible(), c.call);
        EXPECT_EQ(Control(card, L"btn_call")->IsEnabled(), c.call);
        for (const wchar_t* hidden : {L"btn_chat", L"btn_meet", L"btn_add_contact", L"chk_favorites", L"lb_presence"})
            EXPECT_FALSE(Control(card, hidden)->IsVisible()) << N(hidden);
        container.CloseSharedProfileCard();
        drivenwnd::Pump();
    }
}

// Call on a directory contact's card leaves the card first; the plug-in then
// calls the first number, as a deferred call.
TEST_F(ProfileCardPhones, CallingADirectoryContactDialsItsFirstNumberAfterTheClick) {
    CChatProfileCardWnd* card = ShowClick(kVera);
    ASSERT_NE(card, nullptr);
    env.SipcallPlugin().answers["CallNumber"] = 1;
    ClearLog();
    card->GetPaintManager()->SendNotify(Control(card, L"btn_call"), DUI_MSGTYPE_CLICK);
    EXPECT_EQ(env.Log().Count("Plugin.CallNumber"), 0);
    EXPECT_EQ(PendingMethodInvokeCount(), 1u);
    drivenwnd::Pump();
    EXPECT_EQ(env.Log().Count("Plugin.CallNumber"), 1);
    EXPECT_EQ(env.Log().ArgsOf("Plugin.CallNumber"), L"+1 555 0181");
    EXPECT_FALSE(card->GetHWND() && ::IsWindowVisible(card->GetHWND()));
    EXPECT_EQ(card->clickMode, 0);
}

// A text message goes straight to a person's only number; with several the
// numbers are offered as a menu below the button's lower-left corner, owned by
// the window the card stood over. Either way the shared card closes first,
// lifting the owner's mask, and says it was used (SharedCardLeft,
// SharedCardClosed).
TEST_F(ProfileCardPhones, ATextMessageGoesToTheOnlyNumberOrOffersTheNumbers) {
    for (const wchar_t* id : {kBen, kVera}) {
        SCOPED_TRACE(N(id));
        CChatProfileCardWnd* card = ShowClick(id);
        ASSERT_NE(card, nullptr);
        ASSERT_TRUE(Masked());
        IPTUIPhoneManager::LabelledNumbers numbers;
        GetPhoneUIManager()->CollectContactNumbers(id, numbers);
        GetSessionMenuHelper()->Reset();
        ClearLog();
        chattest::NotificationLog used({NotifyCode::SharedCardLeft, NotifyCode::SharedCardClosed});
        const HWND window = card->GetHWND();
        const HWND owner = ::GetWindow(window, GW_OWNER);
        ASSERT_NE(owner, nullptr);
        DuiLib::CControlUI* sms = Control(card, L"btn_sms");
        POINT corner = {sms->GetPos().left, sms->GetPos().bottom};
        ::ClientToScreen(window, &corner);
        card->GetPaintManager()->SendNotify(sms, DUI_MSGTYPE_CLICK);
        const CSessionMenuHelper::ShownMenu& menu = GetSessionMenuHelper()->GetLastShown();
        if (id == kBen) {
            ASSERT_EQ(numbers.size(), 1u);
            EXPECT_EQ(env.Log().ArgsOf("Plugin.StartTextMessage"),
                      L",1,Ben Ortiz," + std::wstring(numbers[0].second.c_str()));
            EXPECT_EQ(menu.kind, CSessionMenuHelper::kNone);
        } else {
            EXPECT_EQ(env.Log().Count("Plugin.StartTextMessage"), 0);
            EXPECT_EQ(menu.kind, CSessionMenuHelper::kPhoneNumberMenu);
            EXPECT_EQ(menu.id, Text(id));
            EXPECT_EQ(menu.point.x, corner.x);
            EXPECT_EQ(menu.point.y, corner.y);
        }
        EXPECT_EQ(used.Count(NotifyCode::SharedCardLeft), 1);
        EXPECT_EQ(used.Count(NotifyCode::SharedCardClosed), 1);
        GetSessionMenuHelper()->GetMainMenu()->Close();
        drivenwnd::Pump();
        EXPECT_FALSE(::IsWindow(window));
        EXPECT_TRUE(::IsWindow(owner));  // the menu's owner outlives the card
        EXPECT_EQ(card->clickMode, 0);
        EXPECT_FALSE(Masked());
        GetSessionMenuHelper()->Reset();
    }
}

// With the plug-in in direct-number mode a buddy's card lists the direct
// number and the plug-in's numbers (the label on the first only), as links.
TEST_F(ProfileCardPhones, ThePluginsNumbersOfABuddyAreRowsAndLinks) {
    for (auto& contact : env.App().EditData().contacts)
        if (contact.jid == kBen) {
            contact.hasSipRecord = 1;
            contact.sipFirst = L"2001";
            contact.sipNumbers = {L"+4655510001", L"+4655510002"};
        }
    env.SipcallPlugin().answers["Forward5"] = 1;
    env.SipcallPlugin().answers["Forward15"] = 1;
    env.App().SipCalls().phone.accountState = 4;  // registered
    CChatProfileCardWnd* card = ShowClick(kBen);
    ASSERT_NE(card, nullptr);
    Text direct;
    std::vector<Text> listed;
    GetPhoneUIManager()->GetSipNumberForContact(kBen, direct, listed);
    ASSERT_EQ(listed.size(), 2u);
    std::vector<std::string> expected;
    if (!direct.IsEmpty()) expected.push_back("3|" + N(LoadResString(10890)) + "|" + N(direct));
    expected.push_back("2|" + N(LoadResString(10891)) + "|" + Shown(kBen, listed[0].GetString()));
    expected.push_back("2||" + Shown(kBen, listed[1].GetString()));
    std::vector<std::string> rows = Rows(card);
    ASSERT_GE(rows.size(), expected.size());
    rows.resize(expected.size());
    EXPECT_EQ(rows, expected);
    for (CKVHLayoutUI* row : card->VisibleRows())
        if (row->actionKind == CChatProfileCardWnd::kRowPhoneListNumber) {
            ASSERT_NE(row->GetValue(), nullptr);
            EXPECT_TRUE(row->GetValue()->IsLinkMode());
            EXPECT_EQ(row->handler, static_cast<IKVHLayoutUIEventHandler*>(card->GetContactInfoHandler()));
        }
}

// A long list of numbers keeps the lower panel at most 400 high; a value
// taking the focus below the panel's edge scrolls into view.
TEST_F(ProfileCardPhones, AValueFocusedBelowThePanelsEdgeScrollsIntoView) {
    for (auto& contact : env.App().EditData().directory)
        if (contact.id == kVera)
            for (int type = 1; type <= 16; ++type) contact.phones[type] = L"+1 555 01" + Text(std::to_wstring(60 + type).c_str());
    CChatProfileCardWnd* card = ShowClick(kVera);
    ASSERT_NE(card, nullptr);
    drivenwnd::LayOut(card->GetHWND(), card->GetPaintManager());
    auto* panel = dynamic_cast<DuiLib::CContainerUI*>(Control(card, L"vl_bottom_panel"));
    ASSERT_NE(panel, nullptr);
    const RECT area = panel->GetPos();
    EXPECT_LE(area.bottom - area.top, DuiLib::CHighDpi::ToPixel(400, card));
    const std::vector<CKVHLayoutUI*> rows = card->VisibleRows();
    ASSERT_EQ(rows.size(), 17u);
    CKVHLayoutUI* last = rows.back();
    ASSERT_GT(last->GetValuePos().bottom, area.bottom);
    card->GetPaintManager()->SetFocus(last->GetValue());
    drivenwnd::LayOut(card->GetHWND(), card->GetPaintManager());
    EXPECT_GT(panel->GetScrollPos().cy, 0);
    EXPECT_GE(last->GetValuePos().top, area.top);
    EXPECT_LE(last->GetValuePos().bottom, area.bottom);
}

}  // namespace
