#include "contacts/CContactsCategoryItem.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>

#include "contacts/CContactsDirectoryEventHandler.h"
#include "contacts/ContactsRowLook.h"
#include "controls/AccessibilityNames.h"
#include "controls/ButtonImages.h"
#include "controls/ControlUtils.h"
#include "strings/ResourceStrings.h"

namespace {


const wchar_t* ArrowImage(bool selected, bool expanded) {
    if (selected)
        return expanded ? L"res='ICON_EXPANDS_PRESS.SVG' restype='QPIMGRES' dest='4,4,20,20' highcontrast_coloradaptive='true'"
                        : L"res='ICON_UNEXPANDS_PRESS.SVG' restype='QPIMGRES' dest='4,4,20,20' highcontrast_coloradaptive='true'";
    return expanded ? L"res='ICON_EXPANDS.SVG' restype='QPIMGRES' dest='4,4,20,20' highcontrast_coloradaptive='true'"
                    : L"res='ICON_UNEXPANDS.SVG' restype='QPIMGRES' dest='4,4,20,20' highcontrast_coloradaptive='true'";
}

// The number a badge text reads, -1 when it is not a number.
int BadgeNumber(const Cmm::CStringT<wchar_t>& text) {
    if (text.IsEmpty()) return -1;
    int n = 0;
    for (const wchar_t* c = text.c_str(); *c; ++c) {
        if (!std::iswdigit(*c)) return -1;
        n = std::min(n * 10 + (*c - L'0'), 1000000);
    }
    return n;
}

int FixedIfVisible(DuiLib::CControlUI* control) {
    return control && control->IsVisible() ? control->GetFixedWidth(true) : 0;
}

}  // namespace

CContactsCategoryItem::CContactsCategoryItem(DuiLib::CPaintManagerUI* manager, CContactsDirectoryEventHandler* handler)
    : CContactsItemBase(kContactsItemCategory), handler_(handler) {
    SetFixedHeight(kHeight);
    static DuiLib::CDialogBuilder layout;
    BuildRowLayout(layout, kLayout, nullptr, manager, this);
    FindControls();
    if (options_) {
        options_->SetVisible(false);
        SetContactActionButtonImages(false, options_, contactsrow::kMoreButton, false);
        SetAccDisplayName(options_, LoadResString(33211));
    }
}

CContactsCategoryItem::~CContactsCategoryItem() { Hook(false); }

void CContactsCategoryItem::FindControls() {
    FindRowControl(this, name_, L"lb_group_name");
    FindRowControl(this, count_, L"lb_buddy_count");
    FindRowControl(this, inner_, L"hor_container");
    FindRowControl(this, outer_, L"ver_container_outer");
    FindRowControl(this, unread_, L"lb_unread");
    FindRowControl(this, options_, L"btn_custom_group_opt");
}

void CContactsCategoryItem::DoInit() {
    CContactsItemBase::DoInit();
    FindControls();
    Hook(true);
}

void CContactsCategoryItem::Hook(bool on) {
    if (hooked_ == on) return;
    hooked_ = on;
    if (options_) {
        if (on) options_->OnNotify += DuiLib::MakeDelegate(this, &CContactsCategoryItem::OnControlNotify);
        else options_->OnNotify -= DuiLib::MakeDelegate(this, &CContactsCategoryItem::OnControlNotify);
    }
    if (name_) {
        if (on) name_->OnSize += DuiLib::MakeDelegate(this, &CContactsCategoryItem::OnNameSize);
        else name_->OnSize -= DuiLib::MakeDelegate(this, &CContactsCategoryItem::OnNameSize);
    }
}

void CContactsCategoryItem::SetText(const Text& name) {
    if (!name_) return;
    name_->SetText(name.c_str());
    FitName();
}

CContactsCategoryItem::Text CContactsCategoryItem::GetText() {
    return name_ ? Text(name_->GetText().GetData()) : Text();
}

void CContactsCategoryItem::SetMemberCount(int count) {
    memberCount_ = count;
    if (!count_) return;
    Text text;
    text.Format(L"%d", count);
    count_->SetText(text.c_str());
    FitName();
}

void CContactsCategoryItem::SetUnread(const Text& text, bool visible) {
    if (!unread_) return;
    unread_->SetText(text.c_str());
    unread_->SetVisible(visible);
    FitName();
}

CContactsCategoryItem::Text CContactsCategoryItem::GetUnreadText() const {
    return unread_ ? Text(unread_->GetText().GetData()) : Text();
}

void CContactsCategoryItem::SetExpanded(bool expanded) {
    expanded_ = expanded;
    RefreshLook();
}

void CContactsCategoryItem::ShowOptionsButton(bool show) {
    if (categoryKind_ != kCustomGroupKind || !options_) return;
    options_->SetVisible(show);
    if (count_) count_->SetVisible(!show);
    FitName();
}

