#pragma once

#include "host/HostSampleData.h"
#include "host/IHVMeetingSettings.h"

// The account's meeting-option settings over the profile the host holds
// (the sample's "user"."details": its "meetingOptions", the dial-in
// countries, tracking fields, authentication profiles, upgrade offer and
// passcode rules). Read-only; changes to the data show at once.
class HostMeetingSettings : public IHVMeetingSettings {
public:
    explicit HostMeetingSettings(const HostSampleData* data) : m_data(data) {}

    int IsTelephonyUnavailable() override { return O().telephonyUnavailable; }
    int IsThirdPartyAudioEnabled() override { return O().thirdPartyAudioEnabled; }
    int IsBothAudioUnavailable() override { return O().bothAudioUnavailable; }
    int DefaultVoip() override { return O().defaultVoip; }
    int DefaultTelephony() override { return O().defaultTelephony; }
    int DefaultBoth() override { return O().defaultBoth; }
    int DefaultThirdParty() override { return O().defaultThirdParty; }
    Cmm::CStringT<wchar_t> GetThirdPartyAudioText() override { return O().thirdPartyAudioText; }
    int GetTspKind() override { return O().tspKind; }
    Cmm::CStringT<wchar_t> GetTspName() override { return O().tspName; }
    int IsTspBothAllowed() override { return O().tspBothAllowed; }
    int LockAudio() override { return O().lockAudio; }
    int IsTopicLocked() override { return O().topicLocked; }

    int IsPasscodeOnByDefault() override { return O().passcodeOnByDefault; }
    // The profile's passcode when it holds one, else one made to the rules.
    void GenerateMeetingPasscode(Cmm::CStringT<wchar_t>& out) override;
    int IsScheduledMeetingPasscodeRequired() override { return O().scheduledPasscodeRequired; }
    int IsScheduledMeetingPasscodeLocked() override { return O().scheduledPasscodeLocked; }
    int PasscodeForced() override { return O().passcodeForced; }
    int PasscodeLocked() override { return O().passcodeLocked; }
    int PasscodeRequiredByRule() override { return O().passcodeRequiredByRule; }
    int PasscodeLockFollowsRule() override { return O().passcodeLockFollowsRule; }
    // The profile's "passwordRuleOptions" (five low bits).
    uint64_t HasPasscodeRules() override { return m_data->user.details.passwordRuleOptions & 0x1F; }
    // The minimum length ("passwordMinLength").
    int GetPasscodeLengthValue() override { return m_data->user.details.passwordMinLength; }
    int IsPasscodeValid(const Cmm::CStringT<wchar_t>& text, uint64_t& failed, int& status) override;

    int DefaultHostVideoOff() override { return O().defaultHostVideoOff; }
    int DefaultHostVideoOn() override { return O().defaultHostVideoOn; }
    int DefaultAttendeeVideoOff() override { return O().defaultAttendeeVideoOff; }
    int DefaultAttendeeVideoOn() override { return O().defaultAttendeeVideoOn; }
    int LockHostVideo() override { return O().lockHostVideo; }
    int LockAttendeeVideo() override { return O().lockAttendeeVideo; }

    int DefaultJoinBeforeHost() override { return O().defaultJoinBeforeHost; }
    int LockJoinBeforeHost() override { return O().lockJoinBeforeHost; }
    int IsJoinBeforeHostTimeAvailable() override { return O().joinBeforeHostTimeAvailable; }
    int DefaultMuteUponEntry() override { return O().defaultMuteUponEntry; }
    int LockMuteUponEntry() override { return O().lockMuteUponEntry; }
    int DefaultWaitingRoom() override { return O().defaultWaitingRoom; }
    int LockWaitingRoom() override { return O().lockWaitingRoom; }
    int UsePersonalMeetingIdByDefault() override { return O().usePersonalMeetingIdByDefault; }
    int IsPersonalMeetingIdDisabled() override { return O().personalMeetingIdDisabled; }
    int LockPmiChange() override { return O().lockPmiChange; }
    int IsInterpretationAvailable() override { return O().interpretationAvailable; }

    int AreAuthProfilesAvailable() override { return O().authProfilesAvailable; }
    int DefaultAuthRequired() override { return O().defaultAuthRequired; }
    int LockAuth() override { return O().lockAuth; }
    // The profile's "meetingAuths".
    void GetAuthProfiles(std::vector<AuthProfile>& out) override;
    int IsAudioWatermarkAvailable() override { return O().audioWatermarkAvailable; }
    int ForceAudioWatermark() override { return O().forceAudioWatermark; }

    int IsLocalRecordAllowed() override { return O().localRecordAllowed; }
    int IsCloudRecordAllowed() override { return O().cloudRecordAllowed; }
    int DefaultAutoRecord() override { return O().defaultAutoRecord; }
    int DefaultCloudRecord() override { return O().defaultCloudRecord; }
    int LockAutoRecord() override { return O().lockAutoRecord; }

    // The profile's dial-in hash, toll-free choice, selected and offered
    // countries and whether toll-free numbers exist.
    void GetDefaultDialInCountries(DialInCountrySelection& out) override;
    int GetTrackingFieldCount() override { return static_cast<int>(m_data->user.details.trackingFields.size()); }
    // From the profile's field: id, "field" (name), "value" (suggestions),
    // "fieldValue" (value), required.
    bool GetTrackingField(int index, TrackingFieldRecord& out) override;
    void GetUpgradeInfo(MeetingUpgradeInfo& out) override;

    int IsPublicEventAvailable() override { return O().publicEventAvailable; }
    int IsAddToPublicEventOnByDefault() override { return O().addToPublicEventOnByDefault; }
    int IsPublicEventLocked() override { return O().publicEventLocked; }
    Cmm::CStringT<wchar_t> GetPublicEventUrl() override { return m_data->user.details.publicEventListUrl; }
    // The profile's link text, else the address itself.
    void GetPublicEventLinkText(const Cmm::CStringT<wchar_t>& url, Cmm::CStringT<wchar_t>& out) override {
        out = O().publicEventLinkText.IsEmpty() ? url : O().publicEventLinkText;
    }

    int IsDataCenterSelectionEnabled() override { return O().dataCenterSelectionEnabled; }
    int IsDataCenterSelectionOnByDefault() override { return O().dataCenterSelectionOnByDefault; }
    void GetDataCenterRegions(std::vector<DataCenterRegion>& out) override { out = O().dataCenterRegions; }

    int IsScheduleTipShown() override { return O().scheduleTipShown; }
    int CanScheduleForOthers() override { return O().canScheduleForOthers; }
    int IsCalendarConnected() override { return O().calendarConnected; }
    Cmm::CStringT<wchar_t> GetPersonalMeetingLink() override { return O().personalMeetingLink; }
    Cmm::CStringT<wchar_t> GetWebPortalUrl() override { return O().webPortalUrl; }

private:
    const tagHVMeetingOptionDetails& O() const { return m_data->user.details.meetingOptions; }
    const HostSampleData* m_data;
};
