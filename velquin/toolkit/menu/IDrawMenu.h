#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "menu/MenuSkinImage.h"

namespace DuiLib {
class IScalable;
}

class CDrawMenu;
class CDrawMenuItem;

// What a menu tells its owner. The first four are the ones every owner
// answers; the rest have empty defaults. An owner of several menus tells
// them apart by the command ids it gave. Sinks are not owned by the menu.
class IDrawMenuSink {
public:
    // The user chose item `id`; the menu closes right after this returns.
    virtual void OnMenuCommand(int id) = 0;
    virtual void OnMenuItemHover(int id) = 0;
    virtual void OnMenuItemLeave(int id) = 0;
    // Item `id`'s sub-menu is about to be shown.
    virtual void OnSubMenuOpening(int id) = 0;
    // The menu has been placed and shown.
    virtual void OnMenuShown() {}
    // The menu window is being destroyed.
    virtual void OnMenuClosed() {}
    // The pointer entered (or moves over) a disabled item that reports it;
    // `rect` is the item's rectangle in logical window coordinates.
    virtual void OnDisabledItemHover(int id, const RECT& rect) {
        (void)id;
        (void)rect;
    }
    virtual void OnDisabledItemLeave(int id) { (void)id; }
    // Never sent by this menu.
    virtual void OnMenuReserved(int value) { (void)value; }
    // Right after OnMenuClosed, with the menu being closed.
    virtual void OnMenuDestroyed(CDrawMenu* menu) { (void)menu; }
    // After the background picture has been drawn (not in high contrast).
    virtual void OnDrawMenuBackground(HDC dc, const RECT& menuRect) {
        (void)dc;
        (void)menuRect;
    }

protected:
    ~IDrawMenuSink() = default;
};

// Told when the pointer enters or leaves the menu window as a whole.
class IDrawEntireMenuMouseSink {
public:
    virtual void OnMouseEnterMenu() = 0;
    virtual void OnMouseLeaveMenu() = 0;

protected:
    ~IDrawEntireMenuMouseSink() = default;
};

