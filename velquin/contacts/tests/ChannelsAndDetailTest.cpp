// The channel list and the detail pane against the host stand-in's shipped
// sample, signed in, side by side in a window of their own under a stand-in
// page controller, input as real window messages: the channels' sections and
// moves, a contact's profile, the placeholders, copying, and a channel's
// members paged 20 rows at a time with the one set of member buttons.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmTestTimers.h"
#include "Cmm/CmmTime.h"
#include "Cmm/IHVUIProvider.h"
#include "DetailTestText.h"
#include "chat/services/CChatSessionService.h"
#include "contacts/CContactsChannelCategoryItem.h"
#include "contacts/CContactsChannelController.h"
#include "contacts/CContactsChannelItem.h"
#include "contacts/CContactsChannelModel.h"
#include "contacts/CContactsChannelPanel.h"
#include "contacts/CContactsDetailController.h"
#include "contacts/CContactsDetailModel.h"
#include "contacts/CContactsDetailPanel.h"
#include "contacts/CContactsMemberItem.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostMessenger.h"
#include "PhonePlugin.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "menus/CSessionMenuHelper.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "richedit/CKVHLayoutUI.h"
#include "toolkit/tests/ToolkitTestSupport.h"

namespace {

using namespace detailtest;
using Text = Cmm::CStringT<wchar_t>;

// The page controller's place: it owns the two controllers as children 10830
// and 10831, so they find each other as the page's would.
class StandInPage : public CPTUIControllerBase {
public:
    StandInPage() : CPTUIControllerBase(nullptr, 6) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return nullptr; }
    void* GetView() override { return nullptr; }
};

class ChannelsAndDetail : public ::testing::Test {
protected:
    ChannelsAndDetail() : env(HostSampleData::ShippedFile(L"host-sample.json", Cmm::Time::Now().ToTimeT())) {}

    void SetUp() override {
        ASSERT_TRUE(env.Registered());
        client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client, nullptr);
        ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0), 1);
        ASSERT_TRUE(env.App().RaiseAppEvent("SignStateChanged", [](IHVPTAppSink& sink) {
            dynamic_cast<CHVPTUI&>(sink).OnSignStateChanged(0);
        }));
        resources = std::make_unique<tktest::ResourceModuleScope>();
        page = std::make_unique<StandInPage>();
        channels = new CContactsChannelController(page.get());
        detail = new CContactsDetailController(page.get());
        ASSERT_TRUE(page->AddChild(channels));
        ASSERT_TRUE(page->AddChild(detail));
        root = new DuiLib::CHorizontalLayoutUI();
        host = std::make_unique<tktest::DuiHost>(root, 900, 600);
        auto* left = static_cast<DuiLib::CControlUI*>(channels->CreateView(&host->pm));
        auto* right = static_cast<DuiLib::CControlUI*>(detail->CreateView(&host->pm));
        ASSERT_TRUE(left && right);
        left->SetFixedWidth(360);
        root->Add(left);
        root->Add(right);
        LayOut();
        channels->ReloadChannels();
        LayOut();
    }
    void TearDown() override {
        host.reset();
        page.reset();
        resources.reset();
        if (client) TermModule(client);
        client = nullptr;
    }
    void LayOut() {
        tktest::Pump();
        host->Layout();
        host->Layout();
    }
    CContactsChannelPanel* Channels() { return channels->GetPanel(); }
    CContactsDetailPanel* Detail() { return detail->GetPanel(); }

    // The channel list as lines: "# header", "  name (count)" with " public"
    // and " e2e" marks.
    std::vector<std::string> ChannelRows() {
        std::vector<std::string> rows;
        for (int i = 0; i < Channels()->GetCount(); ++i) {
            DuiLib::CControlUI* item = Channels()->GetList()->GetItemAt(i);
            if (auto* header = dynamic_cast<CContactsChannelCategoryItem*>(item)) {
                rows.push_back("# " + U8(header->GetText().GetData()));
            } else if (auto* row = dynamic_cast<CContactsChannelItem*>(item)) {
                std::string line = "  " + U8(row->GetChannelName()) + " (" + U8(row->GetMemberCountText()) + ")";
                if (row->GetPublicSign() && row->GetPublicSign()->IsVisible()) line += " public";
                if (row->IsE2E()) line += " e2e";
                rows.push_back(line);
            }
        }
        return rows;
    }
    void Rename(const wchar_t* id, const wchar_t* name) {
        for (auto& group : env.App().MutableData().groups)
            if (group.id == id) group.name = name;
        GroupActionRecord record;
        record.third = id;
        SendRecord<NotifyCode::GroupRenamed>(record);
        LayOut();
    }
    void Star(const wchar_t* id, bool on) {
        CChatSessionService* service = GetChatSessionService();
        ASSERT_NE(service, nullptr);
        ASSERT_TRUE(on ? service->EnableSessionOption(id) : service->DisableSessionOption(id, 0));
        LayOut();
    }
    void ClickChannel(const wchar_t* id) {
        CContactsChannelItem* row = Channels()->FindChannelItem(id);
        ASSERT_NE(row, nullptr);
        host->Click(tktest::DuiHost::Centre(row->GetPos()));
        LayOut();
    }
    // As the directory shows a contact.
    void ShowContact(const wchar_t* jid) {
        detail->GetModel()->SetContactJid(jid);
        detail->ShowDetailState(CContactsDetailController::kStateContact, 0);
        detail->ShowContact(detail->GetModel()->FindShownBuddy(), 1);
        LayOut();
    }
    DuiLib::CControlUI* Named(const wchar_t* name) { return Detail()->FindNamed(name); }
    std::string TextOf(const wchar_t* name) {
        DuiLib::CControlUI* control = Named(name);
        return control ? U8(control->GetText().GetData()) : "<missing>";
    }
    bool Shown(const wchar_t* name) { return Named(name) && Named(name)->IsVisible(); }
    std::vector<std::string> InfoRows() {
        std::vector<std::string> rows;
        for (CKVHLayoutUI* row : Detail()->VisibleInfoRows()) {
            const std::string full = row->GetValue() ? U8(row->GetValue()->GetFullText().GetData()) : "";
            rows.push_back(U8(row->GetKeyText().GetData()) + "|" + (full.empty() ? U8(row->GetValueText().GetData()) : full));
        }
        return rows;
    }

    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    HostEnvironment env;
    Cmm::ICmmMessageQueueClient* client = nullptr;
    std::unique_ptr<tktest::ResourceModuleScope> resources;
    std::unique_ptr<StandInPage> page;
    CContactsChannelController* channels = nullptr;  // owned by the page
    CContactsDetailController* detail = nullptr;       // owned by the page
    DuiLib::CHorizontalLayoutUI* root = nullptr;
    std::unique_ptr<tktest::DuiHost> host;
};

