#include "meetings/schedule/CSchedulerWndEx.h"

#include <commctrl.h>

#include "Cmm/CmmAppContext.h"
#include "chat/popups/CChatCreateCustomGroupWnd.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"
#include "toolkit/controls/CBuddyOrGroupSelectHandler.h"
#include "toolkit/controls/CBuddySelectBoxUI.h"
#include "utils/UITextUtils.h"
#include "utils/WindowsVersion.h"

using WideText = CSchedulerWndEx::WideText;

namespace {

bool Named(const DuiLib::TNotifyUI& msg, const wchar_t* name) {
    return msg.pSender && msg.pSender->GetName() == name;
}

// The controls whose "selectchanged" the option rules and the remembered
// choices react to.
const wchar_t* const kSelectChangeControls[] = {
    L"chk_password", L"chk_joinbeforehost", L"chk_addtopublicevent", L"chk_muteuponentry",
    L"radiobtn_newmeetingid", L"radiobtn_personalmeetingid", L"chk_hostinchina", L"chk_authuserjoin",
    L"chk_recurringMeeting", L"radiobtn_outlook", L"radiobtn_google", L"radiobtn_other",
    L"radiobtn_hostvideoon", L"radiobtn_hostvideooff", L"radiobtn_attendeevideoon", L"radiobtn_attendeevideooff",
    L"radiobtn_audio_telephony", L"radiobtn_audio_tsp", L"radiobtn_audio_voip", L"radiobtn_audio_both",
    L"radiobtn_audio_3rd", L"chk_schedulefor", L"chk_auto_record", L"chk_interpretation",
    L"radiobtn_local_record", L"radiobtn_cloud_record", L"chk_audiowatermark", L"chk_waitingroom",
    L"chk_additional_dc_regions"};

}  // namespace

CSchedulerWndEx::CSchedulerWndEx() {
    RegisterNotifications();
}

CSchedulerWndEx::~CSchedulerWndEx() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (timePickerFont_) ::DeleteObject(timePickerFont_);
    timePickerFont_ = nullptr;
    if (personalItem_) {
        if (IHVMeetingService* service = MeetingService()) service->ReleaseMeetingItem(personalItem_);
        personalItem_ = nullptr;
    }
    SatellitesOnDestroy();
    FreeTrackingRows();
}

bool& CSchedulerWndEx::Initialising() {
    static bool flag = false;
    return flag;
}

int& CSchedulerWndEx::ProgrammaticChanges() {
    static int counter = 0;
    return counter;
}

bool& CSchedulerWndEx::SchedulingFlag() {
    static bool flag = false;
    return flag;
}

IHVMeetingService* CSchedulerWndEx::MeetingService() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->GetMeetingService() : nullptr;
}

IHVMeetingSettings* CSchedulerWndEx::Settings() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->GetMeetingSettings() : nullptr;
}

// ---- creation -----------------------------------------------------------------------------

DuiLib::CControlUI* CSchedulerWndEx::CreateControl(LPCTSTR className) {
    return CChatCreateCustomGroupWnd::CreateSelectBoxControl(className);
}

void CSchedulerWndEx::InitControls() {
    BuildTimePickerFont();
    Initialising() = true;
    altHostHandler_.reset(new (std::nothrow) CBuddyOrGroupSelectHandler(GetPaintManager(), this));
    int notAgain = 0;
    if (Cmm::ISHVAppContext* context = Cmm::GetAppContext())
        context->ReadInt(L"NotShowNoPaidWarningAgain", notAgain, L"KovranoChat");
    noPaidWarning_ = notAgain != 0;
    LoadTimeZoneList();
    BindControls();
    CreateTimePicker();
    FillDurationCombos();
    FillTimeZoneCombo();
    ApplyRecurrenceDisplay();
    SetAccessibleNames();
    UpdateDependentOptions();
    Initialising() = false;
}

// ---- showing ------------------------------------------------------------------------------

void CSchedulerWndEx::BringToFront(HWND window) {
    ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ::SetForegroundWindow(window);
}

