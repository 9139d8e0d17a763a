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

// A search answers the sample's GIFs whose id holds the keyword (any
// case), the trending list the sample's "giphyTrending"; both come back
// through the list result (214) with the request id and the keyword, the
// trending answer also as the list notice (212) with its result. A retry
// (kind 0) is not taken.
bool HostMessenger::RequestGiphy(const HostGiphyQuery& query, WideText& requestId) {
    Note("Messenger.RequestGiphy", std::wstring(query.sessionId.c_str()) + L"," + query.keyword.c_str() + L"," +
                                       std::to_wstring(query.kind) + L"," + std::to_wstring(query.limit) + L"," + std::to_wstring(query.offset) + L"," +
                                       query.rating.c_str());
    requestId = WideText();
    if ((query.kind != 1 && query.kind != 2) || !chat.giphyListAnswer) return false;
    requestId = (L"giphy-list-" + std::to_wstring(++chat.giphyRequests)).c_str();
    std::vector<WideText> ids;
    if (chat.giphyUseScriptedIds) {
        ids = chat.giphyScriptedIds;
    } else if (query.kind == 2) {
        ids = m_data->giphyTrending;
    } else {
        WideText keyword = query.keyword;
        keyword.MakeLower();
        for (const HostGiphyInfo& g : m_data->giphy) {
            WideText url = g.url;
            url.MakeLower();
            if (!keyword.IsEmpty() && wcsstr(url.c_str(), keyword.c_str())) ids.push_back(g.url);
        }
    }
    const WideText handedBack = requestId;
    const WideText keyword = query.keyword;
    const int result = chat.giphyListResult;
    const bool trending = query.kind == 2;
    m_mediaEvents.Post("GiphyListed", chat.giphyListDelayMs, [this, handedBack, keyword, ids, result, trending]() {
        GiphySearchResult answer;
        answer.request = handedBack;
        answer.first = result;
        if (result == 0) answer.giphyIds = ids;
        answer.query = keyword;
        if (trending && result == 0) chat.giphyTrendingCached = true;
        ns_qumo_messager::IQumoMessengerUI* sink = UISink();
        if (sink && trending) sink->OnEmojiValueA(result);
        if (sink) sink->OnEmojiValueB(reinterpret_cast<INT_PTR>(&answer));
    });
    return true;
}

int HostMessenger::GetCachedTrendingGiphy(std::vector<WideText>& out) {
    Note("Messenger.GetCachedTrendingGiphy");
    out.clear();
    if (!chat.giphyTrendingCached) return 1;
    out = chat.giphyUseScriptedIds ? chat.giphyScriptedIds : m_data->giphyTrending;
    return 0;
}

void HostMessenger::CancelGiphyDownload(const WideText& requestId) {
    Note("Messenger.CancelGiphyDownload", requestId.c_str());
    const auto it = chat.giphyDownloads.find(requestId.c_str());
    if (it == chat.giphyDownloads.end()) return;
    m_mediaEvents.Cancel(it->second);
    chat.giphyDownloads.erase(it);
}

// The download ends 200 ms later on the event timer, reported as the
// messenger reports it (213) with the session it was asked for (the
// request's second text). A preview missing on disk is copied in from the
// GIF's "previewSource"; a full image from its "fullSource", else from the
// preview. A scripted result other than 0, or a GIF without a picture to
// copy, fails and writes nothing.
bool HostMessenger::DownloadGiphy(const HostGiphyRequest& request, WideText& requestId) {
    Note("Messenger.DownloadGiphy", std::wstring(request.id.c_str()) + L"," + request.url.c_str());
    if (!chat.giphyDownloadAnswer) return false;
    const int serial = ++chat.giphyRequests;
    requestId = (L"giphy-request-" + std::to_wstring(serial)).c_str();
    const WideText giphyId = request.id;
    const WideText address = request.url;
    const WideText handedBack = requestId;
    const WideText sessionId = request.textB;
    const int result = chat.giphyDownloadResult;
    const UINT_PTR posted = m_mediaEvents.Post("GiphyDownloaded", 200, [this, giphyId, address, handedBack, result,
                                                                        serial, sessionId]() {
        chat.giphyDownloads.erase(handedBack.c_str());
        GiphyDownloadEvent event;
        event.giphyId = giphyId;
        event.request = handedBack;
        event.result = result;
        event.sessionId = sessionId;
        HostGiphyInfo* found = nullptr;
        for (HostGiphyInfo& g : m_data->giphy)
            if (g.url == giphyId) found = &g;
        const auto source = found ? m_data->giphySources.find(found->url.c_str()) : m_data->giphySources.end();
        const bool hasSource = source != m_data->giphySources.end();
        auto onDisk = [](const WideText& path) {
            return !path.IsEmpty() && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
        };
        if (result == 0 && found && address == found->previewUrl && !onDisk(found->previewPath) && hasSource &&
            onDisk(source->second.preview)) {
            const std::wstring target = GiphyDownloadFolder() + L"\\" + std::to_wstring(serial) + L"-preview.gif";
            if (::CopyFileW(source->second.preview.c_str(), target.c_str(), FALSE)) found->previewPath = target.c_str();
        }
        const bool preview = found && onDisk(found->previewPath);
        if (result == 0 && !preview) {
            event.result = 20;
        } else if (result == 0 && address != found->previewUrl) {
            const WideText from = hasSource && onDisk(source->second.full) ? source->second.full : found->previewPath;
            const std::wstring target = GiphyDownloadFolder() + L"\\" + std::to_wstring(serial) + L".gif";
            if (::CopyFileW(from.c_str(), target.c_str(), FALSE)) found->fullPath = target.c_str();
            else event.result = 20;
        }
        if (ns_qumo_messager::IQumoMessengerUI* sink = UISink()) sink->OnEmojiValueC(reinterpret_cast<INT_PTR>(&event));
    });
    if (posted) chat.giphyDownloads[requestId.c_str()] = posted;
    return true;
}
