// Bold, italic, strikethrough and bullets in the compose box.
#include "chat/conversation/compose/CChatInputBoxHelper.h"

void CChatInputBoxHelper::ToggleBold() {}

void CChatInputBoxHelper::ToggleItalic() {}

void CChatInputBoxHelper::ToggleStrikeout() {}

void CChatInputBoxHelper::ToggleBulletList() {}

FontStyleStates CChatInputBoxHelper::GetSelectionStyles() { return FontStyleStates(); }

void CChatInputBoxHelper::ApplyStyleRangesToEdit(const TextStyleMap& /*styles*/, bool /*store*/) {}

void CChatInputBoxHelper::AddTextStyles(const TextStyleMap& /*styles*/) {}

void CChatInputBoxHelper::ApplyFontStyles(const FontStyleMap& /*styles*/) {}

void CChatInputBoxHelper::ResetCharFormat() {}
