// The invite dialog's window: life cycle, tab bar, title, footer, timers,
// keys and the notifications it follows.
#include "contacts/invite/CInviteToJoinDlgEx.h"

#include <richedit.h>
#include <windowsx.h>

#include <algorithm>

#include "Cmm/CmmConvert.h"
#include "chat/services/ISessionService.h"
#include "contacts/invite/CInviteBuddyItemUI.h"
#include "contacts/invite/InviteHost.h"
#include "controls/CAvatarUI.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "controls/CNewAvatarUI.h"
#include "custom/CustomizationHooks.h"
#include "custom/HookPoints.h"
#include "monitor/CMonitorList.h"
#include "notification/CNotificationCenter.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "utils/UIWindowUtils.h"
#include "utils/WebServiceRequest.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using InviteText = Cmm::CStringT<wchar_t>;

InviteText InviteString(int id) { return LoadResString(id); }

struct InviteTabButton {
    const wchar_t* name;
    int tab;
    int text;
};
// The six tab buttons, in the order of the tab bar's building.
constexpr InviteTabButton kInviteTabButtons[] = {
    {L"tbtn_buddies", InviteTabContacts, 6522}, {L"tbtn_rooms", InviteTabRooms, 61021},
    {L"tbtn_facebookgroup", InviteTabWebPage, 2600}, {L"tbtn_h323", InviteTabH323, 6525},
    {L"tbtn_email", InviteTabEmail, 2587}, {L"tbtn_teleconference", InviteTabPhone, 6523}};

const wchar_t* InviteTabButtonName(int tab) {
    for (const InviteTabButton& b : kInviteTabButtons)
        if (b.tab == tab) return b.name;
    return nullptr;
}

const wchar_t kTabImageFirst[] = L"res='tabbtnbk_new_arrow.svg' restype='QPIMGRES' source='0,0,86,32' corner='8,8,8,14' ";
const wchar_t kTabImageFirstSel[] =
    L"res='tabbtnbk_new_arrow.svg' restype='QPIMGRES' source='172,0,258,32' corner='8,8,8,14' ";
const wchar_t kTabImageLast[] =
    L"res='tabbtnbk_new_arrow.svg' restype='QPIMGRES' source='258,0,344,32' corner='8,8,8,14' ";
const wchar_t kTabImageLastSel[] =
    L"res='tabbtnbk_new_arrow.svg' restype='QPIMGRES' source='86,0,172,32' corner='8,8,8,14' ";
const wchar_t kTabImageMiddle[] =
    L"res='tabbtnbk_new_arrow.svg' restype='QPIMGRES' source='258,0,334,32' corner='8,8,8,14' ";
const wchar_t kTabImageMiddleSel[] =
    L"res='tabbtnbk_new_arrow.svg' restype='QPIMGRES' source='86,0,162,32' corner='8,8,8,14'  ";

constexpr int kInviteBaseHeight = 436;
constexpr int kInviteListHeight = 470;
constexpr int kInviteWideWidth = 770;

}  // namespace

CInviteToJoinDlgEx::CInviteToJoinDlgEx() : picker_(new CSelectCountryCodeWnd) {
    ResetState();
    RegisterNotifications();
}

CInviteToJoinDlgEx::~CInviteToJoinDlgEx() {
    for (UINT_PTR& id : timers_) KillTimerOf(id);
    if (picker_) picker_->DestroyWindow();
    CNotificationCenter::GetInstance().Unsubscribe(this);
}

template <class T>
T* CInviteToJoinDlgEx::Find(const wchar_t* name) const {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    return pm ? dynamic_cast<T*>(pm->FindControl(name)) : nullptr;
}

void CInviteToJoinDlgEx::Show(const wchar_t* name, bool visible) {
    if (DuiLib::CControlUI* control = Find(name)) control->SetVisible(visible);
}

void CInviteToJoinDlgEx::ResetState() {
    for (ListState& list : lists_) {
        list.panel = list.chips = list.list = nullptr;
        list.search = nullptr;
        list.prepared = false;
    }
    text.Empty();
    meetingA = meetingB = 0;
    tab_ = 0;
    phoneAllowed_ = h323Allowed_ = false;
    busy_ = false;
    searchKind_ = 0;
    inviteeName_.Empty();
    phoneNumber_.Empty();
    pairingCode_.Empty();
    pairingWaiting_ = false;
    sessions = nullptr;
}

// ---- timers ---------------------------------------------------------------------------------

void CInviteToJoinDlgEx::StartTimer(Timer timer, UINT ms) { SetTimerOn(timers_[timer], ms, this); }

void CInviteToJoinDlgEx::StopTimer(Timer timer) { KillTimerOf(timers_[timer]); }

