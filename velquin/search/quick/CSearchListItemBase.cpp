#include "search/quick/CSearchListItemBase.h"

#include <cwchar>
#include <map>
#include <memory>

#include "controls/AccessibilityNames.h"
#include "search/quick/CSearchItemUIEventHandler.h"

namespace {
constexpr DWORD kMenuItemRole = 0x0C;  // ROLE_SYSTEM_MENUITEM
}  // namespace

LPVOID CSearchListItemBase::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"SearchListItemBase") == 0) return this;
    return DuiLib::CListContainerElementUI::GetInterface(name);
}

void CSearchListItemBase::BuildLayout(int layout, DuiLib::CPaintManagerUI* manager,
                                      DuiLib::IDialogBuilderCallback* callback) {
    // Each layout is parsed once; every row is built from the parsed markup.
    static std::map<int, std::unique_ptr<DuiLib::CDialogBuilder>> parsed;
    std::unique_ptr<DuiLib::CDialogBuilder>& builder = parsed[layout];
    if (!builder) builder = std::make_unique<DuiLib::CDialogBuilder>();
    BuildRowLayout(*builder, layout, callback, manager, this);
    Find(hoverReturn_, L"lb_hover_return");
}

void CSearchListItemBase::SetAccessibleText(const Text& text) {
    accText_ = text;
    SetAccDisplayName(this, text);
    // Every row of the popup is read out as an entry of a menu.
    SetAccRole(this, kMenuItemRole);
}

bool CSearchListItemBase::Select(bool select, bool triggerEvent) {
    const bool done = DuiLib::CListContainerElementUI::Select(select, triggerEvent);
    RefreshHoverReturn();
    RefreshColors();
    return done;
}

void CSearchListItemBase::HoverItem(bool hover) {
    DuiLib::CListContainerElementUI::HoverItem(hover);
    RefreshHoverReturn();
    RefreshColors();
}

void CSearchListItemBase::DoEvent(DuiLib::TEventUI& event) {
    if (handler_ && (event.Type == DuiLib::UIEVENT_MOUSEENTER || event.Type == DuiLib::UIEVENT_MOUSELEAVE)) {
        handler_->OnRowHover(GetIndex(), event.Type == DuiLib::UIEVENT_MOUSEENTER);
    }
    DuiLib::CListContainerElementUI::DoEvent(event);
}

void CSearchListItemBase::RefreshHoverReturn() {
    if (!hoverReturn_) return;
    if (IsSelectedOrHot()) {
        hoverReturn_->SetBkImage(kReturnImage);
        hoverReturn_->SetVisible(true);
    } else {
        hoverReturn_->SetBkImage(L"");
        hoverReturn_->SetVisible(false);
    }
}
