// The run command's --show presets, each played as the host program plays
// it: the shipped sample, the main window maximised, the preset's options
// read as Kovrano reads them and its keys and clicks sent as real input.
// Every click must land on the control the preset names for it.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmTime.h"
#include "KovranoRoad.h"
#include "TestPaths.h"
#include "UIlib.h"
#include "entry/ModuleEntry.h"
#include "host/HostOptions.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "window/CQUIWindowBaseImpl.h"

namespace {

struct Preset {
    std::string name;
    std::vector<std::wstring> targets;  // one per click, in order
    std::wstring options;
};

std::vector<std::wstring> Split(const std::wstring& text, wchar_t separator) {
    std::vector<std::wstring> parts;
    std::wstringstream stream(text);
    std::wstring part;
    while (std::getline(stream, part, separator))
        if (!part.empty()) parts.push_back(part);
    return parts;
}

// The table next to the program (copied there by the build).
std::vector<Preset> ReadPresets() {
    std::vector<Preset> presets;
    std::ifstream file(Cmm::W2UTF8(Cmm::CStringT<wchar_t>((vqtest::ExeDir() + L"show-presets.tsv").c_str())).c_str());
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line[0] == '#') continue;
        // Columns may be empty (a preset without clicks).
        std::vector<std::wstring> columns;
        std::wstringstream fields(Cmm::UTF82W(Cmm::CStringT<char>(line.c_str())).c_str());
        for (std::wstring field; std::getline(fields, field, L'\t');) columns.push_back(field);
        if (columns.size() != 3) {
            ADD_FAILURE() << "a preset line needs three columns: " << line;
            continue;
        }
        presets.push_back(Preset{Cmm::W2UTF8(Cmm::CStringT<wchar_t>(columns[0].c_str())).c_str(),
                                 Split(columns[1], L';'), columns[2]});
    }
    return presets;
}

std::string Utf8(const std::wstring& text) { return Cmm::W2UTF8(Cmm::CStringT<wchar_t>(text.c_str())).c_str(); }

// Whether the control, one of its parents, or a row around it (and what the
// row holds) is named or shows `target`.
bool Shows(DuiLib::CControlUI* control, const std::wstring& target) {
    for (DuiLib::CControlUI* c = control; c; c = c->GetParent()) {
        if (target == c->GetName().GetData() || target == c->GetText().GetData()) return true;
        if (!c->GetInterface(L"ListItem")) continue;
        DuiLib::CControlUI* inside = c->FindControl(
            [](DuiLib::CControlUI* each, LPVOID data) -> DuiLib::CControlUI* {
                return *static_cast<const std::wstring*>(data) == each->GetText().GetData() ? each : nullptr;
            },
            const_cast<std::wstring*>(&target), UIFIND_ALL);
        if (inside) return true;
    }
    return false;
}

std::wstring Describe(DuiLib::CControlUI* control) {
    std::wstring out;
    for (DuiLib::CControlUI* c = control; c; c = c->GetParent())
        out += std::wstring(c->GetClass()) + L"'" + c->GetName().GetData() + L"' \"" + c->GetText().GetData() + L"\" (" +
               std::to_wstring(c->GetPos().left) + L"," + std::to_wstring(c->GetPos().top) + L"-" +
               std::to_wstring(c->GetPos().right) + L"," + std::to_wstring(c->GetPos().bottom) + L") < ";
    return out.empty() ? L"nothing" : out;
}

// The paint manager of a DuiLib window of the module (the main window's,
// or another of its windows', found through its window object).
DuiLib::CPaintManagerUI* PaintManagerOf(HWND window) {
    CMainFrameWindow* main = GetMainFrameWindow();
    if (main && main->GetHWND() == window) return main->GetPaintManager();
    auto* base = dynamic_cast<CQUIWindowBaseImpl*>(DuiLib::CWindowWnd::FromHandle(window));
    return base && base->GetHWND() == window ? base->GetPaintManager() : nullptr;
}

