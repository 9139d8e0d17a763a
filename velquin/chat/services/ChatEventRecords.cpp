#include "chat/services/ChatEventRecords.h"

#include <algorithm>

namespace {

std::vector<GroupMemberEntry> ReadMembers(const std::vector<MemberEntry>& members) {
    std::vector<GroupMemberEntry> out;
    out.reserve(members.size());
    for (const MemberEntry& member : members) out.push_back({member.id, member.name, member.flag});
    return out;
}

}  // namespace

int64_t JoinHalves(int32_t low, int32_t high) {
    return static_cast<int64_t>((static_cast<uint64_t>(static_cast<uint32_t>(high)) << 32) |
                                static_cast<uint32_t>(low));
}

int ReadProgressPercent(const TextPairValuesRecord* record) {
    const int64_t percent = record ? record->a : 0;
    return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(100, percent)));
}

ChatMessageRef ReadMessageRef(const TextTripleRecord& record) { return {record.first, record.second}; }

ChatMessageRef ReadMessageRef(const TextPairValuesRecord& record) { return {record.first, record.second}; }

GroupActionNotice ReadGroupActionNotice(const GroupActionRecord& record) {
    GroupActionNotice notice;
    notice.actorJid = record.first;
    notice.actorName = record.second;
    notice.groupId = record.third;
    notice.groupName = record.fourth;
    notice.members = ReadMembers(record.members);
    notice.time = Cmm::Time::FromTimeT(JoinHalves(record.count1, record.count2));
    notice.extraMembers = ReadMembers(record.members2);
    notice.requestId = record.fifth;
    notice.systemMessageId = record.sixth;
    notice.serverTimeMs = JoinHalves(record.tail[0], record.tail[1]);
    notice.extraStamp = JoinHalves(record.tail[2], record.tail[3]);
    return notice;
}

GroupDescriptionNotice ReadGroupDescriptionNotice(const ns_qumo_messager::qGroupRecord& record) {
    GroupDescriptionNotice notice;
    notice.actorJid = record.texts[0];
    notice.actorName = record.texts[1];
    notice.sessionId = record.texts[2];
    notice.text = record.texts[3];
    notice.time = Cmm::Time::FromTimeT(JoinHalves(record.count1, record.count2));
    notice.stampA = JoinHalves(record.tail[0], record.tail[1]);
    notice.stampB = JoinHalves(record.tail[2], record.tail[3]);
    notice.changeKind = record.pair;
    return notice;
}

CallEventRecord ReadCallEvent(const MessageMetaRecord& record) {
    CallEventRecord call;
    call.callKind = record.kind;
    call.callerJid = record.id;
    call.time = Cmm::Time::FromTimeT(JoinHalves(record.v1, record.v2));
    call.messageId = record.text;
    call.stampA = JoinHalves(record.values[0], record.values[1]);
    call.stampB = JoinHalves(record.values[2], record.values[3]);
    call.sessionId = record.s1;
    call.listSessionId = record.s2;
    call.altSenderJid = record.s3;
    return call;
}

CallCounters ReadCallCounters(const MessageMetaCompanion& counters) {
    return {JoinHalves(counters.values[0], counters.values[1]), counters.values[2]};
}

FileShareEvent ReadFileShareEvent(const ChatActionRecord& record) {
    FileShareEvent event;
    event.kind = record.kind;
    event.sessionId = record.first;
    event.fileId = record.second;
    event.targetId = record.third;
    event.share.fileId = record.second;
    event.share.lineMessageId = record.fourth;
    event.share.sharedTo.assign(record.set.begin(), record.set.end());
    event.share.downloadA = record.a;
    event.share.downloadB = record.b;
    event.share.flags = record.c;
    return event;
}

DeletionRecord ReadDeletionRecord(const ns_qumo_messager::qMessageChangeRecord& record) {
    DeletionRecord deletion;
    // The sink tells the session of this record with its third text.
    deletion.actorJid = record.first;
    deletion.messageId = record.second;
    deletion.sessionId = record.third;
    deletion.senderJid = record.senderJid;
    deletion.messageType = record.messageType;
    deletion.timeMs = record.timeMs;
    deletion.threadTimeMs = record.threadTimeMs;
    deletion.lineMessageId = record.lineMessageId;
    deletion.stampA = record.stampA;
    deletion.stampB = record.stampB;
    deletion.parentTimeMs = record.parentTimeMs;
    deletion.batchStamp = record.batchStamp;
    return deletion;
}
