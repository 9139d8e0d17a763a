#include "contacts/CCloudContactNumberList.h"

#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

void CCloudContactNumberList::DialCurrent() {
    CNotificationCenter::GetInstance().Send(NotifyCode::SharedCardLeft, 0, 0);
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    auto* row = dynamic_cast<CCloudNumberItem*>(GetItemAt(GetCurSel()));
    if (sip && row) sip->CallNumber(row->GetNumber().c_str());
}