// What each left button press of this thread hit in the module's windows.
std::vector<DuiLib::CControlUI*> g_pressed;
std::vector<POINT> g_points;  // where, in client pixels
LRESULT CALLBACK RecordPress(int code, WPARAM message, LPARAM info) {
    if (code == HC_ACTION && message == WM_LBUTTONDOWN) {
        const auto* mouse = reinterpret_cast<const MOUSEHOOKSTRUCT*>(info);
        // Whichever of the module's windows got the press: a click may land
        // in a window an earlier one opened.
        DuiLib::CPaintManagerUI* pm = PaintManagerOf(mouse->hwnd);
        POINT at = mouse->pt;
        if (pm && ::ScreenToClient(mouse->hwnd, &at)) {
            g_pressed.push_back(pm->FindControl(at));
            g_points.push_back(at);
        }
        else
            g_pressed.push_back(nullptr);
    }
    return CallNextHookEx(nullptr, code, message, info);
}

class ShowPresets : public ::testing::Test {
protected:
    void SetUp() override {
        previousRoot_ = vqtest::UseFreshSettingsRoot(L"show-presets");
        // A preset may hand a meeting to Outlook's stand-in: its calendar in
        // a folder of this test, its appointment window gone by itself.
        ::SetEnvironmentVariableW(L"VQ_OUTLOOK_DIR", vqtest::MakeTempDir(L"show-presets-outlook").c_str());
        ::SetEnvironmentVariableW(L"VQ_OUTLOOK_INSPECTOR_MS", L"500");
    }
    void TearDown() override {
        Stop();
        ::SetEnvironmentVariableW(L"VQ_OUTLOOK_DIR", nullptr);
        ::SetEnvironmentVariableW(L"VQ_OUTLOOK_INSPECTOR_MS", nullptr);
        vqtest::RestoreSettingsRoot(previousRoot_);
    }
    void Stop() {
        if (client_) {
            Provider()->Uninit(0);
            TermModule(client_);
        }
        client_ = nullptr;
        road_.reset();
        env_.reset();
    }
    Cmm::IHVUIProvider* Provider() const { return dynamic_cast<Cmm::IHVUIProvider*>(client_); }

    // Plays a preset as Kovrano.exe would headless (maximised).
    void Play(const Preset& preset, const HostOptions& options) {
        env_ = std::make_unique<HostEnvironment>(
            HostSampleData::ShippedFile(L"host-sample.json", Cmm::Time::Now().ToTimeT()));
        road_ = std::make_unique<KovranoRoad>(*env_);
        road_->SetOpenChat(options.hasOpenChat ? options.openChat : std::wstring(env_->App().Data().openChat.c_str()));
        road_->SetMaximize(true);
        road_->SetKeySteps(options.keySteps);
        road_->SetWaitWindow(options.waitWindowClass);
        road_->SetIncomingEvents(options.incomingCall, options.incomingMessage);
        if (options.inMeeting) {
            env_->App().Invite().meetingState = 2;
            env_->App().MeetingInterface().meetingState = 2;
            road_->SetInMeeting(true);
        }
        client_ = static_cast<Cmm::ICmmMessageQueueClient*>(InitModule());
        ASSERT_NE(client_, nullptr);
        ASSERT_EQ(Provider()->Init(0, 0), 1);
        Provider()->ShowWindow(0, 0);
        std::wstring failure;
        road_->Start(Provider(), []() {}, [&failure](const std::wstring& reason) { failure = reason; });
        // Through the host's message loop and its filters, as the program
        // runs (the main window's shortcuts are among them).
        const DWORD start = ::GetTickCount();
        while (!road_->IsReady() && !road_->Failed() && ::GetTickCount() - start < 60000) {
            env_->PumpPending();
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        }
        ASSERT_TRUE(road_->IsReady()) << preset.name << ": " << Utf8(failure);
    }

    // Plays the preset of that name with its own options.
    void PlayNamed(const std::string& name) {
        const std::vector<Preset> presets = ReadPresets();
        const Preset* found = nullptr;
        for (const Preset& preset : presets)
            if (preset.name == name) found = &preset;
        ASSERT_NE(found, nullptr) << name;
        HostOptions options;
        std::wstring error;
        ASSERT_TRUE(options.Parse((L"Kovrano.exe --module=Velquin.dll " + found->options).c_str(), &error))
            << Utf8(error);
        Play(*found, options);
    }

    std::unique_ptr<HostEnvironment> env_;
    std::unique_ptr<KovranoRoad> road_;
    Cmm::ICmmMessageQueueClient* client_ = nullptr;
    std::wstring previousRoot_;
};

