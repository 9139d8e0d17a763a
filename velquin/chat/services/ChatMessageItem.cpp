#include "chat/services/ChatMessageItem.h"

#include "chat/services/ISessionService.h"
#include "chat/services/MessageStates.h"
#include "chat/services/TransferStates.h"
#include "strings/ResourceStrings.h"

bool IsThreadSyncResultPartial(const ThreadSyncResult& result) { return (result.flags & 8) != 0; }

namespace {

// The UI and host forms of these records carry the same fields.
template <class To, class From>
To CopyEmojiRange(const From& range) {
    To out;
    out.start = range.start;
    out.end = range.end;
    out.emojiSet = range.emojiSet;
    out.emojiIndex = range.emojiIndex;
    out.code = range.code;
    out.imageName = range.imageName;
    return out;
}

template <class To, class From>
To CopyCloudFile(const From& file) {
    To out;
    out.storageKind = file.storageKind;
    out.fileId = file.fileId;
    out.linkUrl = file.linkUrl;
    out.extraA = file.extraA;
    out.extraB = file.extraB;
    out.fileName = file.fileName;
    out.flags = file.flags;
    return out;
}

template <class ToRange, class ToMap, class FromMap>
void CopyFontStyles(const FromMap& in, ToMap& out) {
    out.clear();
    for (const auto& kind : in) {
        auto& ranges = out[kind.first];
        ranges.reserve(kind.second.size());
        for (const auto& r : kind.second) ranges.push_back(ToRange{r.start, r.end});
    }
}

}  // namespace

HostEmojiRange ToHostEmojiRange(const ChatEmojiRange& range) { return CopyEmojiRange<HostEmojiRange>(range); }
ChatEmojiRange FromHostEmojiRange(const HostEmojiRange& range) { return CopyEmojiRange<ChatEmojiRange>(range); }
HostCloudFile ToHostCloudFile(const ChatFileInfo& file) { return CopyCloudFile<HostCloudFile>(file); }
ChatFileInfo FromHostCloudFile(const HostCloudFile& file) { return CopyCloudFile<ChatFileInfo>(file); }

ChatMention FromHostMention(const HostMention& mention) {
    ChatMention out;
    out.jid = mention.jid;
    out.start = mention.start;
    out.end = mention.end;
    out.mentionKind = mention.kind;
    return out;
}

HostMention ToHostMention(const ChatMention& mention) {
    HostMention out;
    out.jid = mention.jid;
    out.start = mention.start;
    out.end = mention.end;
    out.kind = mention.mentionKind;
    return out;
}

void FromHostFontStyles(const HostFontStyles& in, FontStyleMap& out) { CopyFontStyles<StyleRange>(in, out); }
void ToHostFontStyles(const FontStyleMap& in, HostFontStyles& out) { CopyFontStyles<HostStyleRange>(in, out); }

int FillReplyTarget(SendMessageParams::ReplyTo& out, IHostMessage* message, const ChatText& replyToId) {
    out.messageId = replyToId;
    out.time = message->GetServerTimeMs();
    out.senderJid = message->GetSenderJid();
    return 1;
}

