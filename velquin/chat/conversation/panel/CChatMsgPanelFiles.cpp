// Sending pictures and files: from the computer, from the host and from the compose box.
#include "chat/conversation/panel/CChatMsgPanel.h"

CChatMsgPanel::WideText CChatMsgPanel::SendImageObject(const WideText& /*fileName*/, HBITMAP /*bitmap*/,
                                                       const WideText& /*threadId*/) {
    return WideText();
}

CChatMsgPanel::WideText CChatMsgPanel::SendFileOfKind(const WideText& /*path*/, int /*kind*/, int /*kindValue*/,
                                                      const WideText& /*threadId*/, bool /*checkType*/) {
    return WideText();
}

void CChatMsgPanel::SendHostFileObject(void* /*fileObject*/, const WideText& /*threadId*/) {}

void CChatMsgPanel::SendLocalFile(const WideText& /*path*/, const WideText& /*threadId*/) {}

int CChatMsgPanel::CheckAndSendFile(const WideText& /*path*/, const WideText& /*threadId*/) { return 0; }

bool CChatMsgPanel::UploadFromComputer() { return false; }

UINT_PTR CALLBACK CChatMsgPanel::UploadDialogHook(HWND /*dialog*/, UINT /*message*/, WPARAM /*wParam*/,
                                                  LPARAM /*lParam*/) {
    return 0;
}

bool CChatMsgPanel::IsFileTypeBlocked(const WideText& /*path*/) { return false; }
