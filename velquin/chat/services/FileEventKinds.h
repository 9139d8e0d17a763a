#pragma once

// The kind of a shared-file event: the `kind` of the ChatActionRecord the
// file notice carries. The messenger's callbacks set it, the all-files view,
// the info panel, the file rows and the chat callback manager read it; a
// non-zero result with the notice means the action failed. The numbers never
// change.
namespace FileEventKind {

constexpr int TransferProgress = 0;    // a download runs: request, file, percent
constexpr int TransferStatus = 1;      // the request's three values
constexpr int FileAdded = 2;           // the file is listed again
constexpr int FileRestored = 3;
constexpr int FileDeleted = 4;         // failing: "not downloaded"
constexpr int RemovedByUser = 5;       // names the user and the sessions
constexpr int SharedToSession = 6;     // names the session and the new message
constexpr int FileChanged = 7;         // failing: "no longer available"
constexpr int RemovedFromSessions = 8; // names the user and the sessions
constexpr int DownloadProgress = 9;    // acts at 100 percent
constexpr int TransferDone = 10;
constexpr int FileReplaced = 11;
constexpr int FileUpdated = 12;
constexpr int FilesRelisted = 13;      // also the search results
constexpr int RelatedMessages = 14;    // the file's messages, or its snippet to fetch

}  // namespace FileEventKind
