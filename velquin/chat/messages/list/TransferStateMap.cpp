#include "chat/messages/list/TransferStateMap.h"

#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"

int MapTransferState(bool hasFile, int backendState, bool ownMessage, bool localFile) {
    if (!hasFile) return 18;
    switch (backendState) {
    case 0: return ownMessage ? 4 : 0;
    case 1: return 2;
    case 2: return 4;
    case 3: return 6;
    case 4: return localFile ? 3 : 0;
    case 10: return 9;
    case 11: return 11;
    case 12: return 13;
    case 13: return 10;
    case 14:
    case 15:
    case 16: return backendState;
    case 28: return 1;
    case 29: return 8;
    default: return 18;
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
    return record.state == 4 || record.fileState == 4 || record.fileState == 5;
}
