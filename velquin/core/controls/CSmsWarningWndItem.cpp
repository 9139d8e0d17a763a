#include "controls/CSmsWarningWndItem.h"

namespace {

DuiLib::CControlUI* CALLBACK MatchName(DuiLib::CControlUI* control, LPVOID name) {
    return control->GetName() == static_cast<const wchar_t*>(name) ? control : nullptr;
}

}  // namespace

Cmm::CStringT<wchar_t> CSmsWarningWndItem::TextOf(const wchar_t* name) {
    // Looked up among the row's own controls, with or without a manager.
    for (int i = 0; i < GetCount(); ++i) {
        DuiLib::CControlUI* found = GetItemAt(i)->FindControl(&MatchName, const_cast<wchar_t*>(name), UIFIND_ALL);
        if (found) return found->GetText().GetData();
    }
    return Cmm::CStringT<wchar_t>();
}

Cmm::CStringT<wchar_t> CSmsWarningWndItem::GetOptionText() {
    return TextOf(kOptionName);
}

Cmm::CStringT<wchar_t> CSmsWarningWndItem::GetSecondText() {
    return TextOf(kSecondTextName);
}
