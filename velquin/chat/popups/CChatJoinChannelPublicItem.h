#pragma once

#include <cstdint>

#include "Cmm/CmmString.h"
#include "UIlib.h"

class CChatJoinChannelPublicItem;
class CNewAvatarUI;

// Joins the channel of a public-channel row (the join-channel window).
class IChatJoinChannelRowOwner {
public:
    virtual ~IChatJoinChannelRowOwner() = default;
    // The user clicked Join on `row`; true when the join was asked for.
    virtual bool OnJoinChannel(CChatJoinChannelPublicItem* row) = 0;
};

// One public channel in the join-channel window's list: its avatar, name,
// member count and owner, a mark when the user is in it already, and Join
// while the pointer is over the row of a channel the user is not in. The
// window fills the channel fields before adding the row to its list; the
// row lays itself out and reports the click.
class CChatJoinChannelPublicItem : public DuiLib::CListContainerElementUI, public DuiLib::IDialogBuilderCallback {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    static constexpr UINT kLayout = 430;
    static constexpr int kWidth = 496;
    static constexpr int kHeight = 40;

    // `owner` is borrowed (the window outlives its rows). Builds the row's
    // controls from its layout with `manager`.
    CChatJoinChannelPublicItem(DuiLib::CPaintManagerUI* manager, IChatJoinChannelRowOwner* owner);

    // Channel data, set by the window before the row is added.
    WideText channelId;
    WideText displayName;  // the avatar's initials come from it
    WideText channelName;  // the name label
    WideText ownerName;
    int32_t memberCount = 0;
    uint8_t isMember = 0;

    // DuiLib
    void DoInit() override;
    bool Select(bool select = true, bool triggerEvent = true) override;
    void HoverItem(bool hot) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

    bool IsHotRow() const { return hot_ != 0; }
    CNewAvatarUI* GetAvatar() const { return avatar_; }
    DuiLib::CLabelUI* GetNameLabel() const { return nameLabel_; }
    DuiLib::CLabelUI* GetMemberCountLabel() const { return memberCountLabel_; }
    DuiLib::CLabelUI* GetOwnerLabel() const { return ownerLabel_; }
    DuiLib::CLabelUI* GetMemberLabel() const { return memberLabel_; }
    DuiLib::CButtonUI* GetJoinButton() const { return joinButton_; }
    DuiLib::CControlUI* GetBackground() const { return background_; }

private:
    bool OnJoinClick(void* param);
    void UpdateAvatar();
    void UpdateNameAndCount();
    void UpdateOwner();
    void UpdateMemberLabel();
    void UpdateJoinButton();
    void UpdateBackground();

    IChatJoinChannelRowOwner* owner_;
    DuiLib::CPaintManagerUI* paintManager_;
    DuiLib::CControlUI* background_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* nameLabel_ = nullptr;
    DuiLib::CLabelUI* memberCountLabel_ = nullptr;
    DuiLib::CLabelUI* ownerLabel_ = nullptr;
    DuiLib::CLabelUI* memberLabel_ = nullptr;
    DuiLib::CButtonUI* joinButton_ = nullptr;
    uint8_t selected_ = 0;
    uint8_t hot_ = 0;
};
