#include "CListBodyUI.h"

#include "CListUI.h"

namespace DuiLib {

CListBodyUI::CListBodyUI(CListUI* owner) : m_owner(owner) {}

LPCTSTR CListBodyUI::GetClass() const { return L"ListBodyUI"; }

LPVOID CListBodyUI::GetInterface(LPCTSTR pstrName) {
    if (_wcsicmp(pstrName, L"ListBody") == 0) return this;
    return CVerticalLayoutUI::GetInterface(pstrName);
}

void CListBodyUI::DoEvent(TEventUI& event) {
    if (m_owner && (event.Type == UIEVENT_KEYDOWN || event.Type == UIEVENT_SCROLLWHEEL)) {
        m_owner->DoEvent(event);
        return;
    }
    CVerticalLayoutUI::DoEvent(event);
}

}  // namespace DuiLib
