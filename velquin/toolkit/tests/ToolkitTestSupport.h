#pragma once
// Shared pieces of the toolkit tests: the resource module, a plain owner
// window that runs scripted steps from inside other message loops, message
// pumping, and DuiLib windows built from layout text.
#include <windows.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "UIlib.h"
#include "entry/ModuleResources.h"
#include "TestWaits.h"
#include "Sendrel.h"
#include "TestPaths.h"

namespace tktest {

// Rectangles compared and printed by the placement tests.
inline bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

inline std::string Show(const RECT& r) {
    return "{" + std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + "}";
}

// How many pixels of a label's text its box leaves out: the text measured
// in the label's own font (on one line) against the box less its text
// padding. 0 when it shows whole.
inline int TextCutOff(DuiLib::CLabelUI* label) {
    DuiLib::CPaintManagerUI* pm = label ? label->GetManager() : nullptr;
    if (!pm) return 0;
    const SIZE text = DuiLib::CRenderEngine::GetTextSize(pm->GetPaintDC(), pm, label->GetText(), label->GetFont(),
                                                         DT_SINGLELINE);
    const RECT pad = label->GetTextPadding(true);
    const RECT box = label->GetPos();
    const int room = (box.right - box.left) - pad.left - pad.right;
    return text.cx > room ? text.cx - room : 0;
}

// Loads Palvern.dll next to the test program as the module's resource
// module for the life of the object.
class ResourceModuleScope {
public:
    ResourceModuleScope() {
        module_ = ::LoadLibraryExW((vqtest::ExeDir() + L"Palvern.dll").c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
        previous_ = GetResourceModule();
        previousDll_ = DuiLib::CPaintManagerUI::GetResourceDll();
        if (module_) {
            SetResourceModule(module_);
            SendrelStartup(module_, 0);
            DuiLib::CPaintManagerUI::SetResourceDll(module_);
        }
    }
    ~ResourceModuleScope() {
        if (module_) SendrelShutdown();
        DuiLib::CPaintManagerUI::SetResourceDll(previousDll_);
        SetResourceModule(previous_);
        if (module_) ::FreeLibrary(module_);
    }
    HMODULE Module() const { return module_; }

private:
    HMODULE module_ = nullptr;
    HMODULE previous_ = nullptr;
    HINSTANCE previousDll_ = nullptr;
};

using vqtest::Pump;
using vqtest::PumpFor;

inline LPARAM At(int x, int y) { return MAKELPARAM(x, y); }

// Moves the desk's real pointer and waits until the display reports it there
// for a while: Wine learns of a move from the X server, late on a busy
// machine, and an earlier move still on its way would put the pointer back
// under a window that a test shows next.
inline bool MovePointerTo(int x, int y, DWORD capMs = 2000) {
    const DWORD start = ::GetTickCount();
    int steady = 0;
    ::SetCursorPos(x, y);
    while (::GetTickCount() - start < capMs) {
        PumpFor(20);
        POINT at{};
        ::GetCursorPos(&at);
        if (at.x == x && at.y == y) {
            if (++steady >= 3) return true;
        } else {
            steady = 0;
            ::SetCursorPos(x, y);
        }
    }
    return false;
}

// A plain top-level window. Steps handed to Later run, in order, when the
// window gets its step message: a step queued before a modal loop starts
// runs inside that loop, and may queue the next one.
class OwnerWindow {
public:
    static constexpr UINT kStep = WM_APP + 0x321;

    explicit OwnerWindow(DWORD style = WS_POPUP, HWND owner = nullptr, RECT rect = {40, 40, 440, 340}) {
        WNDCLASSEXW wc = {sizeof(wc)};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = ::GetModuleHandleW(nullptr);
        wc.lpszClassName = L"TkTestOwnerWindow";
        wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        ::RegisterClassExW(&wc);
        hwnd = ::CreateWindowExW(0, wc.lpszClassName, L"owner", style, rect.left, rect.top, rect.right - rect.left,
                                 rect.bottom - rect.top, owner, nullptr, wc.hInstance, this);
    }
    ~OwnerWindow() {
        if (::IsWindow(hwnd)) ::DestroyWindow(hwnd);
    }
    OwnerWindow(const OwnerWindow&) = delete;
    OwnerWindow& operator=(const OwnerWindow&) = delete;

