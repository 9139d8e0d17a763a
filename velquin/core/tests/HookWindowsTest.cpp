#include <gtest/gtest.h>
#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Cmm/IHVUIProvider.h"
#include "StartedModule.h"
#include "UIlib.h"
#include "chat/page/CChatListController.h"
#include "custom/CEditPMIWndExPso.h"
#include "custom/CFTEWindowExPso.h"
#include "custom/CInviteToJoinDlgExPso.h"
#include "custom/CSchedulerWndExPso.h"
#include "custom/CustomizationHooks.h"
#include "entry/ModuleEntry.h"
#include "host/HostEnvironment.h"
#include "menu/CDrawMenu.h"
#include "menus/CMainMenuWnd.h"
#include "ptui/CHVPTUI.h"
#include "strings/ResourceStrings.h"
#include "window/CQUIWindowBaseImpl.h"

// The hook groups that adapt windows and lists, with the host's answers
// they read. The windows here are made from a small layout and given the
// controls each point looks for.

namespace {

// A window of the kind a hook expects (plain or customized), with a layout.
// The window is made from a small layout even for a kind whose own window
// is not built yet, and lives as long as the test's object.
template <class Kind>
class HookWindow : public Kind {
public:
    UINT GetSkinResId() override { return 816; }
    LPCTSTR GetWindowClassName() const override { return L"qHookTestWndClass"; }
    ~HookWindow() override {
        if (this->IsWindow()) this->DestroyWindow();
    }
    using Kind::Create;
    HWND Create(HWND parent, LPCTSTR name, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                HMENU menu = nullptr, int dpi = -1, DuiLib::CHighDpiWnd* dpiParent = nullptr,
                bool follow = false) override {
        return DuiLib::CWindowWnd::Create(parent, name, style, exStyle, x, y, cx, cy, menu, dpi, dpiParent, follow);
    }
    void OnFinalMessage(HWND window) override { CQUIWindowBaseImpl::OnFinalMessage(window); }
    bool Build(std::initializer_list<const wchar_t*> names) {
        if (!Create(nullptr, L"hooks", WS_POPUP, 0, 0, 0, 0, 0)) return false;
        auto* root = dynamic_cast<DuiLib::CContainerUI*>(this->GetPaintManager()->GetRoot());
        if (!root) return false;
        for (const wchar_t* name : names) {
            auto* control = new DuiLib::CControlUI();
            control->SetName(name);
            control->SetFixedHeight(20);
            root->Add(control);
        }
        return true;
    }
    DuiLib::CControlUI* Control(const wchar_t* name) { return this->GetPaintManager()->FindControl(name); }
    bool Visible(const wchar_t* name) { return Control(name)->IsVisible(); }
    std::string Text(const wchar_t* name) {
        const DuiLib::CDuiString text = Control(name)->GetText();
        std::string out;
        for (const wchar_t* c = text.GetData(); *c; ++c) out += static_cast<char>(*c);
        return out;
    }
};

class RecordingMenu : public CDrawMenu {
public:
    CDrawMenuItem* AddItem(int id, const wchar_t* text, const wchar_t* icon, int iconFrame, int hoverFrame,
                           bool separator, int height, int value, const wchar_t* userText,
                           const wchar_t* secondText) override {
        items.push_back(std::to_string(id) + (separator ? "|sep" : "") + "|" + std::to_string(height) + "|" +
                        std::to_string(iconFrame) + "|" + std::to_string(std::wstring(text) == LoadResString(id == 81 ? 39008 : 39009).GetString()));
        return CDrawMenu::AddItem(id, text, icon, iconFrame, hoverFrame, separator, height, value, userText,
                                  secondText);
    }
    std::vector<std::string> items;
};

class HookWindows : public StartedModule {
protected:
    HostScript& Script() { return env.App().Script(); }
};

TEST_F(HookWindows, FirstRunWindowTakesTheStoredSsoDomainOnlyWhenCustomized) {
    Script().ssoDomain = L"corp.example";
    HookWindow<CFTEWindowExPso> custom;
    HookWindow<CFTEWindowEx> plain;
    ASSERT_TRUE(custom.Build({L"edit_sso", L"sso_combo_domains"}));
    ASSERT_TRUE(plain.Build({L"edit_sso", L"sso_combo_domains"}));
    RunHook(Hooks::FirstRunSsoPage, static_cast<CFTEWindowEx*>(&custom));
    RunHook(Hooks::FirstRunSsoPage, static_cast<CFTEWindowEx*>(&plain));
    EXPECT_EQ(custom.Text(L"edit_sso"), "corp.example");
    EXPECT_FALSE(custom.Visible(L"sso_combo_domains"));
    EXPECT_EQ(plain.Text(L"edit_sso"), "");
    EXPECT_TRUE(plain.Visible(L"sso_combo_domains"));

    // Point 49 reads the box, else the stored domain.
    Cmm::CStringT<wchar_t> text;
    plain.Control(L"edit_sso")->SetText(L"typed.example");
    RunHook(Hooks::FirstRunSsoDomain, static_cast<CFTEWindowEx*>(&plain), &text);
    EXPECT_EQ(text, L"typed.example");
    plain.Control(L"edit_sso")->SetText(L"");
    RunHook(Hooks::FirstRunSsoDomain, static_cast<CFTEWindowEx*>(&plain), &text);
    EXPECT_EQ(text, L"corp.example");

    // Flags are cleared at sign-in, retry and page switch; the page switch
    // stores the page of the customized window only.
    for (HookPoint at : {Hooks::FirstRunSignIn, Hooks::FirstRunRetrySignIn}) {
        bool flag = true;
        RunHook(at, static_cast<CFTEWindowEx*>(&plain), &flag);
        EXPECT_FALSE(flag) << at.point;
        flag = true;
        RunHook(at, static_cast<CFTEWindowEx*>(&plain), &flag, 0);  // wrong count: untouched
        EXPECT_TRUE(flag) << at.point;
    }
    int page = 7;
    bool handled = true;
    RunHook(Hooks::FirstRunPageSwitch, static_cast<CFTEWindowEx*>(&custom), &page, &handled);
    EXPECT_FALSE(handled);
    EXPECT_EQ(custom.currentPage, 7);
    RunHook(Hooks::FirstRunPageSwitch, static_cast<CFTEWindowEx*>(&plain), &page, &handled);
    EXPECT_EQ(plain.currentPage, 0);
}

TEST_F(HookWindows, CalendarChoicesFollowOutlookAndTheHostsHiddenCalendars) {
    struct Case {
        bool outlook;
        int hidden;
        std::vector<std::string> items;
    };
    const Case cases[] = {
        {false, 0, {"82|32|0|1"}},
        {false, 1, {}},
        {true, 0, {"81|32|0|1", "2001|sep|9|-1|0", "82|32|0|1"}},
        {true, 1, {"81|32|0|1"}},
    };
    // A registered Outlook program id is what the check looks for. The
    // prefix may hold one already (the Outlook stand-in's): it is taken away
    // for the cases without Outlook and put back whatever the outcome.
    struct OutlookProgId {
        static std::wstring Read(const wchar_t* path) {
            wchar_t value[256] = {};
            DWORD size = sizeof(value);
            return RegGetValueW(HKEY_CLASSES_ROOT, path, nullptr, RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS
                       ? std::wstring(value)
                       : std::wstring();
        }
        static bool Write(HKEY root, const wchar_t* path, const std::wstring& value) {
            HKEY key = nullptr;
            if (RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr) != ERROR_SUCCESS)
                return false;
            RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                           static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
            RegCloseKey(key);
            return true;
        }
        OutlookProgId() : name(Read(L"Outlook.Application")), clsid(Read(L"Outlook.Application\\CLSID")) {}
        ~OutlookProgId() {
            Clear();
            if (clsid.empty()) return;
            Write(HKEY_LOCAL_MACHINE, L"Software\\Classes\\Outlook.Application", name);
            Write(HKEY_LOCAL_MACHINE, L"Software\\Classes\\Outlook.Application\\CLSID", clsid);
        }
        void Clear() { RegDeleteTreeW(HKEY_CLASSES_ROOT, L"Outlook.Application"); }
        bool Register() {
            return Write(HKEY_CLASSES_ROOT, L"Outlook.Application\\CLSID", L"{0006F03A-0000-0000-C000-000000000046}");
        }
        std::wstring name, clsid;
    } outlook;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.outlook) + "," + std::to_string(c.hidden));
        if (c.outlook) {
            ASSERT_TRUE(outlook.Register());
        } else {
            outlook.Clear();
        }
        Script().otherCalendarsHidden = c.hidden;
        RecordingMenu menu;
        RunHook(Hooks::CalendarChoices, static_cast<IDrawMenu*>(&menu));
        EXPECT_EQ(menu.items, c.items);
        // Another point: nothing.
        RunHook(Hooks::CalendarChoices.hook, Hooks::CalendarChoices.point + 1, static_cast<IDrawMenu*>(&menu));
        EXPECT_EQ(menu.items, c.items);
    }
}

