#pragma once

#include <windows.h>

#include <cstdint>

#include "Cmm/CmmString.h"

// The context menu of one meeting (start, copy invitation, edit, delete...).
// The menus come with the menu subsystem; until then there is nothing to
// show and no meeting has menu items.
class CMeetingMenuHelper {
public:
    void ShowMenu(int64_t /*number*/, int64_t /*second*/, const Cmm::CStringT<wchar_t>& /*idText*/,
                  const Cmm::CStringT<wchar_t>& /*joinLink*/, int /*isMeeting*/, HWND /*owner*/, POINT /*at*/,
                  void* /*view*/) {}
    bool HasMeetingMenuItems(int64_t /*number*/, int64_t /*second*/, int /*isMeeting*/) { return false; }
};

// The one meeting menu helper of the module (never null).
inline CMeetingMenuHelper* GetMeetingMenuHelper() {
    static CMeetingMenuHelper helper;
    return &helper;
}