void CInviteToJoinDlgEx::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    for (int t = 0; t < kTimerCount; ++t) {
        if (timers_[t] != timerId || timerId == 0) continue;
        OnTimerFired(static_cast<Timer>(t));
        return;
    }
}

void CInviteToJoinDlgEx::OnTimerFired(Timer timer) {
    switch (timer) {
    case kCopyHintTimer:
        StopTimer(timer);
        Show(L"lb_copyhint", false);
        break;
    case kCalloutStatusTimer:
        StopTimer(timer);
        Show(L"label_h323calloutstatus", false);
        break;
    case kSearchTimer: StartDirectorySearch(); break;
    case kVisibleTimer:
        StopTimer(timer);
        UpdateVisibleIds();
        break;
    case kFillContactsTimer:
    case kFillRoomsTimer:
        StopTimer(timer);
        FillListBatch(timer == kFillContactsTimer ? 0 : 1);
        break;
    default: break;
    }
}

// ---- window ---------------------------------------------------------------------------------

DuiLib::CControlUI* CInviteToJoinDlgEx::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"AvatarUI") == 0) return new CAvatarUI();
    if (wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    return nullptr;
}

LRESULT CInviteToJoinDlgEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
        InitWindow();
        return result;
    }
    case WM_SHOWWINDOW:
        if (wParam == 1) UpdateTabBar();
        break;
    case WM_CLOSE: OnClose(wParam); return 0;
    case WM_DESTROY: OnDestroyWindow(); break;
    case WM_KEYDOWN: {
        if (wParam == VK_F6) {
            // The host moves the keyboard between its windows.
            ReportWindowEvent(256, VK_F6, ::GetKeyState(VK_SHIFT) < 0 ? 0 : 1);
            return 0;
        }
        const int kind = GetPaintManager() ? KindOfSearchBox(GetPaintManager()->GetFocus()) : -1;
        if (kind >= 0 && OnSearchKey(kind, static_cast<UINT>(wParam))) return 0;
        break;
    }
    case WM_MOUSEWHEEL: {
        // A list scrolled by the wheel shows other tiles: their presence.
        const LRESULT result = CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
        POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ScreenToClient(m_hWnd, &at);
        const int kind = tab_ == InviteTabContacts ? 0 : tab_ == InviteTabRooms ? 1 : -1;
        if (kind >= 0 && lists_[kind].list && lists_[kind].list->IsVisible() &&
            ::PtInRect(&lists_[kind].list->GetPos(), at))
            StartTimer(kVisibleTimer, 500);
        return result;
    }
    case WM_PTUI_CONTROL_CLICK: OnClick(reinterpret_cast<DuiLib::CControlUI*>(wParam)); return 0;
    case kChooseCountryMessage: {
        IHostCurrentMeeting* meeting = GetInviteCurrentMeeting();
        if (meeting && meeting->GetCalloutMode() == 2) ChooseCallCountry();
        return 0;
    }
    case kAdjustHeightMessage: AdjustWindowHeight(); return 0;
    case kForegroundMessage:
        if (::IsWindow(reinterpret_cast<HWND>(lParam))) ForceForegroundWindow(reinterpret_cast<HWND>(lParam), true);
        return 0;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CInviteToJoinDlgEx::InitWindow() {
    if (!GetPaintManager()) return;
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
    ::SetPropW(m_hWnd, L"QUMOIMWND", reinterpret_cast<HANDLE>(1));
    FillCalloutCombo();
    auto* callIn = Find<DuiLib::CControlUI>(L"tbtn_h323_callin");
    auto* callOut = Find<DuiLib::CControlUI>(L"tbtn_h323_callout");
    if (callIn && callOut) {
        const int width = std::max({callIn->GetFixedWidth(), callOut->GetFixedWidth(), callIn->GetMinWidth()});
        callIn->SetFixedWidth(width);
        callOut->SetFixedWidth(width);
    }
    ReportWindowEvent(1, 0, 0);
}

void CInviteToJoinDlgEx::ReportWindowEvent(int event, int a, int b) {
    if (IHostInvite* host = GetInviteHost()) host->NotifyWindowEvent(m_hWnd, event, a, b);
}

