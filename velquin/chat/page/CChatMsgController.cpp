#include "chat/page/CChatMsgController.h"

#include <new>

#include "chat/conversation/panel/CChatMsgPanel.h"

CChatMsgController::CChatMsgController(CPTUIControllerBase* parent, int32_t id) : CPTUIControllerBase(parent, id) {}

CChatMsgController::~CChatMsgController() {
    // The panel belongs to the page's control tree and may outlive us.
    if (panel) panel->Bind(nullptr, nullptr, nullptr);
}

CPTUIControllerBase* CChatMsgController::GetOrCreateChildController(int32_t id) { return FindChild(id); }

void* CChatMsgController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!paintManager) paintManager = manager;
    if (!panel) panel = new (std::nothrow) CChatMsgPanel(paintManager, this);
    if (!panel) return nullptr;
    panel->Bind(this, nullptr, nullptr);
    return static_cast<DuiLib::CControlUI*>(panel);
}

void* CChatMsgController::GetView() { return panel ? static_cast<DuiLib::CControlUI*>(panel) : nullptr; }

void CChatMsgController::SetSessionId(const Cmm::CStringT<wchar_t>& id) {
    sessionId = id;
    if (!id.IsEmpty()) isNewChat = 0;
    if (panel) panel->AttachSession(id);
}