// The owner-drawn menu as its owners program against it. Per-item operations
// act on the first item with the given id; an unknown id does nothing and a
// query answers 0, an empty text or (IsItemEnabled) true. Coordinates are
// logical pixels of the menu's scale. A menu is deleted through its class,
// never through this interface.
class IDrawMenu {
public:
    // Stores the sink, paddings and layered flag, loads the four skin
    // pictures, registers `further` as an image and creates the window.
    // Nothing when `owner` is not a window.
    virtual void Init(HWND owner, IDrawMenuSink* sink, const MenuSkinImage& background,
                      const MenuSkinImage& itemBackground, const MenuSkinImage& itemHoverBackground,
                      const MenuSkinImage& separator, const MenuSkinImage& further, int paddingLeft, int paddingTop,
                      int paddingRight, int paddingBottom, bool layered) = 0;
    // Creates the pop-up window owned by `owner` (keeping one already owned
    // by the owner's root window).
    virtual void CreateMenuWindow(HWND owner) = 0;
    // Drops the pictures, removes every item and destroys the window.
    virtual void Destroy() = 0;
    // Appends an item and returns it: an icon frame of -1 means no icon, a
    // hover frame of -1 the icon frame.
    virtual CDrawMenuItem* AddItem(int id, const wchar_t* text, const wchar_t* iconName, int iconFrame,
                                   int iconHoverFrame, bool separator, int height, int userValue,
                                   const wchar_t* userText, const wchar_t* secondText) = 0;
    // Deletes the item; its sub-menu is left as it is.
    virtual void RemoveItem(int id) = 0;
    // Closes every item's sub-menu and deletes all items.
    virtual void RemoveAllItems() = 0;
    // Loads an image into the menu's table under its lower-case name.
    virtual void AddImage(const wchar_t* name, int frameCount) = 0;
    virtual void SetItemIcon(int id, const wchar_t* name, int frame, int hoverFrame) = 0;
    virtual void ShowItemIcon(int id, bool show) = 0;
    virtual void SetItemRightIcon(int id, const wchar_t* name, int frame) = 0;
    virtual void SetItemRightHoverIcon(int id, const wchar_t* name, int frame) = 0;
    virtual void SetFirstSparePicture(const MenuSkinImage& image) = 0;
    virtual void SetSecondSparePicture(const MenuSkinImage& image) = 0;
    // Content width used instead of measuring (0: measure).
    virtual void SetFixedWidth(int width) = 0;
    // Upper bound of the measured content width (0: none).
    virtual void SetMaxWidth(int width) = 0;
    virtual void SetItemUserValue(int id, int value) = 0;
    virtual int GetItemUserValue(int id) = 0;
    virtual void SetItemUserText(int id, const wchar_t* text) = 0;
    virtual Cmm::CStringT<wchar_t> GetItemUserText(int id) = 0;
    virtual void SetItemBold(int id, bool bold) = 0;
    virtual void SetItemChecked(int id, bool checked) = 0;
    virtual bool IsItemChecked(int id) = 0;
    virtual void EnableItem(int id, bool enabled) = 0;
    virtual bool IsItemEnabled(int id) = 0;
    virtual void SetItemHeader(int id, bool header) = 0;
    virtual bool IsItemHeader(int id) = 0;
    virtual void SetCenterHeaders(bool centre) = 0;
    virtual bool GetCenterHeaders() = 0;
    // Gives the item a sub-menu (not owned) and sets the menu's sub-menu
    // placement (0 right of the item, modal; 1 below it) even without item.
    virtual void SetItemSubMenu(int id, IDrawMenu* subMenu, int placement) = 0;
    // Colours are COLORREF values.
    virtual void SetTextColors(COLORREF normal, COLORREF hovered) = 0;
    virtual void SetDisabledTextColor(COLORREF colour) = 0;
    virtual void SetSecondTextColors(COLORREF normal, COLORREF hovered, COLORREF disabled) = 0;
    virtual void SetHeaderTextColor(COLORREF colour) = 0;
    virtual void SetHeaderFontSize(int size) = 0;
    virtual void SetHeaderIndent(int pixels) = 0;
    virtual void SetItemTextColors(int id, COLORREF normal, COLORREF hovered, COLORREF disabled) = 0;
    // Constant alpha of a layered menu (0-255).
    virtual void SetAlpha(int alpha) = 0;
    virtual void SetLeftMargin(int pixels) = 0;
    virtual void SetIconGap(int pixels) = 0;
    virtual void SetRightMargin(int pixels) = 0;
    virtual void SetRightIconGap(int pixels) = 0;
    virtual void SetStoredValueA(int value) = 0;
    virtual void SetStoredValueB(int value) = 0;
    virtual void SetStoredColorPair(COLORREF colour, int value) = 0;
    // Places and shows the menu at a screen point; with `modal` it returns
    // only when the menu has closed. Nothing for a non-window owner or an
    // empty menu.
    virtual void Show(HWND owner, POINT point, bool popLeft, bool modal, int autoCloseMs, bool popUp,
                      bool isSubMenu, DuiLib::IScalable* scalable) = 0;
    // Closes (destroys) the menu window and its open sub-menus.
    virtual void Close() = 0;
    virtual CDrawMenuItem* FindItem(int id) = 0;
    // Id of the last item, 0 for an empty menu.
    virtual int GetLastItemId() = 0;
    // For a button press: true when `point` (screen) is on this menu or one
    // of its open sub-menus; otherwise the menu is asked to close.
    virtual bool HandleOutsideClick(UINT message, POINT point) = 0;
    virtual void SetParentMenu(IDrawMenu* parent) = 0;
    virtual IDrawMenu* GetParentMenu() = 0;
    virtual bool IsVisible() = 0;
    virtual bool IsPointInMenu(POINT point) = 0;
    virtual void SetUserValue(int value) = 0;
    virtual int GetUserValue() = 0;
    virtual void SetName(const wchar_t* name) = 0;
    virtual Cmm::CStringT<wchar_t> GetName() = 0;
    // (0, 0, width, height) of the menu with its paddings, logical pixels.
    virtual void GetMenuRect(RECT* out) = 0;
    virtual int GetItemUserFlag(int id) = 0;
    virtual void SetItemUserFlag(int id, int value) = 0;
    virtual DuiLib::IScalable* GetScalable() = 0;

protected:
    // Deleting through the interface is refused at compile time.
    ~IDrawMenu() = default;
};
