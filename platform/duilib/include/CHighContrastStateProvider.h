#pragma once
#include <windows.h>
#include "CDuiString.h"

namespace DuiLib {

// Asked by the renderer about a control when high contrast is on.
class CHighContrastStateProvider {
public:
    virtual ~CHighContrastStateProvider() = default;
    virtual bool hcsIsSelected() { return false; }
    virtual int hcsType() { return 0; }
    virtual void hcsEnumAllText() {}

    // Whether the system runs in high-contrast mode (forced value in tests).
    static bool IsHighContrastOn();
    static void ForceHighContrast(int state);   // -1: ask the system
    // Colour for one of the renderer's high-contrast roles (0..7) as ARGB.
    static DWORD GetHighContrastColor(int role);
};

// Colour conversions of the high-contrast drawing.
class CHighContrast {
public:
    // The COLORREF (0x00BBGGRR) of a framework colour (0xAARRGGBB, as the
    // high-contrast roles give it); the alpha is dropped.
    static COLORREF RgbFromAbgr(DWORD argb)
    {
        return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
    }
};

// Free-function forms the module calls. "Support" is the framework's own
// switch (on by default); "mode on" is the system's (or the forced) state.
void EnableHighContrastSupport(bool enable);
bool HighContrastSupportAndModeON();
bool HighContrastIsUsing();
DWORD HighContrastGetColor(int role);

} // namespace DuiLib
