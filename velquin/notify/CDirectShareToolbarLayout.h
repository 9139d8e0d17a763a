#pragma once

#include <windows.h>

#include "UIlib.h"

// The direct-share toolbar's row ("DirectShareToolbarLayout"). At rest it
// is a horizontal layout. While the bar slides it paints a picture of
// itself taken when the slide began, moved up by the offset, and leaves
// the uncovered rest nearly transparent white, so the hidden bar (a
// per-pixel-alpha window) lets the screen behind show through.
class CDirectShareToolbarLayout : public DuiLib::CHorizontalLayoutUI {
public:
    static constexpr const wchar_t* kClassName = L"DirectShareToolbarLayout";
    // The uncovered rest while sliding: white, alpha 1.
    static constexpr DWORD kUncoveredColor = 0x01FFFFFF;

    CDirectShareToolbarLayout() = default;
    ~CDirectShareToolbarLayout() override;

    LPCTSTR GetClass() const override { return L"DirectShareToolbarLayoutUI"; }
    LPVOID GetInterface(LPCTSTR name) override;
    void DoPaint(HDC dc, const RECT& paint) override;
    void PaintBkColor(HDC dc) override;

    // Paints the row as it stands now into the picture used while sliding
    // (replacing an earlier one); false when it could not.
    bool TakeSnapshot();
    void DeleteSnapshot();
    bool HasSnapshot() const { return snapshot_ != nullptr; }
    // The vertical offset in pixels: 0 shown, negative moved up.
    void SetOffset(int pixels) { offset_ = pixels; }
    int GetOffset() const { return offset_; }
    // The bar's height in pixels the picture covers.
    void SetBarHeight(int pixels) { barHeight_ = pixels; }

private:
    // The uncovered rest, in kUncoveredColor with its alpha kept when `dc`
    // paints into a 32-bit bitmap (the bar is a layered window).
    static void FillUncovered(HDC dc, const RECT& area);
    // Fills `area` of the 32-bit bitmap `dc` paints into with `colour`,
    // alpha included; false when `dc` has none.
    static bool FillPixels(HDC dc, const RECT& area, DWORD colour);

    HBITMAP snapshot_ = nullptr;
    SIZE snapshotSize_ = {0, 0};
    int offset_ = 0;
    int barHeight_ = 28;
};
