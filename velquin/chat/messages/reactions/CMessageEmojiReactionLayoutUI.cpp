#include "chat/messages/reactions/CMessageEmojiReactionLayoutUI.h"

void CMessageEmojiReactionLayoutUI::SetTrailingControl(DuiLib::CControlUI* control) {
    if (trailing_ == control) return;
    trailing_ = control;
    NeedUpdate();
}

bool CMessageEmojiReactionLayoutUI::RemoveAt(int index, bool doNotDestroy) {
    if (trailing_ && GetItemAt(index) == trailing_) trailing_ = nullptr;
    return CEditStyleLayoutUI::RemoveAt(index, doNotDestroy);
}

DuiLib::CControlUI* CMessageEmojiReactionLayoutUI::GetTrailingChild() const {
    // Only while it is one of the row's children.
    return trailing_ && GetItemIndex(trailing_) >= 0 ? trailing_ : nullptr;
}
