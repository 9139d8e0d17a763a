#include "chat/page/ChatListPanelSupport.h"

#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "menus/CSessionMenuHelper.h"
#include "registry/PTUIAccessors.h"
#include "windows/CPTAccNotifyWnd.h"

namespace chatlist {

ISessionService* Service() {
    IPTUIChatManager* manager = GetChatUIManager();
    return manager ? manager->GetSessionService() : nullptr;
}

IPTUIChatManager* ChatManager() { return GetChatUIManager(); }

ns_qumo_messager::IQumoMessenger* Messenger() { return GetHostMessenger(); }

bool ReadUnreadFirst(ISessionService* service) { return service && service->GetUnreadFirst() != 0; }

Text MyId() {
    ns_qumo_messager::IQumoMessenger* messenger = Messenger();
    IHostBuddy* me = messenger ? messenger->GetMyself() : nullptr;
    return me ? me->GetJid() : Text();
}

bool IsKnownBuddy(const Text& id) {
    ns_qumo_messager::IQumoMessenger* messenger = Messenger();
    return messenger && !id.IsEmpty() && messenger->FindBuddy(id, 0, 0) != nullptr;
}

void Show(DuiLib::CControlUI* control, bool visible) {
    if (control) control->SetVisible(visible);
}

void ClearScrollBarImages(CListUIEx* list) {
    // The scroll bar here paints its rail and thumb in colours; it has no
    // background images to clear.
    (void)list;
}

void CloseSessionMenus() {
    if (CSessionMenuHelper* helper = GetSessionMenuHelper()) helper->Reset();
}

Text Trimmed(const Text& text) {
    Text copy = text;
    copy.Trim();
    return copy;
}

Text FillPosition(const Text& format, int index, int count) {
    std::wstring text = format.c_str();
    const std::wstring first = std::to_wstring(index), second = std::to_wstring(count);
    for (size_t at = text.find(L"%1"); at != std::wstring::npos; at = text.find(L"%1", at + first.size()))
        text.replace(at, 2, first);
    for (size_t at = text.find(L"%2"); at != std::wstring::npos; at = text.find(L"%2", at + second.size()))
        text.replace(at, 2, second);
    return Text(text.c_str());
}

void Announce(const Text& text) {
    if (!text.IsEmpty()) AnnounceText(text.c_str());
}

}  // namespace chatlist
