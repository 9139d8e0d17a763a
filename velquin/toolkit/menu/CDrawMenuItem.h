#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "menu/IQAccViewMenuStub.h"

class IDrawMenu;

// One item of an owner-drawn menu: created by AddItem, owned by its menu and
// deleted by RemoveItem, RemoveAllItems or Destroy. Owners and the item
// painters of menu subclasses read and set the fields directly.
class CDrawMenuItem : public IQAccViewMenuItemStub {
public:
    CDrawMenuItem() = default;
    virtual ~CDrawMenuItem() = default;
    CDrawMenuItem(const CDrawMenuItem&) = delete;
    CDrawMenuItem& operator=(const CDrawMenuItem&) = delete;

    // IQAccViewMenuItemStub
    Cmm::CStringT<wchar_t> GetName() override { return accessibleName.IsEmpty() ? text : accessibleName; }
    bool IsDisabled() override { return disabled; }
    bool IsSeparator() override { return separator; }
    bool IsHeader() override { return header; }
    bool IsHovered() override { return hovered; }
    bool IsChecked() override { return checked; }
    int GetUserFlag() override { return userFlag; }
    bool HasSubMenu() override { return subMenu != nullptr; }
    int QueryState(int) override { return 0; }
    void SetAccessibleName(const wchar_t* name) override { accessibleName = name ? name : L""; }

    // Hover, choice and keyboard selection skip separators, headers and
    // disabled items.
    bool IsSelectable() const { return !separator && !header && !disabled; }

    int id = 0;
    Cmm::CStringT<wchar_t> text;
    Cmm::CStringT<wchar_t> secondText;
    Cmm::CStringT<wchar_t> accessibleName;
    int height = 22;
    bool separator = false;
    int userValue = 0;
    Cmm::CStringT<wchar_t> userText;
    bool hovered = false;
    bool showIcon = false;
    bool hasIcon = false;
    Cmm::CStringT<wchar_t> iconName;
    Cmm::CStringT<wchar_t> hoverIconName;
    int iconFrame = 0;
    int iconHoverFrame = 0;
    bool hasRightIcon = false;
    Cmm::CStringT<wchar_t> rightIconName;
    int rightIconFrame = 0;
    Cmm::CStringT<wchar_t> rightHoverIconName;
    int rightHoverIconFrame = 0;
    bool drawable = false;
    bool bold = false;
    bool checked = false;
    bool disabled = false;
    bool header = false;
    bool reportDisabledHover = false;
    int userFlag = 0;
    // The host id of a row of the meetings' host-filter menu (only that menu
    // reads and writes it).
    Cmm::CStringT<wchar_t> hostId;
    bool customColours = false;
    COLORREF textColour = 0x333333;
    COLORREF textHoverColour = 0x333333;
    COLORREF textDisabledColour = 0x808080;
    COLORREF secondTextColour = 0xBFBFBF;
    COLORREF secondTextHoverColour = 0xBFBFBF;
    COLORREF secondTextDisabledColour = 0x808080;
    // Opened instead of issuing the command; not owned.
    IDrawMenu* subMenu = nullptr;
};
