// Keyboard navigation of the Unicode emoji panel: a cursor of (list index of
// a section's grid, cell index), eight cells to a row.
#include "CRichEditUI.h"
#include "chat/popups/emoji/CUnicodeEmojiCategoryContainerUI.h"
#include "chat/popups/emoji/CUnicodeEmojiCategoryTitleUI.h"
#include "chat/popups/emoji/CUnicodeEmojiItemUI.h"
#include "chat/popups/emoji/CUnicodeEmojiPanelUI.h"
#include "list/CListUIEx.h"

CListUIEx* CUnicodeEmojiPanelUI::VisibleList() const {
    if (mainList_ && mainList_->IsVisible()) return mainList_;
    if (searchList_ && searchList_->IsVisible()) return searchList_;
    return nullptr;
}

DuiLib::CContainerUI* CUnicodeEmojiPanelUI::ContainerAt(int listIndex) const {
    CListUIEx* list = VisibleList();
    if (!list || listIndex < 1 || listIndex >= list->GetCount()) return nullptr;
    return dynamic_cast<CUnicodeEmojiCategoryContainerUI*>(list->GetItemAt(listIndex));
}

CUnicodeEmojiItemUI* CUnicodeEmojiPanelUI::GetCurrentCell() const {
    DuiLib::CContainerUI* container = ContainerAt(cursorCategory_);
    if (!container || cursorItem_ < 0 || cursorItem_ >= container->GetCount()) return nullptr;
    return static_cast<CUnicodeEmojiItemUI*>(container->GetItemAt(cursorItem_));
}

// The grid the first cell lies in: the search results, "Frequently used"
// when shown, else the first category.
int CUnicodeEmojiPanelUI::FirstSectionIndex() const {
    if (VisibleList() == searchList_) return 1;
    return recentContainer_ && recentContainer_->IsVisible() ? 1 : 3;
}

int CUnicodeEmojiPanelUI::FocusedOption() const {
    DuiLib::CControlUI* focus = GetManager() ? GetManager()->GetFocus() : nullptr;
    for (int i = 0; i < kCategoryCount; ++i)
        if (focus && focus == options_[i]) return i;
    return -1;
}

bool CUnicodeEmojiPanelUI::OnKeyDown(UINT key) {
    // The picker hands Enter and Space to the panel before the buttons see
    // them: a focused download button is pressed here.
    if (key == VK_RETURN || key == VK_SPACE) {
        DuiLib::CControlUI* focus = GetManager() ? GetManager()->GetFocus() : nullptr;
        if (focus && (focus == downloadStart_ || focus == downloadCancel_ || focus == downloadRetry_) &&
            focus->IsVisible() && focus->IsEnabled()) {
            OnDownloadButton(focus);
            return true;
        }
    }
    if (!mainList_ || !VisibleList()) return false;
    // A cursor left outside the visible list starts at its first cell.
    if (!ContainerAt(cursorCategory_)) {
        cursorCategory_ = FirstSectionIndex();
        cursorItem_ = 0;
    }
    switch (key) {
    case VK_RETURN:
    case VK_SPACE: return OnEnterOrSpace(key);
    case VK_LEFT: return MoveLeft();
    case VK_RIGHT: return MoveRight();
    case VK_UP: return MoveUp();
    case VK_DOWN: return MoveDown();
    default: return false;
    }
}

bool CUnicodeEmojiPanelUI::OnEnterOrSpace(UINT key) {
    DuiLib::CControlUI* focus = GetManager() ? GetManager()->GetFocus() : nullptr;
    if (focus && focus == searchCancel_) {
        if (searchEdit_) searchEdit_->SetText(L"");
        SearchEmoji(WideText());
        if (key == VK_SPACE && VisibleList()) {
            VisibleList()->SetFocus();
            if (!refocusTimer_) refocusTimer_ = Cmm::SetThreadTimer(kRefocusTimerMs, this);
        }
        return true;
    }
    if (VisibleList() == searchList_) cursorCategory_ = 1;
    CUnicodeEmojiItemUI* cell = GetCurrentCell();
    if (cell && cell->IsFocused()) PickItem(cell);
    return true;
}

bool CUnicodeEmojiPanelUI::MoveLeft() {
    const int option = FocusedOption();
    if (option >= 0) {
        if (option > 0 && options_[option - 1]) options_[option - 1]->SetFocus();
        return true;
    }
    if (cursorCategory_ == FirstSectionIndex() && cursorItem_ == 0) return true;
    if (cursorItem_ > 0) {
        MoveCursor(cursorCategory_, cursorItem_ - 1);
        return true;
    }
    for (int i = cursorCategory_ - 2; i >= FirstSectionIndex(); i -= 2) {
        DuiLib::CContainerUI* previous = ContainerAt(i);
        if (previous && previous->IsVisible() && previous->GetCount() > 0) {
            MoveCursor(i, previous->GetCount() - 1);
            break;
        }
    }
    return true;
}

