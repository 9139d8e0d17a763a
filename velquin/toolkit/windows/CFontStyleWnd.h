#pragma once

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

class IFontStyleWndSink;

// The font-style bar of a compose box. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CFontStyleWnd : public CPlaceholderWindow {
public:
    CFontStyleWnd(const Cmm::CStringT<wchar_t>& key, IFontStyleWndSink* sink, DuiLib::CPaintManagerUI* paintManager)
        : key(key), sink(sink), paintManager(paintManager) {}
    // Creates the bar over a paint window with a DPI hint.
    virtual HWND CreatePopup(HWND /*paintWindow*/, int /*dpiHint*/) { return nullptr; }
    // Shows the bar with four button states, or only updates them.
    virtual void ShowWithStates(const int (&/*states*/)[4]) {}
    virtual void UpdateButtons(int /*a*/, int /*b*/, int /*c*/, int /*d*/) {}

    Cmm::CStringT<wchar_t> key;
    int kind = 0;
    IFontStyleWndSink* sink = nullptr;
    DuiLib::CPaintManagerUI* paintManager = nullptr;
};
