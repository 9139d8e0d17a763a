// Downloads of shared files: the file service raises the running
// transfer's events on its event timer, ends with the done event, leaves the
// file at the chosen path, and stops when the download is cancelled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTestTimers.h"
#include "TestPaths.h"
#include "host/HostEnvironment.h"
#include "sinks/IQumoMessengerUI.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

std::string N(const Text& text) { return Cmm::W2UTF8(text).c_str(); }

// The transfer events as the module hears them: "kind:request:file:value".
class TransferSink : public ns_qumo_messager::IQumoMessengerUI {
public:
    void OnChatActionKind0(const Text& request, const Text& file, int32_t percent, int32_t, int32_t) override {
        events.push_back("0:" + N(request) + ":" + N(file) + ":" + std::to_string(percent));
    }
    void OnChatActionKind10(const Text& request, const Text& file, int32_t code) override {
        events.push_back("10:" + N(request) + ":" + N(file) + ":" + std::to_string(code));
    }
    std::vector<std::string> events;
};

class HostSharedFileDownload : public ::testing::Test {
protected:
    HostSharedFileDownload() : env(Sample()) {}
    void SetUp() override {
        folder = vqtest::MakeTempDir(L"shared-download");
        ASSERT_TRUE(vqtest::WriteFileBytes(folder + L"own.txt", "own copy"));
        Files().AddFile(L"copy", (folder + L"own.txt").c_str());
        Files().SetFileDetails(L"copy", 0, 0, L"own.txt");
        env.App().Messenger().SetUISink(&sink);
    }
    void TearDown() override { env.App().Messenger().SetUISink(nullptr); }
    static HostSampleData Sample() {
        HostSampleData d;
        EXPECT_TRUE(d.LoadFromText(R"({"user": {"jid": "me@x"},
            "fileObjects": [{"id": "plan", "path": "C:\\nowhere\\plan.pdf", "name": "plan.pdf", "state": 0}]})",
                                   0));
        return d;
    }
    HostFileObjectProvider& Files() { return env.App().FileObjects(); }
    std::string Read(const std::wstring& path) {
        std::string bytes;
        return vqtest::ReadFileBytes(path, &bytes) ? bytes : "(none)";
    }
    void Run(unsigned ms) { timers.Advance(ms); }

    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
    HostEnvironment env;
    TransferSink sink;
    std::wstring folder;
};

TEST_F(HostSharedFileDownload, StepsEndWithTheFileAtThePath) {
    struct Case {
        const wchar_t* id;
        std::string content;  // what the path holds afterwards
    } cases[] = {{L"copy", "own copy"}, {L"plan", ""}};
    for (const Case& c : cases) {
        sink.events.clear();
        const std::wstring target = folder + L"saved-" + c.id;
        Text request;
        ASSERT_EQ(Files().DownloadFile(c.id, target.c_str(), request), 1);
        const std::string r = N(request) + ":" + N(c.id);
        EXPECT_EQ(Files().RunningTransfers(), 1u);
        Run(600);
        EXPECT_EQ(sink.events, (std::vector<std::string>{"0:" + r + ":25", "0:" + r + ":50", "0:" + r + ":75",
                                                         "0:" + r + ":100", "10:" + r + ":0"}));
        EXPECT_EQ(Read(target), c.content);
        void* file = Files().GetFileObject(c.id);
        EXPECT_EQ(Files().GetFileObjectLocalPath(file), Text(target.c_str()));
        EXPECT_EQ(Files().GetFileObjectState(file), 1);
        Files().ReleaseFileObject(file);
        EXPECT_EQ(Files().RunningTransfers(), 0u);
    }
}

TEST_F(HostSharedFileDownload, CancelStopsTheEventsAndFailuresLeaveNoFile) {
    Text request;
    const std::wstring target = folder + L"cancelled.pdf";
    ASSERT_EQ(Files().DownloadFile(L"plan", target.c_str(), request), 1);
    Run(100);
    EXPECT_EQ(Files().CancelFileRequest(L"another", L"plan"), 0);
    EXPECT_EQ(Files().CancelFileRequest(request, L"plan"), 1);
    EXPECT_EQ(Files().CancelFileRequest(request, L"plan"), 0);
    Run(1000);
    EXPECT_EQ(sink.events, (std::vector<std::string>{"0:" + N(request) + ":plan:25"}));
    EXPECT_EQ(Read(target), "(none)");

    // The script's failure, and a file the host forgot meanwhile.
    sink.events.clear();
    env.App().Messenger().ScriptTransferSteps({{100}, 50, 5003});
    ASSERT_EQ(Files().DownloadFile(L"plan", target.c_str(), request), 1);
    Run(200);
    EXPECT_EQ(sink.events.back(), "10:" + N(request) + ":plan:5003");
    env.App().Messenger().ScriptTransferSteps({{}, 50, 0});
    ASSERT_EQ(Files().DownloadFile(L"plan", target.c_str(), request), 1);
    Files().ForgetFileObject(L"plan");
    Run(100);
    EXPECT_EQ(sink.events.back(), "10:" + N(request) + ":plan:20");
    EXPECT_EQ(Read(target), "(none)");

    // An unknown file is taken but never runs.
    sink.events.clear();
    ASSERT_EQ(Files().DownloadFile(L"unknown", target.c_str(), request), 1);
    Run(1000);
    EXPECT_TRUE(sink.events.empty());
}

}  // namespace
