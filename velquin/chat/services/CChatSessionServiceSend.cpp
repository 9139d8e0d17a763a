// Sending messages, resending, edits, groups and the messenger's commands.
#include "chat/services/CChatDataManager.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CloudFileDescriptor.h"
#include "host/HostServices.h"
#include "notification/CNotificationCenter.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using Text = ISessionService::Text;
using TextList = ISessionService::TextList;

namespace {

const int kFallbackTextId = 61001;

// Kind, target and the fields every send carries.
SendMessageParams NewParams(CChatSessionService& service, int kind, const Text& sessionId, int policyFlag) {
    SendMessageParams params;
    params.kind = kind;
    params.sessionId = sessionId;
    Text me;
    service.GetMyJid(me);
    params.toMyself = !me.IsEmpty() && sessionId == me ? 1 : 0;
    params.policyFlag = policyFlag;
    params.fallbackText = LoadResString(kFallbackTextId);
    return params;
}

// A mention of the whole session names it with ".atall".
void AddMentions(SendMessageParams& params, const std::vector<ChatMention>& mentions) {
    for (const ChatMention& mention : mentions) {
        HostMention host = ToHostMention(mention);
        if (mention.mentionKind == 2 && mention.jid.CompareNoCase(params.sessionId) == 0) {
            host.jid += L".atall";
            params.mentionAll = 1;
        }
        params.mentions.push_back(host);
    }
}

}  // namespace

bool CChatSessionService::Send(SendMessageParams& params, const Text& replyToId, Text& messageId,
                               Text* altMessageId, int* errorCode) {
    IHostMessenger* m = GetMessenger();
    if (!m) return false;
    if (!replyToId.IsEmpty()) {
        IHostMessage* target = GetMessage(params.sessionId, replyToId);
        if (!target) return false;
        FillReplyTarget(params.replyTo, target, replyToId);
        params.threadMode = 2;
    }
    SendMessageResult result;
    const int code = params.kind == 12 ? m->SendMessageEx(params, result) : m->SendMessage(params, result);
    if (code == 0) SendRecord<NotifyCode::MessageSent>(params.sessionId);
    messageId = result.texts[1];
    if (altMessageId) *altMessageId = result.texts[2];
    if (errorCode) *errorCode = code;
    return code == 0;
}

bool CChatSessionService::SendTextMessage(const Text& sessionId, const Text& body, Text& messageId,
                                          Text& altMessageId, const std::vector<ChatMention>& mentions,
                                          const FontStyleMap& fontStyles,
                                          const std::vector<ChatEmojiRange>& emojiRanges, int policyFlag,
                                          const Text& replyToId) {
    IHostMessenger* m = GetMessenger();
    IHostEmojiCollector* collector = m ? m->CreateEmojiCollector() : nullptr;
    if (!collector) return false;
    for (const ChatEmojiRange& range : emojiRanges) collector->Add(ToHostEmojiRange(range));
    SendMessageParams params = NewParams(*this, 0, sessionId, policyFlag);
    params.body = body;
    params.emojiCollector = collector;
    AddMentions(params, mentions);
    ToHostFontStyles(fontStyles, params.fontStyles);
    return Send(params, replyToId, messageId, &altMessageId, nullptr);
}

bool CChatSessionService::SendMessageOfKind(const Text& sessionId, const Text& filePath, Text& messageId, int kind,
                                            const MessageKindArgs& args, int policyFlag, int kindValue,
                                            const Text& replyToId) {
    SendMessageParams params = NewParams(*this, kind, sessionId, policyFlag);
    params.filePath = filePath;
    for (int i = 0; i < 3; ++i) params.kindArgs[i] = args.values[i];
    params.kindValue = kindValue;
    params.previewBytes = args.previewBytes;
    return Send(params, replyToId, messageId, nullptr, nullptr);
}

bool CChatSessionService::SendFileMessage(const Text& sessionId, const Text& filePath, Text& messageId,
                                          int& errorCode, int policyFlag, const Text& replyToId) {
    SendMessageParams params = NewParams(*this, 10, sessionId, policyFlag);
    params.filePath = filePath;
    return Send(params, replyToId, messageId, nullptr, &errorCode);
}

