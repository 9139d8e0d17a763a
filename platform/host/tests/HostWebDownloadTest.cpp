// The messenger's web download and the link crawler: their answers come
// later on the event timer, write real files from fixtures, and go nowhere
// once the module has let go.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "TestPaths.h"
#include "host/HostEnvironment.h"
#include "sinks/CrawlerUICallback.h"
#include "sinks/IQumoMessengerUI.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

// The web-download events as the module hears them: "kind:id:values".
class DownloadSink : public ns_qumo_messager::IQumoMessengerUI {
public:
    void OnCounterKind1(INT_PTR v, int32_t a, int32_t b, int32_t c) override {
        events.push_back("progress:" + Id(v) + ":" + std::to_string(a) + "," + std::to_string(b) + "," +
                         std::to_string(c));
    }
    void OnCounterKind0(INT_PTR v, int32_t d) override { events.push_back("finished:" + Id(v) + ":" + std::to_string(d)); }
    void OnCounterKind2(INT_PTR v) override { events.push_back("failed:" + Id(v)); }
    std::vector<std::string> events;

private:
    static std::string Id(INT_PTR v) { return v ? N(*reinterpret_cast<const Text*>(v)) : "null"; }
};

class CrawlerSink : public ns_im_crawler::CrawlerUICallback {
public:
    void OnLinkCrawled(const ns_im_crawler::CrawlResult& result) override {
        std::string line = "crawled:" + N(result.requestId);
        for (const auto& r : result.records) line += ":" + N(r.url) + "|" + N(r.firstAsset) + "|" + N(r.secondAsset);
        events.push_back(line);
    }
    void OnFirstAssetDownloaded(INT_PTR, const Text& id) override { events.push_back("first:" + N(id)); }
    void OnSecondAssetDownloaded(INT_PTR, const Text& id) override { events.push_back("second:" + N(id)); }
    std::vector<std::string> events;
};

class HostWebDownload : public ::testing::Test {
protected:
    HostWebDownload() : env(HostSampleData::ShippedFile(L"host-sample-services.json", 0)) {}
    void SetUp() override {
        folder = vqtest::MakeTempDir(L"webdl");
        fixture = folder + L"fixture.zip";
        ASSERT_TRUE(vqtest::WriteFileBytes(fixture, "PK fixture bytes"));
        M().SetUISink(&sink);
        M().chat.webFiles[L"https://kovrano.test/emoji/5/emojione_low_5.zip"] = fixture;
    }
    HostMessenger& M() { return env.App().Messenger(); }
    std::string Read(const std::wstring& path) {
        std::string bytes;
        return vqtest::ReadFileBytes(path, &bytes) ? bytes : "(none)";
    }

    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env;
    DownloadSink sink;
    std::wstring folder, fixture;
};

TEST_F(HostWebDownload, ADownloadWritesTheFixtureThenReportsProgressAndItsEnd) {
    Text id;
    const std::wstring target = folder + L"package.zip";
    ASSERT_TRUE(M().StartWebDownload(L"https://kovrano.test/emoji/5/emojione_low_5.zip", target.c_str(), 1, id, 1, 1));
    EXPECT_EQ(N(id), "web-download-1");
    EXPECT_EQ(M().PendingWebDownloads(), 1u);
    EXPECT_EQ(N(env.Log().ArgsOf("Messenger.StartWebDownload").c_str()),
              "https://kovrano.test/emoji/5/emojione_low_5.zip," + N(target.c_str()) + ",1,1,1");
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(Read(target), "(none)");

    timers.Advance(M().chat.webDownloadDelayMs);
    EXPECT_EQ(Read(target), "PK fixture bytes");
    EXPECT_EQ(sink.events, (std::vector<std::string>{"progress:web-download-1:100,16,16", "finished:web-download-1:0"}));
    EXPECT_EQ(M().PendingWebDownloads(), 0u);
}

