// The stand-in's sticker service (the sample's twelve stickers, downloads,
// uploads, late arrivals) and the GIF service behind the messenger (the
// trending list, searches, cancelled downloads, previews copied in).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFileName.h"
#include "Cmm/CmmTestTimers.h"
#include "host/HostEnvironment.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerRecords.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
std::string N8(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

// What the sticker service tells its callback, as "event args".
class StickerEvents : public ns_qumo_messager::PrivateStickerUICallBack {
public:
    void OnStickerAdded(int32_t, int32_t, const ns_qumo_messager::StickerRecord& r) override {
        events.push_back("added " + N8(r.id));
    }
    void OnStickerAddResult(int32_t result, int32_t, const ns_qumo_messager::StickerRecord& r) override {
        events.push_back("add-result " + std::to_string(result) + " " + N8(r.id));
    }
    void OnStickerMessageSent(int32_t, int32_t, const std::pair<Text, Text>&) override {}
    void OnStickerListChanged() override { events.push_back("list-changed"); }
    void OnStickerDownloaded(const Text& request, int32_t result) override {
        events.push_back("downloaded " + N8(request) + " " + std::to_string(result));
    }
    void OnStickerMessageUpdated(const Text&, const Text&) override {}
    std::vector<std::string> events;
};

// The GIF list answers (214, 212) as the module hears them.
class GifLists : public ns_qumo_messager::IQumoMessengerUI {
public:
    void OnEmojiValueA(int32_t a) override { numbers.push_back(a); }
    void OnEmojiValueB(INT_PTR a) override { answers.push_back(*reinterpret_cast<const GiphySearchResult*>(a)); }
    void OnEmojiValueC(INT_PTR a) override { downloads.push_back(*reinterpret_cast<const GiphyDownloadEvent*>(a)); }
    std::vector<int> numbers;
    std::vector<GiphySearchResult> answers;
    std::vector<GiphyDownloadEvent> downloads;
};

class HostStickersGifs : public ::testing::Test {
protected:
    HostStickersGifs() : env(HostSampleData::Shipped(0)) {}
    HostStickerService& S() { return env.App().Stickers(); }
    HostMessenger& M() { return env.App().Messenger(); }
    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env;
};

TEST_F(HostStickersGifs, TheSampleHoldsTwelveStickersALocalOneAndOneStillArriving) {
    const std::vector<ns_qumo_messager::StickerRecord> stickers = S().GetStickers();
    ASSERT_EQ(stickers.size(), 12u);
    EXPECT_EQ(stickers[0].kind, 1);
    EXPECT_TRUE(Cmm::CFileName(stickers[0].path).IsExists());
    IHVFileObjectProvider& files = env.App().FileObjects();
    void* kept = files.GetFileObject(L"sticker-file-02");
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(files.GetFileObjectState(kept), 1);
    EXPECT_TRUE(Cmm::CFileName(files.GetFileObjectLocalPath(kept)).IsExists());
    EXPECT_EQ(N8(files.GetFileObjectTypeSuffix(kept)), "gif");
    files.ReleaseFileObject(kept);
    void* arriving = files.GetFileObject(L"sticker-file-12");
    ASSERT_NE(arriving, nullptr);
    EXPECT_EQ(files.IsFileObjectDownloading(arriving), 1);
    EXPECT_EQ(files.GetFileObjectState(arriving), 0);
    // It arrives a while after a callback is set, and the list is told.
    StickerEvents events;
    S().SetStickerUICallback(&events);
    timers.Advance(2999);
    EXPECT_TRUE(events.events.empty());
    timers.Advance(1);
    EXPECT_EQ(events.events, (std::vector<std::string>{"list-changed"}));
    EXPECT_EQ(files.GetFileObjectState(arriving), 1);
    EXPECT_EQ(files.IsFileObjectDownloading(arriving), 0);
    EXPECT_TRUE(Cmm::CFileName(files.GetFileObjectLocalPath(arriving)).IsExists());
    files.ReleaseFileObject(arriving);
    S().SetStickerUICallback(nullptr);
}

TEST_F(HostStickersGifs, DownloadsAndUploadsAnswerLaterAndUnknownStickersStartNothing) {
    StickerEvents events;
    S().SetStickerUICallback(&events);
    S().lateArrivalMs = 100000;
    wchar_t temp[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, temp);
    const std::wstring target = std::wstring(temp) + L"vq-host-sticker-copy.gif";
    ::DeleteFileW(target.c_str());
    ns_qumo_messager::StickerRecord record;
    record.id = L"sticker-file-03";
    const Text request = S().DownloadSticker(record, target.c_str());
    ASSERT_FALSE(request.IsEmpty());
    record.id = L"no-such-sticker";
    EXPECT_TRUE(S().DownloadSticker(record, target.c_str()).IsEmpty());
    EXPECT_EQ(S().UploadSticker(L"C:\\nowhere\\missing.png"), 0);
    std::vector<ns_qumo_messager::StickerRecord> stickers = S().GetStickers();
    EXPECT_EQ(S().UploadSticker(stickers[0].path), 1);
    timers.Advance(200);
    ASSERT_EQ(events.events.size(), 2u);
    EXPECT_EQ(events.events[0], "downloaded " + N8(request) + " 0");
    EXPECT_EQ(events.events[1], "add-result 0 sticker-upload-2");
    EXPECT_TRUE(Cmm::CFileName(target.c_str()).IsExists());
    EXPECT_EQ(S().GetStickers().size(), 13u);
    // A scripted failure writes nothing and says so.
    S().downloadResult = 5;
    ::DeleteFileW(target.c_str());
    record.id = L"sticker-file-04";
    const Text failed = S().DownloadSticker(record, target.c_str());
    timers.Advance(200);
    EXPECT_EQ(events.events.back(), "downloaded " + N8(failed) + " 5");
    EXPECT_FALSE(Cmm::CFileName(target.c_str()).IsExists());
    S().DeleteSticker(stickers[1]);
    EXPECT_EQ(S().GetStickers().size(), 12u);
    S().SetStickerUICallback(nullptr);
}

TEST_F(HostStickersGifs, TheTrendingListAndSearchesAnswerWithTheirRequestAndKeyword) {
    GifLists sink;
    M().SetUISink(&sink);
    std::vector<Text> cached;
    EXPECT_NE(M().GetCachedTrendingGiphy(cached), 0);
    HostGiphyQuery query;
    query.kind = 2;
    query.limit = 8;
    Text trending, search, retry;
    ASSERT_TRUE(M().RequestGiphy(query, trending));
    query.kind = 1;
    query.keyword = L"CAT";
    ASSERT_TRUE(M().RequestGiphy(query, search));
    query.kind = 0;
    EXPECT_FALSE(M().RequestGiphy(query, retry));
    timers.Advance(200);
    ASSERT_EQ(sink.answers.size(), 2u);
    EXPECT_EQ(sink.answers[0].request, trending);
    EXPECT_EQ(sink.answers[0].giphyIds.size(), 30u);
    EXPECT_EQ(sink.numbers, (std::vector<int>{0}));
    EXPECT_EQ(sink.answers[1].request, search);
    EXPECT_EQ(N8(sink.answers[1].query), "CAT");
    EXPECT_EQ(sink.answers[1].giphyIds, (std::vector<Text>{L"https://giphy.kovrano.test/g/party-cat"}));
    EXPECT_EQ(M().GetCachedTrendingGiphy(cached), 0);
    EXPECT_EQ(cached.size(), 30u);
    M().SetUISink(nullptr);
}

TEST_F(HostStickersGifs, APreviewIsCopiedInFromItsSourceAndACancelledDownloadAnswersNothing) {
    GifLists sink;
    M().SetUISink(&sink);
    const Text bye = L"https://giphy.kovrano.test/g/bye";
    for (HostGiphyInfo& g : M().Data().giphy)
        if (g.url == bye) g.previewPath = L"";
    EXPECT_EQ(M().IsGiphyDownloaded(bye, 0), 0);
    HostGiphyInfo info;
    ASSERT_TRUE(M().GetGiphyInfo(bye, info));
    HostGiphyRequest request;
    request.id = bye;
    request.textB = L"session-1";
    request.url = info.previewUrl;
    Text first, second;
    ASSERT_TRUE(M().DownloadGiphy(request, first));
    request.url = info.fullUrl;
    ASSERT_TRUE(M().DownloadGiphy(request, second));
    M().CancelGiphyDownload(second);
    timers.Advance(200);
    ASSERT_EQ(sink.downloads.size(), 1u);
    EXPECT_EQ(sink.downloads[0].request, first);
    EXPECT_EQ(sink.downloads[0].result, 0);
    EXPECT_EQ(N8(sink.downloads[0].sessionId), "session-1");
    EXPECT_EQ(M().IsGiphyDownloaded(bye, 0), 1);
    EXPECT_EQ(M().IsGiphyDownloaded(bye, 1), 0);
    M().SetUISink(nullptr);
}

}  // namespace
