// The capture host as a real process, started and driven the way the
// meeting client does it: named events, the endpoint, the session callback
// and the frame section.
#include <gtest/gtest.h>
#include <shlobj.h>

#include "HostTestHelpers.h"
#include "TestProcess.h"

namespace {

using dvktest::AnnouncedName;
using dvktest::ForeignProcess;
using dvktest::HostOptions;

const DWORD kEFail = 0x80004005u;

// The host ends within its 5 s grace and always with E_FAIL.
void ExpectEndsWithEFail(MeetingClient& client) {
    DWORD code = 0;
    ASSERT_TRUE(client.WaitHostExit(5000, &code));
    EXPECT_EQ(code, kEFail);
}

class HostProcess : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_EQ(MeetingClient::ServeSink(), RPC_S_OK); }
};

TEST_F(HostProcess, OpenSessionAnnouncesTheFrameSectionAndExitEventEndsTheHost) {
    MeetingClient client;
    ASSERT_TRUE(client.StartHost(HostOptions())) << client.StartFailure();
    ASSERT_EQ(client.Bind(), RPC_S_OK);
    const long cookie = 101;
    DVK_SESSION session = nullptr;
    ASSERT_EQ(client.OpenSession(cookie, &session), 0u);
    EXPECT_NE(session, nullptr);

    SinkEventRecord announce;
    ASSERT_TRUE(client.WaitForEvent(cookie, 1000, 2000, &announce));
    EXPECT_EQ(announce.argument, static_cast<long>(client.HostPid()));
    std::wstring name = AnnouncedName(announce);
    EXPECT_EQ(name, L"dravoskfm" + std::to_wstring(client.HostPid()));
    EXPECT_EQ(announce.data.size(), (name.size() + 1) * sizeof(wchar_t));
    ASSERT_TRUE(client.OpenFrameSection(name));
    EXPECT_GE(client.FrameViewSize(), 0x4000000u);

    client.SignalExit();
    ExpectEndsWithEFail(client);

    // Crash reporting was installed on a report folder it proved writable.
    wchar_t appData[MAX_PATH] = {};
    ASSERT_TRUE(SUCCEEDED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, 0, appData)));
    DWORD logs = GetFileAttributesW((std::wstring(appData) + L"\\Kovrano\\logs").c_str());
    EXPECT_TRUE(logs != INVALID_FILE_ATTRIBUTES && (logs & FILE_ATTRIBUTE_DIRECTORY));
}

TEST_F(HostProcess, NullContextsAreRejectedAndCloseOfNothingIsFalse) {
    MeetingClient client;
    ASSERT_TRUE(client.StartHost(HostOptions())) << client.StartFailure();
    ASSERT_EQ(client.Bind(), RPC_S_OK);
    boolean result = 1;
    long values[2] = {1, 2};
    EXPECT_EQ(client.SendCommand(nullptr, 106, 2, values, &result), static_cast<unsigned long>(RPC_X_SS_IN_NULL_CONTEXT));
    EXPECT_EQ(client.StartSharing(nullptr, &result), static_cast<unsigned long>(RPC_X_SS_IN_NULL_CONTEXT));
    // Closing nothing never succeeds: FALSE from the host, or the run time
    // refusing the null context (Wine) before it gets there.
    DVK_SESSION none = nullptr;
    unsigned long status = client.CloseSession(&none, &result);
    EXPECT_TRUE(status != 0 || result == 0) << status;
    // The host is still serving after the refused calls.
    DVK_SESSION session = nullptr;
    EXPECT_EQ(client.OpenSession(102, &session), 0u);
    EXPECT_TRUE(client.WaitForEvent(102, 1000, 2000));
}

TEST_F(HostProcess, InheritedEventHandlesWorkAndAMissingNameFallsBackToThem) {
    MeetingClient::Options o = HostOptions();
    o.useEventHandles = true;
    o.extraArgs = L"-evtname no_such_event_name";
    MeetingClient client;
    ASSERT_TRUE(client.StartHost(o)) << client.StartFailure();
    client.SignalExit();
    ExpectEndsWithEFail(client);
}

TEST_F(HostProcess, EndsWhenTheWatchedClientProcessEnds) {
    ForeignProcess watched;
    ASSERT_NE(watched.Pid(), 0u);
    MeetingClient::Options o = HostOptions();
    o.pid = watched.Pid();
    MeetingClient client;
    ASSERT_TRUE(client.StartHost(o)) << client.StartFailure();
    EXPECT_FALSE(client.WaitHostExit(300));
    watched.End();
    ExpectEndsWithEFail(client);
}

