#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>

// The UI language and the resource XML set chosen for it.
struct UILanguageChoice {
    int language;
    int resourceSet;
};

// The choice rule: a stored preference (0: none) wins over the system's UI
// language (1028 counts as 3076); an unsupported language becomes 2052, and
// a value that passes the supported check only by its low 16 bits ends as
// 1033.
UILanguageChoice PickUILanguage(int stored, int systemLanguage);

// Default of hook 1 point 28: reads the stored preference, picks the
// language, selects its resource XML set, stores the language in the main
// UI object and runs its second-stage start-up.
void ChooseUILanguage();

// Default of hook 8 point 81: removes the three languages the tray offers no
// more and checks the current UI language's item.
void AdjustLanguageMenu(HMENU languageMenu);

// Default of hooks 3 and 4 point 74: formats a time (seconds since 1970,
// UTC) as local time in the UI language's C-runtime locale. Returns the
// number of characters written, 0 when nothing was.
size_t FormatTimeInUILanguage(const int64_t* time, wchar_t* buffer, size_t size, const wchar_t* format);

// The C-runtime locale name of a language id, or null (load-time table).
const char* LocaleNameOfLanguage(int language);
