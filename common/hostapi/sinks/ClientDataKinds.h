#pragma once

#include <cstdint>

// The kinds of data the module hands the host through
// IHVPTAppAPI::PostClientData. The host and the module both name them; the
// numbers are the host's and never change. Each comment says what the bytes
// are.
namespace ClientDataKind {

constexpr int32_t DeviceMuteFlag = 3;         // 4-byte flag: the call device's option 0, told to the meeting
constexpr int32_t AudioDeviceSyncRequest = 6; // 4-byte zero: the meeting asks for the audio devices again
constexpr int32_t NotificationSettingsReport = 7;  // UTF-8 text: the one-line chat notification settings report
constexpr int32_t DeviceListValue = 13;       // 4-byte value: the host's own device-list value, read back
constexpr int32_t PresenceState = 14;         // 4-byte value: the user's presence state, -1 when unknown
constexpr int32_t AllDevices = 15;            // JSON array: every device the messenger lists
constexpr int32_t SignOutRequestAnswer = 16;  // JSON object: the answer to a remote sign-out request
constexpr int32_t SignOutResult = 17;         // JSON object: the result of signing out the other devices
constexpr int32_t GivenDevices = 18;          // JSON array: the devices the caller names
constexpr int32_t ProblemReportConfirm = 22;  // narrow text: the window that confirms a sent problem report

}  // namespace ClientDataKind
