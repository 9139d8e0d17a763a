#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "sinks/ChatHostSinks.h"

// The server's answer to a request for a displayable form of a message
// (the data of notification 216, valid only during the notification).
struct UnsupportedMessageResult {
    int32_t result = 0;  // 0: the form is there
    Cmm::CStringT<wchar_t> extra;  // the host's, not read here
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> messageId;
};

// The host's unsupported-message callback: each answer is sent as
// notification 216 with an UnsupportedMessageResult. Owned by the chat UI
// manager.
class CUnsupportMessagesHelper : public ns_unsupport_message::UnsupportMessageUICallBack {
public:
    void OnUnsupportedMessageResult(int32_t result, const Cmm::CStringT<wchar_t>& extra,
                                    const Cmm::CStringT<wchar_t>& sessionId,
                                    const Cmm::CStringT<wchar_t>& messageId) override;
};
