#pragma once
// The channel windows' tests: the module started against the host
// stand-in's sample, signed in, with the main window open; the messenger's
// answers come when a test lets them, and the windows' controls are read by
// their layout names.
#include <gtest/gtest.h>
#include <windows.h>

#include "Cmm/CmmClock.h"
#include "Cmm/CmmString.h"
#include "MainWindowFixture.h"
#include "core/tests/DrivenWindows.h"
#include "host/HostApp.h"
#include "host/HostEnvironment.h"
#include "window/CQUIWindowBaseImpl.h"

namespace channeltest {

class ChannelWindowTest : public pagetest::SampleMainWindowTest {
protected:
    using Text = Cmm::CStringT<wchar_t>;

    ChannelWindowTest() {
        chatTab = false;
        signIn = true;
    }
    void SetUp() override {
        SampleMainWindowTest::SetUp();
        env.Log().Clear();
    }
    void TearDown() override {
        SampleMainWindowTest::TearDown();
        drivenwnd::Pump();
    }
    HostMessenger& M() { return env.App().Messenger(); }
    // Lets the messenger's answers come.
    void Answer() {
        timers.Advance(M().channels.answerDelayMs);
        drivenwnd::Pump();
    }
    template <class T>
    static T* Control(CQUIWindowBaseImpl* window, const wchar_t* name) {
        return drivenwnd::Named<T>(window->GetPaintManager(), name);
    }
    static Text TextOf(CQUIWindowBaseImpl* window, const wchar_t* name) {
        DuiLib::CControlUI* control = Control<DuiLib::CControlUI>(window, name);
        return control ? Text(control->GetText().GetData()) : Text(L"<missing>");
    }
    static bool Shown(CQUIWindowBaseImpl* window, const wchar_t* name) {
        DuiLib::CControlUI* control = Control<DuiLib::CControlUI>(window, name);
        return control && control->IsVisible();
    }
    // Clicks a control with mouse messages, far in time from any earlier
    // click (no double click).
    void ClickAt(CQUIWindowBaseImpl* window, DuiLib::CControlUI* control) {
        static uint32_t tick = 1000000;
        tick += 100000;
        clock.SetTick(tick);
        drivenwnd::LayOut(window->GetHWND(), window->GetPaintManager());
        drivenwnd::Click(window->GetHWND(), control);
    }
    void Click(CQUIWindowBaseImpl* window, const wchar_t* name) { ClickAt(window, Control<DuiLib::CControlUI>(window, name)); }

    // The double-click guard reads the clock.
    Cmm::ScopedClock scopedClock{&clock};
};

}  // namespace channeltest
