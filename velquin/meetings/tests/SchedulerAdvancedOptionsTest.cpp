// The schedule-meeting window's advanced option rules, driven through the
// window container with real clicks against the in-memory host: more and
// less, join before host and its time, authentication with its domains,
// recording, data-centre regions, schedule for, interpreters and the
// calendar choice.
#include <gtest/gtest.h>

#include <algorithm>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/QumoAppPropData.h"
#include "custom/CustomizationHooks.h"
#include "DrivenWindows.h"
#include "LayoutFaults.h"
#include "host/HostServices.h"
#include "meetings/schedule/CScheduleInterpreterItem.h"
#include "meetings/schedule/CSchedulerWndEx.h"
#include "strings/ResourceStrings.h"
#include "utils/UIFileUtils.h"

namespace {

// The advanced-options hook requests seen: window and shown flag.
std::vector<std::pair<INT_PTR, INT_PTR>> g_advancedHooks;
void RecordAdvancedHook(int hook, int point, int count, const INT_PTR* values) {
    if (hook == Hooks::SchedulerAdvancedShown.hook && point == Hooks::SchedulerAdvancedShown.point && count == 2)
        g_advancedHooks.emplace_back(values[0], values[1]);
}

using namespace drivenwnd;
using WideTextForTest = Cmm::CStringT<wchar_t>;

std::wstring AdvStr(int id) {
    return LoadResString(id).GetString();
}

class SchedulerAdvancedOptions : public ModuleWindows {
protected:
    void SetUp() override {
        ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        // The stored choices these tests change, given back afterwards.
        for (const wchar_t* key : kStoredKeys) {
            WideTextForTest value;
            saved.push_back({key, Cmm::GetQumoAppPropData()->ReadValue(key, value, L"PT"), value});
            Cmm::GetQumoAppPropData()->RemoveValue(key, L"PT");
        }
        // The sample account: paid, with every advanced option offered.
        tagHVMeetingOptionDetails& options = Options();
        options.paidAccount = 1;
        options.joinBeforeHostTimeAvailable = 1;
        options.authProfilesAvailable = 1;
        options.audioWatermarkAvailable = 1;
        options.localRecordAllowed = options.cloudRecordAllowed = 1;
        options.dataCenterSelectionEnabled = 1;
        options.dataCenterRegions = {{L"US", L"United States"}, {L"EU", L"Europe"}, {L"AP", L"Asia Pacific"}};
        options.interpretationAvailable = 1;
        auto& auths = env.App().EditData().user.details.meetingAuths;
        auths.clear();
        tagHVMeetingAuth signedIn;
        signedIn.id = L"a-1";
        signedIn.name = L"Signed-in users";
        signedIn.type = 0;
        signedIn.isDefault = 1;
        tagHVMeetingAuth company;
        company.id = L"a-2";
        company.name = L"Company and partner accounts";
        company.domain = L"kovrano.test,partner.kovrano.test";
        company.type = 1;
        auths = {signedIn, company};
        if (env.App().GetScheduleForCount() == 0 && UsersToAdd() > 0) {
            tagHVScheduleForUser chen;
            chen.email = L"chen.wei@kovrano.test";
            chen.firstName = L"Chen";
            chen.lastName = L"Wei";
            chen.hostId = L"u-2002";
            chen.permission = 1;
            tagHVScheduleForUser jonas;
            jonas.email = L" jonas.berg@kovrano.test ";
            jonas.hostId = L"u-2003";
            env.App().AddScheduleForUser(chen);
            env.App().AddScheduleForUser(jonas);
            for (int i = 2; i < UsersToAdd(); ++i) {
                tagHVScheduleForUser more;
                more.firstName = L"User";
                more.lastName = std::to_wstring(i).c_str();
                more.hostId = (L"u-3" + std::to_wstring(i)).c_str();
                env.App().AddScheduleForUser(more);
            }
        }
    }
    // How many users the signed-in user may schedule for.
    virtual int UsersToAdd() const { return 2; }
    void TearDown() override {
        for (const Saved& entry : saved) {
            if (entry.present) Cmm::GetQumoAppPropData()->WriteValue(entry.key, entry.value, L"PT", 0);
            else Cmm::GetQumoAppPropData()->RemoveValue(entry.key, L"PT");
        }
        ModuleWindows::TearDown();
    }
    static constexpr const wchar_t* kStoredKeys[] = {L"schedulejbhchecked", L"schedule.usepmi.checked",
                                                     L"schedule.jbh.time", L"schedule.signedinuser.checked",
                                                     L"schedule.authinfo.authid", L"calendarID"};
    struct Saved {
        const wchar_t* key;
        bool present;
        WideTextForTest value;
    };
    std::vector<Saved> saved;
    tagHVMeetingOptionDetails& Options() { return env.App().EditData().user.details.meetingOptions; }
    CSchedulerWndEx* Open() {
        container.ShowScheduler(frame.GetHWND());
        // The host's answers to what the form asked for on opening (the
        // schedule-for list among them) arrive on its timers: let them in
        // before the test clicks, as a user would see the form settle.
        vqtest::PumpUntil([&] { return env.App().Meetings().PendingAnswers() == 0; });
        window = container.GetScheduler();
        if (!window || !window->IsWindow()) return nullptr;
        LayOut(window->GetHWND(), window->GetPaintManager());
        return window;
    }
    template <class T = DuiLib::CControlUI>
    T* C(const wchar_t* name) {
        return Named<T>(window->GetPaintManager(), name);
    }
    bool Shown(const wchar_t* name) { return C(name) && C(name)->IsOwnVisible(); }
    bool Checked(const wchar_t* name) { return C<DuiLib::CCheckBoxUI>(name) && C<DuiLib::CCheckBoxUI>(name)->GetCheck(); }
    // Scrolls the form until `control` lies inside it, as a user would.
    void ScrollTo(DuiLib::CControlUI* control) {
        auto* form = C<DuiLib::CContainerUI>(L"panel_main");
        if (!form || !control) return;
        LayOut(window->GetHWND(), window->GetPaintManager());
        const RECT box = form->GetPos(), at = control->GetPos();
        if (at.top >= box.top && at.bottom <= box.bottom) return;
        SIZE pos = form->GetScrollPos();
        pos.cy += at.top - box.top - 40;
        form->SetScrollPos(pos);
        LayOut(window->GetHWND(), window->GetPaintManager());
    }
    void ClickOn(DuiLib::CControlUI* control) {
        ScrollTo(control);
        LayOut(window->GetHWND(), window->GetPaintManager());
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(control->IsVisible());
        Click(window->GetHWND(), control);
        Pump();
    }
    void ClickOn(const wchar_t* name) { ClickOn(C(name)); }
    void More() { ClickOn(L"btn_more"); }

