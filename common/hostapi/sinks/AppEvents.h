#pragma once

#include <cstdint>

// The kinds of the host's application events, as the host passes them to
// the IHVPTAppSink operations. The host and the module both use these names;
// the numbers are the host's and never change. An event that carries the
// name of a module notice is passed on unread as that notice: its meaning
// lies with the notice's subscribers.

// IHVPTAppSink::OnAppEvent's type; the object travels with the notice.
namespace AppEvent {

constexpr int32_t RelayedAppEvent0 = 0;
constexpr int32_t ContactListChanged = 1;    // notice 38
constexpr int32_t RoomListChanged = 2;       // notice 39
constexpr int32_t BuddyNameChanged = 3;
constexpr int32_t IdentityNotice = 4;        // object: the host's identity object (two texts, a flag)
constexpr int32_t PeerActivity = 5;
constexpr int32_t BuddyAvatarChanged = 7;
constexpr int32_t ContactListReset = 8;      // notice 40, without the object
constexpr int32_t IncomingCallArrived = 9;
constexpr int32_t IncomingCallCancelled = 10;
constexpr int32_t IncomingCallMissed = 11;
constexpr int32_t CallEvent = 12;        // notice 49, a call event
constexpr int32_t RelayedAppEvent13 = 13;
constexpr int32_t RelayedAppEvent18 = 18;
constexpr int32_t RelayedAppEvent19 = 19;
constexpr int32_t RelayedAppEvent20 = 20;
constexpr int32_t RelayedAppEvent21 = 21;
constexpr int32_t AppEventCleared = 23;             // posted, without the object
constexpr int32_t AppNotification = 24;      // object: the app notice a toast shows

}  // namespace AppEvent

// IHVPTAppSink::OnPTAppEvent's type: meeting, calendar and sign-in events.
// Data and object travel with the notice.
namespace HostEvent {

constexpr int32_t MeetingScheduled = 0;      // the answer to a schedule request
constexpr int32_t MeetingEdited = 2;         // the answer to an edit request
constexpr int32_t MeetingOperationResult = 3;  // the answer to a delete, or an error
constexpr int32_t MeetingsChanged = 4;       // the upcoming meetings are fetched again
constexpr int32_t RecordingsChanged = 5;
constexpr int32_t ErrorCode = 6;             // data: the error's number, shown in a message box
constexpr int32_t CalloutProgress = 8;       // data: the room call-out's status
constexpr int32_t MeetingOptionsSaved = 9;   // the answer to an options save
constexpr int32_t PersonalMeetingIdChanged = 10;  // the answer to a personal meeting number change
constexpr int32_t GoogleCalendarReady = 11;  // the Google calendar's events are fetched
constexpr int32_t OutlookCalendarReady = 18; // the Outlook calendar's events are fetched
constexpr int32_t CalendarError = 23;        // data: non-zero while the calendar reports an error
constexpr int32_t RoomConnected = 24;        // the connected room's record
constexpr int32_t ShowInvite = 25;           // object: an InviteDialogEventRecord
constexpr int32_t MeetingDetails = 26;       // the answer to a meeting's details request
constexpr int32_t MeetingInvitation = 27;    // the answer to an invitation request
constexpr int32_t SingleSignOnPage = 28;     // object: the sign-in server's wide base address
constexpr int32_t SignInAgain = 29;          // signs out and shows the first-run window
constexpr int32_t InviteNumberChanged = 30;  // the invite dialog's meeting number and tabs refresh

}  // namespace HostEvent

// IHVPTAppSink::OnRoomRequestEvent's kind.
namespace RoomRequestKind {

constexpr int32_t Open = 0;      // opens the conversation of the record's id, as a chat link would
constexpr int32_t Status = 1;    // the request's status changed; the record is kept
constexpr int32_t JoinAsked = 2;  // someone asks to join the room: the user may let them in; the record is kept
constexpr int32_t Declined = 3;  // the request was declined

}  // namespace RoomRequestKind

// IHVPTAppSink::OnAppRequestDone's kind.
namespace AppRequestKind {

constexpr int32_t AppRequestDone = 0;
constexpr int32_t AppRequestAnswered = 2;

}  // namespace AppRequestKind

// IHVPTAppSink::OnCallDeviceEvent's type; the value points to an int.
namespace CallDeviceEvent {

constexpr int32_t CallWindowValue = 3;  // passed to the incoming call's window
constexpr int32_t DeviceValue = 10;     // kept by the call window (shown when non-zero) and the host's call handler

}  // namespace CallDeviceEvent
