#include "chat/services/CLinkPreviewDownloadMgr.h"

#include <windows.h>

#include "Cmm/CmmGUID.h"
#include "chat/messages/TextMsgItemPreview.h"
#include "chat/services/CChatDataManager.h"
#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"

using WideText = CLinkPreviewDownloadMgr::WideText;
using ns_im_crawler::CrawlRecord;

namespace {

ns_im_crawler::ILinkCrawler* GetCrawler() {
    IHVPTAppAPI* api = GetHostAppAPI();
    return api ? api->GetLinkCrawler() : nullptr;
}

// An asset address the crawler can fetch: neither empty nor "NULL".
bool HasAsset(const WideText& address) { return !address.IsEmpty() && address.CompareNoCase(L"NULL") != 0; }

}  // namespace

WideText CLinkPreviewDownloadMgr::GetLinkPreviewFolder() {
    const WideText user = GetChatUserFolder(true);
    if (user.IsEmpty()) return WideText();
    const WideText folder = user + L"\\LinkPreview";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

CLinkPreviewDownloadMgr::PreviewEntry* CLinkPreviewDownloadMgr::Find(const WideText& url) {
    auto it = previewsByUrl.find(url);
    return it == previewsByUrl.end() ? nullptr : it->second.get();
}

CLinkPreviewDownloadMgr::PreviewEntry& CLinkPreviewDownloadMgr::Create(const WideText& url, int32_t crawled,
                                                                       int32_t firstDone) {
    std::unique_ptr<PreviewEntry>& slot = previewsByUrl[url];
    if (!slot) {
        slot.reset(new PreviewEntry);
        slot->url = url;
        slot->crawled = crawled;
        slot->firstAssetDone = firstDone;
    }
    return *slot;
}

void CLinkPreviewDownloadMgr::Erase(const WideText& url, const PreviewEntry* entry) {
    if (!IsRegistered(url, entry)) return;
    for (auto it = previewsByRequest.begin(); it != previewsByRequest.end();) {
        it = it->second == entry ? previewsByRequest.erase(it) : std::next(it);
    }
    previewsByUrl.erase(url);
}

bool CLinkPreviewDownloadMgr::IsRegistered(const WideText& url, const PreviewEntry* entry) const {
    auto it = previewsByUrl.find(url);
    return it != previewsByUrl.end() && it->second.get() == entry;
}

int CLinkPreviewDownloadMgr::RequestLinkPreview(CrawlRecord& record, const WideText& sessionId,
                                                const WideText& messageId, const WideText& url, int fetch,
                                                int handBack, void* context) {
    PreviewEntry* entry = Find(url);
    ns_im_crawler::ILinkCrawler* crawler = GetCrawler();
    if (!crawler) return 2;
    if (crawler->GetCachedRecord(url, record)) {
        if (entry) entry->crawled = 1;
        if (handBack) crawler->HandBackRecords(std::make_pair(sessionId, messageId), {record}, sessionId);
        const int state = DownloadAssets(url, record, &OnTextMsgItemLinkPreview, context);
        if (state == 1) return 1;
        Erase(url, Find(url));
        return state;
    }
    PreviewEntry& pending = Create(url, 0, 0);
    if (!pending.crawled && pending.crawlRequestId.IsEmpty() && fetch) {
        ns_im_crawler::CrawlRequest request;
        request.sessionId = sessionId;
        request.messageId = messageId;
        request.urls.push_back(url);
        WideText id;
        if (crawler->StartCrawl(request, id)) pending.crawlRequestId = id;
    }
    pending.waiters.emplace_back(&OnTextMsgItemLinkPreview, context);
    return 1;
}

int CLinkPreviewDownloadMgr::DownloadAssets(const WideText& url, const CrawlRecord& record,
                                            LinkPreviewCallback callback, void* context) {
    if (!GetCrawler()) return 2;
    PreviewEntry* entry = Find(url);
    bool waiting = false;
    // The waiter joins once, whichever asset created the entry.
    auto join = [&](PreviewEntry& e) {
        if (callback && !waiting) e.waiters.emplace_back(callback, context);
        waiting = true;
    };
    if (HasAsset(record.firstAsset)) {
        entry = &Create(url, 1, 0);
        join(*entry);
        StartAsset(*entry, 1, record);
    } else if (entry) {
        entry->firstAssetDone = 1;
    }
    if (HasAsset(record.secondAsset)) {
        entry = &Create(url, 1, 1);
        join(*entry);
        StartAsset(*entry, 2, record);
    } else if (entry) {
        entry->secondAssetDone = 1;
    } else {
        return 0;
    }
    return (!entry->crawled || !entry->firstAssetDone || !entry->secondAssetDone) ? 1 : 0;
}

void CLinkPreviewDownloadMgr::StartAsset(PreviewEntry& entry, int which, const CrawlRecord& record) {
    int32_t& done = which == 1 ? entry.firstAssetDone : entry.secondAssetDone;
    WideText& requestId = which == 1 ? entry.firstAssetRequestId : entry.secondAssetRequestId;
    if (done || !requestId.IsEmpty()) return;
    ns_im_crawler::ILinkCrawler* crawler = GetCrawler();
    const WideText folder = GetLinkPreviewFolder();
    WideText id;
    bool started = false;
    // Without a user folder there is nowhere to put the image.
    if (crawler && !folder.IsEmpty()) {
        const WideText path = folder + L"\\" + Cmm::CmmGUID().GetStr();
        started = which == 1 ? crawler->DownloadFirstAsset(record, path, id) : crawler->DownloadSecondAsset(record, path, id);
    }
    if (started && !id.IsEmpty()) {
        requestId = id;
        previewsByRequest[id] = &entry;
    } else {
        // The preview completes without it.
        done = 1;
    }
}

void CLinkPreviewDownloadMgr::RemoveWaiter(const WideText& url, void* context) {
    PreviewEntry* entry = Find(url);
    if (!entry) return;
    auto& waiters = entry->waiters;
    for (auto it = waiters.begin(); it != waiters.end();) {
        it = (it->first == &OnTextMsgItemLinkPreview && it->second == context) ? waiters.erase(it) : std::next(it);
    }
}

void CLinkPreviewDownloadMgr::Clear() {
    previewsByRequest.clear();
    previewsByUrl.clear();
}

void CLinkPreviewDownloadMgr::OnLinkCrawled(const ns_im_crawler::CrawlResult& result) {
    for (const CrawlRecord& record : result.records) {
        PreviewEntry* entry = Find(record.url);
        if (!entry) continue;
        entry->crawled = 1;
        entry->crawlRequestId.Empty();
        const int state = DownloadAssets(record.url, record, nullptr, nullptr);
        const WideText url = record.url;
        // A waiter may remove the entry while it is told.
        Notify(entry->waiters, url, 0, state != 1);
        if (state != 1) Erase(url, entry);
    }
}

void CLinkPreviewDownloadMgr::OnFirstAssetDownloaded(INT_PTR, const WideText& requestId) {
    OnAssetDownloaded(1, requestId);
}

void CLinkPreviewDownloadMgr::OnSecondAssetDownloaded(INT_PTR, const WideText& requestId) {
    OnAssetDownloaded(2, requestId);
}

void CLinkPreviewDownloadMgr::OnAssetDownloaded(int which, const WideText& requestId) {
    auto running = previewsByRequest.find(requestId);
    if (running == previewsByRequest.end()) return;
    PreviewEntry* entry = running->second;
    previewsByRequest.erase(running);
    if (!entry || !IsRegistered(entry->url, entry)) return;
    if (which == 1) {
        entry->firstAssetDone = 1;
        entry->firstAssetRequestId.Empty();
    } else {
        entry->secondAssetDone = 1;
        entry->secondAssetRequestId.Empty();
    }
    const bool complete = entry->crawled && entry->firstAssetDone && entry->secondAssetDone;
    const WideText url = entry->url;
    Notify(entry->waiters, url, which, complete ? 1 : 0);
    if (complete) Erase(url, entry);
}

void CLinkPreviewDownloadMgr::Notify(std::vector<std::pair<LinkPreviewCallback, void*>> waiters, const WideText& url,
                                     int kind, int complete) {
    const WideText urlCopy = url;
    for (const auto& waiter : waiters) {
        if (waiter.first) waiter.first(urlCopy, kind, waiter.second, complete);
    }
}