    CSchedulerWndEx* window = nullptr;
};

TEST_F(SchedulerAdvancedOptions, MoreShowsTheOptionsAndFocusesWaitingRoomLessHidesThem) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Shown(L"btn_more"));
    EXPECT_FALSE(Shown(L"btn_less"));
    for (const wchar_t* name : {L"chk_joinbeforehost", L"chk_waitingroom", L"chk_muteuponentry", L"chk_auto_record"})
        EXPECT_FALSE(Shown(name)) << name;
    More();
    EXPECT_FALSE(Shown(L"btn_more"));
    EXPECT_TRUE(Shown(L"btn_less"));
    for (const wchar_t* name : {L"chk_joinbeforehost", L"panel_jbh", L"chk_waitingroom", L"chk_muteuponentry",
                                L"chk_auto_record", L"chk_authuserjoin", L"panel_alternatehost", L"panel_schedulefor"})
        EXPECT_TRUE(Shown(name)) << name;
    EXPECT_FALSE(Shown(L"chk_hostinchina"));  // the account does not offer it
    EXPECT_EQ(window->GetPaintManager()->GetFocus(), C(L"chk_waitingroom"));
    ClickOn(L"btn_less");
    EXPECT_TRUE(Shown(L"btn_more"));
    EXPECT_FALSE(Shown(L"chk_waitingroom"));
    EXPECT_EQ(window->GetPaintManager()->GetFocus(), C(L"btn_more"));
    // The edition hears of each with the window and the flag.
    g_advancedHooks.clear();
    const HookObserver previous = SetHookObserver(&RecordAdvancedHook);
    More();
    ClickOn(L"btn_less");
    SetHookObserver(previous);
    const INT_PTR self = reinterpret_cast<INT_PTR>(window);
    ASSERT_GE(g_advancedHooks.size(), 2u);
    EXPECT_EQ(g_advancedHooks.front(), std::make_pair(self, INT_PTR(1)));
    EXPECT_EQ(g_advancedHooks.back(), std::make_pair(self, INT_PTR(0)));
}

