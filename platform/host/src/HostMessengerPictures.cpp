#include "HostChatObjects.h"

#include <windows.h>

#include "sinks/IQumoMessengerUI.h"

// Picture and GIF messages: fetching a picture, resending with a re-encoded
// picture, and GIF retries.

// The fetch ends 200 ms later on the event timer: the sample's picture to
// fetch is copied to the message's file, the file is ready (state 1) and the
// message is reported updated. Nothing is fetched for a message without a
// file path or without the fixture folder.
int HostSessionObject::RequestPicture(const HostText& messageId, const HostText& path) {
    const HostText sessionId = R("Session.RequestPicture", std::wstring(messageId.c_str()) + L"," + path.c_str()).id;
    ns_qumo_messager::qMessageInfo* message = m_m->MessageRecord(sessionId, messageId);
    const std::wstring folder = m_m->Data().fixtureFolder;
    if (!message || message->localPath.IsEmpty() || folder.empty()) return 0;
    HostMessenger* messenger = m_m;
    const std::wstring fixture = folder + L"photo-fetch.jpg";
    const UINT_PTR event = m_m->m_mediaEvents.Post("PictureFetched", 200, [messenger, sessionId, messageId, fixture]() {
        ns_qumo_messager::qMessageInfo* fetched = messenger->MessageRecord(sessionId, messageId);
        if (!fetched || !::CopyFileW(fixture.c_str(), fetched->localPath.c_str(), FALSE)) return;
        fetched->fileReady = 1;
        fetched->transfer[0] = 1;
        if (ns_qumo_messager::IQumoMessengerUI* sink = messenger->UISink()) sink->OnMessageTextPairB(sessionId, messageId, 0);
    });
    return event ? 1 : 0;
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
