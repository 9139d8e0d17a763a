// The compose boxes' shared context menu: spelling suggestions and the
// clipboard commands.
#include "chat/conversation/compose/CChatInputBoxHelper.h"

CSafeDrawMenu* CChatInputBoxHelper::GetSharedMenu() { return nullptr; }

int CChatInputBoxHelper::GetSharedMenuUsers() { return 0; }

void CChatInputBoxHelper::ShowContextMenu(const EditContextMenuInfo& /*info*/) {}

void CChatInputBoxHelper::OnMenuCommand(int /*id*/) {}

void CChatInputBoxHelper::OnMenuItemHover(int /*id*/) {}

void CChatInputBoxHelper::OnMenuItemLeave(int /*id*/) {}

void CChatInputBoxHelper::OnSubMenuOpening(int /*id*/) {}

void CChatInputBoxHelper::ReplaceWithSuggestion(int /*id*/) {}
