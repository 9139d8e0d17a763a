#include "contacts/CContactsItemBase.h"

#include <cwchar>

namespace {
DuiLib::CControlUI* CALLBACK ControlNamed(DuiLib::CControlUI* control, LPVOID wanted) {
    return wcscmp(control->GetName().GetData(), static_cast<const wchar_t*>(wanted)) == 0 ? control : nullptr;
}
}  // namespace

void BuildRowLayout(DuiLib::CDialogBuilder& layout, int id, DuiLib::IDialogBuilderCallback* callback,
                    DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* row) {
    if (!manager || !row) return;
    if (layout.GetMarkup()->IsValid()) layout.Create(callback, manager, row);
    else layout.Create(static_cast<UINT_PTR>(id), L"xml", callback, manager, row);
}

DuiLib::CControlUI* FindRowControlByName(DuiLib::CControlUI* row, const wchar_t* name) {
    if (!row || !name) return nullptr;
    return row->FindControl(ControlNamed, const_cast<wchar_t*>(name), UIFIND_ALL);
}

bool CContactsItemBase::IsInList() {
    auto* list = dynamic_cast<DuiLib::CContainerUI*>(m_core.GetOwnerControl());
    return list && list->GetItemIndex(this) >= 0;
}

bool CContactsItemBase::HitTest(POINT /*point*/) { return true; }
void CContactsItemBase::SetText(const Text& /*text*/) {}
CContactsItemBase::Text CContactsItemBase::GetText() { return Text(); }
void CContactsItemBase::SetSecondText(const Text& /*text*/) {}
CContactsItemBase::Text CContactsItemBase::GetSecondText() { return Text(); }
void CContactsItemBase::SetSelectedLook(bool /*selected*/) {}
void CContactsItemBase::SetHoverLook(bool /*hovered*/) {}
void CContactsItemBase::Reset() {}

DuiLib::CDuiString CContactsItemBase::GetAccDisplayName() {
    accText_ = BuildAccText();
    return DuiLib::CDuiString(accText_.c_str());
}

LPVOID CContactsItemBase::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"AccListItemContainer") == 0) return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return CCustomizeHoverListContainerElementUI::GetInterface(name);
}
