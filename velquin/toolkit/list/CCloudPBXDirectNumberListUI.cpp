#include "list/CCloudPBXDirectNumberListUI.h"

#include "managers/ptui_sipcall_plugin_manager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "search/SearchItemId.h"

bool CCloudPBXDirectNumberListUI::SelectItem(int index, bool, bool triggerEvent) {
    return DuiLib::CListUI::SelectItem(index, false, triggerEvent);
}

void CCloudPBXDirectNumberListUI::DoEvent(DuiLib::TEventUI& event) {
    DuiLib::CListUI::DoEvent(event);
    switch (event.Type) {
    case DuiLib::UIEVENT_SETFOCUS: {
        int index = GetCurSel() >= 0 ? GetCurSel() : current_;
        if (index < 0 || !GetItemAt(index)) index = StepSelectable(-1, 1);
        if (index >= 0) SelectItem(index, false, false);
        break;
    }
    case DuiLib::UIEVENT_KILLFOCUS:
        if (GetCurSel() >= 0) current_ = GetCurSel();
        SelectItem(-1, false, false);
        break;
    case DuiLib::UIEVENT_KEYDOWN: {
        const UINT key = DuiLib::EventKey(event);
        if (key == VK_RETURN || key == VK_SPACE) DialCurrent();
        break;
    }
    default: break;
    }
}

void CCloudPBXDirectNumberListUI::DialCurrent() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Send(NotifyCode::SharedCardLeft, 0, 0);
    centre.Send(NotifyCode::SharedCardClosed, 0, 0);
    ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
    DuiLib::CControlUI* item = GetItemAt(GetCurSel());
    if (!sip || !item || !item->IsEnabled()) return;
    Cmm::CStringT<wchar_t> id;
    GetSearchItemId(item, id);
    sip->CallNumber(id.c_str());
}
