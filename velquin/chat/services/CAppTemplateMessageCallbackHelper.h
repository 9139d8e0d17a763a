#pragma once

#include "sinks/ChatHostSinks.h"

// The host's app-template callback: each report becomes one notification,
// sent at once with the host's arguments untouched (data the second, value
// the first; 224 and 225 carry the message key with value 0). The chat
// callback manager forwards them to the message lists. Owned by the chat UI
// manager, which deletes it through this type (the host interface has no
// destructor slot).
class CAppTemplateMessageCallbackHelper final : public ns_qumo_messager::CommonAppUICallback {
public:
    void OnAppEventA(UINT_PTR first, UINT_PTR second) override;
    void OnAppEventB(UINT_PTR first, UINT_PTR second) override;
    void OnTemplateMessageChanged(INT_PTR first, UINT_PTR second) override;    // 219
    void OnSelectElementChanged(INT_PTR first, UINT_PTR second) override;      // 220
    void OnTemplateActionResult(INT_PTR first, UINT_PTR second) override;      // 223
    void OnFieldValueChanged(INT_PTR first, UINT_PTR second) override;         // 221
    void OnFieldValueCleared(INT_PTR first, UINT_PTR second) override;         // 222
    void OnTemplateMessageRefresh(UINT_PTR messageKey) override;               // 224
    void OnTemplateMessageRemoved(UINT_PTR messageKey) override;               // 225
};
