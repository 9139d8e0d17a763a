// The starred list's part in the info panel's keyboard walk: message by
// message, with the info list scrolled to the marked message, and out of
// the row past its first or last message.
#include "chat/conversation/info/CChatMsgInfoStarredMessagesList.h"

#include "chat/conversation/info/InfoRowKeys.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "list/CListUIEx.h"

namespace {

// Where a marked message stands when the info list scrolls to it (logical
// pixels): the room left below it going down, above it going up, and above
// it when the row takes the focus.
constexpr int kRoomBelow = 65;
constexpr int kRoomAbove = 40;
constexpr int kRoomAboveOnFocus = 35;

}  // namespace

bool CChatMsgInfoStarredMessagesList::HasFocusInList() const { return list_ && list_->IsFocused(); }

bool CChatMsgInfoStarredMessagesList::IsFocusInMessages() const {
    if (!list_) return false;
    auto& helper = const_cast<CStarredMessageListRightPanelHelper&>(listHelper_);
    if (helper.IsFocusInSelectedItem() || helper.CanFocusSelectedItem()) return true;
    // A message itself (or a control of it) may hold the focus, e.g. once
    // the list brought the marked message into view.
    DuiLib::CPaintManagerUI* manager = GetManager();
    DuiLib::CControlUI* focus = manager ? manager->GetFocus() : nullptr;
    for (DuiLib::CControlUI* up = focus ? focus->GetParent() : nullptr; up && up != this; up = up->GetParent())
        if (up == list_) return true;
    auto* headed = dynamic_cast<CMessageThreadItem*>(list_->GetItemAt(list_->GetCurSel()));
    return headed && headed->HasFocusWithin();
}

bool CChatMsgInfoStarredMessagesList::IsFocusInside() const {
    DuiLib::CPaintManagerUI* manager = GetManager();
    for (DuiLib::CControlUI* c = manager ? manager->GetFocus() : nullptr; c; c = c->GetParent())
        if (c == this) return true;
    return false;
}

void CChatMsgInfoStarredMessagesList::UnmarkMessage(int index) {
    if (CMessageItemBase* row = GetMessageItemAt(index)) row->HoverItem(false);
}

void CChatMsgInfoStarredMessagesList::MarkMessage(int index) {
    CMessageItemBase* row = GetMessageItemAt(index);
    if (!row || !list_) return;
    row->HoverItem(true);
    list_->SelectItem(index, false, true);
}

bool CChatMsgInfoStarredMessagesList::OnArrowKey(UINT key) {
    DuiLib::CListBodyUI* body = InfoRowListBody(this);
    if ((key != VK_UP && key != VK_DOWN) || !list_ || !body) return false;
    const int count = GetMessageCount();
    const int previous = selectedIndex_;
    const bool down = key == VK_DOWN;
    const bool leaving = down ? previous + 1 > count - 1 : previous - 1 < 0;
    if (!leaving) selectedIndex_ = down ? previous + 1 : previous - 1;
    UnmarkMessage(previous);
    if (leaving) {
        if (down)
            LeaveDownwards();
        else
            LeaveUpwards();
        return true;
    }
    MarkMessage(selectedIndex_);
    list_->SetFocus();
    CMessageItemBase* row = GetMessageItemAt(selectedIndex_);
    if (!row) return true;
    const RECT box = body->GetPos();
    const RECT at = row->GetPos();
    const UINT scale = GetScaleFactor();
    if (down && box.bottom - at.top < at.bottom - at.top)
        body->ScrollBy(DuiLib::CHighDpi::ToPixelByFactor(kRoomBelow, scale) + at.bottom - box.bottom);
    else if (!down && at.top < box.top)
        body->ScrollBy(at.top - DuiLib::CHighDpi::ToPixelByFactor(kRoomAbove, scale) - box.top);
    return true;
}

void CChatMsgInfoStarredMessagesList::LeaveDownwards() {
    DuiLib::CListBodyUI* body = InfoRowListBody(this);
    const int index = GetIndexInList();
    if (index < 0) return;
    auto rowAt = [body](int i) {
        return i < body->GetCount() ? dynamic_cast<CChatMsgInfoItemBase*>(body->GetItemAt(i)) : nullptr;
    };
    CChatMsgInfoItemBase* next = rowAt(index + 1);
    if (next && next->GetItemKind() == kInfoRowViewAll) return next->FocusItem(true);
    // The section's bottom line is skipped: the next section's header.
    CChatMsgInfoItemBase* after = rowAt(index + 2);
    if (after && after->GetItemKind() == kInfoRowHeader) after->FocusItem(true);
}

void CChatMsgInfoStarredMessagesList::LeaveUpwards() {
    DuiLib::CListBodyUI* body = InfoRowListBody(this);
    const int index = GetIndexInList();
    if (index <= 0) return;
    if (auto* before = dynamic_cast<CChatMsgInfoItemBase*>(body->GetItemAt(index - 1))) before->FocusItem(false);
}

void CChatMsgInfoStarredMessagesList::FocusItem(bool movingDown) {
    Select(true);
    const int count = GetMessageCount();
    if (!list_ || count == 0) return;
    selectedIndex_ = movingDown ? 0 : count - 1;
    MarkMessage(selectedIndex_);
    CMessageItemBase* row = GetMessageItemAt(selectedIndex_);
    if (DuiLib::CListBodyUI* body = InfoRowListBody(this); body && row) {
        const RECT box = body->GetPos();
        const RECT at = row->GetPos();
        if (at.bottom > box.bottom)
            body->ScrollBy(at.bottom - box.bottom);
        else if (at.top < box.top)
            body->ScrollBy(at.top - DuiLib::CHighDpi::ToPixelByFactor(kRoomAboveOnFocus, GetScaleFactor()) - box.top);
    }
    list_->SetFocus();
}
