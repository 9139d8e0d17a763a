#pragma once

#include <windows.h>

#include <vector>

#include "contacts/invite/CountryCodeInfo.h"

// The calling-country picker. Its window comes with the notification
// dialogs; until then it keeps the list and the current country it is
// given and picks nothing (an empty code).
class CSelectCountryCodeWnd {
public:
    virtual ~CSelectCountryCodeWnd() {}
    virtual void SetCountryList(const std::vector<CountryCodeInfo>& list) { countries = list; }
    // The current country, from the first four fields of `info`.
    virtual void SetCurrentCountry(const CountryCodeInfo& info) {
        current.code = info.code;
        current.name = info.name;
        current.callingCode = info.callingCode;
        current.fourth = info.fourth;
    }
    virtual void SetSize(int cx, int cy) {
        width = cx;
        height = cy;
    }
    // Runs modally at `screenRect` over `owner`; the chosen country (an
    // empty code when nothing was chosen).
    virtual CountryCodeInfo RunModal(HWND /*owner*/, const RECT& /*screenRect*/) { return CountryCodeInfo(); }
    virtual HWND GetHWND() const { return nullptr; }
    virtual void DestroyWindow() {}

    std::vector<CountryCodeInfo> countries;
    CountryCodeInfo current;
    int width = 0;
    int height = 0;
};
