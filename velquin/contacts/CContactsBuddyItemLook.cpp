// The contact row's looks (selected, hovered, the status label), its reset
// for the pool and the widths of its name and signature.
#include "contacts/CContactsBuddyItem.h"
#include "contacts/ContactsRowLayout.h"

#include <algorithm>

#include "contacts/ContactsRowLook.h"
#include "controls/ButtonImages.h"
#include "controls/CNewAvatarUI.h"
#include "controls/ControlUtils.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

namespace {

const wchar_t kSelectedBack[] = L"res='LIST_ITEM_SELECTED.SVG' restype='QPIMGRES' corner='12,12,12,12'";
const wchar_t kLightSelectedBack[] = L"res='LIST_ITEM_LIGHT_SELECTED.SVG' restype='QPIMGRES' corner='12,12,12,12'";
const wchar_t kHoverBack[] = L"res='LIST_ITEM_HOVER.SVG' restype='QPIMGRES' corner='12,12,12,12'";
const wchar_t kExternalHover[] = L"res='external_indicator_hover.svg' restype='QPIMGRES' corner='3,3,3,3' ";
const wchar_t kExternal[] = L"res='external_indicator.svg' restype='QPIMGRES' corner='3,3,3,3' ";


}  // namespace

void CContactsBuddyItem::ApplyStatusLook() {
    if (!EnsureStatusLabel()) return;
    status_->SetFont(selectedLook_ ? 3 : 2);
    if (statusRed_) {
        status_->SetText(LoadResString(11005).c_str());
        status_->SetTextColor(selectedLook_ ? contactsrow::kSelectedRed : contactsrow::kRed);
    } else {
        status_->SetTextColor(contactsrow::kDarkText);
    }
    status_->SetVisible(statusRed_ || requestMode_ == kSentRequest);
}

void CContactsBuddyItem::ApplyButtonImages() {
    const bool selected =
        selectedLook_ || (DuiLib::CHighContrastStateProvider::IsHighContrastOn() && IsHot());
    const struct {
        DuiLib::CButtonUI* button;
        int kind;
    } buttons[] = {{chat_, 0}, {session_, 1}, {meet_, 2}, {phone_, 3}, {more_, 4}};
    for (const auto& b : buttons) SetContactActionButtonImages(selected, b.button, b.kind, meetWithVideo_);
}

void CContactsBuddyItem::SetSelectedLook(bool selected) {
    selectedLook_ = selected;
    ApplyButtonImages();
    const bool request = requestMode_ == kSentRequest || requestMode_ == kReceivedRequest;
    if (selected && !request) {
        if (inner_) inner_->SetBkImage(kSelectedBack);
        if (external_) external_->SetBkImage(kExternalHover);
        if (name_) {
            name_->SetTextColor(contactsrow::kWhite);
            name_->SetFont(3);
        }
        if (signature_) signature_->SetTextColor(contactsrow::kWhite);
    } else if (selected) {
        if (inner_) inner_->SetBkImage(kLightSelectedBack);
        if (external_) external_->SetBkImage(kExternal);
        if (name_) {
            name_->SetTextColor(contactsrow::kDarkText);
            name_->SetFont(2);
        }
        if (signature_) signature_->SetTextColor(contactsrow::kDarkText);
    } else {
        if (inner_) inner_->SetBkImage(L"");
        if (name_) {
            name_->SetTextColor(contactsrow::kDarkText);
            name_->SetFont(2);
        }
        if (signature_) signature_->SetTextColor(contactsrow::kGreyText);
        if (external_) external_->SetBkImage(kExternal);
    }
    if (status_) {
        status_->SetFont(selected ? 3 : 2);
        if (statusRed_) status_->SetTextColor(selected ? contactsrow::kSelectedRed : (request ? contactsrow::kDarkText : contactsrow::kRed));
    }
    ApplyPresenceBadge();
    Relayout();
}

void CContactsBuddyItem::SetHoverLook(bool hovered) {
    if (DuiLib::CHighContrastStateProvider::IsHighContrastOn()) ApplyButtonImages();
    Relayout();
    if (!selectedLook_ && inner_) inner_->SetBkImage(hovered ? kHoverBack : L"");
    ApplyEllipsisTooltip(name_);
    ApplyEllipsisTooltip(signature_);
}

void CContactsBuddyItem::Reset() {
    if (status_) {
        status_->SetVisible(false);
        status_->SetFixedWidth(0);
    }
    statusRed_ = false;
    if (name_) name_->SetText(L"");
    if (signature_) signature_->SetText(L"");
    if (avatar_) {
        avatar_->SetImagePath(Text());
        avatar_->SetPresence(-1, false, false, false);
    }
    presence_ = -1;
    id_ = Text();
    groupId_ = Text();
    SetSelectedLook(false);
    requestMode_ = kOrdinary;
    if (requestBar_) requestBar_->SetVisible(false);
    for (DuiLib::CButtonUI* button : {chat_, meet_, session_, phone_, more_})
        if (button) button->SetVisible(false);
    sessionFolded_ = false;
    ShowRequestButtons(false);
    CContactsItemBase::Select(false, false);
    CContactsItemBase::HoverItem(false);
}

void CContactsBuddyItem::Relayout() {
    if (!inner_ || !inner_->IsVisible() || !nameColumn_ || !nameLine_) return;
    const RECT box = inner_->GetPos();
    const RECT inset = inner_->GetInset(true);
    const int width = box.right - box.left - inset.left - inset.right;
    if (width <= 0) return;
    const int avatar = OuterControlWidth(avatar_);
    const int status = OuterControlWidth(status_);
    int buttons = OuterControlWidth(bell_);
    for (DuiLib::CButtonUI* button : {chat_, meet_, session_, phone_, more_}) buttons += OuterControlWidth(button);
    const int request = OuterControlWidth(requestBar_);
    if ((request > 0 || buttons > 0) && !spacer_) {
        spacer_ = new DuiLib::CControlUI();
        spacer_->SetAttribute(L"highcontrast_narrowseparate", L"false");
        inner_->AddAt(spacer_, inner_->GetItemIndex(nameColumn_) + 1);
    }
    const int external = OuterControlWidth(external_);
    const int nameNeed = (name_ ? OuterControlWidth(name_) : 0) + external;
    const int signatureNeed = signature_ && signature_->IsVisible() ? OuterControlWidth(signature_) : 0;
    const int need = std::max(status + nameNeed, signatureNeed);
    const int free = width - request - buttons - avatar;
    if (free < need) {
        if (name_) {
            const RECT padding = name_->GetPadding(true);
            name_->SetMaxWidth(std::max<int>(0, free - padding.left - padding.right - status), false);
        }
        if (signature_) {
            const RECT padding = signature_->GetPadding(true);
            signature_->SetMaxWidth(std::max<int>(0, free - padding.left - padding.right), false);
        }
        if (spacer_) {
            spacer_->SetVisible(false);
            spacer_->SetFixedWidth(0);
        }
        return;
    }
    if (spacer_) {
        spacer_->SetVisible(free - need > 0);
        spacer_->SetFixedWidth(std::max(0, free - need), false);
    }
    if (name_) name_->SetMaxWidth(9999);
    if (signature_) signature_->SetMaxWidth(9999);
}
