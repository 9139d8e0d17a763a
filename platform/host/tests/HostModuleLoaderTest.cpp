#include <gtest/gtest.h>

#include <string>

#include "Cmm/HVMBMessages.h"
#include "Cmm/CmmConvert.h"
#include "RunCapture.h"
#include "TestPaths.h"
#include "TestProcess.h"
#include "host/HostEnvironment.h"
#include "host/HostModuleLoader.h"

namespace {

std::string ProbeEvents(HMODULE probe) {
    typedef const char* (*Fn)();
    Fn fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(probe, "ProbeEvents")));
    return fn ? fn() : "";
}

TEST(HostModuleLoader, DrivesModuleInTheHostsOrderAndModuleFindsHostAcrossDlls) {
    HostEnvironment env;
    HostModuleLoader loader;
    ASSERT_TRUE(loader.Load(vqtest::ExeDir() + L"VqHostProbe.dll"));
    ASSERT_TRUE(loader.Start());
    ASSERT_NE(loader.Provider(), nullptr);  // cross-cast from the client, made in another DLL
    ASSERT_TRUE(loader.InitUI());
    EXPECT_EQ(loader.ShowWindow(0, 0), 1);
    HMODULE probe = loader.Module();
    loader.Stop();

    std::vector<std::string> expected = {
        "LoadLibrary", "InitModule", HVMB_MSG_NOTIFY_CLIENT_REGISTRY, "Init", HVMB_MSG_NOTIFY_AFTER_INIT,
        "ShowWindow", HVMB_MSG_NOTIFY_BEFORE_TERM, "Uninit", HVMB_MSG_NOTIFY_CLIENT_UNREGISTRY, "TermModule"};
    EXPECT_EQ(loader.Steps(), expected);
    // Every host message body parsed in the module.
    EXPECT_EQ(loader.MessageResults(), std::vector<int>(4, 0));
    EXPECT_EQ(loader.TermResult(), -1);
    EXPECT_EQ(ProbeEvents(probe),
              "init-module;msg:" HVMB_MSG_NOTIFY_CLIENT_REGISTRY "=0;app;conf;msg:" HVMB_MSG_NOTIFY_AFTER_INIT
              "=0;show:0,0;msg:" HVMB_MSG_NOTIFY_BEFORE_TERM "=0;uninit;msg:" HVMB_MSG_NOTIFY_CLIENT_UNREGISTRY
              "=0;deleted;term-module;");

    // What the module did to the host, seen from the host's record.
    const HostCallLog& log = env.Log();
    EXPECT_LT(log.IndexOf("SetSink"), log.IndexOf("SetUILanguage"));
    EXPECT_LT(log.IndexOf("SetUILanguage"), log.IndexOf("GetMessageLoop"));
    EXPECT_LT(log.IndexOf("GetMessageLoop"), log.IndexOf("ConfMgr.SetDeviceSink"));
    EXPECT_EQ(env.App().UILanguage(), L"en-US");
    EXPECT_EQ(env.Loop().GetFilterCount(), 0);  // removed again by Uninit
    EXPECT_EQ(CmmMQ_GetService()->FindClient("com.Hivora.module.PTUI"), nullptr);
    loader.Unload();
}

TEST(HostModuleLoader, ModuleFindsNoHostWhenTheHostIsNotRegistered) {
    HostEnvironment env;
    env.UnregisterApp();
    HostModuleLoader loader;
    ASSERT_TRUE(loader.Load(vqtest::ExeDir() + L"VqHostProbe.dll"));
    ASSERT_TRUE(loader.Start());
    loader.InitUI();
    EXPECT_NE(ProbeEvents(loader.Module()).find(";no-app;conf;"), std::string::npos);
    EXPECT_FALSE(env.Log().WasCalled("SetSink"));
    loader.Stop();
}

TEST(HostModuleLoader, MissingDllOrExportsAreReported) {
    HostModuleLoader loader;
    EXPECT_FALSE(loader.Load(vqtest::ExeDir() + L"NoSuchModule.dll"));
    EXPECT_NE(loader.Error().find(L"cannot load"), std::wstring::npos);
    EXPECT_FALSE(loader.Start());
    HostModuleLoader wrong;
    EXPECT_FALSE(wrong.Load(vqtest::ExeDir() + L"Moravik.dll"));  // a DLL without the exports
    EXPECT_NE(wrong.Error().find(L"missing"), std::wstring::npos);
    wrong.Stop();  // nothing to stop: no crash
}

