// The meeting service's items and requests: items the caller owns, the
// schedule, edit, number-change and by-number requests answered later on the
// event timer through the module's app sink, and the iCalendar export.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "Cmm/CmmConvert.h"
#include "host/HostApp.h"
#include "host/HostMeetings.h"
#include "sinks/AppEvents.h"
#include "sinks/IHVPTAppSink.h"
#include "sinks/HostCommands.h"

namespace {

// The code a by-number request answers for a number the back end does not know.
constexpr int kMeetingNotFound = 3001;
const wchar_t kScheduleForRequest[] = L"RequestType_ScheduleFor";

std::wstring NumberText(int64_t v) { return Cmm::Int64ToString(v).c_str(); }

Cmm::CStringT<wchar_t> JoinUrl(const HostSampleData& data, int64_t number) {
    Cmm::CStringT<wchar_t> base = data.host.webDomain.IsEmpty() ? L"https://kovrano.test/" : data.host.webDomain;
    if (base.Right(1) != L"/") base += L"/";
    return base + L"join/" + NumberText(number).c_str();
}

Cmm::CStringT<wchar_t> InvitationOf(const tagHVMeetingItem& m) {
    std::wstring text = std::wstring(m.hostName.c_str()) + L" is inviting you to a scheduled meeting.\r\n\r\nTopic: " +
                        m.topic.c_str() + L"\r\n\r\nJoin the meeting:\r\n" + m.joinUrl.c_str() +
                        L"\r\n\r\nMeeting ID: " + NumberText(m.meetingNumber);
    if (m.details.passcodeEnabled && !m.details.passcode.IsEmpty())
        text += std::wstring(L"\r\nPasscode: ") + m.details.passcode.c_str();
    return text.c_str();
}

// iCalendar text: backslash, semicolon, comma and line ends escaped.
std::string IcsText(const Cmm::CStringT<wchar_t>& text) {
    std::string in = Cmm::W2UTF8(text).c_str(), out;
    for (size_t i = 0; i < in.size(); ++i) {
        const char c = in[i];
        if (c == '\r') continue;
        if (c == '\n') out += "\\n";
        else if (c == '\\' || c == ';' || c == ',') out += std::string("\\") + c;
        else out += c;
    }
    return out;
}

std::string IcsTime(int64_t seconds) {
    const __time64_t t = seconds;
    struct tm utc = {};
    if (_gmtime64_s(&utc, &t) != 0) return "19700101T000000Z";
    char buffer[32];
    strftime(buffer, sizeof(buffer), "%Y%m%dT%H%M%SZ", &utc);
    return buffer;
}

}  // namespace

HostMeetingItem* HostMeetingService::Keep(const tagHVMeetingItem& record) {
    m_owned.push_back(std::make_unique<HostMeetingItem>(record));
    return m_owned.back().get();
}

HostMeetingItem* HostMeetingService::OwnedItem(IHVMeetingItem* item) {
    for (const auto& owned : m_owned)
        if (owned.get() == item) return owned.get();
    return nullptr;
}

IHVMeetingItem* HostMeetingService::CreateMeetingItem(int a, int b) {
    m_log->Record("MeetingService.CreateMeetingItem", NumberText(a) + L"," + NumberText(b));
    tagHVMeetingItem record;
    record.hostId = m_data->user.id;
    record.hostName = m_data->user.displayName;
    record.durationMinutes = 60;
    return Keep(record);
}

IHVMeetingItem* HostMeetingService::CloneMeetingItem(IHVMeetingItem* item) {
    HostMeetingItem* source = dynamic_cast<HostMeetingItem*>(item);
    m_log->Record("MeetingService.CloneMeetingItem", source ? NumberText(source->GetMeetingNumber()) : L"null");
    return source ? Keep(source->Record()) : nullptr;
}

void HostMeetingService::ReleaseMeetingItem(IHVMeetingItem* item) {
    const auto it = std::find_if(m_owned.begin(), m_owned.end(), [item](const auto& p) { return p.get() == item; });
    if (it == m_owned.end()) {
        // A listed item, an item released before or no item: the caller does
        // not own it, so nothing is freed.
        m_log->Record("MeetingService.ReleaseMeetingItem", L"not owned");
        return;
    }
    m_log->Record("MeetingService.ReleaseMeetingItem", NumberText((*it)->GetMeetingNumber()));
    m_owned.erase(it);
}

IHVMeetingItem* HostMeetingService::FindMeetingItem(int64_t number) {
    if (IHVMeetingItem* item = FindItemByNumber(number)) return item;
    for (size_t i = 0; i < m_data->pastMeetings.size(); ++i)
        if (m_data->pastMeetings[i].meetingNumber == number) return GetSecondListItemAt(static_cast<int>(i));
    return nullptr;
}

