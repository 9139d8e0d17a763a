#pragma once

#include <windows.h>

namespace DuiLib {
class IScalable;
}

// Badge icons of the taskbar and the tray, drawn with GDI+; the caller
// owns the returned icon (DestroyIcon). 16 x 16 pixels, or 32 x 32 when the
// scale source reports more than 100 percent (null: 100 percent).

// A red rounded square with the text in white in the module's UI font
// (made for `dc`); 0 for a null text.
HICON CreateNumberBadgeIcon(DuiLib::IScalable* scale, int scaleArgument, HDC dc, const wchar_t* text);
// A red dot on a transparent square.
HICON CreateDotBadgeIcon(DuiLib::IScalable* scale);
