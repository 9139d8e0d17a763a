#pragma once
#include <windows.h>

// Ulvent.dll: the accessibility helper. It keeps the custom texts screen
// readers get, records what was announced, and hands out accessibility
// proxies for owner-drawn menus.

#ifdef ULVENT_BUILD
#define ULVENT_API __declspec(dllexport)
#else
#define ULVENT_API __declspec(dllimport)
#endif

// The menu as the accessibility library sees it; the UI module implements it.
class IQAccViewMenuStub;

extern "C" {

// Sets custom text `index` (0-15) for screen readers; null clears it.
// Returns non-zero on success, 0 for an index out of range.
ULVENT_API int qAccSetCustomText(int index, const wchar_t* text);
// Copies custom text `index` into `buffer` (at most size - 1 characters and a
// terminator); returns its full length, 0 when unset or out of range.
ULVENT_API int qAccGetCustomText(int index, wchar_t* buffer, int size);

// Records `text` as announced to screen readers; returns non-zero when it
// was recorded (null or empty text is not).
ULVENT_API int qAccAnnounceText(const wchar_t* text);
// Number of announcements recorded since the last clear, and one of them.
ULVENT_API int qAccGetAnnouncementCount();
ULVENT_API int qAccGetAnnouncement(int index, wchar_t* buffer, int size);
ULVENT_API void qAccClearAnnouncements();

// A proxy answering screen readers for a menu window through its stub (not
// owned): an IAccessible whose children are the stub's items (child id =
// index + 1), with their names, roles, states, places and the focused one.
// Returns it as IUnknown, null for a null stub. Release it with
// QAccDestroyProxyObject.
ULVENT_API IUnknown* QAccCreateProxyObject(HWND parent, IQAccViewMenuStub* stub);
ULVENT_API void QAccDestroyProxyObject(IUnknown* proxy);
// Number of proxies alive (for leak checks).
ULVENT_API int qAccGetProxyCount();
// The calls screen readers made on the proxies, oldest first, each as its
// operation and child id ("get_accName 2"); and clearing them.
ULVENT_API int qAccGetProxyCallCount();
ULVENT_API int qAccGetProxyCall(int index, wchar_t* buffer, int size);
ULVENT_API void qAccClearProxyCalls();

}  // extern "C"
