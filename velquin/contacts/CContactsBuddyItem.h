#pragma once

#include "UIlib.h"
#include "contacts/CContactsItemBase.h"

class CContactsDirectoryDataSource;
class CContactsDirectoryEventHandler;
class CNewAvatarUI;

// A contact's row of the directory (layout 364): avatar with presence
// badge, name with the external mark and a status label, the second line
// (signature), the available-alert bell, and, built on first need, five
// action buttons (chat, meet, text message, phone, more) or the request
// bar of a contact request (accept, ignore). The directory controller
// writes it; it reports clicks, hover and selection to the directory's
// event handler with its list index. Pooled by the panel: it is never
// deleted by its list, and Reset brings it back clean. UI thread only.
class CContactsBuddyItem : public CContactsItemBase, public DuiLib::IDialogBuilderCallback {
public:
    // Request modes: an ordinary contact, a request this user sent, one this
    // user received.
    static constexpr int kOrdinary = -1;
    static constexpr int kSentRequest = 0;
    static constexpr int kReceivedRequest = 1;
    static constexpr int kLayout = 364;
    static constexpr int kRequestBarLayout = 426;
    static constexpr int kHeight = 50;

    // Builds layout 364 with `manager`; the handler and data source are
    // borrowed (null: the row is inert).
    CContactsBuddyItem(DuiLib::CPaintManagerUI* manager, CContactsDirectoryEventHandler* handler,
                       CContactsDirectoryDataSource* dataSource);
    ~CContactsBuddyItem() override;

    // CContactsItemBase.
    bool HitTest(POINT point) override;
    void SetText(const Text& name) override;
    Text GetText() override;
    void SetSecondText(const Text& signature) override;
    Text GetSecondText() override;
    void SetSelectedLook(bool selected) override;
    void SetHoverLook(bool hovered) override;
    void Reset() override;

    // The group under which the row stands; the key the list keeps it by
    // (group id, "_", buddy id).
    const Text& GetGroupId() const { return groupId_; }
    void SetGroupId(const Text& id) { groupId_ = id; }
    Text GetKey() const;

    // Builds the action buttons on first need, then shows chat, meet, phone
    // and more (and the text-message button by its rule) when `show` and the
    // row may show actions.
    void ShowActionButtons(bool show);
    // Each applies only to an ordinary row; a button shows when asked and
    // the row may show actions.
    void SetChatButton(bool visible, bool enabled);
    void SetMeetButton(bool visible, bool enabled, bool withVideo);
    void SetPhoneButton(bool visible, bool enabled);
    void SetSessionButton(bool visible, bool enabled);
    void SetMoreButton(bool visible);
    // Accept and ignore together.
    void ShowRequestButtons(bool show);
    // The request bar of a request row (built when first needed); an
    // ordinary row has none.
    void ShowRequestBar(bool show);
    int GetRequestMode() const { return requestMode_; }
    void SetRequestMode(int mode);
    // The presence badge; `isContact`: the buddy is already one of the
    // user's contacts (a request shows none otherwise).
    void SetPresence(int state, bool isContact);
    int GetPresence() const { return presence_; }
    void SetAvatarImage(const Text& path, bool isContact);
    void SetAvatarText(const Text& text);
    void SetExternalVisible(bool visible);
    // Fits name and signature between the avatar and the buttons.
    void Relayout();

    // Whether the row may show its action buttons now: hovered, with the
    // chat session service, not an account of type 1.
    bool MayShowActions();
    // 1 while the text-message action is folded into the visible chat
    // button (its own button is hidden then).
    bool IsSessionFolded() const { return sessionFolded_; }
    bool IsSelectedLook() const { return selectedLook_; }

    CNewAvatarUI* GetAvatar() const { return avatar_; }
    DuiLib::CButtonUI* GetChatButton() const { return chat_; }
    DuiLib::CButtonUI* GetMeetButton() const { return meet_; }
    DuiLib::CButtonUI* GetSessionButton() const { return session_; }
    DuiLib::CButtonUI* GetPhoneButton() const { return phone_; }
    DuiLib::CButtonUI* GetMoreButton() const { return more_; }
    DuiLib::CButtonUI* GetAcceptButton() const { return accept_; }
    DuiLib::CButtonUI* GetIgnoreButton() const { return ignore_; }
    DuiLib::CLabelUI* GetStatusLabel() const { return status_; }
    DuiLib::CLabelUI* GetNameLabel() const { return name_; }
    DuiLib::CLabelUI* GetSignatureLabel() const { return signature_; }
    DuiLib::CControlUI* GetAlertBell() const { return bell_; }
    DuiLib::CControlUI* GetSpacer() const { return spacer_; }
    DuiLib::CControlUI* GetRequestBar() const { return requestBar_; }

    // DuiLib.
    LPCTSTR GetClass() const override { return L"ContactsBuddyItem"; }
    bool DoNotAutoDestroyMe() const override { return true; }
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    bool Select(bool select = true, bool triggerEvent = true) override;
    void HoverItem(bool hover) override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;

protected:
    Text BuildAccText() override;

private:
    void BuildLayout(DuiLib::CPaintManagerUI* manager);
    void FindControls();
    void HookControls();
    void BuildActionButtons();
    DuiLib::CButtonUI* MakeActionButton(int kind, int tooltip);
    void BuildRequestBar();
    void SizeRequestBar();
    DuiLib::CLabelUI* EnsureStatusLabel();
    void ShowSentRequestStatus();
    void ApplyStatusLook();
    void ApplyButtonImages();
    void ApplyPresenceBadge();
    void SetButton(DuiLib::CButtonUI* button, bool visible, bool enabled);
    void UpdateChatTooltip();
    bool WithVideo();
    bool OnControlNotify(void* param);
    bool OnLabelSize(void* param);

    CContactsDirectoryEventHandler* handler_;
    CContactsDirectoryDataSource* dataSource_;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CContainerUI* nameColumn_ = nullptr;  // "vl_ns_container"
    DuiLib::CContainerUI* nameLine_ = nullptr;    // "hor_name_container"
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CControlUI* external_ = nullptr;
    DuiLib::CLabelUI* signature_ = nullptr;
    DuiLib::CControlUI* bell_ = nullptr;
    DuiLib::CLabelUI* status_ = nullptr;
    DuiLib::CButtonUI* chat_ = nullptr;
    DuiLib::CButtonUI* meet_ = nullptr;
    DuiLib::CButtonUI* session_ = nullptr;
    DuiLib::CButtonUI* phone_ = nullptr;
    DuiLib::CButtonUI* more_ = nullptr;
    DuiLib::CHorizontalLayoutUI* inner_ = nullptr;  // "hor_container"
    Text groupId_;
    DuiLib::CButtonUI* accept_ = nullptr;
    DuiLib::CButtonUI* ignore_ = nullptr;
    DuiLib::CControlUI* requestBar_ = nullptr;
    int requestMode_ = kOrdinary;
    int presence_ = -1;
    DuiLib::CControlUI* spacer_ = nullptr;
    bool sessionFolded_ = false;
    bool selectedLook_ = false;
    bool meetWithVideo_ = true;
    bool hooked_ = false;
    bool statusRed_ = false;  // the status label shows presence 8
};
