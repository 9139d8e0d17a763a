#include "chat/page/CChatGlobalDirectoryController.h"

#include "managers/IPTUIPhoneManager.h"
#include "registry/PTUIAccessors.h"

CChatGlobalDirectoryController::CChatGlobalDirectoryController(CPTUIControllerBase* parent, int32_t id)
    : CPanelPageController(parent, id, 0) {}

void CChatGlobalDirectoryController::OnPanelMade() {
    panel->Bind(this, this, nullptr);
    panel->sessionId = sessionId;
}

void CChatGlobalDirectoryController::OnViewEvent(int event, int32_t, INT_PTR, BOOL*) {
    if (event == 0 && panel) {
        panel->AttachControls();
        // The page may have activated the session before its view was ready.
        if (!sessionId.IsEmpty()) UpdateCallButton();
    } else if (event == 1) {
        panel = nullptr;
    }
}

void CChatGlobalDirectoryController::SetSessionId(const Cmm::CStringT<wchar_t>& id) {
    CPageSessionHost::SetSessionId(id);
    if (panel) panel->sessionId = id;
}

void CChatGlobalDirectoryController::OnActivate() {
    CPageSessionHost::OnActivate();
    if (!sessionId.IsEmpty()) UpdateCallButton();
}

void CChatGlobalDirectoryController::UpdateCallButton() {
    IPTUIPhoneManager* phones = GetPhoneUIManager();
    if (!panel || !phones || !panel->GetCallButton()) return;
    panel->GetCallButton()->SetEnabled(!phones->GetContactPhoneDisplay(GetSessionId()).IsEmpty());
}