bool CChatSessionService::SendCloudFileMessage(const Text& sessionId, const ChatFileInfo& file, Text& messageId,
                                               int& errorCode, int policyFlag, const Text& replyToId) {
    if (!GetMessenger() || !GetChatDataManager()) return false;
    // A reply to a message that is gone sends nothing and leaves no file.
    if (!replyToId.IsEmpty() && !GetMessage(sessionId, replyToId)) return false;
    Text me, myName, kindName;
    GetMyJid(me);
    if (IHostBuddy* myself = GetMyself()) myName = myself->GetDisplayName();
    GetStorageKindName(kindName, file.storageKind);
    Text body = LoadResString(15320);
    body.Replace(L"@1", myName.c_str());
    body.Replace(L"@2", kindName.c_str());
    const Text content = body + L"\r\n" + LoadResString(15327) + file.linkUrl;
    Text path;
    if (!WriteCloudFileDescriptor(me, file.fileName, content, path)) return false;
    SendMessageParams params = NewParams(*this, 15, sessionId, policyFlag);
    params.body = body;
    params.filePath = path;
    params.cloudFile = ToHostCloudFile(file);
    return Send(params, replyToId, messageId, nullptr, &errorCode);
}

bool CChatSessionService::SendKind12Message(const Text& sessionId, const Text& linkText, const Text& body,
                                            const Text& filePath, Text& messageId, int policyFlag,
                                            const Text& replyToId) {
    SendMessageParams params = NewParams(*this, 12, sessionId, policyFlag);
    params.linkText = linkText;
    params.body = body;
    params.filePath = filePath;
    return Send(params, replyToId, messageId, nullptr, nullptr);
}

bool SendCodeSnippetMessage(ISessionService* service, const Text& replyToId, const Text& sessionId,
                            const Text& filePath, Text& messageId) {
    CChatSessionService* own = dynamic_cast<CChatSessionService*>(service);
    return own && own->SendMessageOfKind(sessionId, filePath, messageId, 13, MessageKindArgs(),
                                         own->MatchesChatPolicy(sessionId) ? 1 : 0, 0, replyToId);
}

// Resending and the session's commands.

int CChatSessionService::SessionCommandA(const Text& sessionId, const Text& messageId) {
    IHostChatSession* session = messageId.IsEmpty() ? nullptr : GetSession(sessionId, 1);
    return session ? TakenResend(session->ResendMessage(messageId, LoadResString(kFallbackTextId))) : 0;
}

int CChatSessionService::SessionCommandB(const Text& sessionId, const Text& messageId, int n) {
    IHostChatSession* session = messageId.IsEmpty() ? nullptr : GetSession(sessionId, 1);
    return session ? TakenResend(session->ResendMessageEx(messageId, LoadResString(kFallbackTextId), n)) : 0;
}

int CChatSessionService::SessionCommandC(const Text& sessionId, const Text& text) {
    if (IHostChatSession* session = GetSession(sessionId, 1)) session->SetText(Text(text));
    return 1;
}

int CChatSessionService::SessionCommandD(const Text& sessionId, const Text& a, const Text& b) {
    if (IHostChatSession* session = GetSession(sessionId, 1)) session->RunTextCommand(a, b, sessionId);
    return 1;
}

INT_PTR CChatSessionService::SessionCommandE(const Text& sessionId) {
    IHostChatSession* session = GetSession(sessionId, 0);
    Text empty;
    return session ? session->QueryText(empty) : 0;
}

INT_PTR CChatSessionService::SessionCommandF(const Text& sessionId, int a, int b, int c) {
    IHostChatSession* session = GetSession(sessionId, 1);
    return session ? session->RunCommand(a, b, c) : 0;
}

// The messenger's commands, passed on unchanged.

INT_PTR CChatSessionService::MessengerCommandA(int a, int b, const Text& text) {
    IHostMessenger* m = GetMessenger();
    return m ? m->RunMessengerCommand(0, a, b, 0, text) : 0;
}

