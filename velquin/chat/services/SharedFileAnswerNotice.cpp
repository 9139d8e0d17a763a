#include "chat/services/SharedFileAnswerNotice.h"

#include "notification/CNotificationCenter.h"

namespace {
// The answer being sent, for the length of its synchronous Send; a
// receiver that sends another answer meanwhile sees its own.
const HostSharedFileAnswer* g_sending = nullptr;
}  // namespace

void SendSharedFileAnswer(int32_t status, const HostSharedFileAnswer& answer) {
    const HostSharedFileAnswer* outer = g_sending;
    g_sending = &answer;
    CNotificationCenter::GetInstance().Send(NotifyCode::SharedFileAnswer, static_cast<UINT_PTR>(status),
                                            reinterpret_cast<INT_PTR>(&answer));
    g_sending = outer;
}

const HostSharedFileAnswer* SharedFileAnswerOf(INT_PTR value) {
    if (!value || !g_sending || reinterpret_cast<INT_PTR>(g_sending) != value) return nullptr;
    return g_sending;
}