TEST_F(HookWindows, MeetingWindowsHideAndSizeOnlyInTheirCustomizedForm) {
    HookWindow<CEditPMIWndExPso> pmi;
    HookWindow<CEditPMIWndEx> plainPmi;
    const auto names = {L"btn_upgrade", L"chk_joinbeforehost", L"chk_muteuponentry", L"chk_hostinchina",
                        L"chk_authuserjoin", L"combo_authlist", L"panel_domain_editor", L"panel_auth_deleted_error",
                        L"chk_audiowatermark", L"chk_auto_record", L"panel_auto_record", L"panel_alternatehost",
                        L"vl_meeting_option", L"extra_row1", L"extra_row2"};
    ASSERT_TRUE(pmi.Build(names));
    ASSERT_TRUE(plainPmi.Build(names));
    RunHook(Hooks::PmiUpgradeButton, static_cast<CEditPMIWndEx*>(&pmi));
    RunHook(Hooks::PmiUpgradeButton, static_cast<CEditPMIWndEx*>(&plainPmi));
    EXPECT_FALSE(pmi.Visible(L"btn_upgrade"));
    EXPECT_TRUE(plainPmi.Visible(L"btn_upgrade"));

    pmi.Control(L"chk_hostinchina")->SetVisible(false);
    pmi.Control(L"panel_domain_editor")->SetFixedHeight(44);
    pmi.Control(L"panel_alternatehost")->SetFixedHeight(56);
    pmi.extraOptionRows = {pmi.Control(L"extra_row1"), pmi.Control(L"extra_row2"), nullptr};
    pmi.Control(L"extra_row2")->SetVisible(false);
    int base = 100, accumulated = 5;
    RunHook(Hooks::PmiOptionsHeight, static_cast<CEditPMIWndEx*>(&pmi), &base, &accumulated);
    // 3 check boxes x 30, 20 + 44 + 20, 3 x 30, 56, one extra row 46.
    EXPECT_EQ(accumulated, 5 + 90 + 84 + 90 + 56 + 46);
    EXPECT_EQ(pmi.Control(L"vl_meeting_option")->GetFixedHeight(), 100 + accumulated);
    accumulated = 0;
    RunHook(Hooks::PmiOptionsHeight, static_cast<CEditPMIWndEx*>(&plainPmi), &base, &accumulated);
    EXPECT_EQ(accumulated, 0);

    HookWindow<CSchedulerWndExPso> scheduler;
    ASSERT_TRUE(scheduler.Build({L"panel_warning"}));
    RunHook(Hooks::SchedulerWarning, static_cast<CSchedulerWndEx*>(&scheduler));
    EXPECT_FALSE(scheduler.Visible(L"panel_warning"));
}

