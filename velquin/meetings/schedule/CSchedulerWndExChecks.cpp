// The schedule-meeting window's sizing, input checks and accessible names.
#include "meetings/schedule/CSchedulerWndEx.h"
#include "meetings/schedule/SchedulerFormUtils.h"

#include <commctrl.h>

#include <algorithm>
#include <cwchar>
#include <regex>

#include "Cmm/CmmAppContext.h"
#include "controls/AccessibilityNames.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "toolkit/controls/CBuddySelectBoxUI.h"
#include "utils/UITextUtils.h"

using WideText = CSchedulerWndEx::WideText;
using namespace schedform;

namespace {
constexpr int kAltHostLineHeight = 36;
constexpr int kAltHostWidth = 340;
constexpr int kTrackingRowHeight = 48;
constexpr int kReminderHeight = 65;
}  // namespace

namespace {

int Fixed(const DuiLib::CControlUI* control) {
    return control ? control->GetFixedHeight() : 0;
}

WideText Trimmed(const DuiLib::CDuiString& text) {
    WideText out(text.GetData());
    out.Trim();
    return out;
}

WideText TextOf(const DuiLib::CControlUI* control) {
    return control ? WideText(control->GetText().GetData()) : WideText();
}

}  // namespace

// ---- dependent options and the window height ----------------------------------------------

