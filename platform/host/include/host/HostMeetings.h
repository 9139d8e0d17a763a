#pragma once
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "host/HostCallLog.h"
#include "host/HostEvents.h"
#include "host/HostSampleData.h"
#include "host/HostServices.h"

// One meeting as the host's item object: a meeting the service lists (read
// by position, so changes to the data show at once, and setters change the
// service's meeting) or an item the caller owns (created or cloned).
class HostMeetingItem : public IHVMeetingItem {
public:
    HostMeetingItem(std::vector<tagHVMeetingItem>* list, size_t index) : m_list(list), m_index(index) {}
    explicit HostMeetingItem(const tagHVMeetingItem& record) : m_own(record) {}
    // The record behind the item.
    tagHVMeetingItem& Record() { return m_list ? (*m_list)[m_index] : m_own; }
    // Whether the item is the caller's (created or cloned), not listed.
    bool IsCallersItem() const { return m_list == nullptr; }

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
    int IsRestrictedMeeting() override { return R().restricted; }
    int ShowsMeetingDetails() override { return R().showsDetails; }
    int IsMeetingNumberHidden() override { return R().numberHidden; }

    void SetTopic(const Cmm::CStringT<wchar_t>& topic) override { R().topic = topic; }
    void SetStartTime(int64_t seconds) override { R().startTime = seconds; }
    int32_t GetDurationMinutes() override { return R().durationMinutes; }
    void SetDurationMinutes(int32_t minutes) override { R().durationMinutes = minutes; }
    void SetMeetingType(int type) override {
        R().meetingType = type;
        R().noFixedTime = type == 3;
    }
    Cmm::CStringT<wchar_t> GetJoinUrl() override { return R().joinUrl; }
    Cmm::CStringT<wchar_t> GetTimeZoneId() override { return D().timeZoneId; }
    Cmm::CStringT<wchar_t> GetPasscode() override { return D().passcode; }
    void SetPasscode(const Cmm::CStringT<wchar_t>& passcode) override { D().passcode = passcode; }
    void SetPasscodeEnabled(bool enabled) override { D().passcodeEnabled = enabled; }
    int64_t GetAltMeetingNumber() override { return D().altMeetingNumber; }
    int UsesAltMeetingNumber() override { return D().usesAltMeetingNumber; }
    void SetUsePersonalMeetingId(bool use) override { D().usePersonalMeetingId = use; }
    void GetAlternativeHosts(std::vector<AltHostRecord>& out) override { out = D().alternativeHosts; }
    void SetAlternativeHosts(const std::vector<AltHostRecord>& hosts) override { D().alternativeHosts = hosts; }
    void GetAuthProfile(MeetingAuthProfile& out) override { out = D().authProfile; }
    void SetAuthProfile(const MeetingAuthProfile& profile) override { D().authProfile = profile; }
    int IsOnlyAuthenticatedUsers() override { return D().onlyAuthenticatedUsers; }
    void SetOnlyAuthenticatedUsers(bool on) override { D().onlyAuthenticatedUsers = on; }
    void SetExternalAuthentication(bool on) override { D().externalAuthentication = on; }
    void GetDataCenterRegions(std::vector<Cmm::CStringT<wchar_t>>& out) override { out = D().dataCenterRegions; }
    void SetDataCenterRegions(const std::vector<Cmm::CStringT<wchar_t>>& codes) override {
        D().dataCenterRegions = codes;
    }
    int IsAdditionalDataCenters() override { return D().additionalDataCenters; }
    void SetAdditionalDataCenters(bool on) override { D().additionalDataCenters = on; }
    void GetDialInCountries(DialInCountrySelection& out) override { out = D().dialInCountries; }
    void SetDialInCountries(const DialInCountrySelection& countries) override { D().dialInCountries = countries; }
    void GetInterpreters(std::vector<InterpreterRecord>& out) override { out = D().interpreters; }
    void SetInterpreters(const std::vector<InterpreterRecord>& list) override { D().interpreters = list; }
    int IsInterpretationEnabled() override { return D().interpretationEnabled; }
    void SetInterpretationEnabled(bool on) override { D().interpretationEnabled = on; }
    int IsJoinBeforeHost() override { return D().joinBeforeHost; }
    void SetJoinBeforeHost(bool on) override { D().joinBeforeHost = on; }
    int GetJoinBeforeHostMinutes() override { return D().joinBeforeHostMinutes; }
    void SetJoinBeforeHostMinutes(int minutes) override { D().joinBeforeHostMinutes = minutes; }
    int IsThirdPartyAudio() override { return D().thirdPartyAudio; }
    void SetThirdPartyAudio(bool on) override { D().thirdPartyAudio = on; }
    Cmm::CStringT<wchar_t> GetThirdPartyAudioInfo() override { return D().thirdPartyAudioInfo; }
    void SetThirdPartyAudioInfo(const Cmm::CStringT<wchar_t>& text) override { D().thirdPartyAudioInfo = text; }
    int IsTelephonyOnly() override { return D().telephonyOnly; }
    void SetTelephonyOnly(bool on) override { D().telephonyOnly = on; }
    int IsComputerAudioOnly() override { return D().computerAudioOnly; }
    void SetComputerAudioOnly(bool on) override { D().computerAudioOnly = on; }
    Cmm::CStringT<wchar_t> GetTspAccount() override { return D().tspAccount; }
    void SetTspAccount(const Cmm::CStringT<wchar_t>& account) override { D().tspAccount = account; }
    int IsWaitingRoom() override { return D().waitingRoom; }
    void SetWaitingRoom(bool on) override { D().waitingRoom = on; }
    int HasWaitingRoomSetting() override { return D().waitingRoomSpecified; }
    void SetWaitingRoomSpecified(bool specified) override { D().waitingRoomSpecified = specified; }
    int IsAddedToPublicEvent() override { return D().addToPublicEvent; }
    void SetAddToPublicEvent(bool on) override { D().addToPublicEvent = on; }
    int IsHostVideoOff() override { return D().hostVideoOff; }
    void SetHostVideoOff(bool off) override { D().hostVideoOff = off; }
    int IsAttendeeVideoOff() override { return D().attendeeVideoOff; }
    void SetAttendeeVideoOff(bool off) override { D().attendeeVideoOff = off; }
    int IsAudioWatermark() override { return D().audioWatermark; }
    void SetAudioWatermark(bool on) override { D().audioWatermark = on; }
    int IsLocalAutoRecord() override { return D().localAutoRecord; }
    void SetLocalAutoRecord(bool on) override { D().localAutoRecord = on; }
    int IsCloudAutoRecord() override { return D().cloudAutoRecord; }
    void SetCloudAutoRecord(bool on) override { D().cloudAutoRecord = on; }
    void SetAutoRecordingSpecified(bool specified) override { D().autoRecordingSpecified = specified; }
    int IsMuteUponEntry() override { return D().muteUponEntry; }
    void SetMuteUponEntry(bool on) override { D().muteUponEntry = on; }
    int IsHostInChina() override { return D().hostInChina; }
    void SetHostInChina(bool on) override { D().hostInChina = on; }
    int IsInvitationAllowed() override { return D().invitationAllowed; }
    int IsHostEdited() override { return D().hostEdited; }
    int SkipsMeetingOptions() override { return D().skipsMeetingOptions; }
    void GetTrackingFields(std::vector<TrackingFieldRecord>& out) override { out = D().trackingFields; }
    void SetTrackingFields(const std::vector<TrackingFieldRecord>& fields) override { D().trackingFields = fields; }

private:
    tagHVMeetingItem& R() { return Record(); }
    tagHVMeetingDetails& D() { return Record().details; }
    std::vector<tagHVMeetingItem>* m_list = nullptr;
    size_t m_index = 0;
    tagHVMeetingItem m_own;
};

