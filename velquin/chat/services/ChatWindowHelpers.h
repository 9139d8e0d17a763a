#pragma once

#include <windows.h>
#include <richole.h>

#include <vector>

namespace DuiLib {
class CControlUI;
}

// Small window and control helpers shared by the chat windows and popups.
// They keep no state. UI thread only.

// Turns a rectangle in `window`'s client coordinates into screen
// coordinates, corner by corner. The window is not checked.
void ClientRectToScreen(RECT& rect, HWND window);

// Releases the OLE object, client site and storage of a rich-edit embedded
// object, each when set. The pointers are left as they are.
void ReleaseReObject(REOBJECT& object);

// A control's scaled fixed width (height) plus its scaled left and right
// (top and bottom) padding; 0 for a null control.
int GetControlOuterWidth(DuiLib::CControlUI* control);
int GetControlOuterHeight(DuiLib::CControlUI* control);

// Centres `window` on the work area of the monitor nearest `reference`
// (the desktop window when `reference` is not a window), clamped to the
// work area: a window larger than it is shrunk to it. False when `window`
// is not a window or there is no monitor.
bool CenterWindowOnWorkArea(HWND window, HWND reference);

// The direct child processes of `parentId`, in the order of a process
// snapshot, appended to `out`; nothing when no snapshot can be taken.
void CollectChildProcessIds(std::vector<DWORD>& out, DWORD parentId);

// The frontmost visible top-level window of this process, or a topmost one
// of its direct child processes; tool windows and windows whose left and
// right edges are both 0 are skipped. Null when there is none.
HWND FindOwnVisibleWindow();
