#include "host/HostInvite.h"

namespace {

std::wstring JoinInviteIds(const std::vector<Cmm::CStringT<wchar_t>>& ids) {
    std::wstring out;
    for (const auto& id : ids) out += (out.empty() ? L"" : L";") + std::wstring(id.GetString());
    return out;
}

std::wstring InviteNum(int64_t value) { return std::to_wstring(value); }

}  // namespace

HostInviteServices::HostInviteServices(HostCallLog* log) : m_log(log) {
    invitation = L"Kovrano is inviting you to a meeting in progress.\r\n\r\nJoin the meeting:\r\n"
                 L"https://kovrano.test/j/81234567890?pwd=Qx7pLm\r\n\r\nMeeting ID: 812 3456 7890\r\nPasscode: Qx7pLm";
    countries = {{L"US", L"United States", L"+1", L"", L"", 1},
                 {L"GB", L"United Kingdom", L"+44", L"", L"", 44},
                 {L"EXT", L"Extension", L"", L"", L"", 999}};
    devices = {{L"Boardroom (H.323)", L"192.0.2.44", L"", 1, 2}, {L"Huddle room (SIP)", L"huddle@sip.kovrano.test", L"", 2, 2}};
    roomGroups = {{L"Rooms", {L"room-orion@rooms.kovrano.test", L"room-vega@rooms.kovrano.test"}}};
}

int HostInviteServices::GetMeetingUrlText(const Text& meetingKey, Text& out, int templateId, int forCopy) {
    Note("Invite.GetMeetingUrlText",
         std::wstring(meetingKey.GetString()) + L"," + InviteNum(templateId) + L"," + InviteNum(forCopy));
    out = meetingUrl;
    return !out.IsEmpty();
}

int HostInviteServices::GetInvitationText(const Text& meetingKey, Text& out) {
    Note("Invite.GetInvitationText", meetingKey.GetString());
    out = invitation;
    return !out.IsEmpty();
}

int HostInviteServices::GetInviteEmailSubject(const Text& meetingKey, Text& out) {
    Note("Invite.GetInviteEmailSubject", meetingKey.GetString());
    out = emailSubject;
    return !out.IsEmpty();
}

int HostInviteServices::ComposeWebMailInvitation(const Text& meetingKey, int provider) {
    Note("Invite.ComposeWebMailInvitation", std::wstring(meetingKey.GetString()) + L"," + InviteNum(provider));
    return 1;
}

void HostInviteServices::ReportInviteCopied(int what, int a, int b) {
    Note("Invite.ReportInviteCopied", InviteNum(what) + L"," + InviteNum(a) + L"," + InviteNum(b));
}

int HostInviteServices::GetPhoneCalloutStatus(int& status) {
    status = phoneStatus;
    return phoneCallout;
}

int HostInviteServices::StartPhoneCallout(const Text& number, const Text& name, int a, int b) {
    Note("Invite.StartPhoneCallout",
         std::wstring(number.GetString()) + L"," + name.GetString() + L"," + InviteNum(a) + L"," + InviteNum(b));
    phoneCallout = 1;
    phoneStatus = 1;
    return 1;
}

int HostInviteServices::CancelPhoneCallout() {
    Note("Invite.CancelPhoneCallout");
    phoneCallout = 0;
    phoneStatus = 0;
    return 1;
}

int HostInviteServices::GetH323JoinInfo(Text& text, Text& addresses, int32_t& value, int64_t& number, Text& more) {
    text.Empty();
    more.Empty();
    value = 0;
    addresses = h323Addresses;
    number = meetingNumber;
    return h323Answer;
}

int HostInviteServices::StartRoomCallout(const CalloutDeviceRecord& device) {
    Note("Invite.StartRoomCallout", std::wstring(device.name.GetString()) + L"," + device.address.GetString() + L"," +
                                        InviteNum(device.protocol) + L"," + InviteNum(device.last));
    if (roomCalloutAnswer) roomCalloutActive = 1;
    return roomCalloutAnswer;
}

int HostInviteServices::CancelRoomCallout() {
    Note("Invite.CancelRoomCallout");
    roomCalloutActive = 0;
    return 1;
}

int HostInviteServices::OpenRoomDialPad(int32_t callId) {
    Note("Invite.OpenRoomDialPad", InviteNum(callId));
    return 1;
}

int HostInviteServices::PairRoomSystem(int32_t low, int32_t high, const Text& code, int flag) {
    Note("Invite.PairRoomSystem",
         InviteNum(low) + L"," + InviteNum(high) + L"," + code.GetString() + L"," + InviteNum(flag));
    return pairAnswer;
}

void HostInviteServices::NotifyWindowEvent(HWND, int event, int a, int b) {
    Note("Invite.NotifyWindowEvent", InviteNum(event) + L"," + InviteNum(a) + L"," + InviteNum(b));
}

int HostInviteServices::RequestMeetingInfo() {
    Note("Invite.RequestMeetingInfo");
    return 1;
}

int HostInviteServices::InviteUsers(const std::vector<Text>& ids, const std::vector<Text>& more, const Text& meetingKey,
                                    int32_t low, int32_t high, const Text& message, const Text& text) {
    Note("Invite.InviteUsers", JoinInviteIds(ids) + L"|" + JoinInviteIds(more) + L"|" + meetingKey.GetString() + L"|" +
                                   InviteNum(low) + L"|" + InviteNum(high) + L"|" + message.GetString() + L"|" +
                                   text.GetString());
    return 1;
}
