// The schedule-meeting window's controls: binding layout 215, the time
// picker, the duration and time-zone combos, the start date and time.
#include "meetings/schedule/CSchedulerWndEx.h"
#include "meetings/schedule/ScheduleTimeZone.h"

#include <commctrl.h>

#include <algorithm>
#include <array>
#include <ctime>

#include "Cmm/CmmAppContext.h"
#include "Cmm/CmmConvert.h"
#include "Cmm/QumoAppPropData.h"
#include "chat/page/FindNamedControl.h"
#include "controls/AccessibilityNames.h"
#include "ptui/CHVPTUI.h"
#include "strings/ResourceStrings.h"
#include "toolkit/controls/CBuddyOrGroupSelectHandler.h"
#include "toolkit/controls/CBuddySelectBoxUI.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UITextUtils.h"

using WideText = CSchedulerWndEx::WideText;

namespace {

constexpr int kDurationHourStrings[2] = {2996, 2997};  // one hour, hours
constexpr int kMinuteStrings[2] = {3000, 2998};        // 0, other values
constexpr int kMinuteValues[4] = {0, 15, 30, 45};
// The passcode edit takes the printable ASCII characters but the blank.
constexpr int kFirstPasscodeChar = 33;
constexpr int kLastPasscodeChar = 126;

void SetControlText(DuiLib::CControlUI* control, int stringId) {
    if (control) control->SetText(LoadResString(stringId).GetString());
}

WideText DurationItem(int value, int stringId) {
    WideText text;
    text.Format(L"%d %s", value, LoadResString(stringId).GetString());
    return text;
}

int LeadingNumber(const DuiLib::CDuiString& text, int fallback) {
    const wchar_t* p = text.GetData();
    if (!p || *p < L'0' || *p > L'9') return fallback;
    return _wtoi(p);
}

SYSTEMTIME ToSystemTime(const struct tm& t) {
    SYSTEMTIME s = {};
    s.wYear = static_cast<WORD>(t.tm_year + 1900);
    s.wMonth = static_cast<WORD>(t.tm_mon + 1);
    s.wDay = static_cast<WORD>(t.tm_mday);
    s.wDayOfWeek = static_cast<WORD>(t.tm_wday);
    s.wHour = static_cast<WORD>(t.tm_hour);
    s.wMinute = static_cast<WORD>(t.tm_min);
    s.wSecond = static_cast<WORD>(t.tm_sec);
    return s;
}

struct tm ToTm(const SYSTEMTIME& s) {
    struct tm t = {};
    t.tm_year = s.wYear - 1900;
    t.tm_mon = s.wMonth - 1;
    t.tm_mday = s.wDay;
    t.tm_hour = s.wHour;
    t.tm_min = s.wMinute;
    t.tm_sec = s.wSecond;
    t.tm_isdst = 0;
    return t;
}

struct tm UtcNow() {
    const time_t now = ::time(nullptr);
    struct tm t = {};
    gmtime_s(&t, &now);
    return t;
}

}  // namespace

// ---- binding ------------------------------------------------------------------------------

