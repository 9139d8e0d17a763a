#pragma once
#include <string>
#include <vector>

#include "host/HostCallLog.h"
#include "host/IHostInvite.h"

// The invite dialog's side of the host: the running meeting, its texts,
// phone and room call-outs, pairing and the messenger's room groups. Every
// answer is a scripted field, every request is recorded ("Invite.<name>").
// The defaults are the sample's running meeting; the meeting state is the
// host's meeting interface's, so a host outside a meeting answers 0.
class HostInviteServices : public IHostInvite, public IHostInviteMeeting, public IHostCurrentMeeting {
public:
    using Text = Cmm::CStringT<wchar_t>;
    explicit HostInviteServices(HostCallLog* log);

    // IHostInvite
    IHostInviteMeeting* GetHostMeeting() override { return hostMeetingAvailable ? this : nullptr; }
    IHostCurrentMeeting* GetCurrentMeeting() override { return currentMeetingAvailable ? this : nullptr; }
    int IsChatAvailableForInvite() override { return chatAvailable; }
    int GetMeetingUrlText(const Text& meetingKey, Text& out, int templateId, int forCopy) override;
    int GetInvitationText(const Text& meetingKey, Text& out) override;
    int GetInviteEmailSubject(const Text& meetingKey, Text& out) override;
    int ComposeWebMailInvitation(const Text& meetingKey, int provider) override;
    int IsWebMailInviteDisabled() override { return webMailDisabled; }
    void ReportInviteCopied(int what, int a, int b) override;
    int GetPhoneCalloutStatus(int& status) override;
    int StartPhoneCallout(const Text& number, const Text& name, int a, int b) override;
    int CancelPhoneCallout() override;
    int GetH323JoinInfo(Text& text, Text& addresses, int32_t& value, int64_t& number, Text& more) override;
    void GetH323Password(Text& out) override { out = h323Password; }
    void GetCalloutDevices(std::vector<CalloutDeviceRecord>& out) override { out = devices; }
    int StartRoomCallout(const CalloutDeviceRecord& device) override;
    int CancelRoomCallout() override;
    int IsRoomCalloutActive() override { return roomCalloutActive; }
    int OpenRoomDialPad(int32_t callId) override;
    int PairRoomSystem(int32_t low, int32_t high, const Text& code, int flag) override;
    void GetRoomGroups(std::vector<InviteRoomGroup>& out) override { out = roomGroups; }
    // Recorded as "Invite.NotifyWindowEvent" (event,a,b).
    void NotifyWindowEvent(HWND window, int event, int a, int b) override;

    // IHostInviteMeeting
    int GetMeetingState() override { return meetingState; }
    int GetMeetingSubState() override { return meetingSubState; }
    int WantsLayeredWindows() override { return layered; }
    int IsMeetingInfoPending(int) override { return infoPending; }
    int GetMeetingInfoState() override { return infoState; }
    int RequestMeetingInfo() override;
    int InviteUsers(const std::vector<Text>& ids, const std::vector<Text>& more, const Text& meetingKey, int32_t low,
                    int32_t high, const Text& message, const Text& text) override;

    // IHostCurrentMeeting
    Text GetMeetingPassword() override { return password; }
    int IsPhoneInviteDisabled() override { return phoneInviteDisabled; }
    int GetCalloutMode() override { return calloutMode; }
    int GetAudioCalloutType() override { return audioCalloutType; }
    void GetCalloutCountries(std::vector<CallCountryRecord>& out) override { out = countries; }
    int GetPairingState() override { return pairingState; }

    // Scripted answers (the sample's running meeting).
    bool hostMeetingAvailable = true;
    bool currentMeetingAvailable = true;
    int chatAvailable = 1;
    int meetingState = 0;
    int meetingSubState = 0;
    int layered = 0;
    int infoPending = 0;
    int infoState = 0;
    int webMailDisabled = 0;
    int64_t meetingNumber = 81234567890;
    Text meetingUrl = L"https://kovrano.test/j/81234567890?pwd=Qx7pLm";
    Text invitation;
    Text emailSubject = L"Please join the Kovrano meeting in progress";
    Text password = L"Qx7pLm";
    int phoneInviteDisabled = 0;
    int calloutMode = 2;
    int audioCalloutType = 0;
    std::vector<CallCountryRecord> countries;
    int pairingState = 0;
    // Phone call-out: whether one exists and its status.
    int phoneCallout = 0;
    int phoneStatus = 0;
    Text h323Addresses = L"192.0.2.10; ;198.51.100.7; ";
    Text h323Password = L"914275";
    int h323Answer = 1;
    std::vector<CalloutDeviceRecord> devices;
    int roomCalloutActive = 0;
    int roomCalloutAnswer = 1;
    int pairAnswer = 1;
    std::vector<InviteRoomGroup> roomGroups;

private:
    void Note(const char* name, const std::wstring& args = std::wstring()) { m_log->Record(name, args); }
    HostCallLog* m_log;
};
