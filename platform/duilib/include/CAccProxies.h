#pragma once
#include "CAccProxy.h"

namespace DuiLib {

// Proxies by the role screen readers announce; the module derives its own
// item proxies from these.
class CAccButtonProxy : public CAccProxy {
public:
    explicit CAccButtonProxy(CControlUI* pOwner) : CAccProxy(pOwner) { SetAccRole(0x2B); }   // ROLE_SYSTEM_PUSHBUTTON
};

class CAccEditProxy : public CAccProxy {
public:
    explicit CAccEditProxy(CControlUI* pOwner) : CAccProxy(pOwner) { SetAccRole(0x2A); }     // ROLE_SYSTEM_TEXT
};

class CAccListItemContainerProxy : public CAccProxy {
public:
    explicit CAccListItemContainerProxy(CControlUI* pOwner) : CAccProxy(pOwner) { SetAccRole(0x22); }   // ROLE_SYSTEM_LISTITEM
};

class CAccDropListItemProxy : public CAccListItemContainerProxy {
public:
    using CAccListItemContainerProxy::CAccListItemContainerProxy;
};

class CAccTileItemProxy : public CAccListItemContainerProxy {
public:
    using CAccListItemContainerProxy::CAccListItemContainerProxy;
};

} // namespace DuiLib
