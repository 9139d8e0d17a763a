#include <gtest/gtest.h>
#include <shlobj.h>
#include <windows.h>

#include <string>
#include <vector>

#include "StartedModule.h"
#include "TestPaths.h"
#include "DrivenWindows.h"
#include "mainframe/phone/CSorvatForCallMgr.h"
#include "notification/CNotificationCenter.h"

// The device-host binding against the stand-in library: loading through the
// checked loader, the object's life, option writes, callbacks from the
// library's own thread, and the program-files test.

namespace {

using W = Cmm::CStringT<wchar_t>;

// Posted notifications the binding raises, as "code(data)".
class Posted : public INotifcationHandler {
public:
    Posted() {
        for (NotifyCode code : {NotifyCode::DeviceAdded, NotifyCode::DeviceRemoved, NotifyCode::DeviceAudioSynced,
                                NotifyCode::DeviceOptionChanged}) CNotificationCenter::GetInstance().Subscribe(code, this);
    }
    ~Posted() override { CNotificationCenter::GetInstance().Unsubscribe(this); }
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) override {
        seen.push_back(NameOf(code) + "(" + std::to_string(data) + ")");
    }
    std::vector<std::string> seen;
};

class DeviceHost : public StartedModule {
protected:
    // The stand-in's script, reached by name once the binding loaded it.
    template <class Fn>
    Fn Script(const char* name) {
        HMODULE module = ::GetModuleHandleW((vqtest::ExeDir() + L"sorvat.dll").c_str());
        return module ? reinterpret_cast<Fn>(::GetProcAddress(module, name)) : nullptr;
    }
    std::string Log() {
        char text[4096] = {};
        if (auto log = Script<SorvatScriptLogFn>("SorvatScript_Log")) log(text, sizeof(text));
        return text;
    }
    void ResetScript() {
        if (auto reset = Script<SorvatScriptResetFn>("SorvatScript_Reset")) reset();
    }
    void Set(const char* what, int value) { Script<SorvatScriptSetFn>("SorvatScript_Set")(what, value); }
    void Raise(int kind, int a, int b, bool fromOwnThread) {
        Script<SorvatScriptRaiseFn>("SorvatScript_Raise")(kind, a, b, fromOwnThread ? 1 : 0);
    }
    int Live() { return Script<SorvatScriptCountFn>("SorvatScript_LiveObjects")(); }
};

TEST_F(DeviceHost, OnlyASignedLibraryWithAllFourExportsIsBound) {
    struct Case {
        const wchar_t* folder;  // under the program's folder; empty: the folder itself
        bool bound;
        DWORD error;
    } cases[] = {
        {L"", true, 0},
        {L"sorvat-variants\\unsigned", false, 577},
        {L"sorvat-variants\\noaec", false, 0},  // loads, but lacks an export: freed again
        {L"no-such-folder", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::wstring(c.folder).c_str());
        CSorvatForCallMgr helper;
        if (*c.folder) helper.libraryFolder = (vqtest::ExeDir() + c.folder).c_str();
        EXPECT_EQ(helper.LoadDeviceHostLibrary(), c.bound);
        EXPECT_EQ(helper.IsLibraryLoaded(), c.bound);
        if (c.error) {
            EXPECT_EQ(helper.LastLoadError(), c.error);
        }
        if (!c.bound) {
            // Every operation is a no-op; the echo-cancellation query answers 1.
            EXPECT_FALSE(helper.CreateDevice());
            EXPECT_EQ(helper.SetAudioDevice(L"Headset"), 0);
            EXPECT_FALSE(helper.HasDevice());
            EXPECT_EQ(helper.GetRecommendedAecOption(L"a", L"b"), 1);
        }
    }
    const std::wstring noAec = vqtest::ExeDir() + L"sorvat-variants\\noaec\\sorvat.dll";
    EXPECT_EQ(::GetModuleHandleW(noAec.c_str()), nullptr);
}

TEST_F(DeviceHost, TheObjectFollowsTheAudioDeviceByName) {
    CSorvatForCallMgr helper;
    ASSERT_TRUE(helper.LoadDeviceHostLibrary());
    ResetScript();
    env.App().meetingAudio.audioState = 1;
    EXPECT_EQ(helper.SetAudioDevice(L"Headset Ä"), 0);
    EXPECT_EQ(helper.enabledKnown, 1);
    EXPECT_EQ(helper.enabled, 1);
    EXPECT_TRUE(helper.HasDevice());
    // Created, opened on the UTF-8 name, started, then synced with the idle
    // meeting's audio state.
    EXPECT_EQ(Log(), "CreateSorvat;Open(Headset \xC3\x84);Start;GetOption(0);GetOption(0);SetOption(0,1);");
    EXPECT_EQ(helper.optionZeroFlag, 1);
    EXPECT_EQ(env.Log().Count("PostClientData"), 1);
    ResetScript();
    helper.SetAudioDevice(L"HEADSET ä");  // the same name in another case
    EXPECT_EQ(Log(), "");
    helper.SetAudioDevice(L"Speaker");
    EXPECT_EQ(Log().rfind("DestroySorvat;CreateSorvat;Open(Speaker);Start;", 0), 0u);
    EXPECT_EQ(Live(), 1);
    // A device that does not open is freed at once.
    Set("open", 0);
    helper.SetAudioDevice(L"Broken");
    EXPECT_FALSE(helper.HasDevice());
    EXPECT_EQ(Live(), 0);
}

