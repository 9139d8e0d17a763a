#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

// Records the host's meeting service, meeting items and meeting-option
// settings hand out and take back; copied by value.

class IHVMeetingItem;

// The dial-in countries an invitation lists: the account's default, a
// meeting's choice or a schedule-for user's.
struct DialInCountrySelection {
    Cmm::CStringT<wchar_t> text;  // carried as it comes
    int32_t tollFree = 0;         // toll-free numbers chosen
    std::vector<Cmm::CStringT<wchar_t>> selected;
    std::vector<Cmm::CStringT<wchar_t>> offered;
    int32_t tollFreeAvailable = 0;  // the account has toll-free numbers
};

// One tracking field: its name, the suggested values joined by "^^^", the
// value and whether it must be filled.
struct TrackingFieldRecord {
    Cmm::CStringT<wchar_t> id;  // carried unchanged
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> suggestions;
    Cmm::CStringT<wchar_t> value;
    int32_t required = 0;
};

// One authentication profile of the account. Type 1 admits only the
// comma-separated domains.
struct AuthProfile {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> name;
    int32_t type = -1;
    int32_t isDefault = 0;
    Cmm::CStringT<wchar_t> domains;
};

// The profile a meeting item takes and returns (no default flag).
struct MeetingAuthProfile {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> name;
    int32_t type = -1;
    Cmm::CStringT<wchar_t> domains;
};

// One alternative host of a meeting; the second text is the e-mail address.
struct AltHostRecord {
    Cmm::CStringT<wchar_t> id;
    Cmm::CStringT<wchar_t> email;
    Cmm::CStringT<wchar_t> firstName;
    Cmm::CStringT<wchar_t> lastName;
    Cmm::CStringT<wchar_t> picture;
    int32_t kind = 0;
    int32_t flags = 0;
};

// One interpreter of a meeting: e-mail and the two language indexes.
struct InterpreterRecord {
    Cmm::CStringT<wchar_t> email;
    int32_t languageA = -1;
    int32_t languageB = -1;
};

// One data-centre region the account offers.
struct DataCenterRegion {
    Cmm::CStringT<wchar_t> code;
    Cmm::CStringT<wchar_t> name;
};

// The account's upgrade offer; the second text is the upgrade link.
struct MeetingUpgradeInfo {
    int32_t kind = 0;
    Cmm::CStringT<wchar_t> contactName;
    Cmm::CStringT<wchar_t> link;
    Cmm::CStringT<wchar_t> contactEmail;
};

// The answer record of a meeting request (schedule, edit, number change,
// options save, meeting by number): status word (0 when the item is the
// answer), the meeting item (the service's; valid while the answer is being
// delivered), the rejected entries ("a#b,c#d") and the request type text.
struct MeetingRequestResult {
    int32_t status = 0;
    IHVMeetingItem* item = nullptr;
    Cmm::CStringT<wchar_t> rejected;
    Cmm::CStringT<wchar_t> requestType;
};

// Everything a meeting item holds beyond what the meetings list shows.
struct tagHVMeetingDetails {
    Cmm::CStringT<wchar_t> passcode;
    int32_t passcodeEnabled = 0;
    Cmm::CStringT<wchar_t> timeZoneId;
    int64_t altMeetingNumber = 0;
    int32_t usesAltMeetingNumber = 0;  // held on the host's personal meeting ID
    int32_t usePersonalMeetingId = 0;  // asked for by the form
    std::vector<AltHostRecord> alternativeHosts;
    MeetingAuthProfile authProfile;
    int32_t onlyAuthenticatedUsers = 0;
    int32_t externalAuthentication = 0;
    std::vector<Cmm::CStringT<wchar_t>> dataCenterRegions;
    int32_t additionalDataCenters = 0;
    DialInCountrySelection dialInCountries;
    std::vector<InterpreterRecord> interpreters;
    int32_t interpretationEnabled = 0;
    int32_t joinBeforeHost = 0;
    int32_t joinBeforeHostMinutes = 0;
    int32_t thirdPartyAudio = 0;
    Cmm::CStringT<wchar_t> thirdPartyAudioInfo;
    int32_t telephonyOnly = 0;
    int32_t computerAudioOnly = 0;
    Cmm::CStringT<wchar_t> tspAccount;
    int32_t waitingRoom = 0;
    int32_t waitingRoomSpecified = 0;
    int32_t addToPublicEvent = 0;
    int32_t hostVideoOff = 0;
    int32_t attendeeVideoOff = 0;
    int32_t audioWatermark = 0;
    int32_t localAutoRecord = 0;
    int32_t cloudAutoRecord = 0;
    int32_t autoRecordingSpecified = 0;
    int32_t muteUponEntry = 0;
    int32_t hostInChina = 0;
    int32_t invitationAllowed = 1;
    int32_t hostEdited = 0;
    int32_t skipsMeetingOptions = 0;
    std::vector<TrackingFieldRecord> trackingFields;
    Cmm::CStringT<wchar_t> calendarEventId;
};

