#include "host/HostMeetings.h"

#include "Cmm/CmmConvert.h"

namespace {
std::wstring Num(int64_t v) { return Cmm::Int64ToString(v).c_str(); }
}  // namespace

bool HostMeetingService::GetMeetingAt(int index, tagHVMeetingItem& out) {
    if (index < 0 || index >= GetMeetingCount()) return false;
    out = m_data->meetings[index];
    return true;
}

bool HostMeetingService::FindItemById(int64_t id, tagHVMeetingItem& out) {
    for (const auto& m : m_data->meetings) {
        if (m.id != id) continue;
        out = m;
        return true;
    }
    return false;
}

int HostMeetingService::AcceptMeetingNumber(int64_t meetingNumber) {
    m_log->Record("MeetingService.AcceptMeetingNumber", Num(meetingNumber));
    for (const auto& m : m_data->meetings)
        if (m.meetingNumber == meetingNumber) return 1;
    return 0;
}

IHVMeetingItem* HostMeetingService::ItemOf(std::vector<std::unique_ptr<HostMeetingItem>>& items,
                                           std::vector<tagHVMeetingItem>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    while (items.size() < list.size()) items.push_back(std::make_unique<HostMeetingItem>(&list, items.size()));
    return items[index].get();
}

int HostMeetingService::GetItemCount() {
    if (m_hostFilter.IsEmpty()) return GetMeetingCount();
    int count = 0;
    for (const tagHVMeetingItem& item : m_data->meetings) count += PassesHostFilter(item) ? 1 : 0;
    return count;
}

IHVMeetingItem* HostMeetingService::GetItemAt(int index) {
    if (m_hostFilter.IsEmpty() || index < 0) return ItemOf(m_items, m_data->meetings, index);
    for (size_t i = 0; i < m_data->meetings.size(); ++i) {
        if (!PassesHostFilter(m_data->meetings[i])) continue;
        if (index-- == 0) return ItemOf(m_items, m_data->meetings, static_cast<int>(i));
    }
    return nullptr;
}

IHVMeetingItem* HostMeetingService::GetSecondListItemAt(int index) {
    return ItemOf(m_pastItems, m_data->pastMeetings, index);
}

IHVMeetingItem* HostMeetingService::FindItemByNumber(int64_t number) {
    for (size_t i = 0; i < m_data->meetings.size(); ++i)
        if (m_data->meetings[i].meetingNumber == number) return GetItemAt(static_cast<int>(i));
    return nullptr;
}

int HostMeetingService::QueryFlag(int value) {
    m_log->Record("MeetingService.QueryFlag", Num(value));
    return queryFlagAnswer;
}

int HostMeetingService::EditOutsideItem(int64_t number) {
    m_log->Record("MeetingService.EditOutsideItem", Num(number));
    return 1;
}

int HostMeetingService::DeleteOutsideItem(int64_t number) {
    m_log->Record("MeetingService.DeleteOutsideItem", Num(number));
    return 1;
}

bool HostMeetingService::GetRecordingPath(int64_t id, Cmm::CStringT<wchar_t>& out) {
    for (const auto& r : m_data->recordings) {
        if (r.id != id) continue;
        out = r.path;
        return true;
    }
    return false;
}

// A recording id in decimal becomes its first folder; any other text is
// taken as the folder itself.
Cmm::CStringT<wchar_t> HostMeetingService::MakeRecordingFolder(const Cmm::CStringT<wchar_t>& text) {
    m_log->Record("MeetingService.MakeRecordingFolder", text.c_str());
    int64_t id = 0;
    Cmm::CStringT<wchar_t> path;
    if (Cmm::StringToInt64(text, id) && GetRecordingPath(id, path)) {
        const wchar_t* semicolon = path.Find(L';');
        return semicolon ? path.Left(static_cast<int>(semicolon - path.GetString())) : path;
    }
    return text;
}

int HostMeetingService::QueryRecording(int32_t a, int32_t b) {
    m_log->Record("MeetingService.QueryRecording", Num(a) + L"," + Num(b));
    return 1;
}

int HostMeetingService::SetScheduleFor(const Cmm::CStringT<wchar_t>& identity) {
    m_log->Record("MeetingService.SetScheduleFor", identity.c_str());
    return 1;
}

int HostMeetingService::StartAddinScheduling() {
    m_log->Record("MeetingService.StartAddinScheduling");
    return 1;
}

int HostMeetingService::SendAddinRequest(const Cmm::CStringT<wchar_t>& request) {
    m_log->Record("MeetingService.SendAddinRequest", request.c_str());
    return 1;
}

int HostMeetingService::AcceptsContact(const Cmm::CStringT<wchar_t>& contactId) {
    m_log->Record("MeetingService.AcceptsContact", contactId.c_str());
    return acceptsContacts;
}

int HostMeetingService::InviteToMeeting(const Cmm::CStringT<wchar_t>& contactId, int a, int b) {
    m_log->Record("MeetingService.InviteToMeeting", std::wstring(contactId.c_str()) + L"," + Num(a) + L"," + Num(b));
    return 1;
}

bool HostMeetingService::GetCalendarEvents(std::vector<MeetingInfoRecord>& out) {
    m_log->Record("MeetingService.GetCalendarEvents");
    out = m_data->calendarEvents;
    return m_data->user.calendarEnabled != 0;
}

int HostMeetingInterface::JoinFromRoom(int kind, int64_t number, const Cmm::CStringT<wchar_t>& password,
                                       const Cmm::CStringT<wchar_t>& link) {
    m_log->Record("MeetingInterface.JoinFromRoom",
                  Num(kind) + L"," + Num(number) + L"," + password.c_str() + L"," + link.c_str());
    return joinFromRoomAnswer;
}

int HostMeetingInterface::SendDirectShareCommand(const MeetingActionRequest& request) {
    m_log->Record("MeetingInterface.SendDirectShareCommand", Num(request.kind) + L"," + request.text.c_str() + L"," +
                                                                 Num(request.number) + L"," + Num(request.reserved) +
                                                                 L"," + Num(request.option));
    if (onRequest) onRequest(request);
    return commandAnswer;
}

Cmm::CStringT<wchar_t> HostMeetingInterface::GetDirectShareTarget() {
    m_log->Record("MeetingInterface.GetDirectShareTarget");
    return directShareTarget;
}

int HostMeetingInterface::AnswerMeetingRequest(const void* request, int accept, int flag) {
    m_log->Record("MeetingInterface.AnswerMeetingRequest",
                  HostCallLog::PointerText(request) + L"," + Num(accept) + L"," + Num(flag));
    return requestAnswer;
}
