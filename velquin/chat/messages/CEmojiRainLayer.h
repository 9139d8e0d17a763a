#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "utils/UIWindowUtils.h"

// One falling picture: position in pixels from the layer's left and top
// edges, speeds in pixels per 33 ms, which sprite and its size in pixels.
struct RainDrop {
    float x = 0;
    float y = 0;
    float speedX = 0;
    float speedY = 0;
    int32_t sprite = 0;
    int32_t size = 0;
};

// A festive overlay laid over a message list: for three seconds small copies
// of one picture fall from the top, drift sideways and leave at the bottom,
// blended with per-pixel alpha over the rows. The layer floats in the list's
// parent container but belongs to whoever made it (the conversation's
// controller), which deletes it. UI thread only.
class CEmojiRainLayer : public DuiLib::CControlUI, public Cmm::CTimerProc {
public:
    // Picks a non-negative integer, as the C library's rand() does.
    using RandomSource = std::function<int()>;

    static constexpr int64_t kDurationMs = 3000;
    static constexpr UINT kFrameMs = 16;
    static constexpr int64_t kStepMs = 33;
    static constexpr int64_t kSpawnEveryMs = 150;
    // Sprite sizes at 100 %; the first is also the right-hand margin kept
    // free when choosing where a drop starts.
    static constexpr int kSpriteSizes[2] = {30, 28};

    CEmojiRainLayer();
    ~CEmojiRainLayer() override;
    CEmojiRainLayer(const CEmojiRainLayer&) = delete;
    CEmojiRainLayer& operator=(const CEmojiRainLayer&) = delete;

    LPCTSTR GetClass() const override { return L"EmojiRainLayer"; }
    bool DoNotAutoDestroyMe() const override { return true; }
    void DoInit() override;
    void DoPaint(HDC dc, const RECT& paint) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Lays the layer over `host` (not owned) in the host's parent container
    // and follows its size until the host is destroyed. Nothing without a
    // host or when the host's parent is no container.
    void AttachTo(DuiLib::CControlUI* host);
    // Takes the layer out of its host's container and forgets the host.
    void Detach();
    DuiLib::CControlUI* GetHost() const { return host_; }
    // Loads `imageName` from the resource module's pictures and renders the
    // two sprites from it; true when both were rendered.
    bool LoadSprite(const wchar_t* imageName);
    // Starts a rain of kDurationMs; a rain in progress is not restarted.
    void Start();
    // Ends the rain at once: no timer, no drops, the layer hidden.
    void Stop();
    bool IsRunning() const { return frameTimer_ != 0; }
    bool IsSpawning() const { return spawning_; }

    // The steps of a frame, also driven one by one by tests and figures.
    // Adds one row of drops at `y`, one chance per column of ten (a negative
    // probability means the default 0.18). A layer too narrow for columns
    // of one pixel adds none.
    void SpawnRow(int y, double probability);
    // Moves the drops by the time passed since the last move (in steps of
    // kStepMs) and drops those that reached the bottom.
    void MoveDrops(int64_t nowMs);
    // Adds a row at the top while spawning and kSpawnEveryMs have passed.
    void SpawnIfDue(int64_t nowMs);
    // Moves, spawns and blends every drop at the layer's position on `dc`;
    // stops the rain once the last drop has left after spawning ended.
    void PaintDrops(HDC dc);

    // Replaces the random numbers (tests use a fixed sequence).
    void SetRandomSource(RandomSource source) { random_ = std::move(source); }
    const std::vector<RainDrop>& GetDrops() const { return drops_; }
    // The memory device context holding sprite `index` (0 or 1), or null.
    HDC GetSpriteDC(int index) const { return index == 0 || index == 1 ? sprites_[index].dc : nullptr; }
    // This process's milliseconds as the rain counts them (the module's
    // clock, so tests step it by hand).
    static int64_t NowMs();

private:
    struct Sprite {
        HDC dc = nullptr;
        HGDIOBJ previous = nullptr;
        DibSection32 dib;
    };

    bool RenderSprites(class CQPPicture* image);
    void FreeSprites();
    void SpawnInitialRows();
    void CoverHost();
    bool OnHostSize(void* param);
    bool OnHostDestroy(void* param);
    bool OnContainerDestroy(void* param);
    int Random();

    DuiLib::CControlUI* host_ = nullptr;
    DuiLib::CContainerUI* container_ = nullptr;  // the host's parent while attached
    UINT_PTR frameTimer_ = 0;
    int64_t startTime_ = 0;
    int64_t duration_ = 0;
    int64_t lastMoveTime_ = 0;
    int64_t lastSpawnTime_ = 0;
    Sprite sprites_[2];
    bool spawning_ = false;
    std::vector<RainDrop> drops_;
    RandomSource random_;
};
