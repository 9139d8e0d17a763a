// How the schedule-meeting window fills its form: the reset for a new
// meeting, the load of a meeting to edit, the account defaults with the
// remembered choices, and a meeting item's options.
#include "meetings/schedule/CSchedulerWndEx.h"
#include "meetings/schedule/SchedulerFormUtils.h"

#include "Cmm/QumoAppPropData.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/schedule/AlternativeHostTokens.h"
#include "meetings/schedule/MeetingOptionTexts.h"
#include "toolkit/controls/CBuddySelectBoxUI.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using WideText = CSchedulerWndEx::WideText;
using namespace schedform;

namespace {


WideText Stored(const wchar_t* key) {
    WideText value;
    Cmm::GetQumoAppPropData()->ReadValue(key, value, kSection);
    return value;
}

// Sets the initialising flag for its lifetime and restores what it was.
class InitialisingScope {
public:
    InitialisingScope() : previous_(CSchedulerWndEx::Initialising()) { CSchedulerWndEx::Initialising() = true; }
    ~InitialisingScope() { CSchedulerWndEx::Initialising() = previous_; }

private:
    bool previous_;
};

}  // namespace

// ---- reset --------------------------------------------------------------------------------

void CSchedulerWndEx::ResetForm() {
    ProgrammaticChange change;
    InitialisingScope initialising;
    if (c_.scheduleTopic) c_.scheduleTopic->SetText(LoadResString(33108).GetString());
    ApplyInitialTimeZone();
    SetDefaultStart();
    if (c_.chkRecurring) c_.chkRecurring->Selected(false, false);
    ApplyRecurrenceDisplay();
    SetDefaultTopic();
    if (c_.editTopic) {
        c_.editTopic->SetFocus();
        c_.editTopic->SetSelAll();
    }
    scheduleForIndex_ = -1;
    authIndex_ = -1;
    meetingNumber_ = 0;
    lastAltHostHeight_ = 0;
    authOptionCount_ = 0;
    if (c_.btnSave) c_.btnSave->SetText(LoadResString(6063).GetString());
    if (c_.btnCancel) c_.btnCancel->SetText(LoadResString(6017).GetString());
    if (c_.alternateHostBox) {
        c_.alternateHostBox->RemoveAll();
        c_.alternateHostBox->SetFixedHeight(0);
    }
    if (c_.optNewMeetingId) c_.optNewMeetingId->SetText(LoadResString(2991).GetString());
    Enable(c_.comboMinutes, true);
    AttachPasscodeTip();
    defaultPasscode_.Empty();
    if (IHVMeetingSettings* settings = Settings()) settings->GenerateMeetingPasscode(defaultPasscode_);
    ApplyProviderLabels();
    RefreshDialInCountries();
    ApplyRecordingDefaults();
    ApplyAlternativeHostVisibility();
    alternativeHosts_.clear();
    FillScheduleForList();
    BuildRegionList();
    ApplyAccountDefaults(false);
    IHVPTAppAPI* host = GetHostAppAPI();
    const bool paid = host && host->IsPaidAccount();
    if (c_.comboHours) c_.comboHours->SelectItem(paid ? 1 : 0, false, false);
    if (c_.comboMinutes) c_.comboMinutes->SelectItem(paid ? 0 : 2, false, false);
    UpdatePersonalIdText(WideText());
    if (c_.optHostVideoOn) ApplyStoredChoices();
    FillJoinBeforeHostTimeCombo();
    RefreshPersonalMeetingItem();
    if (Selected(c_.optPersonalMeetingId)) ApplyPersonalMeetingValues();
    ShowAdvancedOptions(false);
    ResetInterpretation();
    ApplyCalendarChoice();
    UpdateOptionBlock();
    UpdateDurationWarning();
    UpdateDependentOptions();
    SetAccessibleNames();
    ValidateForm();
}

// ---- account defaults and remembered choices ----------------------------------------------

