#pragma once
#include <windows.h>
#include <map>
#include <string>

namespace DuiLib {

class CControlUI;
typedef CControlUI* (*PFNCREATECONTROL)();

// Maps XML tag names ("Button", "VerticalLayout") to factories. Each control
// file registers its own tags with DUI_REGISTER_CONTROL; names compare
// without regard to case.
class CControlFactory {
public:
    static CControlFactory& Instance();
    // Later registrations of a name replace earlier ones.
    void RegisterControl(LPCTSTR tag, PFNCREATECONTROL pfn);
    // New control for the tag, or null when the tag is unknown.
    CControlUI* CreateControl(LPCTSTR tag) const;
    bool IsRegistered(LPCTSTR tag) const;
private:
    std::map<std::wstring, PFNCREATECONTROL> m_map;
};

struct CControlRegistrar {
    CControlRegistrar(LPCTSTR tag, PFNCREATECONTROL pfn) { CControlFactory::Instance().RegisterControl(tag, pfn); }
};

#define DUI_REGISTER_CONTROL_NAMED(tag, cls, id) \
    static ::DuiLib::CControlUI* DuiCreate_##id() { return new cls(); } \
    static ::DuiLib::CControlRegistrar g_duiRegistrar_##id(tag, &DuiCreate_##id);
// Registers class `cls` under XML tag `tag` (a wide string literal).
#define DUI_REGISTER_CONTROL(tag, cls) DUI_REGISTER_CONTROL_NAMED(tag, cls, cls)

} // namespace DuiLib
