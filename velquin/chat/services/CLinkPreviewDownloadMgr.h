#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "sinks/CrawlerUICallback.h"

// A preview waiter's callback: (URL, kind 0 crawl / 1 first asset / 2 second
// asset, context, complete: nothing more pending for the URL).
using LinkPreviewCallback = void (*)(const Cmm::CStringT<wchar_t>& url, int kind, void* context, int complete);

// Fetches link previews through the host's crawler: a link's metadata, then
// its two images into the user's "LinkPreview" folder, telling the waiting
// text-message items as the parts arrive. One entry per URL while anything
// is pending. UI thread only; the crawler answers through this callback,
// which the chat UI manager registers at sign-in.
class CLinkPreviewDownloadMgr : public ns_im_crawler::CrawlerUICallback {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    CLinkPreviewDownloadMgr() = default;
    ~CLinkPreviewDownloadMgr() override = default;
    CLinkPreviewDownloadMgr(const CLinkPreviewDownloadMgr&) = delete;
    CLinkPreviewDownloadMgr& operator=(const CLinkPreviewDownloadMgr&) = delete;

    // CrawlerUICallback. Answers for links or requests it does not wait for
    // are ignored.
    void OnLinkCrawled(const ns_im_crawler::CrawlResult& result) override;
    void OnFirstAssetDownloaded(INT_PTR reserved, const WideText& requestId) override;
    void OnSecondAssetDownloaded(INT_PTR reserved, const WideText& requestId) override;

    // 0: the preview is ready now (`record` filled); 1: pending, the text
    // item's callback with `context` will hear of it; 2: no crawler. With
    // `fetch` a crawl starts when none runs; with `handBack` a cached record
    // is given back to the crawler for the message.
    int RequestLinkPreview(ns_im_crawler::CrawlRecord& record, const WideText& sessionId, const WideText& messageId,
                           const WideText& url, int fetch, int handBack, void* context);
    // Starts the record's asset downloads that are neither done nor running;
    // `callback` (when given) waits with `context`. 0 complete, 1 pending,
    // 2 no crawler.
    int DownloadAssets(const WideText& url, const ns_im_crawler::CrawlRecord& record, LinkPreviewCallback callback,
                       void* context);
    // Removes the text item's waiters of `url` with that context.
    void RemoveWaiter(const WideText& url, void* context);
    // Forgets every pending preview and its waiters (sign-out: answers that
    // still come for them are ignored).
    void Clear();

    // Data folder \ user folder \ "LinkPreview", created; empty without the
    // messenger or the user's own buddy.
    static WideText GetLinkPreviewFolder();

    bool HasEntry(const WideText& url) const { return previewsByUrl.count(url) != 0; }

private:
    struct PreviewEntry {
        WideText url;
        WideText crawlRequestId, firstAssetRequestId, secondAssetRequestId;
        int32_t crawled = 0, firstAssetDone = 0, secondAssetDone = 0;
        std::vector<std::pair<LinkPreviewCallback, void*>> waiters;
    };

    PreviewEntry* Find(const WideText& url);
    // Whether `entry` is still the one kept for `url` (compared by address:
    // a waiter may have removed it while it was told).
    bool IsRegistered(const WideText& url, const PreviewEntry* entry) const;
    // Forgets the entry of `url` and its running requests, when it is `entry`.
    void Erase(const WideText& url, const PreviewEntry* entry);
    PreviewEntry& Create(const WideText& url, int32_t crawled, int32_t firstDone);
    // Starts one asset download (`which` 1 or 2) unless done or running.
    void StartAsset(PreviewEntry& entry, int which, const ns_im_crawler::CrawlRecord& record);
    void OnAssetDownloaded(int which, const WideText& requestId);
    // Calls the waiters of a URL (a copy: a waiter may remove itself).
    static void Notify(std::vector<std::pair<LinkPreviewCallback, void*>> waiters, const WideText& url, int kind,
                       int complete);

    std::map<WideText, std::unique_ptr<PreviewEntry>> previewsByUrl;
    std::map<WideText, PreviewEntry*> previewsByRequest;
};
