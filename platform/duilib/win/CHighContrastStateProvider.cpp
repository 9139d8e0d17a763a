#include "UIlib.h"

namespace DuiLib {

static int g_forced = -1;

bool CHighContrastStateProvider::IsHighContrastOn()
{
    if (g_forced >= 0) return g_forced != 0;
    HIGHCONTRASTW hc = {sizeof(hc)};
    if (!::SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(hc), &hc, 0)) return false;
    return (hc.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

void CHighContrastStateProvider::ForceHighContrast(int state) { g_forced = state; }

// Roles: 0 window, 1 window text, 2 button face, 3 button text, 4 highlight,
// 5 highlight text, 6 hot-track, 7 grey text.
DWORD CHighContrastStateProvider::GetHighContrastColor(int role)
{
    static const int kSys[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT,
                               COLOR_HIGHLIGHT, COLOR_HIGHLIGHTTEXT, COLOR_HOTLIGHT, COLOR_GRAYTEXT};
    if (role < 0 || role >= static_cast<int>(sizeof(kSys) / sizeof(kSys[0]))) role = 1;
    COLORREF c = ::GetSysColor(kSys[role]);
    return 0xFF000000 | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}

static bool g_support = true;

void EnableHighContrastSupport(bool enable) { g_support = enable; }
bool HighContrastSupportAndModeON() { return g_support && CHighContrastStateProvider::IsHighContrastOn(); }
bool HighContrastIsUsing() { return HighContrastSupportAndModeON(); }
DWORD HighContrastGetColor(int role) { return CHighContrastStateProvider::GetHighContrastColor(role); }

} // namespace DuiLib
