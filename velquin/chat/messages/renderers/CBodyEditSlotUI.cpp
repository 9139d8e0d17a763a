#include "chat/messages/renderers/CBodyEditSlotUI.h"

#include <cwchar>

#include "UISameName.h"

namespace {

// The attributes that give a control its place and size in a layout.
bool IsPlacement(LPCTSTR name) {
    static const wchar_t* const kNames[] = {L"name",      L"width",     L"height",  L"minwidth", L"minheight",
                                            L"maxwidth",  L"maxheight", L"padding", L"float",    L"pos",
                                            L"visible"};
    for (const wchar_t* known : kNames) {
        if (DuiLib::SameName(name, known)) return true;
    }
    return false;
}

}  // namespace

LPVOID CBodyEditSlotUI::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"BodyEditSlot") == 0) return this;
    return CControlUI::GetInterface(pstrName);
}

void CBodyEditSlotUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (!pstrName) return;
    attributes_.emplace_back(pstrName, pstrValue ? pstrValue : L"");
    if (IsPlacement(pstrName)) CControlUI::SetAttribute(pstrName, pstrValue);
}

void CBodyEditSlotUI::ApplyAttributesTo(DuiLib::CControlUI* edit) const {
    if (!edit) return;
    for (const auto& [name, value] : attributes_) edit->SetAttribute(name.c_str(), value.c_str());
}
