#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The code-snippet editor. Its window comes with its own subsystem; until then
// it creates none, and the operations below keep what they are given and do
// nothing more.
class CCodeSnippetEditWnd : public CPlaceholderWindow {
public:
    virtual void SelectLanguage(const Cmm::CStringT<wchar_t>& /*language*/) {}
    // The text of the window's language label.
    virtual void SetLabelText(const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual void SetCode(const Cmm::CStringT<wchar_t>& /*code*/) {}

    int mode = 0;
    Cmm::CStringT<wchar_t> sessionId;
    Cmm::CStringT<wchar_t> title;
    Cmm::CStringT<wchar_t> extraText;
};
