#pragma once

#include "Cmm/CmmString.h"

// The update window. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CUpdateWndEx {
public:
    virtual ~CUpdateWndEx() = default;
    // What the window shows and how it was opened, as Part 1.145's update
    // notice reads them (they come with the window): its state value (0 when
    // idle), its option value (the forced flag it was shown with) and the
    // extras it reports (release notes, their HTML flag and the detail text).
    virtual int GetStateValue() const { return 0; }
    virtual int GetOptionValue() const { return 0; }
    virtual void GetExtras(Cmm::CStringT<wchar_t>& /*notes*/, int& /*notesHtml*/,
                           Cmm::CStringT<wchar_t>& /*detail*/) const {}
};
