// The rules between the schedule-meeting window's main options: the
// meeting-ID choice and its warning, the default topic, passcode, video,
// audio and dial-in countries, recurrence, the paid-account warning and
// duration changes.
#include "meetings/schedule/CSchedulerWndEx.h"
#include "meetings/schedule/SchedulerFormUtils.h"

#include "Cmm/QumoAppPropData.h"
#include "controls/AccessibilityNames.h"
#include "custom/HookPoints.h"
#include "entry/ModuleResources.h"
#include "custom/CustomizationHooks.h"
#include <algorithm>
#include <string>

#include "host/HostRecords.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/schedule/DialInCountryTable.h"
#include "meetings/schedule/MeetingOptionTexts.h"
#include "toolkit/controls/CBuddySelectBoxUI.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"

using WideText = CSchedulerWndEx::WideText;
using namespace schedform;

namespace {

const wchar_t kPmiWarningDismissed[] = L"schedule.disablepmi.warning.notshownagain";

int UILanguage() {
    CHVPTUI* ui = GetHVPTUI();
    return ui ? ui->GetUILanguage() : 1033;
}

// The dial-in country names of the UI language, loaded once.
const DialInCountryNames& CountryNames() {
    static DialInCountryNames names;
    static bool loaded = false;
    if (!loaded) {
        loaded = true;
        IHVPTAppAPI* host = GetHostAppAPI();
        const bool regionNaming = host && host->GetRegionNamingFlag() != 0;
        LoadDialInCountryNames(GetResourceModule(), static_cast<LANGID>(UILanguage()),
                               TaiwanCountryName(regionNaming), names);
    }
    return names;
}

WideText CountryName(const WideText& code) {
    const auto& names = CountryNames().nameByCode;
    const auto found = names.find(code.GetString());
    return found == names.end() ? code : WideText(found->second.c_str());
}

}  // namespace

// ---- dispatch of "selectchanged" ----------------------------------------------------------

void CSchedulerWndEx::OnOptionSelectChanged(DuiLib::CControlUI* control) {
    if (!control) return;
    if (control == c_.chkPassword) OnPasscodeBoxChanged();
    else if (control == c_.optNewMeetingId || control == c_.optPersonalMeetingId) {
        if (static_cast<DuiLib::COptionUI*>(control)->IsSelected()) ApplyMeetingIdChoice(Selected(c_.optPersonalMeetingId));
    } else if (control == c_.chkRecurring) ApplyRecurrenceDisplay();
    else if (control == c_.optHostVideoOn || control == c_.optHostVideoOff || control == c_.optAttendeeVideoOn ||
             control == c_.optAttendeeVideoOff) {
        if (!static_cast<DuiLib::COptionUI*>(control)->IsSelected()) return;
        ShowChangeReminder(c_.reminderVideo);
        if (control == c_.optHostVideoOff && Selected(c_.optAttendeeVideoOn)) {
            Check(c_.optAttendeeVideoOff, true);
            Check(c_.optAttendeeVideoOn, false);
            StoreOptionChoice(c_.optAttendeeVideoOff);
        }
    } else if (control == c_.optAudioTelephony || control == c_.optAudioTsp || control == c_.optAudioVoip ||
               control == c_.optAudioBoth || control == c_.optAudio3rd) {
        if (static_cast<DuiLib::COptionUI*>(control)->IsSelected()) OnAudioChosen(static_cast<DuiLib::COptionUI*>(control));
    } else {
        OnAdvancedSelectChanged(control);
        // Save needs a calendar: the choice decides it.
        if (control == c_.optOutlook || control == c_.optGoogle || control == c_.optOther) ValidateForm();
    }
}

// ---- recurrence, duration and the paid-account warning ------------------------------------

