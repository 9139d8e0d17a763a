#include "search/SearchDetailTabs.h"

#include "chat/services/IPTUIChatManager.h"
#include "custom/CustomizationHooks.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"

bool ReadSearchAvailability(searchdetail::AvailabilityInput& input) {
    IPTUIChatManager* chat = GetChatUIManager();
    if (!GetHostMessengerFromUI() || !chat) return false;
    input.chatAvailability = chat->GetChatAvailability();
    // The account's message and file search switches come with the chat
    // feature settings; until they are read both searches are offered.
    input.messageSearchDisabled = false;
    input.hasFileSearch = true;
    input.fileSearchDisabled = false;
    bool restricted = false;
    RunHook(Hooks::FeatureRestricted, &restricted);
    input.restrictedByHook = restricted;
    return true;
}

DuiLib::CControlUI* CreateSearchTipRow(DuiLib::CPaintManagerUI* manager) {
    // The result lists' status row is made here once its class exists.
    (void)manager;
    return nullptr;
}

void SetSearchTipRowState(DuiLib::CControlUI* row, int state, const Cmm::CStringT<wchar_t>& text) {
    (void)row, (void)state, (void)text;
}
