#include "chat/messages/list/CStarredMessageListHelper.h"

#include <new>

#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"
#include "list/CListUIEx.h"

CMessageHoverOptionBase* CStarredMessageListHelper::CreateHoverOptionBar() {
    m_pHoverOptionBar.reset(new (std::nothrow) CMessageHoverStarredMsgs(m_pList ? m_pList->GetManager() : nullptr));
    return m_pHoverOptionBar.get();
}

CMessageHoverOptionBase* CStarredMessageListRightPanelHelper::CreateHoverOptionBar() {
    m_pHoverOptionBar.reset(new (std::nothrow) CMessageHoverStarredMsgsRightPanel(m_pPaintManager));
    return m_pHoverOptionBar.get();
}

void CStarredMessageListHelper::RefreshThreadItem(const Text& sessionId, const Text& messageId, bool /*force*/) {
    if (!m_pAddMessageHandler) return;
    CMessageItemBase* row = m_pAddMessageHandler->FindItem(sessionId, messageId, HandlerList());
    if (auto* content = dynamic_cast<CMessageItemWithHeaderAndAvatar*>(row)) content->UpdatePostedInLabel();
}

CMessageHoverStarredMsgs* CStarredMessageListHelper::GetStarredHoverBar() const {
    return dynamic_cast<CMessageHoverStarredMsgs*>(m_pHoverOptionBar.get());
}

int CStarredMessageListHelper::ShowContextMenu(const Text& sessionId, const Text& messageId, int itemKind,
                                               DuiLib::CControlUI* item, const Text& filePath, int menuKind,
                                               DuiLib::CControlUI* sameItem, int /*extra*/) {
    return CChatMessageListHelper::ShowContextMenu(sessionId, messageId, itemKind, item, filePath, menuKind, sameItem,
                                                   1);
}
