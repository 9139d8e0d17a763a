// Presence states, texts and colours; do-not-disturb and snooze.
#include "chat/services/CIMPresenceUIManager.h"

#include "Cmm/CmmTime.h"
#include "chat/services/CChatSessionService.h"
#include "host/HostServices.h"
#include "notification/CNotificationCenter.h"
#include "notify/CNotificationSettingsHelper.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/PresenceState.h"

using Text = IPTUIIMPresenceManager::Text;

namespace {

// Messenger presence values.
enum : int { kAway = 1, kBusy = 2, kAvailable = 3, kDoNotDisturb = 4 };

int64_t NowSeconds() { return Cmm::Time::Now().ToTimeT(); }

bool ReadSnooze(SnoozeRecord& out) {
    IHVChatViewSettings* settings = GetHostAppAPISlot26FromUI();
    return settings && settings->GetSnooze(out, 0);
}

// "hh:mm AM" on a 12-hour clock, 0 shown as 12.
void AppendClock(Text& out, int hour, int minute) {
    Text part;
    const int shown = hour % 12 == 0 ? 12 : hour % 12;
    part.Format(L"%.2d:%.2d %s", shown, minute, LoadResString(hour > 11 ? 10810 : 10809).c_str());
    out += part;
}

}  // namespace

int CIMPresenceUIManager::EndDoNotDisturb() {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return 0;
    if (service->IsSnoozeActive()) service->SetSnooze(SnoozeRecord{0, 0, 0});
    if (!service->IsInDndPeriod()) return 0;
    DndSchedule off;
    off.off = 1;
    const int result = service->SetDndSchedule(off) ? 1 : 0;
    if (result) ReportNotificationSettingsSummary();
    return result;
}

int CIMPresenceUIManager::Snooze(int minutes) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return 0;
    const int64_t now = NowSeconds();
    return service->SetSnooze(SnoozeRecord{minutes, now, now + static_cast<int64_t>(minutes) * 60}) ? 1 : 0;
}

Text CIMPresenceUIManager::GetDndPeriodText() {
    IHVChatViewSettings* settings = GetHostAppAPISlot26FromUI();
    DndSchedule period;
    if (!settings || !settings->GetDndSchedule(period, 0)) return Text();
    Text text;
    AppendClock(text, period.fromHour, period.fromMinute);
    text += L" - ";
    AppendClock(text, period.toHour, period.toMinute);
    return text;
}

Text CIMPresenceUIManager::GetSnoozeRemainingText() {
    SnoozeRecord snooze;
    if (!ReadSnooze(snooze) || snooze.active <= 0) return Text();
    const int64_t left = (snooze.to - NowSeconds()) / 60 + 1;
    if (left < 0) return Text();
    const int hours = static_cast<int>(left / 60), minutes = static_cast<int>(left % 60);
    Text text;
    if (hours < 1) text.Format(LoadResString(20009).c_str(), minutes);
    else if (minutes > 0) text.Format(LoadResString(20007).c_str(), hours, minutes);
    else text.Format(LoadResString(20008).c_str(), hours);
    return text;
}

int CIMPresenceUIManager::GetSnoozeHours() {
    SnoozeRecord snooze;
    if (!ReadSnooze(snooze) || snooze.active <= 0) return -1;
    const int64_t now = NowSeconds();
    if (now < snooze.from || now > snooze.to) return -1;
    return static_cast<int>(snooze.active / 60);
}

int CIMPresenceUIManager::SetMyPresence(int presence) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return 0;
    const int result = messenger->SetMyPresence(presence);
    if (result) CNotificationCenter::GetInstance().Post(NotifyCode::MyPresenceChanged, 0, 0);
    return result;
}

int CIMPresenceUIManager::GetPresenceState(IHostBuddy* contact) {
    if (!contact) return PresenceState::Offline;
    if (contact->GetMarkB() || contact->GetKind() == 8) return PresenceState::None;
    const int kind = contact->GetAccountType();
    if (kind == 1) return PresenceState::AccountTypeOne;
    if (kind == 2) return PresenceState::AccountTypeTwo;
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger) return PresenceState::Offline;
    IHostBuddy* myself = messenger->GetMyself();
    const bool isMe = myself && myself->GetJid().CompareNoCase(contact->GetJid().c_str()) == 0;
    int presence = 0;
    if (isMe) {
        presence = messenger->GetMyPresence();
    } else {
        if (messenger->IsContactBlocked(contact->GetJid())) return PresenceState::Blocked;
        presence = contact->GetPresence();
        if (contact->GetStateFlagA() && !contact->GetStateFlagB() && presence != kBusy && presence != kDoNotDisturb)
            return PresenceState::Mobile;
    }
    if (presence == 0) {
        contact->RefreshPresence();
        return PresenceState::Offline;
    }
    if (presence == kBusy) return MapPresence(kBusy, isMe ? messenger->GetMyBusyDetail() : contact->GetBusyDetail());
    return MapPresence(presence, 0);
}

int CIMPresenceUIManager::MapPresence(int presence, int busyDetail) {
    switch (presence) {
    case kAway: return PresenceState::Away;
    case kBusy:
        return busyDetail == 1   ? PresenceState::InMeeting
               : busyDetail == 3 ? PresenceState::OnPhoneCall
               : busyDetail == 4 ? PresenceState::BusyOther
                                 : PresenceState::Busy;
    case kAvailable: return PresenceState::Available;
    case kDoNotDisturb: return PresenceState::DoNotDisturb;
    default: return PresenceState::Offline;
    }
}

bool CIMPresenceUIManager::GetPresenceText(int state, Text& text) {
    static const int kStrings[] = {4023, 2535, 15266, 10814, 2533, 2539, 2533, 0, 10687, 15292, 15293, 15297, 10675};
    if (state >= PresenceState::Offline && state <= PresenceState::Last && kStrings[state])
        text = LoadResString(kStrings[state]);
    return !text.IsEmpty();
}

bool CIMPresenceUIManager::GetPresenceTextLong(int state, Text& text) {
    if (state == PresenceState::Available) text = LoadResString(15299);
    else if (state == PresenceState::Mobile) text = LoadResString(15300);
    else return GetPresenceText(state, text);
    return !text.IsEmpty();
}

uint32_t CIMPresenceUIManager::GetPresenceColor(int state) {
    switch (state) {
    case PresenceState::InMeeting:
    case PresenceState::Busy:
    case PresenceState::DoNotDisturb:
    case PresenceState::Blocked:
    case PresenceState::OnPhoneCall:
    case PresenceState::BusyOther: return 0xE02828;
    case PresenceState::AccountTypeOne:
    case PresenceState::AccountTypeTwo: return 0x877474;
    default: return 0x747487;
    }
}
