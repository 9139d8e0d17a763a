#include "CListInfoAttributes.h"

#include <algorithm>
#include <cwchar>

namespace DuiLib {

DWORD ParseListColor(LPCTSTR value) {
    if (!value) return 0;
    while (*value == L' ') ++value;
    if (*value == L'#') ++value;
    else if (value[0] == L'0' && (value[1] == L'x' || value[1] == L'X')) value += 2;
    wchar_t* end = nullptr;
    unsigned long v = wcstoul(value, &end, 16);
    if (end == value) return 0;
    if (end - value <= 6) v |= 0xFF000000;
    return DWORD(v);
}

RECT ParseListRect(LPCTSTR value) {
    RECT rc = {0, 0, 0, 0};
    LONG* parts[4] = {&rc.left, &rc.top, &rc.right, &rc.bottom};
    wchar_t* end = nullptr;
    for (int i = 0; i < 4 && value && *value; ++i) {
        *parts[i] = wcstol(value, &end, 10);
        if (end == value) break;
        value = end;
        while (*value == L',' || *value == L' ') ++value;
    }
    return rc;
}

bool ParseListBool(LPCTSTR value) { return value && _wcsicmp(value, L"true") == 0; }

namespace {

UINT AlignStyle(UINT style, LPCTSTR value, bool vertical) {
    if (vertical) {
        style &= ~(DT_TOP | DT_VCENTER | DT_BOTTOM);
        if (wcsstr(value, L"top")) style |= DT_TOP;
        else if (wcsstr(value, L"bottom")) style |= DT_BOTTOM;
        else style |= DT_VCENTER;
    } else {
        style &= ~(DT_LEFT | DT_CENTER | DT_RIGHT);
        if (wcsstr(value, L"center")) style |= DT_CENTER;
        else if (wcsstr(value, L"right")) style |= DT_RIGHT;
        else style |= DT_LEFT;
    }
    return style;
}

}  // namespace

bool ApplyListInfoAttribute(TListInfoUI& info, LPCTSTR name, LPCTSTR value) {
    struct ColorEntry { LPCTSTR name; DWORD TListInfoUI::*field; };
    static const ColorEntry kColors[] = {
        {L"itemtextcolor", &TListInfoUI::dwTextColor},
        {L"itembkcolor", &TListInfoUI::dwBkColor},
        {L"itemselectedtextcolor", &TListInfoUI::dwSelectedTextColor},
        {L"itemselectedbkcolor", &TListInfoUI::dwSelectedBkColor},
        {L"itemhottextcolor", &TListInfoUI::dwHotTextColor},
        {L"itemhotbkcolor", &TListInfoUI::dwHotBkColor},
        {L"itemdisabledtextcolor", &TListInfoUI::dwDisabledTextColor},
        {L"itemdisabledbkcolor", &TListInfoUI::dwDisabledBkColor},
        {L"itemlinecolor", &TListInfoUI::dwLineColor},
        {L"itemhlinecolor", &TListInfoUI::dwHLineColor},
        {L"itemvlinecolor", &TListInfoUI::dwVLineColor},
    };
    for (const ColorEntry& e : kColors) {
        if (_wcsicmp(name, e.name) == 0) {
            info.*e.field = ParseListColor(value);
            return true;
        }
    }
    struct ImageEntry { LPCTSTR name; CDuiString TListInfoUI::*field; };
    static const ImageEntry kImages[] = {
        {L"itembkimage", &TListInfoUI::sBkImage},
        {L"itemselectedimage", &TListInfoUI::sSelectedImage},
        {L"itemhotimage", &TListInfoUI::sHotImage},
        {L"itemdisabledimage", &TListInfoUI::sDisabledImage},
    };
    for (const ImageEntry& e : kImages) {
        if (_wcsicmp(name, e.name) == 0) {
            info.*e.field = value;
            return true;
        }
    }
    if (_wcsicmp(name, L"itemfont") == 0) info.nFont = _wtoi(value);
    else if (_wcsicmp(name, L"itemhlinesize") == 0) info.iHLineSize = std::max(0, _wtoi(value));
    else if (_wcsicmp(name, L"itemvlinesize") == 0) info.iVLineSize = std::max(0, _wtoi(value));
    else if (_wcsicmp(name, L"itemalign") == 0) info.uTextStyle = AlignStyle(info.uTextStyle, value, false);
    else if (_wcsicmp(name, L"itemvalign") == 0) info.uTextStyle = AlignStyle(info.uTextStyle, value, true);
    else if (_wcsicmp(name, L"itemendellipsis") == 0)
        info.uTextStyle = ParseListBool(value) ? (info.uTextStyle | DT_END_ELLIPSIS) : (info.uTextStyle & ~DT_END_ELLIPSIS);
    else if (_wcsicmp(name, L"itemtextpadding") == 0) info.rcTextPadding = ParseListRect(value);
    else if (_wcsicmp(name, L"itemaltbk") == 0) info.bAlternateBk = ParseListBool(value);
    else if (_wcsicmp(name, L"itemshowhtml") == 0) info.bShowHtml = ParseListBool(value);
    else if (_wcsicmp(name, L"multiexpanding") == 0) info.bMultiExpandable = ParseListBool(value);
    else return false;
    return true;
}

}  // namespace DuiLib
