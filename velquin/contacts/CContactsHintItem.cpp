#include "contacts/CContactsHintItem.h"

#include "contacts/CContactsDirectoryEventHandler.h"
#include "contacts/ContactsRowLook.h"
#include "managers/IPTUIContactsManager.h"
#include "registry/PTUIAccessors.h"
#include "utils/EllipsisTooltip.h"


CContactsHintItem::CContactsHintItem(DuiLib::CPaintManagerUI* manager, CContactsDirectoryEventHandler* handler)
    : CContactsItemBase(kContactsItemHint), handler_(handler) {
    SetFixedHeight(kHeight);
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, nullptr, manager, this);
    FindRowControl(this, inner_, L"hor_container");
    FindRowControl(this, hint_, L"lb_hint");
    FindRowControl(this, link_, L"connect_link");
}

void CContactsHintItem::DoInit() {
    CContactsItemBase::DoInit();
    if (hooked_) return;
    hooked_ = true;
    if (link_) link_->OnNotify += DuiLib::MakeDelegate(this, &CContactsHintItem::OnLinkNotify);
    for (DuiLib::CLabelUI* label : {hint_, link_})
        if (label) label->OnSize += DuiLib::MakeDelegate(this, &CContactsHintItem::OnResize);
}

void CContactsHintItem::SetHint(const Text& text, bool link) {
    text_ = text;
    if (hint_) {
        hint_->SetText(text.c_str());
        hint_->SetVisible(!link);
    }
    if (link_) {
        Text markup;
        markup.Format(L"{f 2}{a}%s{/a}{/f}", text.c_str());
        link_->SetText(markup.c_str());
        link_->SetVisible(link);
    }
    RefreshTooltip();
}

CContactsHintItem::Text CContactsHintItem::GetHint(bool link) {
    DuiLib::CLabelUI* label = link ? link_ : hint_;
    return label ? Text(label->GetText().GetData()) : Text();
}

bool CContactsHintItem::IsLinkShown() const { return link_ && link_->IsVisible(); }

void CContactsHintItem::RefreshTooltip() {
    if (!hint_) return;
    // While the link shows, the hint label (hidden) measures the text the
    // link shows: a cut link then tells its whole text.
    if (IsLinkShown()) ApplyEllipsisTooltipWithText(text_, hint_);
    else ApplyEllipsisTooltip(hint_);
}

bool CContactsHintItem::OnResize(void*) {
    RefreshTooltip();
    return true;
}

bool CContactsHintItem::OnLinkNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != DUI_MSGTYPE_LINK) return true;
    // Connecting is the contacts manager's: it opens the host's address
    // through the one opener.
    if (IPTUIContactsManager* contacts = GetContactsUIManager()) contacts->ConnectContacts();
    return true;
}

void CContactsHintItem::PaintLinkBack() {
    if (!inner_ || !IsLinkShown()) return;
    inner_->SetBkColor(IsSelected() || IsHot() ? contactsrow::kHoverGrey : contactsrow::kWhite);
}

void CContactsHintItem::SetSelectedLook(bool) { PaintLinkBack(); }
void CContactsHintItem::SetHoverLook(bool) { PaintLinkBack(); }

bool CContactsHintItem::Select(bool select, bool triggerEvent) {
    const bool result = CContactsItemBase::Select(select, triggerEvent);
    PaintLinkBack();
    return result;
}

void CContactsHintItem::HoverItem(bool hover) {
    CContactsItemBase::HoverItem(hover);
    PaintLinkBack();
}

CContactsHintItem::Text CContactsHintItem::BuildAccText() { return IsLinkShown() ? text_ : GetHint(false); }