void CSchedulerWndEx::ApplyRecurrenceDisplay() {
    const bool recurring = c_.chkRecurring && c_.chkRecurring->GetCheck();
    if (timePicker_) ::ShowWindow(timePicker_, recurring ? SW_HIDE : SW_SHOW);
    Show(c_.panelScheduleDate, !recurring);
    Show(c_.panelRecurringTip, recurring);
    if (recurring && !Initialising() && c_.recurringHint) AnnounceText(c_.recurringHint->GetText().GetData());
    Show(c_.comboTimeZone, !recurring);
    ShowPaidWarning(!recurring && IsPaidWarningDue());
    IHVMeetingSettings* settings = Settings();
    const bool timeOption = settings && settings->IsJoinBeforeHostTimeAvailable() && Selected(c_.optNewMeetingId) &&
                            !recurring;
    Show(c_.comboJbhTime, timeOption);
    Show(c_.jbhBeforeStart, timeOption);
    Enable(c_.jbhBeforeStart, settings && !settings->LockJoinBeforeHost());
    SetJoinBeforeHostText(timeOption);
    UpdateJoinBeforeHostAccessibility();
    if (!Initialising()) UpdateDependentOptions();
    ValidateForm();
}

bool CSchedulerWndEx::IsPaidWarningDue() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingSettings* settings = Settings();
    if (!host || host->IsPaidAccount() || noPaidWarning_ || !settings || settings->IsScheduleTipShown()) return false;
    if (!c_.comboHours || !c_.comboMinutes) return false;
    return GetDurationMinutes() > 40;
}

void CSchedulerWndEx::ShowPaidWarning(bool show) {
    if (!c_.panelWarning || c_.panelWarning->IsOwnVisible() == show) return;
    if (show) SetWarningText();
    c_.panelWarning->SetVisible(show);
    const int language = UILanguage();
    c_.panelWarning->SetFixedHeight(language == 1031 || language == 1049   ? 106
                                    : language == 2052 || language == 3076 ? 76
                                                                           : 86);
    RunHook(Hooks::SchedulerWarning, static_cast<CSchedulerWndEx*>(this));
}

void CSchedulerWndEx::UpdateDurationWarning() {
    ShowPaidWarning(IsPaidWarningDue());
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingSettings* settings = Settings();
    Show(c_.epidemicTip, host && !host->IsPaidAccount() && settings && settings->IsScheduleTipShown());
}

void CSchedulerWndEx::OnDurationChanged() {
    UpdateDurationWarning();
    UpdateDependentOptions();
}

// ---- topic and the personal meeting ID ----------------------------------------------------

void CSchedulerWndEx::SetDefaultTopic() {
    if (!c_.editTopic) return;
    IHVMeetingSettings* settings = Settings();
    if (settings && settings->IsTopicLocked()) {
        c_.editTopic->SetText(LoadResString(20145).GetString());
        c_.editTopic->SetToolTip(LoadResString(20146).GetString());
        c_.editTopic->SetEnabled(false);
        return;
    }
    WideText topic;
    GetDefaultMeetingTopic(topic);
    c_.editTopic->SetText(topic.GetString());
    c_.editTopic->SetToolTip(L"");
    c_.editTopic->SetEnabled(true);
}

bool CSchedulerWndEx::FindScheduleForUser(const WideText& userId, tagHVScheduleForUser& out) {
    IHVPTAppAPI* host = GetHostAppAPI();
    if (!host || userId.IsEmpty()) return false;
    for (int i = 0; i < host->GetScheduleForCount(); ++i)
        if (host->GetScheduleForUser(i, out) && out.hostId == userId) return true;
    return false;
}

WideText CSchedulerWndEx::ChosenScheduleForUserId() const {
    if (!c_.chkScheduleFor || !c_.chkScheduleFor->GetCheck() || !c_.comboScheduleFor) return WideText();
    return ScheduleForUserIdAt(c_.comboScheduleFor->GetCurSel());
}

WideText CSchedulerWndEx::ScheduleForUserIdAt(int index) const {
    // Each row carries its user's record as its tag.
    DuiLib::CControlUI* row = c_.comboScheduleFor && index >= 0 ? c_.comboScheduleFor->GetItemAt(index) : nullptr;
    const auto* user = row ? reinterpret_cast<const tagHVScheduleForUser*>(row->GetTag()) : nullptr;
    return user ? user->hostId : WideText();
}

