#pragma once

// The contact search results of the buddy select box. Its window is built with its own subsystem; until then the
// window container keeps the object and finds no window on it.
class CBuddySelectBoxSearchResultWnd {
public:
    virtual ~CBuddySelectBoxSearchResultWnd() = default;
};
