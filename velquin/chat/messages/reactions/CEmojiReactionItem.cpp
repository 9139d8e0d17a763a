#include "chat/messages/reactions/CEmojiReactionItem.h"

#include <cstdlib>

#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/services/ReactionPermissions.h"
#include "chat/popups/CEmojiReactionBuddyListTooltipWnd.h"
#include "chat/popups/CEmojiReactionFullBuddyListWnd.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "chat/services/EmojiCodes.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

constexpr UINT kHoverMs = 300;
constexpr UINT kPendingMs = 10000;
constexpr int kImageSize = 16;
constexpr int kImageLeft = 6;
constexpr int kOwnString = 39034;
constexpr int kOtherString = 39035;

}  // namespace

CEmojiReactionItem::CEmojiReactionItem() : timerStub_(this, &CEmojiReactionItem::OnTimer) {}

CEmojiReactionItem::~CEmojiReactionItem() {
    KillTimerOf(pendingTimer_);
    KillTimerOf(hoverTimer_);
}

void CEmojiReactionItem::DoInit() {
    CEmojiGifImageUI::DoInit();
    ApplyAttributeList(L"autowidth=\"true\" showhandcursor=\"true\" textpadding=\"25,0,6,0\" font=\"2\" height=\"25\"");
    UpdateOwnState();
    SetKeyboardEnabled(false);
    OnNotify += DuiLib::MakeDelegate(this, &CEmojiReactionItem::OnItemNotify);
    SetTextColor(0xFF000000);
}

void CEmojiReactionItem::DoPaint(HDC hDC, const RECT& rcPaint) {
    // The button as usual, then the emoji at its own size left of the count.
    CGifImageUI::DoPaint(hDC, rcPaint);
    const SIZE size = GetImageSize();
    RECT overlap;
    if (size.cx <= 0 || size.cy <= 0 || !::IntersectRect(&overlap, &rcPaint, &m_rcItem)) return;
    const int left = m_rcItem.left + Scale(kImageLeft);
    const int top = (m_rcItem.top + m_rcItem.bottom - size.cy) / 2;
    DrawImage(hDC, RECT{left, top, left + size.cx, top + size.cy});
}

void CEmojiReactionItem::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_KEYDOWN) {
        const UINT key = DuiLib::EventKey(event);
        if (key == VK_SPACE || key == VK_RETURN) {
            OnClick();
            return;
        }
        if (key == VK_LEFT || key == VK_UP) MoveFocus(false);
        if (key == VK_RIGHT || key == VK_DOWN) MoveFocus(true);
    }
    // A chip is always a button, whatever its picture base would do: the
    // button tells the pointer coming and going, which the chip and the
    // reactor tooltip work from.
    CGifImageUI::DoEvent(event);
}

UINT CEmojiReactionItem::GetControlFlags() const {
    UINT flags = IsKeyboardEnabled() ? UIFLAG_TABSTOP : 0;
    if (IsEnabled()) flags |= UIFLAG_SETCURSOR | 0x08;
    return flags;
}

void CEmojiReactionItem::LoadEmojiImage() {
    CEmojiHelper* helper = GetEmojiHelper();
    if (!helper) return;
    Text stripped = emojiKey_;
    StripEmojiJoiners(stripped);
    IEmojiItem* emoji = helper->FindEmojiByText(stripped);
    if (!emoji) return;
    if (LoadImage(emoji->GetImagePath(), L"QPEMOJIRES")) {
        SetImageSize(Scale(kImageSize), Scale(kImageSize));
    } else if (!helper->IsEmojiSetLoaded() && manager_) {
        manager_->SetReloadImages();
    }
    emojiName_ = emoji->GetShortName();
}

// The chip's count reads as its tab's in the full list.
void CEmojiReactionItem::UpdateCountText() {
    Text text;
    if (ReactionTabCountText(count_, text)) SetText(text.GetString());
}

void CEmojiReactionItem::UpdateOwnState() {
    if (own_) {
        SetBkImage(L"res='emoji_reaction_bk_own.svg' restype='QPIMGRES' corner='8,8,8,8' "
                   L"highcontrast_coloradaptive='true' highcontrast_coloradaptive_type='2' ");
        SetHotImage(L"");
        SetTextColor(0xFF0862D1);
    } else {
        SetBkImage(L"");
        SetHotImage(L"res='emoji_reaction_bk_hover.svg' restype='QPIMGRES' corner='8,8,8,8' "
                    L"highcontrast_coloradaptive='true' highcontrast_coloradaptive_type='2' ");
        SetTextColor(0xFF000000);
    }
}

void CEmojiReactionItem::UpdateAccessibleName() {
    const Text format = LoadResString(own_ ? kOwnString : kOtherString);
    const int count = _wtoi(GetText().GetData());
    Text name;
    if (!emojiName_.IsEmpty() && count >= 0) name.Format(format.GetString(), emojiName_.GetString(), count);
    SetAccDisplayName(this, name);
}

void CEmojiReactionItem::SetPending(bool pending) {
    pending_ = pending ? 1 : 0;
    if (pending) SetTimerOn(pendingTimer_, kPendingMs, &timerStub_);
    else KillTimerOf(pendingTimer_);
}

void CEmojiReactionItem::OnClick() {
    if (!GetChatDataManager() || IsDoubleClickTooFast() || !IsEmojiReactionAllowed() || !manager_) return;
    manager_->ToggleReaction(emojiKey_);
    SetPending(false);
    SetTimerOn(hoverTimer_, kHoverMs, &timerStub_);
}

bool CEmojiReactionItem::OnItemNotify(void* param) {
    auto* notify = static_cast<DuiLib::TNotifyUI*>(param);
    if (!notify || notify->pSender != this) return true;
    if (notify->sType == L"click") {
        OnClick();
    } else if (notify->sType == L"mouseenter") {
        SetTimerOn(hoverTimer_, kHoverMs, &timerStub_);
        return false;
    } else if (notify->sType == L"mouseleave") {
        KillTimerOf(hoverTimer_);
        if (CEmojiReactionBuddyListTooltipWnd* tip = CHVWndContainer::GetInstance().GetReactionTooltip())
            tip->StartHideTimer();
        return false;
    }
    return true;
}

void CEmojiReactionItem::OnTimer(UINT_PTR timerId) {
    if (timerId == 0) return;
    if (timerId == pendingTimer_) {
        KillTimerOf(pendingTimer_);
        pending_ = 0;
    } else if (timerId == hoverTimer_) {
        KillTimerOf(hoverTimer_);
        if (manager_) manager_->ShowReactorsTooltip(emojiKey_, false);
    }
}

void CEmojiReactionItem::MoveFocus(bool forward) {
    auto* parent = dynamic_cast<DuiLib::CContainerUI*>(GetParent());
    if (!parent) return;
    const int step = forward ? 1 : -1;
    for (int i = parent->GetItemIndex(this) + step; i >= 0 && i < parent->GetCount(); i += step) {
        if (auto* chip = dynamic_cast<CEmojiReactionItem*>(parent->GetItemAt(i))) {
            chip->SetFocus();
            return;
        }
    }
    DuiLib::CControlUI* last = parent->GetCount() > 0 ? parent->GetItemAt(parent->GetCount() - 1) : nullptr;
    if (last && last->GetInterface(L"Button")) last->SetFocus();
}