void CSchedulerWndEx::UpdatePersonalIdText(const WideText& hostId) {
    IHVMeetingService* service = MeetingService();
    if (!c_.optPersonalMeetingId || !c_.vlMeetingOption || !GetHostAppAPI() || !Settings() || !service) return;
    const WideText self = GetCurrentUserId();
    const WideText user = !hostId.IsEmpty() ? hostId : ChosenScheduleForUserId();
    int64_t number = 0;
    tagHVScheduleForUser record;
    if (!user.IsEmpty() && user != self) {
        if (FindScheduleForUser(user, record)) number = record.personalMeetingNumber;
    } else {
        number = service->GetPersonalMeetingNumber();
    }
    if (c_.editTopic && c_.editTopic->IsEnabled()) {
        WideText typed(c_.editTopic->GetText().GetData());
        typed.Trim();
        WideText own;
        GetDefaultMeetingTopic(own);
        bool isDefault = typed.IsEmpty() || typed == own;
        IHVPTAppAPI* host = GetHostAppAPI();
        for (int i = 0; host && !isDefault && i < host->GetScheduleForCount(); ++i) {
            tagHVScheduleForUser other;
            WideText theirs;
            if (host->GetScheduleForUser(i, other)) GetDefaultMeetingTopicFor(other.hostId, theirs);
            isDefault = !theirs.IsEmpty() && typed == theirs;
        }
        if (isDefault) {
            WideText topic;
            if (user.IsEmpty() || user == self) GetDefaultMeetingTopic(topic);
            else GetDefaultMeetingTopicFor(user, topic);
            c_.editTopic->SetText(topic.GetString());
        }
    }
    Show(c_.optPersonalMeetingId, number > 0);
    if (number != 0) {
        WideText text;
        text.Format(LoadResString(2995).GetString(), FormatMeetingNumber(number, L"-").GetString());
        c_.optPersonalMeetingId->SetText(text.GetString());
    }
}

void CSchedulerWndEx::ApplyMeetingIdChoice(bool personal) {
    ProgrammaticChange change;
    Check(c_.optPersonalMeetingId, personal);
    Check(c_.optNewMeetingId, !personal);
    StoreOptionChoice(personal ? c_.optPersonalMeetingId : c_.optNewMeetingId);
    IHVMeetingSettings* settings = Settings();
    IHVMeetingService* service = MeetingService();
    if (settings && service) {
        if (meetingNumber_ != 0) {
            IHVMeetingItem* item = service->FindMeetingItem(meetingNumber_);
            FillFromMeetingItem(item, settings);
            if (item && !item->UsesAltMeetingNumber()) ApplyPersonalMeetingValues();
            ReMarkEditedRegions();
        } else {
            ApplyRecordingDefaults();
            ApplyAlternativeHostVisibility();
            if (c_.alternateHostBox) c_.alternateHostBox->RemoveAll();
            alternativeHosts_.clear();
            ApplyAccountDefaults(true);
            ApplyStoredChoices();
            if (personal) ApplyPersonalMeetingValues();
        }
    }
    ApplyInterpretationVisibility();
    UpdatePasscodeHelpButton();
    ValidateForm();
    SetAccSuffixOfPersonalOption(personal);
    RemoveChangeReminder();
    if (settings && settings->IsTelephonyUnavailable() && settings->IsThirdPartyAudioEnabled()) {
        for (DuiLib::COptionUI* audio : {c_.optAudioTelephony, c_.optAudioTsp, c_.optAudioBoth, c_.optAudio3rd})
            Check(audio, false);
        Check(c_.optAudioVoip, true);
        Show(c_.panelCountrySelector, false);
    }
    ShowAdvancedOptions(c_.btnLess && c_.btnLess->IsOwnVisible());
    if (DuiLib::COptionUI* chosen = personal ? c_.optPersonalMeetingId : c_.optNewMeetingId) chosen->SetFocus();
}

void CSchedulerWndEx::ApplyInterpretationVisibility() {
    // Interpretation belongs to meetings with a generated ID.
    IHVMeetingSettings* settings = Settings();
    const bool show = settings && settings->IsInterpretationAvailable() && Selected(c_.optNewMeetingId);
    Show(c_.verInterpretation, show);
    UpdateInterpreterBlock();
}

