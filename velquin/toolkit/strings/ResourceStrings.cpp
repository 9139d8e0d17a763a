#include "strings/ResourceStrings.h"

#include <vector>

#include "UIlib.h"
#include "Sendrel.h"
#include "utils/WindowsVersion.h"

namespace {

const wchar_t kPreferredFace[] = L"Segoe UI";
const wchar_t kFallbackFace[] = L"Tahoma";
const wchar_t kBlack[] = L"Segoe UI Black";
const wchar_t kLight[] = L"Segoe UI Light";
const wchar_t kSemibold[] = L"Segoe UI Semibold";
const wchar_t kSemilight[] = L"Segoe UI Semilight";

bool g_faceEnumerated = false;
bool g_preferredPresent = false;

int CALLBACK OnFontFamily(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM) {
    if (g_preferredPresent || !font) return 1;
    const auto* full = reinterpret_cast<const ENUMLOGFONTW*>(font);
    g_preferredPresent = lstrcmpiW(full->elfFullName, kPreferredFace) == 0;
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
            EnumFontFamiliesW(context, kPreferredFace, &OnFontFamily, 0);
            DeleteDC(context);
        }
        g_faceEnumerated = true;
    }
    return g_preferredPresent ? kPreferredFace : kFallbackFace;
}

int UIFontReplacements(bool preferredPresent, int versionClass, int langId, const wchar_t* out[5]) {
    int n = 0;
    if (!preferredPresent) {
        for (const wchar_t* family : {kPreferredFace, kBlack, kLight, kSemibold, kSemilight}) out[n++] = family;
        return n;
    }
    if (versionClass != 1) return 0;  // older than Vista, or Windows 8 and later
    out[n++] = kBlack;
    out[n++] = kSemilight;
    if (langId == 1042) {
        out[n++] = kLight;
        out[n++] = kSemibold;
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
