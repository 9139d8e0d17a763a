#include "chat/messages/list/TransferStateMap.h"

#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/MessageStates.h"
#include "chat/services/TransferStates.h"

int MapTransferState(bool hasFile, int backendState, bool ownMessage, bool localFile) {
    namespace Backend = BackendFileState;
    if (!hasFile) return TransferState::None;
    switch (backendState) {
    case Backend::Idle: return ownMessage ? TransferState::SendFailed : TransferState::NotDownloaded;
    case Backend::Sending: return TransferState::Sending;
    case Backend::SendFailed: return TransferState::SendFailed;
    case Backend::SendPaused: return TransferState::SendPaused;
    case Backend::Done: return localFile ? TransferState::Sent : TransferState::NotDownloaded;
    case Backend::Receiving: return TransferState::Receiving;
    case Backend::ReceiveFailed: return TransferState::ReceiveFailed;
    case Backend::ReceivePaused: return TransferState::ReceivePaused;
    case Backend::Received: return TransferState::Received;
    case Backend::WaitingForPicture: return TransferState::WaitingForPicture;
    case Backend::PictureFailed: return TransferState::PictureFailed;
    case Backend::PresentLocally: return TransferState::PresentLocally;
    case Backend::SendQueued: return TransferState::SendStarting;
    case Backend::ReceiveQueued: return TransferState::ReceiveStarting;
    default: return TransferState::None;
    }
}

int MappedTransferState(const ChatMessageItem& record) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessage* message = service ? service->GetMessage(record.sessionId, record.messageId) : nullptr;
    int32_t values[5] = {0, 0, 0, 0, 0};
    const bool hasFile = message && message->GetTransferRecord(values) != 0;
    return MapTransferState(hasFile, values[0], record.isFromMe != 0, record.transferFlag != 0);
}

bool IsEndedTransferRecord(const ChatMessageItem& record) {
    return record.state == MessageState::Undelivered || record.fileState == TransferState::SendFailed ||
           record.fileState == TransferState::Refused;
}
