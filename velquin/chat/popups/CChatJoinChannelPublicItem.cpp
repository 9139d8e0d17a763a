#include "chat/popups/CChatJoinChannelPublicItem.h"

#include <new>

#include "chat/services/CChatSessionService.h"
#include "controls/CNewAvatarUI.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

const wchar_t kHoverBackground[] =
    L"res='CHANNEL_LIST_ITEM_HOVER.PNG' source='0,0,496,40' restype='QPIMGRES' corner='12,0,12,0' ";
constexpr int kAvatarSize = 28;
constexpr int kChannelPresence = 7;

}  // namespace

CChatJoinChannelPublicItem::CChatJoinChannelPublicItem(DuiLib::CPaintManagerUI* manager,
                                                       IChatJoinChannelRowOwner* owner)
    : owner_(owner), paintManager_(manager) {
    if (!manager) return;
    DuiLib::CDialogBuilder builder;
    if (DuiLib::CControlUI* root = builder.Create(static_cast<UINT_PTR>(kLayout), L"xml", this, manager)) Add(root);
}

DuiLib::CControlUI* CChatJoinChannelPublicItem::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"NewAvatarUI") == 0) return new (std::nothrow) CNewAvatarUI();
    return nullptr;
}

void CChatJoinChannelPublicItem::DoInit() {
    CListContainerElementUI::DoInit();
    DuiLib::CPaintManagerUI* manager = paintManager_ ? paintManager_ : GetManager();
    if (!manager) return;
    auto find = [&](const wchar_t* name) { return manager->FindSubControlByName(this, name); };
    background_ = find(L"channel_public_bk");
    avatar_ = dynamic_cast<CNewAvatarUI*>(find(L"ui_avatar"));
    nameLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_public_channel_name"));
    memberCountLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_member_count"));
    ownerLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_public_channel_author"));
    memberLabel_ = dynamic_cast<DuiLib::CLabelUI*>(find(L"lb_public_channel_am_i_in_group"));
    joinButton_ = dynamic_cast<DuiLib::CButtonUI*>(find(L"btn_join_channel"));
    if (joinButton_) {
        joinButton_->SetText(LoadResString(20119).GetString());
        joinButton_->OnNotify += DuiLib::MakeDelegate(this, &CChatJoinChannelPublicItem::OnJoinClick);
    }
    UpdateAvatar();
    UpdateNameAndCount();
    UpdateOwner();
    UpdateMemberLabel();
    UpdateJoinButton();
}

// ---- state --------------------------------------------------------------------------------

bool CChatJoinChannelPublicItem::Select(bool select, bool triggerEvent) {
    const bool done = CListContainerElementUI::Select(select, triggerEvent);
    if (done) {
        selected_ = select ? 1 : 0;
        SetEnabled(true);
    }
    UpdateBackground();
    UpdateJoinButton();
    Invalidate();
    return done;
}

void CChatJoinChannelPublicItem::HoverItem(bool hot) {
    CListContainerElementUI::HoverItem(hot);
    hot_ = hot ? 1 : 0;
    SetEnabled(true);
    UpdateBackground();
    UpdateJoinButton();
    Invalidate();
}

bool CChatJoinChannelPublicItem::OnJoinClick(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->pSender != joinButton_ || msg->sType != L"click" || !owner_) return false;
    return owner_->OnJoinChannel(this);
}

// ---- content ------------------------------------------------------------------------------

void CChatJoinChannelPublicItem::UpdateAvatar() {
    if (!avatar_) return;
    avatar_->SetFixedWidth(kAvatarSize);
    avatar_->SetFixedHeight(kAvatarSize);
    avatar_->SetPadding(RECT{8, 6, 0, 0});
    avatar_->SetDisplayName(displayName);
    avatar_->SetVisible(true);
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    avatar_->SetBkColor(GetColorForName(channelId));
    avatar_->SetGroupIcon(false, selected_ != 0, false);
    const int presence = service->IsGroupPendingSpecial(channelId) ? kChannelPresence : -1;
    avatar_->SetPresence(presence, selected_ != 0, hot_ != 0, false);
}

void CChatJoinChannelPublicItem::UpdateNameAndCount() {
    if (nameLabel_) nameLabel_->SetText(channelName.GetString());
    if (memberCountLabel_) {
        WideText count;
        count.Format(L"(%d)", memberCount);
        memberCountLabel_->SetText(count.GetString());
    }
}

void CChatJoinChannelPublicItem::UpdateOwner() {
    if (!ownerLabel_) return;
    WideText text;
    text.Format(LoadResString(20120).GetString(), ownerName.GetString());
    ownerLabel_->SetText(text.GetString());
}

void CChatJoinChannelPublicItem::UpdateMemberLabel() {
    if (!memberLabel_) return;
    if (isMember) memberLabel_->SetText(LoadResString(11019).GetString());
    memberLabel_->SetVisible(isMember != 0);
}

void CChatJoinChannelPublicItem::UpdateJoinButton() {
    if (joinButton_) joinButton_->SetVisible(hot_ && !isMember);
}

void CChatJoinChannelPublicItem::UpdateBackground() {
    if (background_) background_->SetBkImage(hot_ ? kHoverBackground : L"");
}
