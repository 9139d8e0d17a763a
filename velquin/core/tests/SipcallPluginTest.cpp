// The downloadable SIP-call plug-in from the host stand-in: the package is
// asked for, downloaded, checked in a staging folder, installed beside the
// (scratch) host executable folder, loaded through the safe loader, and its
// controller attached to the main window's phone page. The stand-in
// plug-in of platform/sipcall records its calls in the host's log.
#include "SipcallPluginFixture.h"

#include "Cmm/QumoAppPropData.h"

namespace {

using namespace sipcalltest;

TEST_F(SipcallPlugin, IsFetchedCheckedInstalledAndAttachedToThePhonePage) {
    OpenMainWindow();
    SignIn();
    EXPECT_EQ(env.Log().ArgsOf("WebService.RequestWebData"), L"4");
    const std::wstring cabinet = CabinetPath();
    // A temporary file named from the prefix (the system keeps its first
    // three letters).
    EXPECT_NE(cabinet.find(L"\\qSi"), std::wstring::npos) << cabinet;
    EXPECT_FALSE(Exists(cabinet)) << "the temporary cabinet is deleted";
    EXPECT_FALSE(Exists(folder + L"qSipcallStaging"));
    for (const wchar_t* file : kSipcallFiles) EXPECT_EQ(ReadAll(folder + file), ReadAll(Built(file))) << file;
    EXPECT_EQ(PluginCalls(), kStartCalls);
    ASSERT_NE(PhoneContainer(), nullptr);
    EXPECT_EQ(PhoneContainer()->GetCount(), 1);
    EXPECT_FALSE(Sip()->IsDownloadNeeded());
    Cmm::CStringT<wchar_t> launched;
    ASSERT_TRUE(Cmm::GetQumoAppPropData()->ReadValue(L"com.qumo.launched.sipcall", launched, L"Update"));
    EXPECT_STREQ(launched.c_str(), L"1");

    // Notification 273 detaches the view and releases the controller; the
    // library stays loaded.
    ClearLog();
    CNotificationCenter::GetInstance().Send(NotifyCode::SipPluginDetach, 0, 0);
    EXPECT_EQ(PluginCalls(), kDetachCalls);
    EXPECT_EQ(PhoneContainer()->GetCount(), 0);
    EXPECT_NE(Sip()->Library(), nullptr);

    // Signing in again needs no download; 17 (signed out) tells the account
    // change first, then detaches.
    ClearLog();
    SignIn();
    EXPECT_FALSE(env.Log().WasCalled("WebService.RequestWebData"));
    EXPECT_EQ(PluginCalls(), kStartCalls);
    ClearLog();
    CNotificationCenter::GetInstance().Send(NotifyCode::SignedOut, 0, 0);
    std::vector<std::string> signOut = {"OnAccountChanged(0,0)"};
    signOut.insert(signOut.end(), kDetachCalls.begin(), kDetachCalls.end());
    EXPECT_EQ(PluginCalls(), signOut);
}

TEST_F(SipcallPlugin, WithoutAMainWindowNothingIsLoaded) {
    SignIn();
    EXPECT_TRUE(AreSipcallFilesPresent(folder)) << "the package is still installed";
    EXPECT_EQ(Sip()->Library(), nullptr);
    EXPECT_EQ(Sip()->Controller(), nullptr);
    EXPECT_TRUE(PluginCalls().empty());
}

TEST_F(SipcallPlugin, CallStatesMapToThePluginsOwn) {
    OpenMainWindow();
    SignIn();
    ClearLog();
    for (int type = -1; type <= 6; ++type) Sip()->SetCallState(type);
    EXPECT_EQ(PluginCalls(), (std::vector<std::string>{"SetCallState(1)", "SetCallState(0)", "SetCallState(2)",
                                                       "SetCallState(3)", "SetCallState(4)", "SetCallState(5)"}));
}

TEST_F(SipcallPlugin, AReleasedControllerGetsNoMoreRequests) {
    OpenMainWindow();
    SignIn();
    env.SipcallPlugin().answers["Forward4"] = 9;
    EXPECT_EQ(Sip()->PassThrough4(), 9);
    CNotificationCenter::GetInstance().Send(NotifyCode::SipPluginDetach, 0, 0);
    ClearLog();
    EXPECT_EQ(Sip()->PassThrough3(), 1);
    EXPECT_EQ(Sip()->PassThrough4(), 0);
    EXPECT_EQ(Sip()->SetCallState(0), 0);
    EXPECT_EQ(Sip()->CallNumber(L"+1 555 0100"), 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::ApplicationExit, 0, 0);
    EXPECT_TRUE(PluginCalls(true).empty());
}

// The meeting windows ask whether a SIP call is going on: the plug-in
// answers while it is ready; without it there is no call.
TEST_F(SipcallPlugin, CallIdleAndActiveAreThePluginsAnswers) {
    OpenMainWindow();
    SignIn();
    env.SipcallPlugin().answers["Forward3"] = 0;
    env.SipcallPlugin().answers["IsInCall"] = 1;
    EXPECT_EQ(Sip()->IsSipCallIdle(), 0);
    EXPECT_EQ(Sip()->IsSipCallActive(), 1);
    env.SipcallPlugin().answers["Forward3"] = 1;
    env.SipcallPlugin().answers["IsInCall"] = 0;
    EXPECT_EQ(Sip()->IsSipCallIdle(), 1);
    EXPECT_EQ(Sip()->IsSipCallActive(), 0);
    env.SipcallPlugin().answers["Forward3"] = 0;
    env.SipcallPlugin().answers["IsInCall"] = 1;
    CNotificationCenter::GetInstance().Send(NotifyCode::SipPluginDetach, 0, 0);
    EXPECT_EQ(Sip()->IsSipCallIdle(), 1);
    EXPECT_EQ(Sip()->IsSipCallActive(), 0);
}

// Packages and answers that must leave an earlier install as it was and
// load nothing.
TEST_F(SipcallPlugin, BadPackagesAndFailedAnswersKeepTheEarlierFiles) {
    struct Case {
        const char* name;
        const wchar_t* package;
        bool failAddress, failDownload, refuse;
    } cases[] = {
        {"unsigned member", L"unsigned.cab", false, false, false},
        {"truncated", L"truncated.cab", false, false, false},
        {"package missing", L"missing.cab", false, false, false},
        {"address failed", L"good.cab", true, false, false},
        {"download failed", L"good.cab", false, true, false},
        {"web service refuses", L"good.cab", false, false, true},
    };
    OpenMainWindow();
    HostWebService& web = env.App().WebService();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old files are too small to count: a download is needed.
        for (const wchar_t* file : kSipcallFiles) vqtest::WriteFileBytes(folder + file, std::string(400, 'o'));
        web.packageAddress = Package(c.package);
        web.failAddress = c.failAddress;
        web.failDownload = c.failDownload;
        web.refuseRequests = c.refuse;
        ClearLog();
        SignIn();
        EXPECT_EQ(env.Log().Count("WebService.RequestWebData"), 1);
        for (const wchar_t* file : kSipcallFiles) EXPECT_EQ(ReadAll(folder + file), std::string(400, 'o')) << file;
        EXPECT_FALSE(Exists(folder + L"qSipcallStaging"));
        const std::wstring cabinet = CabinetPath();
        if (!cabinet.empty()) {
            EXPECT_FALSE(Exists(cabinet));
        }
        EXPECT_EQ(Sip()->Library(), nullptr);
        EXPECT_TRUE(PluginCalls().empty());
    }
}

