#pragma once
#include <memory>
#include <vector>

#include "capture/DesktopDuplication.h"
#include "capture/GdiCapturer.h"

// The capturer from Windows 8 on: desktop duplication keeps a copy of the
// monitor up to date and only the changed area is sent with its region;
// without duplication (or when it fails) the GDI and magnifier path runs.
class DxgiCapturer : public GdiCapturer {
public:
    explicit DxgiCapturer(ICaptureEventSink* owner);
    ~DxgiCapturer() override;

    bool Init(uint32_t mode) override;
    bool Uninit() override;
    int CaptureFullFrame() override;
    int CaptureFrame(bool paused) override;

    // Tests: the duplication layer to use (owned).
    void SetDuplication(IDesktopDuplication* duplication) { duplication_.reset(duplication); }
    bool DuplicationActive() const { return duplicationActive_; }
    bool HasPending() const { return pendingRegion_ && GetRgnBox(pendingRegion_, &const_cast<RECT&>(pendingBox_)) > NULLREGION; }
    int LostCount() const { return lostCount_; }

private:
    int DuplicationStep(bool moved, int acquired, const std::vector<DuplicationMove>& moves,
                        const std::vector<RECT>& dirty);
    // Brings the desktop copy up to date from one frame's moves and dirty
    // rectangles (under the output's rotation), copies them into staging
    // and sends the change; a result as SendChanges.
    int ProcessFrame(const std::vector<DuplicationMove>& moves, const std::vector<RECT>& dirty);
    // Sends the changed region (moves, dirty rectangles and what is
    // pending) from staging; 0 sent, -2 kept pending, else a layer code.
    int SendChanges(HRGN moves, HRGN dirty);
    // Paints the covered overlay areas over staging with the magnifier
    // (maps staging for writing); adds what it painted to `changed`. 0, or
    // 1 when nothing is left to send, or a failure code.
    int PaintOverlay(HRGN changed, HRGN visible, bool* mapped, unsigned char** pixels, int* pitch);
    // Maps staging and tests the first mapped frame for being black.
    int MapStaging(bool write, unsigned char** pixels, int* pitch);
    static HRGN RegionOf(const std::vector<RECT>& rects);
    // Updates the cursor when the "mouserate" interval has passed.
    void CursorAtMouseRate();

    std::unique_ptr<IDesktopDuplication> duplication_;
    bool duplicationActive_ = false;
    HRGN pendingRegion_ = nullptr;
    HRGN lastOverlay_ = nullptr;
    RECT pendingBox_ = {};
    bool firstFrameChecked_ = false;
    bool foregroundChanged_ = false;
    bool haveFullFrame_ = false;
    HWND lastForeground_ = nullptr;
    int lostCount_ = 0;
    DWORD lastCursorTick_ = 0;
    std::vector<DuplicationVertex> vertices_;  // grows and is reused
    std::vector<unsigned char> overlay_;       // magnifier pixels of the covered area
};