void CSchedulerWndEx::BindControls() {
    const NamedControlSlot slots[] = {
        {c_.panelMain, L"panel_main"}, {c_.panelEditInfo, L"panel_editinfo"}, {c_.scheduleTopic, L"schedule_topic"},
        {c_.epidemicTip, L"schedule_epidemic_tip"}, {c_.panelSaveCancel, L"panel_schedule_and_cancel"},
        {c_.btnSave, L"btn_save"}, {c_.btnCancel, L"btn_cancel"}, {c_.panelScheduleWithPmi, L"panel_schedulewithpmi"},
        {c_.reminderPasscode, L"panel_meetingpassword_change_reminder"},
        {c_.reminderVideo, L"panel_video_change_reminder"}, {c_.reminderAudio, L"panel_audio_change_reminder"},
        {c_.reminderJoinBeforeHost, L"panel_joinbeforehost_reminder"},
        {c_.reminderMuteUponEntry, L"panel_muteuponentry_reminder"},
        {c_.reminderSignedInUser, L"panel_signedinuser_reminder"},
        {c_.reminderAudioWatermark, L"panel_audiowatermark_reminder"},
        {c_.reminderHostInChina, L"panel_hostinchina_reminder"}, {c_.reminderAutoRecord, L"panel_auto_record_reminder"},
        {c_.reminderAlternateHost, L"panel_alternatehost_reminder"},
        {c_.reminderWaitingRoom, L"panel_waitingroom_reminder"}, {c_.topicTitle, L"lb_topicTitle"},
        {c_.editTopic, L"edit_topic"}, {c_.whenTitle, L"lb_vedio_topic"}, {c_.panelScheduleDate, L"panel_scheduledate"},
        {c_.dateStartTitle, L"lb_dateStartTitle"}, {c_.calendar, L"calendar_start_date"},
        {c_.startTimeHost, L"win_startTime"}, {c_.durationTitle, L"lb_dateDurationTitle"},
        {c_.comboHours, L"combo_hours"}, {c_.comboMinutes, L"combo_minutes"},
        {c_.chkRecurring, L"chk_recurringMeeting"}, {c_.panelRecurringTip, L"panel_recurringtip"},
        {c_.recurringHint, L"lb_recurringMeetingHint"}, {c_.comboTimeZone, L"combo_timeZone"},
        {c_.vlCalendar, L"vl_calendar"}, {c_.panelScheduleFor, L"panel_schedulefor"},
        {c_.chkScheduleFor, L"chk_schedulefor"}, {c_.scheduleForName, L"lb_scheduleforname"},
        {c_.comboScheduleFor, L"combo_schedulefor"}, {c_.scheduleForSpinner, L"schedulefor_gif_waiting"},
        {c_.panelMeetingId, L"panel_meetingid"}, {c_.meetingIdTitle, L"lb_meetingid_topic"},
        {c_.optNewMeetingId, L"radiobtn_newmeetingid"}, {c_.optPersonalMeetingId, L"radiobtn_personalmeetingid"},
        {c_.panelPmiWarning, L"panel_disablepmi_warning"}, {c_.pmiWarningBlank, L"ctl_disablepmi_blank"},
        {c_.pmiWarningClose, L"icon_disablepmi_warning_close"}, {c_.pmiWarningText, L"lb_disablepmi_warning"},
        {c_.passcodeTitle, L"lb_meetingpassword_topic"}, {c_.chkPassword, L"chk_password"},
        {c_.editPwd, L"edit_pwd"}, {c_.btnPasswordHelp, L"btn_passwordhelp"}, {c_.passcodeError, L"lb_pwderr_info"},
        {c_.hostVideoTitle, L"lb_videooptionhosttitle"}, {c_.optHostVideoOn, L"radiobtn_hostvideoon"},
        {c_.optHostVideoOff, L"radiobtn_hostvideooff"}, {c_.attendeeVideoTitle, L"lb_videooptionattendeetitle"},
        {c_.optAttendeeVideoOn, L"radiobtn_attendeevideoon"}, {c_.optAttendeeVideoOff, L"radiobtn_attendeevideooff"},
        {c_.vlAudioOption, L"vl_audio_option"}, {c_.audioTitle, L"lb_audio_topic"}, {c_.audioLayout, L"audioLayout"},
        {c_.audioOneLineLayout, L"audioOneLineLayout"}, {c_.optAudioTelephony, L"radiobtn_audio_telephony"},
        {c_.optAudioTsp, L"radiobtn_audio_tsp"}, {c_.optAudioVoip, L"radiobtn_audio_voip"},
        {c_.optAudioBoth, L"radiobtn_audio_both"}, {c_.optAudio3rd, L"radiobtn_audio_3rd"},
        {c_.edit3rdPartyAudio, L"edit_3rdPartyAudio"}, {c_.comboTspAccount, L"combo_tspaccount"},
        {c_.panelCountrySelector, L"panel_country_selector"}, {c_.countryDigest, L"country_digest"},
        {c_.linkCountrySelect, L"link_country_select"}, {c_.vlMeetingOption, L"vl_meeting_option"},
        {c_.meetingOptionTitle, L"lb_meeting_option_topic"}, {c_.panelJbh, L"panel_jbh"},
        {c_.chkJoinBeforeHost, L"chk_joinbeforehost"}, {c_.comboJbhTime, L"combo_jbhtime"},
        {c_.jbhBeforeStart, L"lb_jhbbeforestart"}, {c_.panelPublicEvent, L"panel_publicevent"},
        {c_.chkAddToPublicEvent, L"chk_addtopublicevent"}, {c_.publicEventLink, L"lb_publiceventlink"},
        {c_.chkWaitingRoom, L"chk_waitingroom"}, {c_.chkMuteUponEntry, L"chk_muteuponentry"},
        {c_.chkHostInChina, L"chk_hostinchina"}, {c_.chkAuthUserJoin, L"chk_authuserjoin"},
        {c_.comboAuthList, L"combo_authlist"}, {c_.panelDomainEditor, L"panel_domain_editor"},
        {c_.domainDigest, L"domain_digest"}, {c_.linkDomainEdit, L"link_domain_edit"},
        {c_.panelAuthDeletedError, L"panel_auth_deleted_error"}, {c_.authDeletedErrorText, L"text_auth_deleted_error"},
        {c_.chkAudioWatermark, L"chk_audiowatermark"}, {c_.panelAutoRecord, L"panel_auto_record"},
        {c_.chkAutoRecord, L"chk_auto_record"}, {c_.optLocalRecord, L"radiobtn_local_record"},
        {c_.optCloudRecord, L"radiobtn_cloud_record"}, {c_.panelDataCenterRegion, L"panel_data_center_region"},
        {c_.chkAdditionalDcRegions, L"chk_additional_dc_regions"}, {c_.panelUncheckedDcList, L"panel_unchecked_dc_list"},
        {c_.panelDcListLeft, L"panel_dc_list_left"}, {c_.panelDcListRight, L"panel_dc_list_right"},
        {c_.dcCheckNote, L"lb_check_dc_note"}, {c_.panelAlternateHost, L"panel_alternatehost"},
        {c_.alternateHostTitle, L"lb_alternatehost"}, {c_.alternateHostBox, L"selectedbox_alternatehost"},
        {c_.panelTracking, L"panel_tracking"}, {c_.btnMore, L"btn_more"}, {c_.btnLess, L"btn_less"},
        {c_.calendarTitle, L"lb_calendar_topic"}, {c_.optOutlook, L"radiobtn_outlook"},
        {c_.optGoogle, L"radiobtn_google"}, {c_.optOther, L"radiobtn_other"}, {c_.panelWarning, L"panel_warning"},
        {c_.warningText, L"lb_warningTxt"}, {c_.chkWarningNotShow, L"chk_warningNotShow"},
        {c_.verInterpretation, L"ver_interpretation"}, {c_.interpretationTitle, L"lb_interpretation"},
        {c_.chkInterpretation, L"chk_interpretation"}, {c_.listInterpretation, L"list_interpretation"},
        {c_.btnAddInterpreter, L"btn_add_interpreter"}};
    FindNamedControls(this, slots);
    ApplyControlTexts();
}

