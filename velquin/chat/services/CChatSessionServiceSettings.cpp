// Notification levels, do-not-disturb and the other chat settings the host
// keeps, through the session service.
#include <algorithm>
#include <climits>

#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatPayloads.h"
#include "Cmm/CmmTime.h"
#include "host/HostServices.h"
#include "notification/CNotificationCenter.h"
#include "services/MainUIServices.h"

using Text = ISessionService::Text;
using TextList = ISessionService::TextList;

namespace {

IHostChatSettings* Settings() { return GetHostAppAPISlot26FromUI(); }

bool ListHas(bool (IHostChatSettings::*get)(TextList&), const Text& value) {
    IHostChatSettings* settings = Settings();
    TextList list;
    if (!settings || !(settings->*get)(list)) return false;
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Today at hh:mm:00 local time.
Cmm::Time TodayAt(const Cmm::CTime& today, int hour, int minute) {
    return Cmm::CTime(today.GetYear(), today.GetMonth(), today.GetDay(), hour, minute, 0).ToTime();
}

}  // namespace

bool CChatSessionService::SetDndSchedule(DndSchedule schedule) {
    IHostChatSettings* settings = Settings();
    return settings && settings->SetDndSchedule(schedule) != 0;
}

bool CChatSessionService::IsDndScheduleOn() {
    IHostChatSettings* settings = Settings();
    DndSchedule schedule;
    return settings && settings->GetDndSchedule(schedule, 0) && schedule.off == 0;
}

bool CChatSessionService::IsInDndPeriod() {
    IHostChatSettings* settings = Settings();
    DndSchedule s;
    if (!settings || !settings->GetDndSchedule(s, 0) || s.off != 0) return false;
    const int64_t now = Cmm::Time::Now().ToTimeT();
    const Cmm::CTime today(now);
    int64_t start = TodayAt(today, s.fromHour, s.fromMinute).ToTimeT();
    int64_t end = TodayAt(today, s.toHour, s.toMinute).ToTimeT();
    const int64_t day = 24 * 60 * 60;
    if (start > end) {
        // The period crosses midnight.
        if (now > start) {
            if (now > end) end += day;
            return now <= end;
        }
        if (now < end) start -= day;
    }
    return start <= now && now <= end;
}

bool CChatSessionService::SetSessionNotifyLevel(const Text& sessionId, int level) {
    IHostChatSettings* settings = Settings();
    if (!settings) return false;
    SessionNotifyEntry entry;
    entry.sessionId = sessionId;
    entry.level = level;
    if (!settings->SetSessionLevels({entry})) return false;
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    SendRecord<NotifyCode::SessionReloaded>(sessionId);
    centre.Post(NotifyCode::NotifyLevelChanged, 0, 0);
    return true;
}

bool CChatSessionService::IsSessionNotifyLevel(const Text& sessionId, int level) {
    IHostChatSettings* settings = Settings();
    if (!settings) return false;
    std::vector<SessionNotifyEntry> entries;
    bool read = false;
    switch (level) {
    case 1: read = settings->GetLevel1Sessions(entries); break;
    case 2: read = settings->GetLevel2Sessions(entries); break;
    default: read = settings->GetLevel3Sessions(entries); break;
    }
    if (!read) return false;
    for (const SessionNotifyEntry& e : entries)
        if (e.sessionId == sessionId && e.level == level) return true;
    return false;
}

bool CChatSessionService::SetSessionNotifyLevel2(const Text& id) { return SetSessionNotifyLevel(id, 2); }
bool CChatSessionService::IsSessionNotifyLevel2(const Text& id) { return IsSessionNotifyLevel(id, 2); }
bool CChatSessionService::SetSessionNotifyLevel3(const Text& id) { return SetSessionNotifyLevel(id, 3); }
bool CChatSessionService::IsSessionNotifyLevel3(const Text& id) { return IsSessionNotifyLevel(id, 3); }
bool CChatSessionService::SetSessionNotifyLevel1(const Text& id) { return SetSessionNotifyLevel(id, 1); }
bool CChatSessionService::IsSessionNotifyLevel1(const Text& id) { return IsSessionNotifyLevel(id, 1); }

bool CChatSessionService::ClearSessionNotifyLevels() {
    IHostChatSettings* settings = Settings();
    std::vector<SessionNotifyEntry> entries;
    if (!settings || !settings->GetLeveledSessions(entries)) return false;
    if (entries.empty()) return true;
    for (SessionNotifyEntry& e : entries) e.level = 0;
    return settings->ResetSessionLevels(entries) != 0;
}

bool CChatSessionService::HasSessionNotifyLevel(const Text& sessionId) {
    IHostChatSettings* settings = Settings();
    std::vector<SessionNotifyEntry> entries;
    if (!settings || !settings->GetLeveledSessions(entries)) return false;
    for (const SessionNotifyEntry& e : entries)
        if (e.sessionId == sessionId) return true;
    return false;
}

bool CChatSessionService::SetSessionExtraNotifyOption(const Text& sessionId, int state) {
    IHostChatSettings* settings = Settings();
    if (!settings || sessionId.IsEmpty() || !settings->SetSessionExtraOption(sessionId, state)) return false;
    CNotificationCenter::GetInstance().Send(NotifyCode::UnreadBadgeSettingChanged, static_cast<UINT_PTR>(state), 0);
    return true;
}

bool CChatSessionService::IsSessionExtraNotifyOption(const Text& sessionId) {
    IHostChatSettings* settings = Settings();
    return settings && !sessionId.IsEmpty() && settings->GetSessionExtraOption(sessionId) != 0;
}

bool CChatSessionService::SetNotifyMode(int mode) {
    IHostChatSettings* settings = Settings();
    if (!settings) return false;
    NotifyModeRecord record;
    switch (mode) {
    case 2: record = NotifyModeRecord{{1, 1, 1}}; break;
    case 1: record = NotifyModeRecord{{1, 4, 1}}; break;
    case 0: record = NotifyModeRecord{{2, 1, 1}}; break;
    default: break;
    }
    if (!settings->SetNotifyMode(record)) return false;
    CNotificationCenter::GetInstance().Post(NotifyCode::NotifyLevelChanged, 1, 0);
    return true;
}

int CChatSessionService::GetNotifyMode() {
    IHostChatSettings* settings = Settings();
    NotifyModeRecord record;
    if (!settings || !settings->GetNotifyMode(record, 0)) return 2;
    if (record.values[0] != 1) return 0;
    return record.values[1] == 4 ? 1 : 2;
}

bool CChatSessionService::SetSnooze(SnoozeRecord snooze) {
    IHostChatSettings* settings = Settings();
    return settings && settings->SetSnooze(snooze) != 0;
}

bool CChatSessionService::IsSnoozeActive() {
    IHostChatSettings* settings = Settings();
    SnoozeRecord s;
    if (!settings || !settings->GetSnooze(s, 0) || s.active <= 0) return false;
    const int64_t now = Cmm::Time::Now().ToTimeT();
    return s.from <= now && now <= s.to;
}

void CChatSessionService::SetSettingA(int value) {
    if (IHostChatSettings* settings = Settings()) settings->SetValueA(value);
}

bool CChatSessionService::IsSettingBNot2() {
    IHostChatSettings* settings = Settings();
    int value = 0;
    return settings && settings->GetValueB(value, 0) && value != 2;
}

void CChatSessionService::SetSettingB(int value) {
    if (IHostChatSettings* settings = Settings()) settings->SetValueB(value);
}

void CChatSessionService::SetSettingC(int value) {
    if (IHostChatSettings* settings = Settings()) settings->SetValueC(value);
}

int CChatSessionService::GetSettingD() {
    IHostChatSettings* settings = Settings();
    int value = 0;
    return settings && settings->GetValueD(value, 0) ? value : 0;
}

INT_PTR CChatSessionService::SetKeywordList(TextList keywords) {
    IHostChatSettings* settings = Settings();
    return settings ? settings->SetKeywords(keywords) : 0;
}

bool CChatSessionService::IsKeyword(const Text& text) { return ListHas(&IHostChatSettings::GetKeywords, text); }

INT_PTR CChatSessionService::SetWatchList(TextList ids) {
    IHostChatSettings* settings = Settings();
    return settings ? settings->SetWatchList(ids) : 0;
}

bool CChatSessionService::IsWatched(const Text& id) { return ListHas(&IHostChatSettings::GetWatchList, id); }

INT_PTR CChatSessionService::SetUnreadFirst(int value) {
    IHostChatSettings* settings = Settings();
    if (!settings) return 0;
    const INT_PTR result = settings->SetValueE(value);
    if (result) CNotificationCenter::GetInstance().Post(NotifyCode::UnreadFirstChanged, static_cast<UINT_PTR>(value),
                                                        0);
    return result;
}

int CChatSessionService::GetUnreadFirst() {
    IHostChatSettings* settings = Settings();
    return settings ? settings->GetValueE() : 0;
}

INT_PTR CChatSessionService::SetSettingF(int value) {
    IHostChatSettings* settings = Settings();
    if (!settings) return 0;
    const INT_PTR result = settings->SetValueF(value);
    if (result) CNotificationCenter::GetInstance().Post(NotifyCode::UnreadBadgeSettingChanged,
                                                        static_cast<UINT_PTR>(value), 0);
    return result;
}

void CChatSessionService::ResetSettingF() {
    if (IHostChatSettings* settings = Settings()) settings->ResetValueF();
}

INT_PTR CChatSessionService::SetSettingG(int a, int b) {
    IHostChatSettings* settings = Settings();
    if (!settings) return 0;
    const INT_PTR result = settings->SetValueG(a, b);
    if (result) CNotificationCenter::GetInstance().Send(NotifyCode::UnreadBadgeSettingChanged,
                                                        static_cast<UINT_PTR>(b), a);
    return result;
}

void CChatSessionService::SetSettingH(int value) {
    if (IHostChatSettings* settings = Settings()) settings->SetValueH(value);
}

// The chat-view options the meeting process syncs.
void CChatSessionService::SetRepliesOnThread(bool on) {
    if (IHostChatSettings* settings = Settings()) settings->SetRepliesOnThread(on);
}

void CChatSessionService::SetKeepUnreadOnTop(bool on) {
    if (IHostChatSettings* settings = Settings()) settings->SetKeepUnreadOnTop(on);
}

void CChatSessionService::SetChannelUnreadBadge(bool on) {
    if (IHostChatSettings* settings = Settings()) settings->SetChannelUnreadBadge(on);
}

// What the notification settings windows and their report read.

bool CChatSessionService::IsSilentInMeeting() { return GetSettingD() != 0; }

int CChatSessionService::GetChatOptionA() { return GetUnreadFirst(); }

int CChatSessionService::GetChatOptionB() {
    IHostChatSettings* settings = Settings();
    return settings ? settings->GetChannelUnreadBadge() : 0;
}

bool CChatSessionService::IsContactException(const Text& id) {
    return ListHas(&IHostChatSettings::GetContactExceptions, id);
}

int CChatSessionService::UpdateContactExceptions(ExceptionChangeRecord change) {
    IHostChatSettings* settings = Settings();
    return settings ? settings->UpdateContactExceptions(change) : 0;
}

int CChatSessionService::ListAllContactIds(TextList& out) {
    IHostMessenger* m = GetMessenger();
    if (!m) return 0;
    m->SearchLocal(Text(), Text(), INT_MAX, out);
    return 1;
}
