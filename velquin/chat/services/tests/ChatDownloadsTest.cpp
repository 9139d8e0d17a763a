// Downloads by URL and link previews against the host stand-in: one
// download per URL for every waiter, the host's web-download events, the
// crawler's answers, clearing at uninitialisation, and answers that come
// for unknown ids or after sign-out.
#include "ChatTestSupport.h"

#include <string>
#include <vector>

#include "TestPaths.h"
#include "chat/services/CChatFileTransferManager.h"
#include "host/HostMessenger.h"

using namespace chatui;

namespace {

using Text = Cmm::CStringT<wchar_t>;

const wchar_t kPackage[] = L"https://kovrano.test/emoji/5/emojione_low_5.zip";
const wchar_t kBlog[] = L"https://kovrano.test/blog";
const wchar_t kBlogImage[] = L"https://kovrano.test/blog.png";

// What one waiter hears: "path|p1,p2,p3,finished,result|id".
struct Waiter {
    std::vector<std::string> heard;
    static void Hear(void* context, const Text& path, const DownloadInfo& i, const Text& url, const Text& id) {
        auto* self = static_cast<Waiter*>(context);
        self->lastPath = path;
        self->lastUrl = url;
        self->heard.push_back(std::to_string(i.progress1) + "," + std::to_string(i.progress2) + "," +
                              std::to_string(i.progress3) + "," + std::to_string(i.finished) + "," +
                              std::to_string(i.result) + "|" + N(id));
    }
    Text lastPath, lastUrl;
};

// What a preview waiter hears: "kind,complete".
struct PreviewWaiter {
    std::vector<std::string> heard;
    static void Hear(const Text& url, int kind, void* context, int complete) {
        static_cast<PreviewWaiter*>(context)->heard.push_back(N(url) + ":" + std::to_string(kind) + "," +
                                                             std::to_string(complete));
    }
};

bool Exists(const Text& path) { return !path.IsEmpty() && ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The user's folder lives in the Wine prefix and outlasts a test program, so
// files an interrupted run left in the download folder are removed first:
// each test starts from an empty one.
void EmptyFolder(const Text& folder) {
    if (folder.IsEmpty()) return;
    WIN32_FIND_DATAW found;
    const std::wstring base = folder.c_str();
    HANDLE find = ::FindFirstFileW((base + L"\\*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE) return;
    do {
        if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ::DeleteFileW((base + L"\\" + found.cFileName).c_str());
    } while (::FindNextFileW(find, &found));
    ::FindClose(find);
}

std::string Read(const Text& path) {
    std::string bytes;
    return vqtest::ReadFileBytes(path.c_str(), &bytes) ? bytes : "(none)";
}

class ChatDownloadsTest : public ChatModuleTest {
protected:
    void SetUp() override {
        ChatModuleTest::SetUp();
        SignIn();
        EmptyFolder(CDownloadFileByUrlMgr::GetDownloadFolder(false));
        folder = vqtest::MakeTempDir(L"chatdl");
        fixture = folder + L"package.zip";
        ASSERT_TRUE(vqtest::WriteFileBytes(fixture, "emoji package bytes"));
        M().chat.webFiles[kPackage] = fixture;
        transfers = GetChatFileTransferManager();
        ASSERT_NE(transfers, nullptr);
        env.Log().Clear();
    }
    void TearDown() override {
        if (transfers) transfers->downloads.ClearAll();
        ChatModuleTest::TearDown();
    }
    HostMessenger& M() { return env.App().Messenger(); }
    CDownloadFileByUrlMgr& D() { return transfers->downloads; }
    CLinkPreviewDownloadMgr& P() { return transfers->linkPreviews; }
    HostLinkCrawler& Crawler() { return env.App().Crawler(); }
    Text Request(Waiter& w, Text& id, int force = 0, const Text& path = Text()) {
        return D().RequestDownload(id, kPackage, &Waiter::Hear, &w, 0, force, path, 0);
    }
    // The host's events fall due.
    void Answer() { timers.Advance(100); }

    std::wstring folder, fixture;
    CChatFileTransferManager* transfers = nullptr;
};

TEST_F(ChatDownloadsTest, TwoWaitersShareOneDownloadAndACompletedFileIsHandedOutAtOnce) {
    Waiter a, b, c;
    Text idA, idB, idC;
    EXPECT_TRUE(Request(a, idA).IsEmpty());
    EXPECT_TRUE(Request(b, idB).IsEmpty());
    EXPECT_EQ(N(idA), "web-download-1");
    EXPECT_EQ(idB, idA);
    EXPECT_EQ(env.Log().Count("Messenger.StartWebDownload"), 1);
    const Text temp = CDownloadFileByUrlMgr::GetDownloadFolder(false);
    ASSERT_FALSE(temp.IsEmpty());
    EXPECT_EQ(N(temp).substr(N(temp).size() - 5), "\\Temp");

    Answer();
    const std::vector<std::string> told{"100,19,19,0,0|web-download-1", "100,0,0,1,0|web-download-1"};
    EXPECT_EQ(a.heard, told);
    EXPECT_EQ(b.heard, told);
    EXPECT_EQ(N(a.lastUrl), N(kPackage));
    EXPECT_EQ(a.lastPath.Find(temp.c_str()), a.lastPath.c_str());
    EXPECT_EQ(Read(a.lastPath), "emoji package bytes");
    EXPECT_EQ(D().RunningCount(), 0u);

    // Complete: the path at once, nobody registered, nothing started.
    EXPECT_EQ(Request(c, idC), a.lastPath);
    EXPECT_TRUE(c.heard.empty());
    EXPECT_EQ(env.Log().Count("Messenger.StartWebDownload"), 1);

    // Forced: the old file goes and the URL downloads again.
    EXPECT_TRUE(Request(c, idC, 1).IsEmpty());
    EXPECT_FALSE(Exists(a.lastPath));
    EXPECT_EQ(env.Log().Count("Messenger.StartWebDownload"), 2);
    Answer();
    EXPECT_EQ(c.heard.back(), "100,0,0,1,0|web-download-2");
    EXPECT_EQ(Read(c.lastPath), "emoji package bytes");
}

TEST_F(ChatDownloadsTest, EndsOtherThanSuccessTellTheWaitersAndTheNextRequestStartsOver) {
    struct Case {
        const char* name;
        std::function<void(HostMessenger&)> script;
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"result 7", [](HostMessenger& m) { m.chat.webDownloadResult = 7; }, {"100,0,0,0,0|", "100,0,0,1,7|"}},
        {"failed", [](HostMessenger& m) { m.chat.webFiles.clear(); }, {"0,0,0,1,-1|"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        D().ClearAll();
        M().chat.webFiles[kPackage] = fixture;
        M().chat.webDownloadResult = 0;
        c.script(M());
        Waiter w;
        Text id;
        EXPECT_TRUE(Request(w, id).IsEmpty());
        Answer();
        ASSERT_EQ(w.heard.size(), c.heard.size());
        for (size_t i = 0; i < c.heard.size(); ++i) EXPECT_EQ(w.heard[i], c.heard[i] + N(id));
        // Not done, no path: the next request downloads again.
        const int started = env.Log().Count("Messenger.StartWebDownload");
        EXPECT_TRUE(Request(w, id).IsEmpty());
        EXPECT_EQ(env.Log().Count("Messenger.StartWebDownload"), started + 1);
    }
}

TEST_F(ChatDownloadsTest, RefusedStartsCancelsAndEventsForUnknownIdsChangeNothing) {
    Waiter w;
    Text id;
    M().chat.webDownloadAnswer = false;
    EXPECT_TRUE(Request(w, id).IsEmpty());
    EXPECT_TRUE(id.IsEmpty());
    EXPECT_TRUE(D().HasEntry(kPackage));  // registered, with no request and no waiter
    Answer();
    EXPECT_TRUE(w.heard.empty());

    M().chat.webDownloadAnswer = true;
    ASSERT_TRUE(Request(w, id).IsEmpty());
    D().OnDownloadProgress(L"web-download-99", 50, 1, 2);
    D().OnDownloadFinished(L"web-download-99", 0);
    D().OnDownloadFailed(L"");
    EXPECT_TRUE(w.heard.empty());

    // A cancel the messenger refuses leaves the download running.
    M().chat.webCancelRefused = true;
    EXPECT_EQ(D().CancelDownload(id), 0);
    EXPECT_EQ(D().RunningCount(), 1u);
    M().chat.webCancelRefused = false;
    EXPECT_EQ(D().CancelDownload(id), 1);
    EXPECT_FALSE(D().HasEntry(kPackage));
    Answer();
    EXPECT_TRUE(w.heard.empty());

    // A waiter that went away hears nothing; the others still do.
    Waiter gone, stays;
    Text second;
    ASSERT_TRUE(Request(gone, second).IsEmpty());
    ASSERT_TRUE(Request(stays, second).IsEmpty());
    D().RemoveCallback(second, &Waiter::Hear, &gone);
    Answer();
    EXPECT_TRUE(gone.heard.empty());
    EXPECT_EQ(stays.heard.size(), 2u);
}

TEST_F(ChatDownloadsTest, ClearingDeletesOnlyTheFilesTheManagerMadeInItsTempFolder) {
    Waiter own, given;
    Text id;
    ASSERT_TRUE(Request(own, id).IsEmpty());
    Answer();
    const Text ownFile = own.lastPath;
    ASSERT_TRUE(Exists(ownFile));
    // A caller's own path, and a file some other part put in "Temp".
    const Text givenPath = (folder + L"kept.zip").c_str();
    ASSERT_TRUE(D().RequestDownload(id, L"https://kovrano.test/other.zip", &Waiter::Hear, &given, 0, 0, givenPath, 0).IsEmpty());
    M().chat.webFiles[L"https://kovrano.test/other.zip"] = fixture;
    Answer();
    ASSERT_TRUE(Exists(givenPath));
    const Text temp = CDownloadFileByUrlMgr::GetDownloadFolder(false);
    const Text stranger = temp + L"\\stranger.txt";
    ASSERT_TRUE(vqtest::WriteFileBytes(stranger.c_str(), "not ours"));

    // The module's uninitialisation (ModuleUninit) clears the manager.
    CNotificationCenter::GetInstance().Send(NotifyCode::ModuleUninit, 0, 0);
    EXPECT_FALSE(D().HasEntry(kPackage));
    EXPECT_FALSE(Exists(ownFile));
    EXPECT_TRUE(Exists(givenPath));
    EXPECT_EQ(Read(stranger), "not ours");

    // With nothing else left, the folder goes too.
    ::DeleteFileW(stranger.c_str());
    ASSERT_TRUE(Request(own, id).IsEmpty());
    Answer();
    D().ClearAll();
    EXPECT_FALSE(Exists(temp));

    // A forced download of a caller's file leaves that file alone.
    ASSERT_TRUE(D().RequestDownload(id, L"https://kovrano.test/other.zip", &Waiter::Hear, &given, 0, 0, givenPath, 0).IsEmpty());
    Answer();
    ASSERT_TRUE(D().RequestDownload(id, L"https://kovrano.test/other.zip", &Waiter::Hear, &given, 0, 1, givenPath, 0).IsEmpty());
    EXPECT_TRUE(Exists(givenPath));
}

TEST_F(ChatDownloadsTest, ClearingAlsoDeletesWhatFailedCancelledAndRunningDownloadsLeftInTemp) {
    // The host writes into the target as it downloads: a partial file stays
    // behind a failed or cancelled download.
    auto partial = [this](int nth) {
        const std::wstring args = env.Log().ArgsOf("Messenger.StartWebDownload", nth);
        const size_t from = args.find(L',') + 1;
        const Text target = args.substr(from, args.find(L',', from) - from).c_str();
        EXPECT_TRUE(vqtest::WriteFileBytes(target.c_str(), "part"));
        return target;
    };
    Waiter w;
    Text id;
    ASSERT_TRUE(Request(w, id).IsEmpty());
    const Text cancelled = partial(0);
    EXPECT_EQ(D().CancelDownload(id), 1);
    EXPECT_TRUE(Exists(cancelled));  // a cancel keeps the partial file

    M().chat.webDownloadResult = 7;
    ASSERT_TRUE(Request(w, id).IsEmpty());
    const Text failed = partial(1);
    Answer();
    EXPECT_EQ(w.heard.back(), "100,0,0,1,7|" + N(id));
    ASSERT_TRUE(Exists(failed));

    M().chat.webDownloadResult = 0;
    ASSERT_TRUE(D().RequestDownload(id, L"https://kovrano.test/running.zip", &Waiter::Hear, &w, 0, 0, Text(), 0).IsEmpty());
    const Text running = partial(2);

    const Text temp = CDownloadFileByUrlMgr::GetDownloadFolder(false);
    const size_t told = w.heard.size();
    D().ClearAll();
    EXPECT_FALSE(Exists(cancelled));
    EXPECT_FALSE(Exists(failed));
    EXPECT_FALSE(Exists(running));
    EXPECT_FALSE(Exists(temp));
    // The running download's end now finds nobody.
    Answer();
    EXPECT_EQ(w.heard.size(), told);
}

TEST_F(ChatDownloadsTest, DownloadsEndingAfterSignOutReachNobody) {
    Waiter w;
    Text id;
    ASSERT_TRUE(Request(w, id).IsEmpty());
    SignOut();
    EXPECT_FALSE(D().HasEntry(kPackage));
    Answer();
    EXPECT_TRUE(w.heard.empty());
    // An event that arrives anyway finds no entry.
    D().OnDownloadFinished(id, 0);
    EXPECT_TRUE(w.heard.empty());
}

class LinkPreviewTest : public ChatDownloadsTest {
protected:
    void SetUp() override {
        ChatDownloadsTest::SetUp();
        ns_im_crawler::CrawlRecord blog;
        blog.url = kBlog;
        blog.title = L"Blog";
        blog.firstAsset = kBlogImage;
        blog.secondAsset = L"null";
        Crawler().sites[kBlog] = blog;
        Crawler().assetFiles[kBlogImage] = fixture;
    }
};

TEST_F(LinkPreviewTest, TheManagerIsTheCrawlersCallbackWhileSignedIn) {
    EXPECT_EQ(Crawler().Callback(), &P());
    SignOut();
    EXPECT_EQ(Crawler().Callback(), nullptr);
    SignIn();
    EXPECT_EQ(Crawler().Callback(), &P());
}

TEST_F(LinkPreviewTest, CrawlerAnswersAfterSignOutStartNothing) {
    ns_im_crawler::CrawlRecord record;
    EXPECT_EQ(P().RequestLinkPreview(record, kBen, L"m1", kBlog, 1, 0, this), 1);
    EXPECT_EQ(env.Log().Count("Crawler.StartCrawl"), 1);
    SignOut();
    EXPECT_FALSE(P().HasEntry(kBlog));
    // The crawl's answer arrives anyway: no asset download, no entry.
    ns_im_crawler::CrawlResult late;
    late.records.push_back(Crawler().sites[kBlog]);
    P().OnLinkCrawled(late);
    P().OnFirstAssetDownloaded(0, L"asset-1");
    EXPECT_EQ(env.Log().Count("Crawler.DownloadFirstAsset"), 0);
    EXPECT_FALSE(P().HasEntry(kBlog));
    // Signed in again, the link is crawled afresh.
    SignIn();
    EXPECT_EQ(P().RequestLinkPreview(record, kBen, L"m1", kBlog, 1, 0, this), 1);
    EXPECT_EQ(env.Log().Count("Crawler.StartCrawl"), 2);
}

TEST_F(LinkPreviewTest, AnUncachedLinkIsCrawledOnceThenItsImageFetchedIntoLinkPreview) {
    ns_im_crawler::CrawlRecord record;
    EXPECT_EQ(P().RequestLinkPreview(record, kBen, L"m1", kBlog, 1, 0, this), 1);
    EXPECT_EQ(P().RequestLinkPreview(record, kBen, L"m2", kBlog, 1, 0, this), 1);
    EXPECT_EQ(env.Log().Count("Crawler.StartCrawl"), 1);
    EXPECT_EQ(N(env.Log().ArgsOf("Crawler.StartCrawl").c_str()), N(kBen) + ",m1," + N(kBlog));

    timers.Advance(Crawler().delayMs);  // the crawl answers
    ASSERT_EQ(env.Log().Count("Crawler.DownloadFirstAsset"), 1);
    EXPECT_EQ(env.Log().Count("Crawler.DownloadSecondAsset"), 0);  // "null"
    const std::string args = N(env.Log().ArgsOf("Crawler.DownloadFirstAsset").c_str());
    const std::string folderName = N(CLinkPreviewDownloadMgr::GetLinkPreviewFolder());
    EXPECT_EQ(args.find(N(kBlogImage) + "," + folderName + "\\{"), 0u) << args;
    EXPECT_TRUE(P().HasEntry(kBlog));

    timers.Advance(Crawler().delayMs);  // the image arrives
    EXPECT_FALSE(P().HasEntry(kBlog));
    const std::wstring wide = env.Log().ArgsOf("Crawler.DownloadFirstAsset");
    EXPECT_EQ(Read(wide.substr(wide.find(L',') + 1).c_str()), "emoji package bytes");

    // Cached now: ready at once, handed back for the message when asked.
    ns_im_crawler::CrawlRecord cached;
    Crawler().sites[kBlog].firstAsset = L"NULL";
    EXPECT_EQ(P().RequestLinkPreview(cached, kBen, L"m3", kBlog, 1, 1, this), 0);
    EXPECT_EQ(N(cached.title), "Blog");
    EXPECT_EQ(N(env.Log().ArgsOf("Crawler.HandBackRecords").c_str()), N(kBen) + ",m3," + N(kBlog) + "," + N(kBen));
    EXPECT_FALSE(P().HasEntry(kBlog));
}

TEST_F(LinkPreviewTest, AssetWaitersHearEachPartAndCompletionOnce) {
    PreviewWaiter waiter;
    ns_im_crawler::CrawlRecord both = Crawler().sites[kBlog];
    both.secondAsset = L"https://kovrano.test/favicon.ico";
    EXPECT_EQ(P().DownloadAssets(kBlog, both, &PreviewWaiter::Hear, &waiter), 1);
    EXPECT_EQ(env.Log().Count("Crawler.DownloadFirstAsset"), 1);
    EXPECT_EQ(env.Log().Count("Crawler.DownloadSecondAsset"), 1);
    timers.Advance(Crawler().delayMs);
    EXPECT_EQ(waiter.heard, (std::vector<std::string>{N(kBlog) + ":1,0", N(kBlog) + ":2,1"}));
    EXPECT_FALSE(P().HasEntry(kBlog));

    // An asset the crawler will not fetch counts as done.
    Crawler().assetAnswer = false;
    waiter.heard.clear();
    EXPECT_EQ(P().DownloadAssets(kBlog, both, &PreviewWaiter::Hear, &waiter), 0);
    // "NULL" both ways, no entry: complete with nothing to fetch.
    ns_im_crawler::CrawlRecord none;
    none.firstAsset = L"NULL";
    none.secondAsset = L"";
    EXPECT_EQ(P().DownloadAssets(L"https://x.test/", none, &PreviewWaiter::Hear, &waiter), 0);
    EXPECT_TRUE(waiter.heard.empty());
}

TEST_F(LinkPreviewTest, ALinkWithoutAssetsCompletesOnTheCrawlAndStrayAnswersAreIgnored) {
    ns_im_crawler::CrawlRecord record;
    EXPECT_EQ(P().RequestLinkPreview(record, kBen, L"m1", L"https://plain.test/", 1, 0, this), 1);
    timers.Advance(Crawler().delayMs);
    EXPECT_FALSE(P().HasEntry(L"https://plain.test/"));
    EXPECT_EQ(env.Log().Count("Crawler.DownloadFirstAsset"), 0);

    // Without fetch nothing is crawled; the waiter stays.
    EXPECT_EQ(P().RequestLinkPreview(record, kBen, L"m1", L"https://later.test/", 0, 0, this), 1);
    EXPECT_EQ(env.Log().Count("Crawler.StartCrawl"), 1);
    P().RemoveWaiter(L"https://later.test/", this);
    ns_im_crawler::CrawlResult stray;
    stray.records.push_back(record);
    stray.records.back().url = L"https://unknown.test/";
    P().OnLinkCrawled(stray);
    P().OnFirstAssetDownloaded(0, L"asset-99");
    P().OnSecondAssetDownloaded(0, L"");
    EXPECT_TRUE(P().HasEntry(L"https://later.test/"));

    env.App().SetServiceAvailable(HostService::LinkCrawler, false);
    EXPECT_EQ(P().RequestLinkPreview(record, kBen, L"m1", kBlog, 1, 0, this), 2);
    EXPECT_EQ(P().DownloadAssets(kBlog, Crawler().sites[kBlog], nullptr, nullptr), 2);
}

}  // namespace
