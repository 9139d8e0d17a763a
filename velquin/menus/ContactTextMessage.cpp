#include "menus/ContactTextMessage.h"

#include "managers/IPTUIPhoneManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menus/CSessionMenuHelper.h"
#include "registry/PTUIAccessors.h"

size_t StartContactTextMessage(const Cmm::CStringT<wchar_t>& id, const Cmm::CStringT<wchar_t>& name,
                               const POINT* menuPoint, HWND owner, const void* popup) {
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (!phone || id.IsEmpty()) return 0;
    IPTUIPhoneManager::LabelledNumbers numbers;
    phone->CollectContactNumbers(id, numbers);
    if (numbers.size() == 1) {
        if (ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager())
            sip->StartTextMessage(L"", 1, name.GetString(), numbers.front().second.GetString());
    } else if (numbers.size() > 1 && menuPoint) {
        (void)owner;
        (void)popup;
        if (CSessionMenuHelper* menus = GetSessionMenuHelper()) menus->TrackMenu(*menuPoint, id, nullptr);
    }
    return numbers.size();
}
