#include "chat/page/CChatQumoRoomController.h"

#include <new>

#include "chat/messages/CLinkActionItem.h"
#include "chat/messages/items/CSystemMsgItemUI.h"
#include "chat/messages/list/MessageRowBuilders.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/SessionUpdateKinds.h"
#include "registry/PTUIAccessors.h"

CChatQumoRoomController::CChatQumoRoomController(CPTUIControllerBase* parent, int32_t id)
    : CPanelPageController(parent, id, -1) {}

DuiLib::CControlUI* CChatQumoRoomController::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"SystemMsgItem") == 0) return new (std::nothrow) CSystemMsgItemUI();
    if (className && wcscmp(className, L"IncomingCallMsgItem") == 0)
        return CreateIncomingCallMsgItem(paintManager, this);
    return CPanelPageController::CreateControl(className);
}

void CChatQumoRoomController::OnPanelMade() {
    panel->Bind(this, this, this);
    panel->SetRoomSessionId(sessionId);
}

void CChatQumoRoomController::OnViewEvent(int event, int32_t, INT_PTR object, BOOL* handled) {
    if (event == 0 && panel) {
        panel->AttachControls();
    } else if (event == 1) {
        panel = nullptr;
    } else if (event == 5 && handled) {
        // The load-more row's action is taken: a room has no older pages.
        auto* link = dynamic_cast<CLinkActionItem*>(reinterpret_cast<DuiLib::CControlUI*>(object));
        if (link && link->m_linkKind == CLinkActionItem::kLoadMore) *handled = TRUE;
    }
}

void CChatQumoRoomController::SetSessionId(const Cmm::CStringT<wchar_t>& id) {
    CPageSessionHost::SetSessionId(id);
    if (panel) panel->SetRoomSessionId(id);
}

void CChatQumoRoomController::OnActivate() {
    if (!panel || sessionId.IsEmpty()) return;
    if (firstActivation) {
        firstActivation = 0;
    } else {
        panel->RefreshDateDividers();
        if (wasAtBottom) RefreshMessageList(false);
    }
    panel->UpdateActionButtons();
    CPageSessionHost::OnActivate();
}

void CChatQumoRoomController::OnDeactivate() {
    CPageSessionHost::OnDeactivate();
    if (panel) wasAtBottom = panel->IsListAtBottom() ? 1 : 0;
}

int CChatQumoRoomController::RemoveMessage(const Cmm::CStringT<wchar_t>& messageId) {
    return panel ? panel->RemoveMessageRow(messageId) : 0;
}

int CChatQumoRoomController::ClearMessages() { return panel ? panel->ClearRows() : 0; }

void CChatQumoRoomController::RefreshMessageList(bool) {
    if (panel) panel->ScrollToEndLater();
}

int CChatQumoRoomController::IsAtBottom() { return panel && panel->IsListAtBottom() ? 1 : 0; }

int CChatQumoRoomController::OnSessionUpdated(int kind) {
    if (!panel) return 0;
    IPTUIChatManager* chat = GetChatUIManager();
    const bool always = kind == SessionUpdate::PresenceChanged || kind == SessionUpdate::InfoChanged;
    return always || !chat || !chat->GetSessionService() ? 1 : 0;
}
