#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The slash-command list of a compose box. Its window comes with its own
// subsystem; until then it creates none, and the operations below keep what
// they are given and do nothing more.
class CChatSlashCommandWnd : public CPlaceholderWindow {
public:
    CChatSlashCommandWnd(const Cmm::CStringT<wchar_t>& keyword, int value, HWND parent)
        : keyword(keyword), value(value), parent(parent) {}
    // Empties the list and keeps a new keyword and value.
    virtual void Reset(const Cmm::CStringT<wchar_t>& keyword, int value) {
        this->keyword = keyword;
        this->value = value;
    }
    virtual void Fill(const std::vector<Cmm::CStringT<wchar_t>>& /*commands*/) {}
    // Places itself next to the compose box.
    virtual void Place() {}

    Cmm::CStringT<wchar_t> keyword;
    int value = 0;
    HWND parent = nullptr;
};
