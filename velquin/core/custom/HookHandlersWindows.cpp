// Default handlers of the hook groups that adapt windows and lists: the
// first-run window (2), the calendar choices (5), the personal-meeting-ID
// and scheduler windows (9, 10), the invite dialog (13), the contacts page
// (19), the main menu window (21), the chat list (24) and group 25.
// Controls are found in the window's layout when the window has one; a
// missing control, host or window makes the step do nothing.
#include "chat/page/CChatListController.h"
#include "custom/CEditPMIWndExPso.h"
#include "custom/CFTEWindowExPso.h"
#include "custom/CInviteToJoinDlgExPso.h"
#include "custom/CSchedulerWndExPso.h"
#include "custom/HookHandlers.h"
#include "host/IHVPTAppAPI.h"
#include "menu/IDrawMenu.h"
#include "menus/CMenuWndBase.h"
#include "ptui/CHVPTUI.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIFileUtils.h"
#include "window/CQUIWindowBaseImpl.h"

namespace {

IHVFeatureOptions* Options() {
    auto* query = dynamic_cast<IHVFeatureQuery*>(GetHostAppAPIFromUI());
    return query ? query->GetFeatureOptions() : nullptr;
}

// The named control of a window object, when the object is a window of the
// module with a layout.
template <class Window>
DuiLib::CControlUI* ControlOf(Window* window, const wchar_t* name) {
    auto* base = dynamic_cast<CQUIWindowBaseImpl*>(window);
    DuiLib::CPaintManagerUI* manager = base ? base->GetPaintManager() : nullptr;
    return manager ? manager->FindControl(name) : nullptr;
}

template <class Window>
void SetControlVisible(Window* window, const wchar_t* name, bool visible) {
    if (DuiLib::CControlUI* control = ControlOf(window, name)) control->SetVisible(visible);
}

template <class Window>
bool IsControlVisible(Window* window, const wchar_t* name) {
    DuiLib::CControlUI* control = ControlOf(window, name);
    return control && control->IsVisible();
}

void ClearFlag(const HookArgs& args, int index) {
    if (bool* flag = args.Ptr<bool>(index)) *flag = false;
}

// The stored SSO domain of the host, empty without a host.
Cmm::CStringT<wchar_t> SsoDomain() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    return host ? host->GetSsoDomain() : Cmm::CStringT<wchar_t>();
}

bool HasSpecialContact() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    return host && !host->GetSpecialContactId().IsEmpty();
}

// Hook 9 point 92: the meeting-options box grows by each visible option.
void SizeMeetingOptions(CEditPMIWndEx* window, const int* base, int* accumulated) {
    for (const wchar_t* name : {L"chk_joinbeforehost", L"chk_muteuponentry", L"chk_hostinchina", L"chk_authuserjoin"})
        if (IsControlVisible(window, name)) *accumulated += 30;
    for (const wchar_t* name : {L"combo_authlist", L"panel_domain_editor", L"panel_auth_deleted_error"})
        if (IsControlVisible(window, name)) *accumulated += ControlOf(window, name)->GetFixedHeight();
    for (const wchar_t* name : {L"chk_audiowatermark", L"chk_auto_record", L"panel_auto_record"})
        if (IsControlVisible(window, name)) *accumulated += 30;
    // The alternative-host panel grows with its rows of tokens (56 with one).
    if (IsControlVisible(window, L"panel_alternatehost"))
        *accumulated += ControlOf(window, L"panel_alternatehost")->GetFixedHeight();
    for (DuiLib::CControlUI* row : window->extraOptionRows)
        if (row && row->IsVisible()) *accumulated += 46;
    if (DuiLib::CControlUI* box = ControlOf(window, L"vl_meeting_option")) box->SetFixedHeight(*base + *accumulated);
}

// The argument count each point of hook 2 is requested with.
int ExpectedHook2Count(int point) {
    switch (point) {
    case Hooks::FirstRunSsoPage.point:
    case Hooks::FirstRunInit.point:
    case Hooks::FirstRunPhoneInput.point: return 1;
    case Hooks::FirstRunSignIn.point:
    case Hooks::FirstRunSsoDomain.point:
    case Hooks::FirstRunEmailLayout.point:
    case Hooks::FirstRunRetrySignIn.point: return 2;
    case Hooks::FirstRunPageSwitch.point:
    case Hooks::FirstRunSignInResult.point: return 3;
    default: return -2;
    }
}

}  // namespace

void HandleHook2(int point, const HookArgs& args) {
    if (!args.Has(ExpectedHook2Count(point))) return;
    auto* window = args.Ptr<CFTEWindowEx>(0);
    if (!window) return;
    auto* customized = dynamic_cast<CFTEWindowExPso*>(window);
    switch (point) {
    case Hooks::FirstRunSsoPage.point:
        if (!customized) return;
        if (GetHostAppAPIFromUI()) {
            if (DuiLib::CControlUI* edit = ControlOf(window, L"edit_sso")) edit->SetText(SsoDomain().GetString());
        }
        SetControlVisible(window, L"sso_combo_domains", false);
        break;
    case Hooks::FirstRunSignIn.point:
    case Hooks::FirstRunRetrySignIn.point: ClearFlag(args, 1); break;
    case Hooks::FirstRunPageSwitch.point:
        ClearFlag(args, 2);
        if (customized && args.Ptr<int>(1)) customized->currentPage = *args.Ptr<int>(1);
        break;
    case Hooks::FirstRunSsoDomain.point: {
        auto* text = args.Ptr<Cmm::CStringT<wchar_t>>(1);
        if (!text || !GetHostAppAPIFromUI()) return;
        DuiLib::CControlUI* edit = ControlOf(window, L"edit_sso");
        *text = edit ? edit->GetText().GetData() : L"";
        if (text->IsEmpty()) *text = SsoDomain();
        break;
    }
    default: break;  // the other points leave the plain behaviour
    }
}

