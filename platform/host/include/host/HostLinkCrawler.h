#pragma once
#include <map>
#include <set>
#include <string>

#include "host/HostCallLog.h"
#include "host/HostEvents.h"
#include "host/ILinkCrawler.h"

// The host's link crawler as a stand-in. It reads the sites it is given
// (`sites`, by link) and answers later on the event timer; a link it has no
// site for comes back with "NULL" assets. An asset download writes the
// fixture file of its address (`assetFiles`) and reports its end either way.
// Every call is recorded as "Crawler.<operation>".
class HostLinkCrawler : public ns_im_crawler::ILinkCrawler {
public:
    explicit HostLinkCrawler(HostCallLog* log) : m_log(log), m_events(log) {}

    void SetCallback(ns_im_crawler::CrawlerUICallback* callback) override;
    bool StartCrawl(const ns_im_crawler::CrawlRequest& request, Cmm::CStringT<wchar_t>& requestId) override;
    bool GetCachedRecord(const Cmm::CStringT<wchar_t>& url, ns_im_crawler::CrawlRecord& out) override;
    void HandBackRecords(const std::pair<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& message,
                         const std::vector<ns_im_crawler::CrawlRecord>& records,
                         const Cmm::CStringT<wchar_t>& sessionId) override;
    bool DownloadFirstAsset(const ns_im_crawler::CrawlRecord& record, const Cmm::CStringT<wchar_t>& path,
                            Cmm::CStringT<wchar_t>& requestId) override;
    bool DownloadSecondAsset(const ns_im_crawler::CrawlRecord& record, const Cmm::CStringT<wchar_t>& path,
                             Cmm::CStringT<wchar_t>& requestId) override;

    // What tests and the demo set.
    std::map<std::wstring, ns_im_crawler::CrawlRecord> sites;  // by link
    std::set<std::wstring> cached;                             // links it holds already (a crawl adds its links)
    std::map<std::wstring, std::wstring> assetFiles;           // fixture file by asset address
    bool startAnswer = true;
    bool assetAnswer = true;
    unsigned delayMs = 10;
    ns_im_crawler::CrawlerUICallback* Callback() const { return m_callback; }
    size_t PendingAnswers() const { return m_events.PendingCount(); }

private:
    bool DownloadAsset(int which, const ns_im_crawler::CrawlRecord& record, const Cmm::CStringT<wchar_t>& path,
                       Cmm::CStringT<wchar_t>& requestId);
    ns_im_crawler::CrawlRecord RecordOf(const Cmm::CStringT<wchar_t>& url) const;

    HostCallLog* m_log;
    HostEvents m_events;
    ns_im_crawler::CrawlerUICallback* m_callback = nullptr;
    int m_next = 0;
};
