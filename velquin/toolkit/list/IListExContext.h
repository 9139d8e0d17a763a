#pragma once

// A shared object that the items of one kind keep in their extended list
// (under a key of their choice); the list deletes it with itself.
class IListExContext {
public:
    virtual ~IListExContext() = default;
    // Told when the list's rows stand where a layout or a scroll left them
    // (after any scroll that keeps an item in place).
    virtual void OnListSettled() {}
};
