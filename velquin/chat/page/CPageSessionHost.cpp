#include "chat/page/CPageSessionHost.h"

#include "Cmm/CmmTime.h"
#include "UIlib.h"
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
