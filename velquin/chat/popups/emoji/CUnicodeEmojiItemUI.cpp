#include "chat/popups/emoji/CUnicodeEmojiItemUI.h"

#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/emoji/CUnicodeEmojiPanelUI.h"
#include "chat/services/CEmojiItem.h"
#include "controls/AccessibilityNames.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr int kHighlightedPadding = 0;
constexpr int kPlainPadding = 4;

WideText SpokenShortName(const WideText& shortName) {
    std::wstring text(shortName.GetString());
    for (wchar_t& c : text)
        if (c == L':' || c == L'_') c = L' ';
    return WideText(text.c_str());
}

}  // namespace

CUnicodeEmojiItemUI::CUnicodeEmojiItemUI(CUnicodeEmojiPanelUI* panel, DuiLib::IDialogBuilderCallback* callback,
                                         DuiLib::CPaintManagerUI* manager)
    : panel_(panel) {
    SetFixedWidth(kSide);
    SetFixedHeight(kSide);
    DuiLib::CDialogBuilder builder;
    builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", callback, manager, this);
    if (manager) {
        frame_ = manager->FindSubControlByName(this, L"container");
        picture_ = dynamic_cast<CEmojiGifImageUI*>(manager->FindSubControlByName(this, L"img"));
    }
    ApplyPadding();
}

CUnicodeEmojiItemUI::~CUnicodeEmojiItemUI() {
    Cmm::KillThreadTimer(tooltipTimer_);
}

LPVOID CUnicodeEmojiItemUI::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"UnicodeEmojiItemUI") == 0) return this;
    return CContainerUI::GetInterface(name);
}

IEmojiItem* CUnicodeEmojiItemUI::GetShownEmoji() const {
    return toned_ ? toned_ : emoji_;
}

void CUnicodeEmojiItemUI::SetEmoji(IEmojiItem* emoji) {
    if (emoji == emoji_) return;
    emoji_ = emoji;
    const WideText name = emoji ? emoji->GetShortName() : WideText();
    if (picture_) picture_->SetToolTip(name.GetString());
    SetAccDisplayName(this, SpokenShortName(name));
    LoadIfVisible();
}

void CUnicodeEmojiItemUI::SetTonedEmoji(IEmojiItem* toned) {
    if (toned == toned_) return;
    toned_ = toned;
    LoadIfVisible();
}

bool CUnicodeEmojiItemUI::IsInsidePanel() const {
    if (!panel_ || !IsVisible()) return false;
    const RECT visible = panel_->GetVisibleRect();
    const RECT place = GetPos();
    RECT common = {0, 0, 0, 0};
    return ::IntersectRect(&common, &visible, &place) != FALSE;
}

void CUnicodeEmojiItemUI::LoadIfVisible() {
    if (IsInsidePanel()) LoadPicture();
    else loaded_ = false;
}

void CUnicodeEmojiItemUI::LoadPicture() {
    IEmojiItem* shown = GetShownEmoji();
    if (!picture_ || !shown) {
        // Nothing to load: the cell is done (a new emoji loads again).
        loaded_ = true;
        return;
    }
    bool ok = false;
    if (shown->GetType() == CEmojiItem::kUnicode) {
        ok = picture_->LoadImage(shown->GetImagePath(), WideText());
    } else if (shown->GetType() == CEmojiItem::kLegacy) {
        // A built-in emoji's picture is the module's resource of its image
        // name ("qm_emoji_<position>.png"); its text is no picture name.
        auto* item = dynamic_cast<CEmojiItem*>(shown);
        const WideText name = item && !item->imageName.IsEmpty() ? item->imageName : shown->GetImagePath();
        ok = picture_->LoadImage(name, WideText(L"QPIMGRES"));
    }
    const int side = DuiLib::CHighDpi::ToPixelByFactor(kSide, GetManager() ? GetManager()->GetScaleFactor() : 100);
    if (ok && picture_->GetFrameCount() <= 1) picture_->SetImageSize(side, side);
    loaded_ = true;
}

