#include "chat/messages/list/CStarredMessageListHelper.h"

#include <new>

CMessageHoverOptionBase* CStarredMessageListHelper::CreateHoverOptionBar() {
    m_pHoverOptionBar.reset(new (std::nothrow) CMessageHoverStarredMsgs(m_pPaintManager));
    return m_pHoverOptionBar.get();
}

CMessageHoverStarredMsgs* CStarredMessageListHelper::GetStarredHoverBar() const {
    return dynamic_cast<CMessageHoverStarredMsgs*>(m_pHoverOptionBar.get());
}
