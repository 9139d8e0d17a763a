#pragma once
#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/MeetingRecords.h"

// Records that cross between the host and the UI module by value.

// What the module hands the host to start a meeting. An instant meeting is
// all empty and 0.
struct tagHVStartMeetingParams {
    Cmm::CStringT<wchar_t> topic;
    int32_t meetingType = 0;
    int32_t options = 0;
    Cmm::CStringT<wchar_t> meetingNumber;
    int32_t videoOn = 0;
    int32_t audioOption = 0;
    Cmm::CStringT<wchar_t> password;
    int32_t source = 0;
    Cmm::CStringT<wchar_t> inviteeIds;
    Cmm::CStringT<wchar_t> extra;
    int32_t flags = 0;
    int32_t reserved = 0;
};

// Eight narrow (UTF-8) texts a host sink hands over and the module hands
// back to the host with its apply operation.
struct tagHVHostTexts {
    Cmm::CStringT<char> texts[8];
};

// One user the signed-in user may schedule meetings for.
struct tagHVScheduleForUser {
    Cmm::CStringT<wchar_t> email;
    Cmm::CStringT<wchar_t> firstName;
    Cmm::CStringT<wchar_t> lastName;
    Cmm::CStringT<wchar_t> hostId;
    int64_t personalMeetingNumber = 0;
    int32_t permission = 0;  // non-zero: the signed-in user may act for this user
    // The user's dial-in countries, the list that is empty until the user's
    // data is loaded, and the user's data-centre settings.
    DialInCountrySelection dialIn;
    std::vector<Cmm::CStringT<wchar_t>> loaded;
    int32_t dataCenterEnabled = 0;
    int32_t dataCenterDefault = 0;
    std::vector<DataCenterRegion> dataCenterRegions;
};

// One scheduled meeting of the host's meeting service.
struct tagHVMeetingItem {
    int64_t id = 0;
    int64_t meetingNumber = 0;
    Cmm::CStringT<wchar_t> topic;
    int64_t startTime = 0;  // seconds since 1970, UTC
    int32_t durationMinutes = 0;
    Cmm::CStringT<wchar_t> hostName;
    Cmm::CStringT<wchar_t> joinUrl;
    int32_t personal = 0;
    int32_t scheduled = 1;
    int32_t noFixedTime = 0;
    int32_t meetingType = 2;
    int64_t occurrenceId = 0;
    int32_t managedOutside = 0;
    Cmm::CStringT<wchar_t> invitation;
    Cmm::CStringT<wchar_t> hostId;
    int32_t ownedByUser = 1;
    tagHVMeetingDetails details;
    // The account limits what others may do with the meeting; a restricted
    // meeting may still show its details. Its number may be hidden.
    int32_t restricted = 0;
    int32_t showsDetails = 1;
    int32_t numberHidden = 0;
};

// One calendar event as the host's meeting helper fills it; copied by value.
// Times are ISO-8601 texts.
struct MeetingInfoRecord {
    Cmm::CStringT<wchar_t> eventId;
    Cmm::CStringT<wchar_t> reserved1;
    int64_t meetingNumber = 0;  // 0 when the event is no meeting
    Cmm::CStringT<wchar_t> topic;
    Cmm::CStringT<wchar_t> startTime;
    Cmm::CStringT<wchar_t> endTime;
    Cmm::CStringT<wchar_t> joinLink;
    // Shown for an event that is no meeting.
    Cmm::CStringT<wchar_t> detail;
    // The meeting's id text when its meeting has no number.
    Cmm::CStringT<wchar_t> meetingIdText;
    Cmm::CStringT<wchar_t> organizer;
    Cmm::CStringT<wchar_t> hostName;
    int32_t excluded = 0;  // non-zero: not listed among the events
    // The order of the host's event list.
    Cmm::CStringT<wchar_t> sortKey;
    int32_t idA = 0;
    int32_t idB = 0;
    // The join passcode, the event's location, and a recurring event without
    // a fixed time (non-zero).
    Cmm::CStringT<wchar_t> passcode;
    Cmm::CStringT<wchar_t> location;
    int32_t noFixedTime = 0;
};

// A request to the meeting process about a direct share. Kinds: 1 start,
// 2 start without the connecting stage, 5 share with a sharing key, 6 share
// to the meeting with a number, 10 stop or cancel.
struct MeetingActionRequest {
    int32_t kind = 0;
    // The sharing key (kind 5), else empty.
    Cmm::CStringT<wchar_t> text;
    // The meeting number (kind 6), else 0.
    int64_t number = 0;
    int32_t reserved = 0;
    // Share the computer's sound (kinds 1, 2, 5, 6); 1 when not given.
    int32_t option = 1;
};

// One tracking field, telephony account or authentication option of the
// signed-in user's profile.
struct tagHVTrackingField {
    Cmm::CStringT<wchar_t> id, value, field, fieldValue;
    int32_t required = 0;
};
struct tagHVTelephonyAccount {
    Cmm::CStringT<wchar_t> index, hostPasscode, participantPasscode;
    int32_t passcodeType = 0;
    std::vector<Cmm::CStringT<wchar_t>> numbers;
};
struct tagHVMeetingAuth {
    Cmm::CStringT<wchar_t> id, name, domain;
    int32_t type = 0;
    int32_t isDefault = 0;
};