TEST_F(HookWindows, InviteDialogLosesTheMailButtonsAndCallsOutFromChina) {
    const auto names = {L"btn_inviteemail_gmail", L"btn_inviteemail_YahooMail", L"control_mail_padding1",
                        L"control_mail_padding2"};
    HookWindow<CInviteToJoinDlgExPso> custom;
    HookWindow<CInviteToJoinDlgEx> plain;
    ASSERT_TRUE(custom.Build(names));
    ASSERT_TRUE(plain.Build(names));
    RunHook(Hooks::InviteBuilt, static_cast<CInviteToJoinDlgEx*>(&custom));
    RunHook(Hooks::InviteBuilt, static_cast<CInviteToJoinDlgEx*>(&plain));
    for (const wchar_t* name : names) {
        EXPECT_FALSE(custom.Visible(name));
        EXPECT_TRUE(plain.Visible(name));
    }
    plain.callOutRegionCode = L"DE";  // as set from policy
    RunHook(Hooks::InviteRegionCode, static_cast<CInviteToJoinDlgEx*>(&plain));
    EXPECT_EQ(plain.callOutRegionCode, L"CN");
}

TEST_F(HookWindows, SpecialContactShowsTheAppsSection) {
    bool apps = false;
    RunHook(Hooks::SpecialContact, &apps);
    EXPECT_FALSE(apps);
    EXPECT_TRUE(env.Log().WasCalled("GetSpecialContactId"));

    Script().specialContactId = L"apps@kovrano.test";
    RunHook(Hooks::SpecialContact, &apps);
    EXPECT_TRUE(apps);
    for (int point : {179, 0, 12}) RunHook(25, point, &apps);  // group 25 keeps the plain behaviour
    EXPECT_TRUE(apps);
}

