#pragma once

// What the quick-search rows tell their popup.
class CSearchItemUIEventHandler {
public:
    virtual ~CSearchItemUIEventHandler() = default;
    // The mouse entered or left the row at `index`: the selection follows it.
    virtual void OnRowHover(int index, bool entering) = 0;
    // The close button of the history row at `index` (fromCode 0: the user).
    virtual void OnHistoryRowRemove(int index, int fromCode) = 0;
};
