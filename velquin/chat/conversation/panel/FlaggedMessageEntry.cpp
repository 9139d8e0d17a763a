#include "chat/conversation/panel/FlaggedMessageEntry.h"

#include "chat/services/ChatMessageItem.h"

FlaggedMessageEntry FlaggedMessageEntry::FromRecord(const ChatMessageItem& record, bool threadData) {
    FlaggedMessageEntry entry;
    entry.isComment = record.isThreadReply;
    entry.threadId = record.threadId;
    entry.sortTime = threadData ? record.serverTimeMs : record.sortTimeMs;
    entry.serverTime = record.serverTimeMs;
    entry.messageId = record.messageId;
    entry.sendTime = record.localTimeMs;
    return entry;
}

bool FlaggedMessageOrder::operator()(const FlaggedMessageEntry& a, const FlaggedMessageEntry& b) const {
    // Times alone would make two messages of the same moment one entry (the
    // set keeps only the first): the id settles every tie, as stored.
    if (a.sortTime != b.sortTime) return a.sortTime < b.sortTime;
    if (a.sendTime != b.sendTime) return a.sendTime < b.sendTime;
    if (a.serverTime != b.serverTime) return a.serverTime < b.serverTime;
    return a.messageId.Compare(b.messageId) < 0;
}
