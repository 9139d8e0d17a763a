// The member row: building, the setters its creators call and its look.
#include "chat/conversation/info/CChatMsgInfoGroupMemberItem.h"

#include <algorithm>
#include <cwchar>

#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "controls/AccessibilityNames.h"
#include "controls/ButtonImages.h"
#include "controls/CNewAvatarUI.h"
#include "controls/ControlUtils.h"
#include "menus/CMeetingOptionDataModel.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr DWORD kNameBlue = 0xFF0E71EB;
constexpr DWORD kNameNormal = 0xFF232333;
constexpr DWORD kNameInactive = 0xFF747487;
constexpr DWORD kWhite = 0xFFFFFFFF;
constexpr DWORD kFocusFrame = 0xFF333333;
constexpr int kPresenceShownState = 8;
const wchar_t kHotBackground[] = L"res='BTN_BLUE_24.SVG' restype='QPIMGRES' corner='8,8,8,8' ";

void SetSize(DuiLib::CControlUI* control, int cx, int cy) {
    if (!control) return;
    control->SetFixedWidth(cx);
    control->SetFixedHeight(cy);
}

}  // namespace

CChatMsgInfoGroupMemberItem::CChatMsgInfoGroupMemberItem(DuiLib::CPaintManagerUI* manager,
                                                         DuiLib::IDialogBuilderCallback* callback)
    : CChatMsgInfoItemBase(manager, callback) {}

CChatMsgInfoGroupMemberItem::~CChatMsgInfoGroupMemberItem() { HookEvents(false); }

void CChatMsgInfoGroupMemberItem::DoInit() {
    CChatMsgInfoItemBase::DoInit();
    inited_ = true;
    if (built_) HookEvents(true);
    // The buttons' tooltips follow when the buttons first show: most rows
    // of a long list never show them.
}

void CChatMsgInfoGroupMemberItem::EnsureControls() {
    if (built_) return;
    BuildControls();
    if (built_ && (m_rcItem.right > m_rcItem.left || m_rcItem.bottom > m_rcItem.top)) SetPos(m_rcItem, false);
}

void CChatMsgInfoGroupMemberItem::SetPos(RECT rc, bool bNeedInvalidate) {
    if (!built_ && IsRowNearListView(this, rc)) BuildControls();
    CChatMsgInfoItemBase::SetPos(rc, bNeedInvalidate);
}

void CChatMsgInfoGroupMemberItem::Move(SIZE szOffset, bool bNeedInvalidate) {
    CChatMsgInfoItemBase::Move(szOffset, bNeedInvalidate);
    if (!built_ && IsRowNearListView(this, m_rcItem)) EnsureControls();
}

void CChatMsgInfoGroupMemberItem::BuildControls() {
    DuiLib::CPaintManagerUI* manager = GetManager() ? GetManager() : BuilderManager();
    if (built_ || !manager) return;
    built_ = true;
    // The layout is read and parsed once, then every row is built from the
    // parsed markup.
    static DuiLib::CDialogBuilder layout;
    if (layout.GetMarkup()->IsValid())
        layout.Create(BuilderCallback(), manager, this);
    else
        layout.Create(static_cast<UINT_PTR>(kLayout), L"xml", BuilderCallback(), manager, this);
    FindControls();
    if (styleApplied_) ApplyStyle();
    if (name_) name_->SetText(displayName_.GetString());
    ApplySecondLine();
    ApplyAvatar();
    if (avatar_ && !avatarEnabled_) avatar_->SetEnabled(false);
    if (avatar_ && highlighted_) avatar_->SetVisible(false);
    ApplyPresence();
    ApplyTag();
    ApplyPaintState();
    if (!actionEnabled_) UpdateActionButtonsVisibility(false);
    if (inited_) HookEvents(true);
    if (IsSelected() && IsEnabled()) {
        RefreshSelectedState();
        SetButtonsFocusFrame(true);
    }
    // ApplyStyle did these; the name is fitted when the row is laid out.
    if (!styleApplied_) {
        UpdateAlertBell();
        UpdateExternalIndicator();
    }
}