// One recording of the sample as the service's recording object; reads the
// sample's record by position, so changes to the data show at once.
class HostRecordingItem : public IHVRecordingItem {
public:
    HostRecordingItem(std::vector<HostSampleData::Recording>* list, size_t index) : m_list(list), m_index(index) {}
    int IsCloudRecording() override { return R().cloud; }
    Cmm::CStringT<wchar_t> GetCloudId() override { return R().cloudId; }
    Cmm::CStringT<wchar_t> GetLocation() override { return R().cloud ? R().link : R().path; }
    int64_t GetRecordingId() override { return R().id; }
    int64_t GetMeetingNumber() override { return R().meetingNumber; }
    Cmm::CStringT<wchar_t> GetTopic() override { return R().topic; }
    int64_t GetStartTime() override { return R().start; }

private:
    HostSampleData::Recording& R() { return (*m_list)[m_index]; }
    std::vector<HostSampleData::Recording>* m_list;
    size_t m_index;
};

class HostApp;

// The host's meeting service over the sample data: meetings and their items,
// the second list, recordings and the requests the module sends.
class HostMeetingService : public IHVMeetingService {
public:
    HostMeetingService(HostCallLog* log, HostSampleData* data) : m_log(log), m_data(data), m_events(log) {}
    int GetMeetingCount() override { return static_cast<int>(m_data->meetings.size()); }
    bool GetMeetingAt(int index, tagHVMeetingItem& out) override;
    bool FindItemById(int64_t id, tagHVMeetingItem& out) override;
    int AcceptMeetingNumber(int64_t meetingNumber) override;
    int64_t GetCurrentItemId() override { return currentItemId; }
    int GetItemCount() override;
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

