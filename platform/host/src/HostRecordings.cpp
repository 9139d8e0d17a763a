// The meetings page's side of the meeting service: the recording objects,
// the list loading flags and requests, and the host filter.
#include "host/HostApp.h"
#include "host/HostMeetings.h"

#include <algorithm>

#include "Cmm/CmmConvert.h"
#include "sinks/AppEvents.h"
#include "sinks/IHVPTAppSink.h"

namespace {
// How long the host takes to answer a list request.
constexpr unsigned kListAnswerMs = 200;
std::wstring RecordingNumberText(int64_t v) { return Cmm::Int64ToString(v).c_str(); }
}  // namespace

IHVRecordingItem* HostMeetingService::GetRecordingAt(int index) {
    std::vector<HostSampleData::Recording>& list = m_data->recordings;
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    while (m_recordingItems.size() < list.size())
        m_recordingItems.push_back(std::make_unique<HostRecordingItem>(&list, m_recordingItems.size()));
    return m_recordingItems[index].get();
}

void HostMeetingService::RaiseListEvent(const char* name, int32_t type) {
    m_events.Post(name, kListAnswerMs, [this, name, type]() {
        if (type == HostEvent::MeetingsChanged) m_data->meetingsPage.meetingListLoading = 0;
        if (type == HostEvent::RecordingsChanged) m_data->meetingsPage.recordingListLoading = 0;
        if (!m_app) return;
        m_app->RaiseAppEvent(name, [type](IHVPTAppSink& sink) { sink.OnPTAppEvent(type, 0, 0); });
    });
}

void HostMeetingService::AnswerMeetingListRequest() {
    if (!m_data->meetingsPage.answerListRequest) return;
    RaiseListEvent("OnPTAppEvent.MeetingsChanged", HostEvent::MeetingsChanged);
}

void HostMeetingService::AnswerCalendarRequest(int32_t type) {
    if (!m_data->meetingsPage.answerListRequest) return;
    RaiseListEvent(type == HostEvent::GoogleCalendarReady ? "OnPTAppEvent.GoogleCalendarReady"
                                                          : "OnPTAppEvent.OutlookCalendarReady",
                   type);
}

int HostMeetingService::RequestRecordingList() {
    m_log->Record("MeetingService.RequestRecordingList");
    RaiseListEvent("OnPTAppEvent.RecordingsChanged", HostEvent::RecordingsChanged);
    return 1;
}

void HostMeetingService::RefreshOnPageShown() { m_log->Record("MeetingService.RefreshOnPageShown"); }

bool HostMeetingService::PassesHostFilter(const tagHVMeetingItem& item) const {
    return m_hostFilter.IsEmpty() || item.personal || item.hostId == m_hostFilter;
}

void HostMeetingService::SetHostFilter(const Cmm::CStringT<wchar_t>& hostId) {
    m_log->Record("MeetingService.SetHostFilter", hostId.c_str());
    if (hostId == m_hostFilter) return;
    m_hostFilter = hostId;
    RaiseListEvent("OnPTAppEvent.MeetingsChanged", HostEvent::MeetingsChanged);
}

int HostMeetingService::DeleteRecording(int64_t id) {
    m_log->Record("MeetingService.DeleteRecording", RecordingNumberText(id));
    std::vector<HostSampleData::Recording>& list = m_data->recordings;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [id](const HostSampleData::Recording& r) { return !r.cloud && r.id == id; });
    if (it == list.end()) return 0;
    // The objects read the list by position: those from the deleted one on
    // go, and are made again on the next read.
    const size_t position = static_cast<size_t>(it - list.begin());
    list.erase(it);
    if (m_recordingItems.size() > position) m_recordingItems.resize(position);
    RaiseListEvent("OnPTAppEvent.RecordingsChanged", HostEvent::RecordingsChanged);
    return 1;
}
