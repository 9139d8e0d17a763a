#include "HostMainWindow.h"

#include "control/RemoteControl.h"
#include "host/SessionRegistry.h"
#include "host/SharingSession.h"
#include "support/FaultGuard.h"

namespace {
const wchar_t kClassName[] = L"Qumo.Dravosk.MainWnd";
HWND g_window = nullptr;

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return HostMainWindow::OnMessage(window, message, wParam, lParam);
}

LRESULT OnSessionMessage(ISharingSession* s, UINT message, LPARAM lParam) {
    const long* v = reinterpret_cast<const long*>(lParam);
    switch (message) {
        case WM_CAPTURE_HOST_START: return s->StartSharing();
        case WM_CAPTURE_HOST_STOP: return s->StopSharing();
        case WM_CAPTURE_HOST_CLOSE_SESSION: return DestroySharingSession(s);
        case WM_CAPTURE_HOST_SHARE_MONITOR: return s->ShareMonitor(reinterpret_cast<const wchar_t*>(lParam));
        case WM_CAPTURE_HOST_SHARE_WINDOW: return s->ShareWindow(v[0]);
        case WM_CAPTURE_HOST_SHARE_WINDOW_EX: return s->ShareWindowEx(v[0], v[1]);
        case WM_CAPTURE_HOST_SHARE_RECT: return s->ShareRect(v[0], v[1], v[2], v[3]);
        case WM_CAPTURE_HOST_PAUSE: return s->PauseSharing();
        case WM_CAPTURE_HOST_RESUME: return s->ResumeSharing();
        case WM_CAPTURE_HOST_COMMAND: {
            const CommandArgs* c = reinterpret_cast<const CommandArgs*>(lParam);
            return s->SendCommand(c->command, CommandArgument(*c), c->count);
        }
        case WM_CAPTURE_HOST_OPEN_REMOTE_CONTROL: {
            IRemoteControl* remote = s->CreateRemoteControl();
            if (!remote) return 0;
            void* owner = nullptr;
            if (s->QueryInterface(kRemoteControlOwnerId, &owner) == 0 && owner) {
                remote->Start(static_cast<IRemoteControlOwner*>(owner));
                static_cast<IRemoteControlOwner*>(owner)->Release();
            }
            return reinterpret_cast<LRESULT>(remote);
        }
        default: return 0;
    }
}

LRESULT OnRemoteMessage(IRemoteControl* r, UINT message, LPARAM lParam) {
    switch (message) {
        case WM_CAPTURE_HOST_INJECT_MOUSE: {
            const long* v = reinterpret_cast<const long*>(lParam);
            return r->InjectMouse(v[0], v[1], v[2], v[3], v[4], v[5]);
        }
        case WM_CAPTURE_HOST_INJECT_KEYS: {
            const InjectKeysArgs* k = reinterpret_cast<const InjectKeysArgs*>(lParam);
            long chars = k->length > 0 ? k->length - 1 : 0;
            return r->InjectKeys(k->action, k->key, k->scan, k->flags, k->text, chars, k->check == 1);
        }
        case WM_CAPTURE_HOST_CLOSE_REMOTE_CONTROL: {
            BOOL stopped = r->Stop();
            delete r;
            return stopped;
        }
        default: return 0;
    }
}
}  // namespace

INT_PTR CommandArgument(const CommandArgs& args) {
    if (args.count == 1 && args.values) return args.values[0];
    return reinterpret_cast<INT_PTR>(args.values);
}

HWND HostMainWindow::Get() {
    if (g_window) return g_window;
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);  // an already registered class is fine
    g_window = CreateWindowExW(WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW, kClassName, nullptr, WS_POPUP | WS_VISIBLE, 0,
                               0, 0, 0, nullptr, nullptr, wc.hInstance, nullptr);
    return g_window;
}

HWND HostMainWindow::Handle() {
    return g_window;
}

void HostMainWindow::Reset() {
    if (g_window) DestroyWindow(g_window);
    g_window = nullptr;
}

LRESULT HostMainWindow::OnMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        if (wParam != HOST_CLOSE_COOKIE) return 0;  // only the control thread may end the program
        // The window never had a size, so it was never really shown: drop the
        // visible bit first, or some window systems wait for it to be unmapped.
        SetWindowLongPtrW(window, GWL_STYLE, GetWindowLongPtrW(window, GWL_STYLE) & ~static_cast<LONG_PTR>(WS_VISIBLE));
        DestroyWindow(window);
        if (window == g_window) g_window = nullptr;
        PostQuitMessage(0);
        return 0;
    }
    if (message < WM_CAPTURE_HOST_OPEN_SESSION || message > WM_CAPTURE_HOST_CLOSE_REMOTE_CONTROL)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_CAPTURE_HOST_NOP) return 0;
    if (message != WM_CAPTURE_HOST_OPEN_SESSION && !wParam) return 0;
    // A fault in the work fails this call only: the locks it held are left
    // and the host goes on serving (the window system would otherwise
    // swallow the fault with them held).
    LRESULT result = 0;
    bool completed = FaultGuarded([&] {
        if (message == WM_CAPTURE_HOST_OPEN_SESSION) {
            const OpenSessionArgs* a = reinterpret_cast<const OpenSessionArgs*>(lParam);
            result = a ? reinterpret_cast<LRESULT>(CreateSharingSession(a->clientPid, a->cookie)) : 0;
        } else if (message >= WM_CAPTURE_HOST_INJECT_MOUSE) {
            result = OnRemoteMessage(reinterpret_cast<IRemoteControl*>(wParam), message, lParam);
        } else {
            result = OnSessionMessage(reinterpret_cast<ISharingSession*>(wParam), message, lParam);
        }
    });
    return completed ? result : 0;
}

LRESULT SendToSession(UINT message, void* context, const void* args) {
    if (!context && message != WM_CAPTURE_HOST_OPEN_SESSION) return 0;
    HWND window = HostMainWindow::Handle();
    if (!window) return 0;
    return SendMessageW(window, message, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(args));
}

LRESULT SendToRemoteControl(UINT message, void* context, const void* args) {
    if (!context) return 0;
    HWND window = HostMainWindow::Handle();
    if (!window) return 0;
    return SendMessageW(window, message, reinterpret_cast<WPARAM>(context), reinterpret_cast<LPARAM>(args));
}
