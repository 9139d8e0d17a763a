#include "CTabBarUI.h"

#include "core/UIParse.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"TabBarSimpleItem", CTabBarSimpleItemUI)
DUI_REGISTER_CONTROL(L"HorizontalTabBar", CHorizontalTabBarUI)

LPCTSTR CTabBarSimpleItemUI::GetClass() const { return L"TabBarSimpleItemUI"; }

LPVOID CTabBarSimpleItemUI::GetInterface(LPCTSTR pstrName)
{
    if (UIParse::SameName(pstrName, L"TabBarSimpleItem")) return this;
    return COptionUI::GetInterface(pstrName);
}

LPCTSTR CHorizontalTabBarUI::GetClass() const { return L"HorizontalTabBarUI"; }

LPVOID CHorizontalTabBarUI::GetInterface(LPCTSTR pstrName)
{
    if (UIParse::SameName(pstrName, L"HorizontalTabBar") || UIParse::SameName(pstrName, L"TabBar")) return this;
    return CHorizontalLayoutUI::GetInterface(pstrName);
}

void CHorizontalTabBarUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue)
{
    if (_wcsicmp(pstrName, L"wraparound") == 0) m_bWrapAround = pstrValue && _wcsicmp(pstrValue, L"true") == 0;
    else CHorizontalLayoutUI::SetAttribute(pstrName, pstrValue);
}

int CHorizontalTabBarUI::GetSelectedIndex() const
{
    for (int i = 0; i < GetCount(); ++i) {
        auto* option = static_cast<COptionUI*>(GetItemAt(i)->GetInterface(L"Option"));
        if (option && option->IsSelected()) return i;
    }
    return -1;
}

COptionUI* CHorizontalTabBarUI::GetSelectedItem() const
{
    int i = GetSelectedIndex();
    return i >= 0 ? static_cast<COptionUI*>(GetItemAt(i)->GetInterface(L"Option")) : nullptr;
}

COptionUI* CHorizontalTabBarUI::SwitchToNextTabItem(bool forward, bool wrap)
{
    const int count = GetCount();
    if (count == 0) return nullptr;
    const int from = GetSelectedIndex();
    const int step = forward ? 1 : -1;
    int i = from < 0 ? (forward ? -1 : count) : from;
    for (int tried = 0; tried < count; ++tried) {
        i += step;
        if (i < 0 || i >= count) {
            if (!wrap) return nullptr;
            i = (i + count) % count;
        }
        if (i == from) return nullptr;
        CControlUI* item = GetItemAt(i);
        auto* option = static_cast<COptionUI*>(item->GetInterface(L"Option"));
        if (!option || !item->IsVisible() || !item->IsEnabled()) continue;
        option->Selected(true);
        if (COptionUI* previous = from >= 0 ? static_cast<COptionUI*>(GetItemAt(from)->GetInterface(L"Option")) : nullptr)
            if (previous != option && previous->IsSelected() && !*previous->GetGroup()) previous->Selected(false);
        return option;
    }
    return nullptr;
}

}  // namespace DuiLib
