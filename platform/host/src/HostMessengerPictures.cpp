#include "HostChatObjects.h"

#include <windows.h>

#include <string>

#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerRecords.h"

// Picture and GIF messages: fetching a picture, resending with a re-encoded
// picture, and GIF downloads and retries.

namespace {

// A folder of this process for the GIFs it downloads (several test
// programs run at once).
std::wstring GiphyDownloadFolder() {
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"vq-giphy-" + std::to_wstring(::GetCurrentProcessId());
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

}  // namespace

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

// The download ends 200 ms later on the event timer, reported as the
// messenger reports it (213). The stand-in has one picture of a GIF, its
// preview: a download of the full image copies it in as the full file, one
// of the preview finds it on disk. A scripted result other than 0, or a GIF
// without its preview on disk, fails and writes nothing.
bool HostMessenger::DownloadGiphy(const HostGiphyRequest& request, WideText& requestId) {
    Note("Messenger.DownloadGiphy", std::wstring(request.id.c_str()) + L"," + request.url.c_str());
    if (!chat.giphyDownloadAnswer) return false;
    const int serial = ++chat.giphyRequests;
    requestId = (L"giphy-request-" + std::to_wstring(serial)).c_str();
    const WideText giphyId = request.id;
    const WideText address = request.url;
    const WideText handedBack = requestId;
    const int result = chat.giphyDownloadResult;
    m_mediaEvents.Post("GiphyDownloaded", 200, [this, giphyId, address, handedBack, result, serial]() {
        GiphyDownloadEvent event;
        event.giphyId = giphyId;
        event.request = handedBack;
        event.result = result;
        HostGiphyInfo* found = nullptr;
        for (HostGiphyInfo& g : m_data->giphy)
            if (g.url == giphyId) found = &g;
        const bool preview = found && !found->previewPath.IsEmpty() &&
                             ::GetFileAttributesW(found->previewPath.c_str()) != INVALID_FILE_ATTRIBUTES;
        if (result == 0 && !preview) {
            event.result = 20;
        } else if (result == 0 && address != found->previewUrl) {
            const std::wstring target = GiphyDownloadFolder() + L"\\" + std::to_wstring(serial) + L".gif";
            if (::CopyFileW(found->previewPath.c_str(), target.c_str(), FALSE)) found->fullPath = target.c_str();
            else event.result = 20;
        }
        if (ns_qumo_messager::IQumoMessengerUI* sink = UISink()) sink->OnEmojiValueC(reinterpret_cast<INT_PTR>(&event));
    });
    return true;
}
