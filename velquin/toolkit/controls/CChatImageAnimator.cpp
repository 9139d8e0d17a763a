// The animation thread shared by every animated chat image, the images'
// registration with it and their front and back buffers.
#include <algorithm>
#include <atomic>
#include <vector>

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

bool MakeBuffer(HDC reference, int cx, int cy, HDC& dc, HGDIOBJ& previous, HBITMAP& bitmap) {
    DibSection32 surface;
    if (cx <= 0 || cy <= 0 || !surface.Create(cy, reference, cx)) return false;
    HDC madeDc = ::CreateCompatibleDC(reference);
    if (!madeDc) return false;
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

}  // namespace chatimage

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
    bool made = chatimage::MakeBuffer(screen, size.cx, size.cy, front_.dc, front_.previous, front_.bitmap) &&
                chatimage::MakeBuffer(screen, size.cx, size.cy, back_.dc, back_.previous, back_.bitmap);
    if (made && A::count == 0 && !A::scratchDc)
        made = chatimage::MakeBuffer(screen, kMaxSide, kMaxSide, A::scratchDc, A::scratchPrevious, A::scratchBitmap);
    ::ReleaseDC(nullptr, screen);
    if (!made) {
        chatimage::FreeBuffer(front_.dc, front_.previous, front_.bitmap);
        chatimage::FreeBuffer(back_.dc, back_.previous, back_.bitmap);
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
        chatimage::FreeBuffer(front_.dc, front_.previous, front_.bitmap);
        chatimage::FreeBuffer(back_.dc, back_.previous, back_.bitmap);
        front_.rect = back_.rect = renderRect_ = {0, 0, 0, 0};
    }
    if (A::count == 0) chatimage::FreeBuffer(A::scratchDc, A::scratchPrevious, A::scratchBitmap);
}

void CChatImageUI::RenderInto(Buffer& buffer) {
    const int cx = renderRect_.right, cy = renderRect_.bottom;
    if (!buffer.dc || cx <= 0 || cy <= 0) return;
    if (ChatImageAnimator::scratchDc)
        ::BitBlt(buffer.dc, 0, 0, cx, cy, ChatImageAnimator::scratchDc, 0, 0, SRCCOPY);
    chatimage::FixedScale pixels(100);
    // Very large frames are drawn with the cheaper default interpolation, and
    // so are frames drawn at their own size, where interpolation changes nothing.
    const bool ownSize = cx == imageWidth_ && cy == imageHeight_;
    if (ownSize || int64_t(imageWidth_) * imageHeight_ > int64_t(kMaxSide) * kMaxSide)
        picture_.DrawFast(buffer.dc, &pixels, renderRect_);
    else
        picture_.DrawStretched(buffer.dc, &pixels, renderRect_);
    buffer.serial = ++renderedFrames_;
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
    HDC dc = nullptr;
    HGDIOBJ previous = nullptr;
    HBITMAP bitmap = nullptr;
    if (!chatimage::MakeBuffer(front_.dc, size.cx, size.cy, dc, previous, bitmap)) return;
    chatimage::FreeBuffer(back_.dc, back_.previous, back_.bitmap);
    if (!chatimage::MakeBuffer(front_.dc, size.cx, size.cy, back_.dc, back_.previous, back_.bitmap)) {
        chatimage::FreeBuffer(dc, previous, bitmap);
        return;
    }
    renderRect_ = {0, 0, size.cx, size.cy};
    back_.rect = renderRect_;
    Cmm::CAutoLock buffer(bufferLock_);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::GdiAlphaBlend(dc, 0, 0, size.cx, size.cy, front_.dc, 0, 0, front_.rect.right, front_.rect.bottom, blend);
    chatimage::FreeBuffer(front_.dc, front_.previous, front_.bitmap);
    front_.dc = dc;
    front_.previous = previous;
    front_.bitmap = bitmap;
    front_.rect = renderRect_;
}
