#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "window/CPlaceholderWindow.h"

// The mention list of a compose box. Its window comes with its own subsystem;
// until then it creates none, and the operations below keep what they are
// given and do nothing more.
class CAtListWnd : public CPlaceholderWindow {
public:
    CAtListWnd(const Cmm::CStringT<wchar_t>& /*searchText*/, int /*a*/, int /*b*/, int /*c*/, HWND /*parent*/,
               DuiLib::IScalable* /*dpiSource*/) {}
    // Takes a new request; false when the list cannot serve it.
    virtual bool Update(const Cmm::CStringT<wchar_t>& /*searchText*/, int /*a*/, int /*b*/, int /*c*/, HWND /*parent*/,
                        DuiLib::IScalable* /*dpiSource*/) {
        return false;
    }
    virtual void FillMembers(const std::vector<Cmm::CStringT<wchar_t>>& /*candidates*/) {}
    virtual void FillOthers(const std::vector<Cmm::CStringT<wchar_t>>& /*candidates*/) {}
    // Sizes and places itself next to the caret.
    virtual void AdjustPosition(int /*caretValue*/) {}
    virtual void HidePopup() { ShowWindowCmd(SW_HIDE); }
};
