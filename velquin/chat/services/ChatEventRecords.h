#pragma once

#include <windows.h>

#include <cstdint>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTime.h"
#include "sinks/MessengerHostRecords.h"
#include "sinks/MessengerRecords.h"

// The chat events as the chat callback manager reads them, taken from the
// records the main UI object's messenger sink sends with each notification.
// Sent records live on the sender's stack for the call only, so each view is
// a copy made at once.

// How the messenger names one message.
struct ChatMessageRef {
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> messageId;
};

// One member named by a group change.
struct GroupMemberEntry {
    Cmm::CStringT<wchar_t> jid;
    Cmm::CStringT<wchar_t> name;
    int32_t kind = 0;  // 1: named in a sentence of its own
};

// A group change (codes 117, 118, 121-123, 125-128).
struct GroupActionNotice {
    Cmm::CStringT<wchar_t> actorJid;
    Cmm::CStringT<wchar_t> actorName;
    Cmm::CStringT<wchar_t> groupId;
    Cmm::CStringT<wchar_t> groupName;
    std::vector<GroupMemberEntry> members;
    Cmm::Time time;
    std::vector<GroupMemberEntry> extraMembers;
    Cmm::CStringT<wchar_t> requestId;
    Cmm::CStringT<wchar_t> systemMessageId;
    int64_t serverTimeMs = 0;
    int64_t extraStamp = 0;
};

// A changed group description (code 120).
struct GroupDescriptionNotice {
    Cmm::CStringT<wchar_t> actorJid;
    Cmm::CStringT<wchar_t> actorName;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> text;
    Cmm::Time time;
    int64_t stampA = 0;
    int64_t stampB = 0;
    int32_t changeKind = 0;  // 0 none, 1-3
};

// A call event (code 145) and its counters.
struct CallEventRecord {
    int32_t callKind = 0;  // 50-55
    Cmm::CStringT<wchar_t> callerJid;
    Cmm::Time time;
    Cmm::CStringT<wchar_t> messageId;
    int64_t stampA = 0;
    int64_t stampB = 0;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> listSessionId;
    Cmm::CStringT<wchar_t> altSenderJid;
};
struct CallCounters {
    int64_t meetingNumber = 0;
    int32_t callValue = 0;
};

// A shared file (code 171) and the host's record of the share.
struct SharedFileRecord {
    int64_t timeMs = 0;
    int64_t stamp = 0;
    Cmm::CStringT<wchar_t> fileId;
    Cmm::CStringT<wchar_t> lineMessageId;
    std::vector<Cmm::CStringT<wchar_t>> sharedTo;
    int64_t flags = 0;
    int32_t downloadA = 0;
    int32_t downloadB = 0;
    std::vector<ChatMessageRef> relatedMessages;
};
struct FileShareEvent {
    int32_t kind = 0;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> fileId;
    Cmm::CStringT<wchar_t> targetId;  // a message id (kind 6) or a JID (kinds 5, 8)
    SharedFileRecord share;
};

// A deleted message whose deletion is told in the conversation (code 208).
struct DeletionRecord {
    Cmm::CStringT<wchar_t> actorJid;
    Cmm::CStringT<wchar_t> senderJid;
    int32_t messageType = 0;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> messageId;
    int64_t timeMs = 0;
    int64_t threadTimeMs = 0;
    Cmm::CStringT<wchar_t> lineMessageId;
    int64_t stampA = 0;
    int64_t stampB = 0;
    int64_t parentTimeMs = 0;
    int64_t batchStamp = 0;
};
// A reply whose thread time and parent time are both set and differ.
inline bool IsThreadReplyRecord(const DeletionRecord& record) {
    return record.threadTimeMs != 0 && record.parentTimeMs != 0 && record.threadTimeMs != record.parentTimeMs;
}

// The percentage of the messenger's progress record (percentage, bytes done,
// size) that a transfer-progress notice carries, held to 0-100; 0 without one.
int ReadProgressPercent(const TextPairValuesRecord* record);

// The views of the sink's records.
ChatMessageRef ReadMessageRef(const TextTripleRecord& record);
ChatMessageRef ReadMessageRef(const TextPairValuesRecord& record);
GroupActionNotice ReadGroupActionNotice(const GroupActionRecord& record);
GroupDescriptionNotice ReadGroupDescriptionNotice(const ns_qumo_messager::qGroupRecord& record);
CallEventRecord ReadCallEvent(const MessageMetaRecord& record);
CallCounters ReadCallCounters(const MessageMetaCompanion& counters);
FileShareEvent ReadFileShareEvent(const ChatActionRecord& record);
// The sink's record of a deleted message: actor, message, session.
DeletionRecord ReadDeletionRecord(const ns_qumo_messager::qMessageChangeRecord& record);
// Two 32-bit halves (low first) as one 64-bit value.
int64_t JoinHalves(int32_t low, int32_t high);
