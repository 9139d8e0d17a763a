#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The per-group notification settings. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CGroupNotificationSettingsWnd : public CPlaceholderWindow {
public:
    virtual void SetText(const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual void ShowSettings() {}
};
