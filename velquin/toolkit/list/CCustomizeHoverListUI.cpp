#include "list/CCustomizeHoverListUI.h"

#include "list/CCustomizeHoverListContainerElementUI.h"

namespace {

DuiLib::IListItemUI* RowOf(DuiLib::CControlUI* control) {
    return control ? static_cast<DuiLib::IListItemUI*>(control->GetInterface(L"ListItem")) : nullptr;
}

}  // namespace

void CCustomizeHoverListUI::OnHoverItemChanged(int index) {
    if (index == hovered_) return;
    auto* previous = dynamic_cast<DuiLib::CListContainerElementUI*>(GetItemAt(hovered_));
    if (previous && previous->IsHot()) previous->HoverItem(false);
    if (index < 0) index = GetCurSel();
    hovered_ = index;
}

void CCustomizeHoverListUI::DoEvent(DuiLib::TEventUI& event) {
    if (!GetList()) return;
    if (event.Type == DuiLib::UIEVENT_KEYDOWN) {
        switch (DuiLib::EventKey(event)) {
        case VK_RETURN:
        case VK_SPACE:
            if (IsFocused() && hovered_ >= 0) {
                SelectAsByKeyboard(hovered_);
                return;
            }
            break;
        case VK_UP:
        case VK_DOWN:
            MoveHover(DuiLib::EventKey(event) == VK_DOWN, (event.wKeyState & MK_CONTROL) != 0);
            return;
        default: break;
        }
    }
    DuiLib::CListUI::DoEvent(event);
}

void CCustomizeHoverListUI::MoveHover(bool forward, bool withSelection) {
    const int from = hovered_ >= 0 ? hovered_ : GetCurSel();
    const int count = GetCount();
    int next = StepSelectable(from < 0 ? (forward ? -1 : count) : from, forward ? 1 : -1);
    if (next < 0 && IsWrapSelect()) next = StepSelectable(forward ? -1 : count, forward ? 1 : -1);
    if (next >= 0) {
        DuiLib::CControlUI* item = GetItemAt(next);
        if (item->IsVisible() && item->IsEnabled()) {
            OnHoverItemChanged(next);
            if (DuiLib::IListItemUI* row = RowOf(item)) row->HoverItem(true);
            EnsureVisibleEx(next);
        }
        if (withSelection) SelectAsByKeyboard(next);
        else SetFocus();
    }
    if (GetCurSel() < 0 && hovered_ < 0) {
        if (forward) LineDown();
        else LineUp();
    }
    AnnounceHover();
}

void CCustomizeHoverListUI::SelectAsByKeyboard(int index) {
    SelectItemByKeyboard(index, false);
}

void CCustomizeHoverListUI::AnnounceHover() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    HWND window = manager ? manager->GetPaintWindow() : nullptr;
    if (!window || !::IsWindowVisible(window)) return;
    DuiLib::CControlUI* item = GetItemAt(hovered_);
    DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, window, item ? item : this, CHILDID_SELF);
}

bool CCustomizeHoverListUI::Add(DuiLib::CControlUI* control) { return DuiLib::CListUI::Add(control); }

bool CCustomizeHoverListUI::AddAt(DuiLib::CControlUI* control, int index) {
    const bool added = DuiLib::CListUI::AddAt(control, index);
    if (added && hovered_ >= 0 && index <= hovered_) ++hovered_;
    return added;
}

bool CCustomizeHoverListUI::Remove(DuiLib::CControlUI* control, bool doNotDestroy) {
    const int index = GetItemIndex(control);
    const bool removed = DuiLib::CListUI::Remove(control, doNotDestroy);
    if (removed) ItemRemoved(index);
    return removed;
}

bool CCustomizeHoverListUI::RemoveAt(int index, bool doNotDestroy) {
    const bool removed = DuiLib::CListUI::RemoveAt(index, doNotDestroy);
    if (removed) ItemRemoved(index);
    return removed;
}

void CCustomizeHoverListUI::RemoveAll() {
    DuiLib::CListUI::RemoveAll();
    hovered_ = -1;
}

void CCustomizeHoverListUI::ItemRemoved(int index) {
    if (index < 0 || hovered_ < 0) return;
    if (index == hovered_) hovered_ = GetCurSel();
    else if (index < hovered_) --hovered_;
}
