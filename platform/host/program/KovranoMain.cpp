// Kovrano.exe: the host program. It loads the UI module the way the real
// host does, runs the UI thread's message loop and shuts the module down.
#include <windows.h>

#include <shlobj.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmFileName.h"
#include "Cmm/CmmTime.h"
#include "host/HostEnvironment.h"
#include "host/HostModuleLoader.h"
#include "host/HostOptions.h"
#include "KovranoRoad.h"
#include "sinks/IHVPTAppSink.h"

namespace {

DWORD g_uiThread = 0;

// A text as UTF-8: the C runtime's own conversion of wide text stops at the
// first character outside its code page.
std::string Utf8(const std::wstring& text) { return Cmm::W2UTF8(Cmm::CStringT<wchar_t>(text)).c_str(); }

// Ctrl+C or closing the console ends the message loop like a quit request.
BOOL WINAPI OnConsoleControl(DWORD) {
    PostThreadMessageW(g_uiThread, WM_QUIT, 0, 0);
    return TRUE;
}

void CALLBACK QuitTimer(HWND, UINT, UINT_PTR id, DWORD) {
    KillTimer(nullptr, id);
    PostQuitMessage(0);
}

// The sample data of `path`, or the built-in data when the file cannot be
// read or is malformed; each refused field is named on its own line.
HostSampleData LoadData(const std::wstring& path) {
    int64_t now = Cmm::Time::Now().ToTimeT();
    HostSampleData data = HostSampleData::BuiltIn(now);
    if (!path.empty() && !data.LoadFromFile(path, now))
        fprintf(stderr, "host: cannot read %s, using built-in data\n", Utf8(path).c_str());
    for (const std::string& line : data.refused) fprintf(stderr, "host: %s\n", line.c_str());
    return data;
}

// --sip-plugin: the host offers a SIP phone with a signed-in SIP account and
// serves the plug-in's package from the build. The plug-in's files beside
// the program are removed first, so every run fetches the package again.
void OfferSipPlugin(HostEnvironment& env) {
    Cmm::CFileName dir;
    dir.GetModuleFilePath(nullptr);
    const std::wstring folder = dir.c_str();
    for (const wchar_t* file : {L"qSIPSDK.dll", L"qSipCallApp.dll", L"qAssistant.dll", L"qSipcallRes.dll",
                                L"qSipcallUI.dll", L"libmpg123.dll"})
        DeleteFileW((folder + file).c_str());
    HostApp& app = env.App();
    app.SipCalls().phone.enabled = 1;
    app.SipCalls().phone.accountState = 4;
    app.Script().sipAccountText = L"sip:user@sip.kovrano.test";
    app.WebService().packageAddress = folder + L"sipcall-packages\\good.cab";
}

// %XX escapes of a sample path decoded (a broken escape stays as it is).
std::wstring UnescapedPath(const Cmm::CStringT<wchar_t>& path) {
    const std::string in = Cmm::W2UTF8(path).GetString();
    std::string out;
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '%' && i + 2 < in.size() && isxdigit(static_cast<unsigned char>(in[i + 1])) &&
            isxdigit(static_cast<unsigned char>(in[i + 2]))) {
            out += static_cast<char>(std::stoi(in.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += in[i];
        }
    }
    return Cmm::UTF82W(Cmm::CStringT<char>(out.c_str())).GetString();
}

// The sample's local recordings that name their files: their first folder
// and those files are made when missing, so the meetings page finds them.
void MakeRecordingFolders(const HostSampleData& data) {
    for (const HostSampleData::Recording& recording : data.recordings) {
        if (recording.cloud || recording.files.empty()) continue;
        std::wstring folder = UnescapedPath(recording.path);
        folder = folder.substr(0, folder.find(L';'));
        if (folder.empty()) continue;
        SHCreateDirectoryExW(nullptr, folder.c_str(), nullptr);
        for (const Cmm::CStringT<wchar_t>& name : recording.files) {
            HANDLE file = CreateFileW((folder + L"\\" + name.GetString()).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
            if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        }
    }
}

}  // namespace

int wmain(int, wchar_t**) {
    HostOptions options;
    std::wstring error;
    if (!options.Parse(GetCommandLineW(), &error)) {
        fprintf(stderr, "host: %s\n", Utf8(error).c_str());
        return 2;
    }
    HostEnvironment env(LoadData(options.dataPath));
    MakeRecordingFolders(env.App().Data());
    if (options.sipPlugin) OfferSipPlugin(env);
    // The sample's sign-in state is the host's before the module starts.
    KovranoRoad road(env);
    road.SetOpenChat(options.hasOpenChat ? options.openChat : std::wstring(env.App().Data().openChat.GetString()));
    // The sample's groups open their info panels as their records say.
    env.App().Messenger().chat.groupInfoPanelFlags = 1;
    road.SetKeySteps(options.keySteps);
    road.SetWaitWindow(options.waitWindowClass);
    road.SetIncomingEvents(options.incomingCall, options.incomingMessage);
    if (options.inMeeting) {
        // The running meeting of the sample (state 2).
        env.App().Invite().meetingState = 2;
        env.App().MeetingInterface().meetingState = 2;
        road.SetInMeeting(true);
    }
    // A room takes a direct share by key or number: connecting, then
    // sharing (the toolbar), and the share ends when it is stopped.
    env.App().MeetingInterface().statusesAfterShare = {1, 16};
    env.App().MeetingInterface().directShareTarget = L"Huddle Room 3";
    road.SetMaximize(options.maximize);
    road.SetSignInDelay(options.signInDelayMs);
    road.SetOnSignedIn([]() {
        printf("host: signed in\n");
        fflush(stdout);
    });
    HostModuleLoader loader;
    if (!loader.Load(options.modulePath) || !loader.Start()) {
        fprintf(stderr, "host: %s\n", Utf8(loader.Error()).c_str());
        return 3;
    }
    g_uiThread = GetCurrentThreadId();
    SetConsoleCtrlHandler(&OnConsoleControl, TRUE);
    loader.InitUI();
    loader.ShowWindow(0, 0);
    // Ready once the first window is up, or, when the first-run window
    // resumes a sign-in, once the host has completed it and the main window
    // is shown and painted.
    road.Start(
        loader.Provider(),
        [&]() {
            printf("host: ready\n");
            fflush(stdout);
            if (options.hasHostCommand) {
                const HostCommandArgument& command = options.hostCommand;
                env.App().RaiseAppEvent("OnHostCommand", [&command](IHVPTAppSink& sink) {
                    sink.OnHostCommand(command.Type(), command.Value());
                });
            }
            if (options.forceUpdate) {
                ForceUpdateInfo info;
                info.version = options.forceUpdateVersion.c_str();
                env.App().RaiseAppEvent("OnForceUpdate", [&info](IHVPTAppSink& sink) { sink.OnForceUpdate(&info); });
            }
            if (!options.proxyRequest.empty()) {
                const std::wstring& request = options.proxyRequest;
                const size_t colon = request.rfind(L':');
                const std::wstring host = request.substr(0, colon);
                const int port = colon == std::wstring::npos ? 0 : _wtoi(request.c_str() + colon + 1);
                env.App().RaiseAppEvent("ProxySettingsRequest", [&host, port](IHVPTAppSink& sink) {
                    sink.OnProxyAuthRequest(host.c_str(), port, L"Your network's proxy asks you to sign in.");
                });
            }
            if (options.exitAfterMs) SetTimer(nullptr, 0, options.exitAfterMs, &QuitTimer);
        },
        [](const std::wstring& reason) {
            fprintf(stderr, "host: %s\n", Utf8(reason).c_str());
            PostQuitMessage(4);
        });
    int code = env.Loop().Run();

    loader.Stop();
    loader.Unload();
    if (options.printCalls) {
        for (const HostCallLog::Call& c : env.Log().Calls())
            printf("host: call %s\n", HostCallLog::Line(c).c_str());
    }
    printf("host: steps LoadLibraryW %.1f ms, InitModule %.1f ms, Init %.1f ms\n", loader.LoadMs(),
           loader.InitModuleMs(), loader.InitMs());
    for (const KovranoRoad::Step& step : road.Steps()) printf("host: step %s %.1f ms\n", step.name.c_str(), step.ms);
    if (road.Command7ToPaintMs() > 0)
        printf("host: host command 7 to the main window painted %.1f ms\n", road.Command7ToPaintMs());
    printf("host: done (load to ready %.1f ms, uninit to term %.1f ms)\n", loader.LoadToReadyMs(),
           loader.UninitToTermMs());
    fflush(stdout);
    return code;
}
