#pragma once
// Small pieces the chat image's painting and its animation thread share.
#include <windows.h>

#include "CScalable.h"

namespace chatimage {

// A fixed scale factor for drawing calls that take an IScalable; 100 makes
// rectangles already in device pixels pass unchanged.
class FixedScale : public DuiLib::IScalable {
public:
    explicit FixedScale(UINT factor) : factor_(factor ? factor : 100) {}
    UINT GetScaleFactor() override { return factor_; }
    UINT GetDpi() override { return MulDiv(96, static_cast<int>(factor_), 100); }
    void SetScaleFactor(UINT) override {}
    void SetDpi(UINT) override {}
    UINT GetCustomScaleFactor() override { return 0; }

private:
    UINT factor_;
};

// `size` shrunk so that neither side exceeds `limit`, aspect kept (the
// longer side becomes `limit`, the other is scaled with integer arithmetic,
// at least 1); a size within the limit is returned unchanged.
SIZE FitInto(SIZE size, int limit);

// A memory DC compatible with `reference` holding a cleared 32-bit top-down
// DIB of cx x cy (premultiplied alpha, so it can be alpha-blended and drawn
// from any thread); `bits` (optional) receives its pixels. False, with
// nothing made, on failure.
bool MakeBuffer(HDC reference, int cx, int cy, HDC& dc, HGDIOBJ& previous, HBITMAP& bitmap, void** bits = nullptr);
// Frees what MakeBuffer made and clears the three; nothing when dc is null.
void FreeBuffer(HDC& dc, HGDIOBJ& previous, HBITMAP& bitmap);
// True when none of the count 32-bit premultiplied pixels lets anything
// through (alpha 255 everywhere): such a frame can be copied, not blended.
bool IsOpaque(const void* bits, size_t count);

}  // namespace chatimage
