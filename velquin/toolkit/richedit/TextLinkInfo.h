#pragma once

#include "UIlib.h"

// Posted to the paint window when a plain link of a link rich edit was
// clicked (wParam: the edit); its address is then the edit's link address.
constexpr UINT WM_TEXTLINK_CLICKED = 0xBA98;

// One link an owner registered for the current text of a rich edit: what
// kind of link it is (chosen by the owner; 0 for none), its character range
// and text, and what it points to.
struct TextLinkInfo {
    int kind = 0;
    int start = 0;
    int end = 0;
    DuiLib::CDuiString text;
    DuiLib::CDuiString data;
    // Drawn in colours of its own without the rich edit's link effect (a
    // rich edit paints every linked run in its one link look): the edit
    // finds it under the pointer itself.
    bool ownLook = false;
};
