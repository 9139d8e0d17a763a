#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "IAccListItemContainerImpl.h"
#include "UIlib.h"
#include "list/CCustomizeHoverListContainerElementUI.h"

class CContactsChannelDataSource;
class CContactsChannelEventHandler;
class CNewAvatarUI;

// One channel of the contacts page's channel list (layout 370): avatar,
// name, public sign, member count and the chat, meet and more buttons the
// hovered row shows. The channel controller fills it; it reports selection,
// hover, its buttons, a double click and a right click to the channel
// event handler. Deleted by the list.
class CContactsChannelItem : public CCustomizeHoverListContainerElementUI,
                             public DuiLib::IDialogBuilderCallback,
                             public DuiLib::IAccListItemContainerImpl {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr UINT kLayout = 370;
    static constexpr int kHeight = 40;

    // Handler and source are borrowed (the controller outlives its rows).
    CContactsChannelItem(DuiLib::CPaintManagerUI* manager, CContactsChannelEventHandler* handler,
                         CContactsChannelDataSource* source);
    ~CContactsChannelItem() override;

    virtual void SetSelectedLook(bool on);
    virtual void SetHoverLook(bool on);
    virtual void SetName(const Text& name, bool isPublic);
    virtual Text GetChannelName() const;

    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void DoEvent(DuiLib::TEventUI& event) override;
    bool Select(bool select = true, bool triggerEvent = true) override;
    void HoverItem(bool hover) override;

    const Text& GetChannelId() const { return channelId_; }
    void SetChannelId(const Text& id) { channelId_ = id; }
    void SetMemberCount(int count);
    Text GetMemberCountText() const;
    void SetGroupIconLook(bool selected);
    void ClearAvatar();
    // An end-to-end channel's avatar carries badge 7.
    void SetE2E(bool on) { e2e_ = on; }
    bool IsE2E() const { return e2e_; }
    // Badge 7 (or none, -1) in the row's current variant.
    void SetAvatarPresence(int state, bool hovered);
    void SetAccessibilityPrefix(const Text& text) { accPrefix_ = text; }
    void SetChatButton(bool visible, bool enabled);
    void SetMeetButton(bool visible, bool enabled, bool withVideo);
    void SetMeetTooltip(const Text& text);
    void SetMoreButton(bool visible);
    // Fits the name into what the row leaves it (on resize).
    void FitName();
    Text GetAccessibilityText() const;
    // What a screen reader reads for the row: its accessibility text.
    DuiLib::CDuiString GetAccDisplayName() override;
    LPVOID GetInterface(LPCTSTR name) override;
    bool IsHoverLook() const { return hoverLook_; }

    CNewAvatarUI* GetAvatar() const { return avatar_; }
    DuiLib::CLabelUI* GetNameLabel() const { return name_; }
    DuiLib::CLabelUI* GetPublicSign() const { return publicSign_; }
    DuiLib::CLabelUI* GetCountLabel() const { return count_; }
    DuiLib::CButtonUI* GetChatButton() const { return chat_; }
    DuiLib::CButtonUI* GetMeetButton() const { return meet_; }
    DuiLib::CButtonUI* GetMoreButton() const { return more_; }
    DuiLib::CHorizontalLayoutUI* GetContainer() const { return container_; }

private:
    bool OnContainerSize(void* param);
    bool OnButtonNotify(void* param);
    void RedrawButtons(bool selectedVariant);
    void FitPublicSign();
    bool InsideContainer(POINT point) const;

    CContactsChannelEventHandler* handler_ = nullptr;
    CContactsChannelDataSource* source_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CLabelUI* publicSign_ = nullptr;
    DuiLib::CButtonUI* chat_ = nullptr;
    DuiLib::CButtonUI* meet_ = nullptr;
    DuiLib::CButtonUI* more_ = nullptr;
    DuiLib::CLabelUI* count_ = nullptr;
    DuiLib::CHorizontalLayoutUI* container_ = nullptr;
    Text channelId_;
    bool e2e_ = false;
    Text accPrefix_;
    bool meetWithVideo_ = true;
    bool hoverLook_ = false;
};
