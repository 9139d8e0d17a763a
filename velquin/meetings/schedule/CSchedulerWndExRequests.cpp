// The schedule-meeting window's requests: "btn_save" checks the form,
// remembers its choices, fills a meeting item of the host field by field and
// sends it as a new meeting or as the changes of the edited one.
#include "meetings/schedule/CSchedulerWndEx.h"
#include "meetings/schedule/SchedulerFormUtils.h"

#include <cstdio>

#include "host/HostServices.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "meetings/schedule/AlternativeHostTokens.h"
#include "meetings/schedule/CSchedulerWaitingWndEx.h"
#include "notify/CEditDomainsWnd.h"
#include "registry/PTUIAccessors.h"
#include "windows/CPTAccNotifyWnd.h"

using WideText = CSchedulerWndEx::WideText;
using namespace schedform;

namespace {

bool Checked(const DuiLib::CCheckBoxUI* box) { return box && const_cast<DuiLib::CCheckBoxUI*>(box)->GetCheck(); }

bool VisibleWindow(CQUIWindowBaseImpl* window) { return window && window->IsWindow() && window->IsWindowVisible(); }

WideText TextOf(DuiLib::CControlUI* control) {
    return control ? WideText(control->GetText().GetData()) : WideText();
}

WideText NumberText(int64_t number) {
    wchar_t text[32];
    std::swprintf(text, 32, L"%lld", static_cast<long long>(number));
    return text;
}

// The message the waiting window shows when an item cannot be made.
constexpr const wchar_t* kNoItemText = L"Error 1.";
constexpr const wchar_t* kMeetingGoneText = L"Error. This meeting doesn't exist.";

}  // namespace

