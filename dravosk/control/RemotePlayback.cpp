// The playback thread's side of the remote control: mouse and key records
// become input events.
#include "RemoteControlObject.h"

#include "support/DpiHelper.h"

namespace {

INPUT MouseInput(DWORD flags, LONG x, LONG y, DWORD data) {
    INPUT in = {};
    in.type = INPUT_MOUSE;
    in.mi.dx = x;
    in.mi.dy = y;
    in.mi.mouseData = data;
    in.mi.dwFlags = flags | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    in.mi.time = 0;
    in.mi.dwExtraInfo = kInjectedInputTag;
    return in;
}

INPUT KeyboardInput(WORD key, WORD scan, DWORD flags) {
    INPUT in = {};
    in.type = INPUT_KEYBOARD;
    in.ki.wVk = key;
    in.ki.wScan = scan;
    in.ki.dwFlags = flags;
    in.ki.time = 0;
    in.ki.dwExtraInfo = kInjectedInputTag;
    return in;
}

// Button flags of a mouse type; with swapped buttons the physical button
// of the other side gives the remote user's logical one.
DWORD ButtonFlags(int type, bool swapped) {
    DWORD leftDown = swapped ? MOUSEEVENTF_RIGHTDOWN : MOUSEEVENTF_LEFTDOWN;
    DWORD leftUp = swapped ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_LEFTUP;
    DWORD rightDown = swapped ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN;
    DWORD rightUp = swapped ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP;
    switch (type) {
        case kMouseLeftDown:
        case kMouseLeftDouble: return leftDown;
        case kMouseLeftUp: return leftUp;
        case kMouseRightDown:
        case kMouseRightDouble: return rightDown;
        case kMouseRightUp: return rightUp;
        case kMouseMiddleDown:
        case kMouseMiddleDouble: return MOUSEEVENTF_MIDDLEDOWN;
        case kMouseMiddleUp: return MOUSEEVENTF_MIDDLEUP;
        default: return 0;  // a move, and any unknown type
    }
}

bool IsPress(int type) {
    return type == kMouseLeftDown || type == kMouseRightDown || type == kMouseMiddleDown;
}

bool IsDoubleClick(int type) {
    return type == kMouseLeftDouble || type == kMouseRightDouble || type == kMouseMiddleDouble;
}

// A wheel delta below one notch is sent as one notch: some programs ignore
// anything smaller.
LONG WholeNotch(LONG delta) {
    if (delta > 0 && delta < WHEEL_DELTA) return WHEEL_DELTA;
    if (delta < 0 && delta > -WHEEL_DELTA) return -WHEEL_DELTA;
    return delta;
}

}  // namespace

bool dvk_remote_control::IsClientFrameHit(POINT point, bool left) {
    DWORD client = system_->ClientPid();
    HWND window = WindowFromPointForCapture(point);
    DWORD pid = 0;
    if (!window || !client || !GetWindowThreadProcessId(window, &pid) || pid != client) return false;
    for (LONG x = point.x - 1; x <= point.x + 1; ++x) {
        for (LONG y = point.y - 1; y <= point.y + 1; ++y) {
            DWORD_PTR hit = HTNOWHERE;
            if (!SendMessageTimeoutW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y), SMTO_ABORTIFHUNG, 500, &hit)) continue;
            switch (hit) {
                case HTSYSMENU:
                case HTMENU:
                case HTMINBUTTON:
                case HTMAXBUTTON:
                case HTCLOSE:
                case HTHELP: return true;
                case HTCAPTION:
                    if (!left) return true;
                    break;
                default: break;
            }
        }
    }
    return false;
}

void dvk_remote_control::PlayMouse(const MouseRecord& record) {
    if (record.type == kMouseWheel) {
        PlayWheel(record);
        return;
    }
    DWORD flags = ButtonFlags(record.type, system_->ButtonsSwapped());
    DWORD now = system_->TickCount();
    bool repair = false;
    if (IsPress(record.type)) lastPressTick_ = now;
    if (IsDoubleClick(record.type)) repair = now - lastPressTick_ > system_->DoubleClickTime();
    SIZE screen = system_->PrimaryScreen();
    LONG x = MulDiv(record.x, 65535, screen.cx > 0 ? screen.cx : 1);
    LONG y = MulDiv(record.y, 65535, screen.cy > 0 ? screen.cy : 1);
    DWORD data = static_cast<DWORD>(static_cast<LONG>(static_cast<SHORT>(LOWORD(record.data))));
    SendMouse(flags, x, y, data);
    // The first press came too long ago for this one to make a double-click
    // here: release and press again at once.
    if (repair) SendMouse(MOUSEEVENTF_LEFTUP, x, y, data, 2, flags);
    lastX_ = x;
    lastY_ = y;
}

void dvk_remote_control::PlayWheel(const MouseRecord& record) {
    const LONG deltas[2] = {static_cast<SHORT>(LOWORD(record.data)), static_cast<SHORT>(HIWORD(record.data))};
    const DWORD kinds[2] = {MOUSEEVENTF_WHEEL, MOUSEEVENTF_HWHEEL};
    for (int i = 0; i < 2; ++i) {
        if (deltas[i] == 0) continue;
        LONG delta = (record.flags & 1) ? deltas[i] : WholeNotch(deltas[i]);
        SendMouse(kinds[i], lastX_, lastY_, static_cast<DWORD>(delta));
    }
}

bool dvk_remote_control::SendMouse(DWORD flags, LONG x, LONG y, DWORD data, int count, DWORD secondFlags) {
    INPUT events[2] = {MouseInput(flags, x, y, data), MouseInput(secondFlags, x, y, data)};
    return system_->SendInputs(events, count);
}

bool dvk_remote_control::SendKey(WORD key, DWORD flags) {
    WORD scan = static_cast<WORD>(MapVirtualKeyExW(key, MAPVK_VK_TO_VSC, system_->ForegroundLayout()));
    INPUT event = KeyboardInput(key, scan, flags);
    return system_->SendInputs(&event, 1);
}

void dvk_remote_control::PlayKeys(const KeyRecord& record) {
    WORD key = static_cast<WORD>(record.key);
    DWORD extended = (record.flags & kKeyExtended) ? KEYEVENTF_EXTENDEDKEY : 0;
    switch (record.action) {
        case kKeyDown: SendKey(key, extended); break;
        case kKeyUp: SendKey(key, extended | KEYEVENTF_KEYUP); break;
        case kKeyText:
            for (wchar_t c : record.text) {
                INPUT pair[2] = {KeyboardInput(0, c, KEYEVENTF_UNICODE),
                                 KeyboardInput(0, c, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP)};
                system_->SendInputs(pair, 2);
            }
            break;
        case kToggleOn:
        case kToggleOff:
            if (system_->IsKeyToggled(key) != (record.action == kToggleOn)) {
                SendKey(key, extended);
                SendKey(key, extended | KEYEVENTF_KEYUP);
            }
            break;
        default: break;  // an unknown action plays nothing
    }
}
