#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The download window of a code snippet. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CCodeSnippetDownloadWnd : public CPlaceholderWindow {
public:
    HWND parent = nullptr;
    Cmm::CStringT<wchar_t> title;
    Cmm::CStringT<wchar_t> file;
    Cmm::CStringT<wchar_t> sessionId;
};