TEST_F(SchedulerAdvancedOptions, AClickOnTheAlternativeHostBoxRemindsAndBringsTheBoxIntoView) {
    ASSERT_NE(Open(), nullptr);
    ClickOn(L"radiobtn_personalmeetingid");
    ASSERT_TRUE(C<DuiLib::COptionUI>(L"radiobtn_personalmeetingid")->IsSelected());
    More();
    auto* form = C<DuiLib::CContainerUI>(L"panel_main");
    auto* box = C(L"selectedbox_alternatehost");
    ASSERT_TRUE(form && box && Shown(L"panel_alternatehost"));
    form->SetScrollPos(SIZE{0, 0});
    // The box reports a click on itself (e.g. an entry taken out with its
    // close mark).
    window->GetPaintManager()->SendNotify(box, DUI_MSGTYPE_CLICK, 0, 0);
    Pump();
    EXPECT_TRUE(Shown(L"panel_alternatehost_reminder"));
    LayOut(window->GetHWND(), window->GetPaintManager());
    // The form has no tracking fields: it scrolls to the end of the options
    // (as far as it can).
    const SIZE range = form->GetScrollRange();
    EXPECT_EQ(form->GetScrollPos().cy, std::min<LONG>(750, range.cy));
}

TEST_F(SchedulerAdvancedOptions, EveryShownOptionGetsItsWholePlace) {
    Cmm::GetQumoAppPropData()->WriteValue(L"schedule.authinfo.authid", L"a-2", L"PT", 0);  // with domains
    ASSERT_NE(Open(), nullptr);
    More();
    // Everything the account offers, opened up.
    for (const wchar_t* box : {L"chk_joinbeforehost", L"chk_authuserjoin", L"chk_auto_record",
                               L"chk_additional_dc_regions", L"chk_schedulefor"}) {
        ClickOn(box);
        EXPECT_TRUE(Checked(box)) << Cmm::W2UTF8(WideTextForTest(box)).c_str();
    }
    for (const wchar_t* shown : {L"combo_jbhtime", L"lb_jhbbeforestart", L"combo_authlist", L"panel_domain_editor",
                                 L"panel_auto_record", L"panel_unchecked_dc_list", L"combo_schedulefor",
                                 L"selectedbox_alternatehost"})
        EXPECT_TRUE(Shown(shown)) << Cmm::W2UTF8(WideTextForTest(shown)).c_str();
    LayOut(window->GetHWND(), window->GetPaintManager());
    std::vector<std::string> faults;
    meetingtest::CollectLayoutFaults(static_cast<DuiLib::CContainerUI*>(window->GetPaintManager()->GetRoot()), faults);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
    // The option block is as high as what it shows: no blank band below.
    auto* block = C<DuiLib::CContainerUI>(L"vl_meeting_option");
    int lastBottom = block->GetPos().top;
    for (int i = 0; i < block->GetCount(); ++i)
        if (block->GetItemAt(i)->IsVisible()) lastBottom = std::max<int>(lastBottom, block->GetItemAt(i)->GetPos().bottom);
    EXPECT_LE(block->GetPos().bottom - lastBottom, 2);
    meetingtest::SaveWindowShot(window->GetHWND(), window->GetPaintManager(), "schedule-window-more-options");
    // The host box shows at least one line of entries.
    EXPECT_GE(C(L"selectedbox_alternatehost")->GetPos().bottom - C(L"selectedbox_alternatehost")->GetPos().top, 30);
}

