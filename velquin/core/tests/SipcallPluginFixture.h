#pragma once
// A started module whose host offers a SIP phone and serves the stand-in
// SIP-call plug-in's package (platform/sipcall), with the plug-in folder
// "beside the host executable" pointed at a scratch folder, manual timers
// for the host's answers, and the plug-in controller's calls read back from
// the host's log.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "DrivenWindows.h"
#include "StartedModule.h"
#include "TestPaths.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/phone/CPhonePageController.h"
#include "managers/SipcallPackage.h"
#include "managers/ptui_sipcall_plugin_manager_impl.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "utils/WindowsVersion.h"

namespace sipcalltest {

inline std::wstring Package(const wchar_t* name) { return vqtest::ExeDir() + L"sipcall-packages\\" + name; }
inline std::wstring Built(const wchar_t* name) { return vqtest::ExeDir() + L"sipcall\\" + name; }

inline std::string ReadAll(const std::wstring& path) {
    std::string bytes;
    vqtest::ReadFileBytes(path, &bytes);
    return bytes;
}

inline bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

class SipcallPlugin : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        folder = vqtest::MakeTempDir(L"sipcall");
        SetExeDirectoryForTest(folder.c_str());
        HostApp& app = env.App();
        app.SipCalls().phone.enabled = 1;
        app.Script().sipAccountText = L"sip:ann.berg@sip.test";
        app.WebService().packageAddress = Package(L"good.cab");
    }
    void TearDown() override {
        // The host's answers still due run while the module and the manual
        // timers are there.
        RunHostAnswers();
        StartedModule::TearDown();
        SetExeDirectoryForTest(Cmm::CStringT<wchar_t>());
    }

    ptui_sipcall_plugin_manager_impl* Sip() {
        return static_cast<ptui_sipcall_plugin_manager_impl*>(GetSipcallPluginManager());
    }
    void OpenMainWindow() {
        ASSERT_TRUE(GetMainFrameController()->OpenMainFrame());
        drivenwnd::Pump();
    }
    DuiLib::CContainerUI* PhoneContainer() {
        CMainFrameController* frame = GetMainFrameController();
        auto* page = frame ? dynamic_cast<CPhonePageController*>(frame->FindChild(4)) : nullptr;
        return page ? page->GetPluginContainer() : nullptr;
    }
    // The sign-in notification, then every host answer as it comes due.
    void SignIn() {
        CNotificationCenter::GetInstance().Send(NotifyCode::SignInStateChanged, 0, 0);
        RunHostAnswers();
    }
    void RunHostAnswers() {
        for (int i = 0; i < 10 && env.App().WebService().PendingAnswers() > 0; ++i) timers.Advance(20);
        drivenwnd::Pump();
    }
    // The plug-in controller's calls, in order, as "Name(args)". The
    // forwarded queries (the main window asks them as it pleases) are left
    // out unless `withForwards`.
    std::vector<std::string> PluginCalls(bool withForwards = false) {
        std::vector<std::string> calls;
        for (const HostCallLog::Call& c : env.Log().Calls()) {
            if (c.name.compare(0, 7, "Plugin.") != 0) continue;
            if (!withForwards && c.name.compare(7, 7, "Forward") == 0) continue;
            std::string args(c.args.begin(), c.args.end());
            calls.push_back(c.name.substr(7) + "(" + args + ")");
        }
        return calls;
    }
    void ClearLog() { env.Log().Clear(); }
    // Files standing in for an earlier install of the plug-in.
    void PlaceOldFiles() {
        for (const wchar_t* file : kSipcallFiles)
            ASSERT_TRUE(vqtest::WriteFileBytes(folder + file, std::string(600, 'o')));
    }
    void ExpectOldFilesKept() {
        for (const wchar_t* file : kSipcallFiles) EXPECT_EQ(ReadAll(folder + file), std::string(600, 'o')) << file;
    }
    // The temporary cabinet the download wrote, from the host's record.
    std::wstring CabinetPath() {
        std::wstring args = env.Log().ArgsOf("WebService.DownloadFile");
        size_t first = args.find(L','), last = args.rfind(L',');
        return first == std::wstring::npos || last == first ? std::wstring() : args.substr(first + 1, last - first - 1);
    }

    std::wstring folder;
    Cmm::ManualClock clock;
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService useTimers{&timers};
};

inline const std::vector<std::string> kStartCalls = {"CreateController()", "SetSink(sink)", "Init()",
                                              "CreateView(paint manager)", "AttachView(view)", "OnViewAttached()",
                                              "OnAccountChanged(1,0)"};
inline const std::vector<std::string> kDetachCalls = {"OnViewDetaching()", "OnViewDetached()", "DestroyView(view)",
                                               "Uninit()", "SetSink(null)", "DestroyController(controller)"};

}  // namespace sipcalltest