// The account's meeting options, defaults, locks and policies as the
// profile holds them (the host's meeting-option settings answer from it).
struct tagHVMeetingOptionDetails {
    int32_t paidAccount = 0;
    int32_t topicLocked = 0;
    // Audio.
    int32_t telephonyUnavailable = 0;
    int32_t thirdPartyAudioEnabled = 0;
    int32_t bothAudioUnavailable = 0;
    int32_t defaultVoip = 0;
    int32_t defaultTelephony = 0;
    int32_t defaultBoth = 0;
    int32_t defaultThirdParty = 0;
    Cmm::CStringT<wchar_t> thirdPartyAudioText;
    int32_t tspKind = 0;  // 0 none, 1 one provider account, 2 two
    Cmm::CStringT<wchar_t> tspName;
    int32_t tspBothAllowed = 0;
    int32_t lockAudio = 0;
    // Passcode.
    int32_t passcodeOnByDefault = 0;
    Cmm::CStringT<wchar_t> generatedPasscode;
    int32_t scheduledPasscodeRequired = 0;
    int32_t scheduledPasscodeLocked = 0;
    int32_t passcodeForced = 0;
    int32_t passcodeLocked = 0;
    int32_t passcodeRequiredByRule = 0;
    int32_t passcodeLockFollowsRule = 0;
    // Video.
    int32_t defaultHostVideoOff = 0;
    int32_t defaultHostVideoOn = 0;
    int32_t defaultAttendeeVideoOff = 0;
    int32_t defaultAttendeeVideoOn = 0;
    int32_t lockHostVideo = 0;
    int32_t lockAttendeeVideo = 0;
    // Meeting options.
    int32_t defaultJoinBeforeHost = 0;
    int32_t lockJoinBeforeHost = 0;
    int32_t joinBeforeHostTimeAvailable = 0;
    int32_t defaultMuteUponEntry = 0;
    int32_t lockMuteUponEntry = 0;
    int32_t defaultWaitingRoom = 0;
    int32_t lockWaitingRoom = 0;
    int32_t usePersonalMeetingIdByDefault = 0;
    int32_t personalMeetingIdDisabled = 0;
    int32_t lockPmiChange = 0;
    int32_t interpretationAvailable = 0;
    int32_t hostInChinaAvailable = 0;
    int32_t googleCalendarDisabled = 0;
    int32_t regionNaming = 0;
    int32_t meetingNumberFormat = 0;
    // Authentication and watermark.
    int32_t authProfilesAvailable = 0;
    int32_t defaultAuthRequired = 0;
    int32_t lockAuth = 0;
    int32_t audioWatermarkAvailable = 0;
    int32_t forceAudioWatermark = 0;
    // Recording.
    int32_t localRecordAllowed = 0;
    int32_t cloudRecordAllowed = 0;
    int32_t defaultAutoRecord = 0;
    int32_t defaultCloudRecord = 0;
    int32_t lockAutoRecord = 0;
    // Public events.
    int32_t publicEventAvailable = 0;
    int32_t addToPublicEventOnByDefault = 0;
    int32_t publicEventLocked = 0;
    Cmm::CStringT<wchar_t> publicEventLinkText;
    // Data-centre regions.
    int32_t dataCenterSelectionEnabled = 0;
    int32_t dataCenterSelectionOnByDefault = 0;
    std::vector<DataCenterRegion> dataCenterRegions;
    // Others.
    int32_t scheduleTipShown = 0;
    int32_t canScheduleForOthers = 0;
    int32_t calendarConnected = 0;
    Cmm::CStringT<wchar_t> personalMeetingLink;
    Cmm::CStringT<wchar_t> webPortalUrl;
};
