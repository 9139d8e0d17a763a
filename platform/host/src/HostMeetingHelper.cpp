#include "Cmm/CmmConvert.h"
#include "host/HostApp.h"
#include "host/HostMeetings.h"
#include "sinks/AppEvents.h"

namespace {

std::wstring Num(int64_t v) { return Cmm::Int64ToString(v).c_str(); }

}  // namespace

void HostMeetingHelper::SetMeetingDefaultTexts(const std::vector<Cmm::CStringT<wchar_t>>& texts) {
    std::wstring args;
    for (const auto& text : texts) args += std::wstring(text.c_str()) + L"|";
    m_log->Record("MeetingHelper.SetMeetingDefaultTexts", args);
}

int HostMeetingHelper::RequestGoogleCalendarEvents() {
    m_log->Record("MeetingHelper.RequestGoogleCalendarEvents");
    if (requestAnswer == 1 && onCalendarRequest) onCalendarRequest(HostEvent::GoogleCalendarReady);
    return requestAnswer;
}

int HostMeetingHelper::RequestOutlookCalendarEvents() {
    m_log->Record("MeetingHelper.RequestOutlookCalendarEvents");
    if (requestAnswer == 1 && onCalendarRequest) onCalendarRequest(HostEvent::OutlookCalendarReady);
    return requestAnswer;
}

int HostMeetingHelper::GetGoogleCalendarEvents(std::vector<MeetingInfoRecord>& out) {
    m_log->Record("MeetingHelper.GetGoogleCalendarEvents");
    if (eventsAnswer) out = m_data->calendarEvents;
    return eventsAnswer;
}

int HostMeetingHelper::GetOutlookCalendarEvents(std::vector<MeetingInfoRecord>& out) {
    m_log->Record("MeetingHelper.GetOutlookCalendarEvents");
    if (eventsAnswer) out = m_data->calendarEvents;
    return eventsAnswer;
}

IHVMeetingItem* HostMeetingHelper::FindMeetingForCalendarEvent(const MeetingInfoRecord& event, int& out) {
    out = 0;
    std::vector<tagHVMeetingItem>& list = m_data->meetings;
    if (m_items.size() < list.size()) m_items.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        if (event.meetingNumber == 0 || list[i].meetingNumber != event.meetingNumber) continue;
        if (!m_items[i]) m_items[i].reset(new HostMeetingItem(&list, i));
        out = 1;
        return m_items[i].get();
    }
    return nullptr;
}

int HostMeetingHelper::IsOwnCalendarEvent(const MeetingInfoRecord& event) {
    return ownCalendarEvents.count(std::wstring(event.eventId.c_str())) ? 1 : 0;
}

int HostMeetingHelper::RequestMeetingList(int arg) {
    m_log->Record("MeetingHelper.RequestMeetingList", Num(arg));
    if (onListRequest) onListRequest();
    return listRequestAnswer;
}

int HostMeetingHelper::IsOwnScheduledMeeting(int64_t number) {
    for (const tagHVMeetingItem& item : m_data->meetings)
        if (number != 0 && item.meetingNumber == number && item.ownedByUser && !item.personal) return 1;
    return 0;
}

int HostApp::JoinMeetingByNumber(int64_t number, const Cmm::CStringT<wchar_t>& link) {
    Record("MeetingControl.JoinMeetingByNumber", Num(number) + L"," + link.c_str());
    return 0;
}

int HostApp::JoinMeetingByLink(const Cmm::CStringT<wchar_t>& idText, const Cmm::CStringT<wchar_t>& link,
                               const Cmm::CStringT<wchar_t>& passcode) {
    Record("MeetingControl.JoinMeetingByLink",
           std::wstring(idText.c_str()) + L"," + link.c_str() + L"," + passcode.c_str());
    return 0;
}

int HostApp::OpenJoinMeeting() {
    Record("MeetingControl.OpenJoinMeeting");
    return 0;
}

int HostApp::IsMeetingActionBlocked(int64_t number) {
    return number != 0 && m_meetingHelper.blockedMeetings.count(number) ? 1 : 0;
}
