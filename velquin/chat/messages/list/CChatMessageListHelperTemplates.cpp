// The list helper's part in app-template rows: the back end's answers to
// the actions taken on them.
#include "chat/messages/list/CChatMessageListHelper.h"

#include "chat/messages/CAddMessageHandler.h"
#include "list/CListUIEx.h"
#include "chat/messages/template/CAppTemplateMsgItemUI.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatMessageItem.h"
#include "chat/services/ChatPayloads.h"
#include "host/IMessageTemplate.h"

void CChatMessageListHelper::OnTemplateSelectAnswer(UINT_PTR data, INT_PTR value) {
    const auto* answer = ReadRecord<NotifyCode::TemplateSelectAnswer>(data, value);
    if (!answer || !SessionMatches(answer->sessionId)) return;
    if (auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(FindMessageItem(answer->messageId)))
        row->UpdateSelectElement(answer->elementId, *answer, value != 0 ? 1 : 0);
}

void CChatMessageListHelper::OnTemplateFieldAnswer(UINT_PTR data, INT_PTR value, bool field) {
    const auto* answer = field ? ReadRecord<NotifyCode::TemplateFieldClearedAnswer>(data, value)
                               : ReadRecord<NotifyCode::TemplateFieldAnswer>(data, value);
    if (!answer || !SessionMatches(answer->sessionId)) return;
    // A message element's edit is answered without a key.
    const Cmm::CStringT<wchar_t> key = field ? answer->key : Cmm::CStringT<wchar_t>();
    if (auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(FindMessageItem(answer->messageId)))
        row->UpdateFieldValue(answer->elementId, key, answer->value, value != 0 ? 1 : 0);
}

void CChatMessageListHelper::OnTemplateMessageChanged(UINT_PTR data, bool removed) {
    const auto* key = removed ? ReadRecord<NotifyCode::TemplateMessageRemovedAnswer>(data, 0)
                              : ReadRecord<NotifyCode::TemplateMessageRefreshed>(data, 0);
    if (!key || !SessionMatches(key->sessionId) || !m_pAddMessageHandler) return;
    auto* row = dynamic_cast<CAppTemplateMsgItemUI*>(FindMessageItem(key->messageId));
    if (!row || !m_pAddMessageHandler->RemoveItem(m_pList, row) || removed) return;
    CChatSessionService* service = GetChatSessionService();
    ChatMessageItem record;
    if (!service || !service->GetMessageItem(key->sessionId, key->messageId, record)) return;
    record.sessionId = key->sessionId;
    m_pAddMessageHandler->AddMessage(record, m_pList, false);
}