void CContactsCategoryItem::RefreshLook() {
    const bool selected = IsSelected();
    if (count_) {
        count_->SetFont(selected ? 10 : 7);
        count_->SetTextColor(selected ? contactsrow::kWhite : contactsrow::kDarkText);
    }
    if (name_) {
        name_->SetTextColor(selected ? contactsrow::kWhite : contactsrow::kDarkText);
        name_->SetBkImage(ArrowImage(selected, expanded_));
    }
    if (outer_) outer_->SetBkColor(selected ? contactsrow::kSelectionBlue : (IsHot() ? contactsrow::kHoverGrey : contactsrow::kWhite));
}

void CContactsCategoryItem::SetSelectedLook(bool selected) {
    RefreshLook();
    SetContactActionButtonImages(selected, options_, contactsrow::kMoreButton, false);
}

void CContactsCategoryItem::Reset() {
    Hook(false);
    if (name_) name_->SetText(L"");
    SetMemberCount(0);
    expanded_ = false;
    id_ = Text();
    if (unread_) {
        unread_->SetVisible(false);
        unread_->SetText(L"");
    }
    CContactsItemBase::Select(false, false);
    CContactsItemBase::HoverItem(false);
    RefreshLook();
}

void CContactsCategoryItem::FitName() {
    if (!name_ || !inner_ || !unread_ || !count_ || !options_) return;
    const Text text = name_->GetText().GetData();
    const int needed = MeasureLabelTextWidth(text, name_, false);
    const RECT box = inner_->GetPos();
    const int free = (box.right - box.left) - FixedIfVisible(options_) - FixedIfVisible(count_) -
                     FixedIfVisible(unread_);
    if (box.right <= box.left) return;
    const int width = std::max(0, std::min(free, needed));
    if (name_->GetFixedWidth(true) != width) name_->SetFixedWidth(width, false);
    name_->SetToolTip(free < needed ? text.c_str() : L"");
}

bool CContactsCategoryItem::OnNameSize(void*) {
    FitName();
    return true;
}

// ---- events -----------------------------------------------------------------------------------

void CContactsCategoryItem::DoEvent(DuiLib::TEventUI& event) {
    if (event.Type > DuiLib::UIEVENT__MOUSEBEGIN && event.Type < DuiLib::UIEVENT__MOUSEEND && !handler_) return;
    const bool outside = !::PtInRect(&m_rcItem, event.ptMouse);
    if (outside && (event.Type == DuiLib::UIEVENT_BUTTONDOWN || event.Type == DuiLib::UIEVENT_BUTTONUP)) return;
    if (event.Type == DuiLib::UIEVENT_BUTTONUP && handler_) {
        // The toggle may rebuild the list and pool this row: stop then.
        std::weak_ptr<int> alive = GetLifeToken();
        const int index = ListIndex();
        handler_->OnCategoryToggle(index, categoryKind_, id_);
        if (alive.expired() || !IsInList()) return;
    }
    CContactsItemBase::DoEvent(event);
}

bool CContactsCategoryItem::OnControlNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg && msg->sType == DUI_MSGTYPE_CLICK && msg->pSender == options_ && handler_)
        handler_->OnCategoryOptions(ListIndex(), id_);
    return true;
}

bool CContactsCategoryItem::Select(bool select, bool triggerEvent) {
    const bool was = IsSelected();
    const bool result = CContactsItemBase::Select(select, triggerEvent);
    if (handler_ && was != IsSelected()) handler_->OnItemSelect(ListIndex(), IsSelected());
    return result;
}

void CContactsCategoryItem::HoverItem(bool hover) {
    const bool was = IsHot();
    CContactsItemBase::HoverItem(hover);
    if (was == IsHot()) return;
    if (DuiLib::CHighContrastStateProvider::IsHighContrastOn())
        SetContactActionButtonImages(IsSelected() || IsHot(), options_, contactsrow::kMoreButton, false);
    RefreshLook();
    if (handler_) handler_->OnItemHover(ListIndex(), IsHot());
}

CContactsCategoryItem::Text CContactsCategoryItem::BuildAccText() {
    Text text = GetText();
    const int unread = unread_ && unread_->IsVisible() ? BadgeNumber(GetUnreadText()) : -1;
    if (unread == 1) {
        text += L", ";
        text += LoadResString(64035);
    } else if (unread > 1) {
        Text part;
        part.Format(LoadResString(64034).c_str(), std::min(unread, 99));
        text += L", ";
        text += part;
    }
    text += L", ";
    if (memberCount_ == 1) {
        text += LoadResString(33182);
    } else if (memberCount_ > 1) {
        Text part;
        part.Format(LoadResString(33183).c_str(), memberCount_);
        text += part;
    }
    return text;
}
