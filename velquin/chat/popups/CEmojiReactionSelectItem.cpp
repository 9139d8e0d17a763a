#include "chat/popups/CEmojiReactionSelectItem.h"

#include "chat/popups/CEmojiReactionSelectWindow.h"
#include "chat/services/CEmojiHelper.h"
#include "chat/services/CEmojiItem.h"
#include "controls/AccessibilityNames.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr UINT kSelectTooltipMs = 100;
constexpr int kSelectIdlePadding = 3;
constexpr int kSelectedString = 39026;
constexpr int kNotSelectedString = 39025;
const wchar_t kSelectedBackground[] =
    L"res='emoji_reaction_selected_bg.svg' restype='QPIMGRES' corner='5,5,5,5' ";

}  // namespace

CEmojiReactionSelectItem::CEmojiReactionSelectItem() : tooltipStub_(this, &CEmojiReactionSelectItem::OnTooltipTimer) {}

CEmojiReactionSelectItem::~CEmojiReactionSelectItem() { KillTimerOf(tooltipTimer_); }

void CEmojiReactionSelectItem::DoInit() {
    CEmojiGifImageUI::DoInit();
    SetButtonBehavior(true);
    ApplyAttributeList(L"showhandcursor=\"true\" width=\"30\" height=\"30\"");
    OnNotify += DuiLib::MakeDelegate(this, &CEmojiReactionSelectItem::OnSelfNotify);
    UpdateLook();
}

// The picture inside the cell less the padding, centred and never enlarged.
void CEmojiReactionSelectItem::DoPaint(HDC hDC, const RECT& rcPaint) {
    RECT overlap;
    if (!::IntersectRect(&overlap, &rcPaint, &m_rcItem)) return;
    PaintBkColor(hDC);
    PaintBkImage(hDC);
    if (!GetImage()) return;
    RECT box = m_rcItem;
    const int inset = Scale(padding_);
    ::InflateRect(&box, -inset, -inset);
    DrawImage(hDC, GetPictureRect(box));
}

void CEmojiReactionSelectItem::SetSelected(bool selected) {
    if (IsEnabled()) selected_ = selected;
    UpdateLook();
}

void CEmojiReactionSelectItem::LoadPicture() {
    CEmojiHelper* helper = GetEmojiHelper();
    IEmojiItem* emoji = helper ? helper->FindEmojiByText(GetEffectiveCode()) : nullptr;
    if (!emoji) return;
    // The cell is named for its emoji even when the picture does not load.
    SetToolTip(emoji->GetShortName().GetString());
    const Text path = emoji->GetImagePath();
    if (!LoadImage(path, L"QPEMOJIRES") && !LoadImage(path, Text())) return;
    SetImageSize(Scale(kSide), Scale(kSide));
}

void CEmojiReactionSelectItem::UpdateLook() {
    SetBkImage(selected_ ? kSelectedBackground : L"");
    padding_ = hovered_ ? 0 : kSelectIdlePadding;
    SetAccSuffixName(this, LoadResString(selected_ ? kSelectedString : kNotSelectedString));
    Invalidate();
}

bool CEmojiReactionSelectItem::OnSelfNotify(void* param) {
    auto* notify = static_cast<DuiLib::TNotifyUI*>(param);
    if (!notify || notify->pSender != this) return true;
    if (notify->sType == L"mouseenter" || notify->sType == L"setfocus") {
        hovered_ = 1;
        if (notify->sType == L"setfocus" && !tooltipTimer_) SetTimerOn(tooltipTimer_, kSelectTooltipMs, &tooltipStub_);
        UpdateLook();
    } else if (notify->sType == L"mouseleave" || notify->sType == L"killfocus") {
        hovered_ = 0;
        if (notify->sType == L"killfocus") {
            KillTimerOf(tooltipTimer_);
            if (m_pManager) m_pManager->HideControlToolTip();
        }
        UpdateLook();
    } else if (notify->sType == L"click") {
        if (window_) window_->OnCellClicked(this);
    }
    return true;
}

// The focus shows the name as the pointer's rest would.
void CEmojiReactionSelectItem::OnTooltipTimer(UINT_PTR timerId) {
    if (timerId == 0 || timerId != tooltipTimer_) return;
    KillTimerOf(tooltipTimer_);
    if (hovered_ && m_pManager) m_pManager->ShowControlToolTip(this);
}
