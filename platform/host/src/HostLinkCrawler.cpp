#include "host/HostLinkCrawler.h"

#include <windows.h>

#include "sinks/CrawlerUICallback.h"

using ns_im_crawler::CrawlRecord;
using Text = Cmm::CStringT<wchar_t>;

void HostLinkCrawler::SetCallback(ns_im_crawler::CrawlerUICallback* callback) {
    m_log->Record("Crawler.SetCallback", callback ? L"callback" : L"null");
    m_callback = callback;
}

CrawlRecord HostLinkCrawler::RecordOf(const Text& url) const {
    auto site = sites.find(url.c_str());
    if (site != sites.end()) return site->second;
    CrawlRecord none;
    none.url = url;
    none.firstAsset = L"NULL";
    none.secondAsset = L"NULL";
    return none;
}

bool HostLinkCrawler::StartCrawl(const ns_im_crawler::CrawlRequest& request, Text& requestId) {
    std::wstring args = std::wstring(request.sessionId.c_str()) + L"," + request.messageId.c_str();
    for (const Text& url : request.urls) args += L"," + std::wstring(url.c_str());
    m_log->Record("Crawler.StartCrawl", args);
    if (!startAnswer) return false;
    const Text id((L"crawl-" + std::to_wstring(++m_next)).c_str());
    const std::vector<Text> urls = request.urls;
    if (!m_events.Post("LinkCrawled", delayMs, [this, id, urls]() {
            ns_im_crawler::CrawlResult result;
            result.requestId = id;
            for (const Text& url : urls) {
                result.records.push_back(RecordOf(url));
                cached.insert(url.c_str());
            }
            // Nobody registered: the answer goes nowhere.
            if (m_callback) m_callback->OnLinkCrawled(result);
        })) {
        return false;
    }
    requestId = id;
    return true;
}

bool HostLinkCrawler::GetCachedRecord(const Text& url, CrawlRecord& out) {
    m_log->Record("Crawler.GetCachedRecord", url.c_str());
    if (!cached.count(url.c_str())) return false;
    out = RecordOf(url);
    return true;
}

void HostLinkCrawler::HandBackRecords(const std::pair<Text, Text>& message, const std::vector<CrawlRecord>& records,
                                      const Text& sessionId) {
    std::wstring args = std::wstring(message.first.c_str()) + L"," + message.second.c_str();
    for (const CrawlRecord& r : records) args += L"," + std::wstring(r.url.c_str());
    m_log->Record("Crawler.HandBackRecords", args + L"," + sessionId.c_str());
}

bool HostLinkCrawler::DownloadFirstAsset(const CrawlRecord& record, const Text& path, Text& requestId) {
    return DownloadAsset(1, record, path, requestId);
}

bool HostLinkCrawler::DownloadSecondAsset(const CrawlRecord& record, const Text& path, Text& requestId) {
    return DownloadAsset(2, record, path, requestId);
}

bool HostLinkCrawler::DownloadAsset(int which, const CrawlRecord& record, const Text& path, Text& requestId) {
    const Text address = which == 1 ? record.firstAsset : record.secondAsset;
    m_log->Record(which == 1 ? "Crawler.DownloadFirstAsset" : "Crawler.DownloadSecondAsset",
                  std::wstring(address.c_str()) + L"," + path.c_str());
    if (!assetAnswer || address.IsEmpty() || path.IsEmpty()) return false;
    const Text id((L"asset-" + std::to_wstring(++m_next)).c_str());
    if (!m_events.Post(which == 1 ? "FirstAssetDownloaded" : "SecondAssetDownloaded", delayMs,
                       [this, which, id, address, path]() {
                           auto fixture = assetFiles.find(address.c_str());
                           if (fixture != assetFiles.end()) CopyFileW(fixture->second.c_str(), path.c_str(), FALSE);
                           if (!m_callback) return;
                           if (which == 1) m_callback->OnFirstAssetDownloaded(0, id);
                           else m_callback->OnSecondAssetDownloaded(0, id);
                       })) {
        return false;
    }
    requestId = id;
    return true;
}
