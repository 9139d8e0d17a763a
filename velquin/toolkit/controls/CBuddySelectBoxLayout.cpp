// The buddy select box: rows of elements, measuring, following its size,
// and the keys that select and remove elements.
#include <algorithm>

#include "controls/CBuddySelectBoxUI.h"

int CBuddySelectBoxUI::RowHeight(const RECT& content) const {
    if (!multiElements_) return content.bottom - content.top;
    return Scale(elementHeight_) + Scale(elementPadding_.top) + Scale(elementPadding_.bottom);
}

int CBuddySelectBoxUI::LayoutRows(const RECT& content, bool measureOnly) {
    const int rowHeight = RowHeight(content);
    const int width = content.right - content.left;
    const int scrollY = GetScrollPos().cy;
    int row = 0, used = 0, placed = 0;
    for (int i = 0; i < GetCount(); ++i) {
        DuiLib::CControlUI* item = GetItemAt(i);
        if (item == input_ || !item->IsVisible() || item->IsFloat()) continue;
        SIZE size = item->EstimateSize({width, rowHeight}, true);
        if (!multiElements_ && size.cx == 0 && size.cy == 0) size = {width, content.bottom - content.top};
        const RECT pad = item->GetPadding(true);
        const int outer = pad.left + size.cx + pad.right;
        if (used > 0 && outer + used >= width && !singleLine_) {
            ++row;
            used = 0;
        }
        if (!measureOnly) {
            const int x = content.left + used + pad.left;
            const int y = content.top + row * rowHeight + pad.top - scrollY;
            const int height = multiElements_ ? Scale(elementHeight_) : size.cy;
            item->SetPos({x, y, x + size.cx, y + height}, false);
        }
        used += outer;
        ++placed;
    }
    if (!input_->IsVisible()) return row;
    const RECT pad = input_->GetPadding(true);
    if (placed == 0) {
        if (!measureOnly) {
            if (hintText_ != input_->GetPromptText()) input_->SetPromptText(hintText_.c_str());
            input_->SetPos({content.left + pad.left, content.top + pad.top - scrollY, content.right - pad.right,
                            content.top + rowHeight - pad.bottom - scrollY},
                           false);
        }
        return row;
    }
    int fitted = input_->GetFitContentSize(9999).cx;
    fitted = std::max(fitted, input_->GetMinWidth(true));
    fitted = std::min(fitted, input_->GetMaxWidth(true));
    if (!singleLine_ && used + pad.left + fitted + pad.right > width) {
        ++row;
        used = 0;
    }
    if (!measureOnly) {
        if (*input_->GetPromptText()) input_->SetPromptText(L"");
        const int x = content.left + used + pad.left;
        const int right = singleLine_ ? std::max<int>(x + fitted, content.right - pad.right)
                                      : static_cast<int>(content.right) - pad.right;
        const int y = content.top + row * rowHeight - scrollY;
        input_->SetPos({x, y + pad.top, right, y + rowHeight - pad.bottom}, false);
    }
    return row;
}

void CBuddySelectBoxUI::SetPos(RECT rc, bool bNeedInvalidate) {
    CControlUI::SetPos(rc, bNeedInvalidate);
    RECT content = GetContentRect(rc);
    rows_ = LayoutRows(content, false);
    DuiLib::CScrollBarUI* bar = GetVerticalScrollBar();
    const bool barBefore = bar && bar->IsVisible();
    ProcessScrollBar(rc, 0, (rows_ + 1) * RowHeight(content));
    if (bar && bar->IsVisible() != barBefore) {
        content = GetContentRect(rc);
        rows_ = LayoutRows(content, false);
    }
    ScrollInputIntoView(content);
}

void CBuddySelectBoxUI::ScrollInputIntoView(const RECT& content) {
    if (!input_->IsVisible()) return;
    const RECT in = input_->GetPos();
    if (singleLine_) {
        const int overflow = in.right - content.right;
        if (overflow <= 0) return;
        DuiLib::CScrollBarUI* horizontal = GetHorizontalScrollBar();
        if (horizontal && horizontal->IsVisible()) {
            SIZE pos = GetScrollPos();
            pos.cx += overflow;
            SetScrollPos(pos);
        } else {
            // No bar to scroll: the row slides left by itself.
            for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->Move(SIZE{-overflow, 0}, false);
        }
        return;
    }
    SIZE pos = GetScrollPos();
    if (in.bottom > content.bottom) pos.cy += in.bottom - content.bottom;
    else if (in.top < content.top) pos.cy -= content.top - in.top;
    else return;
    SetScrollPos(pos);
}

