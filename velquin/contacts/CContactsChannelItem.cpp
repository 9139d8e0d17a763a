#include "contacts/CContactsChannelItem.h"

#include <new>

#include "contacts/CContactsChannelDataSource.h"
#include "contacts/CContactsChannelEventHandler.h"
#include "contacts/ContactsRowLayout.h"
#include "controls/ButtonImages.h"
#include "controls/CNewAvatarUI.h"
#include "controls/ControlUtils.h"
#include "strings/ResourceStrings.h"
#include "utils/EllipsisTooltip.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

constexpr wchar_t kChannelSelectedBk[] = L"res='BTN_BLUE_32.SVG' restype='QPIMGRES' corner='12,12,12,12'";
constexpr wchar_t kHoverBk[] = L"res='LIST_ITEM_HOVER.SVG' restype='QPIMGRES' corner='12,12,12,12'";


bool HighContrast(DuiLib::CPaintManagerUI* manager) { return manager && manager->IsHighContrast(); }

}  // namespace

CContactsChannelItem::CContactsChannelItem(DuiLib::CPaintManagerUI* manager, CContactsChannelEventHandler* handler,
                                           CContactsChannelDataSource* source)
    : handler_(handler), source_(source) {
    SetFixedHeight(kHeight);
    static DuiLib::CDialogBuilder layout;
    DuiLib::CControlUI* root = layout.GetMarkup()->IsValid()
                                   ? layout.Create(this, manager)
                                   : layout.Create(static_cast<UINT_PTR>(kLayout), L"xml", this, manager);
    container_ = dynamic_cast<DuiLib::CHorizontalLayoutUI*>(root);
    if (root) Add(root);
    if (!container_) return;
    avatar_ = dynamic_cast<CNewAvatarUI*>(FindNamedInRow(container_, L"avatar"));
    name_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(container_, L"lb_name"));
    publicSign_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(container_, L"lb_public_sign"));
    chat_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamedInRow(container_, L"btn_chat"));
    meet_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamedInRow(container_, L"btn_video"));
    more_ = dynamic_cast<DuiLib::CButtonUI*>(FindNamedInRow(container_, L"btn_more"));
    count_ = dynamic_cast<DuiLib::CLabelUI*>(FindNamedInRow(container_, L"lb_count"));
    if (publicSign_) {
        publicSign_->SetText(LoadResString(10504).GetString());
        publicSign_->SetVisible(false);
    }
    const struct {
        DuiLib::CButtonUI* button;
        int tooltip;
    } tips[] = {{chat_, 20101}, {meet_, 6165}, {more_, 6010}};
    for (const auto& tip : tips) {
        if (!tip.button) continue;
        tip.button->SetToolTip(LoadResString(tip.tooltip).GetString());
        tip.button->OnNotify += DuiLib::MakeDelegate(this, &CContactsChannelItem::OnButtonNotify);
    }
    if (avatar_) avatar_->SetEnabled(false);
    container_->OnSize += DuiLib::MakeDelegate(this, &CContactsChannelItem::OnContainerSize);
    RedrawButtons(false);
}

CContactsChannelItem::~CContactsChannelItem() {
    for (DuiLib::CButtonUI* button : {chat_, meet_, more_})
        if (button) button->OnNotify -= DuiLib::MakeDelegate(this, &CContactsChannelItem::OnButtonNotify);
    if (container_) container_->OnSize -= DuiLib::MakeDelegate(this, &CContactsChannelItem::OnContainerSize);
}

DuiLib::CControlUI* CContactsChannelItem::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"NewAvatarUI") == 0) return new (std::nothrow) CNewAvatarUI();
    return nullptr;
}

void CContactsChannelItem::RedrawButtons(bool selectedVariant) {
    const bool video = source_ ? source_->GetMeetingStartOption() != 0 : meetWithVideo_;
    SetContactActionButtonImages(selectedVariant, chat_, 0, true);
    SetContactActionButtonImages(selectedVariant, meet_, 2, video);
    SetContactActionButtonImages(selectedVariant, more_, 4, true);
}