void CSchedulerWndEx::ApplyAccountDefaults(bool keepMeetingIdChoice) {
    IHVMeetingSettings* settings = Settings();
    if (!settings || !MeetingService()) return;
    Check(c_.chkPassword, false);
    if (c_.editPwd) {
        c_.editPwd->SetText(L"");
        c_.editPwd->SetEnabled(false);
    }
    Check(c_.chkJoinBeforeHost, false);
    if (!keepMeetingIdChoice) ApplyPublicEventDefaults();
    Check(c_.chkMuteUponEntry, false);

    const bool jbhLocked = settings->LockJoinBeforeHost() != 0;
    Enable(c_.chkJoinBeforeHost, !jbhLocked);
    if (!jbhLocked && Stored(L"schedulejbhchecked") == L"true") Check(c_.chkJoinBeforeHost, true);
    const bool muteLocked = settings->LockMuteUponEntry() != 0;
    Enable(c_.chkMuteUponEntry, !muteLocked);
    if (!muteLocked && Stored(L"muteuponentrychecked") == L"true") Check(c_.chkMuteUponEntry, true);
    if (!keepMeetingIdChoice) {
        bool personal = settings->UsePersonalMeetingIdByDefault() != 0;
        const WideText stored = Stored(L"schedule.usepmi.checked");
        if (!stored.IsEmpty()) personal = stored == L"true";
        if (personal && !Shown(c_.optPersonalMeetingId)) personal = false;
        Check(c_.optPersonalMeetingId, personal);
        Check(c_.optNewMeetingId, !personal);
    }
    if (c_.chkAudioWatermark) {
        const bool available = settings->IsAudioWatermarkAvailable() != 0;
        Show(c_.chkAudioWatermark, IsAudioWatermarkVisible());
        const bool forced = available && settings->ForceAudioWatermark() != 0;
        Check(c_.chkAudioWatermark, forced);
        Enable(c_.chkAudioWatermark, !forced);
    }
    const bool waitingLocked = settings->LockWaitingRoom() != 0;
    const WideText storedWaiting = Stored(L"schedule.waitingroom.checked");
    const bool waiting = storedWaiting.IsEmpty() || waitingLocked ? settings->DefaultWaitingRoom() != 0
                                                                   : storedWaiting == L"true";
    Enable(c_.chkWaitingRoom, !waitingLocked);
    Check(c_.chkWaitingRoom, waiting);
    IHVPTAppAPI* host = GetHostAppAPI();
    Show(c_.epidemicTip, !(host && host->IsPaidAccount()) && settings->IsScheduleTipShown() != 0);
    std::vector<TrackingFieldRecord> fields;
    for (int i = 0; i < settings->GetTrackingFieldCount(); ++i) {
        TrackingFieldRecord field;
        if (settings->GetTrackingField(i, field)) fields.push_back(field);
    }
    RebuildTrackingRows(fields);
    RefreshAuthViews();
}