TEST(HostProgram, LoadsModulePrintsReadyLineAndShutsDownCleanly) {
    std::wstring out = vqtest::MakeTempDir(L"kovrano") + L"out.txt";
    std::wstring cmd = vqtest::QuoteArg(vqtest::ExeDir() + L"Kovrano.exe") + L" --module=" +
                       vqtest::QuoteArg(vqtest::ExeDir() + L"VqHostProbe.dll") + L" --exit-after=100";
    DWORD code = 0;
    ASSERT_TRUE(RunCapturingOutput(cmd, out, 30000, &code));
    EXPECT_EQ(code, 0u);
    std::string text;
    ASSERT_TRUE(vqtest::ReadFileBytes(out, &text));
    EXPECT_NE(text.find("host: ready\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("host: done"), std::string::npos) << text;
}

// Sample data the host cannot use in part or at all: it still gets ready.
TEST(HostProgram, BadSampleDataIsRefusedFieldByFieldOrReplacedByTheBuiltInData) {
    const std::wstring dir = vqtest::MakeTempDir(L"kovrano-data");
    struct Case {
        const char* name;
        std::string json;
        const char* expected;
    };
    const Case cases[] = {
        {"ranges", R"({"user": {"roomMeetingNumber": 1e300, "options": [-1]},
                      "meetings": [{"id": 18446744073709551615}]})",
         "host: sample data: field \"meetings[0].id\" is out of range (18446744073709551615), ignored"},
        {"nested", "{\"contacts\": " + std::string(100000, '[') + std::string(100000, ']') + "}",
         "using built-in data"},
        {"missing", "", "using built-in data"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring data = dir + std::wstring(c.name, c.name + strlen(c.name)) + L".json";
        if (!c.json.empty()) {
            ASSERT_TRUE(vqtest::WriteFileBytes(data, c.json));
        }
        const std::wstring out = dir + L"out-" + std::wstring(c.name, c.name + strlen(c.name)) + L".txt";
        const std::wstring cmd = vqtest::QuoteArg(vqtest::ExeDir() + L"Kovrano.exe") + L" --module=" +
                                 vqtest::QuoteArg(vqtest::ExeDir() + L"VqHostProbe.dll") +
                                 L" --data=" + vqtest::QuoteArg(data) + L" --exit-after=100";
        DWORD code = 1;
        ASSERT_TRUE(RunCapturingOutput(cmd, out, 30000, &code));
        std::string text;
        ASSERT_TRUE(vqtest::ReadFileBytes(out, &text));
        EXPECT_EQ(code, 0u) << text;
        EXPECT_NE(text.find("host: ready"), std::string::npos) << text;
        EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
}

// What the program prints about a path names it whole, in UTF-8, whatever
// characters it holds.
TEST(HostProgram, APathOutsideTheCodePageIsPrintedWhole) {
    const std::wstring data = vqtest::MakeTempDir(L"kovrano-path") + L"d\u00e4t\u00e4-\u65e5.json";  // not there
    const std::wstring out = vqtest::MakeTempDir(L"kovrano-path") + L"out.txt";
    const std::wstring cmd = vqtest::QuoteArg(vqtest::ExeDir() + L"Kovrano.exe") + L" --module=" +
                             vqtest::QuoteArg(vqtest::ExeDir() + L"VqHostProbe.dll") + L" --data=" +
                             vqtest::QuoteArg(data) + L" --exit-after=100";
    DWORD code = 1;
    ASSERT_TRUE(RunCapturingOutput(cmd, out, 30000, &code));
    std::string text;
    ASSERT_TRUE(vqtest::ReadFileBytes(out, &text));
    const std::string line =
        "host: cannot read " + std::string(Cmm::W2UTF8(Cmm::CStringT<wchar_t>(data)).c_str()) + ", using built-in data";
    EXPECT_NE(text.find(line), std::string::npos) << text;
}

TEST(HostProgram, MissingModuleEndsWithError) {
    vqtest::ProcessResult r = vqtest::RunProcess(vqtest::ExeDir() + L"Kovrano.exe",
                                                 L"--module=C:\\nowhere\\Velquin.dll --exit-after=100", 30000);
    ASSERT_TRUE(r.started) << "start error " << r.startError;
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 3u);
}

}  // namespace