void CContactsChannelItem::SetSelectedLook(bool on) {
    RedrawButtons(on);
    if (container_) container_->SetBkImage(on ? kChannelSelectedBk : L"");
    for (DuiLib::CLabelUI* label : {name_, publicSign_, count_}) {
        if (!label) continue;
        label->SetTextColor(on ? kContactsTextWhite : kContactsTextDark);
        label->SetFont(on ? 3 : 2);
    }
    SetGroupIconLook(on);
    if (e2e_) SetAvatarPresence(7, on);
    FitPublicSign();
    Invalidate();
}

void CContactsChannelItem::SetHoverLook(bool on) {
    hoverLook_ = on;
    if (HighContrast(GetManager())) RedrawButtons(IsSelected() || on);
    if (!IsSelected() && container_) container_->SetBkImage(on ? kHoverBk : L"");
    if (name_) ApplyEllipsisTooltip(name_);
    Invalidate();
}

void CContactsChannelItem::SetName(const Text& name, bool isPublic) {
    if (name_) {
        name_->SetText(name.GetString());
        ApplyEllipsisTooltip(name_);
    }
    if (publicSign_) publicSign_->SetVisible(isPublic);
    FitPublicSign();
    FitName();
}

Text CContactsChannelItem::GetChannelName() const { return name_ ? Text(name_->GetText().GetData()) : Text(); }

void CContactsChannelItem::SetMemberCount(int count) {
    if (!count_) return;
    Text text;
    text.Format(L"%d", count);
    count_->SetText(text.GetString());
}

Text CContactsChannelItem::GetMemberCountText() const { return count_ ? Text(count_->GetText().GetData()) : Text(); }

void CContactsChannelItem::SetGroupIconLook(bool selected) {
    if (avatar_) avatar_->SetSmallGroupIcon(selected, false);
}

void CContactsChannelItem::ClearAvatar() {
    if (!avatar_) return;
    avatar_->Reset();
    avatar_->SetSmallGroupIcon(IsSelected(), false);
}

void CContactsChannelItem::SetAvatarPresence(int state, bool hovered) {
    if (avatar_) avatar_->SetPresence(state, IsSelected() || (hovered && HighContrast(GetManager())), false, false);
}

void CContactsChannelItem::SetChatButton(bool visible, bool enabled) {
    if (!chat_) return;
    chat_->SetVisible(visible);
    chat_->SetEnabled(enabled);
}

void CContactsChannelItem::SetMeetButton(bool visible, bool enabled, bool withVideo) {
    if (!meet_) return;
    meetWithVideo_ = withVideo;
    meet_->SetVisible(visible);
    meet_->SetEnabled(enabled);
    const bool selectedVariant = IsSelected() || (hoverLook_ && HighContrast(GetManager()));
    SetContactActionButtonImages(selectedVariant, meet_, 2, withVideo);
}

void CContactsChannelItem::SetMeetTooltip(const Text& text) {
    if (meet_) meet_->SetToolTip(text.GetString());
}

void CContactsChannelItem::SetMoreButton(bool visible) {
    if (!more_) return;
    more_->SetVisible(visible);
    more_->SetEnabled(true);
}

// The sign is as wide as its text in its font, with its text padding.
void CContactsChannelItem::FitPublicSign() {
    if (!publicSign_) return;
    const int width = MeasureLabelTextWidth(publicSign_->GetText().GetData(), publicSign_, false);
    if (width > 0) publicSign_->SetFixedWidth(width, false);
}

bool CContactsChannelItem::OnContainerSize(void*) {
    FitName();
    return true;
}

void CContactsChannelItem::FitName() {
    if (!container_ || !name_) return;
    const RECT pos = container_->GetPos();
    const RECT inset = container_->GetInset(true);
    int room = pos.right - pos.left - inset.left - inset.right - OuterControlWidth(avatar_);
    for (DuiLib::CControlUI* other : {static_cast<DuiLib::CControlUI*>(publicSign_), static_cast<DuiLib::CControlUI*>(chat_),
                                      static_cast<DuiLib::CControlUI*>(meet_), static_cast<DuiLib::CControlUI*>(more_),
                                      static_cast<DuiLib::CControlUI*>(count_)})
        room -= OuterControlWidth(other);
    const RECT padding = name_->GetPadding(true);
    room -= padding.left + padding.right;
    if (room < 0) room = 0;
    name_->SetMaxWidth(room, false);
    const Text text = name_->GetText().GetData();
    name_->SetToolTip(room < MeasureLabelTextWidth(text, name_, false) ? text.GetString() : L"");
}

