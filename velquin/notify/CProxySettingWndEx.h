#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The proxy settings window. Its window comes with its own subsystem; until
// then it creates none, and the operations below keep what they are given and
// do nothing more.
class CProxySettingWndEx : public CPlaceholderWindow {
public:
    virtual void Fill(const Cmm::CStringT<wchar_t>& /*text*/, int /*value*/, const Cmm::CStringT<wchar_t>& /*detail*/) {}
};
