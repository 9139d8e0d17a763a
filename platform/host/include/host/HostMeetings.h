#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/HostCallLog.h"
#include "host/HostSampleData.h"
#include "host/HostServices.h"

// One meeting of the sample data as the host's item object. It reads its
// record by position, so changes made to the data show at once.
class HostMeetingItem : public IHVMeetingItem {
public:
    HostMeetingItem(const std::vector<tagHVMeetingItem>* list, size_t index) : m_list(list), m_index(index) {}
    int IsPersonalMeeting() override { return R().personal; }
    int IsScheduled() override { return R().scheduled; }
    int HasNoFixedTime() override { return R().noFixedTime; }
    int GetMeetingType() override { return R().meetingType; }
    int64_t GetStartTime() override { return R().startTime; }
    int32_t GetDuration() override { return R().durationMinutes; }
    Cmm::CStringT<wchar_t> GetTopic() override { return R().topic; }
    int64_t GetMeetingNumber() override { return R().meetingNumber; }
    int64_t GetOccurrenceId() override { return R().occurrenceId; }
    int IsManagedOutside() override { return R().managedOutside; }
    Cmm::CStringT<wchar_t> GetInvitationText() override { return R().invitation; }
    Cmm::CStringT<wchar_t> GetJoinLink() override { return R().joinUrl; }
    Cmm::CStringT<wchar_t> GetHostId() override { return R().hostId; }
    Cmm::CStringT<wchar_t> GetHostName() override { return R().hostName; }
    int IsOwnedByUser() override { return R().ownedByUser; }
    const wchar_t* GetTopicText() override { return R().topic.GetString(); }

private:
    const tagHVMeetingItem& R() const { return (*m_list)[m_index]; }
    const std::vector<tagHVMeetingItem>* m_list;
    size_t m_index;
};

// The host's meeting service over the sample data: meetings and their items,
// the second list, recordings and the requests the module sends.
class HostMeetingService : public IHVMeetingService {
public:
    HostMeetingService(HostCallLog* log, const HostSampleData* data) : m_log(log), m_data(data) {}
    int GetMeetingCount() override { return static_cast<int>(m_data->meetings.size()); }
    bool GetMeetingAt(int index, tagHVMeetingItem& out) override;
    bool FindItemById(int64_t id, tagHVMeetingItem& out) override;
    int AcceptMeetingNumber(int64_t meetingNumber) override;
    int64_t GetCurrentItemId() override { return currentItemId; }
    int GetItemCount() override { return GetMeetingCount(); }
    IHVMeetingItem* GetItemAt(int index) override;
    IHVMeetingItem* FindItemByNumber(int64_t number) override;
    int GetSecondListCount() override { return static_cast<int>(m_data->pastMeetings.size()); }
    IHVMeetingItem* GetSecondListItemAt(int index) override;
    int IsReady() override { return ready; }
    int QueryFlag(int value) override;
    int64_t GetPersonalMeetingNumber() override { return m_data->user.roomMeetingNumber; }
    int EditOutsideItem(int64_t number) override;
    int DeleteOutsideItem(int64_t number) override;
    int SendEditRequest(const Cmm::CStringT<wchar_t>& number, const Cmm::CStringT<wchar_t>& text) override;
    int SendInfoRequest(const Cmm::CStringT<wchar_t>& number, const Cmm::CStringT<wchar_t>& text) override;
    bool GetRecordingPath(int64_t id, Cmm::CStringT<wchar_t>& out) override;
    Cmm::CStringT<wchar_t> MakeRecordingFolder(const Cmm::CStringT<wchar_t>& text) override;
    int QueryRecording(int32_t a, int32_t b) override;
    int SetScheduleFor(const Cmm::CStringT<wchar_t>& identity) override;
    int StartAddinScheduling() override;
    int SendAddinRequest(const Cmm::CStringT<wchar_t>& request) override;
    int AcceptsContact(const Cmm::CStringT<wchar_t>& contactId) override;
    int InviteToMeeting(const Cmm::CStringT<wchar_t>& contactId, int a, int b) override;
    bool GetCalendarEvents(std::vector<MeetingInfoRecord>& out) override;