void CChatMsgInfoGroupMemberItem::FindControls() {
    DuiLib::CPaintManagerUI* manager = GetManager() ? GetManager() : BuilderManager();
    if (name_ || !manager) return;  // found once
    // One walk over the row's controls finds them all: member lists build
    // rows by the thousand, and a search per name walks the row each time.
    struct Part {
        const wchar_t* name;
        DuiLib::CControlUI* control;
    } parts[] = {{L"layout_item_frame", nullptr},
                 {L"layout_item_body", nullptr},
                 {L"avatar_group_member", nullptr},
                 {L"layout_item_info", nullptr},
                 {L"label_member_name", nullptr},
                 {L"icon_external", nullptr},
                 {L"label_member_presence_status", nullptr},
                 {L"label_admin_tag", nullptr},
                 {L"label_status_text", nullptr},
                 {L"lb_available_alert_bell", nullptr},
                 {L"btn_chat", nullptr},
                 {L"btn_meet", nullptr},
                 {L"btn_add_contact", nullptr},
                 {L"btn_phone", nullptr},
                 {L"btn_more", nullptr}};
    FindControl(
        [](DuiLib::CControlUI* control, LPVOID data) -> DuiLib::CControlUI* {
            const DuiLib::CDuiString name = control->GetName();
            if (name.IsEmpty()) return nullptr;
            for (Part& part : *static_cast<Part(*)[15]>(data))
                if (!part.control && wcscmp(part.name, name.GetData()) == 0) part.control = control;
            return nullptr;
        },
        &parts, UIFIND_ALL);
    frame_ = dynamic_cast<DuiLib::CHorizontalLayoutUI*>(parts[0].control);
    body_ = dynamic_cast<DuiLib::CHorizontalLayoutUI*>(parts[1].control);
    avatar_ = dynamic_cast<CNewAvatarUI*>(parts[2].control);
    info_ = dynamic_cast<DuiLib::CContainerUI*>(parts[3].control);
    name_ = dynamic_cast<DuiLib::CLabelUI*>(parts[4].control);
    external_ = parts[5].control;
    presenceLabel_ = dynamic_cast<DuiLib::CLabelUI*>(parts[6].control);
    tag_ = dynamic_cast<DuiLib::CLabelUI*>(parts[7].control);
    secondLine_ = dynamic_cast<DuiLib::CLabelUI*>(parts[8].control);
    bell_ = parts[9].control;
    chat_ = dynamic_cast<DuiLib::CButtonUI*>(parts[10].control);
    meet_ = dynamic_cast<DuiLib::CButtonUI*>(parts[11].control);
    addContact_ = dynamic_cast<DuiLib::CButtonUI*>(parts[12].control);
    phone_ = dynamic_cast<DuiLib::CButtonUI*>(parts[13].control);
    more_ = dynamic_cast<DuiLib::CButtonUI*>(parts[14].control);
    if (presenceLabel_) {
        presenceColor_ = presenceLabel_->GetTextColor();
        presenceLabel_->SetText(LoadResString(11005));
    }
    if (tag_) {
        tagColor_ = tag_->GetTextColor();
        tag_->SetText(LoadResString(2692));
    }
    if (secondLine_) secondLineColor_ = secondLine_->GetTextColor();
}

void CChatMsgInfoGroupMemberItem::SetButtonTooltips() {
    if (tooltipsSet_) return;
    tooltipsSet_ = true;
    SetResToolTip(chat_, 15287);
    SetResToolTip(meet_, 15311);
    SetResToolTip(addContact_, 33122);
    SetResToolTip(phone_, 20103);
    SetResToolTip(more_, 15288);
}

void CChatMsgInfoGroupMemberItem::SetDisplayName(const Text& name) {
    ellipsisStale_ = true;
    displayName_ = name;
    if (name_) name_->SetText(name.GetString());
    FitNameWidth();
}

void CChatMsgInfoGroupMemberItem::SetSecondLine(const Text& text) {
    ellipsisStale_ = true;
    secondLineText_ = text;
    secondLineSet_ = true;
    ApplySecondLine();
}

void CChatMsgInfoGroupMemberItem::ApplySecondLine() {
    if (!secondLineSet_ || !secondLine_ || !name_) return;
    if (style != 2) return secondLine_->SetVisible(false);
    name_->SetFont(2);
    secondLine_->SetText(secondLineText_.GetString());
    secondLine_->SetVisible(!secondLineText_.IsEmpty());
}

void CChatMsgInfoGroupMemberItem::SetAvatar(const Text& imagePath, DWORD color, const Text& name) {
    avatarPath_ = imagePath;
    avatarColor_ = color;
    avatarName_ = name;
    avatarSet_ = true;
    ApplyAvatar();
}

void CChatMsgInfoGroupMemberItem::ApplyAvatar() {
    if (!avatarSet_ || !avatar_) return;
    avatar_->SetImagePath(avatarPath_, false, false);
    avatar_->SetBkColor(avatarColor_);
    avatar_->SetDisplayName(avatarName_);
    SetAccDisplayName(avatar_, avatarName_);
    avatar_->SetUserId(memberId);
}

