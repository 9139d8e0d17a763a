#pragma once

#include <windows.h>

#include <memory>

#include "Cmm/CmmString.h"
#include "menu/IDrawMenu.h"

class CCheckMarkSafeDrawMenu;
class IMenuFilterHostItemSink;
struct tagHVScheduleForUser;
namespace DuiLib {
class IScalable;
}

// The name a user one may schedule for is listed under: the trimmed first
// name and, when there is one, a blank and the trimmed last name; the
// user's e-mail (trimmed) when both are empty.
Cmm::CStringT<wchar_t> ScheduleForUserMenuText(const tagHVScheduleForUser& user);

// The host-filter menu of the meetings page: whose meetings the list shows
// (all hosts, the user's own, or those of a user one may schedule for). The
// chosen row is checked. One per process, its menu's sink.
class CMeetingFilterHostMenuHelper : public IDrawMenuSink {
public:
    enum Row : int {
        kAllHosts = 8030,
        kMyMeetings = 8031,
        kFirstScheduleFor = 8032,
    };

    CMeetingFilterHostMenuHelper();
    ~CMeetingFilterHostMenuHelper();
    CMeetingFilterHostMenuHelper(const CMeetingFilterHostMenuHelper&) = delete;
    CMeetingFilterHostMenuHelper& operator=(const CMeetingFilterHostMenuHelper&) = delete;

    // Styles the menu and lists its rows: none when the user may schedule
    // for nobody, else all hosts, the user's own meetings and one row per
    // user one may schedule for.
    void Init(HWND owner);
    // Checks the row of the current filter host id and shows the menu at
    // `point` (client coordinates of `owner`, logical pixels of `scale`).
    // Nothing while it is open, for a non-window owner or without rows.
    void Show(HWND owner, POINT point, DuiLib::IScalable* scale);

    // IDrawMenuSink: a chosen row filters the host's meeting list, becomes
    // the current filter and is told to the listener (index = id - 8030).
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}

    // The page sets these: whether Init ran since the last reset, the sink
    // told of a choice (not owned), the checked row's host id (empty: all).
    bool initialized = false;
    IMenuFilterHostItemSink* listener = nullptr;
    Cmm::CStringT<wchar_t> currentFilterHostId;

    CCheckMarkSafeDrawMenu* GetMenu() const { return menu_.get(); }

private:
    void AddHostItem(int id, const Cmm::CStringT<wchar_t>& text, const Cmm::CStringT<wchar_t>& hostId);

    std::unique_ptr<CCheckMarkSafeDrawMenu> menu_;
};

// The module's host-filter menu helper, made on first use (never null).
CMeetingFilterHostMenuHelper* GetMeetingFilterHostMenuHelper();
