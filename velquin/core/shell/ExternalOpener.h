#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

// The one way the module opens anything that comes from outside it: web
// and mail addresses from host records, messages and dialogs, local files
// and folders named by the host or the meeting process, and the client's
// own helper programs. Everything goes through the system shell interface
// (shell/SystemShell.h). Results are the shell's: greater than 32 means
// success, 0 means the opener refused the request. UI thread only.

// Opens an http or https address in the browser; anything else is refused.
INT_PTR OpenWebAddress(const Cmm::CStringT<wchar_t>& address);
// Hands a "mailto:" address to the mail program; anything else is refused.
INT_PTR OpenMailAddress(const Cmm::CStringT<wchar_t>& address);
// A web or a mail address, as the two above.
INT_PTR OpenExternalAddress(const Cmm::CStringT<wchar_t>& address);
// Opens an existing folder, or an existing file that is safe to open (see
// IsSafeFileToOpen); anything else is refused.
INT_PTR OpenLocalPath(const Cmm::CStringT<wchar_t>& path);
// Opens a folder window with the existing file or folder `path` selected
// (the path is passed to "/select," quoted, once, here).
INT_PTR ShowInFolder(const Cmm::CStringT<wchar_t>& path);
// What a folder window is asked to show, as the text its command line
// would take: "/select," and a path (quoted or not) opens the folder with
// that file or folder selected (ShowInFolder); any other text must be an
// existing folder. Everything else is refused.
INT_PTR ShowInFolderFromText(const Cmm::CStringT<wchar_t>& text);
// An outside text that is either an address or a local path: an http or
// https address opens in the browser, anything else only as OpenLocalPath
// allows.
INT_PTR OpenAddressOrPath(const Cmm::CStringT<wchar_t>& text);
// Starts one of the client's own programs (an existing file) with
// `parameters`, which the caller has built and quoted.
INT_PTR StartClientProgram(const Cmm::CStringT<wchar_t>& program, const Cmm::CStringT<wchar_t>& parameters);

// Hands an iCalendar file to Outlook's command line: `program` (a path or
// a plain program name) is run with " /ical \"<path>\"". A program or path
// holding a quote, or an empty one, launches nothing.
INT_PTR OpenCalendarFileInOutlook(const Cmm::CStringT<wchar_t>& program, const Cmm::CStringT<wchar_t>& icsPath);

// A file opens with its associated program, so a type that runs code is not
// opened from outside data: "exe", "cmd" and "bat" never, nor any type the
// system lists as dangerous. Trailing dots and blanks, which Windows drops
// from a name, do not hide the type.
bool IsSafeFileToOpen(const Cmm::CStringT<wchar_t>& path);
