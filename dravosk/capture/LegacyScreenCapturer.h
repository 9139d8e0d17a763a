#pragma once
#include "capture/ScanRows.h"
#include "capture/ScreenCapturer.h"

// The capturer for systems before Windows 8. With desktop composition on,
// or on a secure desktop, it sends the whole shared area with the GDI path
// at every step. Without composition it finds changed areas itself: single
// screen rows and columns are compared with the image last sent (the
// capture surface), a changed rectangle is grown in steps of 20 pixels,
// copied into the sketch surface, trimmed and sent as one block per step.
class LegacyScreenCapturer : public ScreenCapturer, private IRowSource {
public:
    explicit LegacyScreenCapturer(ICaptureEventSink* owner);
    ~LegacyScreenCapturer() override;

    bool Init(uint32_t mode) override;
    bool Uninit() override;
    int CaptureFullFrame() override;
    // 0, or 30 when the last screen copy failed (the engine re-initialises).
    int CaptureFrame(bool paused) override;
    // Keeps a point (monitor-relative) whose row is examined once when it
    // lies in the shared area; y = -1 clears it.
    void SetHintPoint(int x, int y) override;
    // True for a moved area (after rebuilding the scan list), and at every
    // step for an area taller than 2160 rows.
    bool OnTargetMoved() override;

    // Whether a step reports a move of the shared area from `before` to
    // `now`: a change to a non-empty area, or an area taller than 2160 rows.
    static bool ReportsMove(const RECT& before, const RECT& now);

    // Read by tests.
    const ScanList& Scan() const { return scanList_; }
    const HotRows& Hot() const { return hotRows_; }
    POINT HintPoint() const { return hintPoint_; }
    const RECT& LastChanged() const { return changed_; }
    const RECT& LastRefined() const { return refined_; }

protected:
    // One scan step: at most one changed block found and handled.
    bool ScanForChanges(bool regionOk);
    // Composition state as the step sees it (tests replace it).
    virtual bool CompositionOn();

private:
    bool RebuildScanList();
    int ScanRow() override;
    int CaretRow() override;
    int CursorRow() override;
    int HotRow() override;
    int HintRow() override;

    bool RowTest(int y);
    bool ColumnTest(int x);
    bool FindChanged(int y);
    void Grow();
    bool Trim();
    int Compose();
    void HandleBlock(int row);
    void UpdateCapture(const RECT& rect);
    bool RowsEqual(const DibSurface& a, const DibSurface& b, int y, int left, int right) const;

    ScanList scanList_;
    POINT hintPoint_ = {0, -1};
    uint16_t scanIndex_ = 0;
    HotRows hotRows_;
    DibSurface rowSurface_, columnSurface_, columnReference_;
    RECT changed_ = {10000, 10000, 0, 0};
    RECT refined_ = {};
};

// The legacy capturer as the session creates it.
ScreenCapturer* CreateLegacyScreenCapturer(ICaptureEventSink* owner);