void CInviteToJoinDlgEx::InitControls() {
    for (const InviteTabButton& b : kInviteTabButtons) {
        auto* option = Find<DuiLib::COptionUI>(b.name);
        if (!option) continue;
        option->SetText(InviteString(b.text).GetString());
        if (GetLabelTextWidth(option) > option->GetFixedWidth()) option->SetToolTip(option->GetText());
    }
    const struct {
        const wchar_t* name;
        int text;
    } texts[] = {{L"btn_copyurl", 2594}, {L"btn_copyinvitation", 2595}, {L"lb_meetingpwdtitle", 31091},
                 {L"lb_inviteemailtitle", 2596}, {L"btn_inviteemail_default", 2597},
                 {L"btn_inviteemail_gmail", 2598}, {L"btn_inviteemail_YahooMail", 2599},
                 {L"ib_restricted_error", 33606}, {L"btn_invitebuddy", 6008}, {L"lb_phoneDialTitle", 2519},
                 {L"lb_internationalPhone", 2521}, {L"lb_tollfreePhoneTitle", 2520}, {L"lb_meetingIDTitle", 5080},
                 {L"lb_participantIDTitle", 2504}, {L"lb_invitebyphoneNameTitle", 2618},
                 {L"lb_invitebyphoneNumberTitle", 2619}, {L"btn_callout", 6008}, {L"tbtn_h323_callin", 32001},
                 {L"tbtn_h323_callout", 32002}, {L"lb_323AddressTitle", 2659}, {L"lb_323AddressTitleForDial", 2519},
                 {L"lb_323MeetingIDTitle", 2660}, {L"lb_323PasswordTitle", 2555},
                 {L"lb_joinwithh323hinttitle", 2636}, {L"btn_connecth323", 6008}, {L"lb_h323callouttitle", 32003},
                 {L"h323_callout_option_h323", 2603}, {L"h323_callout_option_sip", 32005},
                 {L"btn_h323_callout", 2616}, {L"lb_h323_success_status", 9101}, {L"btn_h323_dialpad", 9099},
                 {L"btn_h323_done", 9103}};
    for (const auto& t : texts)
        if (DuiLib::CControlUI* control = Find(t.name)) control->SetText(InviteString(t.text).GetString());
    for (const auto& index : {std::make_pair(L"lb_323AddressIndex", L"1."), std::make_pair(L"lb_323MeetingIDIndex", L"2."),
                              std::make_pair(L"lb_323PasswordIndex", L"3.")})
        if (DuiLib::CControlUI* control = Find(index.first)) control->SetText(index.second);
    if (DuiLib::CControlUI* title = Find(L"lb_inviteemailtitle")) title->SetTabStop(true);

    const wchar_t* panels[2] = {L"panel_invitebybuddies", L"panel_invitebyQumoRooms"};
    const wchar_t* chips[2] = {L"panel_invitedbuddyitems", L"panel_invitedQumoRoomItems"};
    const wchar_t* boxes[2] = {L"edit_buddysearchbox", L"edit_QumoRoomSearchbox"};
    const wchar_t* lists[2] = {L"panel_buddylist", L"panel_QumoRoomList"};
    const int prefixes[2] = {5004, 64106};
    for (int kind = 0; kind < 2; ++kind) {
        ListState& state = lists_[kind];
        state.panel = Find<DuiLib::CContainerUI>(panels[kind]);
        state.chips = Find<DuiLib::CContainerUI>(chips[kind]);
        state.search = Find<DuiLib::CRichEditUI>(boxes[kind]);
        state.list = Find<DuiLib::CContainerUI>(lists[kind]);
        // Releasing the list's scroll bar shows other tiles: their presence.
        if (DuiLib::CScrollBarUI* bar = state.list ? state.list->GetVerticalScrollBar() : nullptr)
            bar->OnEvent += DuiLib::MakeDelegate(this, &CInviteToJoinDlgEx::OnListScrollBarEvent);
        if (state.search) {
            state.search->SetPromptText(InviteString(10524).GetString());
            if (DuiLib::CAccProxy* proxy = state.search->GetAccProxyObject())
                proxy->SetAccPrefixName(InviteString(prefixes[kind]).GetString());
        }
    }
    if (auto* name = Find<DuiLib::CRichEditUI>(L"edit_inviteename")) name->SetPromptText(InviteString(2658).GetString());
    // The edits report every change.
    for (const wchar_t* edit : {L"edit_buddysearchbox", L"edit_QumoRoomSearchbox", L"edit_inviteename", L"edit_phonenumber",
                                L"edit_h323pairingcode"})
        if (auto* rich = Find<DuiLib::CRichEditUI>(edit)) rich->SetEventMask(rich->GetEventMask() | ENM_CHANGE);
    const struct {
        const wchar_t* name;
        int prefix;
    } editPrefixes[] = {{L"edit_inviteename", 2618}, {L"edit_phonenumber", 2619}, {L"edit_h323pairingcode", 2636}};
    for (const auto& p : editPrefixes)
        if (auto* control = Find<DuiLib::CControlUI>(p.name))
            if (DuiLib::CAccProxy* proxy = control->GetAccProxyObject())
                proxy->SetAccPrefixName(InviteString(p.prefix).GetString());
    if (auto* list = Find<DuiLib::CControlUI>(L"lb_323Address_list"))
        if (DuiLib::CAccProxy* proxy = list->GetAccProxyObject())
            proxy->SetAccDisplayName((InviteText(L"1. ") + InviteString(2659)).GetString());
    if (auto* layout = Find<DuiLib::CControlUI>(L"hlayout_323Address"))
        layout->OnSize += DuiLib::MakeDelegate(this, &CInviteToJoinDlgEx::OnAddressLayoutSize);
    // Enabled by the host's full refresh once the meeting's details are there.
    if (auto* copy = Find<DuiLib::CControlUI>(L"btn_copyinvitation")) copy->SetEnabled(false);
    RunHook(Hooks::InviteBuilt, this);
    UpdateCalloutPrompt();
    Show(L"label_h323calloutstatus", false);
    if (auto* call = Find<DuiLib::CControlUI>(L"btn_h323_callout")) call->SetEnabled(false);
    ResetCalloutView();
}