void CSchedulerWndEx::ShowAndActivate() {
    ProgrammaticChange change;
    if (IsSatelliteVisible(true) || IsSatelliteVisible(false)) {
        BringSatelliteToFront();
        return;
    }
    if (IsWindow()) {
        RefreshAudioChoices();
        if (IsWindowVisible()) {
            BringToFront(m_hWnd);
        } else {
            if (c_.editTopic) c_.editTopic->SetSelAll();
            ShowWindowCmd(SW_SHOW);
        }
        IHVPTAppAPI* host = GetHostAppAPI();
        if (host && host->GetScheduleForCount() > 0 && !SchedulingFlag()) RequestScheduleForList();
        RequestScheduleForUsers();
    }
    UpdatePasscodeHelpButton();
    RemoveChangeReminder();
    UpdatePersonalIdWarning();
    UpdateOptionBlock();
    if (c_.editTopic) c_.editTopic->SetFocus();
    if (c_.panelMain) c_.panelMain->SetScrollPos({0, 0});
}

// ---- messages -----------------------------------------------------------------------------

LRESULT CSchedulerWndEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY: OnDestroyMessage(); break;
    case WM_CLOSE: OnCloseMessage(); return 0;
    case WM_NOTIFY:
        if (lParam) OnNotifyMessage(wParam, lParam);
        break;
    case WM_COMMAND: OnCommandMessage(wParam, lParam); break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CSchedulerWndEx::OnDestroyMessage() {
    countryPicker_.reset();
    FreeTrackingRows();
    FreeScheduleForRecords();
    if (c_.comboJbhTime) c_.comboJbhTime->RemoveAll();
    CloseEditDomainsWindow(true);
    ReleaseAuthOptions();
    SatellitesOnDestroy();
    if (timePicker_ && ::IsWindow(timePicker_)) ::DestroyWindow(timePicker_);
    timePicker_ = nullptr;
    ClearDataCenterRegions();
    altHostHandler_.reset();
    c_ = SchedulerControls();
}

void CSchedulerWndEx::OnCloseMessage() {
    if (countryPicker_ && countryPicker_->IsWindow() && countryPicker_->IsWindowVisible())
        ::PostMessageW(countryPicker_->GetHWND(), WM_CLOSE, 0, 0);
    ShowWindowCmd(SW_HIDE);
    FreeScheduleForRecords();
    if (c_.comboJbhTime) c_.comboJbhTime->RemoveAll();
    CloseEditDomainsWindow(false);
    ReleaseAuthOptions();
    RemoveChangeReminder();
    SatellitesOnClose();
    ClearDataCenterRegions();
}

void CSchedulerWndEx::OnDialogCancel() {
    if (IsWindow()) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void CSchedulerWndEx::OnNotifyMessage(WPARAM /*wParam*/, LPARAM lParam) {
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header->idFrom != static_cast<UINT_PTR>(kTimePickerId) && header->idFrom != static_cast<UINT_PTR>(kDatePickerId))
        return;
    if (header->code == DTN_DATETIMECHANGE) ValidateForm();
    if (header->idFrom == static_cast<UINT_PTR>(kDatePickerId) && header->code == DTN_WMKEYDOWNW) {
        const auto* key = reinterpret_cast<const NMDATETIMEWMKEYDOWNW*>(lParam);
        if (key->nVirtKey == VK_TAB && timePicker_ && ::IsWindow(timePicker_)) ::SetFocus(timePicker_);
    }
}

void CSchedulerWndEx::OnCommandMessage(WPARAM wParam, LPARAM /*lParam*/) {
    const int code = HIWORD(wParam);
    const int id = LOWORD(wParam);
    if (code == 1 && id == kScheduleForId) OnScheduleForChanged();
    else if ((code == 1 || code == 5) && id == kTopicEditId) ValidateForm();
    else if (code == 1 && (id == kDurationHoursId || id == kDurationMinutesId)) OnDurationChanged();
}

// ---- control events -----------------------------------------------------------------------

