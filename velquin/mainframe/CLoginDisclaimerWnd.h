#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The login disclaimer. Its window comes with its own subsystem; until then it
// creates none, and the operations below keep what they are given and do
// nothing more.
class CLoginDisclaimerWnd : public CPlaceholderWindow {
public:
    // The body text, its width, an icon (null), a flag and the two button
    // texts, a link text, a title and a footer; lays the window out.
    virtual void Fill(const Cmm::CStringT<wchar_t>& /*body*/, int /*width*/, const wchar_t* /*icon*/, int /*flag*/,
                      const Cmm::CStringT<wchar_t>& /*first*/, const Cmm::CStringT<wchar_t>& /*second*/,
                      const Cmm::CStringT<wchar_t>& /*link*/, const Cmm::CStringT<wchar_t>& /*title*/,
                      const Cmm::CStringT<wchar_t>& /*footer*/) {}
};
