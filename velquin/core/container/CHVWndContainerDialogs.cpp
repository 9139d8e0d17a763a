// Simple message dialogs and message boxes of the container.
#include "container/CHVWndContainer.h"
#include "container/WindowSlot.h"
#include "notify/CMessageDlgEx.h"
#include "toolkit/dialogs/CSimpleMessageDialog.h"

bool CHVWndContainer::ShowSimpleDialog(const tagSimpleDlgParams&) { return false; }
void CHVWndContainer::ShowSimpleNoticeDialog(HWND, const Cmm::CStringT<wchar_t>&) {}
void CHVWndContainer::ClearSimpleDialogCloseCommand() {}
void CHVWndContainer::ShowMessageBox1032(HWND, int) {}
void CHVWndContainer::ShowMessageBox39002() {}
