// The animation thread shared by every animated chat image, the images'
// registration with it and their front and back buffers.
#include <algorithm>
#include <atomic>
#include <vector>

#include <gdiplus.h>

#include "chat/services/ThreadHandleRecord.h"
#include "controls/CChatImageUI.h"
#include "controls/ChatImageBuffers.h"
#include "utils/UIWindowUtils.h"

namespace chatimage {

SIZE FitInto(SIZE size, int limit) {
    if (size.cx <= limit && size.cy <= limit) return size;
    if (size.cx >= size.cy) return {limit, std::max<LONG>(1, static_cast<LONG>(int64_t(size.cy) * limit / size.cx))};
    return {std::max<LONG>(1, static_cast<LONG>(int64_t(size.cx) * limit / size.cy)), limit};
}

bool MakeBuffer(HDC reference, int cx, int cy, HDC& dc, HGDIOBJ& previous, HBITMAP& bitmap, void** bits) {
    DibSection32 surface;
    if (cx <= 0 || cy <= 0 || !surface.Create(cy, reference, cx)) return false;
    HDC madeDc = ::CreateCompatibleDC(reference);
    if (!madeDc) return false;
    if (bits) *bits = surface.Bits();
    bitmap = surface.Detach();
    previous = ::SelectObject(madeDc, bitmap);
    dc = madeDc;
    return true;
}

void FreeBuffer(HDC& dc, HGDIOBJ& previous, HBITMAP& bitmap) {
    if (!dc) return;
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    if (bitmap) ::DeleteObject(bitmap);
    dc = nullptr;
    previous = nullptr;
    bitmap = nullptr;
}

bool IsOpaque(const void* bits, size_t count) {
    if (!bits) return false;
    const uint32_t* pixel = static_cast<const uint32_t*>(bits);
    for (size_t i = 0; i < count; ++i)
        if ((pixel[i] >> 24) != 0xFF) return false;
    return true;
}

}  // namespace chatimage

bool CChatImageUI::Buffer::Make(HDC reference, int cx, int cy) {
    opaque = false;
    return chatimage::MakeBuffer(reference, cx, cy, dc, previous, bitmap, &bits);
}

void CChatImageUI::Buffer::Free() {
    chatimage::FreeBuffer(dc, previous, bitmap);
    bits = nullptr;
    opaque = false;
}

// The state all animated images share. The list and its lock are touched by
// the thread; the count, the thread record and the scratch buffer only by
// the UI thread.
class ChatImageAnimator {
public:
    static Cmm::CCritical listLock;
    static std::vector<CChatImageUI*> list;
    static int count;
    static std::atomic<bool> running;
    static tagThreadHandleRecord thread;
    static HDC scratchDc;
    static HGDIOBJ scratchPrevious;
    static HBITMAP scratchBitmap;

    static DWORD WINAPI ThreadMain(void*);
    static void RunRound();
};

Cmm::CCritical ChatImageAnimator::listLock;
std::vector<CChatImageUI*> ChatImageAnimator::list;
int ChatImageAnimator::count = 0;
std::atomic<bool> ChatImageAnimator::running{false};
tagThreadHandleRecord ChatImageAnimator::thread;
HDC ChatImageAnimator::scratchDc = nullptr;
HGDIOBJ ChatImageAnimator::scratchPrevious = nullptr;
HBITMAP ChatImageAnimator::scratchBitmap = nullptr;

void ChatImageAnimator::RunRound() {
    Cmm::CAutoLock lock(listLock);
    for (CChatImageUI* image : list) {
        if (!running) break;
        if (image->picture_.frameCount > 1) image->RenderFrame();
    }
}

DWORD WINAPI ChatImageAnimator::ThreadMain(void*) {
    DWORD stamp = ::GetTickCount();
    for (;;) {
        {
            Cmm::CAutoLock lock(listLock);
            if (list.empty()) return 0;
        }
        RunRound();
        // The round's time counts the previous sleep too, so the rounds
        // keep a 20 ms pace; a clock that went backwards counts as 0.
        const DWORD now = ::GetTickCount();
        const int32_t elapsed = std::max<int32_t>(0, static_cast<int32_t>(now - stamp));
        stamp = now;
        ::Sleep(static_cast<DWORD>(std::max<int32_t>(1, 20 - elapsed)));
        if (!running) return 0;
    }
}

bool CChatImageUI::IsAnimationThreadRunning() { return ChatImageAnimator::thread.handle != nullptr; }

int CChatImageUI::GetRegisteredImageCount() { return ChatImageAnimator::count; }

RECT CChatImageUI::GetRenderRect() {
    Cmm::CAutoLock frame(frameLock_);
    return renderRect_;
}

void CChatImageUI::Register() {
    using A = ChatImageAnimator;
    if (registered_ || picture_.IsEmpty()) return;
    const SIZE size = chatimage::FitInto({imageWidth_, imageHeight_}, kMaxSide);
    HDC screen = ::GetDC(nullptr);
    bool made = front_.Make(screen, size.cx, size.cy) && back_.Make(screen, size.cx, size.cy);
    if (made && A::count == 0 && !A::scratchDc)
        made = chatimage::MakeBuffer(screen, kMaxSide, kMaxSide, A::scratchDc, A::scratchPrevious, A::scratchBitmap);
    ::ReleaseDC(nullptr, screen);
    if (!made) {
        front_.Free();
        back_.Free();
        return;
    }
    {
        Cmm::CAutoLock frame(frameLock_);
        renderRect_ = {0, 0, size.cx, size.cy};
        front_.rect = back_.rect = renderRect_;
        Cmm::CAutoLock buffer(bufferLock_);
        RenderInto(front_);
    }
    registered_ = true;
    {
        Cmm::CAutoLock lock(A::listLock);
        A::list.push_back(this);
    }
    // The thread starts only once the list holds the image: a thread that
    // found the list empty would end at once.
    if (A::count++ == 0 && !A::thread.handle) {
        A::running = true;
        A::thread.handle = ::CreateThread(nullptr, 0, &A::ThreadMain, nullptr, 0, &A::thread.id);
        if (!A::thread.handle) A::running = false;
    }
}