    void Later(std::function<void()> step) {
        steps.push_back(std::move(step));
        ::PostMessageW(hwnd, kStep, 0, 0);
    }

    HWND hwnd = nullptr;
    std::deque<std::function<void()>> steps;
    std::vector<UINT> messages;  // what the window's own procedure saw
    std::function<bool(UINT, WPARAM, LPARAM, LRESULT&)> onMessage;

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
            ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<OwnerWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self) {
            self->messages.push_back(message);
            if (message == kStep && !self->steps.empty()) {
                auto step = std::move(self->steps.front());
                self->steps.pop_front();
                step();
                return 0;
            }
            LRESULT result = 0;
            if (self->onMessage && self->onMessage(message, wParam, lParam, result)) return result;
            if (message == WM_NCDESTROY) {
                ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
                self->hwnd = nullptr;
            }
        }
        return ::DefWindowProcW(window, message, wParam, lParam);
    }
};

// A real top-level window hosting a DuiLib tree, built from a control or
// from layout text (with a factory for the module's own control classes).
// It records every notification as "type:sender-name".
class DuiHost : public DuiLib::CWindowWnd, public DuiLib::INotifyUI, public DuiLib::IDialogBuilderCallback {
public:
    using Factory = std::function<DuiLib::CControlUI*(const wchar_t*)>;

    DuiHost(DuiLib::CControlUI* root, int cx, int cy, bool show = true) : root_(root) { Open(cx, cy, show); }
    DuiHost(const wchar_t* xml, Factory factory, int cx, int cy, bool show = true) : factory_(std::move(factory)) {
        xml_ = xml;
        Open(cx, cy, show);
    }
    ~DuiHost() override {
        if (m_hWnd) ::DestroyWindow(m_hWnd);
    }

    DuiLib::CControlUI* CreateControl(LPCTSTR className) override {
        return factory_ ? factory_(className) : nullptr;
    }
    void Notify(DuiLib::TNotifyUI& msg) override {
        const wchar_t* name = msg.pSender ? msg.pSender->GetName().GetData() : L"";
        notes.push_back(std::wstring(msg.sType.GetData()) + L":" + name);
        msgs.push_back(msg);
        if (onNotify) onNotify(msg);
    }
    int Count(const wchar_t* type) const {
        int n = 0;
        for (const auto& m : msgs) n += m.sType == type;
        return n;
    }
    DuiLib::CControlUI* Find(const wchar_t* name) { return pm.FindControl(name); }
    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return ::SendMessageW(m_hWnd, message, wParam, lParam);
    }
    void MouseMove(POINT pt, WPARAM keys = 0) { Send(WM_MOUSEMOVE, keys, At(pt.x, pt.y)); }
    void Click(POINT pt, WPARAM keys = 0) {
        MouseMove(pt, keys);
        Send(WM_LBUTTONDOWN, MK_LBUTTON | keys, At(pt.x, pt.y));
        Send(WM_LBUTTONUP, keys, At(pt.x, pt.y));
    }
    void Key(UINT vk) {
        Send(WM_KEYDOWN, vk, 1);
        Send(WM_KEYUP, vk, 0xC0000001);
    }
    void Layout() { pm.UpdateLayout(); }
    // Paints the whole tree once into an off-screen bitmap of cx x cy, then
    // lets `inspect` read the bitmap's device context.
    void PaintOffscreen(int cx, int cy, const std::function<void(HDC)>& inspect = nullptr) {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bitmap = ::CreateCompatibleBitmap(pm.GetPaintDC(), cx, cy);
        HGDIOBJ old = ::SelectObject(dc, bitmap);
        RECT all = {0, 0, cx, cy};
        pm.PaintTo(dc, all);
        if (inspect) inspect(dc);
        ::SelectObject(dc, old);
        ::DeleteObject(bitmap);
        ::DeleteDC(dc);
    }
    static POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

    DuiLib::CPaintManagerUI pm;
    std::vector<std::wstring> notes;
    std::vector<DuiLib::TNotifyUI> msgs;
    std::function<void(DuiLib::TNotifyUI&)> onNotify;