TEST_F(SipcallPlugin, OnlyTheSixFilesComeOutOfAPackage) {
    env.App().WebService().packageAddress = Package(L"extra.cab");
    SignIn();
    EXPECT_TRUE(AreSipcallFilesPresent(folder));
    EXPECT_FALSE(Exists(folder + L"extra.txt"));
}

TEST_F(SipcallPlugin, AnUpdateReplacesEveryFileOrNone) {
    PlaceOldFiles();
    // Present files of an earlier install: no download is asked for.
    SignIn();
    EXPECT_FALSE(env.Log().WasCalled("WebService.RequestWebData"));
    ExpectOldFilesKept();
    // A package installed over them replaces all six at once.
    std::wstring cabinet = folder + L"copy.cab";
    ASSERT_TRUE(CopyFileW(Package(L"good.cab").c_str(), cabinet.c_str(), FALSE));
    EXPECT_TRUE(InstallSipcallPackage(cabinet, folder, VQ_PUBLISHER_NAME));
    for (const wchar_t* file : kSipcallFiles) EXPECT_EQ(ReadAll(folder + file), ReadAll(Built(file))) << file;
    EXPECT_FALSE(Exists(cabinet));
    // One unsigned member: nothing is replaced.
    PlaceOldFiles();
    ASSERT_TRUE(CopyFileW(Package(L"unsigned.cab").c_str(), cabinet.c_str(), FALSE));
    EXPECT_FALSE(InstallSipcallPackage(cabinet, folder, VQ_PUBLISHER_NAME));
    ExpectOldFilesKept();
    EXPECT_FALSE(Exists(cabinet));
}

