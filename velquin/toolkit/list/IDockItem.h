#pragma once

// An item of an extended list that can stay docked at the list's top or
// bottom edge while the rest scrolls. The list finds it on its items by a
// run-time cast, decides where it docks and tells it; the item only keeps
// the mark. At most one side is marked at a time.
class IDockItem {
public:
    virtual ~IDockItem() = default;
    // Marks the item docked at the top (true) or bottom (false) and clears
    // the other side. An item may do more when it docks.
    virtual void Dock(bool atTop) {
        dockedTop = atTop;
        dockedBottom = !atTop;
    }
    // Clears the mark of that side; returns false.
    virtual bool Undock(bool atTop) {
        (atTop ? dockedTop : dockedBottom) = false;
        return false;
    }
    // True when either side is marked.
    virtual bool IsDocked() { return dockedTop || dockedBottom; }
    virtual bool IsDockedAt(bool atTop) { return atTop ? dockedTop : dockedBottom; }

protected:
    bool dockedTop = false;
    bool dockedBottom = false;
};