TEST_F(SchedulerAdvancedOptions, JoinBeforeHostOffersItsTimesAndEnablesThemWhenChecked) {
    ASSERT_NE(Open(), nullptr);
    More();
    auto* times = C<DuiLib::CComboUI>(L"combo_jbhtime");
    ASSERT_NE(times, nullptr);
    ASSERT_EQ(times->GetCount(), 4);
    EXPECT_EQ(std::wstring(times->GetItemAt(0)->GetText()), L"5 " + AdvStr(5240));
    EXPECT_EQ(std::wstring(times->GetItemAt(2)->GetText()), L"15 " + AdvStr(5240));
    EXPECT_EQ(std::wstring(times->GetItemAt(3)->GetText()), AdvStr(5239));
    EXPECT_EQ(times->GetCurSel(), 0);  // nothing remembered: five minutes
    EXPECT_TRUE(Shown(L"combo_jbhtime"));
    EXPECT_FALSE(times->IsEnabled());
    const std::wstring withTime = AdvStr(5238);
    EXPECT_EQ(std::wstring(C(L"chk_joinbeforehost")->GetText()), withTime.substr(0, withTime.find(L"%1")));
    ClickOn(L"chk_joinbeforehost");
    EXPECT_TRUE(Checked(L"chk_joinbeforehost"));
    EXPECT_TRUE(times->IsEnabled());
    ClickOn(L"chk_joinbeforehost");
    EXPECT_FALSE(times->IsEnabled());
    // A recurring meeting has no minutes to choose: the box reads whole,
    // and the lead-in comes back with the combo.
    ClickOn(L"chk_recurringMeeting");
    ASSERT_TRUE(Checked(L"chk_recurringMeeting"));
    EXPECT_FALSE(Shown(L"combo_jbhtime"));
    EXPECT_EQ(std::wstring(C(L"chk_joinbeforehost")->GetText()), AdvStr(5207));
    ClickOn(L"chk_recurringMeeting");
    EXPECT_TRUE(Shown(L"combo_jbhtime"));
    EXPECT_EQ(std::wstring(C(L"chk_joinbeforehost")->GetText()), withTime.substr(0, withTime.find(L"%1")));
}

