// Dropped and pasted files, pictures copied into the session's folder, screenshots and the files held while a new chat
// is composed.
#include "chat/conversation/panel/CChatMsgPanel.h"

CChatMsgPanel::WideText CChatMsgPanel::SendImageFile(const WideText& /*path*/, const WideText& /*threadId*/) {
    return WideText();
}

int CChatMsgPanel::TrySendImageFile(const WideText& /*path*/, int& /*reason*/, const WideText& /*threadId*/) {
    return 0;
}

bool CChatMsgPanel::CopyToSessionFolder(const WideText& /*source*/, WideText& /*copy*/, int& /*reason*/) {
    return false;
}

bool CChatMsgPanel::PrepareImagePreview(int /*kind*/, const WideText& /*path*/, std::vector<uint8_t>& /*bytes*/) {
    return false;
}

void CChatMsgPanel::SendPendingFiles() {}

void CChatMsgPanel::OnDropFiles(HDROP /*drop*/, bool& handled) { handled = false; }

int CChatMsgPanel::CommitNewChatRecipients() { return 1; }

int CChatMsgPanel::IsNewChatMode() { return 0; }

CChatMsgPanel::WideText CChatMsgPanel::SendCapturedImage(const WideText& /*path*/, const WideText& /*threadId*/,
                                                         bool /*captureFile*/) {
    return WideText();
}

CChatMsgPanel::WideText CChatMsgPanel::SendScreenshotFile(const WideText& /*path*/, const WideText& /*threadId*/,
                                                          bool /*captureFile*/) {
    return WideText();
}
