#include <gtest/gtest.h>
#include <windows.h>

#include "Cmm/IHVUIProvider.h"
#include "TestPaths.h"
#include "container/CHVWndContainer.h"
#include "entry/ModuleEntry.h"
#include "entry/ModuleWindows.h"
#include "host/HostEnvironment.h"
#include "host/HostModuleLoader.h"
#include "ptui/CHVPTUI.h"
#include "ptui/MeetingEndReasons.h"
#include "sinks/AppEvents.h"
#include "sinks/ConfMessages.h"
#include "sinks/SinkRecords.h"
#include "toolkit/dialogs/CSimpleMessageDialog.h"

// The module as the host unloads it: nothing it shows may outlive it, and
// the host's mistakes with the entry points cost nothing.

namespace {

void PumpAll() {
    MSG msg;
    for (int round = 0; round < 3; ++round) {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(20);
    }
}

// Raises the host events that open a message box or a dialog.
void RaiseWindowEvents(IHVPTAppSink& sink, ns_qumo_messager::IQumoMessengerUI* messenger) {
    sink.OnPTAppEvent(HostEvent::ErrorCode, 1032, 0);
    const RoomRequestRecord room{L"id", L"a", L"Room", 5, L"key"};
    sink.OnRoomRequestEvent(RoomRequestKind::JoinAsked, room);
    const std::wstring reason = std::to_wstring(MeetingEndReason::Message1011);
    ConfEndReport report{reason.c_str(), 1, 0, L"", L""};
    sink.OnConfProcessMessage(ConfMessage::MeetingEndReport, 0, &report);
    if (messenger) messenger->OnUpgradeRequired();
    sink.OnOpenLocalRecordingFolder(OpenLocalRecordingFolderParam_s{L"elsewhere", L"C:\\no\\such\\folder"});
}

TEST(VelquinModuleUnload, LateHostEventsOpenNothingAndNoWindowOutlivesTheModule) {
    HostEnvironment env;
    HostModuleLoader loader;
    ASSERT_TRUE(loader.Load(vqtest::ExeDir() + L"Velquin.dll")) << loader.Error();
    ASSERT_TRUE(loader.Start()) << loader.Error();
    ASSERT_TRUE(loader.InitUI());
    const HMODULE module = loader.Module();
    IHVPTAppSink* sink = env.App().Sink();
    ASSERT_NE(sink, nullptr);
    // Signing in registers the messenger sink (a virtual of the module's object).
    auto* ui = dynamic_cast<CHVPTUI*>(sink);
    ASSERT_NE(ui, nullptr);
    ui->OnSignStateChanged(0);
    ns_qumo_messager::IQumoMessengerUI* messenger = env.App().Messenger().UISink();
    ASSERT_NE(messenger, nullptr);

    // While the module runs such an event does open a window.
    const int idle = CountModuleWindows(module);
    sink->OnPTAppEvent(HostEvent::ErrorCode, 1032, 0);
    env.PumpPending();
    EXPECT_GT(CountModuleWindows(module), idle);

    loader.StopUI();
    const int afterUninit = CountModuleWindows(module);
    EXPECT_LE(afterUninit, idle);  // Uninit closed them; only hidden helpers remain
    RaiseWindowEvents(*sink, messenger);
    env.PumpPending();
    PumpAll();
    EXPECT_EQ(CountModuleWindows(module), afterUninit) << "a late event opened a window";

    loader.Stop();
    EXPECT_EQ(CountModuleWindows(module), 0);
    loader.Unload();
    // The next messages must find nothing of the freed module.
    PumpAll();
    EXPECT_EQ(GetModuleHandleW(L"Velquin.dll"), nullptr);
}

TEST(VelquinModuleUnload, TermModuleDestroysAWindowTheContainerDoesNotKnow) {
    HostEnvironment env;
    auto* client = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    ASSERT_NE(client, nullptr);
    ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(client)->Init(0, 0), 1);
    CSimpleMessageDialog stray(nullptr);
    ASSERT_NE(stray.Create(nullptr, L"stray", WS_POPUP, 0, 0, 0, 0, 0), nullptr);
    const HWND window = stray.GetHWND();
    dynamic_cast<Cmm::IHVUIProvider*>(client)->Uninit(0);
    EXPECT_TRUE(IsWindow(window));  // not the container's
    EXPECT_EQ(TermModule(client), -1);
    EXPECT_FALSE(IsWindow(window));
    PumpAll();
}

TEST(VelquinModuleEntry, ASecondClientIsRefusedAndTermModuleActsOnceOnTheLiveClient) {
    HostEnvironment env;
    auto* first = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(dynamic_cast<Cmm::IHVUIProvider*>(first)->Init(0, 0), 1);
    SetLastError(0);
    EXPECT_EQ(InitModule(), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_INITIALIZED));
    // The refused call left the first client whole: its registry and its
    // resources still answer.
    EXPECT_NE(GetHVPTUI(), nullptr);
    EXPECT_EQ(GetHVPTUI()->GetHostAPI(), &env.App());
    EXPECT_EQ(TermModule(nullptr), -1);  // not while a client lives
    EXPECT_NE(GetHVPTUI(), nullptr);
    EXPECT_EQ(first->GetName(), std::string("com.Hivora.module.PTUI"));

    dynamic_cast<Cmm::IHVUIProvider*>(first)->Uninit(0);
    EXPECT_EQ(TermModule(first), -1);
    EXPECT_EQ(GetHVPTUI(), nullptr);
    EXPECT_EQ(TermModule(first), -1);  // the same client again: nothing happens
    EXPECT_EQ(TermModule(nullptr), -1);

    // Once the first is gone a new client starts as usual.
    auto* second = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TermModule(second), -1);
}

}  // namespace
