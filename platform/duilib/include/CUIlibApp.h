#pragma once
#include <windows.h>

namespace DuiLib {

// Process-wide settings of the framework: the UI language the module chose
// (a Windows language id; 0 means the user's default UI language).
class CUIlibApp {
public:
    static LANGID GetLangID();
    static void SetLangID(LANGID id);
};

} // namespace DuiLib
