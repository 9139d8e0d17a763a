#pragma once
#include "CDuiString.h"

namespace DuiLib {

// The accessible name a container row composes for itself from its parts.
// A row that has one answers GetInterface("AccListItemContainer") with it;
// its accessibility proxy then asks it (afresh each time) whenever no name
// was set on the proxy. An empty answer leaves the list's callback and the
// row's own text to speak.
class IAccListItemContainerImpl {
public:
    virtual CDuiString GetAccDisplayName() { return CDuiString(); }

protected:
    ~IAccListItemContainerImpl() = default;
};

} // namespace DuiLib