bool CContactsChannelItem::InsideContainer(POINT point) const {
    if (!container_) return false;
    RECT area = container_->GetPos();
    const RECT padding = container_->GetPadding(true);
    area.left += padding.left;
    area.right -= padding.right;
    return ::PtInRect(&area, point) != FALSE;
}

void CContactsChannelItem::DoEvent(DuiLib::TEventUI& event) {
    if (!handler_) return;
    const bool press = event.Type == DuiLib::UIEVENT_BUTTONDOWN || event.Type == DuiLib::UIEVENT_BUTTONUP ||
                       event.Type == DuiLib::UIEVENT_MOUSEENTER;
    if (press && !InsideContainer(event.ptMouse)) return;
    std::weak_ptr<int> alive = GetLifeToken();
    // Shift+F10 on the focused, selected row: its menu from the keyboard.
    if (event.Type == DuiLib::UIEVENT_SYSKEY) {
        if (event.chKey == VK_F10 && ::GetKeyState(VK_SHIFT) < 0 && IsSelected() && !channelId_.IsEmpty()) {
            handler_->OnChannelMenu(GetIndex(), channelId_, 1, 0);
            return;
        }
    } else if (event.Type == DuiLib::UIEVENT_DBLCLICK) {
        handler_->OnChannelChat(GetIndex());
        return;
    }
    // A right click selects the row; its menu opens once, on the context-menu
    // event that follows the button's release.
    if (event.Type == DuiLib::UIEVENT_RBUTTONDOWN || event.Type == DuiLib::UIEVENT_CONTEXTMENU) {
        if (auto* owner = GetOwner()) owner->SelectItem(GetIndex(), true, true);
        if (alive.expired()) return;
        if (event.Type == DuiLib::UIEVENT_CONTEXTMENU) handler_->OnChannelMenu(GetIndex(), channelId_, 0, 1);
        return;
    }
    CCustomizeHoverListContainerElementUI::DoEvent(event);
}

bool CContactsChannelItem::Select(bool select, bool triggerEvent) {
    const bool was = IsSelected();
    const bool done = CCustomizeHoverListContainerElementUI::Select(select, triggerEvent);
    if (handler_ && was != IsSelected()) handler_->OnItemSelect(GetIndex(), IsSelected());
    return done;
}

void CContactsChannelItem::HoverItem(bool hover) {
    const bool was = IsHot();
    CCustomizeHoverListContainerElementUI::HoverItem(hover);
    if (handler_ && was != hover) handler_->OnItemHover(GetIndex(), hover);
}

bool CContactsChannelItem::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !handler_ || msg->sType != DUI_MSGTYPE_CLICK) return true;
    const int index = GetIndex();
    if (msg->pSender == chat_) handler_->OnChannelChat(index);
    else if (msg->pSender == meet_) handler_->OnChannelMeet(index, source_ ? source_->GetMeetingStartOption() : 1);
    else if (msg->pSender == more_) handler_->OnChannelMenu(index, channelId_, 0, 0);
    return true;
}

Text CContactsChannelItem::GetAccessibilityText() const {
    Text text = accPrefix_ + L" " + GetChannelName();
    if (publicSign_ && publicSign_->IsVisible()) text += Text(L" ") + publicSign_->GetText().GetData();
    if (count_) {
        const int count = _wtoi(count_->GetText().GetData());
        if (count == 1) {
            text += L" " + LoadResString(33182);
        } else if (count > 1) {
            Text members;
            members.Format(LoadResString(33183).GetString(), count);
            text += L" " + members;
        }
    }
    return text;
}

DuiLib::CDuiString CContactsChannelItem::GetAccDisplayName() { return DuiLib::CDuiString(GetAccessibilityText().c_str()); }

LPVOID CContactsChannelItem::GetInterface(LPCTSTR name) {
    if (name && wcscmp(name, L"AccListItemContainer") == 0) return static_cast<DuiLib::IAccListItemContainerImpl*>(this);
    return CCustomizeHoverListContainerElementUI::GetInterface(name);
}
