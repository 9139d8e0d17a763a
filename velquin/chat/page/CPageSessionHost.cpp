#include "chat/page/CPageSessionHost.h"

#include <new>

#include "Cmm/CmmTime.h"
#include "UIlib.h"
#include "chat/page/CPanelPageController.h"
#include "controls/CNewAvatarUI.h"
#include "list/CListUIEx.h"
#include "chat/services/IPTUIChatManager.h"
#include "registry/PTUIAccessors.h"

namespace {

int64_t NowSeconds() { return Cmm::Time::MM_Now() / 1000; }

}  // namespace

void CPageSessionHost::OnActivate() {
    if (!sessionId.IsEmpty()) lastActivateTime = NowSeconds();
}

void CPageSessionHost::OnDeactivate() { lastViewTime = NowSeconds(); }

int64_t CPageSessionHost::GetLastViewTime() {
    IPTUIChatManager* chat = GetChatUIManager();
    const bool current =
        chat && !sessionId.IsEmpty() && chat->GetCurrentSessionId().CompareNoCase(sessionId) == 0;
    return current ? NowSeconds() : lastViewTime;
}

HWND CPageSessionHost::GetHostWindow() {
    DuiLib::CPaintManagerUI* manager = GetHostPaintManager();
    return manager ? manager->GetPaintWindow() : nullptr;
}

DuiLib::CControlUI* CreatePageListControl(LPCTSTR className) {
    if (!className) return nullptr;
    if (wcscmp(className, L"ListEx") == 0) return new (std::nothrow) CListUIEx();
    if (wcscmp(className, L"NewAvatarUI") == 0) return new (std::nothrow) CNewAvatarUI();
    // The room's own rows are its controller's to make.
    return nullptr;
}