void CSchedulerWndEx::ApplyControlTexts() {
    const std::pair<DuiLib::CControlUI*, int> texts[] = {
        {c_.scheduleTopic, 33108}, {c_.epidemicTip, 2109}, {c_.btnSave, 6063}, {c_.btnCancel, 6017},
        {c_.topicTitle, 2509}, {c_.whenTitle, 33109}, {c_.dateStartTitle, 2568}, {c_.durationTitle, 2569},
        {c_.chkRecurring, 2573}, {c_.recurringHint, 2574}, {c_.chkScheduleFor, 2575}, {c_.meetingIdTitle, 2990},
        {c_.optNewMeetingId, 2991}, {c_.passcodeTitle, 2992}, {c_.chkPassword, 5206}, {c_.passcodeError, 2111},
        {c_.hostVideoTitle, 2502}, {c_.optHostVideoOn, 2623}, {c_.optHostVideoOff, 2624},
        {c_.attendeeVideoTitle, 2621}, {c_.optAttendeeVideoOn, 2623}, {c_.optAttendeeVideoOff, 2624},
        {c_.audioTitle, 33110}, {c_.optAudioTelephony, 2625}, {c_.optAudioTsp, 2625}, {c_.optAudioVoip, 2626},
        {c_.optAudioBoth, 2627}, {c_.optAudio3rd, 2719}, {c_.meetingOptionTitle, 33111},
        {c_.chkJoinBeforeHost, 5207}, {c_.chkAddToPublicEvent, 5232}, {c_.chkWaitingRoom, 20144},
        {c_.chkMuteUponEntry, 5343}, {c_.chkHostInChina, 5211}, {c_.chkAuthUserJoin, 5231},
        {c_.chkAudioWatermark, 5235}, {c_.chkAutoRecord, 5334}, {c_.optLocalRecord, 5337},
        {c_.optCloudRecord, 5338}, {c_.chkAdditionalDcRegions, 3024}, {c_.dcCheckNote, 3025},
        {c_.alternateHostTitle, 5340}, {c_.btnMore, 2903}, {c_.btnLess, 2903}, {c_.calendarTitle, 33112},
        {c_.optOutlook, 2577}, {c_.optGoogle, 2578}, {c_.optOther, 2579}, {c_.chkWarningNotShow, 64021},
        {c_.interpretationTitle, 9200}, {c_.chkInterpretation, 33269}, {c_.btnAddInterpreter, 9215}};
    for (const auto& text : texts) SetControlText(text.first, text.second);

    if (c_.editTopic) {
        c_.editTopic->SetMaxChar(200);
        c_.editTopic->SetAttribute(L"textchangeevent", L"true");
    }
    if (c_.editPwd) {
        c_.editPwd->SetPromptText(LoadResString(2589).GetString());
        WideText valid;
        for (int ch = kFirstPasscodeChar; ch <= kLastPasscodeChar; ++ch) valid += static_cast<wchar_t>(ch);
        c_.editPwd->SetValidChars(valid.GetString());
    }
    if (c_.edit3rdPartyAudio) c_.edit3rdPartyAudio->SetPromptText(LoadResString(2721).GetString());
    if (c_.linkCountrySelect) {
        WideText link;
        link.Format(L"{f 1}{a}%s{/a}{/f}", LoadResString(5253).GetString());
        c_.linkCountrySelect->SetText(link.GetString());
    }
    if (c_.jbhBeforeStart) {
        const WideText full = LoadResString(5238);
        const int at = full.FindIndex(L"%1");
        c_.jbhBeforeStart->SetText(at >= 0 ? full.Mid(at + 2).GetString() : L"");
    }
    if (c_.calendar) {
        c_.calendar->SetObserver(this);
        const std::pair<const wchar_t*, int> attributes[] = {
            {L"icon_prefix_day", 64062},   {L"icon_prefix_year", 64057}, {L"icon_prefix_month", 64058},
            {L"icon_next_tooltip", 64060}, {L"icon_prev_tooltip", 64059}, {L"icon_today_tooltip", 64061}};
        for (const auto& attribute : attributes)
            c_.calendar->SetAttribute(attribute.first, LoadResString(attribute.second).GetString());
    }
    if (c_.durationTitle) ApplyEllipsisTooltip(c_.durationTitle);
    if (c_.alternateHostBox) {
        c_.alternateHostBox->SetHintText(LoadResString(5341));
        c_.alternateHostBox->heightFollower = c_.alternateHostBox;  // grows with its rows
        c_.alternateHostBox->followWithOwner = false;
        if (altHostHandler_) {
            altHostHandler_->mode = 6;  // e-mail addresses
            altHostHandler_->MaxVisibleRows(4);
            altHostHandler_->Attach(c_.alternateHostBox);
        }
    }
    if (c_.startTimeHost) c_.startTimeHost->OnSize += DuiLib::MakeDelegate(this, &CSchedulerWndEx::OnTimeHostSize);
}

