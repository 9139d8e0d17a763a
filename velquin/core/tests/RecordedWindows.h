#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Cmm/CmmString.h"
#include "StartedModule.h"
#include "container/CHVWndContainer.h"
#include "container/WindowFactory.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/CMainFrameWindow.h"
#include "registry/PTUIAccessors.h"
#include "window/CQUIWindowBaseImpl.h"

// Doubles of window classes whose own subsystem has not built them yet. A
// double makes a real, plain window where the class would make none, and
// writes what the container does with it into one log:
//   "<name>.new", "<name>.create(<parent>|<caption>|<style>|<ex style>)",
//   "<name>.shown", "<name>.hidden", "<name>.destroyed", "<name>.delete",
// and, through Note, the class's own operations ("<name>.SetState(1,0,x)").
// Parents are written as "main" (the test's main frame), "top" (the test's
// other top window), "null" or "other".

std::vector<std::string>& WindowLog();
// The test's stand-in main frame and other top window for the log's names.
void SetLogWindows(HWND mainFrame, HWND top);
std::string ParentName(HWND parent);
std::string StyleName(DWORD style);
std::string ExStyleName(DWORD exStyle);
std::string Narrow8(const wchar_t* text);
// The create entry a double writes.
std::string CreateEntry(const std::string& name, HWND parent, const wchar_t* caption, DWORD style, DWORD exStyle);

// Undoes every factory a test installed (at the end of each test).
void ResetWindowFactories();
void OnWindowFactoryReset(std::function<void()> reset);

template <class T>
class Recorded : public T {
public:
    template <class... A>
    explicit Recorded(A&&... args) : T(std::forward<A>(args)...) {}
    ~Recorded() override {
        if (this->GetHWND() && ::IsWindow(this->GetHWND())) ::DestroyWindow(this->GetHWND());
        Note("delete");
    }
    using T::Create;
    HWND Create(HWND parent, LPCTSTR caption, DWORD style, DWORD exStyle, int x, int y, int cx, int cy,
                HMENU menu = nullptr, int dpi = -1, DuiLib::CHighDpiWnd* dpiParent = nullptr,
                bool follow = false) override {
        WindowLog().push_back(CreateEntry(name, parent, caption, style, exStyle));
        if (failCreate) return nullptr;
        // A size of its own so that placing the window shows.
        return DuiLib::CWindowWnd::Create(parent, caption, style, exStyle, x, y, cx ? cx : 240, cy ? cy : 160, menu,
                                          dpi, dpiParent, follow);
    }
    void Note(const std::string& what) { WindowLog().push_back(name + "." + what); }

    std::string name;
    bool failCreate = false;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_SHOWWINDOW) Note(wParam ? "shown" : "hidden");
        if (message == WM_DESTROY) Note("destroyed");
        return ::DefWindowProcW(this->GetHWND(), message, wParam, lParam);
    }
    void OnFinalMessage(HWND) override {}
};

// Puts `Double` (a Recorded<T> or a class derived from it) in place of T for
// the container's requests with these argument types, until the test ends.
template <class T, class Double = Recorded<T>, class... Args>
void InstallDouble(const std::string& name) {
    WindowFactory<T, Args...>::Override() = [name](Args... args) -> T* {
        auto* window = new Double(args...);
        window->name = name;
        window->Note("new");
        return window;
    };
    OnWindowFactoryReset([] { WindowFactory<T, Args...>::Override() = nullptr; });
}

// The started module with a main frame (not shown) that the log names
// "main"; the container's windows and the doubles go after each test.
class RecordedWindowsModule : public StartedModule {
protected:
    void SetUp() override {
        StartedModule::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(frame.Create(nullptr, L"main", WS_OVERLAPPEDWINDOW, 0, 100, 100, 0, 0));
        GetMainFrameController()->SetMainFrameWindow(&frame);
        SetLogWindows(frame.GetHWND(), nullptr);
        WindowLog().clear();
    }
    void TearDown() override {
        container.Uninit();
        if (CMainFrameController* controller = GetMainFrameController()) controller->SetMainFrameWindow(nullptr);
        frame.DestroyWindow();
        ResetWindowFactories();
        SetLogWindows(nullptr, nullptr);
        StartedModule::TearDown();
    }

    CHVWndContainer& container = CHVWndContainer::GetInstance();
    CMainFrameWindow frame;
};
