#include "chat/conversation/info/CChatMsgInfoSmallRows.h"

namespace {

const UINT kViewAllLayout = 393;
const UINT kEmptyLayout = 394;
const UINT kBottomLineLayout = 395;
const UINT kLoadingLayout = 429;

// The bottom line's top padding by section; -1 keeps the layout's.
int BottomLineTopPadding(int section) {
    switch (section) {
    case kInfoProfile: return 10;
    case kInfoMembers:
    case kInfoImages:
    case kInfoFiles: return 12;
    case kInfoStarred: return 16;
    case kInfoNotifications: return 18;
    default: return -1;
    }
}

}  // namespace

// View all.

CChatMsgInfoViewAllItem::CChatMsgInfoViewAllItem(DuiLib::CPaintManagerUI* manager,
                                                 DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {
    BuildLayout(kViewAllLayout);
    button_ = dynamic_cast<DuiLib::CButtonUI*>(FindPart(L"button_view_all"));
}

CChatMsgInfoViewAllItem::~CChatMsgInfoViewAllItem() {
    if (button_ && initialised_) button_->OnNotify -= DuiLib::MakeDelegate(this, &CChatMsgInfoViewAllItem::OnButtonNotify);
}

void CChatMsgInfoViewAllItem::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    if (initialised_) return;
    initialised_ = true;
    if (button_) button_->OnNotify += DuiLib::MakeDelegate(this, &CChatMsgInfoViewAllItem::OnButtonNotify);
    FitHeight();
}

void CChatMsgInfoViewAllItem::SetText(LPCTSTR text) {
    CChatMsgInfoItemBase::SetText(text);
    if (button_) button_->SetText(text);
}

void CChatMsgInfoViewAllItem::FitHeight() {
    if (!button_) return SetFixedHeight(0);
    const RECT padding = button_->GetPadding();
    SetFixedHeight(button_->GetFixedHeight() + padding.top + padding.bottom);
}

void CChatMsgInfoViewAllItem::FocusItem(bool movingDown) {
    (void)movingDown;
    Select(true);
    if (button_) button_->SetFocus();
}

bool CChatMsgInfoViewAllItem::IsItemFocused() const { return button_ && button_->IsFocused(); }

DuiLib::CDuiString CChatMsgInfoViewAllItem::GetAccDisplayName() {
    return button_ && button_->IsVisible() ? button_->GetText() : DuiLib::CDuiString();
}

bool CChatMsgInfoViewAllItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg) return true;
    if (msg->sType == DUI_MSGTYPE_CLICK && viewAllSink)
        viewAllSink->OnViewAllClicked(GetSection());
    else if (msg->sType == DUI_MSGTYPE_SETFOCUS)
        ScrollIntoView();
    return true;
}

void CChatMsgInfoViewAllItem::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_KEYDOWN && ForwardKey(accSink, event)) return;
    CChatMsgInfoItemBase::DoEvent(event);
}

// Empty description.

CChatMsgInfoEmptyDescriptionItem::CChatMsgInfoEmptyDescriptionItem(DuiLib::CPaintManagerUI* manager,
                                                                   DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {
    BuildLayout(kEmptyLayout);
    label_ = dynamic_cast<DuiLib::CLabelUI*>(FindPart(L"label_empty_description"));
}

CChatMsgInfoEmptyDescriptionItem::~CChatMsgInfoEmptyDescriptionItem() {
    if (label_ && initialised_) label_->OnSize -= DuiLib::MakeDelegate(this, &CChatMsgInfoEmptyDescriptionItem::OnLabelSize);
}

void CChatMsgInfoEmptyDescriptionItem::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    if (initialised_) return;
    initialised_ = true;
    if (label_) label_->OnSize += DuiLib::MakeDelegate(this, &CChatMsgInfoEmptyDescriptionItem::OnLabelSize);
}

void CChatMsgInfoEmptyDescriptionItem::SetText(LPCTSTR text) {
    CChatMsgInfoItemBase::SetText(text);
    if (label_) label_->SetText(text);
    // A new text in a label of the same size brings no size event.
    FitHeight();
}

bool CChatMsgInfoEmptyDescriptionItem::OnLabelSize(void*) {
    FitHeight();
    return true;
}

void CChatMsgInfoEmptyDescriptionItem::FitHeight() {
    if (!label_ || !GetManager()) return;
    const RECT row = GetPos();
    const int width = row.right - row.left - Scale(32);
    if (width <= 0) return;
    const int height = Unscale(label_->GetFitContentSize(width).cy);
    if (height == label_->GetFixedHeight() && height == GetFixedHeight()) return;
    label_->SetFixedHeight(height);
    SetFixedHeight(height);
}

void CChatMsgInfoEmptyDescriptionItem::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_KEYDOWN && ForwardKey(accSink, event)) return;
    CChatMsgInfoItemBase::DoEvent(event);
}

// Loading.

CChatMsgInfoLoadingItem::CChatMsgInfoLoadingItem(DuiLib::CPaintManagerUI* manager,
                                                 DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {
    BuildLayout(kLoadingLayout);
    icon_ = FindPart(L"icon_loading");
    FitHeight();
}

void CChatMsgInfoLoadingItem::FitHeight() {
    if (!icon_) return;
    const RECT padding = icon_->GetPadding();
    SetFixedHeight(icon_->GetFixedWidth() + padding.top + padding.bottom);
}

// Bottom line.

CChatMsgInfoBottomLineItem::CChatMsgInfoBottomLineItem(DuiLib::CPaintManagerUI* manager,
                                                       DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {
    BuildLayout(kBottomLineLayout);
    line_ = FindPart(L"ctrl_bottom_line");
    // No stop for the keyboard: the list's own arrow keys pass over it as
    // the panel's walk does.
    SetEnabled(false);
}

void CChatMsgInfoBottomLineItem::FitHeight() {
    if (!line_) return;
    const int top = BottomLineTopPadding(GetSection());
    if (top >= 0) line_->SetPadding(RECT{0, top, 0, 12});
    const RECT padding = line_->GetPadding();
    SetFixedHeight(line_->GetFixedHeight() + padding.top + padding.bottom);
}