bool CInviteToJoinDlgEx::OnListScrollBarEvent(void* param) {
    const auto* event = static_cast<const DuiLib::TEventUI*>(param);
    if (event && event->Type == DuiLib::UIEVENT_BUTTONUP) StartTimer(kVisibleTimer, 500);
    return true;
}

void CInviteToJoinDlgEx::OnClose(WPARAM wParam) {
    ReportWindowEvent(16, wParam != 1 && ::GetForegroundWindow() == m_hWnd ? 1 : 0, 0);
    for (ListState& list : lists_) list.prepared = false;
    ClearSearchBoxes();
    ClearSelections();
    ShowWindowCmd(SW_HIDE);
}

void CInviteToJoinDlgEx::OnDestroyWindow() {
    ReportWindowEvent(2, 0, 0);
    if (picker_ && picker_->GetHWND()) picker_->DestroyWindow();
    ::RemovePropW(m_hWnd, L"QUMOIMWND");
    devices_.clear();
    lists_[0].selection.clear();
    lists_[0].searchText.Empty();
    Show(L"lb_copyhint", false);
    for (UINT_PTR& id : timers_) KillTimerOf(id);
    const Text country = callOutRegionCode;
    ResetState();
    callOutRegionCode = country;
    UnmarkInvisibleLayeredWindow(m_hWnd);
}

void CInviteToJoinDlgEx::BringToFront() {
    if (IsWindow()) ForceForegroundWindow(m_hWnd, true);
}

// ---- the opener's steps -------------------------------------------------------------------------

void CInviteToJoinDlgEx::SetMeetingValues(int a, int b) {
    meetingA = a;
    meetingB = b;
    if (!IsWindow()) return;
    RefreshTitleAndLinks();
    PreparePhoneTab();
    PrepareH323CallIn();
}

void CInviteToJoinDlgEx::PrepareBeforePlacement() {
    if (!IsWindow()) return;
    SelectTab(tab_);
    UpdateTabBar();
}

void CInviteToJoinDlgEx::PrepareAfterPlacement() {
    if (!IsWindow()) return;
    IHostInviteMeeting* meeting = GetInviteHostMeeting();
    if (meeting && meeting->WantsLayeredWindows()) MakeLayered();
    else ModifyExStyle(WS_EX_LAYERED, 0);
}

void CInviteToJoinDlgEx::PrepareAfterTab() { ResetCalloutView(); }

// ---- tabs ------------------------------------------------------------------------------------

