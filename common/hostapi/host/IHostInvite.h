#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"

// What the host offers the invite dialog: the running meeting, its texts
// and the ways of calling people and rooms into it. Reach it with a
// run-time cast from IHVPTAppAPI (IHostInviteProvider). Every object stays
// the host's; getters may return null.

// One calling country of the running meeting: code ("US"), name, calling
// code ("+1"), two further texts and the row's number (999: extension
// dialling).
struct CallCountryRecord {
    Cmm::CStringT<wchar_t> code;
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> callingCode;
    Cmm::CStringT<wchar_t> textA;
    Cmm::CStringT<wchar_t> textB;
    int32_t number = 0;
};

// One H.323 or SIP call-out target: name, address, a third text, the
// protocol (1 H.323, 2 SIP; 3 also SIP) and a last field the host reads.
struct CalloutDeviceRecord {
    Cmm::CStringT<wchar_t> name;
    Cmm::CStringT<wchar_t> address;
    Cmm::CStringT<wchar_t> third;
    int32_t protocol = 1;
    int32_t last = 2;
};

// The room that answered a room call-out (notification 163's value): its
// call id and its name in UTF-8.
struct ConnectedRoomRecord {
    int32_t callId = 0;
    Cmm::CStringT<char> name;
};

// One of the messenger's room groups and the ids of its rooms.
struct InviteRoomGroup {
    Cmm::CStringT<wchar_t> name;
    std::vector<Cmm::CStringT<wchar_t>> members;
};

// The meeting the user is in.
class IHostCurrentMeeting {
public:
    virtual ~IHostCurrentMeeting() {}
    virtual Cmm::CStringT<wchar_t> GetMeetingPassword() = 0;
    virtual int IsPhoneInviteDisabled() = 0;
    // 0 no call-out; 2 lets the user pick the calling country.
    virtual int GetCalloutMode() = 0;
    virtual int GetAudioCalloutType() = 0;
    virtual void GetCalloutCountries(std::vector<CallCountryRecord>& out) = 0;
    // Non-zero while a room system is being paired with the meeting.
    virtual int GetPairingState() = 0;
};

// The host's meeting interface as the invite dialog uses it.
class IHostInviteMeeting {
public:
    virtual ~IHostInviteMeeting() {}
    // 0 no meeting, 1 or 2 in a meeting.
    virtual int GetMeetingState() = 0;
    virtual int GetMeetingSubState() = 0;
    // The windows of the meeting are to be layered.
    virtual int WantsLayeredWindows() = 0;
    // Non-zero while the meeting's details are not available yet.
    virtual int IsMeetingInfoPending(int kind) = 0;
    // 1 or 4: the details have to be asked for (RequestMeetingInfo).
    virtual int GetMeetingInfoState() = 0;
    virtual int RequestMeetingInfo() = 0;
    // Invites contacts or rooms; non-zero when sent.
    virtual int InviteUsers(const std::vector<Cmm::CStringT<wchar_t>>& ids,
                            const std::vector<Cmm::CStringT<wchar_t>>& more, const Cmm::CStringT<wchar_t>& meetingKey,
                            int32_t numberLow, int32_t numberHigh, const Cmm::CStringT<wchar_t>& message,
                            const Cmm::CStringT<wchar_t>& text) = 0;
};

// Everything else of the invite dialog.
class IHostInvite {
public:
    virtual ~IHostInvite() {}
    virtual IHostInviteMeeting* GetHostMeeting() = 0;
    virtual IHostCurrentMeeting* GetCurrentMeeting() = 0;
    virtual int IsChatAvailableForInvite() = 0;

    // Texts of the meeting `meetingKey` names.
    // The meeting's address as `templateId` (a string number) words it;
    // `forCopy` 1 for the clipboard. Non-zero when filled.
    virtual int GetMeetingUrlText(const Cmm::CStringT<wchar_t>& meetingKey, Cmm::CStringT<wchar_t>& out,
                                  int templateId, int forCopy) = 0;
    virtual int GetInvitationText(const Cmm::CStringT<wchar_t>& meetingKey, Cmm::CStringT<wchar_t>& out) = 0;
    virtual int GetInviteEmailSubject(const Cmm::CStringT<wchar_t>& meetingKey, Cmm::CStringT<wchar_t>& out) = 0;
    // Opens provider 1 or 2's compose page with the invitation.
    virtual int ComposeWebMailInvitation(const Cmm::CStringT<wchar_t>& meetingKey, int provider) = 0;
    virtual int IsWebMailInviteDisabled() = 0;
    // The user copied the address (9) or the invitation (11).
    virtual void ReportInviteCopied(int what, int a, int b) = 0;

    // Phone call-out (progress: notification 75).
    // Non-zero when a call-out exists; `status` its state.
    virtual int GetPhoneCalloutStatus(int& status) = 0;
    virtual int StartPhoneCallout(const Cmm::CStringT<wchar_t>& number, const Cmm::CStringT<wchar_t>& name, int a,
                                  int b) = 0;
    virtual int CancelPhoneCallout() = 0;

    // H.323 and SIP rooms.
    // Fills the join texts: the addresses as one ";"-separated text and the
    // meeting number; non-zero when filled.
    virtual int GetH323JoinInfo(Cmm::CStringT<wchar_t>& text, Cmm::CStringT<wchar_t>& addresses, int32_t& value,
                                int64_t& meetingNumber, Cmm::CStringT<wchar_t>& more) = 0;
    virtual void GetH323Password(Cmm::CStringT<wchar_t>& out) = 0;
    virtual void GetCalloutDevices(std::vector<CalloutDeviceRecord>& out) = 0;
    // Non-zero when started (progress: notification 162).
    virtual int StartRoomCallout(const CalloutDeviceRecord& device) = 0;
    virtual int CancelRoomCallout() = 0;
    virtual int IsRoomCalloutActive() = 0;
    virtual int OpenRoomDialPad(int32_t callId) = 0;
    // Non-zero when the request was sent; the result comes through the app
    // sink's invite-dialog value.
    virtual int PairRoomSystem(int32_t numberLow, int32_t numberHigh, const Cmm::CStringT<wchar_t>& code,
                               int flag) = 0;

    // The messenger's room groups.
    virtual void GetRoomGroups(std::vector<InviteRoomGroup>& out) = 0;

    // A window of the module reports an event for the host's keyboard
    // navigation between its windows (1 created, 2 destroyed, 16 closed,
    // 256 the F6 key) with two values.
    virtual void NotifyWindowEvent(HWND window, int event, int a, int b) = 0;
};

class IHostInviteProvider {
public:
    virtual ~IHostInviteProvider() {}
    // The invite services, or null.
    virtual IHostInvite* GetInviteServices() = 0;
};