void HandleHook5(int point, const HookArgs& args) {
    auto* menu = args.Ptr<IDrawMenu>(0);
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (point != Hooks::CalendarChoices.point || !args.Has(1) || !menu || !host) return;
    const bool othersHidden = host->QueryOtherCalendarsHidden() != 0;
    if (IsOutlookInstalled()) {
        menu->AddItem(81, LoadResString(39008).GetString(), L"", 0, 0, false, 32, 0, L"", L"");
        if (!othersHidden) menu->AddItem(2001, L"", L"", -1, -1, true, 9, 0, L"", L"");
    }
    if (!othersHidden) menu->AddItem(82, LoadResString(39009).GetString(), L"", 0, 0, false, 32, 0, L"", L"");
}

void HandleHook9Window(int point, const HookArgs& args) {
    auto* window = dynamic_cast<CEditPMIWndExPso*>(args.Ptr<CEditPMIWndEx>(0));
    if (!window) return;
    if (point == Hooks::PmiUpgradeButton.point && args.Has(1) && GetHostAppAPIFromUI())
        SetControlVisible(window, L"btn_upgrade", false);
    if (point == Hooks::PmiOptionsHeight.point && args.Has(3) && args.Ptr<int>(1) && args.Ptr<int>(2))
        SizeMeetingOptions(window, args.Ptr<int>(1), args.Ptr<int>(2));
}

void HandleHook10Window(int point, const HookArgs& args) {
    auto* window = dynamic_cast<CSchedulerWndExPso*>(args.Ptr<CSchedulerWndEx>(0));
    if (point == Hooks::SchedulerWarning.point && args.Has(1) && window)
        SetControlVisible(window, L"panel_warning", false);
}

void HandleHook13(int point, const HookArgs& args) {
    if (!args.Has(1)) return;
    auto* dialog = args.Ptr<CInviteToJoinDlgEx>(0);
    if (!dialog) return;
    if (point == Hooks::InviteBuilt.point && dynamic_cast<CInviteToJoinDlgExPso*>(dialog)) {
        for (const wchar_t* name : {L"btn_inviteemail_gmail", L"btn_inviteemail_YahooMail", L"control_mail_padding1",
                                    L"control_mail_padding2"})
            SetControlVisible(dialog, name, false);
    } else if (point == Hooks::InviteRegionCode.point) {
        dialog->callOutRegionCode = L"CN";
    }
}

void HandleHook19(int point, const HookArgs& args) {
    bool* flag = args.Ptr<bool>(0);
    if (point == Hooks::SpecialContact.point && args.Has(1) && flag && HasSpecialContact()) *flag = true;
}

void HandleHook21(int point, const HookArgs& args) {
    if (!args.Has(1)) return;
    // The main menu and its help sub-menu pass themselves as menu windows.
    auto* menu = args.Ptr<CMenuWndBase>(0);
    if (!menu) return;
    if (point == Hooks::MainMenuBuilt.point) {
        IHVFeatureOptions* options = Options();
        if (!options) return;
        SetControlVisible(menu, L"ele_try_top_features", false);
        SetControlVisible(menu, L"ele_switch_view", options->IsChatEnabled() != 0);
    } else if (point == Hooks::MainMenuEntries.point) {
        IHVPTAppAPI* host = GetHostAppAPIFromUI();
        if (!host) return;
        if (!host->QueryUpgradeOffer()) SetControlVisible(menu, L"ele_upgrade_to_pro", false);
        if (DuiLib::CControlUI* profile = ControlOf(menu, L"ele_my_profile")) {
            profile->SetVisible(false);
            profile->SetBorderSize(RECT{0, 0, 0, 0});
        }
        if (DuiLib::CControlUI* help = ControlOf(menu, L"ele_help")) help->SetBorderSize(RECT{0, 1, 0, 0});
    } else if (point == Hooks::MainMenuPersonalNote.point) {
        SetControlVisible(menu, L"edit_personal_note", false);
    }
}

// SpecialConversation: the chat list's third category (the messenger's buddy group of
// type 61) gets its header only when the host names how to add to it.
void HandleHook24(int point, const HookArgs& args) {
    auto* list = args.Ptr<CChatListController>(0);
    if (point != Hooks::SpecialConversation.point || !args.Has(1) || !list) return;
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (host && !host->GetSeparateGroupAddText().IsEmpty()) list->EnsureCategoryHeader(3);
}

// Point 179 is the only one of group 25, and its default leaves the plain
// behaviour.
void HandleHook25(int, const HookArgs&) {}