void CInviteToJoinDlgEx::UpdateTabBar() {
    if (!IsWindow()) return;
    DuiLib::COptionUI* buttons[6] = {};
    for (int i = 0; i < 6; ++i)
        if (!(buttons[i] = Find<DuiLib::COptionUI>(kInviteTabButtons[i].name))) return;
    DuiLib::COptionUI *buddies = buttons[0], *rooms = buttons[1], *web = buttons[2], *h323 = buttons[3],
                      *email = buttons[4], *phone = buttons[5];
    auto panelVisible = [this](const wchar_t* name) {
        DuiLib::CControlUI* panel = Find(name);
        return panel && panel->IsVisible();
    };
    std::vector<DuiLib::COptionUI*> listed;
    bool toEmail = false;
    IHostMessenger* messenger = sessions ? sessions->GetMessenger() : nullptr;
    if (IsHostAppAPIReady() && messenger && messenger->IsMessengerReady()) {
        buddies->SetVisible(true);
        listed.push_back(buddies);
        bool anyRoom = false;
        std::vector<InviteRoomGroup> groups;
        if (IHostInvite* host = GetInviteHost()) host->GetRoomGroups(groups);
        for (const InviteRoomGroup& g : groups) anyRoom = anyRoom || !g.members.empty();
        rooms->SetVisible(anyRoom);
        if (anyRoom) listed.push_back(rooms);
        else toEmail = toEmail || panelVisible(L"panel_invitebyQumoRooms");
    } else {
        buddies->SetVisible(false);
        rooms->SetVisible(false);
        toEmail = panelVisible(L"panel_invitebybuddies") || panelVisible(L"panel_invitebyQumoRooms");
    }
    web->SetVisible(false);
    toEmail = toEmail || panelVisible(L"panel_webpage");
    h323->SetVisible(h323Allowed_);
    if (h323Allowed_) listed.push_back(h323);
    email->SetVisible(true);
    listed.push_back(email);
    phone->SetVisible(phoneAllowed_);
    if (phoneAllowed_) listed.push_back(phone);
    if ((!phoneAllowed_ && panelVisible(L"panel_invitebyteleconference")) ||
        (!h323Allowed_ && panelVisible(L"panel_invitebyh323")))
        toEmail = true;
    if (toEmail) SelectTab(InviteTabEmail);

    int widest = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        const bool first = i == 0, last = listed.size() >= 2 && i + 1 == listed.size();
        listed[i]->SetNormalImage(first ? kTabImageFirst : last ? kTabImageLast : kTabImageMiddle);
        listed[i]->SetSelectedImage(first ? kTabImageFirstSel : last ? kTabImageLastSel : kTabImageMiddleSel);
        widest = std::max(widest, GetLabelTextWidth(listed[i]));
    }
    for (DuiLib::COptionUI* b : listed) b->SetFixedWidth(widest + 5);
    if (listed.size() == 1) email->SetVisible(false);
    IHostInvite* host = GetInviteHost();
    if (host && host->IsWebMailInviteDisabled())
        for (const wchar_t* name : {L"btn_inviteemail_gmail", L"btn_inviteemail_YahooMail", L"control_mail_padding1",
                                    L"control_mail_padding2"})
            Show(name, false);
    RECT r = {};
    GetWindowRect(&r);
    if (listed.size() > 4 && r.right - r.left < kInviteWideWidth)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, kInviteWideWidth, r.bottom - r.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

void CInviteToJoinDlgEx::SelectTab(int tab) {
    if (!IsWindow()) return;
    if (tab != InviteTabEmail) {
        const wchar_t* name = InviteTabButtonName(tab);
        DuiLib::CControlUI* button = name ? Find(name) : nullptr;
        if (!button || !button->IsVisible()) tab = InviteTabEmail;
    }
    tab_ = tab;
    Show(L"panel_webpage", tab == InviteTabWebPage);
    Show(L"panel_invitMain", tab != InviteTabWebPage);
    Show(L"panel_invitebyemail", tab == InviteTabEmail);
    for (int kind = 0; kind < 2; ++kind) {
        ListState& list = lists_[kind];
        const bool current = tab == kind;
        if (list.panel) list.panel->SetVisible(current);
        if (!current) continue;
        if (!list.prepared) {
            list.prepared = true;
            suppressTextChange_ = true;
            if (list.search) list.search->SetText(L"");
            suppressTextChange_ = false;
            list.searchText.Empty();
            RebuildFullList(kind);
            if (!list.selection.empty()) UpdateChips(kind);
        } else {
            StartTimer(kVisibleTimer, 500);
        }
    }
    Show(L"panel_invitebyteleconference", tab == InviteTabPhone);
    if (tab == InviteTabPhone) {
        PreparePhoneStatusForShow();
        UpdateCallButton();
    }
    Show(L"panel_invitebyh323", tab == InviteTabH323);
    if (tab == InviteTabH323) SelectH323SubTab(h323Page_);
    Show(L"panel_invitewaiting", false);
    if ((tab == InviteTabEmail || tab == InviteTabPhone) && !IsDetailsAvailable()) {
        Show(L"panel_invitewaiting", true);
        Show(L"panel_invitebyteleconference", false);
        Show(L"panel_invitebyemail", false);
        IHostInviteMeeting* meeting = GetInviteHostMeeting();
        const int state = meeting ? meeting->GetMeetingInfoState() : 0;
        if (state == 1 || state == 4) meeting->RequestMeetingInfo();
    }
    UpdateInviteButton();
    if (const wchar_t* name = InviteTabButtonName(tab))
        if (auto* option = Find<DuiLib::COptionUI>(name))
            if (!option->IsSelected()) option->Selected(true, false);
    AdjustWindowHeight();
}

bool CInviteToJoinDlgEx::IsDetailsAvailable() {
    IHostInviteMeeting* meeting = GetInviteHostMeeting();
    return !meeting || !meeting->IsMeetingInfoPending(0);
}

void CInviteToJoinDlgEx::SelectH323SubTab(int page) {
    h323Page_ = page;
    if (auto* pages = Find<DuiLib::CTabLayoutUI>(L"tablayout_h323")) pages->SelectItem(page == 1 ? 1 : 0, false);
    if (auto* option = Find<DuiLib::COptionUI>(page == 1 ? L"tbtn_h323_callout" : L"tbtn_h323_callin"))
        if (!option->IsSelected()) option->Selected(true, false);
    AdjustWindowHeight();
}

