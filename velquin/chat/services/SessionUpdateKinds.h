#pragma once

// What changed about a session when the chat UI manager tells the session
// list and the open conversation (UpdateSession, UpdateAllSessions): each
// reader refreshes what the kind touches.
namespace SessionUpdate {

constexpr int ListReloaded = 0;     // the current session after the list was read again
constexpr int PresenceChanged = 1;
constexpr int InfoChanged = 2;      // names, members or description
constexpr int MessageArrived = 4;
constexpr int MembersChanged = 5;
constexpr int DetailsChanged = 6;
constexpr int Reconnected = 7;      // the messenger is back
constexpr int Disconnected = 8;
constexpr int BuddiesChanged = 9;
constexpr int CategoryChanged = 10; // starred or unstarred: the row moves
constexpr int UnreadChanged = 11;
constexpr int SessionsChanged = 12; // blocking and notification settings

}  // namespace SessionUpdate
