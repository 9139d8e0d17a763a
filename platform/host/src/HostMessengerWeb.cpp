// The messenger's web download: a download ends on the host's event timer by
// writing the file from its fixture and raising the web-download events.
#include <windows.h>

#include "host/HostMessenger.h"
#include "sinks/IQumoMessengerUI.h"

namespace {

std::wstring Num(int64_t n) { return std::to_wstring(n); }

// The size of a file, 0 when it cannot be read.
int32_t FileSize(const Cmm::CStringT<wchar_t>& path) {
    WIN32_FILE_ATTRIBUTE_DATA data = {};
    if (!GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data)) return 0;
    return data.nFileSizeHigh ? INT32_MAX : static_cast<int32_t>(data.nFileSizeLow);
}

}  // namespace

bool HostMessenger::StartWebDownload(const WideText& url, const WideText& target, int overwrite, WideText& requestId,
                                     int flagA, int flagB) {
    Note("Messenger.StartWebDownload", std::wstring(url.c_str()) + L"," + target.c_str() + L"," + Num(overwrite) +
                                           L"," + Num(flagA) + L"," + Num(flagB));
    if (!chat.webDownloadAnswer || url.IsEmpty() || target.IsEmpty()) return false;
    const WideText id((L"web-download-" + Num(++m_nextWebDownload)).c_str());
    const UINT_PTR event = m_webEvents.Post("WebDownload", chat.webDownloadDelayMs,
                                            [this, id, url, target, overwrite]() { EndWebDownload(id, url, target, overwrite); });
    if (!event) return false;
    m_webDownloads[id.c_str()] = event;
    requestId = id;
    return true;
}

int HostMessenger::CancelWebDownload(const WideText& requestId) {
    Note("Messenger.CancelWebDownload", requestId.c_str());
    auto it = m_webDownloads.find(requestId.c_str());
    if (it == m_webDownloads.end() || chat.webCancelRefused) return 0;
    m_webEvents.Cancel(it->second);
    m_webDownloads.erase(it);
    return 1;
}

void HostMessenger::EndWebDownload(const WideText& requestId, const WideText& url, const WideText& target,
                                   int overwrite) {
    m_webDownloads.erase(requestId.c_str());
    // Signed out: the messenger has nobody to tell.
    if (!m_sink) return;
    auto fixture = chat.webFiles.find(url.c_str());
    const int result = chat.webDownloadResult;
    bool written = fixture != chat.webFiles.end();
    if (written && result == 0) written = CopyFileW(fixture->second.c_str(), target.c_str(), overwrite ? FALSE : TRUE) != 0;
    // The events carry the address of the id, valid for the call.
    WideText id = requestId;
    const INT_PTR idValue = reinterpret_cast<INT_PTR>(&id);
    if (!written) {
        Note("Event.WebDownloadFailed", id.c_str());
        m_sink->OnCounterKind2(idValue);
        return;
    }
    const int32_t size = result == 0 ? FileSize(target) : 0;
    Note("Event.WebDownloadProgress", id.c_str());
    m_sink->OnCounterKind1(idValue, 100, size, size);
    // The module may have signed out while it heard the progress.
    if (!m_sink) return;
    Note("Event.WebDownloadFinished", std::wstring(id.c_str()) + L"," + Num(result));
    m_sink->OnCounterKind0(idValue, result);
}
