#include "chat/popups/emoji/CUnicodeEmojiCategoryContainerUI.h"

CUnicodeEmojiCategoryContainerUI::CUnicodeEmojiCategoryContainerUI() {
    SetSpace(1);
    SetLineSpace(2);
    SetAutoHeight(true);
}

CUnicodeEmojiCategoryContainerUI::Placed CUnicodeEmojiCategoryContainerUI::Current() const {
    Placed now;
    now.count = GetCount();
    now.first = now.count > 0 ? GetItemAt(0) : nullptr;
    now.last = now.count > 0 ? GetItemAt(now.count - 1) : nullptr;
    now.scale = GetScaleFactor();
    return now;
}

void CUnicodeEmojiCategoryContainerUI::SetPos(RECT rc, bool bNeedInvalidate) {
    const RECT& now = GetPos();
    if (!IsUpdateNeeded() && ::EqualRect(&rc, &now) && placed_ == Current()) {
        if (bNeedInvalidate) Invalidate();
        return;
    }
    CEditStyleLayoutUI::SetPos(rc, bNeedInvalidate);
    placed_ = Current();
}