TEST_F(HostProcess, ACallerThatIsNotTheAdmittedClientIsRefused) {
    // The host admits the foreign process only; the caller (this process)
    // is named by the call itself and is not it.
    ForeignProcess other;
    MeetingClient::Options o = HostOptions();
    o.pid = other.Pid();
    MeetingClient client;
    ASSERT_TRUE(client.StartHost(o)) << client.StartFailure();
    ASSERT_EQ(client.Bind(), RPC_S_OK);
    DVK_SESSION session = nullptr;
    EXPECT_EQ(client.OpenSession(103, &session), static_cast<unsigned long>(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(client.Events(103).empty());
}

TEST_F(HostProcess, ASecondProcessOfTheSameUserIsRefusedAndTheClientStillServed) {
    MeetingClient client;
    ASSERT_TRUE(client.StartHost(HostOptions())) << client.StartFailure();
    ASSERT_EQ(client.Bind(), RPC_S_OK);
    // The meeting client program, signed as this one, same user and Windows
    // session: only its pid differs from the admitted client's.
    vqtest::ProcessResult other = vqtest::RunProcess(
        vqtest::ExeDir() + L"MeetClient.exe", L"-open_session " + std::to_wstring(client.HostPid()), 20000);
    ASSERT_TRUE(other.started);
    ASSERT_TRUE(other.finished);
    EXPECT_EQ(other.exitCode, static_cast<DWORD>(ERROR_ACCESS_DENIED));
    DVK_SESSION session = nullptr;
    EXPECT_EQ(client.OpenSession(105, &session), 0u);
    EXPECT_NE(session, nullptr);
    EXPECT_TRUE(client.WaitForEvent(105, 1000, 2000));
}

TEST_F(HostProcess, ASessionWhoseClientWentAwayIsRunDownWhileTheWatchedClientIsServed) {
    // Only the watched client's going ends the host: a session run down
    // because its connection went away (the last one here) leaves it serving.
    MeetingClient client;
    ASSERT_TRUE(client.StartHost(HostOptions())) << client.StartFailure();
    ASSERT_EQ(client.Bind(), RPC_S_OK);
    DVK_SESSION session = nullptr;
    ASSERT_EQ(client.OpenSession(106, &session), 0u);
    ASSERT_NE(session, nullptr);
    boolean r = 0;
    ASSERT_EQ(client.StartSharing(session, &r), 0u);
    ASSERT_EQ(client.ShareRect(session, RECT{0, 0, 200, 150}, &r), 0u);
    ASSERT_TRUE(r);
    ASSERT_TRUE(client.WaitForData(106, 201, 1, 8000));
    client.DropConnection(&session);
    // Run down: its frames stop.
    size_t frames = 0, before = 0;
    DWORD t0 = GetTickCount();
    do {
        before = MeetingClient::DataCount(106, 201);
        Sleep(500);
        frames = MeetingClient::DataCount(106, 201);
    } while (frames != before && GetTickCount() - t0 < 10000);
    EXPECT_EQ(frames, before);
    EXPECT_FALSE(client.WaitHostExit(1500));  // the old rule ended it at once
    ASSERT_EQ(client.Bind(), RPC_S_OK);
    ASSERT_EQ(client.OpenSession(107, &session), 0u);
    EXPECT_NE(session, nullptr);
    EXPECT_TRUE(client.WaitForEvent(107, 1000, 2000));
}

TEST_F(HostProcess, TheWatchedClientEndingWithASessionOpenEndsTheHostAtTheRundown) {
    // The meeting client program starts its own host, shares, and ends
    // abruptly with the session open, handing this process the host.
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(vqtest::StartProcess(vqtest::ExeDir() + L"MeetClient.exe",
                                     L"-die_with_session " + std::to_wstring(GetCurrentProcessId()), &pi));
    DWORD given = 0;
    bool ended = WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0;
    if (!ended) TerminateProcess(pi.hProcess, 0);
    GetExitCodeProcess(pi.hProcess, &given);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    ASSERT_TRUE(ended);
    ASSERT_NE(given, 0u);
    HANDLE host = reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(given));
    // The rundown of the client's last session ends the host, before the
    // 5 s the host grants a rundown once the client has gone.
    bool hostEnded = WaitForSingleObject(host, 4000) == WAIT_OBJECT_0;
    EXPECT_TRUE(hostEnded);
    if (hostEnded) {
        DWORD code = 0;
        GetExitCodeProcess(host, &code);
        EXPECT_EQ(code, kEFail);
    } else if (WaitForSingleObject(host, 10000) != WAIT_OBJECT_0) {
        TerminateProcess(host, 1);
    }
    CloseHandle(host);
}

struct BadCommandLine {
    const wchar_t* name;
    std::wstring args;
};

TEST_F(HostProcess, BadCommandLinesEndTheHostWithoutTheStartEvent) {
    // Named events that exist, for the cases where only the other one is bad.
    HANDLE start = CreateEventW(nullptr, TRUE, FALSE, L"dravosk_test_bad_start");
    HANDLE exit = CreateEventW(nullptr, TRUE, FALSE, L"dravosk_test_bad_exit");
    const BadCommandLine cases[] = {
        {L"no arguments", L""},
        {L"start event name missing its value", L"-exitevtname x -evtname"},
        {L"start event that does not exist", L"-evtname dravosk_test_absent -exitevtname dravosk_test_absent2"},
        {L"handle value that is not a number", L"-event abc -exitevent xyz"},
        {L"the current process as start event", L"-event -1 -exitevtname dravosk_test_bad_exit"},
        {L"the current thread as start event", L"-event -2 -exitevtname dravosk_test_bad_exit"},
        {L"the current process as exit event", L"-evtname dravosk_test_bad_start -exitevent -1"},
    };
    // What counts is that the host ends, not how soon: a loaded machine can
    // take many seconds just to start a Wine process.
    for (const BadCommandLine& c : cases) {
        vqtest::ProcessResult r = vqtest::RunProcess(dvktest::HostExe(), c.args, vqtest::kWaitCapMs);
        ASSERT_TRUE(r.started) << c.name;
        EXPECT_TRUE(r.finished) << c.name;
        EXPECT_EQ(r.exitCode, kEFail) << c.name;
    }
    EXPECT_EQ(WaitForSingleObject(start, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(start);
    CloseHandle(exit);
}

TEST_F(HostProcess, ClientPidThatIsNotRunningGivesNoStartEvent) {
    MeetingClient::Options o = HostOptions();
    o.pid = 0x7FFFFFF0;  // no such process
    o.startTimeoutMs = 10000;
    MeetingClient client;
    EXPECT_FALSE(client.StartHost(o));
    ExpectEndsWithEFail(client);
}

TEST_F(HostProcess, AbsentZeroOrNonNumericPidMeansTheParentIsWatchedAndAdmitted) {
    const wchar_t* variants[] = {L"", L"-pid 0", L"-pid abc"};
    long cookie = 104;
    for (const wchar_t* args : variants) {
        MeetingClient::Options o = HostOptions();
        o.passPid = false;
        o.extraArgs = args;
        MeetingClient client;
        ASSERT_TRUE(client.StartHost(o)) << args;
        ASSERT_EQ(client.Bind(), RPC_S_OK);
        DVK_SESSION session = nullptr;
        EXPECT_EQ(client.OpenSession(++cookie, &session), 0u) << args;
        EXPECT_TRUE(client.WaitForEvent(cookie, 1000, 2000)) << args;
    }
}

TEST_F(HostProcess, AStartEventWithoutAnExitEventIsNeverSignalled) {
    HANDLE start = CreateEventW(nullptr, TRUE, FALSE, L"dravosk_test_lonely_start");
    vqtest::ProcessResult r =
        vqtest::RunProcess(dvktest::HostExe(), L"-evtname dravosk_test_lonely_start", vqtest::kWaitCapMs);
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, kEFail);
    EXPECT_EQ(WaitForSingleObject(start, 0), static_cast<DWORD>(WAIT_TIMEOUT));
    CloseHandle(start);
}

TEST_F(HostProcess, ClosingTheMainWindowFromOutsideDoesNotEndTheHost) {
    MeetingClient client;
    ASSERT_TRUE(client.StartHost(HostOptions())) << client.StartFailure();
    HWND window = nullptr;
    while ((window = FindWindowExW(nullptr, window, L"Qumo.Dravosk.MainWnd", nullptr)) != nullptr) {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        if (pid == client.HostPid()) break;
    }
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(client.WaitHostExit(300));
    client.SignalExit();
    EXPECT_TRUE(client.WaitHostExit(5000));
}

size_t CountContaining(const std::vector<std::wstring>& lines, const std::wstring& text) {
    size_t n = 0;
    for (const std::wstring& l : lines) n += l.find(text) != std::wstring::npos;
    return n;
}

TEST_F(HostProcess, ReadsSectionASUnderTheUserPathAndStatesItsFallbacksOnce) {
    std::wstring user = dvktest::TempDir(L"dvkuser");
    CreateDirectoryW((user + L"data").c_str(), nullptr);
    std::wstring ini = user + L"data\\Kovrano.ini";
    ASSERT_TRUE(WritePrivateProfileStringW(L"AS", L"mouserate", L"-1", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"AS", L"lastsharerect", L"100,50,800,600", ini.c_str()));
    ASSERT_TRUE(WritePrivateProfileStringW(L"AS", L"dumpimg", L"1", ini.c_str()));
    MeetingClient::Options o = HostOptions();
    o.userPath = user.substr(0, user.size() - 1);
    o.watchDebugOutput = true;
    MeetingClient client;
    ASSERT_TRUE(client.StartHost(o)) << client.StartFailure();
    ASSERT_EQ(client.Bind(), RPC_S_OK);
    DVK_SESSION session = nullptr;
    ASSERT_EQ(client.OpenSession(121, &session), 0u);
    ASSERT_EQ(client.OpenSession(122, &session), 0u);
    EXPECT_TRUE(client.WaitForEvent(122, 1000, 2000));
    client.SignalExit();
    ASSERT_TRUE(client.WaitHostExit(5000));
    std::vector<std::wstring> lines = client.HostDebugLines();
    EXPECT_EQ(CountContaining(lines, L"dravosk: settings " + ini +
                                         L": mouserate=50 lastsharerect=100,50,800,600 dumpimg=1"), 1u);
    // Where the sink binding cannot be authenticated (Wine), the host says
    // so once, not per call.
    size_t authLines = CountContaining(lines, L"authenticated sink binding unsupported");
    EXPECT_LE(authLines, 1u);
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version")) {
        EXPECT_EQ(authLines, 1u);
    }
}

}  // namespace
