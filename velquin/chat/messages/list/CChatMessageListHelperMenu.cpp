// The list helper's message menus: what a row's menu offers by the row's
// kind, the message's state and the user's rights, built on the shared menu
// or counted on a temporary one; and the list's background menu.
#include "chat/messages/list/CChatMessageListHelper.h"

#include "menu/CSafeDrawMenu.h"

bool CChatMessageListHelper::PrepareContextMenu() { return false; }

int CChatMessageListHelper::ShowContextMenu(const Text& sessionId, const Text& messageId, int /*itemKind*/,
                                            DuiLib::CControlUI* /*item*/, const Text& /*filePath*/, int /*menuKind*/,
                                            DuiLib::CControlUI* /*sameItem*/, int /*extra*/) {
    m_menuSessionId = sessionId;
    m_menuMessageId = messageId;
    // A menu shared by several lists answers to the one that opens it.
    if (m_pContextMenu) m_pContextMenu->sink = this;
    return 0;
}

int CChatMessageListHelper::CountContextMenuItems(const Text&, const Text&, int, DuiLib::CControlUI*, const Text&,
                                                  int) {
    return 0;
}

bool CChatMessageListHelper::BuildMessageMenu(const Text&, const Text&, IDrawMenu*, int, DuiLib::CControlUI*,
                                              const Text&, int, bool, int) {
    return false;
}

bool CChatMessageListHelper::ShowListMenu() { return false; }

bool CChatMessageListHelper::AddMenuHead(MessageMenuContext&, IDrawMenu*) { return false; }
bool CChatMessageListHelper::AddImageMenuSection(MessageMenuContext&, IDrawMenu*) { return false; }
bool CChatMessageListHelper::AddFileMenuSection(MessageMenuContext&, IDrawMenu*) { return false; }
bool CChatMessageListHelper::AddTextMenuSection(MessageMenuContext&, IDrawMenu*) { return false; }
bool CChatMessageListHelper::AddGiphyMenuSection(MessageMenuContext&, IDrawMenu*) { return false; }
bool CChatMessageListHelper::AddCallMenuSection(MessageMenuContext&, IDrawMenu*) { return false; }
bool CChatMessageListHelper::AddVoiceMenuSection(MessageMenuContext&, IDrawMenu*) { return false; }
bool CChatMessageListHelper::AddCodeSnippetMenuSection(MessageMenuContext&, IDrawMenu*) { return false; }
bool CChatMessageListHelper::AddAppTemplateMenuSection(MessageMenuContext&, IDrawMenu*) { return false; }
bool CChatMessageListHelper::AddMenuTail(MessageMenuContext&, IDrawMenu*) { return false; }

void CChatMessageListHelper::OnMenuItemHover(int id) {
    if (m_pMenuSink) m_pMenuSink->OnMenuItemHover(id);
}

void CChatMessageListHelper::OnMenuItemLeave(int id) {
    if (m_pMenuSink) m_pMenuSink->OnMenuItemLeave(id);
}

void CChatMessageListHelper::OnSubMenuOpening(int id) {
    if (m_pMenuSink) m_pMenuSink->OnSubMenuOpening(id);
}

void CChatMessageListHelper::OnMenuShown() {}

void CChatMessageListHelper::OnMenuClosed() {}
