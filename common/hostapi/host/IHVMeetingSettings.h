#pragma once

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/MeetingRecords.h"

// The account's meeting options, defaults, locks and policies, read-only.
// Flags answer non-zero when they hold.
class IHVMeetingSettings {
public:
    virtual ~IHVMeetingSettings() {}

    // Audio.
    virtual int IsTelephonyUnavailable() = 0;
    virtual int IsThirdPartyAudioEnabled() = 0;
    virtual int IsBothAudioUnavailable() = 0;
    virtual int DefaultVoip() = 0;
    virtual int DefaultTelephony() = 0;
    virtual int DefaultBoth() = 0;
    virtual int DefaultThirdParty() = 0;
    virtual Cmm::CStringT<wchar_t> GetThirdPartyAudioText() = 0;
    // Telephony-provider accounts: 0 none, 1 one, 2 two.
    virtual int GetTspKind() = 0;
    virtual Cmm::CStringT<wchar_t> GetTspName() = 0;
    virtual int IsTspBothAllowed() = 0;
    virtual int LockAudio() = 0;
    virtual int IsTopicLocked() = 0;

    // Passcode.
    virtual int IsPasscodeOnByDefault() = 0;
    // A fresh passcode that meets the account's rules.
    virtual void GenerateMeetingPasscode(Cmm::CStringT<wchar_t>& out) = 0;
    virtual int IsScheduledMeetingPasscodeRequired() = 0;
    virtual int IsScheduledMeetingPasscodeLocked() = 0;
    virtual int PasscodeForced() = 0;
    virtual int PasscodeLocked() = 0;
    virtual int PasscodeRequiredByRule() = 0;
    virtual int PasscodeLockFollowsRule() = 0;
    // The rules (bit 0 digits only, 1 length, 2 a letter, 3 a digit, 4 a
    // special character); 0 when the account has none.
    virtual uint64_t HasPasscodeRules() = 0;
    virtual int GetPasscodeLengthValue() = 0;
    // Non-zero when `text` meets every rule; `failed` gets the rules it
    // misses, `status` 0 when checked.
    virtual int IsPasscodeValid(const Cmm::CStringT<wchar_t>& text, uint64_t& failed, int& status) = 0;

    // Video.
    virtual int DefaultHostVideoOff() = 0;
    virtual int DefaultHostVideoOn() = 0;
    virtual int DefaultAttendeeVideoOff() = 0;
    virtual int DefaultAttendeeVideoOn() = 0;
    virtual int LockHostVideo() = 0;
    virtual int LockAttendeeVideo() = 0;

    // Meeting options.
    virtual int DefaultJoinBeforeHost() = 0;
    virtual int LockJoinBeforeHost() = 0;
    virtual int IsJoinBeforeHostTimeAvailable() = 0;
    virtual int DefaultMuteUponEntry() = 0;
    virtual int LockMuteUponEntry() = 0;
    virtual int DefaultWaitingRoom() = 0;
    virtual int LockWaitingRoom() = 0;
    virtual int UsePersonalMeetingIdByDefault() = 0;
    virtual int IsPersonalMeetingIdDisabled() = 0;
    // 1 when the personal meeting ID may not be changed.
    virtual int LockPmiChange() = 0;
    virtual int IsInterpretationAvailable() = 0;

    // Authentication and the audio watermark.
    virtual int AreAuthProfilesAvailable() = 0;
    virtual int DefaultAuthRequired() = 0;
    virtual int LockAuth() = 0;
    virtual void GetAuthProfiles(std::vector<AuthProfile>& out) = 0;
    virtual int IsAudioWatermarkAvailable() = 0;
    virtual int ForceAudioWatermark() = 0;

    // Automatic recording.
    virtual int IsLocalRecordAllowed() = 0;
    virtual int IsCloudRecordAllowed() = 0;
    virtual int DefaultAutoRecord() = 0;
    virtual int DefaultCloudRecord() = 0;
    virtual int LockAutoRecord() = 0;

    // Dial-in countries, tracking fields and the upgrade offer.
    virtual void GetDefaultDialInCountries(DialInCountrySelection& out) = 0;
    virtual int GetTrackingFieldCount() = 0;
    // False out of range.
    virtual bool GetTrackingField(int index, TrackingFieldRecord& out) = 0;
    virtual void GetUpgradeInfo(MeetingUpgradeInfo& out) = 0;

    // Public event listing.
    virtual int IsPublicEventAvailable() = 0;
    virtual int IsAddToPublicEventOnByDefault() = 0;
    virtual int IsPublicEventLocked() = 0;
    virtual Cmm::CStringT<wchar_t> GetPublicEventUrl() = 0;
    // The link text shown for the listing at `url`.
    virtual void GetPublicEventLinkText(const Cmm::CStringT<wchar_t>& url, Cmm::CStringT<wchar_t>& out) = 0;

    // Data-centre regions.
    virtual int IsDataCenterSelectionEnabled() = 0;
    virtual int IsDataCenterSelectionOnByDefault() = 0;
    virtual void GetDataCenterRegions(std::vector<DataCenterRegion>& out) = 0;

    // The rest.
    virtual int IsScheduleTipShown() = 0;
    virtual int CanScheduleForOthers() = 0;
    virtual int IsCalendarConnected() = 0;
    virtual Cmm::CStringT<wchar_t> GetPersonalMeetingLink() = 0;
    virtual Cmm::CStringT<wchar_t> GetWebPortalUrl() = 0;
};