void CChatMsgInfoGroupMemberItem::SetPresence(int state) {
    presence_ = state;
    presenceSet_ = true;
    ApplyPresence();
}

void CChatMsgInfoGroupMemberItem::ApplyPresence() {
    if (!presenceSet_ || !built_) return;
    const bool lit = (IsSelected() || IsHot()) && IsEnabled();
    if (avatar_) avatar_->SetPresence(presence_, lit, false, false);
    SetControlVisible(presenceLabel_, presence_ == kPresenceShownState);
    FitNameWidth();
}

void CChatMsgInfoGroupMemberItem::SetAvatarEnabled(bool enabled) {
    avatarEnabled_ = enabled;
    if (avatar_) avatar_->SetEnabled(enabled);
}

void CChatMsgInfoGroupMemberItem::SetActionEnabled(bool enabled) {
    actionEnabled_ = enabled;
    if (!enabled) UpdateActionButtonsVisibility(false);
}

void CChatMsgInfoGroupMemberItem::SetHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    nameColor_ = highlighted ? kNameBlue : kNameNormal;
    if (!built_) return;
    if (name_) name_->SetTextColor(nameColor_);
    ApplyPaintState();
    if (avatar_) avatar_->SetVisible(!highlighted);
}

void CChatMsgInfoGroupMemberItem::ApplyMarkVisibility() {
    tagVisible_ = mark;
    ApplyTag();
}

void CChatMsgInfoGroupMemberItem::ApplyTag() {
    if (!tag_) return;
    if (!tagText_.IsEmpty()) tag_->SetText(tagText_.GetString());
    tag_->SetVisible(tagVisible_);
}

void CChatMsgInfoGroupMemberItem::SetInactive(bool inactive) {
    inactive_ = inactive;
    SetEnabled(!inactive);
    nameColor_ = inactive ? kNameInactive : kNameNormal;
    if (name_) name_->SetTextColor(nameColor_);
    ApplyPaintState();
    if (inactive) {
        tagText_ = LoadResString(style == 6 ? 33220 : 4036);
        tagVisible_ = true;
    } else if (style == 6 && !admin_ && !mark) {
        tagVisible_ = false;
    }
    ApplyTag();
    FitNameWidth();
}

void CChatMsgInfoGroupMemberItem::SetAdminTag(bool admin, bool disableAdmins, int word) {
    admin_ = admin;
    if (!admin && inactive_) return;
    if (disableAdmins) SetEnabled(!admin);
    if (admin) {
        tagText_ = Text(L"(") + LoadResString(word) + Text(L")");
        tagVisible_ = true;
    } else if (!inactive_ && !mark) {
        tagVisible_ = false;
    }
    ApplyTag();
    FitNameWidth();
}

void CChatMsgInfoGroupMemberItem::ApplyStyle() {
    styleApplied_ = true;
    // Sizes are logical: the controls scale them.
    struct AvatarLook {
        int font, badge, size, left;
    };
    auto avatar = [this](const AvatarLook& look) {
        if (!avatar_) return;
        avatar_->m_iFont = look.font;
        avatar_->SetPresenceOffset(look.badge, look.badge);
        SetSize(avatar_, look.size, look.size);
        RECT padding = avatar_->GetPadding();
        padding.left = look.left;
        avatar_->SetPadding(padding);
    };
    auto buttons = [this](bool addContact) {
        for (DuiLib::CButtonUI* button : {chat_, meet_, phone_, more_}) SetSize(button, 24, 24);
        if (addContact) SetSize(addContact_, 24, 24);
    };
    switch (style) {
    case 1:
        if (body_) body_->SetInset({4, 2, 4, 2});
        avatar({11, 6, 24, 2});
        if (name_) name_->SetFont(1);
        buttons(true);
        SetFixedHeight(32);
        break;
    case 2:
    case 4:
    case 5:
        if (frame_) frame_->SetInset({0, 0, 0, 0});
        if (body_) body_->SetInset({0, 0, 8, 0});
        avatar({2, 8, 36, 6});
        buttons(false);
        SetFixedHeight(48);
        break;
    case 3:
    case 6:
        if (frame_) frame_->SetInset({0, 0, 0, 0});
        if (body_) body_->SetInset({0, 0, 8, 0});
        avatar({7, 8, 28, 6});
        if (name_) name_->SetFont(2);
        SetFixedHeight(40);
        break;
    default:
        break;
    }
    UpdateAlertBell();
    FitNameWidth();
    UpdateExternalIndicator();
}

