// The shipped sample's media: the files its "%HOSTDATA%" paths name are next
// to the program, the opened conversation holds every kind of media row
// over three days, and the crawler already holds a link's preview.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFileName.h"
#include "Cmm/CmmTestTimers.h"
#include "host/HostEnvironment.h"
#include "sinks/IQumoMessengerUI.h"
#include "sinks/MessengerRecords.h"

namespace {

std::string N(const Cmm::CStringT<wchar_t>& text) { return Cmm::W2UTF8(text).c_str(); }
bool Exists(const Cmm::CStringT<wchar_t>& path) { return !path.IsEmpty() && Cmm::CFileName(path).IsExists(); }
long FileSize(const Cmm::CStringT<wchar_t>& path) {
    FILE* f = _wfopen(path.c_str(), L"rb");
    if (!f) return -1;
    fseek(f, 0, SEEK_END);
    const long size = ftell(f);
    fclose(f);
    return size;
}

class HostSampleMedia : public ::testing::Test {
protected:
    HostSampleMedia() : env(HostSampleData::Shipped(0)) {}
    HostMessenger& M() { return env.App().Messenger(); }
    const ns_qumo_messager::qMessageInfo& Msg(const wchar_t* id) {
        return *M().MessageRecord(M().Data().openChat, id);
    }
    HostEnvironment env;
};

TEST_F(HostSampleMedia, FilesOnDiskAreThereAndFilesToFetchAreNot) {
    ASSERT_FALSE(M().Data().fixtureFolder.empty());
    struct Case {
        const wchar_t* id;
        bool onDisk;
    } cases[] = {{L"p-pdf", false}, {L"p-doc", true}, {L"p-photo", true}, {L"p-photo-fetch", false}, {L"p-voice", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(Cmm::W2UTF8(c.id).c_str());
        EXPECT_EQ(Exists(Msg(c.id).localPath), c.onDisk);
    }
    // What a fetch or download copies is shipped beside the others.
    for (const wchar_t* name : {L"notes.pdf", L"photo-fetch.jpg"})
        EXPECT_TRUE(Exists((M().Data().fixtureFolder + name).c_str()));
    EXPECT_EQ(N(Msg(L"p-voice").body), N(Msg(L"p-voice").localPath));
    HostGiphyInfo gif;
    ASSERT_TRUE(M().GetGiphyInfo(Msg(L"p-gif").giphyUrl, gif));
    EXPECT_TRUE(Exists(gif.previewPath));
    EXPECT_EQ(M().IsGiphyDownloaded(gif.url, 1), 0);
}

// The Giphy download event as the module hears it: "id:request:result".
class GiphySink : public ns_qumo_messager::IQumoMessengerUI {
public:
    void OnEmojiValueC(INT_PTR a) override {
        const auto* e = reinterpret_cast<const GiphyDownloadEvent*>(a);
        events.push_back(N(e->giphyId) + ":" + N(e->request) + ":" + std::to_string(e->result));
    }
    std::vector<std::string> events;
};

TEST(HostSampleMediaGiphy, ADownloadOfAGifOnDiskEndsWithItsFullImageAndOneWithNothingToServeFails) {
    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env(HostSampleData::Shipped(0));
    HostMessenger& m = env.App().Messenger();
    GiphySink sink;
    m.SetUISink(&sink);
    HostGiphyInfo gif;
    ASSERT_TRUE(m.GetGiphyInfo(L"https://giphy.kovrano.test/g/party", gif));
    HostGiphyRequest request;
    request.id = gif.url;
    request.url = gif.fullUrl;
    Cmm::CStringT<wchar_t> first, second;
    ASSERT_TRUE(m.DownloadGiphy(request, first));
    // A GIF whose preview is not on disk: nothing to serve.
    for (HostGiphyInfo& g : m.Data().giphy)
        if (g.url == L"https://giphy.kovrano.test/g/celebrate") g.previewPath = L"C:\\nowhere\\celebrate.gif";
    request.id = L"https://giphy.kovrano.test/g/celebrate";
    ASSERT_TRUE(m.DownloadGiphy(request, second));
    EXPECT_TRUE(sink.events.empty());
    timers.Advance(1000);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"https://giphy.kovrano.test/g/party:" + N(first) + ":0",
                                                     "https://giphy.kovrano.test/g/celebrate:" + N(second) + ":20"}));
    EXPECT_EQ(m.IsGiphyDownloaded(gif.url, 1), 1);
    ASSERT_TRUE(m.GetGiphyInfo(gif.url, gif));
    EXPECT_TRUE(Exists(gif.fullPath));
    m.SetUISink(nullptr);
}

// Three days from Dec 12 hold the lines, the deleted thread, the texts and
// the media; the newest message is the failed send.
TEST_F(HostSampleMedia, TheOpenChatShowsEveryKindOverThreeDays) {
    std::set<int> types;
    std::set<std::wstring> days;
    const ns_qumo_messager::qMessageInfo* last = nullptr;
    for (size_t i : M().SessionMessageIndexes(M().Data().openChat)) {
        const ns_qumo_messager::qMessageInfo& m = M().Data().messages[i];
        if (m.onServer) continue;
        types.insert(m.type);
        if (m.time >= 1765497600) days.insert(std::to_wstring(m.time / 86400));  // from Dec 12
        if (!last || m.time >= last->time) last = &m;
    }
    for (int type : {1, 2, 5, 10, 12, 50, 55, 70, 71}) EXPECT_EQ(types.count(type), 1u) << type;
    EXPECT_EQ(days.size(), 3u);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->state, 4);
    EXPECT_EQ(Msg(L"p-gone").threadDeleted, 1);
    EXPECT_EQ(N(Msg(L"p-gone-c1").threadParentId), "p-gone");
    EXPECT_NE(Msg(L"p-dial").body.Find(L"+1 555 0142"), nullptr);
}

TEST_F(HostSampleMedia, TheLinkPreviewIsHeldWithItsThumbnailAndTheE2EPictureIsLarge) {
    ns_im_crawler::CrawlRecord record;
    ASSERT_TRUE(env.App().Crawler().GetCachedRecord(L"https://kovrano.test/launch/notes", record));
    EXPECT_EQ(N(record.title), "Launch notes");
    EXPECT_TRUE(Exists(record.firstAssetPath));
    EXPECT_TRUE(Exists(record.secondAssetPath));
    EXPECT_GT(record.thumbnail.size(), 8u);
    EXPECT_EQ(record.thumbnail[1], 'P');  // PNG signature
    const ns_qumo_messager::qMessageInfo& e2e = *M().MessageRecord(L"ivan.petrov@chat.kovrano.test", L"p-e2e-photo");
    EXPECT_EQ(e2e.e2eState, 1);
    EXPECT_EQ(e2e.state, 4);
    ASSERT_TRUE(Exists(e2e.localPath));
    EXPECT_GT(FileSize(e2e.localPath), 15360);
}

// Text loaded alone keeps the media paths unresolved: those files are missing.
TEST(HostSampleMediaText, PathsStayUnresolvedWithoutAFile) {
    HostSampleData d;
    ASSERT_TRUE(d.LoadFromText(R"({"sessions": [{"id": "s", "messages": [
        {"id": "v", "from": "s", "type": 2, "body": "%HOSTDATA%\\voice.wav", "time": 1}]}]})", 0));
    EXPECT_TRUE(d.fixtureFolder.empty());
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(N(d.messages[0].body), "%HOSTDATA%\\voice.wav");
}

}  // namespace