protected:
    LPCTSTR GetWindowClassName() const override { return L"TkTestDuiHost"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_CREATE) {
            pm.Init(m_hWnd);
            if (!root_ && !xml_.empty()) {
                DuiLib::CDialogBuilder builder;
                root_ = builder.Create(xml_.c_str(), nullptr, this, &pm);
            }
            if (root_) pm.AttachDialog(root_);
            pm.AddNotifier(this);
            return 0;
        }
        LRESULT result = 0;
        if (pm.MessageHandler(message, wParam, lParam, result)) return result;
        return CWindowWnd::HandleMessage(message, wParam, lParam);
    }

private:
    void Open(int cx, int cy, bool show) {
        Create(nullptr, L"tk test", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, cx, cy);
        if (show) ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
        pm.UpdateLayout();
    }

    DuiLib::CControlUI* root_ = nullptr;
    std::wstring xml_;
    Factory factory_;
};

// Holds keys down for the thread (as GetKeyState sees them) for its life.
class HeldKeys {
public:
    explicit HeldKeys(std::initializer_list<int> keys) {
        ::GetKeyboardState(saved_);
        BYTE state[256];
        ::GetKeyboardState(state);
        for (int k : keys) state[k] = 0x80;
        ::SetKeyboardState(state);
    }
    ~HeldKeys() { ::SetKeyboardState(saved_); }

private:
    BYTE saved_[256];
};

// The clipboard's Unicode text, empty when there is none.
inline std::wstring ClipboardText() {
    std::wstring text;
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE data = ::GetClipboardData(CF_UNICODETEXT)) {
        if (auto* p = static_cast<const wchar_t*>(::GlobalLock(data))) {
            text = p;
            ::GlobalUnlock(data);
        }
    }
    ::CloseClipboard();
    return text;
}

// Records the texts this thread writes with OutputDebugStringW while it
// lives: the system raises each as a wide debug-print exception, which a
// vectored handler sees before the system's own handler takes it.
class DebugTextRecorder {
public:
    DebugTextRecorder() {
        Current() = this;
        handler_ = ::AddVectoredExceptionHandler(1, &OnException);
    }
    ~DebugTextRecorder() {
        ::RemoveVectoredExceptionHandler(handler_);
        Current() = nullptr;
    }
    DebugTextRecorder(const DebugTextRecorder&) = delete;
    DebugTextRecorder& operator=(const DebugTextRecorder&) = delete;
    // How many recorded texts contain `part`.
    int Count(const wchar_t* part) const {
        int n = 0;
        for (const std::wstring& text : texts) n += text.find(part) != std::wstring::npos ? 1 : 0;
        return n;
    }
    std::vector<std::wstring> texts;

private:
    static DebugTextRecorder*& Current() {
        static DebugTextRecorder* current = nullptr;
        return current;
    }
    static LONG CALLBACK OnException(EXCEPTION_POINTERS* info) {
        const EXCEPTION_RECORD* record = info->ExceptionRecord;
        if (!Current() || record->NumberParameters < 2 || !record->ExceptionInformation[1])
            return EXCEPTION_CONTINUE_SEARCH;
        // DBG_PRINTEXCEPTION_WIDE_C (length, wide text, ...); a system that
        // raises only DBG_PRINTEXCEPTION_C (length, narrow text) gives that.
        if (record->ExceptionCode == 0x4001000A) {
            Current()->texts.emplace_back(reinterpret_cast<const wchar_t*>(record->ExceptionInformation[1]));
        } else if (record->ExceptionCode == 0x40010006) {
            const char* narrow = reinterpret_cast<const char*>(record->ExceptionInformation[1]);
            Current()->texts.emplace_back(narrow, narrow + ::lstrlenA(narrow));
        }
        return EXCEPTION_CONTINUE_SEARCH;
    }
    void* handler_ = nullptr;
};

}  // namespace tktest
