#include "chat/messages/CEmojiRainLayer.h"

#include <gdiplus.h>

#include <cstdlib>
#include <cstring>
#include <random>

#include "Cmm/CmmClock.h"
#include "entry/ModuleResources.h"
#include "images/CQPPicture.h"
#include "notification/ThreadTimers.h"
#include "utils/UIFileUtils.h"
#include "utils/UIWindowUtils.h"

CEmojiRainLayer::CEmojiRainLayer() {
    // Idle until started: nothing to paint, nothing to lay out, no clicks
    // taken from the rows below even before DoInit.
    m_bVisible = false;
    m_bFloat = true;
    m_bMouseEnabled = false;
}

CEmojiRainLayer::~CEmojiRainLayer() {
    FreeSprites();
    Detach();
    KillTimerOf(frameTimer_);
}

void CEmojiRainLayer::DoInit() {
    CControlUI::DoInit();
    SetBkColor(0);
    // Clicks and the wheel go through to the rows below.
    SetMouseEnabled(false);
    SetFloat(true);
    if (!random_) {
        std::minstd_rand generator(Cmm::GetTickCount32());
        random_ = [generator]() mutable { return static_cast<int>(generator()); };
    }
}

int64_t CEmojiRainLayer::NowMs() {
    // The tick count widened past its 49-day wrap: the rain only compares
    // times a few seconds apart, and this follows the test clock.
    static uint32_t last = Cmm::GetTickCount32();
    static int64_t total = last;
    const uint32_t tick = Cmm::GetTickCount32();
    total += static_cast<uint32_t>(tick - last);
    last = tick;
    return total;
}

int CEmojiRainLayer::Random() {
    if (!random_) return std::rand();
    const int value = random_();
    return value < 0 ? -(value + 1) : value;
}

void CEmojiRainLayer::AttachTo(DuiLib::CControlUI* host) {
    if (!host || host == host_) return;
    DuiLib::CControlUI* parent = host->GetParent();
    auto* container = parent ? static_cast<DuiLib::CContainerUI*>(parent->GetInterface(L"Container")) : nullptr;
    if (!container) return;
    Detach();
    if (!container->Add(this)) return;
    host_ = host;
    container_ = container;
    host_->OnSize += DuiLib::MakeDelegate(this, &CEmojiRainLayer::OnHostSize);
    host_->OnDestroy += DuiLib::MakeDelegate(this, &CEmojiRainLayer::OnHostDestroy);
    container_->OnDestroy += DuiLib::MakeDelegate(this, &CEmojiRainLayer::OnContainerDestroy);
    CoverHost();
}

void CEmojiRainLayer::Detach() {
    Stop();
    if (host_) {
        host_->OnSize -= DuiLib::MakeDelegate(this, &CEmojiRainLayer::OnHostSize);
        host_->OnDestroy -= DuiLib::MakeDelegate(this, &CEmojiRainLayer::OnHostDestroy);
    }
    if (container_) {
        container_->OnDestroy -= DuiLib::MakeDelegate(this, &CEmojiRainLayer::OnContainerDestroy);
        container_->Remove(this, true);
    }
    host_ = nullptr;
    container_ = nullptr;
    // Out of the tree the layer keeps no pointer into it: a later Start
    // without a new host runs its course unseen.
    m_pParent = nullptr;
    m_pManager = nullptr;
}

void CEmojiRainLayer::CoverHost() {
    if (!host_) return;
    const RECT rc = host_->GetPos();
    // The container places floating children by their offset and size: both
    // follow the host (without asking for a layout), so the container's next
    // layout leaves the layer where the host is.
    const RECT parent = container_ ? container_->GetPos() : RECT{0, 0, 0, 0};
    m_cXY = SIZE{Unscale(rc.left - parent.left), Unscale(rc.top - parent.top)};
    m_cxyFixed = SIZE{Unscale(rc.right - rc.left), Unscale(rc.bottom - rc.top)};
    SetPos(rc, IsVisible());
}

bool CEmojiRainLayer::OnHostSize(void*) {
    CoverHost();
    return true;
}