// ---- the time picker ----------------------------------------------------------------------

void CSchedulerWndEx::BuildTimePickerFont() {
    if (timePickerFont_) ::DeleteObject(timePickerFont_);
    LOGFONTW font = {};
    font.lfHeight = -15;
    font.lfWeight = 400;
    font.lfCharSet = 1;
    const WideText face = GetDefaultUIFontFace();
    wcsncpy_s(font.lfFaceName, face.GetString(), _TRUNCATE);
    timePickerFont_ = DuiLib::CHighDpi::CreateFontIndirectHdpi(&font, this);
}

void CSchedulerWndEx::CreateTimePicker() {
    if (timePicker_ && ::IsWindow(timePicker_)) return;
    INITCOMMONCONTROLSEX init = {sizeof(init), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&init);
    timePicker_ = ::CreateWindowExW(0, DATETIMEPICK_CLASSW, L"", 0x50010009, 0, 0, 0, 0, m_hWnd,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(kTimePickerId)), nullptr, nullptr);
    if (!timePicker_) return;
    if (timePickerFont_) ::SendMessageW(timePicker_, WM_SETFONT, reinterpret_cast<WPARAM>(timePickerFont_), TRUE);
    ApplyTimePickerFormat();
    PlaceTimePicker();
}

void CSchedulerWndEx::ApplyTimePickerFormat() {
    if (timePicker_) DateTime_SetFormat(timePicker_, IsLocale24HourClock() ? L"H:mm" : L"hh:mm tt");
}