TEST_F(SchedulerAdvancedOptions, AuthenticationOffersTheProfilesAndTheDomainsOfARestrictedOne) {
    Cmm::GetQumoAppPropData()->WriteValue(L"schedule.signedinuser.checked", L"true", L"PT", 0);
    Cmm::GetQumoAppPropData()->WriteValue(L"schedule.authinfo.authid", L"A-2", L"PT", 0);  // any case
    ASSERT_NE(Open(), nullptr);
    More();
    EXPECT_TRUE(Checked(L"chk_authuserjoin"));
    EXPECT_EQ(std::wstring(C(L"chk_authuserjoin")->GetText()), AdvStr(5231));
    auto* profiles = C<DuiLib::CComboUI>(L"combo_authlist");
    ASSERT_NE(profiles, nullptr);
    EXPECT_TRUE(Shown(L"combo_authlist"));
    ASSERT_EQ(profiles->GetCount(), 2);
    EXPECT_EQ(profiles->GetCurSel(), 1);  // the remembered one beats the default
    EXPECT_TRUE(Shown(L"panel_domain_editor"));
    // 33 characters: the first 30 and the number of domains on the link.
    EXPECT_EQ(std::wstring(C(L"domain_digest")->GetText()), L"kovrano.test,partner.kovrano.t...");
    WideTextForTest counted;
    counted.Format(LoadResString(5237).GetString(), 2);
    EXPECT_NE(std::wstring(C(L"link_domain_edit")->GetText()).find(counted.GetString()), std::wstring::npos);
    EXPECT_TRUE(Shown(L"chk_audiowatermark"));
    // Another profile chosen with the keys on the closed combo is the one
    // the form goes on with (the service refuses the requests: the form
    // stays).
    env.App().Meetings().answers.schedule.accepted = false;
    ScrollTo(profiles);
    profiles->SetFocus();
    Key(window->GetHWND(), VK_UP);
    Pump();
    ASSERT_EQ(profiles->GetCurSel(), 0);
    EXPECT_FALSE(Shown(L"panel_domain_editor"));
    ASSERT_TRUE(C(L"btn_save")->IsEnabled());
    ClickOn(L"btn_save");
    WideTextForTest chosen;
    Cmm::GetQumoAppPropData()->ReadValue(L"schedule.authinfo.authid", chosen, L"PT");
    EXPECT_EQ(std::wstring(chosen.GetString()), L"a-1");
    HWND waiting = ::FindWindowW(L"CQPWaitingScheduleWndCls", nullptr);
    ASSERT_TRUE(waiting && ::IsWindowVisible(waiting));
    ::SendMessageW(waiting, WM_CLOSE, 0, 0);
    Pump();
    ASSERT_FALSE(::IsWindowVisible(waiting));
    ASSERT_TRUE(window->IsWindowVisible());

    ClickOn(L"chk_authuserjoin");  // off: its views go
    EXPECT_FALSE(Checked(L"chk_authuserjoin"));
    EXPECT_FALSE(Shown(L"combo_authlist"));
    EXPECT_FALSE(Shown(L"panel_domain_editor"));
    EXPECT_FALSE(Shown(L"chk_audiowatermark"));
    // Saved unticked: the option is not remembered either.
    ASSERT_TRUE(C(L"btn_save")->IsEnabled());
    ClickOn(L"btn_save");
    WideTextForTest joined, id;
    Cmm::GetQumoAppPropData()->ReadValue(L"schedule.signedinuser.checked", joined, L"PT");
    Cmm::GetQumoAppPropData()->ReadValue(L"schedule.authinfo.authid", id, L"PT");
    EXPECT_EQ(std::wstring(joined.GetString()), L"false");
    EXPECT_EQ(std::wstring(id.GetString()), L"");
}

TEST_F(SchedulerAdvancedOptions, ASingleProfileWithALongNameIsCutTo37CharactersWithTheFullTextAsTooltip) {
    auto& auths = env.App().EditData().user.details.meetingAuths;
    ASSERT_FALSE(auths.empty());
    auths.resize(1);
    auths[0].name = L"An authentication profile named at length";  // 41 characters
    ASSERT_EQ(auths[0].name.GetLength(), 41);
    Cmm::GetQumoAppPropData()->WriteValue(L"schedule.signedinuser.checked", L"true", L"PT", 0);
    ASSERT_NE(Open(), nullptr);
    const std::wstring prefix = AdvStr(5231) + L": ";
    EXPECT_EQ(std::wstring(C(L"chk_authuserjoin")->GetText()),
              prefix + std::wstring(auths[0].name.GetString()).substr(0, 37) + L"...");
    EXPECT_EQ(std::wstring(C(L"chk_authuserjoin")->GetToolTip()), prefix + auths[0].name.GetString());
    More();
    EXPECT_FALSE(Shown(L"combo_authlist"));  // one option: no list
}

