#pragma once

#include <set>

#include "Cmm/CmmString.h"
#include "chat/services/FileEventKinds.h"
#include "sinks/MessengerRecords.h"

// The ids a file event (notification 171) names: the session, the file and
// the second key. A share to a session names the file last.
struct SharedFileEvent {
    int kind = 0;
    Cmm::CStringT<wchar_t> sessionId, fileId, secondId;
    const std::set<Cmm::CStringT<wchar_t>>* sessions = nullptr;
};

inline SharedFileEvent SharedFileEventOf(const ChatActionRecord& record) {
    SharedFileEvent event;
    event.kind = record.kind;
    event.sessionId = record.first;
    const bool namedLast = record.kind == FileEventKind::SharedToSession && !record.fourth.IsEmpty();
    event.fileId = namedLast ? record.fourth : record.third;
    if (event.fileId.IsEmpty()) event.fileId = record.second;
    event.secondId = record.second;
    event.sessions = &record.set;
    return event;
}

// A file transfer's progress as the file rows read it from a file event of
// kind TransferProgress or TransferDone: the request and the file it belongs to,
// the percentage held to 0-100, and whether it failed (the host's non-zero
// code with the event).
struct TransferProgress {
    int status = 0;
    Cmm::CStringT<wchar_t> requestId, fileId;
    int percent = 0;
    bool failed = false;
};

inline TransferProgress TransferProgressOf(const ChatActionRecord& record, int hostCode) {
    TransferProgress progress;
    progress.status = record.kind;
    progress.requestId = record.second;
    progress.fileId = record.third;
    progress.percent = record.a < 0 ? 0 : record.a > 100 ? 100 : record.a;
    progress.failed = hostCode != 0;
    return progress;
}
