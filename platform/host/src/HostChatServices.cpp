#include <cwchar>
#include <set>
#include <cwctype>
#include <string>

#include "host/HostServiceObjects.h"

namespace {

std::wstring Num(int64_t n) { return std::to_wstring(n); }

std::wstring Join(const std::vector<Cmm::CStringT<wchar_t>>& list) {
    std::wstring out;
    for (const auto& item : list) out += (out.empty() ? L"" : L";") + std::wstring(item.c_str());
    return out;
}

std::wstring Levels(const std::vector<SessionNotifyEntry>& entries) {
    std::wstring out;
    for (const auto& e : entries) out += (out.empty() ? L"" : L";") + std::wstring(e.sessionId.c_str()) + L"=" + Num(e.level);
    return out;
}

}  // namespace

// Chat notification settings.

void HostChatViewSettings::SetMessagePosition(int position) {
    m_log->Record("ChatViewSettings.SetMessagePosition", std::to_wstring(position));
    m_data->chat.messagePosition = position;
}

int HostChatViewSettings::GetMessagePosition() {
    m_log->Record("ChatSettings.GetMessagePosition");
    return m_data->chat.messagePosition;
}

void HostChatViewSettings::SetSink(IChatNotificationSettingsSink* sink) {
    m_log->Record("ChatSettings.SetSink", HostCallLog::PointerText(sink));
    m_sink = sink;
}

int HostChatViewSettings::SetDndSchedule(const DndSchedule& s) {
    m_log->Record("ChatSettings.SetDndSchedule", Num(s.off) + L"," + Num(s.fromHour) + L":" + Num(s.fromMinute) + L"-" +
                                                     Num(s.toHour) + L":" + Num(s.toMinute));
    if (!answers) return 0;
    m_data->chat.dnd = s;
    m_data->chat.hasDnd = 1;
    return 1;
}

bool HostChatViewSettings::GetDndSchedule(DndSchedule& out, int option) {
    m_log->Record("ChatSettings.GetDndSchedule", Num(option));
    if (!answers || !m_data->chat.hasDnd) return false;
    out = m_data->chat.dnd;
    return true;
}

int HostChatViewSettings::SetSessionLevels(const std::vector<SessionNotifyEntry>& entries) {
    m_log->Record("ChatSettings.SetSessionLevels", Levels(entries));
    if (!answers) return 0;
    auto& levels = m_data->chat.levels;
    for (const SessionNotifyEntry& e : entries) {
        for (auto it = levels.begin(); it != levels.end();) it = it->sessionId == e.sessionId ? levels.erase(it) : it + 1;
        if (e.level != 0) levels.push_back(e);
    }
    return 1;
}

int HostChatViewSettings::ResetSessionLevels(const std::vector<SessionNotifyEntry>& entries) {
    m_log->Record("ChatSettings.ResetSessionLevels", Levels(entries));
    if (!answers) return 0;
    auto& levels = m_data->chat.levels;
    for (const SessionNotifyEntry& e : entries)
        for (auto it = levels.begin(); it != levels.end();) it = it->sessionId == e.sessionId ? levels.erase(it) : it + 1;
    return 1;
}

int HostChatViewSettings::SetSessionExtraOption(const Cmm::CStringT<wchar_t>& sessionId, int state) {
    m_log->Record("ChatSettings.SetSessionExtraOption", std::wstring(sessionId.c_str()) + L"," + Num(state));
    if (!answers || sessionId.IsEmpty()) return 0;
    Cmm::CStringT<wchar_t> key(sessionId);
    if (state)
        m_data->chat.extraOptionSessions.insert(key.MakeLower().c_str());
    else
        m_data->chat.extraOptionSessions.erase(key.MakeLower().c_str());
    return 1;
}

int HostChatViewSettings::GetSessionExtraOption(const Cmm::CStringT<wchar_t>& sessionId) {
    m_log->Record("ChatSettings.GetSessionExtraOption", sessionId.c_str());
    Cmm::CStringT<wchar_t> key(sessionId);
    return answers && m_data->chat.extraOptionSessions.count(key.MakeLower().c_str()) ? 1 : 0;
}