TEST_F(DeviceHost, OptionsAreWrittenOnlyWhenTheyChange) {
    CSorvatForCallMgr helper;
    ASSERT_TRUE(helper.LoadDeviceHostLibrary());
    env.App().meetingAudio.present = 0;
    helper.SetAudioDevice(L"Headset");
    ASSERT_TRUE(helper.HasDevice());
    drivenwnd::Pump();
    Posted posted;
    ResetScript();
    Set("option1", 2);
    helper.SetCallOptionToTwo();
    EXPECT_EQ(Log(), "GetOption(1);");
    helper.SetCallOptionToOne();
    EXPECT_EQ(Log(), "GetOption(1);GetOption(1);SetOption(1,1);");
    ResetScript();
    helper.SetOptionZeroFromUI(0);  // the value already stored: nothing
    EXPECT_EQ(Log(), "");
    helper.SetOptionZeroFromUI(1);
    EXPECT_EQ(Log(), "GetOption(0);SetOption(0,1);");
    drivenwnd::Pump();
    EXPECT_EQ(posted.seen, (std::vector<std::string>{"DeviceOptionChanged(1)"}));
    // Without the device host the call state is left alone.
    helper.enabled = 0;
    ResetScript();
    helper.SetCallOptionToZero();
    EXPECT_EQ(Log(), "");
}

TEST_F(DeviceHost, CallbacksFromTheLibrarysThreadRunOnTheUIThread) {
    CSorvatForCallMgr helper;
    ASSERT_TRUE(helper.LoadDeviceHostLibrary());
    // The library stays loaded for the call manager: an earlier test's
    // script (a device that does not open) goes first.
    ResetScript();
    helper.SetAudioDevice(L"Headset");
    ASSERT_TRUE(helper.HasDevice());
    drivenwnd::Pump();
    Posted posted;
    env.Log().Clear();
    Raise(0, 0, 0, true);
    Raise(1, 0, 1, true);
    // Nothing happened on the library's thread...
    EXPECT_EQ(helper.optionZeroFlag, 0);
    EXPECT_FALSE(env.Log().WasCalled("PostClientData"));
    // ...until the UI thread takes the hand-over.
    drivenwnd::Pump();
    drivenwnd::Pump();
    EXPECT_EQ(helper.optionZeroFlag, 1);
    EXPECT_EQ(env.Log().Count("PostClientData"), 1);
    EXPECT_EQ(posted.seen, (std::vector<std::string>{"DeviceAdded(0)", "DeviceOptionChanged(1)"}));
    // On the UI thread itself they run at once; event 1 posts 177, option 1
    // changes are not the binding's.
    posted.seen.clear();
    Raise(0, 1, 0, false);
    Raise(1, 1, 2, false);
    drivenwnd::Pump();
    EXPECT_EQ(posted.seen, (std::vector<std::string>{"DeviceRemoved(0)"}));
    // Without the device host nothing is reported.
    helper.enabled = 0;
    posted.seen.clear();
    Raise(0, 0, 0, true);
    drivenwnd::Pump();
    EXPECT_TRUE(posted.seen.empty());
}

TEST_F(DeviceHost, EchoCancellationAsksWithTheSecondDeviceFirst) {
    CSorvatForCallMgr helper;
    ASSERT_TRUE(helper.LoadDeviceHostLibrary());
    ResetScript();
    Set("aec", 3);
    EXPECT_EQ(helper.GetRecommendedAecOption(L"Mic", L"Speaker"), 3);
    EXPECT_EQ(Log(), "GetRecommendAecOption(Speaker,Mic);");
}

TEST(ProgramFilesX86, CanonicalPathsInsideTheFolderOnly) {
    const char* folder = "C:\\Program Files (x86)";
    struct Case {
        const char* path;
        bool inside;
    } cases[] = {
        {"C:\\Program Files (x86)", true},
        {"c:\\program files (x86)\\", true},
        {"C:\\Program Files (x86)\\Vendor\\app.exe", true},
        {"C:/Program Files (x86)/Vendor/app.exe", true},
        {"C:\\Program Files (x86)Evil\\app.exe", false},
        {"C:\\Program Files (x86)\\..\\Windows\\app.exe", false},
        {"C:\\Program Files\\Vendor\\app.exe", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsPathInFolder(c.path, folder), c.inside) << c.path;
    EXPECT_FALSE(IsInProgramFilesX86(nullptr));
    char shellFolder[1024] = {};
    ASSERT_TRUE(SUCCEEDED(::SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILESX86, nullptr, 0, shellFolder)));
    EXPECT_TRUE(IsInProgramFilesX86((std::string(shellFolder) + "\\Vendor\\plugin.dll").c_str()));
    EXPECT_FALSE(IsInProgramFilesX86((std::string(shellFolder) + "Evil\\plugin.dll").c_str()));
}

}  // namespace
