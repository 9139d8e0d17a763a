#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The update window. Its window comes with its own subsystem; until then it
// creates none, and the operations below keep what they are given and do
// nothing more.
class CUpdateWndEx : public CPlaceholderWindow {
public:
    virtual void SetState(int /*mode*/, int /*forced*/, const Cmm::CStringT<wchar_t>& /*text*/) {}
    // Switches to the result page.
    virtual void OnCheckResult() {}
    virtual void SetReleaseNotes(const Cmm::CStringT<wchar_t>& /*notes*/, int /*html*/) {}
    virtual void SetProgress(int /*percent*/, int /*active*/) {}
    // The result page's message with the host's update text.
    virtual void SetResultMessage(const Cmm::CStringT<wchar_t>& /*message*/,
                                  const Cmm::CStringT<wchar_t>& /*updateText*/) {}
    // What the window shows and how it was opened, as the update notice
    // reads them: its state value (0 when idle), its option value (the forced
    // flag it was shown with) and the extras it reports (release notes, their
    // HTML flag and the detail text).
    virtual int GetStateValue() const { return state; }
    virtual int GetOptionValue() const { return 0; }
    virtual void GetExtras(Cmm::CStringT<wchar_t>& /*notes*/, int& /*notesHtml*/,
                           Cmm::CStringT<wchar_t>& out) const {
        out = detail;
    }

    Cmm::CStringT<wchar_t> detail;
    // Non-zero while an update step runs.
    int state = 0;
};