void CSchedulerWndEx::OnScheduleClicked() {
    if (countryPicker_ && VisibleWindow(countryPicker_.get())) {
        ::SetWindowPos(countryPicker_->GetHWND(), nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
        return;
    }
    // A request in flight keeps its waiting window up: a second press does nothing.
    if (VisibleWindow(waitingWnd_)) return;
    if (editDomainsWnd_ && editDomainsWnd_->IsVisible()) {
        editDomainsWnd_->Activate();
        return;
    }
    if (!ValidateInterpreters()) return;
    if (!CheckDataCenterSelection()) {
        AnnounceText(TextOf(c_.dcCheckNote).GetString());
        return;
    }
    if (!ValidatePasscode()) return;
    noPaidWarning_ = Checked(c_.chkWarningNotShow) && c_.chkWarningNotShow->IsVisible();
    StoreChoicesOnSave();
    if (meetingNumber_ != 0) SendEditRequest();
    else SendScheduleRequest();
}

void CSchedulerWndEx::SendScheduleRequest() {
    IHVMeetingService* service = MeetingService();
    if (!IsWindow() || !GetHostAppAPI() || !service || !Settings()) return;
    ShowWaitingWindow(true, false);
    IHVMeetingItem* item = service->CreateMeetingItem(0, 0);
    if (!item) {
        if (waitingWnd_) waitingWnd_->ShowErrorText(kNoItemText);
        return;
    }
    WideText scheduleForId;
    FillRequestItem(item, false, scheduleForId);
    // In flight from here: a service may answer inside the call.
    const int code = static_cast<int>(NotifyCode::MeetingScheduled);
    pendingRequest_ = code;
    const int sent = service->ScheduleMeeting(item, GetSelectedTimeZoneKey(), scheduleForId, WideText(), 0);
    service->ReleaseMeetingItem(item);
    if (!sent) OnRequestNotSent(code);
}

void CSchedulerWndEx::SendEditRequest() {
    IHVMeetingService* service = MeetingService();
    if (!IsWindow() || !GetHostAppAPI() || !service || !Settings()) return;
    ShowWaitingWindow(true, true);
    IHVMeetingItem* item = service->FindMeetingItem(meetingNumber_);
    if (!item) {
        if (waitingWnd_) waitingWnd_->ShowErrorText(kMeetingGoneText);
        return;
    }
    WideText unused;
    FillRequestItem(item, true, unused);
    const int code = static_cast<int>(NotifyCode::MeetingEdited);
    pendingRequest_ = code;
    if (!service->SendEditMeeting(item, GetSelectedTimeZoneKey(), WideText())) OnRequestNotSent(code);
}

void CSchedulerWndEx::OnRequestNotSent(int code) {
    // Already answered inside the call: that answer stands.
    if (pendingRequest_ != code) return;
    pendingRequest_ = 0;
    // A request the service did not take is answered at once, as a failed
    // one: the waiting window would otherwise wait for nothing.
    if (waitingWnd_) waitingWnd_->ShowErrorText(ResultMessage(0, nullptr));
}

void CSchedulerWndEx::FillRequestItem(IHVMeetingItem* item, bool edit, WideText& scheduleForId) {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingService* service = MeetingService();
    IHVMeetingSettings* settings = Settings();
    const bool personal = Selected(c_.optPersonalMeetingId);
    const bool recurring = Checked(c_.chkRecurring);

    const WideText passcode = TextOf(c_.editPwd);
    const bool withPasscode = Checked(c_.chkPassword) && !passcode.IsEmpty();
    item->SetPasscodeEnabled(withPasscode);
    item->SetPasscode(withPasscode ? passcode : WideText());
    if (c_.chkJoinBeforeHost) item->SetJoinBeforeHost(Checked(c_.chkJoinBeforeHost));
    int beforeHost = 0;
    if (settings->IsJoinBeforeHostTimeAvailable() && c_.comboJbhTime && !personal && !recurring &&
        c_.comboJbhTime->GetCurSel() != 3)
        beforeHost = c_.comboJbhTime->GetCurSel() * 5 + 5;
    item->SetJoinBeforeHostMinutes(beforeHost);
    if (c_.chkAddToPublicEvent)
        item->SetAddToPublicEvent(Checked(c_.chkAddToPublicEvent) && c_.panelPublicEvent && c_.panelPublicEvent->IsVisible());
    if (c_.chkWaitingRoom) {
        item->SetWaitingRoom(Checked(c_.chkWaitingRoom));
        item->SetWaitingRoomSpecified(true);
    }
    if (c_.chkMuteUponEntry) item->SetMuteUponEntry(Checked(c_.chkMuteUponEntry));
    if (!edit || c_.optPersonalMeetingId)
        item->SetUsePersonalMeetingId(service->GetPersonalMeetingNumber() > 0 && personal);
    item->SetHostInChina(c_.chkHostInChina && host->IsHostInChinaAvailable() && Checked(c_.chkHostInChina));
    WriteAuthentication(item);
    if (c_.editTopic) {
        WideText topic = TextOf(c_.editTopic);
        topic.Trim();
        item->SetTopic(topic);
    }
    item->SetStartTime(GetStartTimeUtc());
    item->SetDurationMinutes(GetDurationMinutes());
    item->SetMeetingType(recurring ? 3 : 2);
    if (c_.optHostVideoOff) item->SetHostVideoOff(Selected(c_.optHostVideoOff));
    if (c_.optAttendeeVideoOff) item->SetAttendeeVideoOff(Selected(c_.optAttendeeVideoOff));

    const int tspKind = settings->GetTspKind();
    if (tspKind == 0) {
        // "Both" is neither telephony only nor computer audio only.
        item->SetTelephonyOnly(Selected(c_.optAudioTelephony));
        item->SetComputerAudioOnly(Selected(c_.optAudioVoip));
        item->SetThirdPartyAudio(Selected(c_.optAudio3rd));
        if (Selected(c_.optAudio3rd)) item->SetThirdPartyAudioInfo(TextOf(c_.edit3rdPartyAudio));
    } else {
        item->SetTelephonyOnly(Selected(c_.optAudioTsp));
        item->SetComputerAudioOnly(Selected(c_.optAudioVoip));
        int account = 1;
        if (tspKind == 2 && c_.comboTspAccount) account = c_.comboTspAccount->GetCurSel() + 1;
        item->SetTspAccount(WideText(L"tsp") + NumberText(account));
    }
    WriteRecording(item);

    if (c_.chkAdditionalDcRegions && settings->IsDataCenterSelectionEnabled() && (edit || !personal)) {
        const bool additional = Checked(c_.chkAdditionalDcRegions);
        item->SetAdditionalDataCenters(additional);
        if (additional) {
            std::vector<WideText> codes;
            for (size_t i = 0; i < regionChecks_.size() && i < regions_.size(); ++i)
                if (Checked(regionChecks_[i])) codes.push_back(regions_[i].code);
            item->SetDataCenterRegions(codes);
        }
    } else if (edit && !settings->IsDataCenterSelectionEnabled()) {
        item->SetAdditionalDataCenters(false);
        item->SetDataCenterRegions({});
    }

    if (!trackingRows_.empty()) {
        std::vector<TrackingFieldRecord> fields;
        for (const TrackingFieldRow* row : trackingRows_) {
            if (!row) continue;
            TrackingFieldRecord record;
            ReadTrackingFieldRow(*row, record);
            fields.push_back(record);
        }
        item->SetTrackingFields(fields);
    }
    scheduleForId = ChosenScheduleForUserId();

    // Addresses still typed in the box become hosts first.
    ConvertTypedAlternativeHosts(true);
    std::vector<WideText> addresses;
    CollectAlternativeHosts(addresses);
    std::vector<AltHostRecord> hosts;
    for (const WideText& address : addresses) {
        AltHostRecord record;
        record.email = address;
        hosts.push_back(record);
    }
    item->SetAlternativeHosts(hosts);
    if (Selected(c_.optAudioTelephony) || Selected(c_.optAudioBoth)) item->SetDialInCountries(dialIn_);
    WriteInterpreters(item);
}

void CSchedulerWndEx::WriteAuthentication(IHVMeetingItem* item) {
    IHVMeetingSettings* settings = Settings();
    if (!c_.chkAuthUserJoin || !item || !settings || !settings->AreAuthProfilesAvailable()) return;
    const bool required = Checked(c_.chkAuthUserJoin);
    bool onlyAuthenticated = false;
    bool external = false;
    if (required && authIndex_ >= 0 && authIndex_ < static_cast<int>(authOptions_.size())) {
        const SchedulerAuthOption& option = authOptions_[authIndex_];
        MeetingAuthProfile profile;
        profile.id = option.id;
        profile.name = option.name;
        profile.type = option.kind;
        profile.domains = option.domains;
        item->SetAuthProfile(profile);
        onlyAuthenticated = option.kind == 0 || option.kind == 1;
        external = option.kind == 2;
    }
    item->SetOnlyAuthenticatedUsers(onlyAuthenticated);
    item->SetExternalAuthentication(external);
    item->SetAudioWatermark(required && c_.chkAudioWatermark && settings->IsAudioWatermarkAvailable() &&
                            Checked(c_.chkAudioWatermark));
    StoreSignedInUserChoice();
}

void CSchedulerWndEx::WriteRecording(IHVMeetingItem* item) {
    IHVMeetingSettings* settings = Settings();
    if (!item || !settings || !c_.chkAutoRecord) return;
    const bool localAllowed = settings->IsLocalRecordAllowed() != 0;
    const bool cloudAllowed = settings->IsCloudRecordAllowed() != 0;
    if (!localAllowed && !cloudAllowed) return;
    item->SetAutoRecordingSpecified(true);
    if (!Checked(c_.chkAutoRecord)) {
        item->SetLocalAutoRecord(false);
        item->SetCloudAutoRecord(false);
    } else if (localAllowed && cloudAllowed) {
        if (!c_.optLocalRecord || !c_.optCloudRecord) return;
        item->SetLocalAutoRecord(Selected(c_.optLocalRecord));
        item->SetCloudAutoRecord(Selected(c_.optCloudRecord));
    } else {
        item->SetLocalAutoRecord(localAllowed);
        item->SetCloudAutoRecord(cloudAllowed);
    }
}