void CSchedulerWndEx::ApplyPersonalMeetingValues() {
    if (!Selected(c_.optPersonalMeetingId)) return;
    IHVMeetingSettings* settings = Settings();
    if (!c_.chkScheduleFor || !c_.chkScheduleFor->GetCheck()) {
        if (personalItem_) FillFromMeetingItem(personalItem_, settings);
        return;
    }
    // Another user's personal meeting: the service's item when it has one,
    // else asked for (the answer, 32, fills the form).
    IHVMeetingService* service = MeetingService();
    tagHVScheduleForUser user;
    if (!service || !FindScheduleForUser(ChosenScheduleForUserId(), user)) return;
    IHVMeetingItem* item = user.personalMeetingNumber ? service->FindMeetingItem(user.personalMeetingNumber) : nullptr;
    if (item) {
        FillFromMeetingItem(item, settings);
        return;
    }
    // Without a personal number there is nothing to fetch, so nothing to
    // wait for.
    if (user.personalMeetingNumber == 0) return;
    ShowScheduleForSpinner(true);
    scheduleForFetch_ = user.personalMeetingNumber;
    service->RequestMeetingByNumber(WideText(std::to_wstring(user.personalMeetingNumber).c_str()),
                                    L"RequestType_ScheduleFor");
}

void CSchedulerWndEx::UpdatePersonalIdWarning() {
    IHVMeetingService* service = MeetingService();
    IHVMeetingSettings* settings = Settings();
    if (!service || !settings || !c_.panelMeetingId || !c_.optNewMeetingId || !c_.panelPmiWarning ||
        !c_.pmiWarningText || !c_.pmiWarningClose)
        return;
    const bool noPersonalId = service->GetPersonalMeetingNumber() == 0;
    WideText dismissed;
    Cmm::GetQumoAppPropData()->ReadValue(kPmiWarningDismissed, dismissed, kSection);
    Show(c_.panelMeetingId, true);
    WideText text;
    bool closable = false;
    const WideText user = ChosenScheduleForUserId();
    tagHVScheduleForUser record;
    if (user.IsEmpty() || !FindScheduleForUser(user, record)) {
        if (settings->IsPersonalMeetingIdDisabled()) {
            Show(c_.panelMeetingId, false);
            if (meetingNumber_ != 0 && Selected(c_.optPersonalMeetingId)) text = LoadResString(2147);
            else if (meetingNumber_ == 0 && dismissed != L"true" && !noPersonalId) {
                text = LoadResString(2145);
                closable = true;
            }
        }
    } else if (record.personalMeetingNumber == 0) {
        Show(c_.panelMeetingId, false);
        if (!noPersonalId) {
            WideText name = record.firstName + L" " + record.lastName;
            name.Trim();
            if (name.IsEmpty()) {
                name = record.email;
                name.Trim();
            }
            WideText message = LoadResString(meetingNumber_ != 0 && Selected(c_.optPersonalMeetingId) ? 2148 : 2146);
            if (!name.IsEmpty() && (name[name.GetLength() - 1] == L's')) message.Replace(L"'s", L"'");
            text.Format(message.GetString(), name.GetString());
        }
    }
    if (!c_.panelMeetingId->IsOwnVisible()) {
        Check(c_.optPersonalMeetingId, false);
        Check(c_.optNewMeetingId, true);
    }
    Show(c_.panelPmiWarning, !text.IsEmpty());
    if (text.IsEmpty()) {
        FitMeetingIdPanel();
        return;
    }
    c_.pmiWarningText->SetText(text.GetString());
    Show(c_.pmiWarningClose, closable);
    // Measured in logical units, as the label lays its text out.
    RECT client = {};
    GetClientRect(&client);
    int width = c_.panelMain ? c_.panelMain->GetFixedWidth() : 0;
    if (width <= 0) width = DuiLib::CHighDpi::ToLogic(client.right - client.left, this);
    const RECT inset = c_.panelPmiWarning->GetInset();
    width -= inset.left + inset.right + (closable ? 20 : 0);
    if (c_.pmiWarningBlank) c_.pmiWarningBlank->SetFixedWidth(0);
    const int height = GetLabelTextHeight(c_.pmiWarningText, width);
    c_.pmiWarningText->SetFixedHeight(height);
    c_.panelPmiWarning->SetFixedHeight(std::max(32, height + 16));
    FitMeetingIdPanel();
}

