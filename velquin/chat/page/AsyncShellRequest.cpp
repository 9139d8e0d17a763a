#include "chat/page/AsyncShellRequest.h"

#include "Cmm/CmmString.h"
#include "chat/services/CChatSessionService.h"
#include "shell/ExternalOpener.h"

void HandleAsyncShellRequest(const DuiLib::CDuiString& type, WPARAM wParam, LPARAM lParam) {
    if (type != L"asyncop_shellexecute") return;
    auto* target = reinterpret_cast<Cmm::CStringT<wchar_t>*>(wParam);
    if (target && GetChatSessionService()) {
        if (lParam == kShellRequestShowInFolder) ShowInFolderFromText(*target);
        else if (lParam == kShellRequestAddress) OpenExternalAddress(*target);
        else OpenAddressOrPath(*target);
    }
    delete target;
}
