#include "chat/services/CAppTemplateMessageCallbackHelper.h"

#include "chat/services/ChatPayloads.h"

namespace {
// The host's record (its second argument) goes on in the data, its number
// (the first) in the value.
template <NotifyCode C>
void SendHostRecord(INT_PTR number, UINT_PTR record) {
    SendRecordAt<C>(HostRecord<notifypayload::RecordOf<C>>(record), number);
}
}  // namespace

void CAppTemplateMessageCallbackHelper::OnAppEventA(UINT_PTR, UINT_PTR) {}
void CAppTemplateMessageCallbackHelper::OnAppEventB(UINT_PTR, UINT_PTR) {}
void CAppTemplateMessageCallbackHelper::OnTemplateMessageChanged(INT_PTR first, UINT_PTR second) {
    SendHostRecord<NotifyCode::TemplateMessageChanged>(first, second);
}
void CAppTemplateMessageCallbackHelper::OnSelectElementChanged(INT_PTR first, UINT_PTR second) {
    SendHostRecord<NotifyCode::TemplateSelectChanged>(first, second);
}
void CAppTemplateMessageCallbackHelper::OnTemplateActionResult(INT_PTR first, UINT_PTR second) {
    SendHostRecord<NotifyCode::TemplateActionResult>(first, second);
}
void CAppTemplateMessageCallbackHelper::OnFieldValueChanged(INT_PTR first, UINT_PTR second) {
    SendHostRecord<NotifyCode::TemplateFieldChanged>(first, second);
}
void CAppTemplateMessageCallbackHelper::OnFieldValueCleared(INT_PTR first, UINT_PTR second) {
    SendHostRecord<NotifyCode::TemplateFieldCleared>(first, second);
}
void CAppTemplateMessageCallbackHelper::OnTemplateMessageRefresh(UINT_PTR messageKey) {
    SendHostRecord<NotifyCode::TemplateMessageRefresh>(0, messageKey);
}
void CAppTemplateMessageCallbackHelper::OnTemplateMessageRemoved(UINT_PTR messageKey) {
    SendHostRecord<NotifyCode::TemplateMessageRemoved>(0, messageKey);
}
