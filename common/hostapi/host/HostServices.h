#pragma once
#include <windows.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/HostRecords.h"
#include "host/HostSearchRecords.h"
#include "host/HostSinks.h"
#include "host/IHostChat.h"
#include "host/MeetingRecords.h"

// Service objects the host hands out through IHVPTAppAPI. The host owns
// every one of them; each getter may return null.

// One meeting item of the host's meeting service. The service owns it; it
// stays valid while the service lives and its list is not reloaded.
class IHVMeetingItem {
public:
    virtual ~IHVMeetingItem() {}
    virtual int IsPersonalMeeting() = 0;
    virtual int IsScheduled() = 0;
    // A recurring meeting without a fixed time.
    virtual int HasNoFixedTime() = 0;
    virtual int GetMeetingType() = 0;
    // Seconds since 1970, UTC.
    virtual int64_t GetStartTime() = 0;
    virtual int32_t GetDuration() = 0;  // minutes
    virtual Cmm::CStringT<wchar_t> GetTopic() = 0;
    virtual int64_t GetMeetingNumber() = 0;
    virtual int64_t GetOccurrenceId() = 0;
    // Scheduled and changed with another calendar program, not this client.
    virtual int IsManagedOutside() = 0;
    virtual Cmm::CStringT<wchar_t> GetInvitationText() = 0;
    virtual Cmm::CStringT<wchar_t> GetJoinLink() = 0;
    // The id of the user who hosts the meeting.
    virtual Cmm::CStringT<wchar_t> GetHostId() = 0;
    virtual Cmm::CStringT<wchar_t> GetHostName() = 0;
    // Whether a user of the account owns the meeting.
    virtual int IsOwnedByUser() = 0;
    // The topic as the item holds it (never null), valid while the item
    // lives and its topic does not change: lists sort by it without copying.
    virtual const wchar_t* GetTopicText() = 0;
    // The account restricts the meeting (others see little of it); a
    // restricted meeting may still show its details; its number may be
    // hidden from the user.
    virtual int IsRestrictedMeeting() { return 0; }
    virtual int ShowsMeetingDetails() { return 1; }
    virtual int IsMeetingNumberHidden() { return 0; }

