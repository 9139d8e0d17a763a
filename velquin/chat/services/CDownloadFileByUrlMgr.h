#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "notification/INotifcationHandler.h"

// How a web download stands, as every waiter is told.
struct DownloadInfo {
    int32_t progress1 = 0;  // percent; 100 when finished
    int32_t progress2 = 0;  // the host's further progress numbers
    int32_t progress3 = 0;
    int32_t finished = 0;   // 1 when the download has ended
    int32_t result = 0;     // the host's result code when finished, -1 on failure, 0 while running
};

// A waiter's callback: (context, local path, info, URL, request id).
using DownloadCallback = void (*)(void* context, const Cmm::CStringT<wchar_t>& localPath, const DownloadInfo& info,
                                  const Cmm::CStringT<wchar_t>& url, const Cmm::CStringT<wchar_t>& requestId);

// Downloads files by URL through the host messenger's web download, one
// download per URL for every view that waits for it. A completed file is
// handed out again until the manager is cleared. UI thread only; the host's
// download events reach it through the chat callback manager.
class CDownloadFileByUrlMgr : public INotifcationHandler {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    CDownloadFileByUrlMgr() = default;
    ~CDownloadFileByUrlMgr() override;
    CDownloadFileByUrlMgr(const CDownloadFileByUrlMgr&) = delete;
    CDownloadFileByUrlMgr& operator=(const CDownloadFileByUrlMgr&) = delete;

    // INotifcationHandler: clears everything on 265 (the module's
    // uninitialisation).
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // The local path when the URL's file is complete (and `force` is 0);
    // otherwise starts or joins the URL's download and returns empty, with
    // the running request's id in `requestId` and (callback, context)
    // waiting for it. `localPath` empty: a new file in the download folder.
    // A start the messenger refuses registers no waiter and calls nobody.
    WideText RequestDownload(WideText& requestId, const WideText& url, DownloadCallback callback, void* context,
                             int flagA, int force, const WideText& localPath, int flagB);
    // Asks the messenger to stop the request; on success forgets the URL's
    // entry. The messenger's answer (0: nothing changed). The partial file
    // stays.
    int CancelDownload(const WideText& requestId);
    // Removes every waiter (callback, context) of the running request.
    void RemoveCallback(const WideText& requestId, DownloadCallback callback, void* context);

    // The host's web-download events (finished with its result, progress,
    // failed); ids the manager does not run are ignored.
    void OnDownloadFinished(const WideText& requestId, int result);
    void OnDownloadProgress(const WideText& requestId, int p1, int p2, int p3);
    void OnDownloadFailed(const WideText& requestId);

    // Forgets every entry and deletes every file the manager named in its
    // download folder (finished or not), then the folder when nothing else
    // is left in it.
    void ClearAll();

    // Data folder \ user folder \ "Temp", created with `create`; empty
    // without the messenger or the user's own buddy.
    static WideText GetDownloadFolder(bool create);

    // Whether a URL has an entry, and its state (for views and tests).
    bool HasEntry(const WideText& url) const { return entriesByUrl.count(url) != 0; }
    size_t RunningCount() const { return entriesByRequest.size(); }

private:
    struct DownloadEntry {
        int32_t done = 0;
        WideText url;
        WideText requestId;
        WideText localPath;
        std::vector<std::pair<DownloadCallback, void*>> waiters;
    };
    using Waiters = std::vector<std::pair<DownloadCallback, void*>>;

    DownloadEntry* TakeRunning(const WideText& requestId);
    // Whether `entry` is still the one kept for `url` (compared by address:
    // a waiter may have removed it while it was told).
    bool IsRegistered(const WideText& url, const DownloadEntry* entry) const;
    // Calls the waiters (copies: a waiter may cancel or re-request while it
    // is told).
    static void Notify(Waiters waiters, WideText path, const DownloadInfo& info, const WideText& url,
                const WideText& requestId);
    // Deletes `path` when the manager named it; other files stay.
    void DeleteOwnFile(const WideText& path);

    std::map<WideText, std::unique_ptr<DownloadEntry>> entriesByUrl;
    std::map<WideText, DownloadEntry*> entriesByRequest;  // running requests only
    // Files the manager named in its download folder (the caller gave no
    // path), kept after their entry forgets them: a failed or cancelled
    // download may leave a partial file. The only files it ever deletes.
    std::set<WideText> ownFiles;
};