void CUnicodeEmojiItemUI::SetPos(RECT rc, bool bNeedInvalidate) {
    CContainerUI::SetPos(rc, bNeedInvalidate);
    if (!loaded_ && IsInsidePanel()) LoadPicture();
}

void CUnicodeEmojiItemUI::DoPaint(HDC hDC, const RECT& rcPaint) {
    if (!loaded_ && IsInsidePanel()) LoadPicture();
    CContainerUI::DoPaint(hDC, rcPaint);
}

void CUnicodeEmojiItemUI::ApplyPadding() {
    const int pad = highlighted_ ? kHighlightedPadding : kPlainPadding;
    if (picture_) picture_->SetPadding(RECT{pad, pad, pad, pad});
    if (frame_) frame_->SetBkColor(highlighted_ ? 0xFFE5EFFC : 0);
}

void CUnicodeEmojiItemUI::SetHighlighted(bool highlighted) {
    if (highlighted == highlighted_) return;
    highlighted_ = highlighted;
    ApplyPadding();
    if (highlighted) {
        if (!tooltipTimer_) tooltipTimer_ = Cmm::SetThreadTimer(kTooltipDelayMs, this);
    } else {
        HideTooltip();
    }
    NeedUpdate();
}

void CUnicodeEmojiItemUI::HideTooltip() {
    Cmm::KillThreadTimer(tooltipTimer_);
    tooltipTimer_ = 0;
    if (GetManager() && picture_) GetManager()->HideToolTip();
}

void CUnicodeEmojiItemUI::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != tooltipTimer_) return;
    Cmm::KillThreadTimer(tooltipTimer_);
    tooltipTimer_ = 0;
    if (!GetManager() || !picture_) return;
    const RECT place = picture_->GetPos();
    GetManager()->ShowToolTip(picture_, POINT{place.left, place.bottom});
}

void CUnicodeEmojiItemUI::DoEvent(DuiLib::TEventUI& event) {
    if (!IsMouseEnabled() && event.Type > DuiLib::UIEVENT__MOUSEBEGIN && event.Type < DuiLib::UIEVENT__MOUSEEND) {
        if (GetParent()) GetParent()->DoEvent(event);
        return;
    }
    DuiLib::CPaintManagerUI* manager = GetManager();
    switch (event.Type) {
    case DuiLib::UIEVENT_MOUSEENTER:
        state_ |= UISTATE_HOT;
        SetHighlighted(true);
        if (panel_) panel_->OnCellHovered(this);
        if (picture_) picture_->StartAnimation();
        if (manager) manager->SendNotify(this, L"mouseenter");
        return;
    case DuiLib::UIEVENT_MOUSELEAVE:
        state_ &= ~UISTATE_HOT;
        if (picture_) picture_->StopAnimation();
        SetHighlighted(false);
        if (manager) manager->SendNotify(this, L"mouseleave");
        return;
    case DuiLib::UIEVENT_BUTTONDOWN:
    case DuiLib::UIEVENT_DBLCLICK:
        if (::PtInRect(&GetPos(), event.ptMouse)) state_ |= UISTATE_PUSHED | UISTATE_CAPTURED;
        return;
    case DuiLib::UIEVENT_BUTTONUP:
        if (state_ & UISTATE_CAPTURED) {
            state_ &= ~(UISTATE_PUSHED | UISTATE_CAPTURED);
            if (::PtInRect(&GetPos(), event.ptMouse)) {
                if (manager) manager->SendNotify(this, DUI_MSGTYPE_CLICK);
                // The pick may close the picker; nothing of this cell is used after it.
                if (panel_) panel_->PickItem(this);
            }
        }
        return;
    case DuiLib::UIEVENT_KEYDOWN:
        if (DuiLib::EventKey(event) == VK_RETURN && panel_) {
            panel_->PickItem(this);
            return;
        }
        break;
    case DuiLib::UIEVENT_SETFOCUS: SetHighlighted(true); break;
    case DuiLib::UIEVENT_KILLFOCUS: SetHighlighted(false); break;
    default: break;
    }
    CContainerUI::DoEvent(event);
}
