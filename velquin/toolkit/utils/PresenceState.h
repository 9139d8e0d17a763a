#pragma once

// The presence states: the badge a contact, a device or the user shows. The
// presence manager answers them, the avatar and the presence texts,
// colours and badge names are chosen by them, and the host receives them
// as they are, so the numbers never change.
namespace PresenceState {

constexpr int None = -1;          // no badge
constexpr int Offline = 0;        // also: no presence known
constexpr int Away = 1;
constexpr int InMeeting = 2;      // busy in a meeting
constexpr int Busy = 3;           // busy for another reason
constexpr int Available = 4;
constexpr int DoNotDisturb = 5;
constexpr int Mobile = 6;         // active on a phone or tablet
constexpr int GroupEncrypted = 7; // a channel's badge
constexpr int Blocked = 8;
constexpr int AccountTypeOne = 9;  // a contact whose account type is 1; drawn offline
constexpr int AccountTypeTwo = 10; // a contact whose account type is 2; drawn offline
constexpr int OnPhoneCall = 11;   // busy on a phone call
constexpr int BusyOther = 12;     // busy with the third busy detail; the dark meeting badge
constexpr int Last = 12;          // the highest state with a badge

}  // namespace PresenceState
