// The list helper as the rows' sink: hover, opening pictures, GIF pages and
// files, and the file actions it runs one message turn after a row asked.
#include "chat/messages/list/CChatMessageListHelper.h"

#include "chat/messages/list/CMessageHoverOptionSession.h"

void CChatMessageListHelper::Notify(DuiLib::TNotifyUI& /*msg*/) {}

void CChatMessageListHelper::OnItemHoverEnter(DuiLib::CControlUI* item) {
    if (m_pHoverOptionBar) m_pHoverOptionBar->ShowOverItem(item);
}

void CChatMessageListHelper::OnItemHoverLeave(DuiLib::CControlUI* item) {
    if (m_pHoverOptionBar && m_pHoverOptionBar->GetShownItem() == item) m_pHoverOptionBar->Hide();
}

bool CChatMessageListHelper::OpenGiphyLink(const Text&, const Text&) { return false; }

bool CChatMessageListHelper::OpenImage(const Text&, const Text&, const Text&, bool) { return false; }

void CChatMessageListHelper::OnLinkActionClicked(CLinkActionItem*) {}

bool CChatMessageListHelper::OnFileTransferAction(const Text&, const Text&, int) { return false; }

void CChatMessageListHelper::RunFileAction() {}

bool CChatMessageListHelper::OpenLater(const Text&) { return false; }
