#pragma once

#include <cstdint>

// The types of the meeting process's messages, which the host forwards
// through IHVPTAppSink::OnConfProcessMessage. The host and the module both
// use these names; the numbers are the meeting process's and never change.
// The message record's layout depends on the type (see each name).
namespace ConfMessage {

constexpr int32_t Invitation = 0;        // record: ConfInvitationRecord; kind 99 closes the invite dialog
constexpr int32_t InviteClosed = 4;      // the invite dialog closes
constexpr int32_t LeaveToShareAsk = 7;   // asks to leave the meeting to share directly; record: the box's data
constexpr int32_t StartMeetingInSip = 8; // record: the SIP prompt's data
constexpr int32_t MeetingEndReport = 9;  // record: ConfEndReport
constexpr int32_t NamedMessage = 11;     // record: ConfNamedMessage (name and text)
constexpr int32_t SignOutQuietly = 12;   // unless the first-run window shows, the user is signed out quietly
constexpr int32_t ShowUpdate = 14;       // the update window shows
constexpr int32_t SignOutQuietlyB = 18;  // as SignOutQuietly
constexpr int32_t BringInviteToFront = 19;
constexpr int32_t OutlookScheduleRequest = 21;     // the Outlook plug-in's schedule request runs
constexpr int32_t PhoneCalloutProgress = 22;  // value: passed on unread as the module's notice 75
constexpr int32_t ConfSettingsChanged = 23;   // passed on unread as the module's notice 76
constexpr int32_t OutlookScheduleParameters = 24;  // the Outlook plug-in's schedule parameters are sent
constexpr int32_t OutlookStoredSchedule = 25;      // the Outlook plug-in's stored request is applied
constexpr int32_t LoginNotice = 27;      // the sign-in notice dialog shows
constexpr int32_t ShowMessage = 28;      // record: the wide text of a message box; value: its kind

}  // namespace ConfMessage