TEST_F(SchedulerAdvancedOptions, RecordingNamesWhatIsAllowedAndShowsTheChoiceWhenBothAre) {
    const struct {
        int local, cloud;
        int text;
        bool radios;
    } cases[] = {{1, 1, 5334, true}, {1, 0, 5335, false}, {0, 1, 5336, false}};
    for (const auto& c : cases) {
        Options().localRecordAllowed = c.local;
        Options().cloudRecordAllowed = c.cloud;
        ASSERT_NE(Open(), nullptr);
        if (!Shown(L"btn_less")) More();
        EXPECT_EQ(std::wstring(C(L"chk_auto_record")->GetText()), AdvStr(c.text)) << c.text;
        EXPECT_EQ(Shown(L"radiobtn_local_record"), c.radios) << c.text;
        EXPECT_FALSE(Shown(L"panel_auto_record"));
        ClickOn(L"chk_auto_record");
        EXPECT_EQ(Shown(L"panel_auto_record"), c.radios) << c.text;
        ClickOn(L"btn_cancel");
    }
    Options().localRecordAllowed = Options().cloudRecordAllowed = 0;
    ASSERT_NE(Open(), nullptr);
    More();
    EXPECT_FALSE(Shown(L"chk_auto_record"));
}

TEST_F(SchedulerAdvancedOptions, RegionsAreListedByNameInTwoColumnsAndOneMustBeChosen) {
    ASSERT_NE(Open(), nullptr);
    More();
    ASSERT_TRUE(Shown(L"panel_data_center_region"));
    auto* left = C<DuiLib::CContainerUI>(L"panel_dc_list_left");
    auto* right = C<DuiLib::CContainerUI>(L"panel_dc_list_right");
    ASSERT_EQ(left->GetCount(), 2);
    ASSERT_EQ(right->GetCount(), 1);
    // Sorted by the regions' own names: Asia Pacific, Europe, United States.
    EXPECT_EQ(std::wstring(left->GetItemAt(0)->GetText()), L"Asia Pacific");
    EXPECT_EQ(std::wstring(left->GetItemAt(1)->GetText()), AdvStr(3028));  // EU
    EXPECT_EQ(std::wstring(right->GetItemAt(0)->GetText()), AdvStr(3026));  // US
    EXPECT_EQ(left->GetFixedHeight(), 56);
    EXPECT_FALSE(Checked(L"chk_additional_dc_regions"));
    EXPECT_FALSE(Shown(L"panel_unchecked_dc_list"));

    ClickOn(L"chk_additional_dc_regions");
    EXPECT_TRUE(Shown(L"panel_unchecked_dc_list"));
    // The save's check finds none chosen: the note shows and the request waits.
    EXPECT_FALSE(window->CheckDataCenterSelection());
    EXPECT_TRUE(Shown(L"lb_check_dc_note"));
    auto* europe = static_cast<DuiLib::CCheckBoxUI*>(left->GetItemAt(1));
    ClickOn(europe);
    EXPECT_TRUE(europe->GetCheck());
    EXPECT_FALSE(Shown(L"lb_check_dc_note"));
    ClickOn(europe);  // the last one unchecked again
    EXPECT_FALSE(europe->GetCheck());
    EXPECT_TRUE(Shown(L"lb_check_dc_note"));
    ClickOn(L"chk_additional_dc_regions");
    EXPECT_FALSE(Shown(L"panel_unchecked_dc_list"));
    EXPECT_FALSE(Shown(L"lb_check_dc_note"));
}

TEST_F(SchedulerAdvancedOptions, ScheduleForListsTheUsersByNameDisabledUntilTheBoxIsChecked) {
    ASSERT_NE(Open(), nullptr);
    More();
    auto* users = C<DuiLib::CComboUI>(L"combo_schedulefor");
    ASSERT_NE(users, nullptr);
    ASSERT_EQ(users->GetCount(), 2);
    EXPECT_EQ(std::wstring(users->GetItemAt(0)->GetText()), L"Chen Wei");
    EXPECT_EQ(std::wstring(users->GetItemAt(1)->GetText()), L"jonas.berg@kovrano.test");  // no name: the address
    EXPECT_EQ(users->GetCurSel(), 0);
    EXPECT_FALSE(Checked(L"chk_schedulefor"));
    EXPECT_FALSE(users->IsEnabled());
    EXPECT_TRUE(Shown(L"combo_schedulefor"));
    EXPECT_FALSE(Shown(L"lb_scheduleforname"));  // new mode
    EXPECT_EQ(C(L"panel_schedulefor")->GetFixedHeight(), 56);
}