void CSchedulerWndEx::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!GetPaintManager() || !msg.pSender) return;
    const DuiLib::CDuiString& type = msg.sType;
    if (type == L"click") OnClick(msg);
    else if (type == L"link") {
        DuiLib::CControlUI* sender = msg.pSender;
        if (Named(msg, L"link_country_select")) OpenCountryPicker();
        else if (Named(msg, L"lb_warningTxt") || Named(msg, L"lb_publiceventlink")) {
            // The link comes from the account's records: only a web address
            // is opened.
            const wchar_t* link = msg.lParam ? reinterpret_cast<const wchar_t*>(msg.lParam) : nullptr;
            if (link && *link) OpenWebAddress(WideText(link));
        } else if (Named(msg, L"link_domain_edit")) OpenEditDomains();
        else if (IsChangeReminderLink(sender)) OnChangeReminderUndo();
    } else if (type == L"cmb_dropdown_closed") OnDropDownClosed(msg);
    else if (type == L"textchanged") OnTextChanged(msg);
    else if (type == L"selectchanged") {
        if (Initialising()) return;
        for (const wchar_t* name : kSelectChangeControls)
            if (Named(msg, name)) {
                OnOptionSelectChanged(msg.pSender);
                StoreOptionChoice(msg.pSender);
                break;
            }
        for (DuiLib::CCheckBoxUI* region : regionChecks_)
            if (region == msg.pSender) OnOptionSelectChanged(msg.pSender);
        auto* option = static_cast<DuiLib::COptionUI*>(msg.pSender->GetInterface(L"Option"));
        if (option && _wcsicmp(option->GetGroup(), L"groupaudiotype") == 0) UpdateDependentOptions();
    } else if (type == L"valuechanged" && c_.alternateHostBox &&
               msg.pSender == static_cast<DuiLib::CControlUI*>(c_.alternateHostBox)) {
        UpdateOptionBlock();
    } else if (type == L"query_acc_name") OnQueryAccName(msg);
    else if (type == L"dpi_changed") {
        BuildTimePickerFont();
        if (timePicker_) ::SendMessageW(timePicker_, WM_SETFONT, reinterpret_cast<WPARAM>(timePickerFont_), TRUE);
    } else if (type == L"itemselect" && (msg.pSender == c_.comboHours || msg.pSender == c_.comboMinutes)) {
        OnDurationChanged();
    } else if (type == L"itemselect" && !Initialising() &&
               (msg.pSender == c_.comboAuthList || msg.pSender == c_.comboTimeZone)) {
        // Chosen with the keys or the wheel while closed: no drop-down
        // closes to tell.
        if (msg.pSender == c_.comboAuthList) OnAuthOptionChanged();
        else OnTimeZoneChanged();
    }
}

void CSchedulerWndEx::OnClick(DuiLib::TNotifyUI& msg) {
    if (Named(msg, L"btn_save")) OnScheduleClicked();
    else if (Named(msg, L"btn_cancel")) {
        if (IsWindow()) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    } else if (Named(msg, L"btn_more")) ShowAdvancedOptions(true);
    else if (Named(msg, L"btn_less")) ShowAdvancedOptions(false);
    else if (Named(msg, L"btn_add_interpreter")) AddInterpreterRow(true);
    else if (Named(msg, L"btn_passwordhelp")) ShowPasscodeHelp();
    else if (Named(msg, L"selectedbox_alternatehost")) OnAlternativeHostBoxClicked();
    else if (Named(msg, L"icon_disablepmi_warning_close")) ClosePmiWarningForGood();
}

void CSchedulerWndEx::OnDropDownClosed(DuiLib::TNotifyUI& msg) {
    if (Named(msg, L"combo_timeZone")) OnTimeZoneChanged();
    else if (Named(msg, L"combo_tspaccount")) StoreOptionChoice(msg.pSender);
    else if (Named(msg, L"combo_schedulefor")) OnScheduleForChanged();
    else if (Named(msg, L"combo_hours") || Named(msg, L"combo_minutes")) ApplyDurationRule();
    else if (Named(msg, L"combo_jbhtime")) UpdateJoinBeforeHostAccessibility();
    else if (Named(msg, L"combo_authlist")) OnAuthOptionChanged();
    else {
        for (TrackingFieldRow* row : trackingRows_)
            if (row && row->combo == msg.pSender) {
                ValidateForm();
                break;
            }
    }
}