void HostMeetingService::AnswerLater(const char* name, int32_t type, const Answer& answer, int64_t number,
                                     const Cmm::CStringT<wchar_t>& requestType, std::function<void()> apply) {
    auto deliver = [this, name, type, answer, number, requestType, apply]() {
        if (apply) apply();
        if (!m_app) return;
        MeetingRequestResult result;
        result.item = answer.withItem && number ? FindMeetingItem(number) : nullptr;
        if (answer.withItem && !result.item)
            for (const auto& kept : m_answerItems)
                if (kept->GetMeetingNumber() == number) result.item = kept.get();
        result.status = result.item ? 0 : 1;
        result.rejected = answer.rejected;
        result.requestType = requestType;
        m_app->RaiseAppEvent(name, [&](IHVPTAppSink& sink) {
            sink.OnPTAppEvent(type, static_cast<UINT_PTR>(answer.code), reinterpret_cast<UINT_PTR>(&result));
        });
    };
    if (!answer.immediate) {
        m_events.Post(name, answer.delayMs, deliver);
        return;
    }
    m_log->Record((std::string("Event.") + name).c_str());
    deliver();
}

int HostMeetingService::ScheduleMeeting(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& timeZoneId,
                                        const Cmm::CStringT<wchar_t>& scheduleForId,
                                        const Cmm::CStringT<wchar_t>& text, int flag) {
    HostMeetingItem* source = dynamic_cast<HostMeetingItem*>(item);
    m_log->Record("MeetingService.ScheduleMeeting",
                  std::wstring(source ? source->GetTopic().c_str() : L"null") + L"," + timeZoneId.c_str() + L"," +
                      scheduleForId.c_str() + L"," + text.c_str() + L"," + NumberText(flag));
    if (!source || !answers.schedule.accepted) return 0;
    lastSent = source->Record();
    lastTimeZoneId = timeZoneId;
    tagHVMeetingItem meeting = source->Record();
    meeting.meetingNumber = meeting.details.usePersonalMeetingId ? m_data->user.roomMeetingNumber
                                                                 : answers.nextMeetingNumber++;
    meeting.details.usesAltMeetingNumber = meeting.details.usePersonalMeetingId;
    meeting.details.timeZoneId = timeZoneId;
    for (const tagHVScheduleForUser& user : m_data->scheduleFor) {
        if (scheduleForId.IsEmpty() || user.hostId != scheduleForId) continue;
        meeting.hostId = user.hostId;
        meeting.hostName = user.firstName + L" " + user.lastName;
    }
    meeting.joinUrl = JoinUrl(*m_data, meeting.meetingNumber);
    meeting.invitation = InvitationOf(meeting);
    meeting.scheduled = 1;
    meeting.personal = 0;
    int64_t id = 0;
    for (const tagHVMeetingItem& m : m_data->meetings) id = std::max(id, m.id);
    meeting.id = id + 1;
    const Answer answer = answers.schedule;
    AnswerLater("OnPTAppEvent.MeetingScheduled", HostEvent::MeetingScheduled, answer, meeting.meetingNumber, L"",
                [this, meeting, answer]() {
                    if (answer.code == 0 && !FindItemByNumber(meeting.meetingNumber))
                        m_data->meetings.push_back(meeting);
                });
    return 1;
}

int HostMeetingService::SendEditMeeting(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& timeZoneId,
                                        const Cmm::CStringT<wchar_t>& text) {
    HostMeetingItem* source = dynamic_cast<HostMeetingItem*>(item);
    const int64_t number = source ? source->GetMeetingNumber() : 0;
    m_log->Record("MeetingService.SendEditMeeting", NumberText(number) + L"," + timeZoneId.c_str() + L"," + text.c_str());
    HostMeetingItem* listed = dynamic_cast<HostMeetingItem*>(FindMeetingItem(number));
    if (!source || !listed) return 0;
    const bool personal = listed->IsPersonalMeeting() || number == m_data->user.roomMeetingNumber;
    const Answer& answer = personal ? answers.optionsSave : answers.edit;
    if (!answer.accepted) return 0;
    lastSent = source->Record();
    lastTimeZoneId = timeZoneId;
    tagHVMeetingItem changed = source->Record();
    changed.details.timeZoneId = timeZoneId;
    const Answer copy = answer;
    auto apply = [this, changed, number, copy]() {
        HostMeetingItem* target = dynamic_cast<HostMeetingItem*>(FindMeetingItem(number));
        if (copy.code != 0 || !target) return;
        tagHVMeetingItem& record = target->Record();
        const int64_t id = record.id;
        const Cmm::CStringT<wchar_t> joinUrl = record.joinUrl;
        record = changed;
        record.id = id;
        record.meetingNumber = number;
        record.joinUrl = joinUrl;
        record.invitation = InvitationOf(record);
    };
    AnswerLater(personal ? "OnPTAppEvent.MeetingOptionsSaved" : "OnPTAppEvent.MeetingEdited",
                personal ? HostEvent::MeetingOptionsSaved : HostEvent::MeetingEdited, answer, number, L"", apply);
    return 1;
}