TEST_F(ShowPresets, EveryClickLandsOnTheControlItsPresetNames) {
    const std::vector<Preset> presets = ReadPresets();
    ASSERT_FALSE(presets.empty());
    for (const Preset& preset : presets) {
        HostOptions options;
        std::wstring error;
        ASSERT_TRUE(options.Parse((L"Kovrano.exe --module=Velquin.dll " + preset.options).c_str(), &error))
            << preset.name << ": " << Utf8(error);
        size_t clicks = 0;
        for (const HostKeyStep& step : options.keySteps) clicks += step.kind == HostKeyStep::Click;
        ASSERT_EQ(clicks, preset.targets.size()) << preset.name << ": one target per click";
        g_pressed.clear();
        g_points.clear();
        HHOOK hook = SetWindowsHookExW(WH_MOUSE, &RecordPress, nullptr, GetCurrentThreadId());
        ASSERT_NE(hook, nullptr);
        Play(preset, options);
        UnhookWindowsHookEx(hook);
        ASSERT_EQ(g_pressed.size(), clicks) << preset.name;
        for (size_t i = 0; i < clicks; ++i)
            EXPECT_TRUE(Shows(g_pressed[i], preset.targets[i]))
                << preset.name << " click " << i + 1 << " should land on \"" << Utf8(preset.targets[i])
                << "\", hit at " << (i < g_points.size() ? g_points[i].x : -1) << ","
                << (i < g_points.size() ? g_points[i].y : -1) << " " << Utf8(Describe(g_pressed[i]));
        Stop();
    }
}

// The about preset ends with the about box open over the main window, its
// version line filled from the client's display version.
TEST_F(ShowPresets, TheAboutPresetOpensTheAboutBoxCentredOnTheMainWindow) {
    PlayNamed("about");
    if (HasFatalFailure()) return;
    const HWND box = ::FindWindowW(L"QPAboutWndCls", nullptr);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(::IsWindowVisible(box));
    CMainFrameWindow* main = GetMainFrameWindow();
    ASSERT_NE(main, nullptr);
    RECT outer = {}, frame = {};
    ::GetWindowRect(box, &outer);
    ::GetWindowRect(main->GetHWND(), &frame);
    EXPECT_NEAR((outer.left + outer.right) / 2, (frame.left + frame.right) / 2, 2);
    EXPECT_NEAR((outer.top + outer.bottom) / 2, (frame.top + frame.bottom) / 2, 2);
    DuiLib::CPaintManagerUI* pm = PaintManagerOf(box);
    ASSERT_NE(pm, nullptr);
    DuiLib::CControlUI* version = pm->FindControl(L"re_version");
    ASSERT_NE(version, nullptr);
    Cmm::CStringT<wchar_t> line;
    line.Format(LoadResString(3014).GetString(), Cmm::GetDisplayVersion().GetString());
    EXPECT_EQ(Utf8(version->GetText().GetData()), Utf8(line.GetString()));
}

}  // namespace

// The mention preset types "@" into the sample's group conversation: the
// mention list stands above the caret, 150 wide, "all" first and then the
// members, without taking the focus from the compose box.
namespace {

TEST_F(ShowPresets, TheMentionPresetShowsTheMentionListOfTheOpenGroup) {
    PlayNamed("mention");
    if (HasFatalFailure()) return;
    const HWND list = ::FindWindowW(L"QPAtListWndClass", nullptr);
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(::IsWindowVisible(list));
    EXPECT_NE(::GetActiveWindow(), list);
    DuiLib::CPaintManagerUI* pm = PaintManagerOf(list);
    ASSERT_NE(pm, nullptr);
    RECT rect = {};
    ::GetWindowRect(list, &rect);
    EXPECT_EQ(rect.right - rect.left, MulDiv(150, static_cast<int>(pm->GetScaleFactor()), 100));
    auto* rows = dynamic_cast<DuiLib::CContainerUI*>(pm->FindControl(L"list_at"));
    ASSERT_NE(rows, nullptr);
    ASSERT_GT(rows->GetCount(), 6);
    auto* first = dynamic_cast<DuiLib::CContainerUI*>(rows->GetItemAt(0));
    ASSERT_NE(first, nullptr);
    DuiLib::CControlUI* label = first->FindSubControl(L"lb_buddyname");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(Utf8(label->GetText().GetData()), "all");
    // Six rows show; the rest scroll.
    EXPECT_EQ(rect.bottom - rect.top, MulDiv(6 * 32 + 8, static_cast<int>(pm->GetScaleFactor()), 100));
}

}  // namespace