void CSchedulerWndEx::ApplyStoredChoices() {
    if (!c_.optHostVideoOn || !c_.optHostVideoOff || !c_.optAttendeeVideoOn || !c_.optAttendeeVideoOff ||
        !c_.optAudioTelephony || !c_.optAudioVoip || !c_.optAudioBoth || !c_.chkJoinBeforeHost || !c_.chkMuteUponEntry)
        return;
    const WideText hostVideo = Stored(L"com.schedule.video.host");
    const WideText attendeeVideo = Stored(L"com.schedule.video.attendee");
    IHVMeetingSettings* settings = Settings();
    // A locked side keeps what it shows: no remembered choice moves it.
    const bool hostLocked = settings && settings->LockHostVideo();
    const bool attendeeLocked = settings && settings->LockAttendeeVideo();
    bool hostOff = hostVideo == L"true";
    bool attendeeOff = attendeeVideo == L"true";
    if (hostVideo.IsEmpty() && attendeeVideo.IsEmpty())
        hostOff = attendeeOff = Stored(L"selectedmeetingtype") == L"Web Meeting";
    if (!hostLocked) {
        Check(c_.optHostVideoOn, !hostOff);
        Check(c_.optHostVideoOff, hostOff);
    }
    if (!attendeeLocked) {
        Check(c_.optAttendeeVideoOn, !attendeeOff);
        Check(c_.optAttendeeVideoOff, attendeeOff);
    }
    if (!settings) return;
    const int provider = settings->GetTspKind();
    if (settings->IsPasscodeOnByDefault()) {
        Check(c_.chkPassword, true);
        if (c_.editPwd) {
            c_.editPwd->SetVisible(true);
            c_.editPwd->SetEnabled(true);
            c_.editPwd->SetText(defaultPasscode_.GetString());
        }
    }
    const bool audioLocked = settings->LockAudio() != 0;
    for (DuiLib::COptionUI* audio : {c_.optAudioTelephony, c_.optAudioTsp, c_.optAudioVoip, c_.optAudioBoth, c_.optAudio3rd})
        Enable(audio, !audioLocked);
    WideText audioChoice = Stored(L"com.schedule.audio.option");
    if (audioChoice == L"3rdParty" && !settings->IsThirdPartyAudioEnabled()) audioChoice = L"all";

    ApplyVideoDefault(c_.optHostVideoOn, c_.optHostVideoOff, settings->LockHostVideo() != 0,
                      settings->DefaultHostVideoOff() != 0, settings->DefaultHostVideoOn() != 0, hostVideo);
    ApplyVideoDefault(c_.optAttendeeVideoOn, c_.optAttendeeVideoOff, settings->LockAttendeeVideo() != 0,
                      settings->DefaultAttendeeVideoOff() != 0, settings->DefaultAttendeeVideoOn() != 0, attendeeVideo);

    DuiLib::COptionUI* telephony = provider == 1 || provider == 2 ? c_.optAudioTsp : c_.optAudioTelephony;
    DuiLib::COptionUI* chosen = nullptr;
    if (settings->DefaultTelephony()) chosen = telephony;
    else if (settings->DefaultBoth()) chosen = c_.optAudioBoth;
    else if (settings->DefaultVoip()) chosen = c_.optAudioVoip;
    else if (settings->DefaultThirdParty() && Shown(c_.optAudio3rd)) chosen = c_.optAudio3rd;
    else if (!audioLocked) {
        if (audioChoice == L"all" || audioChoice.IsEmpty()) chosen = c_.optAudioBoth;
        else if (audioChoice == L"telephony") chosen = telephony;
        else if (audioChoice == L"voip") chosen = c_.optAudioVoip;
        else if (audioChoice == L"3rdParty") chosen = c_.optAudio3rd;
    }
    if (chosen) {
        for (DuiLib::COptionUI* audio : {c_.optAudioTelephony, c_.optAudioTsp, c_.optAudioVoip, c_.optAudioBoth, c_.optAudio3rd})
            Check(audio, audio == chosen);
    }
    RefreshScheduleForState();
    const bool telephonyOrBoth = Selected(c_.optAudioTelephony) || Selected(c_.optAudioBoth);
    UpdateCountrySelector(telephonyOrBoth && provider == 0);
    if (provider == 2 && c_.comboTspAccount) {
        const int index = Cmm::GetQumoAppPropData()->ReadInt(L"schedule.tsp.seleindex", -1, kSection);
        if (index >= 0 && index < c_.comboTspAccount->GetCount()) c_.comboTspAccount->SelectItem(index, false, false);
        Show(c_.comboTspAccount, Selected(c_.optAudioTsp) || Selected(c_.optAudioBoth));
    } else {
        Show(c_.comboTspAccount, false);
    }
    if (settings->DefaultJoinBeforeHost()) Check(c_.chkJoinBeforeHost, true);
    if (c_.edit3rdPartyAudio) c_.edit3rdPartyAudio->SetText(settings->GetThirdPartyAudioText().GetString());
    if (settings->DefaultMuteUponEntry()) Check(c_.chkMuteUponEntry, true);
    if (!Selected(c_.optPersonalMeetingId)) UpdatePasscodeState(nullptr);
    LoadAuthentication();
    Check(c_.chkAdditionalDcRegions, settings->IsDataCenterSelectionOnByDefault() != 0);
}

void CSchedulerWndEx::ApplyVideoDefault(DuiLib::COptionUI* on, DuiLib::COptionUI* off, bool locked, bool defaultOff,
                                        bool defaultOn, const WideText& stored) {
    Enable(on, !locked);
    Enable(off, !locked);
    bool videoOff = false;
    if (defaultOff) videoOff = true;
    else if (defaultOn) videoOff = false;
    else if (locked) return;
    else if (!stored.IsEmpty()) videoOff = stored == L"true";
    Check(on, !videoOff);
    Check(off, videoOff);
}

// ---- the edit form ------------------------------------------------------------------------

