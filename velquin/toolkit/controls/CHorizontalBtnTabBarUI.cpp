#include "controls/CHorizontalBtnTabBarUI.h"

#include <cwchar>

namespace {

bool Named(LPCTSTR name, const wchar_t* expected) {
    return name && wcscmp(name, expected) == 0;
}

}  // namespace

LPCTSTR CHorizontalBtnTabBarUI::GetClass() const {
    return L"HorizontalBtnTabBar";
}

LPVOID CHorizontalBtnTabBarUI::GetInterface(LPCTSTR pstrName) {
    if (Named(pstrName, L"HorizontalBtnTabBar") || Named(pstrName, L"HorizontalTabBar") || Named(pstrName, L"TabBar"))
        return this;
    return CHorizontalTabBarUI::GetInterface(pstrName);
}

void CHorizontalBtnTabBarUI::DoEvent(DuiLib::TEventUI& event) {
    const UINT key = event.chKey ? static_cast<UINT>(event.chKey) : static_cast<UINT>(event.wParam);
    switch (event.Type) {
    case DuiLib::UIEVENT_KEYDOWN:
        if (key == VK_LEFT || key == VK_RIGHT) SwitchToNextTabItem(key == VK_RIGHT, IsWrapAround());
        return;  // other keys are dropped
    case DuiLib::UIEVENT_KEYUP: {
        if (!keyboardFocusSeen_) return;
        DuiLib::COptionUI* selected = GetSelectedItem();
        auto* button = selected ? static_cast<DuiLib::CButtonUI*>(selected->GetInterface(L"Button")) : nullptr;
        if (!button) return;
        if (key == VK_RETURN || key == VK_SPACE) button->Activate();
        else if (key == VK_DOWN && button->GetInterface(L"DropDownButton")) button->Activate();
        return;
    }
    case DuiLib::UIEVENT_SETFOCUS: {
        keyboardFocusSeen_ = true;
        Invalidate();
        DuiLib::COptionUI* selected = GetSelectedItem();
        if (selected && selected->IsVisible()) return;
        for (int i = 0; i < GetCount(); ++i) {
            DuiLib::CControlUI* item = GetItemAt(i);
            auto* option = static_cast<DuiLib::COptionUI*>(item->GetInterface(L"Option"));
            if (option && item->IsVisible() && !option->IsSelected()) {
                option->Selected(true);
                return;
            }
        }
        return;
    }
    default:
        CHorizontalTabBarUI::DoEvent(event);
    }
}

LPCTSTR CTabBarButtonItemUI::GetClass() const {
    return L"TabBarButtonItem";
}

LPVOID CTabBarButtonItemUI::GetInterface(LPCTSTR pstrName) {
    if (Named(pstrName, L"TabBarButtonItem")) return this;
    return CTabBarSimpleItemUI::GetInterface(pstrName);
}

void CTabBarButtonItemUI::PaintStatusImage(HDC hDC) {
    CButtonUI::PaintStatusImage(hDC);
}

void CTabBarButtonItemUI::PaintText(HDC hDC) {
    CButtonUI::PaintText(hDC);
}

DuiLib::CAccProxy* CTabBarButtonItemUI::GetAccProxyObject() {
    if (!m_pAccProxy && DuiLib::CAccProxy::IsAccSupportEnabled()) m_pAccProxy = new DuiLib::CAccButtonProxy(this);
    return m_pAccProxy;
}

LPCTSTR CTabBarCheckboxItemUI::GetClass() const {
    return L"TabBarCheckItem";
}

LPVOID CTabBarCheckboxItemUI::GetInterface(LPCTSTR pstrName) {
    if (Named(pstrName, L"TabBarCheckItem")) return this;
    return CTabBarButtonItemUI::GetInterface(pstrName);
}

DuiLib::CAccProxy* CTabBarCheckboxItemUI::GetAccProxyObject() {
    if (!m_pAccProxy && DuiLib::CAccProxy::IsAccSupportEnabled()) m_pAccProxy = new CAccTarBarCheckboxitemProxy(this);
    return m_pAccProxy;
}

DWORD CAccTarBarCheckboxitemProxy::GetControlStatus() const {
    DuiLib::CControlUI* owner = GetOwner();
    if (!owner) return 0;
    DWORD status = DuiLib::CAccProxy::GetControlStatus();
    auto* item = static_cast<CTabBarCheckboxItemUI*>(owner->GetInterface(L"TabBarCheckItem"));
    if (item && item->checked) status |= 0x10;  // STATE_SYSTEM_CHECKED
    else status &= ~0x10u;
    return status;
}
