#pragma once

#include "contacts/CSimpleContactsMenuHelper.h"

namespace DuiLib {
class CControlUI;
}

// The options menu of a custom contact group: members, rename, delete. Its
// commands carry the group id. UI thread only.
class CCustomGroupOptionMenuHelper : public CSimpleContactsMenuHelper {
public:
    // Shows the menu for `groupId` at a screen point (logical pixels). False,
    // nothing shown, without a live owner, with the menu open or without
    // messenger.
    bool ShowOptions(POINT point, const Text& groupId, DuiLib::CControlUI* anchor);
};

// The module's custom-group options menu helper, made on first use.
CCustomGroupOptionMenuHelper* GetCustomGroupOptionMenuHelper();
