// The panel's layout: its paint manager, DPI and colour changes, and the input area's height.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init) {
    CContainerUI::SetManager(manager, parent, init);
}

void CChatMsgPanel::ReLayout() { CContainerUI::ReLayout(); }

void CChatMsgPanel::ReLayoutSelf() { CContainerUI::ReLayoutSelf(); }

void CChatMsgPanel::OnSysColorChanged() { CContainerUI::OnSysColorChanged(); }

void CChatMsgPanel::ApplyHighContrastToComposeBox() {}

void CChatMsgPanel::ResizeInputArea() {}

bool CChatMsgPanel::OnInputAreaSize(void* /*param*/) { return false; }

void CChatMsgPanel::ApplyComposeVisibility() {}

void CChatMsgPanel::ApplyFakeInputVisibility() {}

void CChatMsgPanel::RepositionMentionList() {}

RECT CChatMsgPanel::ToLogicalRect(DuiLib::CControlUI* /*control*/, RECT rect) { return rect; }