INT_PTR CChatSessionService::MessengerCommandB(int a, int b) {
    IHostMessenger* m = GetMessenger();
    return m ? m->RunMessengerCommand(1, a, b, 0, Text()) : 0;
}

INT_PTR CChatSessionService::MessengerCommandC(int a, int b) {
    IHostMessenger* m = GetMessenger();
    return m ? m->RunMessengerCommand(2, a, b, 0, LoadResString(kFallbackTextId)) : 0;
}

INT_PTR CChatSessionService::MessengerCommandD(const Text& sessionId, const Text& messageId, int reason) {
    IHostMessenger* m = GetMessenger();
    return m ? m->ReportMessage(sessionId, messageId, reason) : 0;
}

INT_PTR CChatSessionService::RunAppCommand(int a, int b, const HostCommandRecord& record) {
    IHVChatContentService* commands = GetHostAppAPISlot24FromUI();
    if (!commands) return 0;
    Text out;
    return record.text.IsEmpty() ? commands->RunCommand(a, b, out) : commands->RunCommandEx(a, b, b, record, out);
}

// Edits.

int CChatSessionService::PrepareMessageEdit(MessageEditRecord& out, const Text& sessionId, const Text& body,
                                            const Text& secondText, const TextList& mentionedJids,
                                            const std::vector<ChatEmojiRange>& emojiRanges,
                                            const std::vector<ChatMention>& mentions,
                                            const FontStyleMap& fontStyles) {
    IHostMessenger* m = GetMessenger();
    IHostEmojiCollector* collector = m ? m->CreateEmojiCollector() : nullptr;
    if (!collector) return 0;
    // The edited text keeps its custom emoji.
    for (const ChatEmojiRange& range : emojiRanges) collector->Add(ToHostEmojiRange(range));
    out.mentionAll = 0;
    TextList jids = mentionedJids;
    if (!mentions.empty()) {
        if (mentions.front().mentionKind != 0) {
            for (const ChatMention& mention : mentions)
                if (mention.mentionKind == 2 && mention.jid == sessionId) {
                    out.mentionAll = 1;
                    break;
                }
        } else {
            for (auto it = jids.begin(); it != jids.end(); ++it)
                if (*it == sessionId) {
                    jids.erase(it);
                    out.mentionAll = 1;
                    break;
                }
        }
    }
    out.sessionId = sessionId;
    out.body = body;
    out.secondText = secondText;
    out.emojiCollector = collector;
    out.mentionedJids = jids;
    out.mentions = mentions;
    out.fontStyles = fontStyles;
    if (out.mentionAll) out.mentionedJids.push_back(sessionId + L".atall");
    return 1;
}

// Groups and channels.

INT_PTR CChatSessionService::CreateGroup(GroupCreateRequest& request) {
    IHostMessenger* m = GetMessenger();
    if (!m || request.name.IsEmpty()) return 0;
    GroupCreateParams params;
    params.members = request.members;
    params.name = request.name.GetLength() > 256 ? request.name.Left(256) : request.name;
    if (request.kind == 0) params.options = request.count > 0 ? 8 : 12;
    else if (request.kind == 1) params.options = 14;
    return m->CreateGroup(params, request.valueA, request.errorText, request.valueB);
}

int CChatSessionService::DeleteGroup(const Text& groupId) {
    IHostMessenger* m = GetMessenger();
    return m && !groupId.IsEmpty() ? m->DeleteGroup(groupId) : 0;
}

INT_PTR CChatSessionService::CreateChannel(ChannelCreateRequest& request) {
    IHostMessenger* m = GetMessenger();
    if (!m || request.name.IsEmpty()) return 0;
    GroupCreateParams params;
    params.members = request.members;
    params.name = request.name;
    params.reserved = 0;
    params.options = 80;
    Text error;
    const INT_PTR result = m->CreateGroup(params, request.valueA, error, request.valueB);
    if (!error.IsEmpty()) request.errorText = error;
    return result;
}

void CChatSessionService::ReportTypingState(const Text& sessionId, int state) {
    IHostMessenger* m = GetMessenger();
    if (m && !sessionId.IsEmpty() && state >= 0 && state <= 4) m->ReportTypingState(sessionId, state);
}