// The chat list's header of its third category is asked for at point 12
// only (the list's own tests show the header it makes).
TEST_F(HookWindows, ChatListAsksTheHostForTheThirdCategoryAtItsPointOnly) {
    CChatListController list(nullptr);
    RunHook(Hooks::SpecialConversation.hook, Hooks::SpecialConversation.point - 1, &list);  // not its point
    RunHook(Hooks::SpecialConversation, &list, 0);  // wrong count
    EXPECT_FALSE(env.Log().WasCalled("GetSeparateGroupAddText"));
    RunHook(Hooks::SpecialConversation, &list);
    EXPECT_EQ(env.Log().Count("GetSeparateGroupAddText"), 1);
    EXPECT_EQ(list.FindCategoryHeader(3), nullptr);  // no panel, no header
}

TEST_F(HookWindows, MainMenuFollowsChatTheUpgradeOfferAndHidesThePersonalNote) {
    HookWindow<CMainMenuWnd> menu;
    ASSERT_TRUE(menu.Build({L"ele_try_top_features", L"ele_switch_view", L"ele_upgrade_to_pro", L"ele_my_profile",
                            L"ele_help", L"edit_personal_note"}));
    env.App().FeatureOptions().chatEnabled = 0;
    RunHook(Hooks::MainMenuBuilt, static_cast<CMainMenuWnd*>(&menu));
    EXPECT_FALSE(menu.Visible(L"ele_try_top_features"));
    EXPECT_FALSE(menu.Visible(L"ele_switch_view"));
    env.App().FeatureOptions().chatEnabled = 1;
    RunHook(Hooks::MainMenuBuilt, static_cast<CMainMenuWnd*>(&menu));
    EXPECT_TRUE(menu.Visible(L"ele_switch_view"));

    RunHook(Hooks::MainMenuEntries, static_cast<CMainMenuWnd*>(&menu));
    EXPECT_TRUE(menu.Visible(L"ele_upgrade_to_pro"));  // the host offers the upgrade
    EXPECT_FALSE(menu.Visible(L"ele_my_profile"));
    EXPECT_EQ(menu.Control(L"ele_help")->GetBorderRect().top, 1);
    Script().upgradeOffer = 0;
    RunHook(Hooks::MainMenuEntries, static_cast<CMainMenuWnd*>(&menu));
    EXPECT_FALSE(menu.Visible(L"ele_upgrade_to_pro"));

    RunHook(Hooks::MainMenuPersonalNote, static_cast<CMainMenuWnd*>(&menu));
    EXPECT_FALSE(menu.Visible(L"edit_personal_note"));
}

TEST(HookWindowsWithoutHost, HostAnswersAreNotReadWithoutAHost) {
    HostEnvironment env;
    env.UnregisterApp();
    auto* client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    ASSERT_NE(client, nullptr);
    dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0);
    {
        HookWindow<CFTEWindowExPso> custom;
        ASSERT_TRUE(custom.Build({L"edit_sso", L"sso_combo_domains"}));
        custom.Control(L"edit_sso")->SetText(L"kept");
        RunHook(Hooks::FirstRunSsoPage, static_cast<CFTEWindowEx*>(&custom));
        EXPECT_EQ(custom.Text(L"edit_sso"), "kept");
        EXPECT_FALSE(custom.Visible(L"sso_combo_domains"));  // hidden in either case
        bool apps = false;
        RunHook(Hooks::SpecialContact, &apps);
        EXPECT_FALSE(apps);
        RecordingMenu menu;
        RunHook(Hooks::CalendarChoices, static_cast<IDrawMenu*>(&menu));
        EXPECT_TRUE(menu.items.empty());
    }
    TermModule(client);
}

}  // namespace
