#include "chat/page/CChatGlobalDirectoryController.h"

#include <new>

#include "chat/page/CChatGlobalDirectoryPanel.h"
#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"
#include "managers/IPTUIPhoneManager.h"
#include "registry/PTUIAccessors.h"

CChatGlobalDirectoryController::CChatGlobalDirectoryController(CPTUIControllerBase* parent, int32_t id)
    : CPTUIControllerBase(parent, id), CPageSessionHost(0) {}

CChatGlobalDirectoryController::~CChatGlobalDirectoryController() {
    // The panel may outlive its controller in the page's tree.
    if (panel) panel->Detach();
}

DuiLib::CControlUI* CChatGlobalDirectoryController::CreateControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"ListEx") == 0) return new (std::nothrow) CListUIEx();
    if (wcscmp(className, L"NewAvatarUI") == 0) return new (std::nothrow) CNewAvatarUI();
    return nullptr;
}

void* CChatGlobalDirectoryController::CreateView(DuiLib::CPaintManagerUI* manager) {
    if (!paintManager) paintManager = manager;
    if (!panel) {
        panel = new (std::nothrow) CChatGlobalDirectoryPanel(paintManager, this);
        if (!panel) return nullptr;
        panel->Bind(this, this, nullptr);
        panel->sessionId = sessionId;
    }
    return static_cast<DuiLib::CControlUI*>(panel);
}

void* CChatGlobalDirectoryController::GetView() {
    return panel ? static_cast<DuiLib::CControlUI*>(panel) : nullptr;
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