SIZE CBuddySelectBoxUI::EstimateSize(SIZE szAvailable, bool bScaled) {
    if (!heightFollower) return CControlUI::EstimateSize(szAvailable, bScaled);
    SIZE available = bScaled ? szAvailable : SIZE{Scale(szAvailable.cx), Scale(szAvailable.cy)};
    // A box of fixed width lays its rows out at that width, whatever room
    // its parent offers.
    if (GetFixedWidth(true) > 0) available.cx = GetFixedWidth(true);
    const RECT inset = GetInset(true);
    const RECT content = {0, 0, available.cx - inset.left - inset.right, available.cy - inset.top - inset.bottom};
    const int rows = LayoutRows(content, true);
    int height = inset.top + inset.bottom + (rows + 1) * RowHeight(content);
    height = std::max(height, GetMinHeight(true));
    height = std::min(height, GetMaxHeight(true));
    SIZE result = {GetFixedWidth(true), height};
    return bScaled ? result : SIZE{Unscale(result.cx), Unscale(result.cy)};
}

bool CBuddySelectBoxUI::OnBoxSize(void*) {
    if (!heightFollower) return true;
    const RECT inset = GetInset(true);
    const SIZE size = {m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top};
    const int measured = EstimateSize(size, true).cy - inset.top - inset.bottom;
    if (followWithOwner) {
        RECT followerInset = {0, 0, 0, 0};
        if (auto* container = dynamic_cast<DuiLib::CContainerUI*>(heightFollower))
            followerInset = container->GetInset(true);
        heightFollower->SetFixedHeight(Scale(extraHeight) + followerInset.top + followerInset.bottom + measured, false);
    } else {
        SetFixedHeight(inset.top + inset.bottom + measured, false);
        if (m_pManager) m_pManager->SendNotify(this, DUI_MSGTYPE_VALUECHANGED, 0, 0);
    }
    return true;
}

// Keys.

void CBuddySelectBoxUI::SelectAt(int position) {
    if (auto* element = dynamic_cast<CBuddySelectBoxElementUI*>(GetItemAt(position))) element->SetSelected(true);
}

void CBuddySelectBoxUI::MoveSelection(bool left) {
    const int selected = SelectedPosition();
    if (selected >= 0)
        if (auto* element = dynamic_cast<CBuddySelectBoxElementUI*>(GetItemAt(selected))) element->SetSelected(false);
    if (left) {
        if (selected == 1) SelectAt(1);  // the first element stays selected
        else if (selected > 1) SelectAt(selected - 1);
        else if (selected < 0) SelectAt(GetCount() - 1);
    } else if (selected >= 0) {
        SelectAt(selected + 1);  // past the last element the selection simply ends
    }
}

LRESULT CBuddySelectBoxUI::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) {
    if (uMsg != WM_KEYDOWN || !input_->IsFocused()) return 0;
    switch (wParam) {
    case VK_BACK:
        if (input_->GetText().IsEmpty()) {
            int last = GetCount() - 1;
            if (GetItemAt(last) == input_) --last;
            if (last >= 0 && GetItemAt(last) != input_) RemoveAt(last);
        }
        return 0;  // the input still gets the key
    case VK_RETURN:
    case VK_SPACE: {
        const int selected = SelectedPosition();
        if (selected < 0) return 0;
        RemoveAt(selected);
        if (dynamic_cast<CBuddySelectBoxElementUI*>(GetItemAt(selected))) SelectAt(selected);
        else if (selected - 1 > 0) SelectAt(selected - 1);
        bHandled = true;
        return 0;
    }
    case VK_LEFT:
    case VK_RIGHT: {
        if (SelectedPosition() < 0) {
            long start = 0, end = 0;
            input_->GetSel(start, end);
            const bool collapsed = start == end;
            // The input moves its caret unless the caret sits at the start
            // and the key points at the elements.
            if ((collapsed && start > 0) || (start == 0 && wParam == VK_RIGHT)) return 0;
        }
        MoveSelection(wParam == VK_LEFT);
        bHandled = true;
        return 0;
    }
    default:
        return 0;
    }
}
