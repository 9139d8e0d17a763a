#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"

namespace ns_im_crawler {

// The module's callback (declared by the module; the crawler holds a pointer).
class CrawlerUICallback;

// What the crawler knows of one link: eleven texts and a thumbnail. The
// module reads the link (first field) and the two asset addresses (sixth
// and eighth); an empty address or "NULL" means the page has no such asset.
// A preview card shows the site name as its tag line, the title, the
// description, the content, the page's image (firstAssetPath) and the
// site's icon (secondAssetPath).
struct CrawlRecord {
    Cmm::CStringT<wchar_t> url;
    Cmm::CStringT<wchar_t> title;
    Cmm::CStringT<wchar_t> description;
    Cmm::CStringT<wchar_t> siteName;
    Cmm::CStringT<wchar_t> kind;
    Cmm::CStringT<wchar_t> firstAsset;      // the page's image
    Cmm::CStringT<wchar_t> firstAssetPath;  // where the crawler keeps it, once fetched
    Cmm::CStringT<wchar_t> secondAsset;     // the site's icon
    Cmm::CStringT<wchar_t> secondAssetPath;
    // A second content of the page (an embedded text or media address) and
    // the address the page names as its own; empty when it has none.
    Cmm::CStringT<wchar_t> content;
    Cmm::CStringT<wchar_t> canonicalUrl;
    // A small encoded picture of the page (PNG or JPEG bytes); empty: none.
    std::vector<uint8_t> thumbnail;
};

// A crawl of the links of one message.
struct CrawlRequest {
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> messageId;
    std::vector<Cmm::CStringT<wchar_t>> urls;
};

// The answer to a crawl: one record per link the crawler could read.
struct CrawlResult {
    Cmm::CStringT<wchar_t> requestId;
    std::vector<CrawlRecord> records;
};

// The host's link crawler (application interface operation 27). Its answers
// arrive on the UI thread through the callback.
class ILinkCrawler {
public:
    virtual ~ILinkCrawler() {}
    // Registers the callback (null clears it).
    virtual void SetCallback(CrawlerUICallback* callback) = 0;
    // Starts reading the request's links; true with `requestId` set when it
    // started. The answer comes as OnLinkCrawled.
    virtual bool StartCrawl(const CrawlRequest& request, Cmm::CStringT<wchar_t>& requestId) = 0;
    // True, with `out` filled, when the crawler already holds the link.
    virtual bool GetCachedRecord(const Cmm::CStringT<wchar_t>& url, CrawlRecord& out) = 0;
    // Gives records back to the crawler for a message (session id, message
    // id); what it does with them is its business.
    virtual void HandBackRecords(const std::pair<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>>& message,
                                 const std::vector<CrawlRecord>& records, const Cmm::CStringT<wchar_t>& sessionId) = 0;
    // Fetches the record's first or second asset into the file `path`; true
    // with `requestId` set when it started. The end comes as
    // OnFirstAssetDownloaded / OnSecondAssetDownloaded with that id.
    virtual bool DownloadFirstAsset(const CrawlRecord& record, const Cmm::CStringT<wchar_t>& path,
                                    Cmm::CStringT<wchar_t>& requestId) = 0;
    virtual bool DownloadSecondAsset(const CrawlRecord& record, const Cmm::CStringT<wchar_t>& path,
                                     Cmm::CStringT<wchar_t>& requestId) = 0;
};

}  // namespace ns_im_crawler
