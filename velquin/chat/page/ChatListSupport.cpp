#include "chat/page/ChatListSupport.h"

#include "CHighDpi.h"
#include "chat/page/CChatListItem.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "mainframe/CMainFrameController.h"
#include "mainframe/MainFramePages.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"

namespace chatlist {

CChatListItem* RowOf(INT_PTR data) { return reinterpret_cast<CChatListItem*>(data); }

void AfterFirstUseChange(CChatListController*) {
    // The chat page's first-use tooltip follows the ordinary category's rows;
    // the page re-evaluates it on its own list notifications until it asks
    // the list directly.
}

void CloseFirstUseTooltip() { CHVWndContainer::GetInstance().CloseTooltipWithClose(); }

void OfferSeparateGroupAdd() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (!host || host->GetSeparateGroupAddText().IsEmpty()) return;
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!container.IsAppTemplateContentEditWndVisible()) return;
    container.CloseAppTemplateContentEditWnd();
    if (CChatDataManager* data = GetChatDataManager()) data->SetAppTemplateHint(true);
}

int MainWindowLogicalWidth() {
    CMainFrameController* frame = GetMainFrameController();
    HWND window = frame ? frame->GetMainFrameHwnd() : nullptr;
    RECT client = {};
    if (!window || !GetClientRect(window, &client)) return 0;
    return DuiLib::CHighDpi::ToLogic(client.right - client.left);
}

bool IsChatPageCurrent() { return GetMainFrameModelCurrentPage() == 2; }

}  // namespace chatlist
