// The window's messages as the visible panel sees them before its controls do.
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/services/CChatUIManager.h"
#include "container/CHVWndContainer.h"
#include "list/CListUIEx.h"
#include "registry/PTUIAccessors.h"

void CChatMsgPanel::ForwardWheelToInputPopup(bool& handled, UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/) {
    handled = false;
}

void CChatMsgPanel::HideInputPopups() {}

LRESULT CChatMsgPanel::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    handled = false;
    const UINT key = static_cast<UINT>(wParam);
    if (message != WM_KEYDOWN || (key != VK_UP && key != VK_DOWN)) return 0;
    if (!GetChatUIManagerImpl() || !IsVisible()) return 0;
    if (CHVWndContainer::GetInstance().IsAtListVisible()) return 0;
    if (!messageList || !messageList->IsVisible()) return 0;
    if (listHelper.QueryOwnerState() || listHelper.IsFocusInSelectedItem() || listHelper.CanFocusSelectedItem() ||
        listHelper.IsLinkActionItemFocused()) {
        listHelper.HandleListKey(key);
        handled = true;
    }
    return 0;
}
