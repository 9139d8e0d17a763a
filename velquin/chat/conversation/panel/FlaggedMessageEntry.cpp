#include "chat/conversation/panel/FlaggedMessageEntry.h"

#include "chat/services/ChatMessageItem.h"

FlaggedMessageEntry FlaggedMessageEntry::FromRecord(const ChatMessageItem& /*record*/, bool /*threadData*/) {
    return FlaggedMessageEntry();
}

bool FlaggedMessageOrder::operator()(const FlaggedMessageEntry& /*a*/, const FlaggedMessageEntry& /*b*/) const {
    return false;
}
