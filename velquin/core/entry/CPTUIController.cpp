#include "entry/CPTUIController.h"

#include "container/CHVWndContainer.h"
#include "custom/CustomizationHooks.h"
#include "ptui/CHVPTUI.h"
#include "registry/PTUIAccessors.h"

HWND CPTUIController::GetMainWindow() {
    return GetMainFrameHwnd();
}

int CPTUIController::Init(UINT_PTR, UINT_PTR) {
    RunHook(Hooks::ChooseLanguage);
    return 1;
}

int CPTUIController::Uninit(UINT_PTR) {
    if (CHVPTUI* ui = GetHVPTUI()) ui->Uninit();
    return 1;
}

int CPTUIController::IsWindowVisible(int kind) {
    return CHVWndContainer::GetInstance().IsTopWindowVisible(kind);
}

int CPTUIController::ShowWindow(int command, int mode) {
    const int result = CHVWndContainer::GetInstance().ShowTopWindow(command, mode);
    return mode == 2 ? 1 : result;
}