    // Meeting items and requests (HostMeetingRequests.cpp).
    IHVMeetingItem* CreateMeetingItem(int a, int b) override;
    IHVMeetingItem* CloneMeetingItem(IHVMeetingItem* item) override;
    void ReleaseMeetingItem(IHVMeetingItem* item) override;
    IHVMeetingItem* FindMeetingItem(int64_t number) override;
    int ScheduleMeeting(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& timeZoneId,
                        const Cmm::CStringT<wchar_t>& scheduleForId, const Cmm::CStringT<wchar_t>& text,
                        int flag) override;
    int SendEditMeeting(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& timeZoneId,
                        const Cmm::CStringT<wchar_t>& text) override;
    int ChangePersonalMeetingId(int64_t oldNumber, int64_t newNumber) override;
    int RequestMeetingByNumber(const Cmm::CStringT<wchar_t>& number,
                               const Cmm::CStringT<wchar_t>& requestType) override;
    int GetUserInfoRequestCount() override { return userInfoRequests; }
    int ExportMeetingIcs(IHVMeetingItem* item, Cmm::CStringT<wchar_t>& path, Cmm::CStringT<wchar_t>& text) override;
    int StoreCalendarEventId(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& eventId) override;
    int GetInvitationText(IHVMeetingItem* item, Cmm::CStringT<wchar_t>& out) override;
    int AddToGoogleCalendar(IHVMeetingItem* item) override;

    // The meetings page's lists (HostRecordings.cpp). With a host filter
    // the item list holds only that host's meetings (and the personal one).
    int GetRecordingCount() override { return static_cast<int>(m_data->recordings.size()); }
    IHVRecordingItem* GetRecordingAt(int index) override;
    int IsMeetingListLoading() override { return m_data->meetingsPage.meetingListLoading; }
    int IsRecordingListLoading() override { return m_data->meetingsPage.recordingListLoading; }
    int RequestRecordingList() override;
    void SetHostFilter(const Cmm::CStringT<wchar_t>& hostId) override;
    void RefreshOnPageShown() override;
    int IsCloudRecordingEnabled() override { return m_data->meetingsPage.cloudRecording; }
    int DeleteRecording(int64_t id) override;
    // A meeting-list request of the meeting helper: answered later with the
    // meetings-changed event when the sample says so (its loading flag is
    // cleared then).
    void AnswerMeetingListRequest();
    // A calendar request of the meeting helper: answered later with its
    // completion event `type` when the sample answers list requests.
    void AnswerCalendarRequest(int32_t type);
    const Cmm::CStringT<wchar_t>& HostFilter() const { return m_hostFilter; }

