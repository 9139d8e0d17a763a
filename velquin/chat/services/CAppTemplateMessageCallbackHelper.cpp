#include "chat/services/CAppTemplateMessageCallbackHelper.h"

#include "notification/CNotificationCenter.h"

namespace {
void Send(int code, UINT_PTR data, INT_PTR value) { CNotificationCenter::GetInstance().Send(code, data, value); }
}  // namespace

void CAppTemplateMessageCallbackHelper::OnAppEventA(UINT_PTR, UINT_PTR) {}
void CAppTemplateMessageCallbackHelper::OnAppEventB(UINT_PTR, UINT_PTR) {}
void CAppTemplateMessageCallbackHelper::OnTemplateMessageChanged(INT_PTR first, UINT_PTR second) {
    Send(219, second, first);
}
void CAppTemplateMessageCallbackHelper::OnSelectElementChanged(INT_PTR first, UINT_PTR second) {
    Send(220, second, first);
}
void CAppTemplateMessageCallbackHelper::OnTemplateActionResult(INT_PTR first, UINT_PTR second) {
    Send(223, second, first);
}
void CAppTemplateMessageCallbackHelper::OnFieldValueChanged(INT_PTR first, UINT_PTR second) {
    Send(221, second, first);
}
void CAppTemplateMessageCallbackHelper::OnFieldValueCleared(INT_PTR first, UINT_PTR second) {
    Send(222, second, first);
}
void CAppTemplateMessageCallbackHelper::OnTemplateMessageRefresh(UINT_PTR messageKey) { Send(224, messageKey, 0); }
void CAppTemplateMessageCallbackHelper::OnTemplateMessageRemoved(UINT_PTR messageKey) { Send(225, messageKey, 0); }
