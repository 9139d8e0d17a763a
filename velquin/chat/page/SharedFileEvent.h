#pragma once

#include <set>

#include "Cmm/CmmString.h"
#include "sinks/MessengerRecords.h"

// The ids a file event (notification 171) names: the session, the file and
// the second key. A file message's change (kind 6) names the file last.
struct SharedFileEvent {
    int kind = 0;
    Cmm::CStringT<wchar_t> sessionId, fileId, secondId;
    const std::set<Cmm::CStringT<wchar_t>>* sessions = nullptr;
};

inline SharedFileEvent SharedFileEventOf(const ChatActionRecord& record) {
    SharedFileEvent event;
    event.kind = record.kind;
    event.sessionId = record.first;
    event.fileId = record.kind == 6 && !record.fourth.IsEmpty() ? record.fourth : record.third;
    if (event.fileId.IsEmpty()) event.fileId = record.second;
    event.secondId = record.second;
    event.sessions = &record.set;
    return event;
}