void CInviteToJoinDlgEx::AdjustWindowHeight() {
    if (!IsWindow()) return;
    auto selected = [this](const wchar_t* name) {
        auto* option = Find<DuiLib::COptionUI>(name);
        return option && option->IsSelected();
    };
    int height = kInviteBaseHeight;
    if (selected(L"tbtn_h323") && selected(L"tbtn_h323_callin"))
        height = addressExtraHeight_ < 200 ? kInviteBaseHeight + addressExtraHeight_ : 636;
    else if (selected(L"tbtn_buddies"))
        height = std::max(lists_[0].requestedHeight, kInviteListHeight);
    else if (selected(L"tbtn_rooms"))
        height = std::max(lists_[1].requestedHeight, kInviteListHeight);
    const int scaled = ::MulDiv(height, static_cast<int>(GetDpi()), 96);
    RECT r = {};
    GetWindowRect(&r);
    if (r.bottom - r.top == scaled) return;
    r.bottom = r.top + scaled;
    FitRectIntoMonitor(&r, false, nullptr);
    ::SetWindowPos(m_hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                   SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_NOACTIVATE);
}

// ---- title and footer -------------------------------------------------------------------------

void CInviteToJoinDlgEx::RefreshTitleAndLinks() {
    const int64_t number = (static_cast<int64_t>(static_cast<uint32_t>(meetingB)) << 32) |
                           static_cast<uint32_t>(meetingA);
    Text title = InviteString(5006) + L" ";
    if (number) title += FormatMeetingNumber(number, L"-");
    SetWindowText(title.GetString());
    SetAccessibleTitle(title.GetString());
    IHostInvite* host = GetInviteHost();
    if (!host) return;
    Text url;
    host->GetMeetingUrlText(text, url, 1107, 0);
    if (auto* label = Find<DuiLib::CLabelUI>(L"lb_url")) {
        Text shown;
        shown.Format(InviteString(5073).GetString(), url.GetString());
        label->SetText(shown.GetString());
    }
    IHostCurrentMeeting* meeting = host->GetCurrentMeeting();
    const Text password = meeting ? meeting->GetMeetingPassword() : Text();
    Show(L"lb_meetingpwdtitle", !password.IsEmpty());
    Show(L"lb_meetingpwd", !password.IsEmpty());
    if (auto* label = Find<DuiLib::CLabelUI>(L"lb_meetingpwd")) label->SetText(password.GetString());
}

void CInviteToJoinDlgEx::CopyUrl() {
    IHostInvite* host = GetInviteHost();
    if (!host) return;
    Text url;
    host->GetMeetingUrlText(text, url, 1107, 1);
    // The hint and the flag follow only a copy that reached the clipboard.
    if (!::OpenClipboard(m_hWnd)) return;
    if (!CopyTextToClipboard(url)) return;
    ShowCopyHint(InviteString(171));
    urlCopied_ = true;
    host->ReportInviteCopied(9, 0, 0);
}

void CInviteToJoinDlgEx::CopyInvitation() {
    IHostInvite* host = GetInviteHost();
    if (!host) return;
    Text invitation;
    host->GetInvitationText(text, invitation);
    if (!::OpenClipboard(m_hWnd)) return;
    if (!CopyTextToClipboard(invitation)) return;
    ShowCopyHint(InviteString(172));
    invitationCopied_ = true;
    host->ReportInviteCopied(11, 0, 0);
}

void CInviteToJoinDlgEx::ShowCopyHint(const Text& hint) {
    StopTimer(kCopyHintTimer);
    auto* url = Find<DuiLib::CControlUI>(L"btn_copyurl");
    auto* invitation = Find<DuiLib::CControlUI>(L"btn_copyinvitation");
    auto* label = Find<DuiLib::CLabelUI>(L"lb_copyhint");
    if (!url || !invitation || !label) return;
    RECT client = {};
    GetClientRect(&client);
    const RECT row = url->GetPos();
    label->SetFloat(true);
    label->SetPos({8, row.top, client.right - 8, row.bottom});
    label->SetText(hint.GetString());
    label->SetVisible(true);
    AnnounceText(hint.GetString());
    StartTimer(kCopyHintTimer, 3000);
}

void CInviteToJoinDlgEx::ReportUsage(int event, std::vector<std::pair<int, Text>> keys) {
    std::map<int, Text> entries;
    for (auto& key : keys) entries[key.first] = key.second;
    entries[29] = urlCopied_ ? L"yes" : L"no";
    entries[30] = invitationCopied_ ? L"yes" : L"no";
    urlCopied_ = invitationCopied_ = false;
    SendWebServiceEvent(entries, event);
}