    // The fields a meeting form reads and writes. Items made by the service's
    // create or clone belong to the caller until released; setting a field
    // of an item the service lists changes the service's meeting.
    virtual void SetTopic(const Cmm::CStringT<wchar_t>& topic) = 0;
    virtual void SetStartTime(int64_t seconds) = 0;
    virtual int32_t GetDurationMinutes() = 0;
    virtual void SetDurationMinutes(int32_t minutes) = 0;
    // 2 with a fixed time, 3 recurring without one.
    virtual void SetMeetingType(int type) = 0;
    virtual Cmm::CStringT<wchar_t> GetJoinUrl() = 0;
    virtual Cmm::CStringT<wchar_t> GetTimeZoneId() = 0;
    virtual Cmm::CStringT<wchar_t> GetPasscode() = 0;
    virtual void SetPasscode(const Cmm::CStringT<wchar_t>& passcode) = 0;
    virtual void SetPasscodeEnabled(bool enabled) = 0;
    virtual int64_t GetAltMeetingNumber() = 0;
    virtual int UsesAltMeetingNumber() = 0;
    virtual void SetUsePersonalMeetingId(bool use) = 0;
    virtual void GetAlternativeHosts(std::vector<AltHostRecord>& out) = 0;
    virtual void SetAlternativeHosts(const std::vector<AltHostRecord>& hosts) = 0;
    virtual void GetAuthProfile(MeetingAuthProfile& out) = 0;
    virtual void SetAuthProfile(const MeetingAuthProfile& profile) = 0;
    virtual int IsOnlyAuthenticatedUsers() = 0;
    virtual void SetOnlyAuthenticatedUsers(bool on) = 0;
    virtual void SetExternalAuthentication(bool on) = 0;
    virtual void GetDataCenterRegions(std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual void SetDataCenterRegions(const std::vector<Cmm::CStringT<wchar_t>>& codes) = 0;
    virtual int IsAdditionalDataCenters() = 0;
    virtual void SetAdditionalDataCenters(bool on) = 0;
    virtual void GetDialInCountries(DialInCountrySelection& out) = 0;
    virtual void SetDialInCountries(const DialInCountrySelection& countries) = 0;
    virtual void GetInterpreters(std::vector<InterpreterRecord>& out) = 0;
    virtual void SetInterpreters(const std::vector<InterpreterRecord>& interpreters) = 0;
    virtual int IsInterpretationEnabled() = 0;
    virtual void SetInterpretationEnabled(bool on) = 0;
    virtual int IsJoinBeforeHost() = 0;
    virtual void SetJoinBeforeHost(bool on) = 0;
    virtual int GetJoinBeforeHostMinutes() = 0;
    virtual void SetJoinBeforeHostMinutes(int minutes) = 0;
    virtual int IsThirdPartyAudio() = 0;
    virtual void SetThirdPartyAudio(bool on) = 0;
    virtual Cmm::CStringT<wchar_t> GetThirdPartyAudioInfo() = 0;
    virtual void SetThirdPartyAudioInfo(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual int IsTelephonyOnly() = 0;
    virtual void SetTelephonyOnly(bool on) = 0;
    virtual int IsComputerAudioOnly() = 0;
    virtual void SetComputerAudioOnly(bool on) = 0;
    virtual Cmm::CStringT<wchar_t> GetTspAccount() = 0;
    virtual void SetTspAccount(const Cmm::CStringT<wchar_t>& account) = 0;
    virtual int IsWaitingRoom() = 0;
    virtual void SetWaitingRoom(bool on) = 0;
    virtual int HasWaitingRoomSetting() = 0;
    virtual void SetWaitingRoomSpecified(bool specified) = 0;
    virtual int IsAddedToPublicEvent() = 0;
    virtual void SetAddToPublicEvent(bool on) = 0;
    virtual int IsHostVideoOff() = 0;
    virtual void SetHostVideoOff(bool off) = 0;
    virtual int IsAttendeeVideoOff() = 0;
    virtual void SetAttendeeVideoOff(bool off) = 0;
    virtual int IsAudioWatermark() = 0;
    virtual void SetAudioWatermark(bool on) = 0;
    virtual int IsLocalAutoRecord() = 0;
    virtual void SetLocalAutoRecord(bool on) = 0;
    virtual int IsCloudAutoRecord() = 0;
    virtual void SetCloudAutoRecord(bool on) = 0;
    virtual void SetAutoRecordingSpecified(bool specified) = 0;
    virtual int IsMuteUponEntry() = 0;
    virtual void SetMuteUponEntry(bool on) = 0;
    virtual int IsHostInChina() = 0;
    virtual void SetHostInChina(bool on) = 0;
    virtual int IsInvitationAllowed() = 0;
    virtual int IsHostEdited() = 0;
    virtual int SkipsMeetingOptions() = 0;
    virtual void GetTrackingFields(std::vector<TrackingFieldRecord>& out) = 0;
    virtual void SetTrackingFields(const std::vector<TrackingFieldRecord>& fields) = 0;
};

// One recording of the host's meeting service: a local recording (folders
// on this computer) or a cloud recording (a link). The service owns it; it
// stays valid while the service lives and its recording list is not reloaded.
class IHVRecordingItem {
public:
    virtual ~IHVRecordingItem() {}
    virtual int IsCloudRecording() = 0;
    // The cloud recording's id text; empty for a local recording.
    virtual Cmm::CStringT<wchar_t> GetCloudId() = 0;
    // The cloud link, or the local folders as the host keeps them
    // (URL-escaped UTF-8, folders separated by ";").
    virtual Cmm::CStringT<wchar_t> GetLocation() = 0;
    // The 64-bit key of a local recording.
    virtual int64_t GetRecordingId() = 0;
    // The number of the meeting that was recorded (0: unknown).
    virtual int64_t GetMeetingNumber() = 0;
    virtual Cmm::CStringT<wchar_t> GetTopic() = 0;
    // Seconds since 1970, UTC.
    virtual int64_t GetStartTime() = 0;
};

// The host's meeting service: scheduled meetings by index and count.
class IHVMeetingService {
public:
    virtual ~IHVMeetingService() {}
    virtual int GetMeetingCount() = 0;
    // Fills `out` with meeting `index`; false when out of range.
    virtual bool GetMeetingAt(int index, tagHVMeetingItem& out) = 0;
    virtual bool FindItemById(int64_t id, tagHVMeetingItem& out) = 0;
    // Non-zero when the host accepts the meeting number (it knows it).
    virtual int AcceptMeetingNumber(int64_t meetingNumber) = 0;
    virtual int64_t GetCurrentItemId() = 0;
    // The meeting items as objects, in the service's order; null out of range.
    virtual int GetItemCount() = 0;
    virtual IHVMeetingItem* GetItemAt(int index) = 0;
    virtual IHVMeetingItem* FindItemByNumber(int64_t number) = 0;
    // The second list (past meetings), in the service's order.
    virtual int GetSecondListCount() = 0;
    virtual IHVMeetingItem* GetSecondListItemAt(int index) = 0;
    // Whether the service has loaded its lists; the query with a value.
    virtual int IsReady() = 0;
    virtual int QueryFlag(int value) = 0;
    virtual int64_t GetPersonalMeetingNumber() = 0;
    // An item managed outside this client is edited or deleted by the
    // program that manages it.
    virtual int EditOutsideItem(int64_t number) = 0;
    virtual int DeleteOutsideItem(int64_t number) = 0;
    // Requests whose answers come back as host events.
    virtual int SendEditRequest(const Cmm::CStringT<wchar_t>& number, const Cmm::CStringT<wchar_t>& text) = 0;
    virtual int SendInfoRequest(const Cmm::CStringT<wchar_t>& number, const Cmm::CStringT<wchar_t>& text) = 0;
    // The path text of recording `id` (folders separated by ";"); false when
    // the service does not know the recording.
    virtual bool GetRecordingPath(int64_t id, Cmm::CStringT<wchar_t>& out) = 0;
    // The folder to open for a recording text.
    virtual Cmm::CStringT<wchar_t> MakeRecordingFolder(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual int QueryRecording(int32_t a, int32_t b) = 0;
    // Scheduling from the Outlook add-in: for whom, then start it.
    virtual int SetScheduleFor(const Cmm::CStringT<wchar_t>& identity) = 0;
    virtual int StartAddinScheduling() = 0;
    virtual int SendAddinRequest(const Cmm::CStringT<wchar_t>& request) = 0;
    // Whether a contact may join the running meeting, and inviting it.
    virtual int AcceptsContact(const Cmm::CStringT<wchar_t>& contactId) = 0;
    virtual int InviteToMeeting(const Cmm::CStringT<wchar_t>& contactId, int a, int b) = 0;
    // The events of the user's connected calendar; false when none is
    // connected.
    virtual bool GetCalendarEvents(std::vector<MeetingInfoRecord>& out) = 0;

    // Meeting items and requests of the meeting windows. Created and cloned
    // items belong to the caller until ReleaseMeetingItem; found items stay
    // the service's. Requests answer 0 when not sent; a sent one is answered
    // later through the app sink's meeting events with a
    // MeetingRequestResult.
    virtual IHVMeetingItem* CreateMeetingItem(int a, int b) = 0;
    virtual IHVMeetingItem* CloneMeetingItem(IHVMeetingItem* item) = 0;
    // Only items the caller owns are released; others are left alone.
    virtual void ReleaseMeetingItem(IHVMeetingItem* item) = 0;
    virtual IHVMeetingItem* FindMeetingItem(int64_t number) = 0;
    // A new meeting (answer: the meeting-scheduled event).
    virtual int ScheduleMeeting(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& timeZoneId,
                                const Cmm::CStringT<wchar_t>& scheduleForId, const Cmm::CStringT<wchar_t>& text,
                                int flag) = 0;
    // A changed meeting (answer: the meeting-edited event, or the
    // options-saved event for the personal meeting).
    virtual int SendEditMeeting(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& timeZoneId,
                                const Cmm::CStringT<wchar_t>& text) = 0;
    // A new personal meeting number (answer: the number-changed event).
    virtual int ChangePersonalMeetingId(int64_t oldNumber, int64_t newNumber) = 0;
    // A meeting's details by number (answer: the meeting-details event,
    // carrying the request type).
    virtual int RequestMeetingByNumber(const Cmm::CStringT<wchar_t>& number,
                                       const Cmm::CStringT<wchar_t>& requestType) = 0;
    virtual int GetUserInfoRequestCount() = 0;
    // Writes the meeting's iCalendar file; its path and text come back.
    virtual int ExportMeetingIcs(IHVMeetingItem* item, Cmm::CStringT<wchar_t>& path,
                                 Cmm::CStringT<wchar_t>& text) = 0;
    virtual int StoreCalendarEventId(IHVMeetingItem* item, const Cmm::CStringT<wchar_t>& eventId) = 0;
    virtual int GetInvitationText(IHVMeetingItem* item, Cmm::CStringT<wchar_t>& out) = 0;
    virtual int AddToGoogleCalendar(IHVMeetingItem* item) = 0;

    // The meetings page's lists. Recordings newest first; null out of range.
    virtual int GetRecordingCount() = 0;
    virtual IHVRecordingItem* GetRecordingAt(int index) = 0;
    // Non-zero while a list request is unanswered.
    virtual int IsMeetingListLoading() = 0;
    virtual int IsRecordingListLoading() = 0;
    // Asks for the recording list (answer: the recordings-changed event).
    virtual int RequestRecordingList() = 0;
    // Lists only the meetings the user with that id hosts (empty: all).
    virtual void SetHostFilter(const Cmm::CStringT<wchar_t>& hostId) = 0;
    // The meetings page was shown: the service may fetch its lists again.
    virtual void RefreshOnPageShown() = 0;
    virtual int IsCloudRecordingEnabled() = 0;
    // Deletes a local recording (answer: the recordings-changed event); 0
    // when the service does not know it.
    virtual int DeleteRecording(int64_t id) = 0;
};

// The running meeting's audio.
class IHVMeetingAudio {
public:
    virtual ~IHVMeetingAudio() {}
    // The audio state the device host's mute flag follows (0 or 1).
    virtual int GetAudioState() = 0;
};

// The host's view of the meeting process: meeting state, direct share and
// pending call invitations.
class IHVMeetingInterface {
public:
    virtual ~IHVMeetingInterface() {}
    // 0 and 50: no direct share.
    virtual int GetDirectShareStatus() = 0;
    virtual int GetMeetingState() = 0;
    // Hands a direct-share request to the meeting process; non-zero when
    // it took the request.
    virtual int SendDirectShareCommand(const MeetingActionRequest& request) = 0;
    virtual int AllowsStartMeeting() = 0;
    // The pending call invitation (empty when none) and its id.
    virtual Cmm::CStringT<wchar_t> GetPendingCallInvitation() = 0;
    virtual int64_t GetPendingCallInvitationId() = 0;
    // Whether meetings that came from a calendar have the meeting menu.
    virtual int IsCalendarMeetingMenuEnabled(int arg) = 0;
    // The running meeting's sub-state beside GetMeetingState (16 with state
    // 2: the meeting cannot take more contacts now).
    virtual int GetMeetingSubState() = 0;    // Whether joining a meeting from a meeting room is offered, and joining
    // so: kind 0, the meeting number, its password and its join link; 0 when
    // the host took it.
    virtual int IsRoomJoinAvailable() = 0;
    virtual int JoinFromRoom(int kind, int64_t number, const Cmm::CStringT<wchar_t>& password,
                             const Cmm::CStringT<wchar_t>& link) = 0;
    // The name of the room a direct share goes to (empty when unknown).
    virtual Cmm::CStringT<wchar_t> GetDirectShareTarget() = 0;
    // Answers a request object the meeting process sent (`accept` 1 or 0,
    // `flag` as the caller passes it); the object stays the host's.
    virtual int AnswerMeetingRequest(const void* request, int accept, int flag) = 0;
};

// The host's web settings.
class IHVWebSettings {
public:
    virtual ~IHVWebSettings() {}
    // The web domain of `index` (0: the first address), e.g. "https://a.test".
    virtual Cmm::CStringT<wchar_t> GetWebDomain(int index) = 0;
};

// Which one-time tips the user has seen.
class IHVTipState {
public:
    virtual ~IHVTipState() {}
    virtual int IsTipRecorded(int tip) = 0;
    virtual void RecordTip(int tip) = 0;
};

// One file as the file service lists it: who shared it, its name, where
// and when it was shared, its kind, size and id. Times are milliseconds
// since 1970.
struct HostSharedFileRecord {
    Cmm::CStringT<wchar_t> ownerId;
    int64_t ownerTimeMs = 0;  // when the owner first shared it
    Cmm::CStringT<wchar_t> fileName;
    int64_t fileSize = 0;
    int64_t shareTimeMs = 0;  // the latest share in `sessionId` (or anywhere)
    Cmm::CStringT<wchar_t> sessionId;
    int32_t kind = 0;  // as GetFileObjectKind
    int32_t state = 0;  // as GetFileObjectState
    int64_t reserved = 0;
    Cmm::CStringT<wchar_t> ownerName;
    int64_t modifiedTimeMs = 0;
    Cmm::CStringT<wchar_t> fileId;
};

// The server's answer to a file-page query that had more to come: its
// request id, the session (or owner) it was for, the files of the page, how
// many files the server holds for the query, and the "before" time of the
// next page (0: no page left on the server).
struct HostSharedFileAnswer {
    Cmm::CStringT<wchar_t> requestId;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> ownerId;
    std::vector<Cmm::CStringT<wchar_t>> fileIds;
    int64_t count = 0;
    int64_t nextBeforeMs = 0;
};

// Hands out and releases host file objects by id.
// What a file object tells of its picture: whether the host holds an
// image object for it, and whether its local copy and its preview can be
// shown.
struct HostFileImageInfo {
    int32_t hasImage = 0;
    int32_t localUsable = 0;
    int32_t previewUsable = 0;
};

class IHVFileObjectProvider {
public:
    virtual ~IHVFileObjectProvider() {}
    // Fills `out` with the file's local path; false for an unknown id.
    virtual bool LookupFile(const Cmm::CStringT<wchar_t>& id, Cmm::CStringT<wchar_t>& out) = 0;
    // A file object for an id (null when unknown); give it back with ReleaseFileObject.
    virtual void* GetFileObject(const Cmm::CStringT<wchar_t>& id) = 0;
    virtual void ReleaseFileObject(void* object) = 0;
    // Shares the file with the sessions in `targets`; `out` receives the
    // share's id. Non-zero on success.
    virtual int ShareFile(const Cmm::CStringT<wchar_t>& id, const std::set<Cmm::CStringT<wchar_t>>& targets,
                          Cmm::CStringT<wchar_t>& out) = 0;
    // The file name of an object from GetFileObject; false for null.
    virtual bool GetFileObjectName(void* object, Cmm::CStringT<wchar_t>& out) = 0;
    // How many sessions the file is shared to; false when the object has
    // no share record.
    virtual bool GetFileObjectShareCount(void* object, int64_t& out) = 0;
    // The file object of a file as shared in a session (null when unknown);
    // give it back with ReleaseFileObject.
    virtual void* GetSessionFileObject(const Cmm::CStringT<wchar_t>& fileId,
                                       const Cmm::CStringT<wchar_t>& sessionId) = 0;
    // The service's state (1: files may be listed and shared).
    virtual int GetState() = 0;
    // Sends a file again to the sessions; `out` receives a request id.
    virtual int RetryFileTransfer(const Cmm::CStringT<wchar_t>& id, const std::vector<Cmm::CStringT<wchar_t>>& sessions,
                                  Cmm::CStringT<wchar_t>& out) = 0;
    // The id of a file object from GetFileObject (empty for null).
    virtual Cmm::CStringT<wchar_t> GetFileObjectId(void* object) = 0;
    // The JID of the user who shared the file first (empty for null).
    virtual Cmm::CStringT<wchar_t> GetFileObjectOwner(void* object) = 0;
    // When the file was shared (milliseconds since 1970), and where it was
    // shared since: (session id, time) pairs. False for null.
    virtual bool GetFileObjectTimes(void* object, int64_t& ownTime,
                                    std::vector<std::pair<Cmm::CStringT<wchar_t>, int64_t>>& shares) = 0;
    // Shares a file to one session by its id; `out` receives the share's
    // id. Non-zero when the share was taken.
    virtual int ShareFileToSession(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& target,
                                   Cmm::CStringT<wchar_t>& out) = 0;
    // The same for a file named by the two values a shared-file record
    // carries beside its key.
    virtual int ShareFilePartsToSession(const Cmm::CStringT<wchar_t>& first, const Cmm::CStringT<wchar_t>& second,
                                        const Cmm::CStringT<wchar_t>& target, Cmm::CStringT<wchar_t>& out) = 0;
    // The local copy's path of an object from GetFileObject (empty for null).
    virtual Cmm::CStringT<wchar_t> GetFileObjectLocalPath(void* object) = 0;
    // Its transfer state (1: the local copy is complete); 0 for null.
    virtual int GetFileObjectState(void* object) = 0;
    // Its kind (1: an image the messenger keeps as such); 0 for null.
    virtual int GetFileObjectKind(void* object) = 0;
    // Whether the file was withdrawn by its owner (it is listed nowhere); 0
    // for null.
    virtual int IsFileObjectWithdrawn(void* object) = 0;
    // Whether its local copy is being downloaded now; the suffix of its
    // file type ("png", without the dot; empty when unknown). 0 and empty
    // for null.
    virtual int IsFileObjectDownloading(void* /*object*/) { return 0; }
    virtual Cmm::CStringT<wchar_t> GetFileObjectTypeSuffix(void* /*object*/) { return Cmm::CStringT<wchar_t>(); }

    // Pages of files, newest share first, shared before `beforeMs`, at most
    // `pageSize` records. Each answers 0 on failure; `more` is non-zero when
    // the server holds further files: its answer (HostSharedFileAnswer)
    // then comes later under `requestId`. A session's files and its images;
    // the user's own files; every file shared with the user.
    virtual int QuerySessionFiles(std::vector<HostSharedFileRecord>& out, int32_t& more,
                                  Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& sessionId,
                                  int64_t beforeMs, int32_t pageSize) = 0;
    virtual int QuerySessionImages(std::vector<HostSharedFileRecord>& out, int32_t& more,
                                   Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& sessionId,
                                   int64_t beforeMs, int32_t pageSize) = 0;
    virtual int QueryOwnFiles(std::vector<HostSharedFileRecord>& out, int32_t& more,
                              Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& ownId,
                              int64_t beforeMs, int32_t pageSize) = 0;
    virtual int QueryAllFiles(std::vector<HostSharedFileRecord>& out, int32_t& more,
                              Cmm::CStringT<wchar_t>& requestId, int64_t beforeMs, int32_t pageSize) = 0;
    // Starts downloading a shared file to `path`; `requestId` receives the
    // request's id. Progress comes as the messenger's file-transfer events
    // under that id. Non-zero when the download started.
    virtual int DownloadFile(const Cmm::CStringT<wchar_t>& fileId, const Cmm::CStringT<wchar_t>& path,
                             Cmm::CStringT<wchar_t>& requestId) = 0;
    // Asks for the file's thumbnail (the preview path of its object);
    // `requestId` receives the request's id. Non-zero when a request was made.
    virtual int RequestThumbnail(const Cmm::CStringT<wchar_t>& fileId, Cmm::CStringT<wchar_t>& requestId) = 0;
    // Deletes a shared file, named by its local copy's path, from the
    // sessions it was shared to (`sessions`); the messages that carried it
    // go with the messenger's deletion events. Non-zero when taken.
    virtual int DeleteSharedFile(const Cmm::CStringT<wchar_t>& localPath,
                                 const std::vector<Cmm::CStringT<wchar_t>>& sessions) = 0;
    // Stops a running download or thumbnail request of the file. Non-zero
    // when one was stopped.
    virtual int CancelFileRequest(const Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& fileId) = 0;
    // The preview (thumbnail) path of an object from GetFileObject; empty
    // for null or before a thumbnail came.
    virtual Cmm::CStringT<wchar_t> GetFileObjectPreviewPath(void* object) = 0;
    // 1 when the file is one local file (no download needed); 0 for null.
    virtual int IsFileObjectLocal(void* object) = 0;
    // The file's size in bytes; false for null.
    virtual bool GetFileObjectSize(void* object, int64_t& out) = 0;
    // The key the emoji store knows the file's picture by; empty for null
    // or none.
    virtual Cmm::CStringT<wchar_t> GetFileObjectEmojiKey(void* object) = 0;
    // The picture facts of an object; false for null.
    virtual bool GetFileObjectImageInfo(void* object, HostFileImageInfo& out) = 0;
    // The file's cloud-storage record (storage kind 0: kept by the service
    // itself); false for null.
    virtual bool GetFileObjectCloudFile(void* object, HostCloudFile& out) = 0;
    // Removes the file from the sessions (the owner or a manager asks);
    // `error` receives the refusal's code. Non-zero when taken.
    virtual int RemoveFileFromSessions(const Cmm::CStringT<wchar_t>& fileId,
                                       const std::vector<Cmm::CStringT<wchar_t>>& sessions, int32_t& error) = 0;
    // The newest images of every session, paged as QueryAllFiles.
    virtual int QueryAllImages(std::vector<HostSharedFileRecord>& out, int32_t& more,
                               Cmm::CStringT<wchar_t>& requestId, int64_t beforeMs, int32_t pageSize) = 0;
};

// The host's search service: contact, message and file searches by request
// id, the order of contact ids, the stored sort order and the search
// history. A search returns at once (non-zero when sent, with a new request
// id); its answer comes later, once, through the registered callback with
// that id (SearchMgrUICallBack: contacts 184, server files 179, more server
// files 172, server messages 180, local messages 181, local files 182).
class IHVSearchService {
public:
    virtual ~IHVSearchService() {}
    // Registers the UI callback (null clears it).
    virtual void SetUICallback(ns_qumo_messager::SearchMgrUICallBack* callback) = 0;
    // Starts a local search; returns its request id (empty on failure).
    virtual Cmm::CStringT<wchar_t> SearchLocal(const Cmm::CStringT<wchar_t>& key) = 0;
    virtual int GetResultCount(const Cmm::CStringT<wchar_t>& requestId) = 0;
    virtual bool GetResultAt(const Cmm::CStringT<wchar_t>& requestId, int index, tagHVSearchResult& out) = 0;
    // Starts a local contact search; `requestId` receives its id. 0 when no
    // request was started.
    virtual int StartSearch(Cmm::CStringT<wchar_t>& requestId, const Cmm::CStringT<wchar_t>& text, int limit,
                            int32_t a, int32_t b, const Cmm::CStringT<wchar_t>& hint) = 0;
    // The ids in display order into `out`; true when written.
    virtual bool SortContactIds(const std::vector<Cmm::CStringT<wchar_t>>& ids,
                                std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    // Searches the shared files on the server (answer 179).
    virtual int StartFileSearch(const FileSearchParams& request, Cmm::CStringT<wchar_t>& requestId) = 0;
    // Messages: local (181), a server page (180) and the server's next page
    // at once when a page asked for it (180).
    virtual int SearchMessagesLocally(const LocalSearchParams& params, Cmm::CStringT<wchar_t>& requestId) = 0;
    virtual int SearchMessagesOnServer(const ServerMessageSearchParams& params,
                                       Cmm::CStringT<wchar_t>& requestId) = 0;
    virtual int ContinueServerMessageSearch(const Cmm::CStringT<wchar_t>& keyword,
                                            Cmm::CStringT<wchar_t>& requestId) = 0;
    // Files: local (182) and the server's further files of the last file
    // search (172).
    virtual int SearchFilesLocally(const LocalSearchParams& params, Cmm::CStringT<wchar_t>& requestId) = 0;
    virtual int SearchMoreFilesOnServer(const Cmm::CStringT<wchar_t>& keyword,
                                        Cmm::CStringT<wchar_t>& requestId) = 0;
    // The stored order of message results (1 or 2); setting answers
    // non-zero when taken.
    virtual int GetSearchSortOrder() = 0;
    virtual int SetSearchSortOrder(int order) = 0;
    // The search history, newest first; false when the host keeps none.
    virtual bool GetHistoryEntries(std::vector<SearchHistoryEntry>& out) = 0;
    virtual int AddHistoryEntry(const SearchHistoryEntry& entry) = 0;
    virtual int RemoveHistoryEntry(const SearchHistoryEntry& entry) = 0;
};

// The chat notification settings and chat-view settings (the host's slot-26
// object, IHostChatSettings). Getters fill their record and answer false when
// the host has none; setters answer non-zero when the host took the value.
class IHVChatViewSettings {
public:
    virtual ~IHVChatViewSettings() {}
    // Where new messages are shown in a channel (1 or 2).
    virtual void SetMessagePosition(int position) = 0;
    virtual int GetMessagePosition() = 0;
    // The module's sink for settings changes (not owned; null clears it).
    virtual void SetSink(IChatNotificationSettingsSink* sink) = 0;

    virtual int SetDndSchedule(const DndSchedule& schedule) = 0;
    virtual bool GetDndSchedule(DndSchedule& out, int option) = 0;
    // Per-session levels, and the sessions of one level or of any.
    virtual int SetSessionLevels(const std::vector<SessionNotifyEntry>& entries) = 0;
    virtual int ResetSessionLevels(const std::vector<SessionNotifyEntry>& entries) = 0;
    virtual bool GetLevel1Sessions(std::vector<SessionNotifyEntry>& out) = 0;
    virtual bool GetLevel2Sessions(std::vector<SessionNotifyEntry>& out) = 0;
    virtual bool GetLevel3Sessions(std::vector<SessionNotifyEntry>& out) = 0;
    virtual bool GetLeveledSessions(std::vector<SessionNotifyEntry>& out) = 0;
    virtual int SetNotifyMode(const NotifyModeRecord& mode) = 0;
    virtual bool GetNotifyMode(NotifyModeRecord& out, int option) = 0;
    virtual int SetSnooze(const SnoozeRecord& snooze) = 0;
    virtual bool GetSnooze(SnoozeRecord& out, int option) = 0;
    // Single values A-H.
    virtual int SetValueA(int value) = 0;
    virtual bool GetValueB(int& out, int option) = 0;
    virtual int SetValueB(int value) = 0;
    virtual int SetValueC(int value) = 0;
    virtual bool GetValueD(int& out, int option) = 0;
    virtual INT_PTR SetValueE(int value) = 0;
    virtual int GetValueE() = 0;
    virtual INT_PTR SetValueF(int value) = 0;
    virtual void ResetValueF() = 0;
    virtual INT_PTR SetValueG(int a, int b) = 0;
    virtual int SetValueH(int value) = 0;
    virtual INT_PTR SetKeywords(const std::vector<Cmm::CStringT<wchar_t>>& keywords) = 0;
    virtual bool GetKeywords(std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual INT_PTR SetWatchList(const std::vector<Cmm::CStringT<wchar_t>>& ids) = 0;
    virtual bool GetWatchList(std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    // Whether do-not-disturb is on now, and whether a schedule makes it so.
    virtual int IsDoNotDisturbActive() = 0;
    virtual int IsDoNotDisturbScheduled() = 0;
    // Chat-view options the meeting process syncs.
    virtual void SetRepliesOnThread(bool on) = 0;
    virtual void SetKeepUnreadOnTop(bool on) = 0;
    virtual void SetChannelUnreadBadge(bool on) = 0;
    // A session's further notification option (the info panel's check box):
    // set on or off (non-zero when taken), and read.
    virtual int SetSessionExtraOption(const Cmm::CStringT<wchar_t>& sessionId, int state) = 0;
    virtual int GetSessionExtraOption(const Cmm::CStringT<wchar_t>& sessionId) = 0;
    // The contacts with a notification setting of their own, in the host's
    // order, and one request that adds and removes some of them.
    virtual bool GetContactExceptions(std::vector<Cmm::CStringT<wchar_t>>& out) = 0;
    virtual int UpdateContactExceptions(const ExceptionChangeRecord& change) = 0;
    // Adds and removes keywords in one request; non-zero when taken.
    virtual int UpdateKeywords(const ExceptionChangeRecord& change) = 0;
    // The host's own flag at the end of the settings report; false when it
    // fills nothing.
    virtual bool GetReportFlag(bool& out) = 0;
    // Whether channels show their unread badge (the second chat option).
    virtual int GetChannelUnreadBadge() = 0;
};
using IHostChatSettings = IHVChatViewSettings;

// Named application properties kept by the host, by section.
class IHVAppPropertyStore {
public:
    virtual ~IHVAppPropertyStore() {}
    virtual bool ReadInt(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section, int& out) = 0;
    virtual bool WriteInt(const Cmm::CStringT<wchar_t>& key, const Cmm::CStringT<wchar_t>& section, int value) = 0;
};

// Settings of the SIP-call service.
class IHVSipCallSettings {
public:
    virtual ~IHVSipCallSettings() {}
    virtual void SetSuppressCalls(bool suppress) = 0;
};

// The SIP phone of the SIP-call service.
class IHVSipPhone {
public:
    virtual ~IHVSipPhone() {}
    // Whether the account may use the SIP phone.
    virtual int IsSipPhoneEnabled() = 0;
    // The SIP account's registration state (4: registered).
    virtual int GetAccountState() = 0;
};

class IHVSipCallService {
public:
    virtual ~IHVSipCallService() {}
    struct CallRecord {
        int32_t values[5];
        Cmm::CStringT<wchar_t> texts[6];
        int32_t tail[3];
    };
    virtual int AddCallRecord(const CallRecord& record) = 0;
    virtual int GetCallRecordCount() = 0;
    // The call settings object, or null.
    virtual IHVSipCallSettings* GetSettings() = 0;
    // The 64-bit option word and its setter (bits under `mask` take `value`).
    virtual uint64_t GetOptionWord() = 0;
    virtual int SetOptions(uint64_t mask, uint64_t value) = 0;
    // Asks the call service for the channel information.
    virtual int QueryChannelInfo() = 0;
    // Non-zero while a SIP call is active (`option` 1: any call).
    virtual int IsCallActive(int option) = 0;
    // The SIP phone, or null.
    virtual IHVSipPhone* GetSipPhone() = 0;
    // Whether the SIP account is provisioned (`option` 1: for this client).
    virtual int QueryProvisioning(int option) = 0;
};

// A phone number as the phone-number service normalizes it.
struct tagHVPhoneNumber {
    Cmm::CStringT<wchar_t> text;  // "+15550100"; empty: not a number
    Cmm::CStringT<wchar_t> region;
    Cmm::CStringT<wchar_t> extension;
};

// The host's phone-number service.
class IHVPhoneNumberService {
public:
    virtual ~IHVPhoneNumberService() {}
    // Normalizes `text` for a region and extension into `out`; `out.text`
    // stays empty when the text is no phone number.
    virtual void NormalizeNumber(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& region,
                                 const Cmm::CStringT<wchar_t>& extension, tagHVPhoneNumber& out) = 0;
    // `number` parsed as a number of the region with country code
    // `regionCode`; empty when it is not one.
    virtual Cmm::CStringT<wchar_t> ParseNumber(const Cmm::CStringT<wchar_t>& number,
                                               const Cmm::CStringT<wchar_t>& regionCode) = 0;
    // The text a user sees for a number.
    virtual Cmm::CStringT<wchar_t> FormatForDisplay(const Cmm::CStringT<wchar_t>& number) = 0;
};

namespace HV_webservice {
// Receives a download's progress: bytes so far and bytes in all. Called on
// the thread the download runs on.
class IQPAdvDownloadingProgress {
public:
    virtual ~IQPAdvDownloadingProgress() {}
    virtual void OnProgress(double done, double total) = 0;
};
}  // namespace HV_webservice

// The host's web-service client. Its answers come later, on the UI thread,
// through the application sink: web data of kind 4 (the SIP plug-in
// package's address) as SipPluginQueryFive, the end of a download as
// SipPluginQueryThree; each carries the request id it answers.
class IHVWebService {
public:
    virtual ~IHVWebService() {}
    // Asks for web data of `kind`; the request id goes to `requestId`.
    // Non-zero when the request was sent.
    virtual int RequestWebData(int kind, Cmm::CStringT<wchar_t>& requestId) = 0;
    // Downloads `address` into the file `path` (`flag` 1: overwrite),
    // reporting progress to `progress` (borrowed until the answer). The
    // request id goes to `requestId`; non-zero when the download started.
    virtual int DownloadFile(const Cmm::CStringT<wchar_t>& address, const Cmm::CStringT<wchar_t>& path, int flag,
                             HV_webservice::IQPAdvDownloadingProgress* progress, Cmm::CStringT<wchar_t>& requestId,
                             int reserved) = 0;
};

// Reads group members asynchronously.
class IHVGroupMemberReader {
public:
    virtual ~IHVGroupMemberReader() {}
    virtual void SetUICallback(ns_qumo_messager::AsynReadGroupMemberUICallback* callback) = 0;
    // Whether the members of a group can be loaded now, and loading them.
    virtual int CanLoadMembers(const Cmm::CStringT<wchar_t>& groupId) = 0;
    virtual int LoadMembers(const Cmm::CStringT<wchar_t>& groupId) = 0;
    // Whether the reader knows the group already, and reading a known
    // group's members again.
    virtual int IsGroupKnown(const Cmm::CStringT<wchar_t>& groupId) = 0;
    virtual int RefreshMembers(const Cmm::CStringT<wchar_t>& groupId) = 0;
};

// Region options the module sets after start-up.
class IHVRegionOptions {
public:
    virtual ~IHVRegionOptions() {}
    // Whether the user is in the region with special rules (geo id 45).
    virtual void SetInSpecialRegion(bool value) = 0;
    virtual bool IsInSpecialRegion() = 0;
};

// The signed-in user's profile.
class IHVUserProfile {
public:
    virtual ~IHVUserProfile() {}
    virtual Cmm::CStringT<wchar_t> GetUserId() = 0;
    virtual Cmm::CStringT<wchar_t> GetEmail() = 0;
    virtual Cmm::CStringT<wchar_t> GetFirstName() = 0;
    virtual Cmm::CStringT<wchar_t> GetLastName() = 0;
    // Option word `index` (0-3).
    virtual uint32_t GetOptionFlags(int index) = 0;
    virtual int IsHostFlagSet() = 0;
    virtual Cmm::CStringT<wchar_t> GetPersonalTopic() = 0;
    virtual int64_t GetRoomMeetingNumber() = 0;
    // Whether an account policy restricts the user (chat notices then say so).
    virtual int IsPolicyRestricted() = 0;
    // Calendar connection: two flags (0, 1), the enabled query, the account
    // to fetch and whether the last sync finished.
    virtual int GetCalendarFlag(int which) = 0;
    virtual int IsCalendarEnabled(int arg) = 0;
    // The calendar type the account is connected to (1 Google, 2 and 3
    // Outlook, anything else none).
    virtual int GetCalendarAccount() = 0;
    virtual int IsCalendarSyncDone() = 0;
    // The user's web address (portal, contacts page).
    virtual Cmm::CStringT<wchar_t> GetWebAddress() = 0;
    // The two flags that block one-time tips (0, 1).
    virtual int IsTipBlocked(int which) = 0;
    // The account's name and picture path as asked with `value`.
    virtual Cmm::CStringT<wchar_t> GetAccountName(int value) = 0;
    virtual Cmm::CStringT<wchar_t> GetAccountPicturePath(int value) = 0;
    // Everything else the scheduling parameters carry.
    virtual bool GetDetails(tagHVProfileDetails& out) = 0;
    // The account's chat setting, and whether its chat feature is allowed.
    virtual int GetChatSetting() = 0;
    virtual int IsChatFeatureAllowed() = 0;
    // Host names on meeting cards: shown by the account, or by the option
    // the user turned on (where the host offers it).
    virtual int ShouldShowHostName() = 0;
    virtual int IsHostNameOptionOn() = 0;
    // Whether the account allows offering a calendar connection, and the
    // page where the user connects one.
    virtual int CanOfferCalendarIntegration() = 0;
    virtual Cmm::CStringT<wchar_t> GetCalendarIntegrationAddress() = 0;
    // The session time limit in minutes (0: none) and when the session
    // started (milliseconds since 1970).
    virtual int GetSessionTimeoutMinutes() = 0;
    virtual int64_t GetSessionStartTime() = 0;
};

// The host's connection to its servers.
class IHostConnection {
public:
    virtual ~IHostConnection() {}
    // Asks the connection to resume after the messenger came back.
    virtual void Resume() = 0;
};

// The user's own profile as the messenger sees it.
class IHVMyProfile {
public:
    virtual ~IHVMyProfile() {}
    virtual Cmm::CStringT<wchar_t> GetId() = 0;
    virtual Cmm::CStringT<wchar_t> GetText() = 0;
    virtual void SetText(const Cmm::CStringT<wchar_t>& text) = 0;
    // Non-zero when the signed-out tray menu's sign-in command is not allowed.
    virtual int RestrictsSignedOutCommand() = 0;
};

// An object whose one text the module may set.
class IHVTextSettingTarget {
public:
    virtual ~IHVTextSettingTarget() {}
    virtual void SetText(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual Cmm::CStringT<wchar_t> GetText() = 0;
};

// The link behind a tray-menu entry: source -> link object -> text.
class IHVTrayLink {
public:
    virtual ~IHVTrayLink() {}
    virtual Cmm::CStringT<wchar_t> GetText() = 0;
};
class IHVTrayLinkSource {
public:
    virtual ~IHVTrayLinkSource() {}
    virtual IHVTrayLink* GetLink() = 0;
};

// Feature options the customization hooks read.
class IHVFeatureOptions {
public:
    virtual ~IHVFeatureOptions() {}
    virtual int IsOptionEnabled(int option) = 0;
    virtual int IsChatEnabled() = 0;
    virtual int GetOptionMode() = 0;
};

// A second interface of the host application object (reach it with a
// run-time cast from IHVPTAppAPI).
class IHVFeatureQuery {
public:
    virtual ~IHVFeatureQuery() {}
    virtual int IsFeatureRestricted(int feature) = 0;
    // The feature-options object, or null.
    virtual IHVFeatureOptions* GetFeatureOptions() = 0;
};

// A contact of the company directory.
class IHVDirectoryContact {
public:
    virtual ~IHVDirectoryContact() {}
    // 1, 2 and 3 are the known kinds.
    virtual int GetKind() = 0;
    virtual Cmm::CStringT<wchar_t> GetFirstName() = 0;
    virtual Cmm::CStringT<wchar_t> GetLastName() = 0;
    virtual Cmm::CStringT<wchar_t> GetEmail() = 0;
    // Phone numbers by phone type (1-16 are known), in type order.
    virtual const std::map<int, Cmm::CStringT<wchar_t>>& GetPhones() = 0;
    // Further addresses by label, in label order.
    virtual const std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& GetAddresses() = 0;
};

// The company directory.
class IHVDirectoryService {
public:
    virtual ~IHVDirectoryService() {}
    // The contact of an id (the host keeps it), or null.
    virtual IHVDirectoryContact* FindContact(const Cmm::CStringT<wchar_t>& id) = 0;
};

// Host service objects the module hands on to the chat subsystems without
// calling them itself; their operations come with the subsystems that use
// them.
// Answers questions about a file path (chat file utilities, message items):
// the host's path policy. A path the policy covers and does not allow is
// refused (a file the host still holds, or one it keeps from the user).
class IHVFilePathQuery {
public:
    virtual ~IHVFilePathQuery() {}
    // True when the host's policy speaks about this path.
    virtual bool IsPathCovered(const Cmm::CStringT<wchar_t>& path) = 0;
    // True when the policy lets the module use this path.
    virtual bool IsPathAllowed(const Cmm::CStringT<wchar_t>& path) = 0;
};
// Chat contents (session service, chat utilities, shared files, custom emoji):
// the host's command object and its custom-emoji store.
class IHVChatContentService {
public:
    virtual ~IHVChatContentService() {}
    virtual INT_PTR RunCommand(int a, int b, Cmm::CStringT<wchar_t>& out) = 0;
    virtual INT_PTR RunCommandEx(int a, int b, int c, const HostCommandRecord& record, Cmm::CStringT<wchar_t>& out) = 0;
    // Adds an image file to the user's custom emoji; 1 added, other values
    // name why not (2 full, 4 too large, ...); `out` may carry a text.
    virtual int AddCustomEmojiImage(const Cmm::CStringT<wchar_t>& path, Cmm::CStringT<wchar_t>& out) = 0;
    // The same for a chat file by its id.
    virtual int AddCustomEmojiFile(const Cmm::CStringT<wchar_t>& fileId) = 0;
};
// The host's chat object (chat callback and chat UI managers).
class IHVChatObject {
public:
    virtual ~IHVChatObject() {}
};
// App-template messages (session service, chat UI manager, content editor):
// the host's record store and app-template service (IHostRecordStore).
class IHVAppTemplateService {
public:
    virtual ~IHVAppTemplateService() {}
    // The record of the two keys; false when the store has none.
    virtual bool FindRecord(int a, int b, int32_t& first, int32_t& second) = 0;
    virtual void SetSink(ns_qumo_messager::CommonAppUICallback* sink) = 0;
};
using IHostRecordStore = IHVAppTemplateService;
// Presence and message texts (chat UI manager, presence manager, text items):
// the host's unsupported-message service.
class IHVPresenceService {
public:
    virtual ~IHVPresenceService() {}
    virtual void SetSink(ns_unsupport_message::UnsupportMessageUICallBack* sink) = 0;
    // Asks the server for a displayable form of the message at
    // `serverTimeText` (milliseconds, decimal) in the session; non-zero when
    // asked (`requestId` names the request). The answer comes to the sink.
    virtual int RequestDisplayableForm(const Cmm::CStringT<wchar_t>& sessionId,
                                       const Cmm::CStringT<wchar_t>& serverTimeText,
                                       Cmm::CStringT<wchar_t>& requestId) = 0;
};

// Parses meeting invitations (the host's slot-25 object).
class IHVInvitationParser {
public:
    virtual ~IHVInvitationParser() {}
    // Reads the record's text and fills the rest; non-zero on success.
    virtual int ParseMeetingInvitation(MeetingInvitationRecord& record) = 0;
};

// The host's call history.
class IHVCallHistory {
public:
    virtual ~IHVCallHistory() {}
    virtual int AddEntry(const CallLogEntry& entry) = 0;
};

// The host's file-transfer service (downloads of chat files).
class IHVFileTransferService {
public:
    virtual ~IHVFileTransferService() {}
    virtual void SetSink(IFileTransferSink* sink) = 0;
};

// A host service object whose one value the chat settings read.
class IHVServiceValue {
public:
    virtual ~IHVServiceValue() {}
    virtual int GetValue() = 0;
};

// Web addresses the host builds (join links and the like).
class IHVWebAddressProvider {
public:
    virtual ~IHVWebAddressProvider() {}
    virtual Cmm::CStringT<wchar_t> GetWebAddress(int kind) = 0;
};

// The host's meeting helper (reached through IHostMeetingControl and
// IHostSignIn; one object): the
// calendar requests and their answers, the meeting-list request, and the
// marks the home page reads of meetings and calendar events.
class IHostMeetingHelper {
public:
    virtual ~IHostMeetingHelper() {}
    // The default texts of the host's meeting windows, in the host's order
    // (the first-run window sets them).
    virtual void SetMeetingDefaultTexts(const std::vector<Cmm::CStringT<wchar_t>>& texts) = 0;
    // 1 when the host took the request; it answers later with calendar
    // event 11 (Google) or 18 (Outlook).
    virtual int RequestGoogleCalendarEvents() = 0;
    virtual int RequestOutlookCalendarEvents() = 0;
    // The events of the last answer: 1 (Google) or non-zero (Outlook) on
    // success.
    virtual int GetGoogleCalendarEvents(std::vector<MeetingInfoRecord>& out) = 0;
    virtual int GetOutlookCalendarEvents(std::vector<MeetingInfoRecord>& out) = 0;
    // Non-zero: report an empty event list whatever the calendar holds.
    virtual int ShouldReportNoCalendarEvents() = 0;
    // The scheduled meeting an event stands for, or null; `out` gets the
    // host's match kind.
    virtual IHVMeetingItem* FindMeetingForCalendarEvent(const MeetingInfoRecord& event, int& out) = 0;
    // Whether the host counts the event as the user's own.
    virtual int IsOwnCalendarEvent(const MeetingInfoRecord& event) = 0;
    // Non-zero while a meeting-list request is unanswered.
    virtual int IsMeetingListRequestPending() = 0;
    // Asks for the meeting list; the host's answer.
    virtual int RequestMeetingList(int arg) = 0;
    // Non-zero when the number is one of the user's own scheduled meetings.
    virtual int IsOwnScheduledMeeting(int64_t number) = 0;
};

// Meeting control of the host application object (reach it with a run-time
// cast from IHVPTAppAPI).
class IHostMeetingControl {
public:
    virtual ~IHostMeetingControl() {}
    virtual int CanHostMeeting() = 0;
    // 0 idle, 1 starting, 2 in a meeting, -1 unknown.
    virtual int GetMeetingStatus() = 0;
    virtual int64_t GetMeetingNumber() = 0;
    virtual INT_PTR JoinMeeting(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual INT_PTR ShareToMeeting(const Cmm::CStringT<wchar_t>& text, int option) = 0;
    virtual int StartMeeting(int kind, const std::vector<Cmm::CStringT<wchar_t>>& members,
                             const Cmm::CStringT<wchar_t>& a, int b, int c, const Cmm::CStringT<wchar_t>& title,
                             const Cmm::CStringT<wchar_t>& d) = 0;
    // The meeting helper, or null.
    virtual IHostMeetingHelper* GetMeetingHelper() = 0;
    // Joins a meeting by number or by its id text, with its join link (and,
    // by id text, its passcode when known); opens the join flow. 0 when the
    // host started it.
    virtual int JoinMeetingByNumber(int64_t number, const Cmm::CStringT<wchar_t>& link) = 0;
    virtual int JoinMeetingByLink(const Cmm::CStringT<wchar_t>& idText, const Cmm::CStringT<wchar_t>& link, const Cmm::CStringT<wchar_t>& passcode) = 0;
    virtual int OpenJoinMeeting() = 0;
    // 1 when starting or joining that meeting is not available now.
    virtual int IsMeetingActionBlocked(int64_t number) = 0;
    // Whether the host takes this link as a meeting link (`flag` 1: from a
    // chat message), and the running meeting's type (0 without one).
    virtual int AcceptsLink(const Cmm::CStringT<wchar_t>& text, int flag) = 0;
    virtual int GetMeetingType() = 0;
};

// Meeting preferences of the host application object (run-time cast).
class IHostMeetingPrefs {
public:
    virtual ~IHostMeetingPrefs() {}
    virtual void SetPref(int key, const Cmm::CStringT<wchar_t>& value) = 0;
};

// Hears the user's answer to the consent window: one of the two, at most
// once per window.
class IHostConsentHandler {
public:
    virtual ~IHostConsentHandler() {}
    virtual void OnConsentAgreed() = 0;
    virtual void OnConsentDeclined() = 0;
};

// What the host allows on the first-run window.
struct HostSignInOptions {
    int googleDisabled = 0;
    int facebookDisabled = 0;
    int ssoDisabled = 0;
    int emailHidden = 0;
    int phoneDisabled = 0;
    // The two further providers' flags (region-specific methods).
    int providerFlagA = 0;
    int providerFlagB = 0;
    // Allowed sign-in domains, separated by '&'.
    Cmm::CStringT<wchar_t> allowedDomains;
    // Whether locking the workstation sets the user away: -1 never.
    int lockAwayOption = 0;
    int GetLockAwayOption() const { return lockAwayOption; }
};

// The phone sign-in request. The narrow fields are UTF-8; the caller wipes
// them once the call returns.
struct PhoneSignInRecord {
    int remember = 1;
    Cmm::CStringT<char> verificationCode;
    Cmm::CStringT<char> password;
    Cmm::CStringT<wchar_t> mobileNumber;
    Cmm::CStringT<wchar_t> countryCode = L"86";
    Cmm::CStringT<wchar_t> extra;
};

// Completing a Google sign-in from the provider's answer.
struct GoogleSignInRecord {
    Cmm::CStringT<wchar_t> code;
    Cmm::CStringT<wchar_t> state;
    Cmm::CStringT<wchar_t> third;
    int value = 0;
    Cmm::CStringT<wchar_t> fourth;
    Cmm::CStringT<wchar_t> fifth;
};

// Completing a further provider's sign-in from its answer.
struct ProviderSignInRecord {
    Cmm::CStringT<wchar_t> code;
    Cmm::CStringT<wchar_t> second;
    Cmm::CStringT<char> token;
    int value = 102;
    Cmm::CStringT<wchar_t> extra[4];
};

// The host's embedded browser for web sign-in, living in a module window.
class IHostWebSignIn {
public:
    virtual ~IHostWebSignIn() {}
    virtual void AttachBrowser(HWND container) = 0;
    virtual void LayoutBrowser(HWND container) = 0;
    virtual HWND GetBrowserWindow() = 0;
    virtual void CloseBrowser() = 0;
    virtual bool StartBrowser() = 0;
    virtual void ShowBrowser(int show) = 0;
    // The providers' sign-in pages for the default browser.
    virtual bool GetFacebookSignInUrl(Cmm::CStringT<wchar_t>& address, int flag) = 0;
    virtual bool GetGoogleSignInUrl(Cmm::CStringT<wchar_t>& address, int flag) = 0;
    virtual bool GetThirdPartySignInUrl(int type, Cmm::CStringT<wchar_t>& address,
                                        const Cmm::CStringT<wchar_t>& applicationId) = 0;
};

// Whether a meeting is starting or running, as the sign-in flows ask.
class IHostMeetingState {
public:
    virtual ~IHostMeetingState() {}
    virtual bool IsMeetingStarting() = 0;
    virtual bool IsMeetingRunning() = 0;
};

// Receives the single-sign-on domain type the user picked.
class IHostSsoDomainTypeSink {
public:
    virtual ~IHostSsoDomainTypeSink() {}
    virtual void SetSsoDomainType(int type) = 0;
};

// The sign-in interface of the host application object (reach it with a
// run-time cast from IHVPTAppAPI): the answers to the login disclaimer and
// every sign-in the first-run window starts. Operations that start work
// answer 0 and report later through the sink; any other value is a result
// code.
class IHostSignIn {
public:
    virtual ~IHostSignIn() {}
    virtual int AcceptLoginDisclaimer() = 0;
    virtual int DeclineLoginDisclaimer() = 0;

    // Options, credentials and state.
    virtual const HostSignInOptions* GetSignInOptions() = 0;
    virtual void GetRememberedCredentials(Cmm::CStringT<char>& password, Cmm::CStringT<wchar_t>& userName) = 0;
    virtual bool IsFirstRunWindowSuppressed() = 0;
    virtual bool IsOpenInBrowserOptionAllowed() = 0;
    virtual IHostMeetingHelper* GetMeetingHelper() = 0;
    virtual IHostMeetingState* GetMeetingStateObject() = 0;
    virtual IHostWebSignIn* GetWebSignInHelper() = 0;
    virtual void CancelSignIn() = 0;
    virtual void ReportSignInAction(int action, const Cmm::CStringT<wchar_t>& text) = 0;
    virtual void ReportEntryPoint(int entry, const Cmm::CStringT<wchar_t>& text) = 0;
    virtual Cmm::CStringT<wchar_t> GetAvailableUpdateVersion() = 0;
    virtual bool IsUpdateForced() = 0;

    // E-mail and phone.
    virtual int SignInWithEmail(const Cmm::CStringT<wchar_t>& userName, const Cmm::CStringT<char>& password,
                                int remember) = 0;
    virtual int SignInWithPhone(const PhoneSignInRecord& record) = 0;
    virtual int RequestVerificationCode(const Cmm::CStringT<wchar_t>& countryCode,
                                        const Cmm::CStringT<wchar_t>& mobileNumber) = 0;
    virtual int StartSignInOfType(int type) = 0;
    // Non-zero when no retry was started.
    virtual int RetryLastSignIn() = 0;
    virtual int SubmitAgeConfirmation(int cancelled, int type, const Cmm::CStringT<wchar_t>& birthDate) = 0;

    // External accounts.
    virtual int StartFacebookSignIn(int a, int b) = 0;
    virtual int StartGoogleSignIn(int a, int b) = 0;
    virtual int CompleteFacebookSignIn(const Cmm::CStringT<char>& token, const Cmm::CStringT<wchar_t>& text,
                                       int value, int flag) = 0;
    virtual int CompleteGoogleSignIn(const GoogleSignInRecord& record, int flag) = 0;
    virtual int CompleteGoogleSignInRecord(const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& detail,
                                           int flag) = 0;
    virtual int CompleteProviderSignIn(const ProviderSignInRecord& record) = 0;

    // Single sign-on.
    virtual void GetSsoDomainList(std::vector<Cmm::CStringT<wchar_t>>& domains) = 0;
    virtual void GetStoredSsoDomain(Cmm::CStringT<wchar_t>& address, int& type, Cmm::CStringT<wchar_t>& prefix,
                                    Cmm::CStringT<wchar_t>& suffix, int& fixed) = 0;
    virtual void SetSsoDomain(const Cmm::CStringT<wchar_t>& address, int type) = 0;
    virtual IHostSsoDomainTypeSink* GetSsoDomainTypeSink() = 0;
    virtual bool IsDomainChoiceAllowed() = 0;
    virtual int PrepareSsoSignIn() = 0;
    virtual void LookUpSsoByEmail(const Cmm::CStringT<wchar_t>& email, Cmm::CStringT<wchar_t>& lookupId,
                                  int type) = 0;
    virtual int CompleteSsoSignIn(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b,
                                  const Cmm::CStringT<wchar_t>& c, const Cmm::CStringT<wchar_t>& d) = 0;
    virtual Cmm::CStringT<wchar_t> GetSsoClientId() = 0;
};

// The room-system interface of the host application object (reach it with a
// run-time cast from IHVPTAppAPI): the rooms the user can call, the call
// itself, and whether the call window is open.
class IHostRoomSystem {
public:
    virtual ~IHostRoomSystem() {}
    // The call window opened (1) or closed (0).
    virtual void SetRoomCallWindowOpen(int open) = 0;
    // Fills `rooms` with the known room systems of `kind`; false when the
    // host cannot tell (then `rooms` is unchanged).
    virtual bool GetRoomSystemList(int kind, std::vector<RoomSystemRecord>& rooms) = 0;
    // Places a call to `room`; the host's result code.
    virtual int CallRoomSystem(const RoomSystemRecord& room, int kind, int a, int b) = 0;
};

// The main window's host settings (reach it with a run-time cast from
// IHVPTAppAPI).
class IHostMainFrameOptions {
public:
    virtual ~IHostMainFrameOptions() {}
    // The host wants the narrow (phone-like) layout whatever the user chose.
    virtual int IsCompactLayoutRequired() = 0;
    // Closing the main window hides it (else it is minimised).
    virtual int IsHideOnCloseEnabled() = 0;
};

// The new-meeting and share options of the host's second application
// interface (run-time cast of the host application object).
class IHostMeetingOptions {
public:
    virtual ~IHostMeetingOptions() {}
    // The share-computer-sound option; `locked` tells whether an account
    // policy fixes it.
    virtual int GetShareSoundOption(bool& locked) = 0;
    // Non-zero when the host took the new state (a locked option refuses).
    virtual int SetShareSoundOption(int state) = 0;
    // Stores the use-personal-meeting-ID option the meeting settings read
    // back (IHVMeetingSettings::UsePersonalMeetingIdByDefault).
    virtual int SetUsePMIOption(int value) = 0;
};

// The breakout room the meeting is moving the user to.
class BreakoutInfo {
public:
    virtual ~BreakoutInfo() {}
    // The room's name (empty when the host has none).
    virtual void GetRoomName(Cmm::CStringT<wchar_t>& out) = 0;
    // How the room is named: 0 and 1 are rooms with a name; others generic.
    virtual int GetRoomKind() = 0;
};

// The signed-in account's settings object (IHVPTAppAPI::GetAccountObject).
class IHostAccount {
public:
    virtual ~IHostAccount() {}
    // Non-zero when the account's policy fixes the list of domains whose
    // signed-in users may join (the list may then not be edited).
    virtual int IsJoinDomainsLocked() = 0;
};
