#include "chat/page/FindNamedControl.h"

#include "UIlib.h"
#include "window/CQUIWindowBaseImpl.h"

void ReportMissingControl() { ::OutputDebugStringW(L"Attach UI fails. Check XML please!!!\n"); }

bool FindNamedControl(CQUIWindowBaseImpl* window, DuiLib::CControlUI*& out, const wchar_t* name) {
    out = nullptr;
    DuiLib::CPaintManagerUI* manager = window ? window->GetPaintManager() : nullptr;
    if (manager && name) out = manager->FindControl(name);
    if (!out) ReportMissingControl();
    return out != nullptr;
}