// ---- clicks and notifications ------------------------------------------------------------------

void CInviteToJoinDlgEx::OnClick(DuiLib::CControlUI* control) {
    if (!control || !GetPaintManager()) return;
    const DuiLib::CDuiString name = control->GetName();
    if (name == L"btn_copyurl") CopyUrl();
    else if (name == L"btn_copyinvitation") CopyInvitation();
    else if (name == L"btn_inviteemail_default") InviteByDefaultMail();
    else if (name == L"btn_inviteemail_gmail") InviteByWebMail(1);
    else if (name == L"btn_inviteemail_YahooMail") InviteByWebMail(2);
    else if (name == L"btn_invitebuddy") InviteSelected();
    else if (name == L"btn_selectcallmeregioncode") PostMessage(kChooseCountryMessage, 0, 0);
    else if (name == L"btn_callout") PlaceOrCancelCallout(true);
    else if (name == L"btn_connecth323") PairRoomSystem();
    else if (name == L"btn_h323_callout") CallOrCancelRoom();
    else if (name == L"btn_h323_dialpad") {
        ResetCalloutView();
        if (IHostInvite* host = GetInviteHost()) host->OpenRoomDialPad(roomCallId_);
        PostMessage(WM_CLOSE, 1, 0);
    } else if (name == L"btn_h323_done") {
        ResetCalloutView();
        PostMessage(WM_CLOSE, 0, 0);
    }
}

void CInviteToJoinDlgEx::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const DuiLib::CDuiString name = msg.pSender->GetName();
    if (msg.sType == L"selectchanged") {
        for (const InviteTabButton& b : kInviteTabButtons)
            if (name == b.name) return SelectTab(b.tab);
        if (name == L"tbtn_h323_callin") return SelectH323SubTab(0);
        if (name == L"tbtn_h323_callout") return SelectH323SubTab(1);
        if (name == L"h323_callout_option_h323" || name == L"h323_callout_option_sip") return UpdateCalloutPrompt();
        return;
    }
    const int kind = KindOfSearchBox(msg.pSender);
    if (msg.sType == L"textchanged") {
        if (kind >= 0) return OnSearchTextChanged(kind);
        if (name == L"edit_inviteename" || name == L"edit_phonenumber") return UpdateCallButton();
        if (name == L"edit_h323pairingcode") return UpdateConnectButton();
        if (name == L"combo_h323callout") {
            UpdateCalloutButton();
            return SyncProtocolOptions();
        }
        return;
    }
    if (msg.sType == L"setfocus" && kind >= 0) {
        suppressTextChange_ = false;
        return;
    }
    if (msg.sType == L"itemselect" && name == L"combo_h323callout")
        return OnCalloutDeviceSelected(static_cast<int>(msg.wParam));
    if (msg.sType == L"query_acc_name")
        return AnswerAccNameQuery(msg.pSender, reinterpret_cast<wchar_t*>(msg.lParam), msg.wParam);
}

void CInviteToJoinDlgEx::AnswerAccNameQuery(DuiLib::CControlUI* control, wchar_t* buffer, size_t capacity) {
    if (!control || !buffer || capacity == 0) return;
    auto textOf = [this](const wchar_t* name) {
        DuiLib::CControlUI* c = Find(name);
        return c ? Text(c->GetText().GetData()) : Text();
    };
    const DuiLib::CDuiString name = control->GetName();
    Text answer;
    if (name == L"lb_323AddressTitle")
        answer = textOf(L"lb_323AddressIndex") + L" " + control->GetText().GetData();
    else if (name == L"lb_323MeetingID")
        answer = Text(L"2. ") + textOf(L"lb_323MeetingIDTitle") + L" " + control->GetText().GetData();
    else if (name == L"lb_323Password")
        answer = Text(L"3. ") + textOf(L"lb_323PasswordTitle") + L" " + control->GetText().GetData();
    else
        return;
    // The buffer holds `capacity` characters with the terminator.
    const size_t count = std::min(static_cast<size_t>(answer.GetLength()), capacity - 1);
    std::copy(answer.GetString(), answer.GetString() + count, buffer);
    buffer[count] = L'\0';
}

void CInviteToJoinDlgEx::OnDialogOK() {
    if (tab_ != InviteTabPhone) return;
    auto* call = Find<DuiLib::CControlUI>(L"btn_callout");
    if (call && call->IsVisible() && call->IsEnabled()) PlaceOrCancelCallout(false);
}

