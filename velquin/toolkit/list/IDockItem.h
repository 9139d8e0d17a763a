#pragma once

// An item of an extended list that can stay docked at the list's top or
// bottom edge while the rest scrolls. The list finds it on its items by a
// run-time cast.
class IDockItem {
public:
    virtual ~IDockItem() = default;
    // Marks the item docked at the top (true) or bottom (false) and clears
    // the other side.
    virtual void Dock(bool top) = 0;
    // Clears the mark of that side; returns false.
    virtual bool Undock(bool top) = 0;
    // True when either side is marked.
    virtual bool IsDocked() = 0;
    virtual bool IsDockedAt(bool top) = 0;
};
