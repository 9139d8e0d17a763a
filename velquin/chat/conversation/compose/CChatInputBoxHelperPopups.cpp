// The compose box's popups: the mention and slash-command lists and the
// font-style bar.
#include "chat/conversation/compose/CChatInputBoxHelper.h"

void CChatInputBoxHelper::SetMentionListVisible(bool /*visible*/) {}

void CChatInputBoxHelper::SetSlashCommandListVisible(bool /*visible*/) {}

void CChatInputBoxHelper::OnSlashCommandTyped(const Text& /*prefix*/) {}

void CChatInputBoxHelper::OnSlashCommandTypedRaw(Text /*prefix*/) {}

void CChatInputBoxHelper::ShowSlashCommandList() {}

void CChatInputBoxHelper::AddBuiltInSlashCommands(std::vector<SlashCommandRecord>& /*list*/) {}

POINT CChatInputBoxHelper::GetSlashAnchorPoint() { return POINT{0, 0}; }

int CChatInputBoxHelper::GetComposeWidth() { return 0; }

bool CChatInputBoxHelper::MatchesDefaultRobotCommand() { return false; }

void CChatInputBoxHelper::OnSlashCommandChosen(const Text& /*appId*/, const Text& /*fullText*/) {}

void CChatInputBoxHelper::OnSlashCommandPopupHidden() {}

void CChatInputBoxHelper::GetSlashCommandCaret(POINT& point, int& value) {
    point = POINT{0, 0};
    value = 0;
}

void CChatInputBoxHelper::OnBeforeSlashCommandCommit(int /*final*/) {}

void CChatInputBoxHelper::UpdateFontStylePopup() {}

void CChatInputBoxHelper::OnFontStyleClicked(int /*style*/) {}