void CInviteToJoinDlgEx::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code :
         {NotifyCode::SignInStateChanged, NotifyCode::SignInKindNotice, NotifyCode::ConnectionRestored,
          NotifyCode::MessengerConnectionChanged, NotifyCode::SignedOut, NotifyCode::ConnectionLost,
          NotifyCode::ContactListChanged, NotifyCode::RoomListChanged, NotifyCode::ContactListReset,
          NotifyCode::SessionListReloaded, NotifyCode::BuddyNameChanged, NotifyCode::BuddyAvatarChanged,
          NotifyCode::MeetingWindowsClosed, NotifyCode::MeetingStateChanged, NotifyCode::PhoneCalloutProgress,
          NotifyCode::BuddyDetailsChanged, NotifyCode::DirectoryResults, NotifyCode::DirectorySearchNotice,
          NotifyCode::RoomCalloutProgress, NotifyCode::RoomConnected, NotifyCode::CalloutDeviceOpened,
          NotifyCode::BuddyChanged, NotifyCode::CollectVisibleContacts, NotifyCode::HostAppEventObject})
        centre.Subscribe(code, this);
}

void CInviteToJoinDlgEx::FullRefresh() {
    RefreshTitleAndLinks();
    PreparePhoneStatusForShow();
    PreparePhoneTab();
    PrepareH323CallIn();
    UpdateTabBar();
    SelectTab(tab_);
    if (auto* copy = Find<DuiLib::CControlUI>(L"btn_copyinvitation")) copy->SetEnabled(IsDetailsAvailable());
}

void CInviteToJoinDlgEx::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (!IsWindow()) return;
    const bool visible = IsWindowVisible() != FALSE;
    switch (code) {
    case NotifyCode::SignInStateChanged:
        sessions = GetChatSubManager2();
        if (visible) PrepareBeforePlacement();
        break;
    case NotifyCode::SignInKindNotice:
    case NotifyCode::ConnectionRestored:
    case NotifyCode::MessengerConnectionChanged:
        if (visible) PrepareBeforePlacement();
        break;
    case NotifyCode::SignedOut:
        if (!visible) break;
        sessions = nullptr;
        PrepareBeforePlacement();
        break;
    case NotifyCode::ConnectionLost:
    case NotifyCode::ContactListChanged:
    case NotifyCode::RoomListChanged:
    case NotifyCode::ContactListReset:
    case NotifyCode::SessionListReloaded:
        if (visible) RefreshListsAfterChange();
        break;
    case NotifyCode::BuddyNameChanged:
    case NotifyCode::BuddyAvatarChanged:
        if (auto* buddy = reinterpret_cast<IHostBuddy*>(data))
            RefreshItems(buddy->GetJid(), code == NotifyCode::BuddyNameChanged ? 1 : 2);
        break;
    case NotifyCode::BuddyDetailsChanged:
        if (const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value)) RefreshItems(record->first, 0);
        break;
    case NotifyCode::BuddyChanged:
        if (const auto* id = ReadRecord<NotifyCode::BuddyChanged>(data, value)) RefreshItems(*id, 3);
        break;
    case NotifyCode::MeetingWindowsClosed:
    case NotifyCode::MeetingStateChanged: {
        IHostInviteMeeting* meeting = GetInviteHostMeeting();
        if (meeting && meeting->GetMeetingState() == 0) PostMessage(WM_CLOSE, 0, 0);
        break;
    }
    case NotifyCode::PhoneCalloutProgress: ShowPhoneStatus(static_cast<int>(data), true); break;
    case NotifyCode::DirectoryResults:
        if (const auto* record = ReadRecord<NotifyCode::DirectoryResults>(data, value)) OnDirectoryResults(record->third);
        break;
    case NotifyCode::DirectorySearchNotice:
        if (const auto* record = ReadRecord<NotifyCode::DirectorySearchNotice>(data, value))
            OnDirectoryResults(record->third);
        break;
    case NotifyCode::RoomCalloutProgress: {
        const int status = static_cast<int>(data);
        if (status != 1 && status != 2) UpdateCalloutButton();
        ShowCalloutStatus(true, status);
        break;
    }
    case NotifyCode::RoomConnected: OnRoomConnected(reinterpret_cast<const ConnectedRoomRecord*>(value)); break;
    case NotifyCode::CalloutDeviceOpened:
        if (const auto* name = ReadRecord<NotifyCode::CalloutDeviceOpened>(data, value)) OnCalloutDeviceOpened(*name);
        else OnCalloutDeviceOpened(Text());
        break;
    case NotifyCode::CollectVisibleContacts:
        if (auto* ids = reinterpret_cast<TextList*>(data))
            for (const Text& id : visibleIds_)
                if (std::none_of(ids->begin(), ids->end(),
                                 [&id](const Text& held) { return held.CompareNoCase(id.GetString()) == 0; }))
                    ids->push_back(id);
        break;
    case NotifyCode::HostAppEventObject: FullRefresh(); break;
    default: break;
    }
}