// What the signed-in user's profile holds for scheduling, read in one call.
struct tagHVProfileDetails {
    int32_t telephoneDisabled = 0;
    int32_t ownTelephony = 0;
    Cmm::CStringT<wchar_t> telephonyInfo;
    Cmm::CStringT<wchar_t> bigPictureUrl, smallPictureUrl, pictureLocalPath;
    Cmm::CStringT<wchar_t> snsId;
    int32_t snsType = 0;
    Cmm::CStringT<wchar_t> roomName;
    Cmm::CStringT<wchar_t> presenceAddress, presenceToken, presencePassword;
    int32_t canSendFeedback = 0;
    int32_t defaultAudioThirdParty = 0;
    int32_t randomPasswordByDefault = 0;
    std::vector<tagHVTrackingField> trackingFields;
    Cmm::CStringT<wchar_t> protocol;
    Cmm::CStringT<wchar_t> dialInHash;
    int32_t includedTollFree = 0;
    int32_t enableIncludeTollFree = 0;
    std::vector<Cmm::CStringT<wchar_t>> allCountries, selectedCountries;
    uint32_t featureOptions = 0;
    int32_t showUpgradeLink = 0;
    Cmm::CStringT<wchar_t> upgradeLink, upgradeContactName, upgradeContactEmail;
    std::vector<tagHVTelephonyAccount> telephonyAccounts;
    Cmm::CStringT<wchar_t> telephonyProvider;
    int32_t hybridAudio = 0;
    Cmm::CStringT<wchar_t> publicEventListUrl;
    std::vector<tagHVMeetingAuth> meetingAuths;
    Cmm::CStringT<wchar_t> trashCanLink;
    uint32_t passwordRuleOptions = 0;
    int32_t passwordMinLength = 0;
    tagHVMeetingOptionDetails meetingOptions;
};

// One directory-search result.
struct tagHVSearchResult {
    Cmm::CStringT<wchar_t> jid;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> email;
};

// Host command 33: a message to show by kind (0 none; 1, 2, 4 their own
// strings; others a general one) and its text.
struct tagHVHostMessage {
    const wchar_t* text = nullptr;
    int32_t kind = 0;
};

// Chat notification settings as the host keeps them.
// One session's notification level (1, 2, 3; 0 clears).
struct SessionNotifyEntry {
    Cmm::CStringT<wchar_t> sessionId;
    int32_t level = 0;
};
// The global notification mode as three values.
struct NotifyModeRecord {
    int32_t values[3] = {0, 0, 0};
};
// The do-not-disturb schedule; `off` 0 means the schedule is on.
struct DndSchedule {
    int32_t off = 0;
    int32_t fromHour = 0;
    int32_t fromMinute = 0;
    int32_t toHour = 0;
    int32_t toMinute = 0;
};
// A change of one of the settings' lists (contacts with their own setting,
// keywords): texts to add, then texts to remove, each in the user's order.
struct ExceptionChangeRecord {
    std::vector<Cmm::CStringT<wchar_t>> toAdd;
    std::vector<Cmm::CStringT<wchar_t>> toRemove;
};
// A snooze period (Cmm::Time values, seconds); set when `active` > 0.
struct SnoozeRecord {
    int64_t active = 0;
    int64_t from = 0;
    int64_t to = 0;
};

// A meeting invitation: the text first, then what the parser reads from it.
struct MeetingInvitationRecord {
    Cmm::CStringT<wchar_t> text;
    Cmm::CStringT<wchar_t> meetingNumber;  // as written in the invitation
    Cmm::CStringT<wchar_t> password;
    Cmm::CStringT<wchar_t> joinUrl;
};

// One call of the call history.
struct CallLogEntry {
    int32_t direction = 0;  // 1 incoming, 2 outgoing
    Cmm::CStringT<wchar_t> messageId;
    Cmm::CStringT<wchar_t> meetingNumberText;
    Cmm::CStringT<wchar_t> peerJid, peerName;
    Cmm::CStringT<wchar_t> myJid, myName;
    int64_t time = 0;  // seconds since 1970
    int32_t state = 0;
};

// The record a command of the host's command object may carry.
struct HostCommandRecord {
    Cmm::CStringT<wchar_t> text;
    int32_t value = 0;
};

// A room system (a conference room device) the host knows. Its display text
// is the name, else the first address, else the second.
struct RoomSystemRecord {
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> address;
    Cmm::CStringT<wchar_t> address2;
    int32_t type = 1;  // 1 H.323, 2 SIP
    int32_t value = 2;
};

// The user's answer to the crash-report question, handed to the host when
// the window closes.
struct CrashReportChoice {
    int32_t send = 0;      // 1: send the report
    int32_t remember = 0;  // 1: always send, 2: never send, 0: ask again
    Cmm::CStringT<wchar_t> description;
};

// A SIP record the host hands to the UI module with SipPluginQueryPair; an
// empty text carries no SIP account.
struct tagHVSipPluginRecord {
    Cmm::CStringT<wchar_t> text;
};