void CSchedulerWndEx::LoadMeetingForEdit(int64_t number) {
    IHVMeetingService* service = MeetingService();
    IHVMeetingSettings* settings = Settings();
    if (!IsWindow() || !GetHostAppAPI() || !service || !settings) return;
    ProgrammaticChange change;
    InitialisingScope initialising;
    meetingNumber_ = number;
    IHVMeetingItem* item = service->FindMeetingItem(number);
    if (!item) return;
    if (number != 0 && !item->UsesAltMeetingNumber() && c_.optNewMeetingId) {
        WideText text;
        text.Format(LoadResString(2994).GetString(), FormatMeetingNumber(number, L"-").GetString());
        c_.optNewMeetingId->SetText(text.GetString());
    }
    if (c_.scheduleTopic) c_.scheduleTopic->SetText(LoadResString(3019).GetString());
    if (c_.editTopic && c_.editTopic->IsEnabled()) c_.editTopic->SetText(item->GetTopic().GetString());
    if (c_.chkRecurring) c_.chkRecurring->Selected(item->GetMeetingType() == 3, false);
    ApplyRecurrenceDisplay();
    SelectTimeZone(FindTimeZoneIndex(item->GetTimeZoneId(), false));
    UpdateTimeZoneComboWidth();
    ShowItemStart(item);
    const WideText hostId = item->GetHostId();
    if (hostId != GetCurrentUserId()) {
        if (c_.scheduleForName) c_.scheduleForName->SetText(item->GetHostName().GetString());
        Check(c_.chkScheduleFor, true);
        SelectScheduleForUser(hostId);
    }
    const bool personal = item->UsesAltMeetingNumber() != 0;
    Check(c_.optPersonalMeetingId, personal);
    Check(c_.optNewMeetingId, !personal);
    UpdatePersonalIdText(hostId);
    if (c_.chkAddToPublicEvent && !settings->IsPublicEventLocked()) {
        const bool added = item->IsAddedToPublicEvent() != 0;
        Check(c_.chkAddToPublicEvent, added);
        Show(c_.publicEventLink, added && Shown(c_.panelPublicEvent));
    }
    IHVMeetingItem* applied = personal && hostId == GetCurrentUserId() && personalItem_ ? personalItem_ : item;
    FillFromMeetingItem(applied, settings);
    if (c_.btnSave) c_.btnSave->SetText(LoadResString(6075).GetString());
    ValidateForm();
    UpdateOptionBlock();
    UpdateDurationWarning();
    UpdateDependentOptions();
    ShowAdvancedOptions(false);
}

void CSchedulerWndEx::ShowItemStart(IHVMeetingItem* item) {
    const time_t start = static_cast<time_t>(item->GetStartTime());
    struct tm utc = {};
    gmtime_s(&utc, &start);
    struct tm local = utc;
    if (timeZoneIndex_ >= 0 && timeZoneIndex_ < static_cast<int>(timeZones_.size()))
        UtcToZoneLocal(utc, timeZones_[timeZoneIndex_], local);
    SetDurationMinutes(item->GetDurationMinutes());
    ApplyDurationRule();
    SYSTEMTIME shown = {};
    shown.wYear = static_cast<WORD>(local.tm_year + 1900);
    shown.wMonth = static_cast<WORD>(local.tm_mon + 1);
    shown.wDay = static_cast<WORD>(local.tm_mday);
    shown.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    shown.wHour = static_cast<WORD>(local.tm_hour);
    shown.wMinute = static_cast<WORD>(local.tm_min);
    SetStartLocal(shown);
}

void CSchedulerWndEx::SelectScheduleForUser(const WideText& userId) {
    if (!c_.comboScheduleFor) return;
    for (int i = 0; i < c_.comboScheduleFor->GetCount(); ++i) {
        if (!userId.IsEmpty() && ScheduleForUserIdAt(i) == userId) {
            c_.comboScheduleFor->SelectItem(i, false, false);
            scheduleForIndex_ = i;
            return;
        }
    }
}

// ---- a meeting item's options -------------------------------------------------------------