    // Scripted answers.
    // The id of the meeting item the user is in (0: none).
    int64_t currentItemId = 0;
    int ready = 1;
    int queryFlagAnswer = 0;
    int acceptsContacts = 1;

private:
    IHVMeetingItem* ItemOf(std::vector<std::unique_ptr<HostMeetingItem>>& items,
                           const std::vector<tagHVMeetingItem>& list, int index);

    HostCallLog* m_log;
    const HostSampleData* m_data;
    // Made on first use and kept, so the pointers handed out stay valid.
    std::vector<std::unique_ptr<HostMeetingItem>> m_items, m_pastItems;
};

// The host's meeting interface: meeting state, direct share, pending call
// invitation; all scripted.
class HostMeetingInterface : public IHVMeetingInterface {
public:
    explicit HostMeetingInterface(HostCallLog* log) : m_log(log) {}
    int GetDirectShareStatus() override { return directShareStatus; }
    int GetMeetingState() override { return meetingState; }
    int SendDirectShareCommand(const tagHVDirectShareCommand& command) override;
    int AllowsStartMeeting() override { return allowsStart; }
    Cmm::CStringT<wchar_t> GetPendingCallInvitation() override { return pendingInvitation; }
    int64_t GetPendingCallInvitationId() override { return pendingInvitationId; }
    int IsCalendarMeetingMenuEnabled(int) override { return calendarMenuEnabled; }
    int GetMeetingSubState() override { return meetingSubState; }

    int directShareStatus = 0;
    int meetingState = 0;
    int commandAnswer = 0;
    int allowsStart = 1;
    Cmm::CStringT<wchar_t> pendingInvitation;
    int64_t pendingInvitationId = 0;
    int calendarMenuEnabled = 1;
    int meetingSubState = 0;

private:
    HostCallLog* m_log;
};

// The host's meeting helper over the sample data: the calendar answers come
// from the sample's events (both calendars give the same list), meetings
// from the meeting service's list; every answer is scripted.
class HostMeetingHelper : public IHostMeetingHelper {
public:
    HostMeetingHelper(HostCallLog* log, const HostSampleData* data) : m_log(log), m_data(data) {}
    void SetMeetingDefaultTexts(const std::vector<Cmm::CStringT<wchar_t>>& texts) override;
    int RequestGoogleCalendarEvents() override;
    int RequestOutlookCalendarEvents() override;
    int GetGoogleCalendarEvents(std::vector<MeetingInfoRecord>& out) override;
    int GetOutlookCalendarEvents(std::vector<MeetingInfoRecord>& out) override;
    int ShouldReportNoCalendarEvents() override { return reportNoEvents; }
    // The first meeting of the sample with the event's number.
    IHVMeetingItem* FindMeetingForCalendarEvent(const MeetingInfoRecord& event, int& out) override;
    // Events the host counts as the user's own (scripted by event id).
    int IsOwnCalendarEvent(const MeetingInfoRecord& event) override;
    int IsMeetingListRequestPending() override { return listRequestPending; }
    int RequestMeetingList(int arg) override;
    // Meetings of the sample with that number that the user owns.
    int IsOwnScheduledMeeting(int64_t number) override;

    // Scripted answers.
    int requestAnswer = 1;
    int eventsAnswer = 1;
    int reportNoEvents = 0;
    int listRequestPending = 0;
    int listRequestAnswer = 0;
    // Meeting numbers whose start or join is not available.
    std::set<int64_t> blockedMeetings;
    // Ids of calendar events the host counts as the user's own.
    std::set<std::wstring> ownCalendarEvents;

private:
    HostCallLog* m_log;
    const HostSampleData* m_data;
    std::vector<std::unique_ptr<HostMeetingItem>> m_items;
};