TEST_F(HostWebDownload, UnknownAddressesFailScriptedResultsWriteNothingAndCancelsStopTheEvents) {
    struct Case {
        const wchar_t* url;
        int result;
        std::vector<std::string> events;
        std::string file;
    };
    const Case cases[] = {
        {L"https://kovrano.test/nothing.zip", 0, {"failed:web-download-1"}, "(none)"},
        {L"https://kovrano.test/emoji/5/emojione_low_5.zip", 404, {"progress:web-download-2:100,0,0", "finished:web-download-2:404"}, "(none)"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(N(c.url));
        sink.events.clear();
        M().chat.webDownloadResult = c.result;
        const std::wstring target = folder + L"t" + std::to_wstring(++n);
        Text id;
        ASSERT_TRUE(M().StartWebDownload(c.url, target.c_str(), 1, id, 0, 0));
        timers.Advance(100);
        EXPECT_EQ(sink.events, c.events);
        EXPECT_EQ(Read(target), c.file);
    }

    sink.events.clear();
    M().chat.webDownloadResult = 0;
    Text id;
    ASSERT_TRUE(M().StartWebDownload(L"https://kovrano.test/emoji/5/emojione_low_5.zip", (folder + L"c").c_str(), 1, id, 0, 0));
    M().chat.webCancelRefused = true;
    EXPECT_EQ(M().CancelWebDownload(id), 0);
    M().chat.webCancelRefused = false;
    EXPECT_EQ(M().CancelWebDownload(L"web-download-99"), 0);
    EXPECT_EQ(M().CancelWebDownload(id), 1);
    EXPECT_EQ(M().CancelWebDownload(id), 0);
    timers.Advance(100);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(Read(folder + L"c"), "(none)");

    M().chat.webDownloadAnswer = false;
    Text refused;
    EXPECT_FALSE(M().StartWebDownload(L"https://kovrano.test/emoji/5/emojione_low_5.zip", (folder + L"r").c_str(), 1, refused, 0, 0));
    EXPECT_TRUE(refused.IsEmpty());
}

TEST_F(HostWebDownload, ADownloadEndingAfterSignOutTellsNobody) {
    Text id;
    ASSERT_TRUE(M().StartWebDownload(L"https://kovrano.test/emoji/5/emojione_low_5.zip", (folder + L"s").c_str(), 1, id, 0, 0));
    M().SetUISink(nullptr);
    timers.Advance(100);
    EXPECT_TRUE(sink.events.empty());
    EXPECT_EQ(M().PendingWebDownloads(), 0u);
}

TEST_F(HostWebDownload, TheCrawlerAnswersCrawlsCachesLinksAndWritesAssets) {
    HostLinkCrawler& crawler = env.App().Crawler();
    ASSERT_EQ(env.App().GetLinkCrawler(), &crawler);
    CrawlerSink callback;
    crawler.SetCallback(&callback);
    ns_im_crawler::CrawlRecord site;
    site.url = L"https://kovrano.test/blog";
    site.title = L"Blog";
    site.firstAsset = L"https://kovrano.test/blog.png";
    site.secondAsset = L"NULL";
    crawler.sites[L"https://kovrano.test/blog"] = site;
    crawler.assetFiles[L"https://kovrano.test/blog.png"] = fixture;

    ns_im_crawler::CrawlRecord record;
    EXPECT_FALSE(crawler.GetCachedRecord(L"https://kovrano.test/blog", record));
    ns_im_crawler::CrawlRequest request{L"s1", L"m1", {L"https://kovrano.test/blog", L"https://unknown.test/"}};
    Text crawlId;
    ASSERT_TRUE(crawler.StartCrawl(request, crawlId));
    timers.Advance(crawler.delayMs);
    EXPECT_EQ(callback.events, (std::vector<std::string>{"crawled:" + N(crawlId) +
                                                         ":https://kovrano.test/blog|https://kovrano.test/blog.png|NULL"
                                                         ":https://unknown.test/|NULL|NULL"}));
    ASSERT_TRUE(crawler.GetCachedRecord(L"https://kovrano.test/blog", record));
    EXPECT_EQ(N(record.title), "Blog");

    Text assetId;
    const std::wstring path = folder + L"asset";
    ASSERT_TRUE(crawler.DownloadFirstAsset(record, path.c_str(), assetId));
    EXPECT_FALSE(crawler.DownloadSecondAsset(ns_im_crawler::CrawlRecord(), path.c_str(), assetId));
    timers.Advance(crawler.delayMs);
    EXPECT_EQ(callback.events.back(), "first:" + N(assetId));
    EXPECT_EQ(Read(path), "PK fixture bytes");

    // Unregistered: the answers go nowhere.
    crawler.SetCallback(nullptr);
    ASSERT_TRUE(crawler.StartCrawl(request, crawlId));
    timers.Advance(crawler.delayMs);
    EXPECT_EQ(callback.events.size(), 2u);
    env.App().SetServiceAvailable(HostService::LinkCrawler, false);
    EXPECT_EQ(env.App().GetLinkCrawler(), nullptr);
}

}  // namespace