void CSchedulerWndEx::UpdateDependentOptions() {
    if (!IsWindow()) return;
    Show(c_.edit3rdPartyAudio, Selected(c_.optAudio3rd));
    SizeAudioBlock();
    if (c_.editPwd && c_.chkPassword) {
        const bool on = c_.chkPassword->GetCheck();
        Show(c_.editPwd, on);
        c_.editPwd->SetEnabled(on);
    }
    int sum = 0;
    if (c_.panelEditInfo) {
        for (int i = 0; i < c_.panelEditInfo->GetCount(); ++i) {
            DuiLib::CControlUI* child = c_.panelEditInfo->GetItemAt(i);
            if (!child || !child->IsOwnVisible() || child->IsFloat()) continue;
            const RECT padding = child->GetPadding();
            sum += Fixed(child) + padding.top + padding.bottom;
        }
        c_.panelEditInfo->SetFixedHeight(sum);
    }
    int content = sum;
    if (Shown(c_.epidemicTip)) content += Fixed(c_.epidemicTip);
    content += Fixed(c_.scheduleTopic) + Fixed(c_.panelSaveCancel);
    FitWindowHeight(content);
    if (c_.alternateHostBox) c_.alternateHostBox->SetFixedWidth(kAltHostWidth);
    FitWidthToContent();
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CSchedulerWndEx::FitWindowHeight(int contentHeight) {
    RECT window = {};
    if (!IsWindow() || !GetWindowRectHdpi(&window)) return;
    RECT work = {};
    if (!DuiLib::CHighDpi::GetNearScreenRectByRectHdpi(window, &work, true, this)) return;
    RECT next = window;
    // Every height here is logical: the cap is the same share of the screen
    // at any scale.
    if (contentHeight < 1) {
        if (window.bottom - window.top <= work.bottom - work.top) return;
        next.top = work.top;
        next.bottom = work.bottom;
        if (work.bottom - work.top > kMaxWindowHeight) next.bottom = next.top + kMaxWindowHeight;
    } else {
        RECT needed = {0, 0, 0, contentHeight};
        DuiLib::CHighDpi::AdjustWindowRectExHdpi(&needed, GetStyle(), FALSE, GetExStyle(), this);
        const int height = needed.bottom - needed.top;
        if (work.bottom - work.top < std::min(height, static_cast<int>(kMaxWindowHeight))) {
            next.top = work.top;
            next.bottom = work.bottom;
        } else {
            next.bottom = next.top + height;
            if (next.top < work.top) {
                next.top = work.top;
                next.bottom = work.top + height;
            }
        }
        if (next.bottom - next.top > kMaxWindowHeight) next.bottom = next.top + kMaxWindowHeight;
    }
    // The form refits after every option it changes: a height that stays
    // costs no window move.
    if (::EqualRect(&next, &window)) return;
    SetWindowPosHdpi(next, nullptr, SWP_NOZORDER | SWP_NOOWNERZORDER);
}

void CSchedulerWndEx::SizeAudioBlock() {
    const int count = audioChoiceCount_;
    if (count <= 0 || !c_.audioLayout || !c_.audioOneLineLayout) return;
    DuiLib::COptionUI* sized[] = {c_.optAudioTelephony, c_.optAudioTsp, c_.optAudioVoip, c_.optAudioBoth};
    PlaceAudioChoices(count < 4);
    if (count < 4) {
        for (int i = 0; i < c_.audioOneLineLayout->GetCount(); ++i)
            if (DuiLib::CControlUI* child = c_.audioOneLineLayout->GetItemAt(i)) child->SetFixedWidth(0);
        for (DuiLib::COptionUI* option : sized)
            if (option) option->SetAutoCalcWidth(true);
        c_.audioOneLineLayout->NeedUpdate();
    } else {
        c_.audioLayout->SetItemSize({0, 0});
        c_.audioLayout->SetColumns(2);
        c_.audioLayout->SetFixedHeight(60);
        for (DuiLib::COptionUI* option : {c_.optAudioVoip, c_.optAudioBoth, c_.optAudio3rd, c_.optAudioTelephony})
            if (option) {
                option->SetAutoCalcWidth(false);
                option->SetFixedWidth(120);
            }
    }
    if (Shown(c_.comboTspAccount) && c_.comboTspAccount->GetCount() > 0) {
        // The first item's text as drawn (the rows themselves measure only
        // their height).
        DuiLib::CControlUI* first = c_.comboTspAccount->GetItemAt(0);
        const int width = MeasureUIText(12, first->GetText().GetData(), 1000, this).cx + 30;
        c_.comboTspAccount->SetFixedWidth(width);
        if (c_.comboTspAccount->GetCount() > 1) c_.comboTspAccount->GetItemAt(1)->SetFixedWidth(width);
    }
    if (c_.vlAudioOption) {
        int height = 68;
        if (Shown(c_.edit3rdPartyAudio)) height += 84;
        if (Shown(c_.panelCountrySelector)) height += 30;
        if (count == 4) height += 30;
        if (Shown(c_.comboTspAccount)) height += 30;
        c_.vlAudioOption->SetFixedHeight(height);
    }
}

void CSchedulerWndEx::PlaceAudioChoices(bool oneLine) {
    // Fewer than four choices sit on one line; four fill the two-column tile.
    DuiLib::CContainerUI* from = oneLine ? static_cast<DuiLib::CContainerUI*>(c_.audioLayout) : c_.audioOneLineLayout;
    DuiLib::CContainerUI* to = oneLine ? c_.audioOneLineLayout : static_cast<DuiLib::CContainerUI*>(c_.audioLayout);
    for (DuiLib::COptionUI* option :
         {c_.optAudioTelephony, c_.optAudioTsp, c_.optAudioVoip, c_.optAudioBoth, c_.optAudio3rd}) {
        if (!option || option->GetParent() != from) continue;
        from->Remove(option, true);
        to->Add(option);
    }
    c_.audioOneLineLayout->SetVisible(oneLine);
    if (oneLine) {
        c_.audioLayout->SetColumns(1);
        c_.audioLayout->SetFixedHeight(30);
    }
}

void CSchedulerWndEx::UpdateOptionBlock() {
    if (!c_.vlMeetingOption) return;
    int total = 0;
    for (DuiLib::CControlUI* line : std::initializer_list<DuiLib::CControlUI*>{
             c_.panelPublicEvent, c_.chkJoinBeforeHost, c_.chkWaitingRoom, c_.chkMuteUponEntry})
        if (Shown(line)) total += 30;
    if (Shown(c_.chkScheduleFor)) total += Fixed(c_.panelScheduleFor);
    if (Shown(c_.chkHostInChina)) total += 30;
    if (Shown(c_.chkAuthUserJoin)) total += 30;
    if (Shown(c_.comboAuthList)) total += Fixed(c_.comboAuthList);
    if (Shown(c_.panelDomainEditor)) total += Fixed(c_.panelDomainEditor);
    if (Shown(c_.panelAuthDeletedError)) total += Fixed(c_.panelAuthDeletedError);
    if (Shown(c_.chkAutoRecord)) total += 30;
    if (Shown(c_.panelAutoRecord)) total += 30;
    if (Shown(c_.chkAudioWatermark)) total += 30;
    for (DuiLib::CControlUI* reminder : std::initializer_list<DuiLib::CControlUI*>{
             c_.reminderJoinBeforeHost, c_.reminderMuteUponEntry, c_.reminderSignedInUser, c_.reminderHostInChina,
             c_.reminderAutoRecord, c_.reminderAlternateHost, c_.reminderWaitingRoom})
        if (Shown(reminder)) {
            total += 65;
            break;
        }
    if (c_.panelDataCenterRegion) {
        int regions = 0;
        if (Shown(c_.chkAdditionalDcRegions)) regions += Fixed(c_.chkAdditionalDcRegions);
        if (Shown(c_.panelUncheckedDcList)) regions += Fixed(c_.panelUncheckedDcList);
        if (Shown(c_.dcCheckNote)) regions += Fixed(c_.dcCheckNote);
        c_.panelDataCenterRegion->SetFixedHeight(regions);
        if (Shown(c_.panelDataCenterRegion)) total += regions;  // a hidden panel takes no room
    }
    int boxHeight = 0;
    if (c_.alternateHostBox) {
        // The box measures its rows at its own width (it follows its own
        // height); an empty box still shows one line.
        boxHeight = std::max(kAltHostLineHeight,
                             static_cast<int>(c_.alternateHostBox->EstimateSize({kAltHostWidth, 600}, false).cy));
        c_.alternateHostBox->SetFixedHeight(boxHeight);
    }
    if (c_.panelAlternateHost) {
        c_.panelAlternateHost->SetFixedHeight(boxHeight + 24);
        if (Shown(c_.panelAlternateHost)) total += boxHeight + 24;
    }
    int tracking = 0;
    for (const TrackingFieldRow* row : trackingRows_) {
        if (!row) continue;
        if (IsTrackingFieldRowShown(*row)) tracking += kTrackingRowHeight;
        // A row showing the change reminder grows by the reminder's height.
        const bool reminded = IsChangeReminderIn(row->rowLayout);
        if (reminded) tracking += kReminderHeight;
        if (row->rowLayout) row->rowLayout->SetFixedHeight(kTrackingRowHeight + (reminded ? kReminderHeight : 0));
    }
    // Whatever else the panel shows after the rows (a spacer) takes its
    // own height too.
    if (c_.panelTracking) {
        for (int i = 0; i < c_.panelTracking->GetCount(); ++i) {
            DuiLib::CControlUI* child = c_.panelTracking->GetItemAt(i);
            const bool row = std::any_of(trackingRows_.begin(), trackingRows_.end(),
                                         [child](const TrackingFieldRow* r) { return r && r->rowLayout == child; });
            if (!row && Shown(child)) tracking += child->GetFixedHeight();
        }
        c_.panelTracking->SetFixedHeight(tracking);
    }
    total += tracking;
    c_.vlMeetingOption->SetFixedHeight(total + 48);
    if (boxHeight != lastAltHostHeight_) {
        const int growth = boxHeight - lastAltHostHeight_;
        lastAltHostHeight_ = boxHeight;
        UpdateDependentOptions();
        if (c_.panelMain && growth > 0) {
            SIZE pos = c_.panelMain->GetScrollPos();
            pos.cy += growth;
            c_.panelMain->SetScrollPos(pos);
        }
    }
}

// ---- checks -------------------------------------------------------------------------------

void CSchedulerWndEx::ValidateForm() {
    if (!c_.optOutlook || !c_.optGoogle || !c_.optOther || !c_.editTopic || !c_.chkPassword || !c_.editPwd) return;
    bool valid = Selected(c_.optOutlook) || Selected(c_.optGoogle) || Selected(c_.optOther);
    valid = !Trimmed(c_.editTopic->GetText()).IsEmpty() && valid;
    valid = ValidatePasscode() && valid;
    if (Selected(c_.optAudio3rd)) valid = c_.edit3rdPartyAudio && !Trimmed(c_.edit3rdPartyAudio->GetText()).IsEmpty() && valid;
    for (const TrackingFieldRow* row : trackingRows_)
        if (row && !IsTrackingFieldRowValid(*row)) valid = false;
    IHVPTAppAPI* host = GetHostAppAPI();
    if (host && host->IsPaidAccount() && c_.alternateHostBox) {
        const WideText typed = c_.alternateHostBox->GetInputText();
        int start = 0;
        while (start <= typed.GetLength()) {
            int end = typed.FindIndex(L";", start);
            if (end < 0) end = typed.GetLength();
            WideText part = typed.Mid(start, end - start);
            part.Trim();
            if (!part.IsEmpty() && !IsValidEmailAddress(part)) valid = false;
            start = end + 1;
        }
    }
    if (c_.comboScheduleFor && c_.chkScheduleFor) c_.comboScheduleFor->SetEnabled(c_.chkScheduleFor->GetCheck());
    if (c_.btnSave) c_.btnSave->SetEnabled(valid);
}

bool CSchedulerWndEx::ValidatePasscode() {
    IHVMeetingSettings* settings = Settings();
    if (!c_.chkPassword || !c_.editPwd || !c_.passcodeError || !settings) return false;
    if (!c_.chkPassword->GetCheck()) return true;
    const bool rules = settings->HasPasscodeRules() != 0;
    const WideText text = Trimmed(c_.editPwd->GetText());
    bool result = false;
    if (!text.IsEmpty()) {
        uint64_t failed = 0;
        int status = 0;
        result = !rules || settings->IsPasscodeValid(text, failed, status) != 0;
    }
    if (c_.editPwd->IsFocused() && rules && !result) return result;
    const bool show = rules && !result;
    const bool wasShown = c_.passcodeError->IsOwnVisible();
    c_.passcodeError->SetVisible(show);
    if (show && !wasShown) UpdateDependentOptions();
    return result;
}

bool CSchedulerWndEx::CheckDataCenterSelection() {
    if (!c_.chkAdditionalDcRegions || !c_.dcCheckNote) return false;
    const bool checked = c_.chkAdditionalDcRegions->GetCheck();
    c_.dcCheckNote->SetVisible(checked);
    bool result = true;
    if (checked && !regionChecks_.empty()) {
        result = std::any_of(regionChecks_.begin(), regionChecks_.end(),
                             [](DuiLib::CCheckBoxUI* box) { return box && box->GetCheck(); });
        if (result) c_.dcCheckNote->SetVisible(false);
    } else if (!checked) {
        c_.dcCheckNote->SetVisible(false);
    }
    UpdateOptionBlock();
    UpdateDependentOptions();
    return result;
}

// ---- passcode help ------------------------------------------------------------------------

void CSchedulerWndEx::UpdatePasscodeHelpButton() {
    if (!c_.btnPasswordHelp) return;
    bool show = false;
    if (c_.chkPassword && c_.editPwd && c_.chkPassword->GetCheck()) {
        const DuiLib::CDuiString text = c_.editPwd->GetText();
        for (const wchar_t* p = text.GetData(); p && *p; ++p)
            if (*p < L'0' || *p > L'9') show = true;
    }
    c_.btnPasswordHelp->SetVisible(show);
}

// ---- accessible names ---------------------------------------------------------------------

void CSchedulerWndEx::SetAccessibleNames() {
    SetAccPrefixName(c_.editTopic, TextOf(c_.topicTitle));
    SetAccPrefixName(c_.optNewMeetingId, TextOf(c_.meetingIdTitle));
    SetAccPrefixName(c_.optPersonalMeetingId, TextOf(c_.meetingIdTitle));
    SetAccPrefixName(c_.editPwd, TextOf(c_.chkPassword));
    const WideText hostVideo = TextOf(c_.whenTitle) + TextOf(c_.hostVideoTitle);
    const WideText attendeeVideo = TextOf(c_.whenTitle) + TextOf(c_.attendeeVideoTitle);
    SetAccPrefixName(c_.optHostVideoOn, hostVideo);
    SetAccPrefixName(c_.optHostVideoOff, hostVideo);
    SetAccPrefixName(c_.optAttendeeVideoOn, attendeeVideo);
    SetAccPrefixName(c_.optAttendeeVideoOff, attendeeVideo);
    for (DuiLib::CControlUI* audio : std::initializer_list<DuiLib::CControlUI*>{
             c_.optAudioTelephony, c_.optAudioTsp, c_.optAudioVoip, c_.optAudioBoth, c_.optAudio3rd, c_.comboTspAccount})
        SetAccPrefixName(audio, TextOf(c_.audioTitle));
    for (DuiLib::CControlUI* calendar : std::initializer_list<DuiLib::CControlUI*>{c_.optOutlook, c_.optGoogle, c_.optOther})
        SetAccPrefixName(calendar, TextOf(c_.calendarTitle));
    SetAccPrefixName(c_.edit3rdPartyAudio, LoadResString(2721));
    SetAccPrefixName(c_.comboTimeZone, LoadResString(2572));
    SetAccPrefixName(c_.calendar, LoadResString(2567) + LoadResString(2568));
    SetAccPrefixName(c_.comboScheduleFor, LoadResString(2575));
    SetAccPrefixName(c_.btnPasswordHelp, LoadResString(8666));
    SetAccPrefixName(c_.comboAuthList, TextOf(c_.chkAuthUserJoin));
    SetAccPrefixName(c_.linkDomainEdit, TextOf(c_.domainDigest));
    SetAccPrefixName(c_.pmiWarningClose, LoadResString(6029));
    if (c_.alternateHostBox && c_.alternateHostBox->GetInput())
        SetAccPrefixName(c_.alternateHostBox->GetInput(), TextOf(c_.alternateHostTitle));
    // The calendar's name (with its date and time) is asked for: "query_acc_name".
    SetAccDisplayName(c_.comboHours, LoadResString(20456));
    SetAccDisplayName(c_.comboMinutes, LoadResString(20457));
    SetAccDisplayName(c_.btnMore, LoadResString(63005));
    SetAccDisplayName(c_.btnLess, LoadResString(63006));
    SetWarningText();  // with its accessible name
    UpdateJoinBeforeHostAccessibility();
}

void CSchedulerWndEx::UpdateJoinBeforeHostAccessibility() {
    if (!c_.chkJoinBeforeHost) return;
    if (Shown(c_.comboJbhTime)) {
        SetAccSuffixName(c_.chkJoinBeforeHost, TextOf(c_.comboJbhTime) + TextOf(c_.jbhBeforeStart));
        SetAccPrefixName(c_.comboJbhTime, TextOf(c_.chkJoinBeforeHost));
        SetAccSuffixName(c_.comboJbhTime, TextOf(c_.jbhBeforeStart));
    } else {
        SetAccSuffixName(c_.chkJoinBeforeHost, WideText());
    }
}

WideText CSchedulerWndEx::AccessibleNameFor(DuiLib::CControlUI* control) {
    WideText name;
    if (control == c_.calendar && c_.calendar) {
        const SYSTEMTIME start = GetShownStart();
        WideText when;
        FormatAccessibleDateTime(start, start, when);
        name = LoadResString(20454) + when;
    } else if (control == c_.durationTitle && c_.durationTitle) {
        const int minutes = std::max(0, GetDurationMinutes());
        const int hours = minutes / 60;
        const int rest = minutes % 60;
        WideText duration;
        duration.Format(L"%d %s, %d %s", hours, LoadResString(hours < 2 ? 2996 : 2997).GetString(), rest,
                        LoadResString(rest == 0 ? 3000 : 2998).GetString());
        name = TextOf(c_.durationTitle) + L"," + duration;
    }
    return name;
}

void CSchedulerWndEx::OnQueryAccName(DuiLib::TNotifyUI& msg) {
    const WideText name = AccessibleNameFor(msg.pSender);
    auto* buffer = reinterpret_cast<wchar_t*>(msg.lParam);
    const size_t capacity = static_cast<size_t>(msg.wParam);
    // The buffer holds `capacity` characters with the terminator: never more.
    if (name.IsEmpty() || !buffer || capacity == 0) return;
    wcsncpy_s(buffer, capacity, name.GetString(), _TRUNCATE);
}

void CSchedulerWndEx::SetWarningText() {
    if (!c_.warningText) return;
    MeetingUpgradeInfo upgrade;
    if (IHVMeetingSettings* settings = Settings()) settings->GetUpgradeInfo(upgrade);
    WideText pattern = LoadResString(64017);
    pattern.Replace(L"{a %s}", L"{a %s}{c #0D6BDE}");
    pattern.Replace(L"{/a}", L"{/c}{/a}");
    WideText text;
    text.Format(pattern.GetString(), upgrade.link.GetString());
    c_.warningText->SetText(text.GetString());
    static const std::wregex kMarkup(L"\\{[^\\{\\}]+\\}");
    const std::wstring plain = std::regex_replace(std::wstring(text.GetString()), kMarkup, L"");
    SetAccDisplayName(c_.warningText, WideText(plain.c_str()) + LoadResString(64100));
}