bool HostChatViewSettings::Leveled(int level, std::vector<SessionNotifyEntry>& out) {
    m_log->Record("ChatSettings.GetLevelSessions", Num(level));
    out.clear();
    if (!answers) return false;
    for (const SessionNotifyEntry& e : m_data->chat.levels)
        if (level == 0 || e.level == level) out.push_back(e);
    return true;
}

int HostChatViewSettings::SetNotifyMode(const NotifyModeRecord& mode) {
    m_log->Record("ChatSettings.SetNotifyMode", Num(mode.values[0]) + L"," + Num(mode.values[1]) + L"," + Num(mode.values[2]));
    if (!answers) return 0;
    m_data->chat.notifyMode = mode;
    return 1;
}

bool HostChatViewSettings::GetNotifyMode(NotifyModeRecord& out, int option) {
    m_log->Record("ChatSettings.GetNotifyMode", Num(option));
    if (!answers) return false;
    out = m_data->chat.notifyMode;
    return true;
}

int HostChatViewSettings::SetSnooze(const SnoozeRecord& s) {
    m_log->Record("ChatSettings.SetSnooze", Num(s.active) + L"," + Num(s.from) + L"," + Num(s.to));
    if (!answers) return 0;
    m_data->chat.snooze = s;
    m_data->chat.hasSnooze = 1;
    return 1;
}

bool HostChatViewSettings::GetSnooze(SnoozeRecord& out, int option) {
    m_log->Record("ChatSettings.GetSnooze", Num(option));
    if (!answers || !m_data->chat.hasSnooze) return false;
    out = m_data->chat.snooze;
    return true;
}

int HostChatViewSettings::SetValue(const char* name, int index, int value) {
    m_log->Record((std::string("ChatSettings.") + name).c_str(), Num(value));
    if (!answers) return 0;
    values[index] = value;
    return 1;
}

bool HostChatViewSettings::GetValue(const char* name, int index, int& out, int option) {
    m_log->Record((std::string("ChatSettings.") + name).c_str(), Num(option));
    if (!answers) return false;
    out = values[index];
    return true;
}

INT_PTR HostChatViewSettings::SetValueG(int a, int b) {
    m_log->Record("ChatSettings.SetValueG", Num(a) + L"," + Num(b));
    if (!answers) return 0;
    values[6] = a;
    return 1;
}

INT_PTR HostChatViewSettings::SetKeywords(const std::vector<Cmm::CStringT<wchar_t>>& keywords) {
    m_log->Record("ChatSettings.SetKeywords", Join(keywords));
    if (!answers) return 0;
    m_data->chat.keywords = keywords;
    return 1;
}

bool HostChatViewSettings::GetKeywords(std::vector<Cmm::CStringT<wchar_t>>& out) {
    m_log->Record("ChatSettings.GetKeywords");
    if (!answers) return false;
    out = m_data->chat.keywords;
    return true;
}

INT_PTR HostChatViewSettings::SetWatchList(const std::vector<Cmm::CStringT<wchar_t>>& ids) {
    m_log->Record("ChatSettings.SetWatchList", Join(ids));
    if (!answers) return 0;
    m_data->chat.watchList = ids;
    return 1;
}

bool HostChatViewSettings::GetWatchList(std::vector<Cmm::CStringT<wchar_t>>& out) {
    m_log->Record("ChatSettings.GetWatchList");
    if (!answers) return false;
    out = m_data->chat.watchList;
    return true;
}

int HostChatViewSettings::IsDoNotDisturbActive() {
    m_log->Record("ChatSettings.IsDoNotDisturbActive");
    return m_data->chat.dndActive;
}

// The schedule is in force now (local time), across midnight too.
int HostChatViewSettings::IsDoNotDisturbScheduled() {
    m_log->Record("ChatSettings.IsDoNotDisturbScheduled");
    const DndSchedule& s = m_data->chat.dnd;
    if (!m_data->chat.hasDnd || s.off) return 0;
    const Cmm::CTime now = Cmm::CTime::GetTickCount();
    const int minute = now.GetHour() * 60 + now.GetMinute();
    const int from = s.fromHour * 60 + s.fromMinute, to = s.toHour * 60 + s.toMinute;
    return (from <= to ? (minute >= from && minute <= to) : (minute >= from || minute <= to)) ? 1 : 0;
}

void HostChatViewSettings::SetRepliesOnThread(bool on) {
    m_log->Record("ChatSettings.SetRepliesOnThread", Num(on));
    repliesOnThread = on;
}