void CChatMsgInfoGroupMemberItem::SetPaintState(int state) {
    paintState_ = state;
    ApplyPaintState();
    UpdateActionButtons();
}

void CChatMsgInfoGroupMemberItem::RestoreLabelColors() {
    if (name_) name_->SetTextColor(nameColor_);
    if (presenceLabel_) presenceLabel_->SetTextColor(presenceColor_);
    if (tag_) tag_->SetTextColor(tagColor_);
    if (secondLine_) secondLine_->SetTextColor(secondLineColor_);
}

void CChatMsgInfoGroupMemberItem::ApplyPaintState() {
    if (paintState_ == kPaintNormal) {
        if (body_) body_->SetBkImage(L"");
        RestoreLabelColors();
        if (avatar_) avatar_->SetPresence(presence_, false, false, false);
        return;
    }
    if (paintState_ != kPaintHot && paintState_ != kPaintSelected) return;
    if (body_) body_->SetBkImage(kHotBackground);
    for (DuiLib::CLabelUI* label : {name_, presenceLabel_, tag_, secondLine_})
        if (label) label->SetTextColor(kWhite);
    if (avatar_) avatar_->SetPresence(presence_, true, false, false);
}

void CChatMsgInfoGroupMemberItem::UpdateActionButtons() {
    if (!built_) return;
    const bool lit = (IsSelected() || IsHot()) && IsEnabled();
    CMeetingOptionDataModel* options = GetDataModel3();
    const bool video = options ? options->GetStartWithVideo() != 0 : true;
    SetContactActionButtonImages(lit, chat_, 0, video);
    SetContactActionButtonImages(lit, meet_, 2, video);
    SetContactActionButtonImages(lit, addContact_, 5, video);
    SetContactActionButtonImages(lit, phone_, 3, video);
    SetContactActionButtonImages(lit, more_, 4, video);
}

bool CChatMsgInfoGroupMemberItem::IsConversationHead() const { return GetSection() == kInfoConversationHead; }

void CChatMsgInfoGroupMemberItem::UpdateAlertBell() {
    if (!bell_ || IsConversationHead()) return;
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat) return;
    bell_->SetVisible(!IsHotState() && chat->QuerySessionSlot24ById(memberId) != 0);
}

void CChatMsgInfoGroupMemberItem::UpdateExternalIndicator() {
    CChatSessionService* service = GetChatSessionService();
    if (IsConversationHead() || !service || !external_) return;
    const bool hot = (IsHot() || IsSelected()) && IsEnabled();
    const bool isExternal = service->IsExternalBuddy(memberId) != 0;
    if (style == 1) return external_->SetVisible(!hot && isExternal);
    external_->SetVisible(isExternal);
    external_->SetBkImage(hot ? L"res='external_indicator_hover.svg' restype='QPIMGRES' corner='3,3,3,3' "
                              : L"res='external_indicator.svg' restype='QPIMGRES' corner='3,3,3,3' ");
}

void CChatMsgInfoGroupMemberItem::FitNameWidth() {
    DuiLib::CPaintManagerUI* manager = GetManager();
    if (!info_ || !name_ || !manager) return;
    const RECT box = info_->GetPos();
    int available = box.right - box.left;
    if (available <= 0) return;  // not laid out yet: the body's size event fits it
    if (tag_ && tag_->IsVisible()) available -= tag_->GetFixedWidth(true);
    if (presenceLabel_ && presenceLabel_->IsVisible()) available -= presenceLabel_->GetFixedWidth(true);
    // The name's width is measured once per text, font and scale: the body
    // is refitted on every change of its size.
    const Text text(name_->GetText().GetData());
    const int font = name_->GetFont();
    const UINT scale = manager->GetScaleFactor();
    if (nameWidth_ < 0 || text != measuredName_ || font != measuredFont_ || scale != measuredScale_) {
        // Measured as the label measures itself for its own painting (its
        // text paddings included).
        nameWidth_ = name_->GetFitContentSize(9999).cx;
        measuredName_ = text;
        measuredFont_ = font;
        measuredScale_ = scale;
    }
    const int wanted = nameWidth_;
    name_->SetMaxWidth(std::max(0, std::min(available, wanted)), false);
}

void CChatMsgInfoGroupMemberItem::SetButtonsFocusFrame(bool selected) {
    const DWORD color = selected ? kWhite : kFocusFrame;
    for (DuiLib::CControlUI* control :
         std::initializer_list<DuiLib::CControlUI*>{chat_, meet_, addContact_, phone_, more_, avatar_})
        if (control) control->SetFocusBorderColor(color);
}