    // Where the answers go: the host application raises them on the
    // module's sinks (set by HostApp). Without it nothing is answered.
    void SetAnswerTarget(HostApp* app) { m_app = app; }
    // Answers a details request (SendEditRequest, SendInfoRequest) later.
    int AnswerDetailsRequest(const Cmm::CStringT<wchar_t>& number, bool invitation);
    // Asks for the schedule-for list: host command 70 answers it later;
    // `out` gets the request's id.
    int RequestScheduleForList(Cmm::CStringT<wchar_t>& out);
    // Items the caller owns that are not released yet.
    size_t LiveItemCount() const { return m_owned.size(); }
    // Answers not delivered yet.
    size_t PendingAnswers() const { return m_events.PendingCount(); }
    // The record of the last meeting sent by ScheduleMeeting or
    // SendEditMeeting, as sent, with the time-zone key it came with.
    tagHVMeetingItem lastSent;
    Cmm::CStringT<wchar_t> lastTimeZoneId;

    // How one kind of request is answered: after `delayMs` on the event
    // timer (or at once when `immediate`), with `code`; `withItem` false answers without a meeting item,
    // `rejected` is the answer's rejected-entry text. A request answers 0
    // (not sent) while `accepted` is false.
    struct Answer {
        bool accepted = true;
        int code = 0;
        unsigned delayMs = 300;
        bool withItem = true;
        Cmm::CStringT<wchar_t> rejected;
        // Answered inside the request's call, before it returns (delayMs
        // is then unused).
        bool immediate = false;
    };
    struct AnswerScript {
        Answer schedule, edit, numberChange, optionsSave, byNumber;
        // The details of a meeting for an action (event 26) and for its
        // invitation (event 27).
        Answer details, invitation;
        // The schedule-for list answer (host command 70).
        Answer scheduleForList;
        // The number a new meeting gets next (then counted up).
        int64_t nextMeetingNumber = 84200000001;
        // Folder of the exported iCalendar files (empty: the temporary
        // folder's "kovrano-ics").
        std::wstring icsFolder;
    } answers;
    int userInfoRequests = 0;

    // Scripted answers.
    // The id of the meeting item the user is in (0: none).
    int64_t currentItemId = 0;
    int ready = 1;
    int queryFlagAnswer = 0;
    int acceptsContacts = 1;

private:
    // Raises OnPTAppEvent (type, code, &record) later, with the item of
    // `number` (none when 0 or not found) unless the answer is sent without.
    // `apply` (when given) first changes the service's data as the answer
    // says.
    void AnswerLater(const char* name, int32_t type, const Answer& answer, int64_t number,
                     const Cmm::CStringT<wchar_t>& requestType, std::function<void()> apply = {});
    HostMeetingItem* OwnedItem(IHVMeetingItem* item);
    HostMeetingItem* Keep(const tagHVMeetingItem& record);
    IHVMeetingItem* ItemOf(std::vector<std::unique_ptr<HostMeetingItem>>& items,
                           std::vector<tagHVMeetingItem>& list, int index);

