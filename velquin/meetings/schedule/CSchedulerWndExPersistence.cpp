// The choices the schedule-meeting window remembers between uses: property
// store section "PT" and two integers of the application context.
#include "meetings/schedule/CSchedulerWndEx.h"
#include "meetings/schedule/SchedulerFormUtils.h"

#include <cwctype>

#include "Cmm/CmmAppContext.h"
#include "Cmm/QumoAppPropData.h"
#include "host/IHVMeetingSettings.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"

using WideText = CSchedulerWndEx::WideText;
using namespace schedform;

namespace {


void WriteText(const wchar_t* key, const WideText& value) {
    Cmm::GetQumoAppPropData()->WriteValue(key, value, kSection, 0);
}

void WriteBool(const wchar_t* key, bool value) {
    WriteText(key, value ? L"true" : L"false");
}

WideText Lower(const WideText& text) {
    WideText out = text;
    out.MakeLower();
    return out;
}

}  // namespace

int CSchedulerWndEx::JoinBeforeHostIndexForMinutes(int minutes) {
    if (minutes < 0) minutes = 5;
    // 0 (any time) and every value past the last choice take the last
    // item, "any time", as 20 does.
    const int index = minutes / 5 < 1 ? 3 : minutes / 5 - 1;
    return index > 3 ? 3 : index;
}

bool CSchedulerWndEx::AlternativeHostCacheHas(const WideText& cache, const WideText& entry) {
    const WideText wanted = Lower(entry);
    int start = 0;
    while (start <= cache.GetLength()) {
        int end = cache.FindIndex(L";", start);
        if (end < 0) end = cache.GetLength();
        if (Lower(cache.Mid(start, end - start)) == wanted) return true;
        start = end + 1;
    }
    return false;
}

void CSchedulerWndEx::StoreOptionChoice(DuiLib::CControlUI* control) {
    if (!control) return;
    const bool gate = Selected(c_.optNewMeetingId);
    auto* option = static_cast<DuiLib::COptionUI*>(control->GetInterface(L"Option"));
    const bool on = option && option->IsSelected();
    if (control == c_.chkJoinBeforeHost) {
        if (gate) WriteBool(L"schedulejbhchecked", on);
    } else if (control == c_.chkAddToPublicEvent) {
        if (gate) WriteBool(L"schedule.add2pubevent.checked", on);
    } else if (control == c_.chkMuteUponEntry) {
        if (gate) WriteBool(L"muteuponentrychecked", on);
    } else if (control == c_.optNewMeetingId || control == c_.optPersonalMeetingId) {
        if (on) WriteBool(L"schedule.usepmi.checked", control == c_.optPersonalMeetingId);
    } else if (on && control == c_.optOutlook) {
        WriteText(L"calendarID", L"Outlook");
    } else if (on && control == c_.optGoogle) {
        WriteText(L"calendarID", L"Google Calendar");
    } else if (on && control == c_.optOther) {
        WriteText(L"calendarID", L"Other Calendar");
    } else if (on && (control == c_.optHostVideoOn || control == c_.optHostVideoOff)) {
        WriteBool(L"com.schedule.video.host", control == c_.optHostVideoOff);
    } else if (on && (control == c_.optAttendeeVideoOn || control == c_.optAttendeeVideoOff)) {
        WriteBool(L"com.schedule.video.attendee", control == c_.optAttendeeVideoOff);
    } else if (on && control == c_.optAudioVoip) {
        WriteText(L"com.schedule.audio.option", L"voip");
    } else if (on && (control == c_.optAudioTelephony || control == c_.optAudioTsp)) {
        WriteText(L"com.schedule.audio.option", L"telephony");
    } else if (on && control == c_.optAudioBoth) {
        WriteText(L"com.schedule.audio.option", L"all");
    } else if (on && control == c_.optAudio3rd) {
        WriteText(L"com.schedule.audio.option", L"3rdParty");
    } else if (control == c_.comboTspAccount && c_.comboTspAccount) {
        Cmm::GetQumoAppPropData()->WriteValue(L"schedule.tsp.seleindex",
                                               WideText(std::to_wstring(c_.comboTspAccount->GetCurSel()).c_str()),
                                               kSection, 0);
    }
}

void CSchedulerWndEx::StoreChoicesOnSave() {
    const bool gate = Selected(c_.optNewMeetingId);
    if (gate && c_.chkWaitingRoom) WriteBool(L"schedule.waitingroom.checked", c_.chkWaitingRoom->GetCheck());
    IHVMeetingSettings* settings = Settings();
    if (settings && settings->IsJoinBeforeHostTimeAvailable() && c_.comboJbhTime && !Selected(c_.optPersonalMeetingId) &&
        !(c_.chkRecurring && c_.chkRecurring->GetCheck())) {
        const int index = c_.comboJbhTime->GetCurSel();
        const int minutes = index == 3 ? 0 : index * 5 + 5;
        WriteText(L"schedule.jbh.time", WideText(std::to_wstring(minutes).c_str()));
    }
    if (timeZoneIndex_ >= 0 && timeZoneIndex_ < static_cast<int>(timeZones_.size())) {
        FindTimeZoneIndex(WideText(), false);  // refreshes the computer's offset
        if (timeZones_[timeZoneIndex_].currentOffset == computerUtcOffset_)
            WriteText(L"schedule.timezone.default", WideText(timeZones_[timeZoneIndex_].key.c_str()));
    }
    if (c_.chkWarningNotShow && c_.chkWarningNotShow->GetCheck() && c_.chkWarningNotShow->IsVisible())
        if (Cmm::ISHVAppContext* context = Cmm::GetAppContext())
            context->WriteInt(L"NotShowNoPaidWarningAgain", 1, L"KovranoChat");
}

int CSchedulerWndEx::StoredJoinBeforeHostIndex() {
    const int minutes = Cmm::GetQumoAppPropData()->ReadInt(L"schedule.jbh.time", 5, kSection);
    return JoinBeforeHostIndexForMinutes(minutes);
}

void CSchedulerWndEx::StoreSignedInUserChoice() {
    if (!GetHostAppAPI() || !Selected(c_.optNewMeetingId)) return;
    const bool checked = c_.chkAuthUserJoin && c_.chkAuthUserJoin->GetCheck();
    WriteBool(L"schedule.signedinuser.checked", checked);
    WideText id;
    if (checked && authIndex_ >= 0 && authIndex_ < static_cast<int>(authOptions_.size())) id = authOptions_[authIndex_].id;
    WriteText(L"schedule.authinfo.authid", id);
}

void CSchedulerWndEx::SaveAlternativeHostsCache() {
    std::vector<WideText> hosts;
    CollectAlternativeHosts(hosts);
    if (hosts.empty()) return;
    WideText cache;
    Cmm::GetQumoAppPropData()->ReadValue(L"com.qumo.client.scheduler.alternatehost.cache", cache, kSection);
    for (const WideText& host : hosts) {
        const WideText address = Lower(host);
        if (address.IsEmpty() || AlternativeHostCacheHas(cache, address)) continue;
        if (!cache.IsEmpty()) cache += L";";
        cache += address;
    }
    WriteText(L"com.qumo.client.scheduler.alternatehost.cache", cache);
}
