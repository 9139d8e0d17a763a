// What the header's and the toolbar's buttons start: meetings, screenshots, uploads, the star and the info side panel.
#include "chat/conversation/panel/CChatMsgPanel.h"

void CChatMsgPanel::ShowUploadMenu(DuiLib::CControlUI* /*anchor*/, const WideText& /*threadId*/) {}

void CChatMsgPanel::ShowMeetingOptionsMenu() {}

void CChatMsgPanel::ShowScreenshotOptionsMenu() {}

void CChatMsgPanel::StartMeeting(int /*withVideoDefault*/) {}

void CChatMsgPanel::StartMeetingWithVideo() {}

void CChatMsgPanel::StartMeetingWithoutVideo() {}

void CChatMsgPanel::InviteMembersToMeeting() {}

int CChatMsgPanel::UpdateMeetingState(int /*state*/, int /*a*/, int /*b*/) { return 0; }

void CChatMsgPanel::UpdateMeetButtonAccessibility(int /*state*/) {}

void CChatMsgPanel::UpdateMeetOptionButton(int /*state*/) {}

void CChatMsgPanel::ToggleStar() {}

DuiLib::CControlUI* CChatMsgPanel::FindInfoPanelView() { return nullptr; }

void CChatMsgPanel::ToggleMembersSection() {}

void CChatMsgPanel::ToggleInfoPanel(bool /*keyboard*/) {}

void CChatMsgPanel::OnGroupMeetingConfirm(int /*withVideo*/) {}

void CChatMsgPanel::OnGroupMeetingCancel() {}

void CChatMsgPanel::StartPanelScreenCapture() {}

void CChatMsgPanel::MinimizeForCapture() {}

void CChatMsgPanel::RestoreAfterCapture() {}

void CChatMsgPanel::OnScreenCaptureDone(HBITMAP bitmap, const WideText& /*path*/) {
    if (bitmap) ::DeleteObject(bitmap);
}

CChatMsgPanel::WideText CChatMsgPanel::GetCaptureFolder() { return WideText(); }