void CSchedulerWndEx::FitMeetingIdPanel() {
    // The heading and the two choices, and the warning below them when shown.
    if (!c_.panelMeetingId) return;
    int height = 0;
    for (int i = 0; i < c_.panelMeetingId->GetCount(); ++i) {
        DuiLib::CControlUI* child = c_.panelMeetingId->GetItemAt(i);
        if (child && child->IsOwnVisible()) height += child->GetFixedHeight();
    }
    c_.panelMeetingId->SetFixedHeight(height);
}

void CSchedulerWndEx::ClosePmiWarningForGood() {
    Show(c_.panelPmiWarning, false);
    if (Selected(c_.optNewMeetingId)) Cmm::GetQumoAppPropData()->WriteValue(kPmiWarningDismissed, L"true", kSection, 0);
    UpdateDependentOptions();
}

void CSchedulerWndEx::SetAccSuffixOfPersonalOption(bool personal) {
    if (!c_.optPersonalMeetingId) return;
    if (DuiLib::CAccProxy* proxy = c_.optPersonalMeetingId->GetAccProxyObject())
        proxy->SetAccSuffixName(personal ? L"" : LoadResString(33254).GetString());
}

// ---- passcode -----------------------------------------------------------------------------

void CSchedulerWndEx::UpdatePasscodeState(IHVMeetingItem* item, bool keepCheck) {
    IHVMeetingSettings* settings = Settings();
    if (!c_.chkPassword || !c_.chkJoinBeforeHost || !c_.optPersonalMeetingId || !settings) return;
    ProgrammaticChange change;
    if (Selected(c_.optPersonalMeetingId)) {
        c_.chkPassword->SetEnabled(true);
        if (settings->PasscodeForced()) {
            if (!keepCheck) Check(c_.chkPassword, true);
            c_.chkPassword->SetEnabled(!settings->PasscodeLocked());
        } else if (settings->PasscodeRequiredByRule()) {
            if (c_.chkJoinBeforeHost->GetCheck()) {
                Check(c_.chkPassword, true);
                c_.chkPassword->SetEnabled(settings->PasscodeLockFollowsRule() && !settings->PasscodeLocked());
            }
        } else {
            if (!keepCheck) Check(c_.chkPassword, false);
            c_.chkPassword->SetEnabled(!settings->PasscodeLocked());
        }
        if (item && c_.editPwd) {
            const WideText passcode = item->GetPasscode();
            c_.editPwd->SetText(passcode.GetString());
            if (c_.chkPassword->IsEnabled())
                Check(c_.chkPassword, !passcode.IsEmpty() || (meetingNumber_ == 0 && c_.chkPassword->GetCheck()));
        }
    } else {
        const bool locked = settings->IsScheduledMeetingPasscodeLocked() != 0;
        const bool required = settings->IsScheduledMeetingPasscodeRequired() != 0;
        if (item && !keepCheck) {
            const WideText passcode = item->GetPasscode();
            if (c_.editPwd) c_.editPwd->SetText(passcode.GetString());
            Check(c_.chkPassword, (locked && required) || (!locked && !passcode.IsEmpty()));
        } else if (!item && !keepCheck && required) {
            Check(c_.chkPassword, true);
        }
        c_.chkPassword->SetEnabled(!locked);
    }
    c_.chkPassword->SetToolTip(!c_.chkPassword->IsEnabled() && c_.chkPassword->GetCheck()
                                   ? LoadResString(2103).GetString()
                                   : L"");
    ApplyPasscodeBox(false);
}

