// The info panel's keyboard walk, the members button and the section
// highlights.
#include "chat/conversation/info/CChatMsgInfoPanel.h"

#include "chat/conversation/info/CChatMsgInfoMediaRows.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/messages/list/MessageMenuRules.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatMsgInfoController.h"
#include "list/CListUIEx.h"
#include "notification/ThreadTimers.h"

namespace {

const UINT kHighlightMs = 3000;
const wchar_t kHeaderHighlight[] =
    L"res='group_members_section_highlight_bkimage.png' restype='QPIMGRES' source='0,0,265,40' corner='12,12,0,0' ";
const wchar_t kLastRowHighlight[] =
    L"res='group_members_section_highlight_bkimage.png' restype='QPIMGRES' source='0,259,265,291' corner='0,0,12,12' ";
const wchar_t kRowHighlight[] =
    L"res='group_members_section_highlight_bkimage.png' restype='QPIMGRES' source='0,40,265,72' corner='0,0,0,0' ";

bool IsCtrlHeld() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

}  // namespace

// Keyboard.

bool CChatMsgInfoPanel::HasKeyboardFocus() const {
    DuiLib::CPaintManagerUI* manager = GetManager();
    for (DuiLib::CControlUI* up = manager ? manager->GetFocus() : nullptr; up; up = up->GetParent())
        if (up == this) return true;
    return false;
}

CChatMsgInfoItemBase* CChatMsgInfoPanel::CurrentRow(int& index) const {
    index = list_ ? list_->GetCurSel() : -1;
    return RowAt(index);
}

LRESULT CChatMsgInfoPanel::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    (void)lParam;
    handled = false;
    // Keys typed elsewhere (the compose box, the message list) are theirs.
    if (message != WM_KEYDOWN || !list_ || !list_->IsVisible() || !HasKeyboardFocus()) return 0;
    switch (wParam) {
    case VK_LEFT: handled = OnLeftKey(); break;
    case VK_RIGHT: handled = OnRightKey(); break;
    case VK_UP:
    case VK_DOWN: handled = OnUpDownKey(wParam == VK_DOWN); break;
    case 'C':
    case 'c': handled = IsCtrlHeld() && OnCopyKey(); break;
    default: break;
    }
    return 0;
}

void CChatMsgInfoPanel::FocusHeaderOf(int section) {
    int index = -1;
    if (CChatMsgInfoClassifiedTagItem* header = FindClassifiedTagItem(section, index)) header->FocusItem(true);
}

CChatMsgInfoItemBase* CChatMsgInfoPanel::FindFocusedRowOfKind(int kind) const {
    for (int i = 0; i < GetItemCount(); ++i) {
        CChatMsgInfoItemBase* row = RowAt(i);
        if (row && row->GetItemKind() == kind && row->IsFocusInside()) return row;
    }
    return nullptr;
}

bool CChatMsgInfoPanel::OnLeftKey() {
    int current = -1;
    CChatMsgInfoItemBase* row = CurrentRow(current);
    int headerIndex = -1;
    if (row && row->GetSection() >= kInfoConversationHead && row->GetSection() <= kInfoMoreOptions &&
        row->GetItemKind() >= kInfoRowProfile && row->GetItemKind() <= kInfoRowOlderFiles &&
        FindClassifiedTagItem(row->GetSection(), headerIndex)) {
        FocusHeaderOf(row->GetSection());
        return true;
    }
    if (FindFocusedRowOfKind(kInfoRowNotifications)) {
        FocusHeaderOf(kInfoNotifications);
        return true;
    }
    CChatMsgInfoSharedImageWall* wall = FindImageWall();
    if (!wall || !wall->IsImageFocused() || wall->GetSelectedIndex() != 0) return false;
    FocusHeaderOf(kInfoImages);
    if (CChatMsgInfoSharedImageItem* image = wall->GetImageAt(wall->GetSelectedIndex())) image->ShowActions(false);
    wall->SetSelectedIndex(-1);
    return true;
}

bool CChatMsgInfoPanel::OnRightKey() {
    // The notification options take right and left themselves.
    if (FindFocusedRowOfKind(kInfoRowNotifications)) return true;
    int current = -1;
    CChatMsgInfoItemBase* row = CurrentRow(current);
    auto* header = row && row->GetItemKind() == kInfoRowHeader ? dynamic_cast<CChatMsgInfoClassifiedTagItem*>(row)
                                                               : nullptr;
    if (!header || !header->IsItemFocused() || header->IsCollapsed()) return false;
    FocusItemAt(current + 1, true);
    return true;
}