void CSchedulerWndEx::OnTextChanged(DuiLib::TNotifyUI& msg) {
    if (Named(msg, L"edit_pwd")) {
        ValidateForm();
        UpdatePasscodeHelpButton();
        OnPasscodeTextChanged();
    } else if (Named(msg, L"edit_topic")) {
        ValidateForm();
    } else if (Named(msg, L"edit_3rdPartyAudio")) {
        ShowChangeReminder(c_.reminderAudio);
        ValidateForm();
    } else if (c_.alternateHostBox && (msg.pSender == static_cast<DuiLib::CControlUI*>(c_.alternateHostBox) ||
                                       msg.pSender->GetParent() == static_cast<DuiLib::CControlUI*>(c_.alternateHostBox))) {
        ShowChangeReminder(c_.reminderAlternateHost);
        OnAlternativeHostTextChanged();
        ValidateForm();
    } else {
        for (TrackingFieldRow* row : trackingRows_)
            if (row && row->combo && (msg.pSender == row->combo || msg.pSender == row->combo->GetEdit())) {
                OnTrackingFieldTextChanged(msg.pSender);
                ValidateForm();
                break;
            }
    }
}

// ---- notifications ------------------------------------------------------------------------

void CSchedulerWndEx::RegisterNotifications() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : {NotifyCode::MeetingScheduled, NotifyCode::MeetingEdited, NotifyCode::SignedOut,
             NotifyCode::PersonalMeetingNumberChanged, NotifyCode::ScheduleForListArrived,
             NotifyCode::MeetingDetailsAnswer, NotifyCode::OutlookExportDone}) centre.Subscribe(code, this);
}

void CSchedulerWndEx::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    const bool shown = IsWindow() && IsWindowVisible();
    switch (code) {
    case NotifyCode::SignedOut:
        if (!shown) return;
        SchedulingFlag() = false;
        PostCloseToSatellites();
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        break;
    case NotifyCode::MeetingDetailsAnswer: OnScheduleForUserInfo(data, value); break;
    case NotifyCode::OutlookExportDone:
        if (!awaitingWorker_) return;
        awaitingWorker_ = false;
        if (shown) ExportIcsToOutlook(data);
        break;
    case NotifyCode::MeetingScheduled: OnScheduleResult(data, value); break;
    case NotifyCode::MeetingEdited: OnEditResult(data, value); break;
    case NotifyCode::ScheduleForListArrived:
        if (!shown) return;
        ShowWaitingWindow(false, false);
        RefreshScheduleForState();
        ReMarkEditedRegions();
        break;
    case NotifyCode::PersonalMeetingNumberChanged:
        if (shown && data == 0 && value != 0) UpdatePersonalIdText(WideText());
        break;
    default: break;
    }
}

// ---- the calendar's drop-down -------------------------------------------------------------

void CSchedulerWndEx::OnCalendarDropDown(DuiLib::CCalendarUI* calendar) {
    ApplyCalendarWeekFont(calendar, L"7");
    if (IsWindow()) ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW);
}

void CSchedulerWndEx::OnCalendarDropDownClosed(DuiLib::CCalendarUI* /*calendar*/) {
    if (IsWindow()) ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOREDRAW);
}

// ---- records the window drops on closing --------------------------------------------------

void CSchedulerWndEx::ClearDataCenterRegions() {
    if (c_.dcCheckNote) c_.dcCheckNote->SetVisible(false);
    if (c_.panelDcListLeft) c_.panelDcListLeft->RemoveAll();
    if (c_.panelDcListRight) c_.panelDcListRight->RemoveAll();
    regionChecks_.clear();
    regions_.clear();
    if (c_.panelDataCenterRegion) c_.panelDataCenterRegion->SetVisible(false);
}

void CSchedulerWndEx::ReleaseAuthOptions() {
    authOptions_.clear();
    authIndex_ = -1;
    editedAuthId_.Empty();
}
