#include "strings/ResourceStrings.h"

#include <vector>

#include "UIlib.h"
#include "Sendrel.h"
#include "data/ModuleLoadTimeData.h"
#include "utils/WindowsVersion.h"

namespace {

// The faces come from the module's one table of UI font families.
const wchar_t* Family(int index) {
    return ModuleTexts::kFontFamilies[index].c_str();
}
const wchar_t* PreferredFace() {
    return Family(0);
}
const wchar_t* FallbackFace() {
    return Family(6);
}

bool g_faceEnumerated = false;
bool g_preferredPresent = false;

int CALLBACK OnFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM) {
    if (g_preferredPresent || !font) return 1;
    const auto* full = reinterpret_cast<const ENUMLOGFONTW*>(font);
    g_preferredPresent = lstrcmpiW(full->elfFullName, PreferredFace()) == 0;
    return 0;  // the first family decides
}

int VersionClass() {
    if (!IsWindowsVistaOrGreater()) return 0;
    return IsWindows8OrGreater() ? 2 : 1;
}

}  // namespace

int UIFontLanguage() {
    return DuiLib::CUIlibApp::GetLangID();
}

Cmm::CStringT<wchar_t> LoadResString(int id) {
    const int length = LoadStringFromRes(static_cast<UINT>(id), nullptr, 0);
    if (length <= 0) return Cmm::CStringT<wchar_t>();
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1, L'\0');
    LoadStringFromRes(static_cast<UINT>(id), buffer.data(), length + 1);
    return Cmm::CStringT<wchar_t>(buffer.data());
}

Cmm::CStringT<wchar_t> GetDefaultUIFontFace() {
    if (!g_faceEnumerated) {
        if (HDC context = CreateICW(L"DISPLAY", nullptr, nullptr, nullptr)) {
            EnumFontFamiliesW(context, PreferredFace(), &OnFontFamily, 0);
            DeleteDC(context);
        }
        g_faceEnumerated = true;
    }
    return g_preferredPresent ? PreferredFace() : FallbackFace();
}

int UIFontReplacements(bool preferredPresent, int versionClass, int langId, const wchar_t* out[5]) {
    int n = 0;
    if (!preferredPresent) {
        // Segoe UI and its Black, Light, Semibold and Semilight faces.
        for (int family = 0; family < 5; ++family) out[n++] = Family(family);
        return n;
    }
    if (versionClass != 1) return 0;  // older than Vista, or Windows 8 and later
    out[n++] = Family(1);  // Black
    out[n++] = Family(4);  // Semilight
    if (langId == 1042) {
        out[n++] = Family(2);  // Light
        out[n++] = Family(3);  // Semibold
    }
    return n;
}

void ApplyUIFonts(DuiLib::CPaintManagerUI* manager) {
    if (!manager) return;
    const Cmm::CStringT<wchar_t> face = GetDefaultUIFontFace();
    const wchar_t* families[5] = {};
    const int count = UIFontReplacements(g_preferredPresent, VersionClass(), UIFontLanguage(), families);
    for (int i = 0; i < count; ++i) manager->ReplaceFontFamily(families[i], face.c_str());
}

SIZE MeasureUIText(int fontHeight, const wchar_t* text, int wrapWidth, DuiLib::IScalable* scalable) {
    const Cmm::CStringT<wchar_t> face = GetDefaultUIFontFace();
    LOGFONTW logFont = {};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
    lstrcpynW(logFont.lfFaceName, face.c_str(), LF_FACESIZE);
    logFont.lfCharSet = DEFAULT_CHARSET;
    logFont.lfHeight = -fontHeight;
    HFONT font = DuiLib::CHighDpi::CreateFontIndirectHdpi(&logFont, scalable);
    if (!font) return SIZE{0, 0};
    RECT rect = {0, 0, DuiLib::CHighDpi::ToPixel(wrapWidth, scalable), 0};
    HWND desktop = GetDesktopWindow();
    HDC dc = GetDC(desktop);
    HGDIOBJ old = SelectObject(dc, font);
    DrawTextW(dc, text ? text : L"", -1, &rect, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    SelectObject(dc, old);
    ReleaseDC(desktop, dc);
    DeleteObject(font);
    return SIZE{DuiLib::CHighDpi::ToLogic(rect.right - rect.left, scalable),
                DuiLib::CHighDpi::ToLogic(rect.bottom - rect.top, scalable)};
}
