#include "chat/page/AsyncShellRequest.h"

#include <new>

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

bool PostShellRequest(DuiLib::CPaintManagerUI* manager, const Cmm::CStringT<wchar_t>& target, LPARAM kind) {
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    if (!window || !::IsWindow(window) || target.IsEmpty()) return false;
    auto* copy = new (std::nothrow) Cmm::CStringT<wchar_t>(target);
    if (!copy) return false;
    // No sender: a posted notice whose sender has gone is dropped, and the
    // copy with it, while the request is still worth carrying out.
    manager->SendNotify(nullptr, L"asyncop_shellexecute", reinterpret_cast<WPARAM>(copy), kind, true);
    return true;
}
