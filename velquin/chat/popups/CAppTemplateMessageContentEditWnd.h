#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The content editor of an app-template message. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CAppTemplateMessageContentEditWnd : public CPlaceholderWindow {
public:
    // Fills the editor with a kind and five texts.
    virtual void Fill(int /*kind*/, const Cmm::CStringT<wchar_t> (&/*texts*/)[5]) {}
    // Clears its accessibility prefix and hides itself.
    virtual void CloseEditor() {}
};