    HostCallLog* m_log;
    HostSampleData* m_data;
    // Made on first use and kept, so the pointers handed out stay valid.
    std::vector<std::unique_ptr<HostMeetingItem>> m_items, m_pastItems;
    std::vector<std::unique_ptr<HostMeetingItem>> m_owned;
    HostEvents m_events;
    HostApp* m_app = nullptr;
    int m_scheduleForRequests = 0;
    // Items made for answers about meetings the service does not list.
    std::vector<std::unique_ptr<HostMeetingItem>> m_answerItems;
    std::vector<std::unique_ptr<HostRecordingItem>> m_recordingItems;
    Cmm::CStringT<wchar_t> m_hostFilter;
    // Raises a list event (type 4 or 5) later on the event timer.
    void RaiseListEvent(const char* name, int32_t type);
    // Data positions of the meetings the host filter lets through.
    bool PassesHostFilter(const tagHVMeetingItem& item) const;
};

// The host's meeting interface: meeting state, direct share, pending call
// invitation; all scripted.
class HostMeetingInterface : public IHVMeetingInterface {
public:
    explicit HostMeetingInterface(HostCallLog* log) : m_log(log) {}
    int GetDirectShareStatus() override { return directShareStatus; }
    int GetMeetingState() override { return meetingState; }
    int SendDirectShareCommand(const MeetingActionRequest& request) override;
    int AllowsStartMeeting() override { return allowsStart; }
    Cmm::CStringT<wchar_t> GetPendingCallInvitation() override { return pendingInvitation; }
    int64_t GetPendingCallInvitationId() override { return pendingInvitationId; }
    int IsCalendarMeetingMenuEnabled(int) override { return calendarMenuEnabled; }
    int GetMeetingSubState() override { return meetingSubState; }
    int IsRoomJoinAvailable() override { return roomJoinAvailable; }
    int JoinFromRoom(int kind, int64_t number, const Cmm::CStringT<wchar_t>& password,
                     const Cmm::CStringT<wchar_t>& link) override;
    Cmm::CStringT<wchar_t> GetDirectShareTarget() override;
    // Recorded as "MeetingInterface.AnswerMeetingRequest" (request, accept,
    // flag); answers `requestAnswer`.
    int AnswerMeetingRequest(const void* request, int accept, int flag) override;

    int directShareStatus = 0;
    int meetingState = 0;
    int commandAnswer = 0;
    int allowsStart = 1;
    Cmm::CStringT<wchar_t> pendingInvitation;
    int64_t pendingInvitationId = 0;
    int calendarMenuEnabled = 1;
    int meetingSubState = 0;
    int roomJoinAvailable = 1;
    int joinFromRoomAnswer = 0;
    Cmm::CStringT<wchar_t> directShareTarget;
    // The statuses the meeting process reports, one after the other, once
    // it took a share by key or number (kinds 5, 6); with any, a stop
    // (kind 10) of a running share reports 50. Empty: nothing is reported.
    std::vector<int> statusesAfterShare;
    // Told of every request after it was recorded.
    std::function<void(const MeetingActionRequest&)> onRequest;
    int requestAnswer = 1;

private:
    HostCallLog* m_log;
};

// The host's meeting helper over the sample data: the calendar answers come
// from the sample's events (both calendars give the same list), meetings
// from the meeting service's list; every answer is scripted.
class HostMeetingHelper : public IHostMeetingHelper {
public:
    HostMeetingHelper(HostCallLog* log, HostSampleData* data) : m_log(log), m_data(data) {}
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
    // Told of every meeting-list request (the host application answers it
    // through its meeting service).
    std::function<void()> onListRequest;
    // Told of every calendar request with the event that answers it (11
    // Google, 18 Outlook).
    std::function<void(int32_t)> onCalendarRequest;

private:
    HostCallLog* m_log;
    HostSampleData* m_data;
    std::vector<std::unique_ptr<HostMeetingItem>> m_items;
};

// The breakout room the host stand-in reports while `present` is set.
class HostBreakoutInfo : public BreakoutInfo {
public:
    void GetRoomName(Cmm::CStringT<wchar_t>& out) override { out = roomName; }
    int GetRoomKind() override { return roomKind; }

    bool present = false;
    Cmm::CStringT<wchar_t> roomName;
    int roomKind = 0;
};
