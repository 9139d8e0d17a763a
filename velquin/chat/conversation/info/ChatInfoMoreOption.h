#pragma once

// The options of the info panel's more-options section: the code a row
// holds and hands back when clicked. Paired codes are the two faces of one
// switch, the first shown while it is off.
namespace ChatInfoMoreOption {

constexpr int AlertWhenAvailable = 1;      // the session's alert flag is clear
constexpr int StopAlertWhenAvailable = 2;  // the session's alert flag is set
constexpr int AddContact = 3;
constexpr int AutoAcceptOn = 4;            // auto-accept is off; the click turns it on
constexpr int AutoAcceptOff = 5;           // auto-accept is on; the click turns it off
constexpr int BlockContact = 6;            // asks first
constexpr int UnblockContact = 7;
constexpr int AddMembers = 8;
constexpr int EditChannel = 9;
constexpr int RemoveMembers = 10;
constexpr int SessionName = 11;            // the session-name confirmation
constexpr int LeaveChannel = 12;
constexpr int FlagSession = 13;            // the flag-session confirmation; drawn as a warning
constexpr int DeleteChannel = 14;          // drawn as a warning
}  // namespace ChatInfoMoreOption
