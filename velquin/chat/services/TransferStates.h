#pragma once

// The transfer state a file card or a picture row shows (a message record's
// file state, the card's and the picture's display state), and the state
// of a message's file on the back end that it is mapped from. Records and
// notices carry these numbers as they are, so they never change.
namespace TransferState {

constexpr int NotDownloaded = 0;    // offers the download
constexpr int SendStarting = 1;     // the bar starts again at 0
constexpr int Sending = 2;
constexpr int Sent = 3;
constexpr int SendFailed = 4;
constexpr int Refused = 5;
constexpr int SendPaused = 6;
constexpr int Hidden = 7;           // nothing of a transfer to show
constexpr int ReceiveStarting = 8;  // the bar starts again at 0
constexpr int Receiving = 9;        // a picture: fetching on request
constexpr int Received = 10;
constexpr int ReceiveFailed = 11;   // a picture: the fetch failed
constexpr int PictureMissing = 12;  // a picture whose file is gone
constexpr int ReceivePaused = 13;
constexpr int WaitingForPicture = 14;  // a picture row's first state
constexpr int PictureFailed = 15;
constexpr int PresentLocally = 16;
constexpr int ProviderLink = 17;    // a file kept by a storage provider
constexpr int None = 18;            // no file, or a state no row knows

}  // namespace TransferState

// The state of a message's file as the back end reports it (the first value
// of the message's transfer record).
namespace BackendFileState {

constexpr int Idle = 0;
constexpr int Sending = 1;
constexpr int SendFailed = 2;
constexpr int SendPaused = 3;
constexpr int Done = 4;
constexpr int Receiving = 10;
constexpr int ReceiveFailed = 11;
constexpr int ReceivePaused = 12;
constexpr int Received = 13;
constexpr int WaitingForPicture = 14;  // 14 to 16 are the row states of the same number
constexpr int PictureFailed = 15;
constexpr int PresentLocally = 16;
constexpr int Stopped = 18;
constexpr int SendQueued = 28;
constexpr int ReceiveQueued = 29;

}  // namespace BackendFileState
