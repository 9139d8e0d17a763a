#include "chat/services/CAppTemplateMessageCallbackHelper.h"

#include "notification/CNotificationCenter.h"

namespace {
void Send(NotifyCode code, UINT_PTR data, INT_PTR value) { CNotificationCenter::GetInstance().Send(code, data, value); }
}  // namespace

void CAppTemplateMessageCallbackHelper::OnAppEventA(UINT_PTR, UINT_PTR) {}
void CAppTemplateMessageCallbackHelper::OnAppEventB(UINT_PTR, UINT_PTR) {}
void CAppTemplateMessageCallbackHelper::OnTemplateMessageChanged(INT_PTR first, UINT_PTR second) {
    Send(NotifyCode::TemplateMessageChanged, second, first);
}
void CAppTemplateMessageCallbackHelper::OnSelectElementChanged(INT_PTR first, UINT_PTR second) {
    Send(NotifyCode::TemplateSelectChanged, second, first);
}
void CAppTemplateMessageCallbackHelper::OnTemplateActionResult(INT_PTR first, UINT_PTR second) {
    Send(NotifyCode::TemplateActionResult, second, first);
}
void CAppTemplateMessageCallbackHelper::OnFieldValueChanged(INT_PTR first, UINT_PTR second) {
    Send(NotifyCode::TemplateFieldChanged, second, first);
}
void CAppTemplateMessageCallbackHelper::OnFieldValueCleared(INT_PTR first, UINT_PTR second) {
    Send(NotifyCode::TemplateFieldCleared, second, first);
}
void CAppTemplateMessageCallbackHelper::OnTemplateMessageRefresh(UINT_PTR messageKey) { Send(NotifyCode::TemplateMessageRefresh, messageKey, 0); }
void CAppTemplateMessageCallbackHelper::OnTemplateMessageRemoved(UINT_PTR messageKey) { Send(NotifyCode::TemplateMessageRemoved, messageKey, 0); }
