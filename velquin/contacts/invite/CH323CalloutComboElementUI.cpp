#include "contacts/invite/CH323CalloutComboElementUI.h"

void CH323CalloutComboElementUI::DoEvent(DuiLib::TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > DuiLib::UIEVENT__MOUSEBEGIN && event.Type < DuiLib::UIEVENT__MOUSEEND) {
        if (DuiLib::IListOwnerUI* owner = GetOwner()) owner->DoEvent(event);
        return;
    }
    if (event.Type == DuiLib::UIEVENT_BUTTONUP && GetManager())
        ::PostMessageW(GetManager()->GetPaintWindow(), WM_CLOSE, 0, 0);
    DuiLib::CListLabelElementUI::DoEvent(event);
}
