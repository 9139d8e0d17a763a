#pragma once

#include <cstdint>
#include <map>
#include <set>

#include "Cmm/CmmString.h"

struct ChatMessageItem;
struct TextTripleRecord;

// Messages that wait for an answer of the server before they can be shown.
// Both tables are fields of the chat UI manager. UI thread only.

// Unsupported messages whose displayable form was requested: message ids by
// session id.
class UnsupportedRequestTable {
public:
    using Text = Cmm::CStringT<wchar_t>;
    void Clear() { sessions.clear(); }
    std::map<Text, std::set<Text>> sessions;
};

// Asks the host's unsupported-message service for a displayable form of the
// message and remembers it in `table`; false when the message is missing,
// of a supported kind, or the service refused or is missing.
bool RequestDisplayableForm(const Cmm::CStringT<wchar_t>& sessionId, const Cmm::CStringT<wchar_t>& messageId,
                            UnsupportedRequestTable* table);
// The form of a requested message arrived: forgets it and shows the message
// again in its open conversation. False when it was never requested, still
// cannot be shown or its conversation is not open (the message lists then
// refresh it themselves).
bool ResolveDisplayableForm(const Cmm::CStringT<wchar_t>& messageId, UnsupportedRequestTable* table,
                            const Cmm::CStringT<wchar_t>& sessionId);

// A thread whose context (its root, or its replies) is not in the local
// store yet, and the messages waiting for it.
struct PendingThread {
    std::set<Cmm::CStringT<wchar_t>> messageIds;
    bool synced = false;
    bool requested = false;
    int64_t serverTime = 0;  // milliseconds: the synchronisation starts here
    int32_t flags = 0;       // 0: show in the conversation; else: new-message handling
};

// Pending threads by session id, then thread id.
class PendingThreadTable {
public:
    using Text = Cmm::CStringT<wchar_t>;
    void Clear() { sessions.clear(); }
    PendingThread* Find(const Text& sessionId, const Text& threadId);
    void Remove(const Text& sessionId, const Text& threadId);
    std::map<Text, std::map<Text, PendingThread>> sessions;
};

// Tracks a message whose thread context is missing (flags 0 from the
// add-message handler, 1 from the new-message handling); false when the
// message or the session service is missing.
bool TrackMessage(const Cmm::CStringT<wchar_t>& messageId, const Cmm::CStringT<wchar_t>& sessionId,
                  PendingThreadTable* table, int32_t flags);
// Adds to the entry of (session, thread), making it and asking for the
// thread's data on first sight.
bool TrackThread(PendingThreadTable* table, const Cmm::CStringT<wchar_t>& sessionId,
                 const Cmm::CStringT<wchar_t>& threadId, int64_t serverTime, const Cmm::CStringT<wchar_t>& messageId,
                 int32_t flags, bool alreadySynced);
// Requests a synchronisation of the thread from the host when it allows
// one; false without the session service or the thread-data service.
bool RequestThreadSync(const Cmm::CStringT<wchar_t>& threadId, const Cmm::CStringT<wchar_t>& sessionId,
                       PendingThreadTable* table);
// Thread data arrived (`finished`: the synchronisation ended): shows the
// waiting messages once the context is there and forgets the entry.
void OnThreadData(PendingThreadTable* table, const Cmm::CStringT<wchar_t>& sessionId,
                  const Cmm::CStringT<wchar_t>& threadId, bool finished);
