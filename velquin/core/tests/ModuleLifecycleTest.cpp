#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmAppContext.h"
#include "Cmm/HVMBMessages.h"
#include "Sendrel.h"
#include "TempFolder.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "host/HostEnvironment.h"
#include "host/HostModuleLoader.h"

// The real Velquin.dll driven by the in-memory host the way the host program
// drives it.

namespace {

class StoredLanguage {
public:
    explicit StoredLanguage(int language) {
        Cmm::GetAppContext()->WriteInt(L"com.client.langid", language, L"KovranoChat");
    }
    ~StoredLanguage() { Cmm::GetAppContext()->RemoveKey(L"com.client.langid", L"KovranoChat"); }
};

TEST(VelquinModule, ExportsTheThreeEntryPoints) {
    HMODULE module = LoadLibraryW((vqtest::ExeDir() + L"Velquin.dll").c_str());
    ASSERT_NE(module, nullptr) << GetLastError();
    for (const char* name : {"InitModule", "TermModule", "PsoInitModuleEx"}) {
        EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
    }
    using TermFn = int (*)(void*);
    auto term = reinterpret_cast<TermFn>(reinterpret_cast<void*>(GetProcAddress(module, "TermModule")));
    EXPECT_EQ(term(nullptr), -1);  // without InitModule: nothing to undo
    FreeLibrary(module);
}

TEST(VelquinModule, StartsAndStopsInTheHostsOrder) {
    HostEnvironment env;
    ASSERT_TRUE(env.Registered());
    StoredLanguage language(2052);
    HostModuleLoader loader;
    ASSERT_TRUE(loader.Load(vqtest::ExeDir() + L"Velquin.dll")) << loader.Error();
    ASSERT_TRUE(loader.Start()) << loader.Error();
    EXPECT_STREQ(loader.Client()->GetName(), "com.Hivora.module.PTUI");
    ASSERT_NE(loader.Provider(), nullptr);
    ASSERT_TRUE(loader.InitUI());

    HostCallLog& log = env.Log();
    // Registration order: sink, language, message filter, then the meeting process.
    const int sink = log.IndexOf("SetSink");
    const int lang = log.IndexOf("SetUILanguage");
    const int loop = log.IndexOf("GetMessageLoop");
    const int device = log.IndexOf("ConfMgr.SetDeviceSink");
    ASSERT_GE(sink, 0);
    EXPECT_LT(sink, lang);
    EXPECT_LT(lang, loop);
    EXPECT_LT(loop, device);
    EXPECT_NE(env.App().Sink(), nullptr);
    EXPECT_EQ(log.ArgsOf("SetUILanguage"), L"zh-CN");
    EXPECT_EQ(SendrelGetCurrentSet(), 179);  // the simplified-Chinese resource set
    EXPECT_EQ(env.Loop().GetFilterCount(), 1);
    // The after-init report told the host the region.
    EXPECT_EQ(log.ArgsOf("RegionOptions.SetInSpecialRegion"), L"0");

    EXPECT_EQ(loader.ShowWindow(SW_SHOW, 2), 1);  // mode 2 always reports success
    EXPECT_EQ(loader.Provider()->IsWindowVisible(1), 0);
    loader.Stop();
    EXPECT_EQ(env.Loop().GetFilterCount(), 0);  // the filter left with Uninit
    const std::vector<std::string> expected = {
        "LoadLibrary", "InitModule", HVMB_MSG_NOTIFY_CLIENT_REGISTRY, "Init", HVMB_MSG_NOTIFY_AFTER_INIT,
        "ShowWindow", HVMB_MSG_NOTIFY_BEFORE_TERM, "Uninit", HVMB_MSG_NOTIFY_CLIENT_UNREGISTRY, "TermModule"};
    EXPECT_EQ(loader.Steps(), expected);
    EXPECT_EQ(loader.MessageResults(), std::vector<int>(4, 0));
    EXPECT_EQ(loader.TermResult(), -1);
}

TEST(VelquinModule, MessagesWithoutNameOrWithBadBodiesAreRefused) {
    HostEnvironment env;
    HostModuleLoader loader;
    ASSERT_TRUE(loader.Load(vqtest::ExeDir() + L"Velquin.dll")) << loader.Error();
    ASSERT_TRUE(loader.Start()) << loader.Error();
    ASSERT_TRUE(loader.InitUI());
    Cmm::ICmmMessageQueueClient* client = loader.Client();
    env.Log().Clear();
    EXPECT_EQ(client->OnMessage(nullptr, 0, "<x/>", 0), 4);
    for (const char* name : {HVMB_MSG_NOTIFY_CLIENT_REGISTRY, HVMB_MSG_NOTIFY_CLIENT_UNREGISTRY,
                             HVMB_MSG_NOTIFY_AFTER_INIT, HVMB_MSG_NOTIFY_BEFORE_TERM}) {
        EXPECT_EQ(client->OnMessage(name, 0, "<not closed", 0), 7) << name;
        EXPECT_EQ(client->OnMessage(name, 0, nullptr, 0), 7) << name;
    }
    EXPECT_FALSE(env.Log().WasCalled("RegionOptions.SetInSpecialRegion"));
    EXPECT_EQ(client->OnMessage("com.example.unknown", 0, "garbage", 0), 0);
    loader.Stop();
}

TEST(VelquinModule, WithoutHostServicesInitDoesNothingAndShutsDownCleanly) {
    HostEnvironment env;
    env.UnregisterApp();
    env.UnregisterConf();
    HostModuleLoader loader;
    ASSERT_TRUE(loader.Load(vqtest::ExeDir() + L"Velquin.dll")) << loader.Error();
    ASSERT_TRUE(loader.Start()) << loader.Error();
    ASSERT_TRUE(loader.InitUI());
    EXPECT_FALSE(env.Log().WasCalled("SetSink"));
    EXPECT_EQ(env.Loop().GetFilterCount(), 0);
    loader.Stop();
    EXPECT_EQ(loader.TermResult(), -1);
}

// Runs in a copy of this program in a folder whose Palvern.dll is missing or
// not the publisher's (the parent test sets VQ_CHILD_EXPECT).
TEST(VelquinModuleChild, InitModuleRefusesTheResourceModule) {
    wchar_t expect[16] = {};
    if (!GetEnvironmentVariableW(L"VQ_CHILD_EXPECT", expect, 16)) GTEST_SKIP() << "runs as a child only";
    HMODULE module = LoadLibraryW((vqtest::ExeDir() + L"Velquin.dll").c_str());
    ASSERT_NE(module, nullptr);
    using InitFn = void* (*)();
    using TermFn = int (*)(void*);
    auto init = reinterpret_cast<InitFn>(reinterpret_cast<void*>(GetProcAddress(module, "InitModule")));
    auto term = reinterpret_cast<TermFn>(reinterpret_cast<void*>(GetProcAddress(module, "TermModule")));
    SetLastError(0);
    EXPECT_EQ(init(), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(_wtoi(expect)));
    EXPECT_EQ(GetModuleHandleW(L"Palvern.dll"), nullptr);
    EXPECT_EQ(term(nullptr), -1);
    FreeLibrary(module);
}

int RunChildWith(const wchar_t* palvernSource, const wchar_t* expectedError) {
    const std::wstring dir = AbsoluteTempDir(L"noresources");
    static const wchar_t* const kCopied[] = {L"velquin_core_tests.exe", L"Velquin.dll", L"Moravik.dll",
                                             L"Sendrel.dll", L"Ulvent.dll"};
    for (const wchar_t* file : kCopied)
        EXPECT_TRUE(CopyFileW((vqtest::ExeDir() + file).c_str(), (dir + file).c_str(), FALSE)) << file;
    if (palvernSource) {
        CopyFileW((vqtest::ExeDir() + palvernSource).c_str(), (dir + L"Palvern.dll").c_str(), FALSE);
    }
    SetEnvironmentVariableW(L"VQ_CHILD_EXPECT", expectedError);
    const vqtest::ProcessResult result = vqtest::RunProcess(
        dir + L"velquin_core_tests.exe", L"--gtest_filter=VelquinModuleChild.*", 60000);
    SetEnvironmentVariableW(L"VQ_CHILD_EXPECT", nullptr);
    EXPECT_TRUE(result.started && result.finished);
    // The copies are some 45 MB a run: they go with the run.
    for (const wchar_t* file : kCopied) DeleteFileW((dir + file).c_str());
    DeleteFileW((dir + L"Palvern.dll").c_str());
    RemoveDirectoryW(dir.c_str());
    return static_cast<int>(result.exitCode);
}

TEST(VelquinModule, InitModuleFailsWithoutAResourceModuleOfThePublisher) {
    EXPECT_EQ(RunChildWith(nullptr, L"577"), 0) << "missing Palvern.dll";
    EXPECT_EQ(RunChildWith(L"VelquinProbeUnsigned.dll", L"577"), 0) << "unsigned Palvern.dll";
    EXPECT_EQ(RunChildWith(L"VelquinProbeOther.dll", L"577"), 0) << "Palvern.dll of another publisher";
}

}  // namespace