TEST_F(SchedulerAdvancedOptions, InterpretationAddsAndRemovesRowsAndEmptiesTheListWhenTurnedOff) {
    ASSERT_NE(Open(), nullptr);
    ASSERT_TRUE(Shown(L"ver_interpretation"));
    auto* list = C<DuiLib::CListUI>(L"list_interpretation");
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(Checked(L"chk_interpretation"));
    EXPECT_FALSE(Shown(L"list_interpretation"));
    ClickOn(L"chk_interpretation");
    EXPECT_TRUE(Shown(L"list_interpretation"));
    EXPECT_TRUE(Shown(L"btn_add_interpreter"));
    ASSERT_EQ(list->GetCount(), 1);
    ClickOn(L"btn_add_interpreter");
    ASSERT_EQ(list->GetCount(), 2);
    auto* second = dynamic_cast<CScheduleInterpreterItem*>(list->GetItemAt(1));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(window->GetPaintManager()->GetFocus(), second->GetAddressEdit());
    ClickOn(second->GetDeleteButton());
    Pump();
    EXPECT_EQ(list->GetCount(), 1);
    auto* first = dynamic_cast<CScheduleInterpreterItem*>(list->GetItemAt(0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(window->GetPaintManager()->GetFocus(), first->GetAddressEdit());
    // An address error goes as soon as the address is typed again.
    first->SetError(CScheduleInterpreterItem::kAddressInvalid);
    ClickOn(first->GetAddressEdit());
    Type(window->GetHWND(), L"x");
    EXPECT_EQ(first->GetError(), 0);
    // What the request takes: the rows with an address or a language.
    IHVMeetingService* service = &env.App().Meetings();
    IHVMeetingItem* item = service->CreateMeetingItem(0, 0);
    ASSERT_NE(item, nullptr);
    window->WriteInterpreters(item);
    std::vector<InterpreterRecord> written;
    item->GetInterpreters(written);
    EXPECT_TRUE(item->IsInterpretationEnabled());
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(std::wstring(written[0].email.GetString()), L"x");
    EXPECT_EQ(written[0].languageA, 0);
    EXPECT_EQ(written[0].languageB, -1);
    ClickOn(L"chk_interpretation");
    EXPECT_FALSE(Shown(L"list_interpretation"));
    EXPECT_EQ(list->GetCount(), 0);
    window->WriteInterpreters(item);
    item->GetInterpreters(written);
    EXPECT_FALSE(item->IsInterpretationEnabled());
    EXPECT_TRUE(written.empty());
    service->ReleaseMeetingItem(item);
}

TEST_F(SchedulerAdvancedOptions, TheCalendarChoiceFollowsTheStoredCalendar) {
    const bool outlook = IsOutlookInstalled();
    const struct {
        const wchar_t* stored;
        const wchar_t* chosen;
        int signIn;
    } cases[] = {{L"Google Calendar", L"radiobtn_google", 100},
                 {L"Outlook", outlook ? L"radiobtn_outlook" : L"radiobtn_other", 2},
                 {L"Other Calendar", L"radiobtn_other", 100},
                 {L"Something else", L"radiobtn_other", 100},
                 {nullptr, outlook ? L"radiobtn_outlook" : L"radiobtn_other", 100},
                 // Signed in with Google and nothing stored: Google.
                 {nullptr, L"radiobtn_google", 2}};
    const int loginState = env.App().Script().loginState;
    for (const auto& c : cases) {
        env.App().Script().loginState = c.signIn;
        if (c.stored) Cmm::GetQumoAppPropData()->WriteValue(L"calendarID", c.stored, L"PT", 0);
        else Cmm::GetQumoAppPropData()->RemoveValue(L"calendarID", L"PT");
        ASSERT_NE(Open(), nullptr);
        for (const wchar_t* option : {L"radiobtn_google", L"radiobtn_outlook", L"radiobtn_other"})
            EXPECT_EQ(C<DuiLib::COptionUI>(option)->IsSelected(), std::wstring(option) == c.chosen)
                << (c.stored ? c.stored : L"none") << " " << option;
        EXPECT_EQ(C(L"radiobtn_outlook")->IsEnabled(), outlook);
        window->ShowWindowCmd(SW_HIDE);
    }
    env.App().Script().loginState = loginState;
}

TEST_F(SchedulerAdvancedOptions, AnAccountWithoutGoogleCalendarNeverOffersOrKeepsIt) {
    const bool outlook = IsOutlookInstalled();
    auto& options = env.App().EditData().user.details.meetingOptions;
    options.googleCalendarDisabled = 1;
    const int loginState = env.App().Script().loginState;
    // A stored Google choice and a Google sign-in both fall back.
    for (const int signIn : {100, 2}) {
        env.App().Script().loginState = signIn;
        if (signIn == 100) Cmm::GetQumoAppPropData()->WriteValue(L"calendarID", L"Google Calendar", L"PT", 0);
        else Cmm::GetQumoAppPropData()->RemoveValue(L"calendarID", L"PT");
        ASSERT_NE(Open(), nullptr);
        EXPECT_FALSE(Shown(L"radiobtn_google")) << signIn;
        EXPECT_FALSE(C(L"radiobtn_google")->IsEnabled()) << signIn;
        EXPECT_FALSE(C<DuiLib::COptionUI>(L"radiobtn_google")->IsSelected()) << signIn;
        const wchar_t* expected = signIn == 100 ? L"radiobtn_other" : (outlook ? L"radiobtn_outlook" : L"radiobtn_other");
        EXPECT_TRUE(C<DuiLib::COptionUI>(expected)->IsSelected()) << signIn;
        window->ShowWindowCmd(SW_HIDE);
    }
    env.App().Script().loginState = loginState;
    options.googleCalendarDisabled = 0;
}

}  // namespace

namespace {

class SchedulerForNobody : public SchedulerAdvancedOptions {
protected:
    int UsersToAdd() const override { return 0; }
};

TEST_F(SchedulerForNobody, WithoutUsersTheScheduleForOptionIsNotOffered) {
    ASSERT_EQ(env.App().GetScheduleForCount(), 0);
    ASSERT_NE(Open(), nullptr);
    More();
    EXPECT_FALSE(Shown(L"panel_schedulefor"));
    EXPECT_FALSE(Shown(L"chk_schedulefor"));
    EXPECT_EQ(C<DuiLib::CComboUI>(L"combo_schedulefor")->GetCount(), 0);
    EXPECT_EQ(C(L"panel_schedulefor")->GetFixedHeight(), 28);
}

class SchedulerForEleven : public SchedulerAdvancedOptions {
protected:
    int UsersToAdd() const override { return 11; }
};

TEST_F(SchedulerForEleven, ElevenUsersAreAllListedAndAReopenedFormDoesNotListThemTwice) {
    ASSERT_NE(Open(), nullptr);
    auto* users = C<DuiLib::CComboUI>(L"combo_schedulefor");
    ASSERT_EQ(users->GetCount(), 11);
    EXPECT_EQ(std::wstring(users->GetItemAt(10)->GetText()), L"User 10");
    ClickOn(L"btn_cancel");
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(C<DuiLib::CComboUI>(L"combo_schedulefor")->GetCount(), 11);
}

}  // namespace
