#include "utils/LayeredWindowPush.h"

#include <utility>

namespace {

std::function<void(const LayeredPush&)>& Observer() {
    static std::function<void(const LayeredPush&)> observer;
    return observer;
}

}  // namespace

bool PushLayeredWindow(HWND window, HDC memoryDc, const uint32_t* pixels, SIZE size, const POINT* position,
                       BYTE alpha) {
    if (!::IsWindow(window) || !memoryDc || size.cx <= 0 || size.cy <= 0) return false;
    if (Observer()) {
        LayeredPush push;
        push.window = window;
        push.pixels = pixels;
        push.size = size;
        push.alpha = alpha;
        Observer()(push);
    }
    POINT origin = {0, 0};
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, alpha, AC_SRC_ALPHA};
    return ::UpdateLayeredWindow(window, nullptr, const_cast<POINT*>(position), &size, memoryDc, &origin, 0,
                                 &blend, ULW_ALPHA) != FALSE;
}

void SetLayeredPushObserver(std::function<void(const LayeredPush&)> observer) {
    Observer() = std::move(observer);
}

void FixGdiAlpha(uint32_t* pixels, size_t count) {
    if (!pixels) return;
    for (size_t i = 0; i < count; ++i)
        if ((pixels[i] & 0xFF000000u) == 0 && (pixels[i] & 0x00FFFFFFu) != 0) pixels[i] |= 0xFF000000u;
}