// Starred channels come first, then all others, each section by name; a
// star or a rename moves a row to its sorted place, a rename that keeps the
// order leaves it.
TEST_F(ChannelsAndDetail, ChannelsListStarredFirstByNameAndMoveOnStarsAndRenames) {
    EXPECT_EQ(Channels()->GetPage(), 0);
    EXPECT_EQ(detail->GetState(), CContactsDetailController::kStateNoChannelSelected);
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<std::string> rows;
    } steps[] = {
        {"as loaded", [] {},
         {"# " + Res(33101), "  Product news (25) public", "# " + Res(20377), "  Design guild (3)",
          "  Security desk (4) e2e"}},
        {"star", [&] { Star(kDesignChannel, true); },
         {"# " + Res(33101), "  Design guild (3)", "  Product news (25) public", "# " + Res(20377),
          "  Security desk (4) e2e"}},
        {"unstar", [&] { Star(kDesignChannel, false); },
         {"# " + Res(33101), "  Product news (25) public", "# " + Res(20377), "  Design guild (3)",
          "  Security desk (4) e2e"}},
        {"rename across", [&] { Rename(kSecurityChannel, L"art desk"); },
         {"# " + Res(33101), "  Product news (25) public", "# " + Res(20377), "  art desk (4) e2e",
          "  Design guild (3)"}},
        {"rename in place", [&] { Rename(kSecurityChannel, L"Bridge"); },
         {"# " + Res(33101), "  Product news (25) public", "# " + Res(20377), "  Bridge (4) e2e",
          "  Design guild (3)"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(ChannelRows(), step.rows);
    }
}

// While the list is hidden, group events are only recorded and applied, in
// the order adds, removals, updates, when the tab is shown; a reload request
// replaces what was recorded.
TEST_F(ChannelsAndDetail, ChangesWhileTheListIsHiddenWaitForTheTab) {
    Channels()->SetVisible(false);
    ASSERT_TRUE(channels->IsListHidden());
    const std::vector<std::string> before = ChannelRows();
    Rename(kSecurityChannel, L"art desk");
    GroupActionRecord ended;
    ended.third = kDesignChannel;
    SendRecord<NotifyCode::GroupEnded>(ended);
    EXPECT_EQ(ChannelRows(), before);
    Channels()->SetVisible(true);
    channels->ApplyPendingChanges();
    EXPECT_EQ(ChannelRows(), (std::vector<std::string>{"# " + Res(33101), "  Product news (25) public",
                                                       "# " + Res(20377), "  art desk (4) e2e"}));
    Channels()->SetVisible(false);
    Rename(kNewsChannel, L"Zoo news");
    CNotificationCenter::GetInstance().Send(NotifyCode::SessionListChanged, 0, 0);
    EXPECT_TRUE(channels->GetModel()->reloadNeeded);
    Channels()->SetVisible(true);
    channels->ApplyPendingChanges();
    EXPECT_FALSE(channels->GetModel()->reloadNeeded);
    EXPECT_TRUE(channels->GetModel()->pendingUpdated.empty());
    EXPECT_EQ(ChannelRows(), (std::vector<std::string>{"# " + Res(33101), "  Zoo news (25) public",
                                                       "# " + Res(20377), "  art desk (4) e2e",
                                                       "  Design guild (3)"}));
}

// The hovered row shows its buttons and the next hovered row takes them; a
// right click opens the channel's menu.
TEST_F(ChannelsAndDetail, TheHoveredChannelShowsItsButtonsAndARightClickItsMenu) {
    CContactsChannelItem* design = Channels()->FindChannelItem(kDesignChannel);
    CContactsChannelItem* news = Channels()->FindChannelItem(kNewsChannel);
    ASSERT_TRUE(design && news);
    host->MouseMove(tktest::DuiHost::Centre(design->GetPos()));
    LayOut();
    EXPECT_TRUE(design->GetChatButton()->IsVisible());
    EXPECT_TRUE(design->GetMeetButton()->IsVisible());
    EXPECT_TRUE(design->GetMoreButton()->IsVisible());
    host->MouseMove(tktest::DuiHost::Centre(news->GetPos()));
    LayOut();
    EXPECT_FALSE(design->GetMoreButton()->IsVisible());
    EXPECT_TRUE(news->GetMoreButton()->IsVisible());
    // The session menus' owner (the main window's part, absent here).
    const HWND menuOwner = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    GetSessionMenuHelper()->Init(menuOwner);
    GetSessionMenuHelper()->Reset();
    const POINT at = tktest::DuiHost::Centre(design->GetPos());
    host->MouseMove(at);
    host->Send(WM_RBUTTONDOWN, MK_RBUTTON, tktest::At(at.x, at.y));
    host->Send(WM_RBUTTONUP, 0, tktest::At(at.x, at.y));
    EXPECT_EQ(GetSessionMenuHelper()->GetLastShown().kind, CSessionMenuHelper::kGroupMenu);
    EXPECT_EQ(U8(GetSessionMenuHelper()->GetLastShown().id), U8(kDesignChannel));
    GetSessionMenuHelper()->Reset();
    ::DestroyWindow(menuOwner);
}

// Ben's profile: name, note, presence line with its badge, the action
// buttons and a row per field; the profile answer replaces the e-mail it
// names, an answer to another request changes nothing.
TEST_F(ChannelsAndDetail, AContactsProfileShowsItsRowsPresenceAndTheAnswersTexts) {
    ShowContact(kBenJid);
    ASSERT_EQ(detail->GetState(), CContactsDetailController::kStateContact);
    EXPECT_TRUE(Shown(L"vl_detail_info_area"));
    EXPECT_EQ(TextOf(L"edit_name"), "Ben Ortiz");
    EXPECT_EQ(TextOf(L"lb_personal_desc"), "Back from the design offsite on Monday");
    auto* presence = dynamic_cast<DuiLib::CLabelUI*>(Named(L"lb_presence"));
    ASSERT_NE(presence, nullptr);
    EXPECT_TRUE(presence->IsVisible());
    EXPECT_FALSE(U8(presence->GetText().GetData()).empty());
    EXPECT_NE(U8(presence->GetBkImage()).find("QPIMGRES"), std::string::npos);
    EXPECT_EQ(tktest::TextCutOff(presence), 0);
    for (const wchar_t* shown : {L"chk_favorites", L"btn_chat", L"btn_meet", L"edit_style_layout"})
        EXPECT_TRUE(Shown(shown)) << U8(shown);
    EXPECT_FALSE(Shown(L"vl_team_panel"));
    std::vector<std::string> rows = InfoRows();
    for (const std::string& expected : {Res(33288) + "|Design", Res(33289) + "|Product designer",
                                        Res(33290) + "|Boston office", Res(20107) + "|ben.ortiz@kovrano.test"})
        EXPECT_NE(std::find(rows.begin(), rows.end(), expected), rows.end()) << expected;

    const Text request = detail->GetModel()->pendingProfileRequestId;
    ASSERT_FALSE(request.IsEmpty());
    struct Case {
        const char* what;
        Text requestId;
        bool applied;
    } cases[] = {{"another request", L"other-request", false}, {"the answer", request, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FileShareRecord answer;
        answer.texts[0] = c.requestId;
        answer.texts[1] = kBenJid;
        answer.texts[3] = L"+1 555 0100";  // the first phone again: no second one named
        answer.texts[5] = L"ben@answer.test";
        SendRecord<NotifyCode::BuddyDetailsAnswer>(answer);
        rows = InfoRows();
        EXPECT_EQ(std::find(rows.begin(), rows.end(), Res(20107) + "|ben@answer.test") != rows.end(), c.applied);
        EXPECT_NE(std::find_if(rows.begin(), rows.end(),
                               [](const std::string& row) { return row.find("0177") != std::string::npos; }),
                  rows.end());
    }
}

// The contact's telephone rows are dial links (tooltip 64045) only while the
// plug-in can call; one that can only text leaves them plain.
TEST_F(ChannelsAndDetail, TelephoneRowsAreLinksOnlyWhileThePluginCalls) {
    PhonePlugin plugin(&env.Log());
    const struct {
        const char* name;
        int calling, texting;
        bool links;
    } cases[] = {{"calls", 1, 0, true}, {"texts only", 0, 1, false}, {"neither", 0, 0, false}, {"both", 1, 1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        plugin.calling = c.calling;
        plugin.texting = c.texting;
        ShowContact(kBenJid);
        int phones = 0;
        for (CKVHLayoutUI* row : Detail()->VisibleInfoRows()) {
            const std::string value = U8(row->GetValueText().GetData());
            if (value.find("555") == std::string::npos || !row->GetValue()) continue;
            ++phones;
            EXPECT_EQ(U8(row->GetValue()->GetToolTip().GetData()), c.links ? Res(64045) : std::string()) << value;
        }
        EXPECT_GT(phones, 0);
    }
}

// Each placeholder state shows its text and tip.
TEST_F(ChannelsAndDetail, EachPlaceholderStateShowsItsTextAndTip) {
    struct Case {
        int state, text, tip;  // text 0: none shown
    } cases[] = {{1, 0, 33094}, {2, 0, 33095}, {3, 33085, 33087}, {4, 33086, 33088}, {5, 0, 33092}, {6, 0, 33093}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        detail->ShowDetailState(c.state, 0);
        LayOut();
        EXPECT_FALSE(Shown(L"vl_detail_info_area"));
        EXPECT_TRUE(Shown(L"vl_no_detail_info_area"));
        EXPECT_EQ(Shown(L"lb_no_contact_channel"), c.text != 0);
        if (c.text) EXPECT_EQ(TextOf(L"lb_no_contact_channel"), Res(c.text));
        EXPECT_EQ(TextOf(L"lb_add_contact_channel_tips"), Res(c.tip));
    }
}

// Ctrl+C in the detail pane is swallowed while copying chat content is not
// allowed, and passes on while it is.
TEST_F(ChannelsAndDetail, CtrlCIsSwallowedWhileCopyingIsNotAllowed) {
    ShowContact(kBenJid);
    for (int copying : {0, 1}) {
        SCOPED_TRACE(copying);
        env.App().Messenger().chat.features[4] = copying;
        tktest::HeldKeys ctrl({VK_CONTROL});
        LRESULT result = 0;
        EXPECT_EQ(host->pm.MessageHandler(WM_KEYDOWN, 'C', 1, result), copying == 0);
    }
}

// A channel of 25 members shows 20 rows, managers first; scrolling to the end
// loads the other 5; showing it again after another channel shows 25. The
// one set of member buttons moves into the hovered row.
TEST_F(ChannelsAndDetail, MembersArePagedTwentyAtATimeWithOneSetOfButtons) {
    ClickChannel(kNewsChannel);
    ASSERT_EQ(detail->GetState(), CContactsDetailController::kStateChannel);
    EXPECT_TRUE(Shown(L"vl_team_panel"));
    EXPECT_EQ(TextOf(L"lb_team_title"), "25" + Res(20109));
    ASSERT_EQ(Detail()->GetMemberCount(), 20);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Detail()->GetMemberItemAt(i, false)->HasRoleLabel()) << i;
    EXPECT_FALSE(Detail()->GetMemberItemAt(3, false)->HasRoleLabel());

    CContactsMemberItem* first = Detail()->GetMemberItemAt(4, false);
    CContactsMemberItem* second = Detail()->GetMemberItemAt(5, false);
    host->MouseMove(POINT{first->GetPos().left + 20, (first->GetPos().top + first->GetPos().bottom) / 2});
    LayOut();
    EXPECT_TRUE(first->HoldsSharedButtons());
    host->MouseMove(POINT{second->GetPos().left + 20, (second->GetPos().top + second->GetPos().bottom) / 2});
    LayOut();
    EXPECT_FALSE(first->HoldsSharedButtons());
    EXPECT_TRUE(second->HoldsSharedButtons());

    DuiLib::CListUI* list = Detail()->GetMemberList();
    for (int i = 0; i < 10 && Detail()->GetMemberCount() < 25; ++i) {
        SIZE pos = list->GetScrollPos();
        pos.cy = list->GetScrollRange().cy;
        list->SetScrollPos(pos);
        LayOut();
    }
    EXPECT_EQ(Detail()->GetMemberCount(), 25);
    ClickChannel(kDesignChannel);
    EXPECT_EQ(TextOf(L"lb_team_title"), "3" + Res(20109));
    EXPECT_EQ(Detail()->GetMemberCount(), 3);
    ClickChannel(kNewsChannel);
    EXPECT_EQ(Detail()->GetMemberCount(), 25);
}

// Every member row's avatar is marked a member avatar and takes the chat UI
// manager's avatar mode of the moment: profile cards while chat is
// available, none once chat is switched off; reused rows take it again.
TEST_F(ChannelsAndDetail, MemberAvatarsAreMarkedAndTakeTheChatsAvatarMode) {
    HostMessenger& messenger = env.App().Messenger();
    const int mode = messenger.mode;
    struct Case {
        int chatMode;
        int avatarMode;
    } cases[] = {{1, 1}, {2, 0}, {1, 1}};
    for (const Case& c : cases) {
        messenger.mode = c.chatMode;
        ClickChannel(kDesignChannel);
        ClickChannel(kNewsChannel);
        ASSERT_EQ(Detail()->GetMemberCount(), 20) << c.chatMode;
        for (int i = 0; i < Detail()->GetMemberCount(); ++i) {
            CContactsMemberItem* row = Detail()->GetMemberItemAt(i, false);
            ASSERT_TRUE(row && row->GetAvatar()) << i;
            EXPECT_TRUE(row->GetAvatar()->IsMemberAvatar()) << i;
            EXPECT_EQ(row->GetAvatar()->GetAvatarMode(), c.avatarMode) << "chat mode " << c.chatMode << ", row " << i;
            EXPECT_EQ(U8(row->GetAvatar()->GetUserId()), U8(row->GetMemberId())) << i;
        }
    }
    messenger.mode = mode;
    CNewAvatarUI plain;
    plain.SetMemberAvatar(true);
    plain.SetAvatarMode(1);
    plain.Reset();
    EXPECT_FALSE(plain.IsMemberAvatar()) << "a reset avatar is nobody's member avatar";
    EXPECT_EQ(plain.GetAvatarMode(), 0);
}

// Bad input and stray notifications change nothing: no buddy, no or an
// unknown channel, group events for unknown groups, and notifications after
// sign-out emptied the channel list.
TEST_F(ChannelsAndDetail, BadInputAndStrayNotificationsChangeNothing) {
    detail->ShowContact(nullptr, 1);
    detail->ShowChannel(Text());
    detail->ShowChannel(L"no-such-channel@conference.kovrano.test");
    EXPECT_EQ(detail->GetState(), CContactsDetailController::kStateNoChannelSelected);
    const std::vector<std::string> before = ChannelRows();
    GroupActionRecord unknown;
    unknown.third = L"no-such-channel@conference.kovrano.test";
    for (auto send : {&SendRecord<NotifyCode::GroupCreated>, &SendRecord<NotifyCode::GroupRenamed>,
                      &SendRecord<NotifyCode::GroupMembersAdded>, &SendRecord<NotifyCode::GroupMembersRemoved>,
                      &SendRecord<NotifyCode::GroupEnded>, &SendRecord<NotifyCode::GroupOwnerChanged>})
        send(unknown, 0);
    SendRecord<NotifyCode::BuddyChanged>(Text(L"nobody@chat.kovrano.test"));
    EXPECT_EQ(ChannelRows(), before);
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    EXPECT_TRUE(ChannelRows().empty());
    GroupActionRecord renamed;
    renamed.third = kDesignChannel;
    SendRecord<NotifyCode::GroupRenamed>(renamed);
    SendRecord<NotifyCode::SessionStarChanged>(Text(kDesignChannel));
    EXPECT_TRUE(ChannelRows().empty());
}

}  // namespace
