#pragma once
// A floating control laid over its earlier siblings (a view on a mask over
// the window) that paints a rectangle of its own opaquely: what the
// siblings before it would paint there never shows. Not part of UIlib.h:
// only the controls that take part include it.
#include <windows.h>

namespace DuiLib {

// Interface name (GetInterface) a floating child answers with an
// IOpaqueCover. Its container paints the children before it outside the
// cover only, and those wholly under it not at all.
constexpr const wchar_t* kOpaqueCoverInterface = L"OpaqueCover";

class IOpaqueCover {
public:
    // The rectangle (window coordinates) the control paints opaquely at its
    // next paint; false when there is none now.
    virtual bool GetOpaqueCover(RECT& rc) = 0;

protected:
    ~IOpaqueCover() = default;
};

} // namespace DuiLib
