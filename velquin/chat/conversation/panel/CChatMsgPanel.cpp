#include "chat/conversation/panel/CChatMsgPanel.h"

#include "chat/page/CChatMsgController.h"
#include "chat/page/ISubControlLayoutChangeSink.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"

CChatMsgPanel::CChatMsgPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(13), paintManager(manager), builderCallback(callback) {}

CChatMsgPanel::~CChatMsgPanel() {
    KillPanelTimers();
    // The controller outlives its panel only when the page destroys the view
    // first; it must not reach the panel after that.
    if (CChatMsgController* controller = GetMsgController()) controller->OnPanelDestroyed(this);
}

void CChatMsgPanel::KillPanelTimers() {
    if (paintManager) paintManager->KillTimer(this);
}

bool CChatMsgPanel::NotifyHostOfListEvent(void*) {
    if (host) host->OnSubControlLayoutChanged();
    return false;
}

void CChatMsgPanel::DoInit() {
    CContainerUI::DoInit();
    if (initialised) return;
    initialised = 1;
}

void CChatMsgPanel::AttachSession(const WideText& id) {
    if (id.IsEmpty()) return;
    sessionId = id;
}

HWND CChatMsgPanel::GetPaintWindow() const { return paintManager ? paintManager->GetPaintWindow() : nullptr; }

CChatMsgController* CChatMsgPanel::GetMsgController() const {
    return dynamic_cast<CChatMsgController*>(GetController());
}

bool CChatMsgPanel::SetPanelTimer(UINT id, UINT elapseMs) {
    return paintManager && paintManager->SetTimer(this, id, elapseMs);
}

bool CChatMsgPanel::KillPanelTimer(UINT id) { return paintManager && paintManager->KillTimer(this, id); }

void CChatMsgPanel::AcknowledgeSessionToHost() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (messenger && !sessionId.IsEmpty()) messenger->AcknowledgeSession(sessionId);
}