int HostMeetingService::ChangePersonalMeetingId(int64_t oldNumber, int64_t newNumber) {
    m_log->Record("MeetingService.ChangePersonalMeetingId", NumberText(oldNumber) + L"," + NumberText(newNumber));
    if (!answers.numberChange.accepted || oldNumber != m_data->user.roomMeetingNumber || newNumber <= 0) return 0;
    const Answer answer = answers.numberChange;
    auto apply = [this, oldNumber, newNumber, answer]() {
        if (answer.code != 0 || m_data->user.roomMeetingNumber != oldNumber) return;
        m_data->user.roomMeetingNumber = newNumber;
        for (tagHVMeetingItem& m : m_data->meetings) {
            if (m.meetingNumber != oldNumber) continue;
            m.meetingNumber = newNumber;
            m.joinUrl = JoinUrl(*m_data, newNumber);
        }
    };
    AnswerLater("OnPTAppEvent.PersonalMeetingIdChanged", HostEvent::PersonalMeetingIdChanged, answer,
                answer.code == 0 ? newNumber : oldNumber, L"", apply);
    return 1;
}

int HostMeetingService::RequestMeetingByNumber(const Cmm::CStringT<wchar_t>& number,
                                               const Cmm::CStringT<wchar_t>& requestType) {
    m_log->Record("MeetingService.RequestMeetingByNumber", std::wstring(number.c_str()) + L"," + requestType.c_str());
    int64_t value = 0;
    if (!answers.byNumber.accepted || !Cmm::StringToInt64(number, value) || value <= 0) return 0;
    Answer answer = answers.byNumber;
    bool known = FindMeetingItem(value) != nullptr;
    for (const tagHVScheduleForUser& user : m_data->scheduleFor) {
        if (known || user.personalMeetingNumber != value) continue;
        // The personal meeting of a user one schedules for: the back end
        // knows it, this user's list does not hold it.
        tagHVMeetingItem record;
        record.meetingNumber = value;
        record.personal = 1;
        record.scheduled = 0;
        record.hostId = user.hostId;
        record.hostName = user.firstName + L" " + user.lastName;
        record.topic = record.hostName + L"'s Personal Meeting Room";
        record.joinUrl = JoinUrl(*m_data, value);
        record.details.dialInCountries = user.dialIn;
        record.details.dataCenterRegions.clear();
        for (const DataCenterRegion& region : user.dataCenterRegions) record.details.dataCenterRegions.push_back(region.code);
        m_answerItems.push_back(std::make_unique<HostMeetingItem>(record));
        known = true;
    }
    if (!known && answer.code == 0) answer.code = kMeetingNotFound;
    const bool forScheduleFor = requestType == kScheduleForRequest;
    if (forScheduleFor) ++userInfoRequests;
    AnswerLater("OnPTAppEvent.MeetingDetails", HostEvent::MeetingDetails, answer, known ? value : 0, requestType,
                [this, forScheduleFor]() {
                    if (forScheduleFor) userInfoRequests = std::max(0, userInfoRequests - 1);
                });
    return 1;
}

int HostMeetingService::RequestScheduleForList(Cmm::CStringT<wchar_t>& out) {
    m_log->Record("MeetingService.RequestScheduleForList");
    if (!answers.scheduleForList.accepted) return 0;
    out = (L"schedule-for-" + NumberText(++m_scheduleForRequests)).c_str();
    const int code = answers.scheduleForList.code;
    m_events.Post("OnHostCommand.ScheduleForList", answers.scheduleForList.delayMs, [this, code]() {
        if (!m_app) return;
        m_app->RaiseAppEvent("OnHostCommand", [code](IHVPTAppSink& sink) {
            sink.OnHostCommand(HostCommand::AccountFeaturesChanged, static_cast<UINT_PTR>(code));
        });
    });
    return 1;
}

