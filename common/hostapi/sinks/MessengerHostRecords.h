#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "sinks/MessengerRecords.h"

// The members of the messenger's own records that the module reads. The
// messenger passes these behind opaque pointers; the layouts below are the
// ones it hands over.
namespace ns_qumo_messager {

// A notice: a text first, an int32 fourth.
struct qNoticeRecord {
    WideText first;
    WideText second;
    WideText third;
    int32_t fourth = 0;
};

// Call state and presence records: the module passes the second member on.
struct qCallRecord {
    WideText first;
    WideText second;
    int32_t flag = 0;
};

// An edited or deleted message: session, message id, text. A deletion
// (reported with the edit sink) fills the rest: the first text is then the
// JID of who deleted, the second the message id, the third the session.
struct qMessageChangeRecord {
    WideText first;
    WideText second;
    WideText third;
    WideText senderJid;  // of the deleted message
    int32_t messageType = 0;
    int64_t timeMs = 0;
    int64_t threadTimeMs = 0;
    WideText lineMessageId;
    int64_t stampA = 0;
    int64_t stampB = 0;
    int64_t parentTimeMs = 0;
    int64_t batchStamp = 0;
};

struct qGroupMember {
    WideText id;
    WideText name;
    int32_t flag = 0;
};

// A group operation's result.
struct qGroupRecord {
    int32_t result = 0;
    int32_t extra = 0;
    int32_t openSession = 0;
    int32_t fullUpdate = 0;
    int32_t memberUpdate = 0;
    WideText texts[6];
    int32_t count1 = 0;
    int32_t count2 = 0;
    int32_t pair = 0;
    std::vector<qGroupMember> members;
    std::vector<qGroupMember> members2;
    int32_t tail[4] = {};
};

struct qMessageMetaRecord {
    MessageMetaRecord meta;
    int32_t trailing[3] = {};
};

struct qFileShareRecord {
    FileShareRecord share;
};

// A chat action of kind 0-3.
struct qChatActionRecord {
    int32_t kind = 0;
    WideText text;
    std::set<WideText> set;
    WideText text2;
};

// A session a message failed in: its id first, then the text the
// conversation is told along with the message.
struct qSessionRefRecord {
    WideText id;
    WideText second;
};

struct qSessionMembersRecord {
    int32_t kind = 0;
    WideText id;
    WideTextList list;
    WideText s1;
    WideText s2;
};

}  // namespace ns_qumo_messager
