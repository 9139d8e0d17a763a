#pragma once

#include <windows.h>

// A row of an extended list that, out of view, moves only its own rectangle
// and leaves its children where they were last placed. The list asks how far
// they lag when it brings one of them into view.
class IChildrenLagRow {
public:
    // How far the row moved since its children were last placed.
    virtual SIZE GetChildrenLag() const = 0;

protected:
    ~IChildrenLagRow() = default;
};