bool CUnicodeEmojiPanelUI::MoveRight() {
    const int option = FocusedOption();
    if (option >= 0) {
        if (option + 1 < kCategoryCount && options_[option + 1]) options_[option + 1]->SetFocus();
        return true;
    }
    DuiLib::CContainerUI* container = ContainerAt(cursorCategory_);
    if (container && cursorItem_ + 1 < container->GetCount()) {
        MoveCursor(cursorCategory_, cursorItem_ + 1);
        return true;
    }
    DuiLib::CContainerUI* next = ContainerAt(cursorCategory_ + 2);
    if (next && next->GetCount() > 0) MoveCursor(cursorCategory_ + 2, 0);
    return true;
}

bool CUnicodeEmojiPanelUI::MoveUp() {
    if (FocusedOption() >= 0) return true;
    if (cursorCategory_ == FirstSectionIndex() && cursorItem_ == 0) return true;
    if (cursorItem_ >= kColumns) {
        MoveCursor(cursorCategory_, cursorItem_ - kColumns);
        return true;
    }
    if (VisibleList() == searchList_) {
        MoveCursor(1, 0);
        return true;
    }
    const int column = cursorItem_ % kColumns;
    for (int i = cursorCategory_ - 2; i >= FirstSectionIndex(); i -= 2) {
        DuiLib::CContainerUI* previous = ContainerAt(i);
        if (!previous || !previous->IsVisible() || previous->GetCount() == 0) continue;
        const int count = previous->GetCount();
        const int lastRow = (count - 1) / kColumns;
        MoveCursor(i, std::min(lastRow * kColumns + column, count - 1));
        return true;
    }
    MoveCursor(FirstSectionIndex(), 0);
    return true;
}

bool CUnicodeEmojiPanelUI::MoveDown() {
    DuiLib::CControlUI* focus = GetManager() ? GetManager()->GetFocus() : nullptr;
    if (focus && focus == searchEdit_) {
        const bool recentShown = recentContainer_ && recentContainer_->IsVisible();
        DuiLib::COptionUI* option = options_[recentShown ? 0 : 1];
        if (option) {
            option->SetFocus();
            option->Selected(true, false);
        }
        MoveCursor(FirstSectionIndex(), 0);
        return true;
    }
    const int option = FocusedOption();
    if (option >= 0) {
        const int index = 2 * option + 1;
        DuiLib::CContainerUI* container = ContainerAt(index);
        if (container && container->GetCount() > 0) MoveCursor(index, 0);
        else if (ContainerAt(index + 2) && ContainerAt(index + 2)->GetCount() > 0) MoveCursor(index + 2, 0);
        return true;
    }
    DuiLib::CContainerUI* container = ContainerAt(cursorCategory_);
    if (container && cursorItem_ + kColumns < container->GetCount()) {
        MoveCursor(cursorCategory_, cursorItem_ + kColumns);
        return true;
    }
    const int column = cursorItem_ % kColumns;
    for (int i = cursorCategory_ + 2; ContainerAt(i); i += 2) {
        DuiLib::CContainerUI* next = ContainerAt(i);
        if (!next->IsVisible() || next->GetCount() == 0) continue;
        MoveCursor(i, std::min(column, next->GetCount() - 1));
        return true;
    }
    return true;
}

void CUnicodeEmojiPanelUI::MoveCursor(int category, int item) {
    if (CUnicodeEmojiItemUI* old = GetCurrentCell()) old->SetHighlighted(false);
    cursorCategory_ = category;
    cursorItem_ = item;
    CUnicodeEmojiItemUI* cell = GetCurrentCell();
    if (!cell) return;
    ScrollCellIntoView(cell);
    if (!cell->IsPictureLoaded()) cell->LoadPicture();
    cell->SetHighlighted(true);
    if (cell->IsPictureLoaded()) cell->SetFocus();
}

void CUnicodeEmojiPanelUI::ScrollCellIntoView(CUnicodeEmojiItemUI* cell) {
    CListUIEx* list = VisibleList();
    if (!list || !cell) return;
    const RECT place = cell->GetPos();
    const RECT box = list->GetPos();
    const int header = DuiLib::CHighDpi::ToPixelByFactor(CUnicodeEmojiCategoryTitleUI::kHeight, GetManager() ? GetManager()->GetScaleFactor() : 100);
    SIZE scroll = list->GetScrollPos();
    if (place.top < box.top + header) scroll.cy -= box.top + header - place.top;
    else if (place.bottom > box.bottom) scroll.cy += place.bottom - box.bottom;
    else return;
    list->SetScrollPos(scroll);
}
