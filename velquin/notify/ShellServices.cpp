#include "notify/ShellServices.h"

#include "utils/UIWindowUtils.h"

namespace {

class RealShellServices : public IShellServices {
public:
    BOOL NotifyIcon(DWORD message, NOTIFYICONDATAW* data) override {
        const BOOL done = Shell_NotifyIconW(message, data);
        lastError_ = done ? 0 : ::GetLastError();
        return done;
    }
    DWORD LastNotifyIconError() override { return lastError_; }
    UINT_PTR AppBarMessage(DWORD message, APPBARDATA* data) override { return SHAppBarMessage(message, data); }
    void Sleep(DWORD milliseconds) override { ::Sleep(milliseconds); }
    void MoveMouseByZero() override {
        INPUT move = {};
        move.type = INPUT_MOUSE;
        move.mi.dwFlags = MOUSEEVENTF_MOVE;
        SendInput(1, &move, sizeof(move));
    }
    BOOL ForceForeground(HWND window, bool attachInput) override { return ForceForegroundWindow(window, attachInput); }

private:
    DWORD lastError_ = 0;
};

IShellServices* g_services = nullptr;

}  // namespace

IShellServices& GetShellServices() {
    static RealShellServices real;
    return g_services ? *g_services : real;
}

IShellServices* SetShellServices(IShellServices* services) {
    IShellServices* before = g_services;
    g_services = services;
    return before;
}