void CSchedulerWndEx::FillFromMeetingItem(IHVMeetingItem* item, IHVMeetingSettings* settings) {
    if (!item || !settings) return;
    ProgrammaticChange change;
    if (c_.chkJoinBeforeHost && !settings->LockJoinBeforeHost()) Check(c_.chkJoinBeforeHost, item->IsJoinBeforeHost() != 0);
    if (c_.comboJbhTime && !item->SkipsMeetingOptions())
        c_.comboJbhTime->SelectItem(JoinBeforeHostIndexForMinutes(item->GetJoinBeforeHostMinutes() < 0
                                                                      ? 0
                                                                      : item->GetJoinBeforeHostMinutes()),
                                    false, false);
    if (!settings->LockMuteUponEntry()) Check(c_.chkMuteUponEntry, item->IsMuteUponEntry() != 0);
    if (!settings->LockWaitingRoom())
        Check(c_.chkWaitingRoom, item->HasWaitingRoomSetting() ? item->IsWaitingRoom() != 0
                                                               : settings->DefaultWaitingRoom() != 0);
    if (!settings->LockHostVideo()) {
        Check(c_.optHostVideoOn, !item->IsHostVideoOff());
        Check(c_.optHostVideoOff, item->IsHostVideoOff() != 0);
    }
    if (!settings->LockAttendeeVideo()) {
        Check(c_.optAttendeeVideoOn, !item->IsAttendeeVideoOff());
        Check(c_.optAttendeeVideoOff, item->IsAttendeeVideoOff() != 0);
    }
    Check(c_.chkHostInChina, item->IsHostInChina() != 0);
    FillAuthFromItem(item, settings);
    if (c_.chkAudioWatermark) {
        Show(c_.chkAudioWatermark, IsAudioWatermarkVisible());
        if (!(settings->IsAudioWatermarkAvailable() && settings->ForceAudioWatermark()))
            Check(c_.chkAudioWatermark, item->IsAudioWatermark() != 0);
    }
    RefreshAuthViews();
    FillAudioFromItem(item, settings);
    FillCountriesFromItem(item, settings);
    UpdatePasscodeState(item);
    std::vector<TrackingFieldRecord> fields;
    item->GetTrackingFields(fields);
    RebuildTrackingRows(fields);
    if (!settings->LockAutoRecord()) {
        Check(c_.chkAutoRecord, item->IsLocalAutoRecord() || item->IsCloudAutoRecord());
        Check(c_.optLocalRecord, !item->IsCloudAutoRecord());
        Check(c_.optCloudRecord, item->IsCloudAutoRecord() != 0);
        ApplyRecordingVisibility();
    }
    BuildRegionList();
    std::vector<WideText> regions;
    item->GetDataCenterRegions(regions);
    for (size_t i = 0; i < regionChecks_.size() && i < regions_.size(); ++i)
        for (const WideText& code : regions)
            if (code == regions_[i].code && regionChecks_[i]) regionChecks_[i]->Selected(true, false);
    if (c_.chkAdditionalDcRegions) {
        Check(c_.chkAdditionalDcRegions, item->IsAdditionalDataCenters() != 0);
        if (c_.chkAdditionalDcRegions->GetCheck()) Show(c_.panelUncheckedDcList, true);
    }
    std::vector<AltHostRecord> hosts;
    item->GetAlternativeHosts(hosts);
    alternativeHosts_.clear();
    std::vector<WideText> emails;
    for (const AltHostRecord& host : hosts) {
        alternativeHosts_.push_back(host.email);
        emails.push_back(host.email);
    }
    if (c_.alternateHostBox) {
        c_.alternateHostBox->RemoveAll();
        AddAlternativeHostTokens(c_.alternateHostBox, emails, this, GetPaintManager());
    }
    if (c_.chkInterpretation) {
        Check(c_.chkInterpretation, item->IsInterpretationEnabled() != 0);
        FillInterpretersFromItem(item);
    }
}

void CSchedulerWndEx::FillAuthFromItem(IHVMeetingItem* item, IHVMeetingSettings* settings) {
    if (!c_.chkAuthUserJoin) return;
    const bool locked = settings->LockAuth() != 0;
    if (!locked) Check(c_.chkAuthUserJoin, item->IsOnlyAuthenticatedUsers() != 0);
    if (!c_.chkAuthUserJoin->GetCheck()) return;
    MeetingAuthProfile profile;
    item->GetAuthProfile(profile);
    if (profile.id.IsEmpty()) return;
    const int comboCount = c_.comboAuthList ? c_.comboAuthList->GetCount() : 0;
    if (static_cast<int>(authOptions_.size()) > authOptionCount_ && comboCount == static_cast<int>(authOptions_.size())) {
        authOptions_.pop_back();
        if (c_.comboAuthList) c_.comboAuthList->RemoveAt(comboCount - 1);
    }
    for (size_t i = 0; i < authOptions_.size(); ++i) {
        SchedulerAuthOption& option = authOptions_[i];
        const bool match = option.kind == 0 ? profile.type == 0 : option.id.CompareNoCase(profile.id) == 0;
        if (!match) continue;
        if (option.kind == 0) profile.id = option.id;
        authIndex_ = static_cast<int>(i);
        if (c_.comboAuthList && static_cast<int>(i) < c_.comboAuthList->GetCount())
            c_.comboAuthList->SelectItem(static_cast<int>(i), false, false);
        if (!locked && option.kind == 1) option.domains = profile.domains;
        return;
    }
    authOptions_.push_back({profile.id, profile.name, profile.type, profile.domains});
    authIndex_ = static_cast<int>(authOptions_.size()) - 1;
    editedAuthId_ = profile.id;
    if (c_.comboAuthList) {
        auto* row = new DuiLib::CListLabelElementUI;
        row->SetText(profile.name.GetString());
        c_.comboAuthList->Add(row);
        c_.comboAuthList->SelectItem(c_.comboAuthList->GetCount() - 1, false, false);
    }
    if (authOptions_.size() > 1) {
        c_.chkAuthUserJoin->SetText(LoadResString(5231).GetString());
        c_.chkAuthUserJoin->SetToolTip(L"");
    }
}

