#include "container/CHVWndContainer.h"

#include "monitor/CMonitorList.h"
#include "ptui/CHVPTUI.h"

CHVWndContainer& CHVWndContainer::GetInstance() {
    static CHVWndContainer container;
    return container;
}

void CHVWndContainer::Init() {
    CMonitorList::GetInstance().Refresh();
}

void CHVWndContainer::Uninit() {}

int CHVWndContainer::IsTopWindowVisible(int) {
    return 0;
}

int CHVWndContainer::ShowTopWindow(int, int) {
    return 0;
}

void CHVWndContainer::CloseSessionWindows() {}

void CHVWndContainer::OnMessageCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text,
                                       int32_t option) {
    if (CHVPTUI* ui = GetHVPTUI()) ui->OnDlgCommand(code, value, text, option);
}

void CHVWndContainer::OnSimpleDlgCommand(DLG_CMD_CODE code, UINT_PTR value, const Cmm::CStringT<wchar_t>& text) {
    if (CHVPTUI* ui = GetHVPTUI()) ui->OnDlgCommand(code, value, text, 0);
}

HWND CHVWndContainer::GetMainFrameHwnd() { return nullptr; }
void CHVWndContainer::ShowCurrentTopWindow() {}
void CHVWndContainer::ShowFirstRunWindow(int) {}
void CHVWndContainer::HideFirstRunWindow() {}
void CHVWndContainer::HideMainFrame() {}
void CHVWndContainer::ShowSimpleDialog(const tagSimpleDlgParams&) {}
void CHVWndContainer::ShowSimpleNoticeDialog(HWND, const Cmm::CStringT<wchar_t>&) {}
void CHVWndContainer::ShowMessageBox1032(HWND, int) {}
void CHVWndContainer::ShowMessageBox39002() {}
