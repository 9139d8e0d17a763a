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

// A label's proxy. The label type tells screen readers what the label is
// for (the module's announcer uses 1 for its alert label, 2 for its text
// label; 0 is a plain label).
class CAccLabelProxy : public CAccProxy {
public:
    explicit CAccLabelProxy(CControlUI* pOwner) : CAccProxy(pOwner) { SetAccRole(0x29); }   // ROLE_SYSTEM_STATICTEXT
    void SetLabelProxyType(int type) { m_type = type; }
    int GetLabelProxyType() const { return m_type; }
private:
    int m_type = 0;
};

// A check box's proxy: its state carries "checked" (0x10) while the owning
// option is selected.
class CAccCheckBoxProxy : public CAccProxy {
public:
    explicit CAccCheckBoxProxy(CControlUI* pOwner) : CAccProxy(pOwner) { SetAccRole(0x2C); }  // ROLE_SYSTEM_CHECKBUTTON
    DWORD GetControlStatus() const override;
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
