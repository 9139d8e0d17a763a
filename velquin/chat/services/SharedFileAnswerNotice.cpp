#include "chat/services/SharedFileAnswerNotice.h"

#include "notification/SinkPayloads.h"

void SendSharedFileAnswer(int32_t status, const HostSharedFileAnswer& answer) {
    SessionRangeRecord record;
    record.id = answer.requestId;
    record.sharedFiles = &answer;
    SendRecord<NotifyCode::SharedFileAnswer>(record, status);
}

const HostSharedFileAnswer* SharedFileAnswerOf(UINT_PTR data, INT_PTR value) {
    const SessionRangeRecord* record = ReadRecord<NotifyCode::SharedFileAnswer>(data, value);
    return record ? record->sharedFiles : nullptr;
}