void CSchedulerWndEx::ApplyPasscodeBox(bool byUser) {
    if (!c_.chkPassword || !c_.editPwd) return;
    const bool on = c_.chkPassword->GetCheck();
    Show(c_.editPwd, on);
    c_.editPwd->SetEnabled(on);
    if (!on) Show(c_.passcodeError, false);
    if (on && c_.editPwd->GetText().IsEmpty() && Selected(c_.optNewMeetingId))
        c_.editPwd->SetText(defaultPasscode_.GetString());
    ValidateForm();
    UpdatePasscodeHelpButton();
    if (byUser) ShowChangeReminder(c_.reminderPasscode);
}

void CSchedulerWndEx::OnPasscodeBoxChanged() {
    ApplyPasscodeBox(true);
    UpdateDependentOptions();
}

void CSchedulerWndEx::OnPasscodeTextChanged() {
    if (!c_.editPwd || !personalItem_) return;
    if (personalItem_->GetPasscode() != WideText(c_.editPwd->GetText().GetData())) ShowChangeReminder(c_.reminderPasscode);
}

void CSchedulerWndEx::OnChangeReminderUndo() {
    ApplyMeetingIdChoice(Selected(c_.optPersonalMeetingId));
    RemoveChangeReminder();
    UpdateOptionBlock();
    UpdateDependentOptions();
}

// ---- audio --------------------------------------------------------------------------------

void CSchedulerWndEx::ApplyProviderLabels() {
    IHVMeetingSettings* settings = Settings();
    if (!settings) return;
    const int provider = settings->GetTspKind();
    if (c_.optAudioBoth) c_.optAudioBoth->SetText(LoadResString(provider ? 64040 : 2627).GetString());
    if (provider == 2 && c_.comboTspAccount) {
        c_.comboTspAccount->RemoveAll();
        const WideText name = meetingtext::ProviderName(settings->GetTspName());
        for (const wchar_t* suffix : {L"-1", L"-2"}) {
            auto* row = new DuiLib::CListLabelElementUI;
            row->SetText((name + suffix).GetString());
            c_.comboTspAccount->Add(row);
        }
        c_.comboTspAccount->SelectItem(0, false, false);
    }
}

void CSchedulerWndEx::RefreshAudioChoices() {
    IHVMeetingSettings* settings = Settings();
    if (!c_.vlAudioOption || !settings) return;
    ProgrammaticChange change;
    const int provider = settings->GetTspKind();
    const bool telephonyOff = settings->IsTelephonyUnavailable() != 0;
    const bool thirdParty = settings->IsThirdPartyAudioEnabled() != 0;
    if (provider == 0) {
        Show(c_.optAudioTelephony, true);
        Show(c_.optAudioBoth, true);
        Show(c_.optAudio3rd, true);
        int count = 0;
        if (!telephonyOff || thirdParty) {
            Show(c_.vlAudioOption, true);
            count = 4;
            if (!thirdParty) {
                Show(c_.optAudio3rd, false);
                Show(c_.edit3rdPartyAudio, false);
                --count;
            }
            if (telephonyOff) {
                Show(c_.optAudioTelephony, false);
                Show(c_.optAudioBoth, false);
                count -= 2;
            } else if (settings->IsBothAudioUnavailable()) {
                Show(c_.optAudioBoth, false);
                --count;
            }
        }
        Show(c_.optAudioVoip, true);
        if (telephonyOff && thirdParty) {
            for (DuiLib::COptionUI* audio : {c_.optAudioTelephony, c_.optAudioBoth, c_.optAudio3rd}) Check(audio, false);
            Check(c_.optAudioVoip, true);
            Show(c_.panelCountrySelector, false);
        }
        Show(c_.optAudioTsp, false);
        Show(c_.comboTspAccount, false);
        if (telephonyOff && !thirdParty) Show(c_.vlAudioOption, false);
        audioChoiceCount_ = count;
    } else {
        audioChoiceCount_ = 2;
        Show(c_.optAudioTelephony, false);
        Show(c_.optAudio3rd, false);
        Show(c_.optAudioTsp, true);
        Show(c_.optAudioVoip, true);
        Show(c_.optAudioBoth, settings->IsTspBothAllowed() != 0);
        Show(c_.comboTspAccount, provider == 2 && (Selected(c_.optAudioTsp) || Selected(c_.optAudioBoth)));
    }
}

