#include "menu/CMenuMgr.h"

namespace {
bool g_created = false;
}

CMenuMgr& CMenuMgr::GetInstance() {
    static CMenuMgr manager;
    g_created = true;
    return manager;
}

bool CMenuMgr::WasCreated() {
    return g_created;
}

void CMenuMgr::CancelMenuMode() {
    if (HWND window = GetMenuWindow()) SendMessageW(window, WM_CANCELMODE, 0, 0);
}

void CMenuMgr::Uninit() {
    CancelMenuMode();
}
