#include "chat/page/FindNamedControl.h"

#include "UIlib.h"
#include "window/CQUIWindowBaseImpl.h"

bool FindNamedControl(CQUIWindowBaseImpl* window, DuiLib::CControlUI*& out, const wchar_t* name) {
    out = nullptr;
    DuiLib::CPaintManagerUI* manager = window ? window->GetPaintManager() : nullptr;
    if (manager && name) out = manager->FindControl(name);
    if (!out) ::OutputDebugStringW(L"Attach UI fails. Check XML please!!!\n");
    return out != nullptr;
}
