#pragma once

// Told when the layout of a view inside another changes (a conversation
// panel inside the chat page), so the outer view can re-place what floats
// over it.
class ISubControlLayoutChangeSink {
public:
    virtual ~ISubControlLayoutChangeSink() = default;
    virtual void OnSubControlLayoutChanged() = 0;
};