void HostChatViewSettings::SetKeepUnreadOnTop(bool on) {
    m_log->Record("ChatSettings.SetKeepUnreadOnTop", Num(on));
    keepUnreadOnTop = on;
}

void HostChatViewSettings::SetChannelUnreadBadge(bool on) {
    m_log->Record("ChatSettings.SetChannelUnreadBadge", Num(on));
    channelUnreadBadge = on;
}

// Lists changed by add/remove requests.

namespace {

std::wstring Change(const ExceptionChangeRecord& c) { return L"+" + Join(c.toAdd) + L" -" + Join(c.toRemove); }

// Long lists (a pasted megabyte of keywords) stay linear: sets, not scans.
void ApplyChange(std::vector<Cmm::CStringT<wchar_t>>& list, const ExceptionChangeRecord& c) {
    const std::set<Cmm::CStringT<wchar_t>> gone(c.toRemove.begin(), c.toRemove.end());
    std::vector<Cmm::CStringT<wchar_t>> kept;
    for (const auto& item : list)
        if (!gone.count(item)) kept.push_back(item);
    std::set<Cmm::CStringT<wchar_t>> present(kept.begin(), kept.end());
    for (const auto& added : c.toAdd)
        if (present.insert(added).second) kept.push_back(added);
    list.swap(kept);
}

}  // namespace

bool HostChatViewSettings::GetContactExceptions(std::vector<Cmm::CStringT<wchar_t>>& out) {
    m_log->Record("ChatSettings.GetContactExceptions");
    if (!answers) return false;
    out = m_data->chat.contactExceptions;
    return true;
}

int HostChatViewSettings::UpdateContactExceptions(const ExceptionChangeRecord& change) {
    m_log->Record("ChatSettings.UpdateContactExceptions", Change(change));
    if (!answers || refuseChanges) return 0;
    ApplyChange(m_data->chat.contactExceptions, change);
    return 1;
}

int HostChatViewSettings::UpdateKeywords(const ExceptionChangeRecord& change) {
    m_log->Record("ChatSettings.UpdateKeywords", Change(change));
    if (!answers || refuseChanges) return 0;
    ApplyChange(m_data->chat.keywords, change);
    return 1;
}

bool HostChatViewSettings::GetReportFlag(bool& out) {
    m_log->Record("ChatSettings.GetReportFlag");
    if (!answers || m_data->chat.reportFlag < 0) return false;
    out = m_data->chat.reportFlag != 0;
    return true;
}

int HostChatViewSettings::GetChannelUnreadBadge() {
    m_log->Record("ChatSettings.GetChannelUnreadBadge");
    return answers && channelUnreadBadge ? 1 : 0;
}

// The command object, custom-emoji store, record store and sinks.

INT_PTR HostChatServices::RunCommand(int a, int b, Cmm::CStringT<wchar_t>& out) {
    m_log->Record("ChatContent.RunCommand", Num(a) + L"," + Num(b));
    out.Empty();
    return commandAnswer;
}

INT_PTR HostChatServices::RunCommandEx(int a, int b, int c, const HostCommandRecord& record,
                                       Cmm::CStringT<wchar_t>& out) {
    m_log->Record("ChatContent.RunCommandEx", Num(a) + L"," + Num(b) + L"," + Num(c) + L"," + record.text.c_str());
    out.Empty();
    return commandAnswer;
}

int HostChatServices::AddCustomEmojiImage(const Cmm::CStringT<wchar_t>& path, Cmm::CStringT<wchar_t>& out) {
    m_log->Record("ChatContent.AddCustomEmojiImage", path.c_str());
    out.Empty();
    if (customEmojiAnswer == 1) customEmoji.push_back(path);
    return customEmojiAnswer;
}

int HostChatServices::AddCustomEmojiFile(const Cmm::CStringT<wchar_t>& fileId) {
    m_log->Record("ChatContent.AddCustomEmojiFile", fileId.c_str());
    if (customEmojiAnswer == 1) customEmoji.push_back(fileId);
    return customEmojiAnswer;
}

