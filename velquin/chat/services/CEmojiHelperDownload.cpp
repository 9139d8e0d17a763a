// The emoji package's download through the file download manager.
#include "chat/services/CChatFileTransferManager.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CDownloadFileByUrlMgr.h"
#include "chat/services/CEmojiHelper.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "notification/CNotificationCenter.h"
#include "chat/services/ChatPayloads.h"
#include "registry/PTUIAccessors.h"

namespace {

CDownloadFileByUrlMgr* Downloads() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    return chat && chat->fileTransferManager ? &chat->fileTransferManager->downloads : nullptr;
}

// The download manager's callback: `context` is the helper that asked.
void PackageDownloadEvent(void* context, const Cmm::CStringT<wchar_t>& path, const DownloadInfo& info,
                          const Cmm::CStringT<wchar_t>& /*url*/, const Cmm::CStringT<wchar_t>& /*requestId*/) {
    if (context) static_cast<CEmojiHelper*>(context)->OnPackageDownloadEvent(path, info);
}

}  // namespace

int CEmojiHelper::StartPackageDownload(const WideText& version) {
    IHVPTAppAPI* api = GetHostAppAPI();
    IHVWebAddressProvider* web = api ? api->GetWebAddressProvider() : nullptr;
    if (!web) return 0;
    WideText base = web->GetWebAddress(0);
    if (base.IsEmpty()) return 0;
    // The version becomes part of a file path and an address: digits only.
    if (!IsEmojiPackageVersion(version)) {
        failReason = 2;
        return 0;
    }
    // One trailing "/" of the base address is dropped: the address has no "//".
    if (base.Right(1) == L"/") base = base.Left(base.GetLength() - 1);
    WideText url, path;
    url.Format(L"%s/emoji/%s/emojione_low_%s.zip", base.c_str(), version.c_str(), version.c_str());
    path.Format(L"%semojione_low_%s.zip", ClientDataFolder().c_str(), version.c_str());
    pendingVersion = version;
    packageProgress.progress2 = 0;
    packageProgress.progress3 = 0;
    packageProgress.percent = 0;
    CDownloadFileByUrlMgr* downloads = Downloads();
    if (!downloads) return 0;
    // An earlier finished download of this address is one whose unpack
    // failed (a full unpack deletes the file): the package is fetched anew,
    // never unpacked from that file again.
    downloads->RequestDownload(downloadRequestId, url, &PackageDownloadEvent, this, 1, 1, path, 1);
    // A start the messenger refused calls nobody back: not downloading.
    downloading = downloadRequestId.IsEmpty() ? 0 : 1;
    if (!downloading) pendingVersion.Empty();
    return 0;
}

void CEmojiHelper::OnPackageDownloadEvent(const WideText& path, const DownloadInfo& info) {
    if (!info.finished) {
        packageProgress.state = 1;
        packageProgress.percent = info.progress1;
        packageProgress.progress2 = info.progress2;
        packageProgress.progress3 = info.progress3;
        SendRecord<NotifyCode::EmojiPackageProgress>(packageProgress);
        return;
    }
    OnPackageDownloaded(info.result, path);
}

int CEmojiHelper::CancelPackageDownload() {
    if (!downloading) return 1;
    CDownloadFileByUrlMgr* downloads = Downloads();
    const int result = downloads ? downloads->CancelDownload(downloadRequestId) : 0;
    downloadRequestId.Empty();
    downloading = 0;
    return result;
}
