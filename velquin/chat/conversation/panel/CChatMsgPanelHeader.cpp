// The header's layout: the session name, its status, the buttons beside it and the info side panel's room.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::SetPos(RECT rc, bool needInvalidate) { CContainerUI::SetPos(rc, needInvalidate); }

bool CChatMsgPanel::CanShowInfoPanel() { return false; }

void CChatMsgPanel::NotifyNarrowPanel() {}

void CChatMsgPanel::SyncInfoButton() {}

bool CChatMsgPanel::IsOwnConversation() { return false; }

void CChatMsgPanel::RefreshHeaderTooltips() {}

void CChatMsgPanel::UpdateStarTooltip() {}

void CChatMsgPanel::UpdateMeetButtonTooltip() {}

void CChatMsgPanel::UpdateDockButtonTooltip() {}

void CChatMsgPanel::FitSessionNameTooltip() {}

void CChatMsgPanel::LayoutSessionName() {}

int CChatMsgPanel::HeaderItemWidth(DuiLib::CControlUI* /*control*/, bool /*fixedWidth*/) { return 0; }

void CChatMsgPanel::UpdatePhoneButton() {}

void CChatMsgPanel::GetPresenceDisplay(int /*presence*/, DWORD& colour, WideText& text, WideText& tooltip,
                                       WideText& image, SIZE& imageSize) {
    colour = 0;
    text.Empty();
    tooltip.Empty();
    image.Empty();
    imageSize = SIZE{0, 0};
}

void CChatMsgPanel::SetPersonalStatus(const WideText& /*image*/, DWORD /*colour*/, const WideText& /*text*/,
                                      const WideText& /*accessibleText*/, SIZE /*imageSize*/) {}

void CChatMsgPanel::ShowMembersButton(bool /*shown*/) {}

void CChatMsgPanel::UpdateHeaderSeparators() {}

void CChatMsgPanel::SelectBarItem(DuiLib::CControlUI* /*control*/) {}

void CChatMsgPanel::UpdateDockButtonForSelection(DuiLib::CControlUI* /*control*/) {}

void CChatMsgPanel::SetOptionsBarAccessibleName(const WideText& /*name*/) {}

void CChatMsgPanel::SetActionBarAccessibleName() {}

void CChatMsgPanel::HideInfoPanel() {}
