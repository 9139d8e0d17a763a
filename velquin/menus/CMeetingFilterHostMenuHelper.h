#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

class IMenuFilterHostItemSink;

// The host-filter menu of the meetings list (whose meetings are shown). The
// menu comes with the menu subsystem; until then it keeps its owner, the
// chosen host id and its created flag, and shows nothing.
class CMeetingFilterHostMenuHelper {
public:
    // The sink told of a choice; not owned, null to forget it.
    void SetOwner(IMenuFilterHostItemSink* owner) { owner_ = owner; }
    IMenuFilterHostItemSink* GetOwner() const { return owner_; }
    bool IsCreated() const { return created_; }
    // Creates the menu for `window` (once).
    void CreateMenu(HWND window) {
        (void)window;
        created_ = true;
    }
    // Shows the menu at `point` (client coordinates of the menu's window) with
    // the window's scale factor.
    void ShowMenu(POINT point, int scaleFactor) {
        (void)point;
        (void)scaleFactor;
        ++shownCount_;
    }
    // Forgets the owner and the menu (sign-out).
    void Reset() {
        owner_ = nullptr;
        created_ = false;
    }
    // The host id the meeting list is filtered by (empty: all).
    void SetHostId(const Cmm::CStringT<wchar_t>& id) { hostId_ = id; }
    const Cmm::CStringT<wchar_t>& GetHostId() const { return hostId_; }
    int GetShownCount() const { return shownCount_; }

private:
    IMenuFilterHostItemSink* owner_ = nullptr;
    bool created_ = false;
    int shownCount_ = 0;
    Cmm::CStringT<wchar_t> hostId_;
};

// The one host-filter menu helper of the module (never null).
inline CMeetingFilterHostMenuHelper* GetMeetingFilterHostMenuHelper() {
    static CMeetingFilterHostMenuHelper helper;
    return &helper;
}
