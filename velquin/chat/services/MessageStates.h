#pragma once

// The back end's state of a message (ChatMessageItem::state), as far as the
// rows tell them apart. The numbers are the back end's and never change.
namespace MessageState {

constexpr int Unreadable = 3;        // the content cannot be shown
constexpr int Undelivered = 4;
constexpr int SendStopped = 6;       // an own message still sending
constexpr int Decrypted = 7;
constexpr int NotReadableHere = 8;   // encrypted for other devices
constexpr int NotReadableHereB = 9;
constexpr int NeedsUpdate = 11;      // encrypted in a form this version cannot read
constexpr int Resending = 12;        // an own message sent again
constexpr int NeedsUpdateB = 13;

}  // namespace MessageState

// The state a text row shows (the row's message state): one set for others'
// messages, one for the user's own.
namespace RowMessageState {

constexpr int Plain = 0;
constexpr int Decrypted = 1;
constexpr int Undecryptable = 2;
constexpr int NotReadableHere = 3;
constexpr int NeedsUpdate = 4;
constexpr int NeedsUpdateB = 5;
constexpr int NotReadableHereB = 6;
constexpr int OwnPlain = 9;
constexpr int OwnSendFailed = 10;
constexpr int OwnDecrypted = 11;
constexpr int OwnUnreadable = 12;
constexpr int OwnUndecryptable = 13;
constexpr int OwnNotReadableHere = 14;
constexpr int OwnNeedsUpdate = 15;
constexpr int OwnNeedsUpdateB = 16;

}  // namespace RowMessageState