// The host going while its container stays: the layer leaves the container
// (it is not the container's to delete).
bool CEmojiRainLayer::OnHostDestroy(void*) {
    Detach();
    return true;
}

// The container going first (its children, the host among them, are gone or
// about to go): nothing of it is touched any more.
bool CEmojiRainLayer::OnContainerDestroy(void*) {
    m_pParent = nullptr;
    m_pManager = nullptr;
    if (host_) {
        host_->OnSize -= DuiLib::MakeDelegate(this, &CEmojiRainLayer::OnHostSize);
        host_->OnDestroy -= DuiLib::MakeDelegate(this, &CEmojiRainLayer::OnHostDestroy);
    }
    host_ = nullptr;
    container_ = nullptr;
    Detach();
    return true;
}

bool CEmojiRainLayer::LoadSprite(const wchar_t* imageName) {
    if (!imageName || !*imageName) return false;
    CQPPicture picture;
    if (!picture.LoadFromResource(GetResourceModule(), imageName)) return false;
    return RenderSprites(&picture);
}

bool CEmojiRainLayer::RenderSprites(CQPPicture* image) {
    FreeSprites();
    if (!image || !m_pManager) return false;
    EnsureGdiplusStarted();
    bool drawn = true;
    for (int i = 0; i < 2; ++i) {
        const int s = Scale(kSpriteSizes[i]);
        Sprite& sprite = sprites_[i];
        sprite.dc = ::CreateCompatibleDC(m_pManager->GetPaintDC());
        // A premultiplied 32-bit surface, transparent where the picture is.
        if (!sprite.dc || !sprite.dib.Create(s, sprite.dc, s)) {
            drawn = false;
            continue;
        }
        sprite.previous = ::SelectObject(sprite.dc, sprite.dib.Bitmap());
        std::memset(sprite.dib.Bits(), 0, static_cast<size_t>(s) * static_cast<size_t>(s) * 4);
        if (!drawn) continue;
        Gdiplus::Bitmap surface(s, s, s * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(sprite.dib.Bits()));
        Gdiplus::Graphics graphics(&surface);
        graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        image->DrawGdiplus(0, &graphics, RECT{0, 0, s, s}, false, nullptr, 0, 0);
        graphics.Flush();
        if (graphics.GetLastStatus() != Gdiplus::Ok) drawn = false;
    }
    return drawn;
}

void CEmojiRainLayer::FreeSprites() {
    for (Sprite& sprite : sprites_) {
        if (sprite.dc && sprite.previous) ::SelectObject(sprite.dc, sprite.previous);
        if (sprite.dc) ::DeleteDC(sprite.dc);
        sprite.dib.Reset();
        sprite.dc = nullptr;
        sprite.previous = nullptr;
    }
}

void CEmojiRainLayer::Start() {
    if (frameTimer_) return;
    if (m_pManager && m_pManager->GetPaintWindow()) ::UpdateWindow(m_pManager->GetPaintWindow());
    SetVisible(true);
    CoverHost();
    duration_ = kDurationMs;
    spawning_ = true;
    startTime_ = lastMoveTime_ = lastSpawnTime_ = NowMs();
    SetTimerOn(frameTimer_, kFrameMs, this);
    SpawnInitialRows();
}

void CEmojiRainLayer::SpawnInitialRows() {
    for (int y : {10, 60, 110}) SpawnRow(y, 0.3);
}

void CEmojiRainLayer::Stop() {
    KillTimerOf(frameTimer_);
    spawning_ = false;
    drops_.clear();
    // The rows under the last drawn drops paint again.
    Invalidate();
    SetVisible(false);
}

void CEmojiRainLayer::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!frameTimer_ || timerId != frameTimer_) return;
    if (NowMs() - startTime_ > duration_) spawning_ = false;
    const HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    // Nothing is painted over an empty list or in a hidden window, and only
    // painting moves the drops: the rain would never end.
    const bool unseen = ::IsRectEmpty(&m_rcItem) || (window && !::IsWindowVisible(window));
    if (!IsVisible() || !m_pManager || (window && ::IsIconic(window)) || unseen) Stop();
    Invalidate();
}
