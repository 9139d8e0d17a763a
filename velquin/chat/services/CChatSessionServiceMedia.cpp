#include "chat/services/CChatSessionService.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "host/IHostStickerService.h"
#include "services/MainUIServices.h"

// A message's pictures, files, GIFs and voice: each operation hands the job
// to the messenger (or the message's session) and passes its answer on.

namespace {
// What clients that cannot show a resent message show instead.
const int kResendFallbackTextId = 61001;
}  // namespace

int CChatSessionService::DownloadPicture(const Text& sessionId, const Text& messageId, const Text& path) {
    IHostChatSession* session = messageId.IsEmpty() ? nullptr : GetSession(sessionId, 1);
    return session && session->RequestPicture(messageId, path) ? 1 : 0;
}

int CChatSessionService::DownloadFileTo(const Text& sessionId, const Text& messageId, const Text& path) {
    IHostMessenger* messenger = GetMessenger();
    if (!messenger || path.IsEmpty()) return 0;
    void* file = nullptr;
    Text fileId;
    FindMessageFileObject(sessionId, messageId, file, &fileId);
    ReleaseHostFileObject(file);
    if (fileId.IsEmpty()) return 0;
    Text requestId;
    return messenger->DownloadFileTo(fileId, path, requestId, 0, 0) ? 1 : 0;
}

int CChatSessionService::PauseFileTransfer(const Text& sessionId, const Text& messageId) {
    IHostMessenger* messenger = GetMessenger();
    return messenger && !messageId.IsEmpty() ? messenger->PauseFileTransfer(sessionId, messageId) : 0;
}

int CChatSessionService::CancelFileTransfer(const Text& sessionId, const Text& messageId, int flag) {
    IHostMessenger* messenger = GetMessenger();
    return messenger && !messageId.IsEmpty() ? messenger->CancelFileTransfer(sessionId, messageId, flag) : 0;
}

int CChatSessionService::ResendFileMessage(const Text& sessionId, const Text& messageId) {
    IHostMessenger* messenger = GetMessenger();
    if (!messenger || messageId.IsEmpty()) return 0;
    return messenger->ResendFileMessage(sessionId, messageId, LoadResString(kResendFallbackTextId)) != 0 ? 1 : 0;
}

int CChatSessionService::ResendGiphyMessage(const Text& sessionId, const Text& messageId) {
    IHostChatSession* session = messageId.IsEmpty() ? nullptr : GetSession(sessionId, 1);
    return session ? TakenResend(session->ResendGiphyMessage(messageId)) : 0;
}

bool CChatSessionService::RequestGiphy(const HostGiphyQuery& query, Text& requestId) {
    IHostMessenger* messenger = GetMessenger();
    return messenger && messenger->RequestGiphy(query, requestId);
}

int CChatSessionService::SendSticker(const ns_qumo_messager::StickerRecord& record, const Text& sessionId,
                                     const Text& threadId) {
    ns_qumo_messager::IHostStickerService* stickers = GetHostStickerServiceFromUI();
    if (!stickers) return 0;
    return threadId.IsEmpty() ? stickers->SendSticker(record, sessionId)
                              : stickers->SendStickerInThread(record, sessionId, threadId);
}

int CChatSessionService::DownloadVoice(const Text& sessionId, const Text& messageId) {
    IHostChatSession* session = messageId.IsEmpty() ? nullptr : GetSession(sessionId, 1);
    return session && session->DownloadVoice(messageId) ? 1 : 0;
}

int CChatSessionService::ResendMessageWithPayload(const Text& sessionId, const Text& messageId,
                                                  const std::vector<uint8_t>& payload) {
    IHostChatSession* session = messageId.IsEmpty() ? nullptr : GetSession(sessionId, 1);
    return session ? TakenResend(session->ResendMessageWithPayload(messageId, LoadResString(kResendFallbackTextId), payload))
                   : 0;
}