void CSchedulerWndEx::FillAudioFromItem(IHVMeetingItem* item, IHVMeetingSettings* settings) {
    const int provider = settings->GetTspKind();
    const bool locked = settings->LockAudio() != 0;
    auto select = [this](DuiLib::COptionUI* chosen) {
        for (DuiLib::COptionUI* audio : {c_.optAudioTelephony, c_.optAudioTsp, c_.optAudioVoip, c_.optAudioBoth, c_.optAudio3rd})
            Check(audio, audio == chosen);
    };
    if (!locked) {
        const bool telephonyOnly = item->IsTelephonyOnly() != 0;
        const bool computerOnly = item->IsComputerAudioOnly() != 0;
        if (provider == 1 || provider == 2) {
            select(telephonyOnly ? c_.optAudioTsp : computerOnly ? c_.optAudioVoip : c_.optAudioBoth);
        } else if (item->IsThirdPartyAudio() && settings->IsThirdPartyAudioEnabled()) {
            select(c_.optAudio3rd);
        } else {
            select(telephonyOnly ? c_.optAudioTelephony : computerOnly ? c_.optAudioVoip : c_.optAudioBoth);
        }
    }
    if (provider == 2 && c_.comboTspAccount) {
        const int index = meetingtext::TspAccountIndex(item->GetTspAccount());
        if (index >= 0 && index < c_.comboTspAccount->GetCount()) c_.comboTspAccount->SelectItem(index, false, false);
    }
    if (!locked && c_.edit3rdPartyAudio) {
        WideText info;
        if (item->GetHostId() != GetCurrentUserId()) info = item->GetThirdPartyAudioInfo();
        if (info.IsEmpty()) info = settings->GetThirdPartyAudioText();
        c_.edit3rdPartyAudio->SetText(info.GetString());
    }
}

void CSchedulerWndEx::FillCountriesFromItem(IHVMeetingItem* item, IHVMeetingSettings* settings) {
    const bool show = (Selected(c_.optAudioTelephony) || Selected(c_.optAudioBoth)) && settings->GetTspKind() == 0;
    RefreshDialInCountries();
    DialInCountrySelection countries;
    item->GetDialInCountries(countries);
    const bool personalOrSkipped = item->UsesAltMeetingNumber() || item->SkipsMeetingOptions();
    if ((personalOrSkipped && show) || (!personalOrSkipped && !countries.selected.empty())) {
        dialIn_.selected = countries.selected;
        dialIn_.tollFree = countries.tollFree;
    }
    UpdateCountrySelector(show);
}

// ---- tracking fields ----------------------------------------------------------------------

void CSchedulerWndEx::FreeTrackingRows() {
    // A reminder shown in a row goes with it.
    if (changeReminder_)
        for (TrackingFieldRow* row : trackingRows_)
            if (row && IsChangeReminderIn(row->rowLayout)) RemoveChangeReminder();
    for (TrackingFieldRow* row : trackingRows_) {
        if (!row) continue;
        if (c_.panelTracking) RemoveTrackingFieldRow(*row);
        delete row;
    }
    trackingRows_.clear();
    if (trackingSpacer_ && c_.panelTracking) c_.panelTracking->Remove(trackingSpacer_);
    trackingSpacer_ = nullptr;
}

void CSchedulerWndEx::RebuildTrackingRows(const std::vector<TrackingFieldRecord>& records) {
    FreeTrackingRows();
    if (!c_.panelTracking) return;
    for (const TrackingFieldRecord& record : records) {
        auto* row = new TrackingFieldRow;
        BuildTrackingFieldRow(*row, c_.panelTracking, record);
        trackingRows_.push_back(row);
    }
    // A little air after the last row.
    if (trackingRows_.empty()) return;
    trackingSpacer_ = new DuiLib::CControlUI;
    trackingSpacer_->SetFixedHeight(kTrackingSpacerHeight);
    c_.panelTracking->Add(trackingSpacer_);
}
