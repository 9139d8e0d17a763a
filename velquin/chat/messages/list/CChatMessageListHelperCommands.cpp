// The list helper's menu commands: what a chosen entry of a message menu
// does; every command then goes on to the owner's menu sink.
#include "chat/messages/list/CChatMessageListHelper.h"

void CChatMessageListHelper::OnMenuCommand(int id) {
    if (m_pMenuSink) m_pMenuSink->OnMenuCommand(id);
}
