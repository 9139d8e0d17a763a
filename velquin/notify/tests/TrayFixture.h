#pragma once
// The started module with its real tray window, a scripted shell and manual
// timers: the icon's adds, changes and retries are read from the shell's
// record, and 700 ms or 5000 ms pass when the test says so.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "Cmm/CmmTestTimers.h"
#include "DrivenWindows.h"
#include "notify/CNotifyIconMgr.h"
#include "ptui/CHVPTUI.h"
#include "notify/tests/ScriptedShellServices.h"

namespace traytest {

class TrayModule : public drivenwnd::ModuleWindows {
protected:
    void SetUp() override {
        drivenwnd::ModuleWindows::SetUp();
        if (HasFatalFailure()) return;
        tray = MainUI()->GetNotifyIconMgr();
        ASSERT_NE(tray, nullptr);
        ASSERT_NE(tray->GetHwnd(), nullptr);
        shell.calls.clear();
    }
    // The icons the shell was given with success, in order, by resource id.
    std::vector<unsigned> ShownIds() const {
        std::vector<unsigned> ids;
        for (const auto& call : shell.calls) {
            if (!call.result || call.message == NIM_DELETE) continue;
            ids.push_back(call.icon == tray->GetLoadedIcon(kTrayIconAlert) ? 125u
                          : call.icon == tray->GetLoadedIcon(kTrayIconNormal) ? 124u : 0u);
        }
        return ids;
    }
    int Count(DWORD message) const {
        int n = 0;
        for (const auto& call : shell.calls) n += call.message == message;
        return n;
    }
    // Hides the main window as closing it does.
    void HideMainWindow() { ::ShowWindow(frame.GetHWND(), SW_HIDE); }
    void Advance(uint32_t ms) { timers.Advance(ms, 10); }

    Cmm::ManualClock clock;
    Cmm::ScopedClock scopedClock{&clock};
    Cmm::ManualTimerService timers{&clock};
    Cmm::ScopedTimerService scopedTimers{&timers};
    ScriptedShellServices shell;
    CNotifyIconMgr* tray = nullptr;
};

}  // namespace traytest
