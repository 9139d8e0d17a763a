#include "chat/page/ChatListSupport.h"

#include "CHighDpi.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatPageController.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "mainframe/main/CMainFrameController.h"
#include "mainframe/main/MainFramePages.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"

namespace chatlist {

CChatListItem* RowOf(INT_PTR data) { return reinterpret_cast<CChatListItem*>(data); }

bool AfterFirstUseChange() {
    CChatPageController* page = GetChatPageController();
    if (!page) return false;
    page->UpdateFirstUseTooltip();
    if (!page->IsTooltipShown()) return false;
    page->RefreshChannelHint();
    return true;
}

void CloseFirstUseTooltip() {
    CChatPageController* page = GetChatPageController();
    if (!page || page->GetTooltipClosed() == 1) return;
    page->SetTooltipClosed(1);
    page->UpdateFirstUseTooltip();
    page->RefreshChannelHint();
}

void RunChannelHint() {
    CChatPageController* page = GetChatPageController();
    if (page && IsChatPageCurrent()) page->RefreshChannelHint();
}

void CloseFirstUseTooltipForRow() {
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (!container.IsTooltipWithCloseVisible()) return;
    if (CChatPageController* page = GetChatPageController()) page->SetTooltipShown(0);
    container.CloseTooltipWithClose();
    RunChannelHint();
}

void OfferSeparateGroupAdd() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    const Cmm::CStringT<wchar_t> text = host ? host->GetSeparateGroupAddText() : Cmm::CStringT<wchar_t>();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    // The host's own add entry (kind 5 at the host, which our messenger's
    // acknowledgement does not carry).
    if (!text.IsEmpty() && messenger) messenger->AcknowledgeSession(text);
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

bool IsChatPageCurrent() { return GetMainFrameModelCurrentPage() == MainFramePage::Chat; }

}  // namespace chatlist