namespace {

bool IsImageType(int type) { return type == 1 || type == 5 || type == 6; }
bool IsSystemLineType(int type) { return (type >= 20 && type <= 27) || type == 88; }

// The display state of a file message, by the first rule that applies.
int FileState(const ChatMessageItem& item, bool ready, int r0) {
    namespace Backend = BackendFileState;
    const bool mine = item.isFromMe != 0;
    if (item.cloudFile.storageKind != 0 && !ready) return TransferState::ProviderLink;
    if (!mine && item.transferFlag) return TransferState::Received;
    if (mine && ready) return TransferState::SendFailed;
    if (mine && item.state == MessageState::SendStopped) return TransferState::Refused;
    if (mine && item.downloadFlag) {
        if (item.transferFlag) return TransferState::Sent;
        switch (r0) {
        case Backend::ReceivePaused: return TransferState::ReceivePaused;
        case Backend::Receiving: return TransferState::Receiving;
        case Backend::ReceiveFailed: return TransferState::ReceiveFailed;
        default: return TransferState::NotDownloaded;
        }
    }
    switch (r0) {
    case Backend::Idle: return mine ? TransferState::SendFailed : TransferState::NotDownloaded;
    case Backend::Sending: return TransferState::Sending;
    case Backend::SendFailed: return TransferState::SendFailed;
    case Backend::SendPaused: return TransferState::SendPaused;
    case Backend::Done: return item.transferFlag ? TransferState::Sent : TransferState::NotDownloaded;
    case Backend::Receiving: return TransferState::Receiving;
    case Backend::ReceiveFailed: return TransferState::ReceiveFailed;
    case Backend::ReceivePaused: return TransferState::ReceivePaused;
    case Backend::Received: return TransferState::Received;
    case Backend::Stopped:
        return item.state == MessageState::SendStopped ? TransferState::Refused : TransferState::NotDownloaded;
    default: return mine ? TransferState::Hidden : TransferState::NotDownloaded;
    }
}

void FillFileFields(ISessionService* service, ChatMessageItem& item, IHostMessage* message) {
    service->GetCloudFileInfo(item.cloudFile, item.sessionId, item.messageId, ChatText());
    item.fileLocalPath = message->GetLocalFilePath();
    ChatText text;
    message->GetFileInfo(item.fileSize, text);
    item.body = text;
    int32_t r[5] = {0, 0, 0, 0, 0};
    message->GetTransferRecord(r);
    item.transferDone = r[3];
    item.transferTotal = r[1];
    item.transferExtra = r[4];
    item.transferFlag = message->GetTransferFlag();
    item.downloadFlag = message->GetDownloadFlag();
    item.fileState = FileState(item, message->IsFileReady() != 0, r[0]);
}

void FillByType(ISessionService* service, ChatMessageItem& item, IHostMessage* message) {
    const int type = message->GetType();
    if (IsImageType(type)) {
        item.body = message->HasImageText() ? message->GetImageText() : ChatText();
        item.transferFlag = message->GetTransferFlag();
        item.downloadFlag = message->GetDownloadFlag();
        item.localPath = message->GetLocalFilePath();
    } else if (type == 2) {
        item.voiceValue = message->GetVoiceValue();
        item.body = message->GetLocalFilePath();
        item.transferFlag = message->GetTransferFlag() ? 1 : 0;
    } else if (type == 10 || type == 15) {
        FillFileFields(service, item, message);
    } else if (type == 12) {
        item.giphyUrl = message->GetGiphyUrl();
        item.body = message->GetBodyText();
    } else if (IsSystemLineType(type)) {
        item.isNotice = 1;
        item.isSystemLine = 1;
        item.body = message->GetBodyText();
    } else {
        item.isSystemLine = 0;
        item.body = message->GetBodyText();
    }
}

}  // namespace

void FillChatMessageItem(ISessionService* service, ChatMessageItem& item, IHostMessage* message) {
    if (!message || !service) return;
    IHostThreadData* threads = service->GetThreadData();
    if (!threads) return;
    item.sessionId = message->GetSessionId();
    item.messageId = message->GetMessageId();
    item.altMessageId = message->GetAltMessageId();
    item.threadId = message->GetThreadParentId();
    item.serverTime = message->GetSendTime().ToTimeT();
    item.threadSortTime = threads->GetMessageThreadTime(item.sessionId, item.messageId);
    item.serverTimeMs = message->GetServerTimeMs();
    item.sortTimeMs = threads->GetSortTimeMs(message);
    item.localTimeMs = message->GetLocalTimeMs();
    item.senderJid = message->GetSenderJid();
    item.senderName = message->GetSenderName();
    item.giphyUrl = message->GetGiphyUrl();
    item.state = message->GetState();
    item.type = message->GetType();
    item.editTime = message->GetEditTimeMs() / 1000;
    message->GetMentionedJids(item.mentionedJids);
    std::vector<HostMention> mentions;
    message->GetMentions(mentions);
    item.mentions.clear();
    for (const HostMention& mention : mentions) item.mentions.push_back(FromHostMention(mention));
    HostFontStyles styles;
    message->GetFontStyles(styles);
    FromHostFontStyles(styles, item.fontStyles);
    item.e2eState = message->GetE2EState();
    item.contentAvailable = message->IsContentAvailable();

    const int threadReply = message->IsThreadReply();
    item.hasThreadReplies = message->HasThreadReplies();
    item.isThreadReply = threadReply;
    item.replyCount = message->GetReplyCount();
    item.threadDeleted = message->IsThreadDeleted() ? 1 : 0;
    item.threadUnavailable = message->IsThreadUnavailable() ? 1 : 0;
    item.isCallLogA = !threadReply && message->IsCallLogA() ? 1 : 0;
    item.isCallLogB = !threadReply && message->IsCallLogB() ? 1 : 0;

    if (item.contentAvailable == 0) {
        item.type = 0;
        item.body = LoadResString(10733);
        item.e2eState = 0;
        item.state = 3;
        return;
    }
    std::vector<HostEmojiRange> emoji;
    if (message->GetEmojiRanges(emoji))
        for (const HostEmojiRange& range : emoji) item.emojiRanges.push_back(FromHostEmojiRange(range));
    ChatText me;
    service->GetMyJid(me);
    item.isFromMe = !me.IsEmpty() && item.senderJid.CompareNoCase(me) == 0 ? 1 : 0;
    FillByType(service, item, message);
    if (item.type == 0)
        if (IHostChatSession* session = service->GetSession(item.sessionId, 0))
            item.sessionMark = session->GetMessageMark(item.altMessageId);
}
