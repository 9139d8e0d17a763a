#pragma once

// Why a meeting ended: the first field of the meeting process's end report.
// The reason decides the message shown (in a message box, or in the update
// window while an update waits) and whether the module exits. A reason named
// Message<n> shows resource string n, whose wording is the localized
// module's; a B after a name marks a second reason treated the same way.
namespace MeetingEndReason {

constexpr int None = 0;
constexpr int Ended = 1;                  // with a web report; the group-meeting offer, then the exit check
constexpr int EndedWithoutNotice = 2;     // as Ended, with no update-window message
constexpr int ExitRequested = 3;          // with a web report; the module exits
constexpr int UpdateAndRestart = 4;       // the host installs and restarts
constexpr int NoNotice = 7;
constexpr int NoNoticeB = 8;
constexpr int MeetingEnded = 10;          // "The meeting %d has ended."
constexpr int EndedUnexpectedly = 11;     // the error number, or the lost connection
constexpr int Message1011 = 12;
constexpr int Message1011B = 13;
constexpr int LeftMeeting = 14;           // "You have left the meeting."
constexpr int Message1010 = 15;
constexpr int Message1000 = 16;
constexpr int EndedByHost = 19;           // "The host has ended the meeting."
constexpr int Message1015 = 20;
constexpr int Message2738 = 21;
constexpr int Message2739 = 22;
constexpr int MeetingLocked = 23;
constexpr int Message2743 = 24;
constexpr int Message2892 = 25;
constexpr int EmptyNotice = 27;           // a notice box without a message
constexpr int Message2748 = 28;
constexpr int SignedInElsewhere = 30;     // "Your account was signed in on another device."
constexpr int TopWindowNotice = 31;
constexpr int MeetingError = 32;          // the second field: the error number (104203 shows a link)
constexpr int LeftMeetingB = 33;          // with a web report
constexpr int EndedForEveryone = 34;      // with a web report
constexpr int Message1017 = 35;
constexpr int Message1020 = 36;
constexpr int Message1021 = 37;           // the group-meeting offer only
constexpr int Message1022 = 38;
constexpr int Message1028 = 39;
constexpr int EndedB = 40;
constexpr int TimeLimitReached = 41;
constexpr int EndedUnexpectedlyB = 42;
constexpr int UpdateAndRestartB = 44;
constexpr int RemovedFromMeeting = 46;    // "You have been removed from the meeting."
constexpr int NoReport = 51;              // the report step's reason when the report has none

// The error number of MeetingError that comes with a link to follow.
constexpr int ErrorWithLink = 104203;

}  // namespace MeetingEndReason
