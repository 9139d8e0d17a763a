#pragma once

// A shared object that the items of one kind keep in their extended list
// (under a key of their choice); the list deletes it with itself.
class IListExContext {
public:
    virtual ~IListExContext() = default;
};