int HostMeetingService::ExportMeetingIcs(IHVMeetingItem* item, Cmm::CStringT<wchar_t>& path,
                                         Cmm::CStringT<wchar_t>& text) {
    HostMeetingItem* source = dynamic_cast<HostMeetingItem*>(item);
    m_log->Record("MeetingService.ExportMeetingIcs", source ? NumberText(source->GetMeetingNumber()) : L"null");
    if (!source) return 0;
    std::wstring folder = answers.icsFolder;
    if (folder.empty()) {
        wchar_t temp[MAX_PATH] = {};
        if (!GetTempPathW(MAX_PATH, temp)) return 0;
        folder = std::wstring(temp) + L"kovrano-ics";
    }
    CreateDirectoryW(folder.c_str(), nullptr);
    const tagHVMeetingItem& m = source->Record();
    const std::wstring file = folder + L"\\meeting-" + NumberText(m.meetingNumber) + L".ics";
    const std::string ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Kovrano//Meetings//EN\r\nMETHOD:PUBLISH\r\n"
                            "BEGIN:VEVENT\r\nUID:" + std::string(Cmm::W2UTF8(NumberText(m.meetingNumber).c_str()).c_str()) +
                            "@kovrano.test\r\nDTSTAMP:" + IcsTime(m.startTime) + "\r\nDTSTART:" + IcsTime(m.startTime) +
                            "\r\nDTEND:" + IcsTime(m.startTime + int64_t(m.durationMinutes) * 60) +
                            "\r\nSUMMARY:" + IcsText(m.topic) + "\r\nLOCATION:" + IcsText(m.joinUrl) +
                            "\r\nDESCRIPTION:" + IcsText(m.invitation) + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    FILE* out = _wfopen(file.c_str(), L"wb");
    if (!out) return 0;
    const bool written = fwrite(ics.data(), 1, ics.size(), out) == ics.size();
    if (fclose(out) != 0 || !written) return 0;
    path = file.c_str();
    text = Cmm::UTF82W(Cmm::CStringT<char>(ics.c_str()));
    return 1;
}

int HostMeetingService::StoreCalendarEventId(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& eventId) {
    const int64_t number = item ? item->GetMeetingNumber() : 0;
    m_log->Record("MeetingService.StoreCalendarEventId", NumberText(number) + L"," + eventId.c_str());
    HostMeetingItem* listed = dynamic_cast<HostMeetingItem*>(FindMeetingItem(number));
    if (!listed) return 0;
    listed->Record().details.calendarEventId = eventId;
    return 1;
}

int HostMeetingService::GetInvitationText(IHVMeetingItem* item, Cmm::CStringT<wchar_t>& out) {
    if (!item) return 0;
    out = item->GetInvitationText();
    return out.IsEmpty() ? 0 : 1;
}

int HostMeetingService::AddToGoogleCalendar(IHVMeetingItem* item) {
    m_log->Record("MeetingService.AddToGoogleCalendar", item ? NumberText(item->GetMeetingNumber()) : L"null");
    return item ? 1 : 0;
}

// The details a meeting action or its invitation asks for: answered later
// with event 26 (action) or 27 (invitation) carrying the meeting item, found
// by meeting number or by the alternative number it is held on; a number
// the service does not know is answered with 3001 and no item. An
// invitation answer brings the invitation text of a meeting that had none.
int HostMeetingService::AnswerDetailsRequest(const Cmm::CStringT<wchar_t>& number, bool invitation) {
    int64_t key = 0;
    Answer answer = invitation ? answers.invitation : answers.details;
    if (!answer.accepted) return 0;
    int64_t found = 0;
    if (Cmm::StringToInt64(number, key) && key > 0) {
        for (const tagHVMeetingItem& m : m_data->meetings)
            if (m.meetingNumber == key || (m.details.altMeetingNumber == key && m.meetingNumber != 0)) {
                found = m.meetingNumber;
                break;
            }
    }
    if (!found && answer.code == 0) answer.code = kMeetingNotFound;
    if (!found) answer.withItem = false;
    std::function<void()> apply;
    if (invitation && found) {
        apply = [this, found]() {
            for (tagHVMeetingItem& m : m_data->meetings)
                if (m.meetingNumber == found && m.invitation.IsEmpty()) {
                    if (m.joinUrl.IsEmpty()) m.joinUrl = JoinUrl(*m_data, m.meetingNumber);
                    m.invitation = InvitationOf(m);
                }
        };
    }
    AnswerLater(invitation ? "OnPTAppEvent.MeetingInvitation" : "OnPTAppEvent.MeetingDetails",
                invitation ? HostEvent::MeetingInvitation : HostEvent::MeetingDetails, answer, found, L"", apply);
    return 1;
}

int HostMeetingService::SendEditRequest(const Cmm::CStringT<wchar_t>& number, const Cmm::CStringT<wchar_t>& text) {
    m_log->Record("MeetingService.SendEditRequest", (number + L"," + text).c_str());
    return AnswerDetailsRequest(number, false);
}

int HostMeetingService::SendInfoRequest(const Cmm::CStringT<wchar_t>& number, const Cmm::CStringT<wchar_t>& text) {
    m_log->Record("MeetingService.SendInfoRequest", (number + L"," + text).c_str());
    return AnswerDetailsRequest(number, true);
}
