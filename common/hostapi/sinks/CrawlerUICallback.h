#pragma once

#include <windows.h>

#include "host/ILinkCrawler.h"

namespace ns_im_crawler {

// The module's side of the host's link crawler: the answers to crawls and
// asset downloads, on the UI thread. Registered with ILinkCrawler::SetCallback.
class CrawlerUICallback {
public:
    virtual ~CrawlerUICallback() {}
    // The records of a crawl the module started.
    virtual void OnLinkCrawled(const CrawlResult& result) = 0;
    // An asset download of that request id ended (`reserved` is the host's).
    virtual void OnFirstAssetDownloaded(INT_PTR reserved, const Cmm::CStringT<wchar_t>& requestId) = 0;
    virtual void OnSecondAssetDownloaded(INT_PTR reserved, const Cmm::CStringT<wchar_t>& requestId) = 0;
};

}  // namespace ns_im_crawler
