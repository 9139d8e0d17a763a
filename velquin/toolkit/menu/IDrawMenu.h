#pragma once

class CDrawMenuItem;

// The owner-drawn menu as its owners program against it. The menu window
// and the rest of its operations come with the owner-drawn menus; the
// operations the module core calls already stand here.
class IDrawMenu {
public:
    // Appends an item and returns it: an icon frame of -1 means no icon, a
    // hover frame of -1 the icon frame.
    virtual CDrawMenuItem* AddItem(int id, const wchar_t* text, const wchar_t* iconName, int iconFrame,
                                   int iconHoverFrame, bool separator, int height, int userValue,
                                   const wchar_t* userText, const wchar_t* secondText) = 0;

protected:
    ~IDrawMenu() = default;
};
