// The compose box's keyboard shortcuts.
#include "chat/conversation/compose/CChatInputBoxHelper.h"

LRESULT CChatInputBoxHelper::MessageHandler(UINT /*message*/, WPARAM /*wParam*/, LPARAM /*lParam*/, bool& handled) {
    handled = false;
    return 0;
}

void CChatInputBoxHelper::HoldReadOnly() {}
