#include "HostChatObjects.h"

// Picture and GIF messages: fetching a picture, resending with a re-encoded
// picture, and GIF retries.

int HostSessionObject::RequestPicture(const HostText& messageId, const HostText& path) {
    R("Session.RequestPicture", std::wstring(messageId.c_str()) + L"," + path.c_str());
    return 0;
}

int HostSessionObject::ResendMessageWithPayload(const HostText& messageId, const HostText& fallback,
                                                const std::vector<uint8_t>& payload) {
    R("Session.ResendMessageWithPayload",
      std::wstring(messageId.c_str()) + L"," + fallback.c_str() + L"," + std::to_wstring(payload.size()));
    return m_m->chat.sendResult;
}

int HostSessionObject::ResendGiphyMessage(const HostText& messageId) {
    R("Session.ResendGiphyMessage", messageId.c_str());
    return m_m->chat.sendResult;
}

bool HostMessenger::RequestGiphy(const HostGiphyQuery& query, WideText& requestId) {
    Note("Messenger.RequestGiphy", std::wstring(query.sessionId.c_str()) + L"," + query.keyword.c_str());
    requestId = WideText();
    return false;
}