bool CSchedulerWndEx::OnTimeHostSize(void*) {
    PlaceTimePicker();
    return true;
}

void CSchedulerWndEx::PlaceTimePicker() {
    if (!timePicker_ || !c_.startTimeHost) return;
    const RECT pos = c_.startTimeHost->GetPos();
    const bool shown = c_.startTimeHost->IsVisible() && pos.right > pos.left;
    ::SetWindowPos(timePicker_, nullptr, pos.left, pos.top, pos.right - pos.left, pos.bottom - pos.top,
                   SWP_NOZORDER | SWP_NOACTIVATE | (shown ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
}

// ---- duration -----------------------------------------------------------------------------

void CSchedulerWndEx::FillDurationCombos() {
    if (c_.comboHours) {
        c_.comboHours->RemoveAll();
        for (int hours = 0; hours <= 24; ++hours) {
            auto* item = new DuiLib::CListLabelElementUI;
            item->SetText(DurationItem(hours, kDurationHourStrings[hours < 2 ? 0 : 1]).GetString());
            c_.comboHours->Add(item);
        }
        c_.comboHours->SelectItem(1, false, false);
    }
    if (c_.comboMinutes) {
        c_.comboMinutes->RemoveAll();
        for (int minutes : kMinuteValues) {
            auto* item = new DuiLib::CListLabelElementUI;
            item->SetText(DurationItem(minutes, kMinuteStrings[minutes == 0 ? 0 : 1]).GetString());
            c_.comboMinutes->Add(item);
        }
        c_.comboMinutes->SelectItem(0, false, false);
    }
}

int CSchedulerWndEx::GetDurationMinutes() {
    if (!c_.calendar || !timePicker_ || !c_.comboHours || !c_.comboMinutes) return -1;
    return LeadingNumber(c_.comboHours->GetText(), 1) * 60 + LeadingNumber(c_.comboMinutes->GetText(), 0);
}

void CSchedulerWndEx::SetDurationMinutes(int minutes) {
    int hours = std::max(0, std::min(24, minutes / 60));
    int quarter = minutes >= 0 ? (minutes % 60) / 15 * 15 : 0;
    if (minutes / 60 > 24) quarter = 0;  // capped at 24 hours: nothing beyond
    if (hours == 0 && quarter == 0) quarter = 15;
    if (c_.comboHours) c_.comboHours->SelectItem(hours, false, false);
    if (c_.comboMinutes) c_.comboMinutes->SelectItem(quarter / 15, false, false);
}

void CSchedulerWndEx::ApplyDurationRule() {
    if (!c_.comboHours || !c_.comboMinutes) return;
    if (c_.comboHours->GetCurSel() == 24) {
        c_.comboMinutes->SelectItem(0, false, false);
        c_.comboMinutes->SetEnabled(false);
    } else {
        c_.comboMinutes->SetEnabled(true);
    }
}

// ---- time zones ---------------------------------------------------------------------------

void CSchedulerWndEx::LoadTimeZoneList() {
    CHVPTUI* ui = GetHVPTUI();
    const int language = ui ? ui->GetUILanguage() : 1033;
    timeZones_.clear();
    BuildTimeZoneList(GetTimeZoneRuleMap(), timeZones_, TimeZoneListIdForLanguage(static_cast<LANGID>(language)));
    timeZoneIndex_ = 0;
}

void CSchedulerWndEx::FillTimeZoneCombo() {
    if (!c_.comboTimeZone) return;
    c_.comboTimeZone->RemoveAll();
    const WideText prefix = LoadResString(2572);
    int widest = 0;
    for (const TimeZoneEntry& entry : timeZones_) {
        auto* row = new DuiLib::CListComboLabelElementUI;
        row->SetText(entry.displayText.c_str());
        row->SetUserData(entry.key.c_str());
        row->SetComboText((prefix + L" " + entry.name.c_str()).GetString());
        c_.comboTimeZone->Add(row);
        // The row's text as drawn (list rows measure only their height).
        widest = std::max(widest, static_cast<int>(MeasureUIText(12, entry.displayText.c_str(), 1000, this).cx));
    }
    c_.comboTimeZone->SetDropBoxSize({std::max(280, std::min(360, widest + 35)), 250});
}

WideText CSchedulerWndEx::GetSelectedTimeZoneKey() const {
    if (timeZoneIndex_ < 0 || timeZoneIndex_ >= static_cast<int>(timeZones_.size())) return WideText();
    return WideText(timeZones_[timeZoneIndex_].key.c_str());
}

int CSchedulerWndEx::FindTimeZoneIndex(const WideText& key, bool sameOffset) {
    int current = 0, standard = 0;
    ComputerUtcOffsets(current, standard);
    computerUtcOffset_ = current;
    return FindTimeZoneIndexIn(timeZones_, key.GetString(), sameOffset, current, standard);
}

void CSchedulerWndEx::SelectTimeZone(int index) {
    if (index < 0 || index >= static_cast<int>(timeZones_.size())) index = 0;
    timeZoneIndex_ = index;
    if (c_.comboTimeZone && index < c_.comboTimeZone->GetCount()) c_.comboTimeZone->SelectItem(index, false, false);
}

void CSchedulerWndEx::ApplyInitialTimeZone() {
    WideText key = Cmm::GetCurrentTimeZoneOfQUMO();
    if (key.IsEmpty()) Cmm::GetQumoAppPropData()->ReadValue(L"schedule.timezone.default", key, L"PT");
    SelectTimeZone(FindTimeZoneIndex(key, true));
    UpdateCalendarRange();
    UpdateTimeZoneComboWidth();
}

void CSchedulerWndEx::UpdateTimeZoneComboWidth() {
    if (!c_.comboTimeZone || !GetPaintManager()) return;
    const int sel = c_.comboTimeZone->GetCurSel();
    auto* row = sel >= 0 ? static_cast<DuiLib::CListComboLabelElementUI*>(
                               c_.comboTimeZone->GetItemAt(sel)->GetInterface(L"ListComboLabelElement"))
                         : nullptr;
    if (!row) return;
    const SIZE text = MeasureUIText(12, row->GetComboText().GetData(), 9999, this);
    c_.comboTimeZone->SetFixedWidth(text.cx + 42);
}

void CSchedulerWndEx::OnTimeZoneChanged() {
    if (!c_.comboTimeZone) return;
    const int next = c_.comboTimeZone->GetCurSel();
    if (next < 0 || next >= static_cast<int>(timeZones_.size()) || next == timeZoneIndex_) {
        UpdateTimeZoneComboWidth();
        return;
    }
    struct tm shown = ToTm(GetShownStart());
    struct tm utc = {};
    if (timeZoneIndex_ >= 0 && timeZoneIndex_ < static_cast<int>(timeZones_.size()))
        ZoneLocalToUtc(shown, timeZones_[timeZoneIndex_], utc);
    else
        utc = shown;
    struct tm local = {};
    UtcToZoneLocal(utc, timeZones_[next], local);
    timeZoneIndex_ = next;
    SetStartLocal(ToSystemTime(local));
    UpdateTimeZoneComboWidth();
}

// ---- start date and time ------------------------------------------------------------------

SYSTEMTIME CSchedulerWndEx::GetShownStart() const {
    SYSTEMTIME start = {};
    if (c_.calendar) start = c_.calendar->GetDate();
    SYSTEMTIME clock = {};
    if (timePicker_ && DateTime_GetSystemtime(timePicker_, &clock) == GDT_VALID) {
        start.wHour = clock.wHour;
        start.wMinute = clock.wMinute;
    }
    start.wSecond = 0;
    start.wMilliseconds = 0;
    return start;
}

void CSchedulerWndEx::SetDefaultStart() {
    struct tm utc = UtcNow();
    struct tm local = utc;
    if (timeZoneIndex_ >= 0 && timeZoneIndex_ < static_cast<int>(timeZones_.size()))
        UtcToZoneLocal(utc, timeZones_[timeZoneIndex_], local);
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_hour += 1;
    local.tm_isdst = 0;
    const time_t normal = _mkgmtime(&local);  // carries the hour into the next day
    gmtime_s(&local, &normal);
    SetStartLocal(ToSystemTime(local));
}

void CSchedulerWndEx::SetStartLocal(const SYSTEMTIME& local) {
    UpdateCalendarRange();
    if (c_.calendar) c_.calendar->SetDate(local);
    if (timePicker_) {
        SYSTEMTIME clock = local;
        DateTime_SetSystemtime(timePicker_, GDT_VALID, &clock);
        ApplyTimePickerFormat();
    }
}

void CSchedulerWndEx::UpdateCalendarRange() {
    // From today in the selected zone to 1 January a hundred years on: the
    // days the calendar's page offers.
    struct tm utc = UtcNow();
    struct tm today = utc;
    if (timeZoneIndex_ >= 0 && timeZoneIndex_ < static_cast<int>(timeZones_.size()))
        UtcToZoneLocal(utc, timeZones_[timeZoneIndex_], today);
    rangeFirst_ = ToSystemTime(today);
    rangeFirst_.wHour = rangeFirst_.wMinute = rangeFirst_.wSecond = 0;
    rangeLast_ = {};
    rangeLast_.wYear = static_cast<WORD>(rangeFirst_.wYear + 100);
    rangeLast_.wMonth = 1;
    rangeLast_.wDay = 1;
    if (c_.calendar) c_.calendar->SetRange(rangeFirst_, rangeLast_);
}

int64_t CSchedulerWndEx::GetStartTimeUtc() {
    struct tm shown = ToTm(GetShownStart());
    struct tm utc = shown;
    if (timeZoneIndex_ >= 0 && timeZoneIndex_ < static_cast<int>(timeZones_.size()))
        ZoneLocalToUtc(shown, timeZones_[timeZoneIndex_], utc);
    return static_cast<int64_t>(_mkgmtime(&utc));
}