// A swap that fails at any one of the six files puts every earlier file
// back: a folder standing where a file must be set aside cannot be removed.
TEST_F(SipcallPlugin, ASwapFailingAtAnyFilePutsTheEarlierOnesBack) {
    const std::wstring cabinet = folder + L"copy.cab";
    for (int k = 0; k < kSipcallFileCount; ++k) {
        SCOPED_TRACE(k);
        PlaceOldFiles();
        const std::wstring blocker = folder + kSipcallFiles[k] + L".old";
        ASSERT_TRUE(CreateDirectoryW(blocker.c_str(), nullptr));
        ASSERT_TRUE(vqtest::WriteFileBytes(blocker + L"\\keep", "x"));
        ASSERT_TRUE(CopyFileW(Package(L"good.cab").c_str(), cabinet.c_str(), FALSE));
        EXPECT_FALSE(InstallSipcallPackage(cabinet, folder, VQ_PUBLISHER_NAME));
        ExpectOldFilesKept();
        for (int i = 0; i < kSipcallFileCount; ++i)
            if (i != k) {
                EXPECT_FALSE(Exists(folder + kSipcallFiles[i] + L".old")) << i;
            }
        EXPECT_FALSE(Exists(cabinet));
        EXPECT_FALSE(Exists(folder + L"qSipcallStaging"));
        DeleteFileW((blocker + L"\\keep").c_str());
        RemoveDirectoryW(blocker.c_str());
    }
}

TEST_F(SipcallPlugin, StaleAnswersAreIgnored) {
    OpenMainWindow();
    CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
    // A second sign-in while the address is pending asks nothing more.
    CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
    EXPECT_EQ(env.Log().Count("WebService.RequestWebData"), 1);
    const std::wstring address = Package(L"good.cab");
    EXPECT_EQ(MainUI()->SipPluginQueryFive(0, reinterpret_cast<INT_PTR>(address.c_str()), 0,
                                           reinterpret_cast<INT_PTR>(L"web-999"), 0),
              0);
    EXPECT_EQ(MainUI()->SipPluginQueryThree(reinterpret_cast<INT_PTR>(L"download-1"), 0, 0), 0);
    EXPECT_FALSE(env.Log().WasCalled("WebService.DownloadFile"));
    RunHostAnswers();
    EXPECT_EQ(env.Log().Count("WebService.DownloadFile"), 1);
    EXPECT_EQ(PluginCalls(), kStartCalls);
    // The same answer again is stale now.
    ClearLog();
    EXPECT_EQ(MainUI()->SipPluginQueryFive(0, reinterpret_cast<INT_PTR>(address.c_str()), 0,
                                           reinterpret_cast<INT_PTR>(L"web-1"), 0),
              0);
    EXPECT_FALSE(env.Log().WasCalled("WebService.DownloadFile"));
    EXPECT_TRUE(PluginCalls().empty());
}

