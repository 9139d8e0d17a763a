#pragma once

// The arithmetic of the conversation header, apart from its controls so it
// can be checked with plain numbers.

// Fixed widths of the session name and of the two padding controls beside it.
struct SessionNameWidths {
    int name = 0;
    int leftPad = 0;
    int rightPad = 0;
};

// Centres a name of width `needed` in a row `available` wide whose other
// items take `left` before and `right` after the name. A name wider than the
// free space gets all of it and no padding; a name that cannot be centred
// without overlapping the left-hand items is pushed right after them.
SessionNameWidths CentreSessionName(int available, int left, int right, int needed);

// The header item a keyboard user selected in the options bar.
enum class HeaderBarItem { Info, Dock, SessionName, Phone, MeetOption, Meet, Star, Other };

// What the dock button's visibility depends on besides the selection.
struct HeaderBarState {
    bool nameEnabled = false;
    bool phoneVisible = false;
    bool meetOptionVisible = false;
    bool infoVisible = false;
};

// Whether the dock button shows while `selected` is the bar's selected item:
// it stays reachable next to the items it is read with.
bool DockShownForSelection(HeaderBarItem selected, const HeaderBarState& state);
