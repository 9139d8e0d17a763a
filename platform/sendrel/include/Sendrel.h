#pragma once
#include <windows.h>

// Sendrel.dll: the resource library. It serves strings, layouts and menus
// from the localized resource module (Palvern.dll) that the UI module loads
// and hands over at start-up.

#ifdef SENDREL_BUILD
#define SENDREL_API __declspec(dllexport)
#else
#define SENDREL_API __declspec(dllimport)
#endif

extern "C" {

// Starts the library on a loaded resource module (not owned). `flags` is
// reserved (0). Returns non-zero on success; a null module fails. Starting
// again replaces the module and drops the loaded string set.
SENDREL_API int SendrelStartup(HMODULE resourceModule, int flags);
// Stops the library; later loads fail until the next start. Idempotent.
SENDREL_API void SendrelShutdown();
// The resource module given to SendrelStartup, null when stopped.
SENDREL_API HMODULE SendrelGetResourceModule();

// Selects the language set `setNumber`: the resource module's "xml"
// resource of that number, a <StringSet> whose <String id="n"> entries
// override the module's string table. Returns non-zero when the set was
// found and read; otherwise the previous selection stays.
SENDREL_API int LoadResXml(int setNumber);
// The set selected by LoadResXml, 0 when none.
SENDREL_API int SendrelGetCurrentSet();

// Localized string `id`: from the selected set, else the module's string
// table, which keeps 16-bit numbers; a string numbered above 65535 comes
// from the module's "xml" resource "LONGIDS", a <StringSet> read at start.
// With a null buffer (or size 0) returns the length in
// characters without terminator; otherwise copies at most size - 1
// characters plus a terminator and returns the number copied. 0 when there is
// no such string or the library is stopped.
SENDREL_API int LoadStringFromRes(UINT id, wchar_t* buffer, int size);

// Finds the "xml" resource `id` (a layout); returns its bytes (owned by the
// resource module, valid while it is loaded) and size, or null.
SENDREL_API const void* SendrelFindXml(UINT id, DWORD* size);

// Loads menu resource `id` of the resource module; the caller destroys it.
SENDREL_API HMENU SendrelLoadMenuW(UINT id);

}  // extern "C"

namespace Sendrel {
// The resource library's menu loader under the name the UI code uses.
inline HMENU LoadMenuW(UINT id) { return SendrelLoadMenuW(id); }
}  // namespace Sendrel
