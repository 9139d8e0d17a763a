#include "HostChatObjects.h"
#include "host/HostApp.h"

// Message files: transfers, downloads to a path and the host's file-type
// policy.

namespace {
std::wstring Pair(const Cmm::CStringT<wchar_t>& a, const Cmm::CStringT<wchar_t>& b) {
    return std::wstring(a.c_str()) + L"," + b.c_str();
}
}  // namespace

int HostMessenger::PauseFileTransfer(const WideText& sessionId, const WideText& messageId) {
    Note("Messenger.PauseFileTransfer", Pair(sessionId, messageId));
    return 0;
}

int HostMessenger::CancelFileTransfer(const WideText& sessionId, const WideText& messageId, int flag) {
    Note("Messenger.CancelFileTransfer", Pair(sessionId, messageId) + L"," + std::to_wstring(flag));
    return 0;
}

int HostMessenger::ResendFileMessage(const WideText& sessionId, const WideText& messageId, const WideText& fallback) {
    Note("Messenger.ResendFileMessage", Pair(sessionId, messageId) + L"," + fallback.c_str());
    return 0;
}

bool HostMessenger::IsExtensionRefused(const WideText& extension) const {
    WideText lower = extension;
    lower.MakeLower();
    std::wstring key = lower.c_str();
    if (!key.empty() && key[0] == L'.') key.erase(0, 1);
    return m_refusedExtensions.count(key) != 0;
}

int HostApp::IsFileTypeAllowed(const Cmm::CStringT<wchar_t>& extension) {
    Record("IsFileTypeAllowed", extension.c_str());
    return m_messenger.IsExtensionRefused(extension) ? 0 : 1;
}

int HostMessageObject::CanDownload() { return R("Message.CanDownload").canDownload; }
