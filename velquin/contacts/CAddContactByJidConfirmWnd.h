#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The confirmation before adding a contact by its id. Its window comes with
// its own subsystem; until then it creates none, and the operations below keep
// what they are given and do nothing more.
class CAddContactByJidConfirmWnd : public CPlaceholderWindow {
public:
    virtual HWND CreateOwnWindow(HWND /*parent*/) { return nullptr; }

    Cmm::CStringT<wchar_t> contactId;
};
