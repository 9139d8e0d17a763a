#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "menu/IDrawMenu.h"

class CSafeDrawMenu;
namespace DuiLib {
class IScalable;
}

// What the meeting menu hands its action handler with a command.
struct MeetingMenuRecord {
    int64_t number = 0;
    int64_t occurrence = 0;
    Cmm::CStringT<wchar_t> roomText;
    Cmm::CStringT<wchar_t> password;
};

// Carries out the meeting menu's commands (one per process, made by the
// first showing of the menu): edit, edit the personal meeting, delete, copy
// the invitation, join from a room.
class CMeetingMenuActionHelper : public CPTUIEventHandlerBase {
public:
    // Acts only on kind 3 (a command) with a MeetingMenuRecord in `record`.
    void OnViewEvent(int kind, int32_t id, INT_PTR record, BOOL* handled) override;
};

// The context menu of one meeting ("more" on a meeting row of the meetings
// page, the home page's upcoming meetings and the upcoming-meeting bar):
// Copy invitation, Edit, Delete and Join from a room, by the meeting and by
// whether a meeting is running. One per process, its menu's sink.
class CMeetingMenuHelper : public IDrawMenuSink {
public:
    enum Command : int {
        kEdit = 24,
        kEditPersonal = 25,
        kDelete = 26,
        kCopyInvitation = 27,
        kJoinFromRoom = 28,
        kSeparator = 999999,
    };

    CMeetingMenuHelper();
    ~CMeetingMenuHelper();
    CMeetingMenuHelper(const CMeetingMenuHelper&) = delete;
    CMeetingMenuHelper& operator=(const CMeetingMenuHelper&) = delete;

    // Builds and shows the menu of a meeting (`calendar`: an upcoming entry
    // from the user's calendar, not from the host's meeting list) at `point`,
    // in the client coordinates of `owner` and logical pixels of `scale`.
    // The first call styles the menu and makes the action handler. Nothing is
    // shown while the menu is open, for a meeting gone from the list or
    // without items.
    void ShowMenu(int64_t number, int64_t occurrence, const Cmm::CStringT<wchar_t>& roomText,
                  const Cmm::CStringT<wchar_t>& password, int calendar, HWND owner, POINT point,
                  DuiLib::IScalable* scale);
    // Whether the meeting's menu would hold anything (rows enable their
    // "more" button with it); shows and stores nothing.
    bool HasMeetingMenuItems(int64_t number, int64_t occurrence, int calendar);
    // The command ids of the meeting's menu, in order.
    std::vector<int> BuildItemIds(int64_t number, int64_t occurrence, int calendar);

    // IDrawMenuSink: a command goes to the action handler with the meeting.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    CSafeDrawMenu* GetMenu() const { return menu_.get(); }
    CPTUIEventHandlerBase* GetActionHandler() const { return actionHandler_; }
    const MeetingMenuRecord& GetMeeting() const { return meeting_; }
    bool IsNumberHidden() const { return numberHidden_; }

private:
    void Init(HWND owner, CPTUIEventHandlerBase* handler);
    void FillAndShow(const std::vector<int>& ids, HWND owner, POINT point, DuiLib::IScalable* scale);

    std::unique_ptr<CSafeDrawMenu> menu_;
    CPTUIEventHandlerBase* actionHandler_ = nullptr;
    MeetingMenuRecord meeting_;
    bool numberHidden_ = false;
};

// The module's meeting menu helper, made on first use (never null).
CMeetingMenuHelper* GetMeetingMenuHelper();
// The action handler, null until the meeting menu was first shown.
CMeetingMenuActionHelper* GetMeetingMenuActionHelper();
