#include "search/SearchDetailTabs.h"

#include <new>

#include "UIlib.h"
#include "chat/services/IPTUIChatManager.h"
#include "custom/CustomizationHooks.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchTipItem.h"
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
    return new (std::nothrow) CSearchTipItem(manager);
}

void SetSearchTipRowState(DuiLib::CControlUI* row, int state, const Cmm::CStringT<wchar_t>& text) {
    auto* tip = row ? static_cast<CSearchTipItem*>(row->GetInterface(L"CSearchTipItem")) : nullptr;
    if (!tip) return;
    // The messages tab's row carries a text under its animation; the other
    // tabs' rows only switch between the end text and the animation.
    if (text.IsEmpty()) tip->SetTipState(state);
    else tip->SetTipStateWithText(state, text);
}
