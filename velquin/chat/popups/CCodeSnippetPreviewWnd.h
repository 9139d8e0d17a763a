#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The preview of a code-snippet file. Its window comes with its own subsystem;
// until then it creates none, and the operations below keep what they are
// given and do nothing more.
class CCodeSnippetPreviewWnd : public CPlaceholderWindow {
public:
    virtual void SetTitleText(const Cmm::CStringT<wchar_t>& /*text*/) {}
    virtual void LoadFile(const Cmm::CStringT<wchar_t>& /*path*/) {}
    virtual void SetSecondText(const Cmm::CStringT<wchar_t>& /*text*/) {}
};
