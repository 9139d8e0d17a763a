#include "contacts/CCloudContactNumberList.h"

#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

void CCloudContactNumberList::DoEvent(DuiLib::TEventUI& event) {
    const bool unselected = event.Type == DuiLib::UIEVENT_SETFOCUS && GetCurSel() < 0;
    CCloudPBXDirectNumberListUI::DoEvent(event);
    if (!unselected) return;
    const int first = StepSelectable(-1, 1);
    if (first >= 0 && first != GetCurSel()) SelectItem(first, false, false);
}

void CCloudContactNumberList::DialCurrent() {
    CNotificationCenter::GetInstance().Send(NotifyCode::SharedCardLeft, 0, 0);
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    auto* row = dynamic_cast<CCloudNumberItem*>(GetItemAt(GetCurSel()));
    if (sip && row) sip->CallNumber(row->GetNumber().c_str());
}