bool CChatMsgInfoPanel::OnUpDownKey(bool down) {
    int current = -1;
    CChatMsgInfoItemBase* row = CurrentRow(current);
    if (!row) return false;
    const wchar_t key = down ? VK_DOWN : VK_UP;
    if (auto* profile = dynamic_cast<CChatMsgInfoContactProfileItem*>(row)) {
        if (profile->FindFocusedEntry()) {
            profile->MoveFocus(key);
            return true;
        }
    }
    if (auto* description = dynamic_cast<CChannelDescriptionUI*>(row)) {
        if (!description->IsEditing()) {
            if (infoEventHandler_) infoEventHandler_->OnItemKeyDown(key, current);
            return true;
        }
    }
    CChatMsgInfoStarredMessagesList* starred = FindStarredList();
    if (starred && (starred->HasFocusInList() || starred->IsFocusInMessages())) {
        starred->OnArrowKey(key);
        return true;
    }
    if (!row->IsFocusInside()) return false;
    CChatMsgInfoSharedImageWall* wall = FindImageWall();
    if (wall && wall->IsImageFocused()) return false;
    row->HoverItem(false);
    const int last = GetItemCount() - 1;
    const int target = down ? (current < last ? current + 1 : last) : (current <= 1 ? 0 : current - 1);
    FocusItemAt(target, down);
    return true;
}

bool CChatMsgInfoPanel::OnCopyKey() {
    const bool permitted = IsMessageCopyAllowed();
    for (int i = 0; i < GetItemCount(); ++i) {
        auto* profile = dynamic_cast<CChatMsgInfoContactProfileItem*>(RowAt(i));
        if (profile && profile->FindFocusedEntry() && !permitted) return true;
    }
    CChatMsgInfoStarredMessagesList* starred = FindStarredList();
    if (!starred || !starred->HasFocusInList()) return false;
    if (permitted)
        if (CListUIEx* messages = starred->GetMessageList()) messages->CopySelectedContent();
    return true;
}

void CChatMsgInfoPanel::FocusItemAt(int index, bool movingDown) {
    CChatMsgInfoItemBase* row = RowAt(index);
    if (!row) return;
    if (row->GetItemKind() == kInfoRowBottomLine) {
        // The line is no stop: the focus goes on in the direction it came,
        // and stays where it is when no row follows (the line cannot hold
        // it).
        if (CChatMsgInfoItemBase* next = RowAt(movingDown ? index + 1 : index - 1)) next->FocusItem(movingDown);
        return;
    }
    row->FocusItem(movingDown);
}

// The members button.

void CChatMsgInfoPanel::ShowMembersSection() {
    auto* controller = dynamic_cast<CChatMsgInfoController*>(GetController());
    auto* conversation = controller ? dynamic_cast<CChatMsgController*>(controller->GetParent()) : nullptr;
    if (!conversation) return;
    int index = -1;
    if (IsVisible()) {
        CChatMsgInfoClassifiedTagItem* header = FindClassifiedTagItem(kInfoMembers, index);
        if (header && header->IsCollapsed()) {
            controller->OnClassifiedTagClicked(kInfoMembers);
        } else if (header) {
            SetMembersSectionHighlight(1);
            SetTimerOn(highlightTimer_, kHighlightMs, this);
        }
    } else {
        conversation->EnsureInfoContentLoaded();
        CChatMsgInfoClassifiedTagItem* header = FindClassifiedTagItem(kInfoMembers, index);
        if (header && header->IsCollapsed()) controller->OnClassifiedTagClicked(kInfoMembers);
        SetVisible(true);
    }
    if (closeButton_) closeButton_->SetFocus();
}

void CChatMsgInfoPanel::OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) {
    (void)window;
    (void)message;
    (void)time;
    if (!timerId || timerId != highlightTimer_) return;
    KillTimerOf(highlightTimer_);
    SetMembersSectionHighlight(0);
}

// Highlights.

void CChatMsgInfoPanel::SetMembersSectionHighlight(int on) {
    membersHighlighted_ = on;
    ApplySectionHighlight(kInfoMembers, kInfoRowMember, on != 0);
}

void CChatMsgInfoPanel::SetContactProfileHighlight(int on) {
    profileHighlighted_ = on;
    ApplySectionHighlight(kInfoProfile, kInfoRowProfile, on != 0);
}

void CChatMsgInfoPanel::ApplySectionHighlight(int section, int contentKind, bool on) {
    int index = -1;
    CChatMsgInfoClassifiedTagItem* header = FindClassifiedTagItem(section, index);
    if (!header) return;
    if (DuiLib::CControlUI* background = header->GetBackground()) background->SetBkImage(on ? kHeaderHighlight : L"");
    bool lowest = true;
    for (int i = GetItemCount() - 1; i >= 0; --i) {
        CChatMsgInfoItemBase* row = RowAt(i);
        if (!row || row->GetSection() != section) continue;
        if (row->GetItemKind() == kInfoRowHeader) break;
        if (row->GetItemKind() != contentKind) continue;
        // A member row builds its frame on first need: a highlight needs it.
        if (auto* member = on ? dynamic_cast<CChatMsgInfoGroupMemberItem*>(row) : nullptr) member->EnsureControls();
        if (DuiLib::CControlUI* frame = row->FindPart(L"layout_item_frame"))
            frame->SetBkImage(on ? (lowest ? kLastRowHighlight : kRowHighlight) : L"");
        lowest = false;
    }
}