void CChatImageUI::Unregister() {
    using A = ChatImageAnimator;
    if (!registered_) return;
    registered_ = false;
    --A::count;
    {
        // Waits for the thread's round: once out of the list it is never rendered again.
        Cmm::CAutoLock lock(A::listLock);
        A::list.erase(std::remove(A::list.begin(), A::list.end(), this), A::list.end());
    }
    if (A::count == 0) {
        A::running = false;
        WaitThreadHandle(&A::thread);
    }
    {
        Cmm::CAutoLock frame(frameLock_);
        Cmm::CAutoLock buffer(bufferLock_);
        front_.Free();
        back_.Free();
        front_.rect = back_.rect = renderRect_ = {0, 0, 0, 0};
    }
    if (A::count == 0) chatimage::FreeBuffer(A::scratchDc, A::scratchPrevious, A::scratchBitmap);
}

void CChatImageUI::RenderInto(Buffer& buffer) {
    const int cx = renderRect_.right, cy = renderRect_.bottom;
    if (!buffer.dc || cx <= 0 || cy <= 0) return;
    // A frame at its own size is copied into the pixels as they are: it
    // covers them all, so there is nothing to clear and nothing to draw.
    const bool ownSize = cx == imageWidth_ && cy == imageHeight_;
    if (!ownSize || !CopyFrameInto(buffer)) {
        if (ChatImageAnimator::scratchDc)
            ::BitBlt(buffer.dc, 0, 0, cx, cy, ChatImageAnimator::scratchDc, 0, 0, SRCCOPY);
        chatimage::FixedScale pixels(100);
        // Very large frames are drawn with the cheaper default interpolation,
        // and so are frames drawn at their own size, where it changes nothing.
        if (ownSize || int64_t(imageWidth_) * imageHeight_ > int64_t(kMaxSide) * kMaxSide)
            picture_.DrawFast(buffer.dc, &pixels, renderRect_);
        else
            picture_.DrawStretched(buffer.dc, &pixels, renderRect_);
        ::GdiFlush();
        buffer.opaque = buffer.Matches(cx, cy) && chatimage::IsOpaque(buffer.bits, size_t(cx) * cy);
    }
    buffer.serial = ++renderedFrames_;
}

bool CChatImageUI::CopyFrameInto(Buffer& buffer) {
    const int cx = renderRect_.right, cy = renderRect_.bottom;
    Gdiplus::Bitmap* source = picture_.bitmap;
    if (!source || !buffer.bits || !buffer.Matches(cx, cy) || picture_.GetWidth() != cx || picture_.GetHeight() != cy)
        return false;
    // Asked for in the frame's own format the pixels come without a
    // conversion; they are premultiplied here, on the way into the buffer.
    Gdiplus::BitmapData data = {};
    Gdiplus::Rect whole(0, 0, cx, cy);
    if (source->LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok) return false;
    // GDI may still owe these pixels a drawing call; it must land first.
    ::GdiFlush();
    bool opaque = true;
    for (int y = 0; y < cy; ++y) {
        const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(data.Scan0) + INT_PTR(data.Stride) * y);
        uint32_t* to = static_cast<uint32_t*>(buffer.bits) + size_t(cx) * y;
        for (int x = 0; x < cx; ++x) {
            const uint32_t pixel = from[x], alpha = pixel >> 24;
            if (alpha == 0xFF) {
                to[x] = pixel;
                continue;
            }
            opaque = false;
            auto scaled = [&](int shift) { return (((pixel >> shift) & 0xFF) * alpha + 127) / 255 << shift; };
            to[x] = (alpha << 24) | scaled(16) | scaled(8) | scaled(0);
        }
    }
    source->UnlockBits(&data);
    buffer.opaque = opaque;
    return true;
}

// On the animation thread, with the list lock held.
void CChatImageUI::RenderFrame() {
    Cmm::CAutoLock frame(frameLock_);
    if (!mayRender_) return;
    const uint32_t before = picture_.currentFrame;
    picture_.AdvanceGifFrame();
    if (picture_.currentFrame == before || !back_.dc) return;
    RenderInto(back_);
    Cmm::CAutoLock buffer(bufferLock_);
    std::swap(front_, back_);
}

void CChatImageUI::FitFrontBuffer(int cx, int cy) {
    const SIZE size = chatimage::FitInto({cx, cy}, kMaxSide);
    Cmm::CAutoLock frame(frameLock_);
    if (!front_.dc || front_.Matches(size.cx, size.cy)) return;
    // Later frames render at the new size; the back buffer follows it
    // under the frame lock, which the thread holds while it renders.
    Buffer fitted;
    if (!fitted.Make(front_.dc, size.cx, size.cy)) return;
    back_.Free();
    if (!back_.Make(front_.dc, size.cx, size.cy)) {
        fitted.Free();
        return;
    }
    renderRect_ = {0, 0, size.cx, size.cy};
    back_.rect = renderRect_;
    Cmm::CAutoLock buffer(bufferLock_);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(fitted.dc, 0, 0, size.cx, size.cy, front_.dc, 0, 0, front_.rect.right, front_.rect.bottom, blend);
    fitted.rect = renderRect_;
    fitted.serial = front_.serial;
    front_.Free();
    front_ = fitted;
}