bool HostChatServices::FindRecord(int a, int b, int32_t& first, int32_t& second) {
    m_log->Record("RecordStore.FindRecord", Num(a) + L"," + Num(b));
    for (const auto& r : m_data->appRecords) {
        if (r.a != a || r.b != b) continue;
        first = r.first;
        second = r.second;
        return true;
    }
    return false;
}

void HostChatServices::SetSink(ns_qumo_messager::CommonAppUICallback* sink) {
    m_log->Record("AppTemplateService.SetSink", HostCallLog::PointerText(sink));
    m_appTemplateSink = sink;
}

namespace {
bool StartsWithAny(const Cmm::CStringT<wchar_t>& path, const std::vector<Cmm::CStringT<wchar_t>>& prefixes) {
    for (const auto& prefix : prefixes) {
        if (!prefix.IsEmpty() && path.GetLength() >= prefix.GetLength() &&
            path.Left(prefix.GetLength()).CompareNoCase(prefix.c_str()) == 0)
            return true;
    }
    return false;
}
}  // namespace

bool HostChatServices::IsPathCovered(const Cmm::CStringT<wchar_t>& path) {
    m_log->Record("FilePathQuery.IsPathCovered", path.c_str());
    return StartsWithAny(path, coveredPathPrefixes);
}

bool HostChatServices::IsPathAllowed(const Cmm::CStringT<wchar_t>& path) {
    m_log->Record("FilePathQuery.IsPathAllowed", path.c_str());
    return StartsWithAny(path, allowedPathPrefixes);
}

void HostChatServices::SetSink(ns_unsupport_message::UnsupportMessageUICallBack* sink) {
    m_log->Record("UnsupportedMessageService.SetSink", HostCallLog::PointerText(sink));
    m_unsupportedSink = sink;
}

int HostChatServices::RequestDisplayableForm(const Cmm::CStringT<wchar_t>& sessionId,
                                             const Cmm::CStringT<wchar_t>& serverTimeText,
                                             Cmm::CStringT<wchar_t>& requestId) {
    m_log->Record("UnsupportedMessageService.RequestDisplayableForm",
                  std::wstring(sessionId.c_str()) + L"," + serverTimeText.c_str());
    if (!displayableFormAnswer) return 0;
    requestId.Format(L"unsupported-%d", ++displayableFormRequests);
    return displayableFormAnswer;
}

// The invitation parser, call history and file-transfer service.

int HostInvitationParser::ParseMeetingInvitation(MeetingInvitationRecord& record) {
    m_log->Record("InvitationParser.ParseMeetingInvitation", record.text.c_str());
    const std::wstring text = record.text.c_str();
    for (const wchar_t* marker : {L"/join/", L"/j/"}) {
        const size_t at = text.find(marker);
        if (at == std::wstring::npos) continue;
        size_t i = at + wcslen(marker), start = i;
        while (i < text.size() && iswdigit(text[i]) && i - start < 18) ++i;
        if (i == start) continue;
        record.meetingNumber = text.substr(start, i - start).c_str();
        size_t end = text.find_first_of(L" \t\r\n", at);
        const size_t begin = text.rfind(L"http", at);
        record.joinUrl = text.substr(begin == std::wstring::npos ? at : begin,
                                     (end == std::wstring::npos ? text.size() : end) -
                                         (begin == std::wstring::npos ? at : begin)).c_str();
        const size_t pwd = text.find(L"pwd=", at);
        if (pwd != std::wstring::npos && (end == std::wstring::npos || pwd < end))
            record.password = text.substr(pwd + 4, (end == std::wstring::npos ? text.size() : end) - pwd - 4).c_str();
        return 1;
    }
    return 0;
}

int HostCallHistory::AddEntry(const CallLogEntry& entry) {
    m_log->Record("CallHistory.AddEntry", Num(entry.direction) + L"," + entry.peerJid.c_str() + L"," +
                                              entry.messageId.c_str() + L"," + Num(entry.state));
    m_entries.push_back(entry);
    return 1;
}

void HostFileTransferService::SetSink(IFileTransferSink* sink) {
    m_log->Record("FileTransferService.SetSink", HostCallLog::PointerText(sink));
    m_sink = sink;
}

Cmm::CStringT<wchar_t> HostFileTransferService::GetWebAddress(int kind) {
    m_log->Record("WebAddressProvider.GetWebAddress", Num(kind));
    return m_data->host.webDomain;
}
