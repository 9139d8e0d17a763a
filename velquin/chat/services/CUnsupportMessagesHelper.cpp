#include "chat/services/CUnsupportMessagesHelper.h"

#include "notification/CNotificationCenter.h"

void CUnsupportMessagesHelper::OnUnsupportedMessageResult(int32_t result, const Cmm::CStringT<wchar_t>& extra,
                                                          const Cmm::CStringT<wchar_t>& sessionId,
                                                          const Cmm::CStringT<wchar_t>& messageId) {
    const UnsupportedMessageResult record{result, extra, sessionId, messageId};
    CNotificationCenter::GetInstance().Send(NotifyCode::UnsupportedMessageAnswer, reinterpret_cast<UINT_PTR>(&record),
                                            0);
}
