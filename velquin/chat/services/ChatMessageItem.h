#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/conversation/ChatMention.h"
#include "chat/services/FontStyleRanges.h"
#include "host/IHostChat.h"

class ISessionService;

// The UI-side value records of chat messages. The host's message objects are
// only valid while the host keeps them; every chat view works on these
// copies instead. Copying is member-wise; nothing is shared.

using ChatText = Cmm::CStringT<wchar_t>;

// A file kept in a cloud storage (kind 1-4; 0 none).
struct ChatFileInfo {
    int32_t storageKind = 0;
    ChatText fileId;
    ChatText linkUrl;
    ChatText extraA;
    ChatText extraB;
    ChatText fileName;
    int32_t flags = 0;
};

// One search match inside a message: start and length.
struct ChatSearchRange {
    int32_t start = 0;
    int32_t length = 0;
};

// Search-match data of a message (filled by search).
struct ChatMessageAuxInfo {
    ChatText keyword;
    int32_t matchKind = 4;
    ChatText matchText;
    ChatText matchContext;
    std::vector<ChatSearchRange> ranges;
};

// A custom emoji placed in a text, by its positions in the body.
struct ChatEmojiRange {
    int32_t start = 0;
    int32_t end = 0;
    int32_t emojiSet = 0;
    int32_t emojiIndex = 0;
    ChatText code;
    ChatText imageName;
};

// The UI-side copy of one message.
struct ChatMessageItem {
    ChatText sessionId;
    ChatText messageId;
    ChatText altMessageId;   // key of the session-side mark
    ChatText threadId;       // the thread's first message, for a reply
    ChatText body;
    ChatText localPath;      // image messages
    int64_t serverTime = -1;  // seconds since 1970
    int64_t threadSortTime = 0;
    int64_t serverTimeMs = 0;
    int64_t localTimeMs = 0;
    ChatText senderJid;
    ChatText senderName;
    ChatText giphyUrl;
    int32_t state = 0;       // 3: content unreadable, 4: not delivered
    int32_t type = 0;        // see the message types below
    int64_t editTime = 0;    // seconds
    int32_t isFromMe = 0;
    int32_t isSystemLine = 0;
    int32_t isNotice = 0;
    int32_t voiceValue = 0;
    int32_t transferFlag = 0;
    std::vector<ChatText> mentionedJids;
    std::vector<ChatMention> mentions;
    FontStyleMap fontStyles;
    std::vector<ChatEmojiRange> emojiRanges;
    int32_t e2eState = 0;
    ChatText fileLocalPath;  // file messages
    int32_t downloadFlag = 0;
    int32_t fileSize = 0;
    int32_t transferDone = 0;
    int32_t transferTotal = 0;
    int32_t transferExtra = 0;
    int32_t fileState = 0;
    ChatFileInfo cloudFile;
    int32_t contentAvailable = 1;
    int32_t sessionMark = 0;
    ChatMessageAuxInfo searchInfo;
    int32_t hasThreadReplies = 0;
    int32_t isThreadReply = 0;
    int32_t isCallLogA = 0;  // drawn by the call renderer
    int32_t isCallLogB = 0;
    int32_t replyCount = 0;
    // The message's thread was deleted, or cannot be loaded: lists show a
    // placeholder for it.
    int32_t threadDeleted = 0;
    int32_t threadUnavailable = 0;
    // Kept for the chat views: [0] is 1 for a record filled as the message
    // arrived; [2] is 1 for a record shown again once its thread's context
    // arrived (the list must not wait for that context a second time).
    int32_t trailing[3] = {0, 0, 0};
    // Kept across rebuilds of a list: bit 0 keeps a thread's comment input
    // open.
    int32_t threadUiFlags = 0;
    // A system line's kind: 1 a line the list made from a record, 3 a local
    // line, 4 a date divider.
    int32_t systemKind = 0;
    // Milliseconds: the time the thread data sorts the message by (a thread
    // root moves later with its thread's activity); 0 when missing.
    // `serverTimeMs` is when the server took the message.
    int64_t sortTimeMs = 0;

    // Whether a send of this message did not reach the server.
    bool IsUndelivered() const;
};

// Message types the records branch on.
enum ChatMessageType : int32_t {
    kChatMessageText = 0,
    kChatMessageImage = 1,
    kChatMessageVoice = 2,
    kChatMessageImageB = 5,
    kChatMessageImageC = 6,
    kChatMessageFile = 10,
    kChatMessageRobot = 11,
    kChatMessageGiphy = 12,
    kChatMessageCodeSnippet = 13,
    kChatMessageAppTemplate = 14,
    kChatMessageCloudFile = 15,
    kChatMessageSystemFirst = 20,
    kChatMessageSystemLast = 27,
    // The host's call-log lines.
    kChatMessageMissedCall = 50,
    kChatMessageOutgoingCall = 51,
    kChatMessageCallDeclined = 52,
    kChatMessageCallCanceled = 53,
    kChatMessageMissedRing = 54,  // the ringing ended unanswered; its toast closes
    kChatMessageCallAnsweredElsewhere = 55,
    kChatMessageMeetingStarted = 70,
    kChatMessageMeetingEnded = 71,
    kChatMessageLocalSystem = 88,
};

// Thread page questions and answers (ThreadSyncParams, ThreadSyncResult) are
// the messenger's records (host/HostThreadRecords.h).

// Whether the rest of the answer arrives later.
bool IsThreadSyncResultPartial(const ThreadSyncResult& result);

// The two forms of a custom emoji entry.
HostEmojiRange ToHostEmojiRange(const ChatEmojiRange& range);
ChatEmojiRange FromHostEmojiRange(const HostEmojiRange& range);
HostCloudFile ToHostCloudFile(const ChatFileInfo& file);
ChatFileInfo FromHostCloudFile(const HostCloudFile& file);
// Mentions and style lists between the host's records and the UI's.
ChatMention FromHostMention(const HostMention& mention);
HostMention ToHostMention(const ChatMention& mention);
void FromHostFontStyles(const HostFontStyles& in, FontStyleMap& out);
void ToHostFontStyles(const FontStyleMap& in, HostFontStyles& out);

// Fills `item` from the host's message: ids, times, sender, type-specific
// body, file and transfer fields, marks and flags. A null message, or a
// service without the messenger's thread data, leaves the item as it was.
void FillChatMessageItem(ISessionService* service, ChatMessageItem& item, IHostMessage* message);

// The reply-to part of a send from the message replied to; 1.
int FillReplyTarget(SendMessageParams::ReplyTo& out, IHostMessage* message, const ChatText& replyToId);
