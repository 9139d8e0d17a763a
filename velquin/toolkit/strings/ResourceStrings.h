#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

namespace DuiLib {
class CPaintManagerUI;
class IScalable;
}  // namespace DuiLib

// Localized string `id` of the resource module (through the resource
// library); an empty string when there is no such string.
Cmm::CStringT<wchar_t> LoadResString(int id);

// "Segoe UI" when the system has that face, else "Tahoma". The installed
// faces are looked up on the first call only.
Cmm::CStringT<wchar_t> GetDefaultUIFontFace();

// Rewrites the font families of a paint manager's fonts for this system
// (see the .cpp); null does nothing.
void ApplyUIFonts(DuiLib::CPaintManagerUI* manager);

// Logical width and height of `text` drawn in the UI face at `fontHeight`,
// wrapped at `wrapWidth` (logical), for the DPI of `scalable` (null: the
// process's). (0, 0) when the font cannot be made.
SIZE MeasureUIText(int fontHeight, const wchar_t* text, int wrapWidth, DuiLib::IScalable* scalable);

// The language ApplyUIFonts decides by: DuiLib's UI language
// (CUIlibApp::GetLangID), where Korean (1042) keeps fewer weights.
int UIFontLanguage();

// The family replacements ApplyUIFonts makes, in order, for a given system:
// whether the preferred face is present, the Windows version class (0 older
// than Vista, 1 Vista or 7, 2 Windows 8 or later) and DuiLib's language.
int UIFontReplacements(bool preferredPresent, int versionClass, int langId, const wchar_t* out[5]);
