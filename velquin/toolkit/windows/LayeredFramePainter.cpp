#include "windows/LayeredFramePainter.h"

#include <algorithm>

#include "UIlib.h"
#include "images/CQPPicture.h"
#include "utils/LayeredWindowPush.h"
#include "utils/UIWindowUtils.h"

bool PaintLayeredFrame(HWND window, CQPPicture* picture, const RECT& outer, const RECT& inner) {
    if (DuiLib::HighContrastSupportAndModeON()) return false;
    if (!window || !::IsWindow(window) || !picture || ::IsRectEmpty(&inner)) return false;
    RECT placed;
    ::GetWindowRect(window, &placed);
    const SIZE size = {placed.right - placed.left, placed.bottom - placed.top};
    if (size.cx <= 0 || size.cy <= 0) return false;
    DibSection32 dib;
    if (!dib.Create(size.cy, nullptr, size.cx)) return false;
    auto* pixels = static_cast<uint32_t*>(dib.Bits());
    std::fill(pixels, pixels + static_cast<size_t>(size.cx) * size.cy, 0u);
    HDC memory = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(memory, dib.Bitmap());
    RECT drawOuter = outer, drawInner = inner;
    ::OffsetRect(&drawOuter, -outer.left, -outer.top);
    ::OffsetRect(&drawInner, -outer.left, -outer.top);
    picture->DrawWithInsets(0, memory, drawOuter, drawInner, true, true, nullptr, 0, 0);
    ::GdiFlush();
    const POINT position = {placed.left, placed.top};
    const bool pushed = PushLayeredWindow(window, memory, pixels, size, &position, 255);
    ::SelectObject(memory, old);
    ::DeleteDC(memory);
    return pushed;
}
