#include "chat/services/CUnsupportMessagesHelper.h"

#include "chat/services/ChatPayloads.h"

void CUnsupportMessagesHelper::OnUnsupportedMessageResult(int32_t result, const Cmm::CStringT<wchar_t>& extra,
                                                          const Cmm::CStringT<wchar_t>& sessionId,
                                                          const Cmm::CStringT<wchar_t>& messageId) {
    const UnsupportedMessageResult record{result, extra, sessionId, messageId};
    SendRecord<NotifyCode::UnsupportedMessageAnswer>(record);
}
