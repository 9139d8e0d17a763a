#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The consent window's class name: this prefix and a fixed suffix. Only one
// consent window is shown at a time, across the whole session.
inline constexpr wchar_t kConsentWindowClass[] = L"qGDPRWndClass_7C2E41A9B05D4F3E8A16D9C0B4E2F7A135D8C6E9F0A2";

// The consent window, built with a consent kind. Its window comes with its
// own subsystem; until then it creates none, and the operations below keep
// what they are given and do nothing more.
class CGDPRWnd : public CPlaceholderWindow {
public:
    explicit CGDPRWnd(int kind) : kind(kind) {}
    // Shows page 1 (the question) or the later pages.
    virtual void ShowPage(int /*page*/) {}

    int kind = 0;
    Cmm::CStringT<wchar_t> textA;
    Cmm::CStringT<wchar_t> textB;

protected:
    LPCTSTR GetWindowClassName() const override { return kConsentWindowClass; }
};