// The answers' address and request id are pointers: ones above 4 GiB arrive
// whole.
TEST_F(SipcallPlugin, AnswersCarryPointersAboveFourGigabytes) {
    CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
    void* high = nullptr;
    for (uintptr_t at = 0x200000000ull; !high && at < 0x800000000ull; at += 0x10000000ull)
        high = VirtualAlloc(reinterpret_cast<void*>(at), 65536, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    ASSERT_NE(high, nullptr);
    ASSERT_GT(reinterpret_cast<uintptr_t>(high), 0xFFFFFFFFull);
    auto* id = static_cast<wchar_t*>(high);
    wcscpy(id, L"web-1");
    wchar_t* address = id + 16;
    wcscpy(address, Package(L"good.cab").c_str());
    EXPECT_EQ(MainUI()->SipPluginQueryFive(0, reinterpret_cast<INT_PTR>(address), 0, reinterpret_cast<INT_PTR>(id), 0),
              1);
    EXPECT_NE(env.Log().ArgsOf("WebService.DownloadFile").find(L"good.cab"), std::wstring::npos);
    VirtualFree(high, 0, MEM_RELEASE);
}

TEST_F(SipcallPlugin, AControllerThatIsMissingOrRefusesIsNotAttached) {
    struct Case {
        const char* answer;
        std::vector<std::string> calls;
    } cases[] = {
        {"CreateController", {"CreateController()"}},
        {"Init", {"CreateController()", "SetSink(sink)", "Init()", "SetSink(null)", "DestroyController(controller)"}},
        {"AttachView",
         {"CreateController()", "SetSink(sink)", "Init()", "CreateView(paint manager)", "AttachView(view)",
          "DestroyView(view)", "Uninit()", "SetSink(null)", "DestroyController(controller)"}},
    };
    OpenMainWindow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        env.SipcallPlugin().answers.clear();
        env.SipcallPlugin().answers[c.answer] = 0;
        ClearLog();
        SignIn();
        EXPECT_EQ(PluginCalls(), c.calls);
        EXPECT_EQ(Sip()->Controller(), nullptr);
        EXPECT_EQ(PhoneContainer()->GetCount(), 0);
    }
}

TEST_F(SipcallPlugin, TheOnePresenceTestNeedsMoreThanFiveHundredBytes) {
    struct Case {
        size_t size;
        bool present;
    } cases[] = {{0, false}, {500, false}, {501, true}};
    for (const Case& c : cases) {
        for (const wchar_t* file : kSipcallFiles) vqtest::WriteFileBytes(folder + file, std::string(c.size, 'x'));
        EXPECT_EQ(Sip()->IsPluginUIPresent() != 0, c.present) << c.size;
        EXPECT_EQ(Sip()->IsDownloadNeeded(), !c.present) << c.size;
    }
    DeleteFileW((folder + L"qSIPSDK.dll").c_str());
    EXPECT_TRUE(Sip()->IsDownloadNeeded());
    EXPECT_EQ(Sip()->IsPluginUIPresent(), 1);
}

TEST_F(SipcallPlugin, WithoutTheHostsSipPhoneNothingIsAskedFor) {
    env.App().SipCalls().phone.enabled = 0;
    SignIn();
    EXPECT_FALSE(env.Log().WasCalled("WebService.RequestWebData"));
    Cmm::CStringT<wchar_t> launched;
    ASSERT_TRUE(Cmm::GetQumoAppPropData()->ReadValue(L"com.qumo.launched.sipcall", launched, L"Update"));
    EXPECT_STREQ(launched.c_str(), L"0");
}

}  // namespace