void CSchedulerWndEx::OnAudioChosen(DuiLib::COptionUI* chosen) {
    ShowChangeReminder(c_.reminderAudio);
    ValidateForm();
    IHVMeetingSettings* settings = Settings();
    const int provider = settings ? settings->GetTspKind() : 0;
    bool countries = false;
    bool providerCombo = false;
    if (chosen == c_.optAudioTelephony) countries = true;
    else if (chosen == c_.optAudioTsp) providerCombo = provider == 2;
    else if (chosen == c_.optAudioBoth) {
        countries = provider == 0;
        providerCombo = provider == 2;
    }
    UpdateCountrySelector(countries);
    Show(c_.comboTspAccount, providerCombo);
    UpdateDependentOptions();
}

// ---- dial-in countries --------------------------------------------------------------------

void CSchedulerWndEx::RefreshDialInCountries() {
    IHVMeetingSettings* settings = Settings();
    if (!settings) return;
    DialInCountrySelection account;
    settings->GetDefaultDialInCountries(account);
    dialIn_ = account;
    IHVPTAppAPI* host = GetHostAppAPI();
    const WideText user = ChosenScheduleForUserId();
    tagHVScheduleForUser record;
    if (host && host->GetScheduleForCount() > 0 && !user.IsEmpty() && FindScheduleForUser(user, record) &&
        !record.dialIn.selected.empty()) {
        SchedulingFlag() = true;
        dialIn_ = record.dialIn;
        dialIn_.tollFreeAvailable = account.tollFreeAvailable;
        if (dialIn_.text.IsEmpty()) dialIn_.text = account.text;
    }
}

WideText CSchedulerWndEx::CountryDigestText(const std::vector<WideText>& codes) {
    return meetingtext::CountryDigest(codes, CountryNames().nameByCode);
}

void CSchedulerWndEx::UpdateCountrySelector(bool show) {
    IHVMeetingSettings* settings = Settings();
    if (settings && settings->IsTelephonyUnavailable()) {
        for (DuiLib::COptionUI* audio : {c_.optAudioTelephony, c_.optAudioTsp, c_.optAudioBoth, c_.optAudio3rd})
            Check(audio, false);
        Check(c_.optAudioVoip, true);
        show = false;
    }
    const WideText digest = CountryDigestText(dialIn_.selected);
    if (digest.IsEmpty()) show = false;
    Show(c_.panelCountrySelector, show);
    Show(c_.countryDigest, show);
    Show(c_.linkCountrySelect, show);
    if (c_.countryDigest) c_.countryDigest->SetText(digest.GetString());
    SetAccDisplayName(c_.linkCountrySelect, digest + L", " + LoadResString(5253));
}

void CSchedulerWndEx::OpenCountryPicker() {
    if (!IsWindow()) return;
    if (countryPicker_ && countryPicker_->IsWindow() && countryPicker_->IsWindowVisible()) {
        ::SetForegroundWindow(countryPicker_->GetHWND());
        return;
    }
    const DialInCountryNames& names = CountryNames();
    if (!countryPicker_) countryPicker_.reset(new CSelectCountries(&names.nameByCode, &names.codeByName, this));
    if (!countryPicker_->IsWindow() &&
        !countryPicker_->Create(m_hWnd, LoadResString(5254).GetString(),
                                WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU, WS_EX_WINDOWEDGE,
                                0, 0, 0, 0))
        return;
    countryPicker_->LoadSelection(dialIn_, static_cast<LANGID>(UILanguage()));
    countryPicker_->CenterWindow(m_hWnd);
    countryPicker_->ShowWindowCmd(SW_SHOW);
}

void CSchedulerWndEx::OnCountrySelectionDone(const std::vector<WideText>& codes, bool tollFree) {
    bool changed = codes.size() != dialIn_.selected.size();
    for (const WideText& code : dialIn_.selected)
        if (std::find(codes.begin(), codes.end(), code) == codes.end()) changed = true;
    if (changed) ShowChangeReminder(c_.reminderAudio);
    dialIn_.selected = codes;
    dialIn_.tollFree = tollFree ? 1 : 0;
    UpdateCountrySelector(true);
    UpdateDependentOptions();
}
