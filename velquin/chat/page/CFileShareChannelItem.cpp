#include "chat/page/CFileShareChannelItem.h"

#include "controls/AccessibilityNames.h"
#include "utils/EllipsisTooltip.h"

namespace {

constexpr DWORD kHighlightedName = 0xFFFFFFFF;

}  // namespace

CFileShareChannelItem::CFileShareChannelItem(DuiLib::CPaintManagerUI* manager) {
    SetFixedHeight(kHeight);
    if (!manager) return;
    DuiLib::CDialogBuilder builder;
    if (DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", nullptr, manager)) Add(root);
}

void CFileShareChannelItem::DoInit() {
    CListContainerElementUI::DoInit();
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!manager) return;
    nameLabel_ = dynamic_cast<DuiLib::CLabelUI*>(manager->FindSubControlByName(this, L"lb_name"));
    removeButton_ = dynamic_cast<DuiLib::CButtonUI*>(manager->FindSubControlByName(this, L"bn_remove"));
    if (nameLabel_) {
        nameColor_ = nameLabel_->GetTextColor();
        nameLabel_->SetText(name_.GetString());
    }
    if (removeButton_) {
        SetAccPrefixName(removeButton_, name_);
        removeButton_->SetVisible(removable_);
    }
}

void CFileShareChannelItem::SetName(const WideText& name) {
    name_ = name;
    if (nameLabel_) nameLabel_->SetText(name.GetString());
    if (removeButton_) SetAccPrefixName(removeButton_, name);
}

void CFileShareChannelItem::SetRemovable(bool removable) {
    removable_ = removable;
    if (removeButton_) removeButton_->SetVisible(removable);
}

void CFileShareChannelItem::SetColorBit(uint32_t bit, bool on) {
    colorState_ = on ? (colorState_ | bit) : (colorState_ & ~bit);
    if (nameLabel_) nameLabel_->SetTextColor(colorState_ ? kHighlightedName : nameColor_);
}

void CFileShareChannelItem::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type == DuiLib::UIEVENT_MOUSEENTER) SetColorBit(kHovered, true);
    else if (event.Type == DuiLib::UIEVENT_MOUSELEAVE) SetColorBit(kHovered, false);
    CListContainerElementUI::DoEvent(event);
}

void CFileShareChannelItem::SetPos(RECT rc, bool bNeedInvalidate) {
    CListContainerElementUI::SetPos(rc, bNeedInvalidate);
    UpdateNameTooltip();
}

void CFileShareChannelItem::UpdateNameTooltip() {
    // A name the label cuts short (it needs room for the "..." too) is
    // shown whole as the tooltip.
    ApplyEllipsisTooltip(nameLabel_, true);
}
