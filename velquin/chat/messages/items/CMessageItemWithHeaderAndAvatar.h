#pragma once

#include <cstdint>

#include "UIlib.h"
#include "chat/messages/items/CMessageThreadItem.h"

class CNewAvatarUI;

// The frame of every content message row (layout 797): avatar, header
// (sender, badges, time), the renderer's body, a failure bar with resend and
// cancel (layout 762) while a send failed, and the thread's parts below.
// Renderers supply the body, its measurement and their own overrides.
// UI thread only.
class CMessageItemWithHeaderAndAvatar : public CMessageThreadItem {
public:
    // Builds layout 797 into the row with `callback` (may be null).
    CMessageItemWithHeaderAndAvatar(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CMessageItemWithHeaderAndAvatar() override = default;

    void DoInit() override;

    // Handler of the resend button: a resend the service refuses keeps the
    // failure bar and tells nobody.
    virtual void ResendMessage();
    // Handler of the cancel button: discards the unsent message.
    virtual void DiscardFailedMessage();
    // Width and height of the renderer's body; (0, 0) here.
    virtual SIZE MeasureBody() { return SIZE{0, 0}; }
    virtual void UpdateBodyMaxWidth() {}
    // Formats the time label (with the date when `showDate`).
    virtual void UpdateTimeText(bool showDate);

    void SetTimes(int64_t seconds, int64_t sortMs) override;
    const Times& GetTimes() override;
    bool CanReplyInThread() override;
    bool CanReact() override;
    void RecalcHeight() override;
    void SetAvatar(const Text& imagePath, const Text& displayName) override;
    void SetSenderName(const Text& name) override;
    void OnLayoutDone(bool childrenSkipped) override;
    bool IsComment() override;
    CMessageItemBase* GetTopLevelItem() override { return topLevelItem_; }
    void SetTopLevelItem(CMessageItemBase* item) override { topLevelItem_ = item ? item : this; }
    DuiLib::CControlUI* GetMenuContainer() override;
    DuiLib::CControlUI* GetMessageContainer() override { return messageArea_; }
    void AttachThreadArea() override;
    void DetachThreadArea(bool autoDestroy) override;
    bool IsAvatarFocused() override;
    void ApplyListOptions(bool buildReactions, bool compactAvatar, int hideExternalBadge) override;

    void SetEditedTime(int64_t seconds);
    int64_t GetEditedTime() const { return editedTime_; }
    void RefreshTimeText();
    // 0 plain, 1 time with date, 2 posted-in line, 3 no header.
    void SetHeaderMode(int mode);
    int GetHeaderMode() const { return headerMode_; }
    // Shows or hides the failure bar (built on first need).
    void ShowSendFailure(bool show);
    bool IsSendFailureShown() const { return failureBar_ != nullptr; }
    void NotifySessionChanged();
    void UpdateExternalBadge();
    void UpdateAppIcon();
    void UpdateAppVisibilityLabel();
    // The row's look while its list's selection is on it (lists that mark
    // their selection set it as the selection moves).
    void SetSelectedLook(bool selected);
    bool HasSelectedLook() const { return selectedLook_; }
    // Reactions: the row and its chips come with the reactions row.
    void RefreshReactionsRow(int) {}
    void ToggleReaction(const Text&) {}

    DuiLib::CLabelUI* GetTimeLabel() const { return timeLabel_; }
    DuiLib::CLabelUI* GetSenderLabel() const { return senderName_; }
    DuiLib::CControlUI* GetHeader() const { return header_; }
    CNewAvatarUI* GetAvatar() const { return avatar_; }
    DuiLib::CContainerUI* GetFailureBar() const { return failureBar_; }
    DuiLib::CButtonUI* GetResendButton() const { return resendButton_; }
    DuiLib::CButtonUI* GetCancelButton() const { return cancelButton_; }
    DuiLib::CLabelUI* GetFailureLabel() const { return failureLabel_; }

    // Makes the control of layout class `className` that rows make
    // themselves (avatar, link rich edit); null: not a row class. Called
    // while a layout is built, so a renderer's override counts for the
    // layouts its own constructor builds.
    virtual DuiLib::CControlUI* CreateRowControl(LPCTSTR className);

protected:
    // Builds layout `id` of the resource module into `parent` (null: a
    // free-standing control); the row's own control classes (avatar, link
    // rich edit) first, then the builder callback the row was given.
    DuiLib::CControlUI* BuildLayout(UINT id, const wchar_t* type, DuiLib::CContainerUI* parent);
    // The renderer's body, put into "win_msgbody" at initialisation.
    void SetBodyControl(DuiLib::CControlUI* body) { bodyControl_ = body; }
    bool IsRowInitialised() const { return initialised_ != 0; }
    void MarkRowInitialised() { initialised_ = 1; }

    DuiLib::CControlUI* allArea_ = nullptr;
    DuiLib::CControlUI* messageArea_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CContainerUI* mainColumn_ = nullptr;
    DuiLib::CControlUI* header_ = nullptr;
    DuiLib::CLabelUI* senderName_ = nullptr;
    DuiLib::CControlUI* externalBadge_ = nullptr;
    DuiLib::CControlUI* appIcon_ = nullptr;
    DuiLib::CLabelUI* appVisibilityLabel_ = nullptr;
    DuiLib::CLabelUI* postedInLabel_ = nullptr;
    DuiLib::CLabelUI* sessionNameLabel_ = nullptr;
    DuiLib::CLabelUI* timeLabel_ = nullptr;
    DuiLib::CLabelUI* markUnreadLabel_ = nullptr;
    DuiLib::CLabelUI* mergedTimeLabel_ = nullptr;
    DuiLib::CContainerUI* bodyContainer_ = nullptr;
    DuiLib::CControlUI* bodyControl_ = nullptr;
    DuiLib::CContainerUI* failureBar_ = nullptr;
    DuiLib::CLabelUI* failureLabel_ = nullptr;
    DuiLib::CButtonUI* resendButton_ = nullptr;
    DuiLib::CButtonUI* cancelButton_ = nullptr;
    DuiLib::CControlUI* reactionsRow_ = nullptr;

private:
    bool OnFailureBarNotify(void* param);
    bool OnSenderNameNotify(void* param);
    void FindControls();

    DuiLib::CPaintManagerUI* builderManager_ = nullptr;
    DuiLib::IDialogBuilderCallback* builderCallback_ = nullptr;
    int64_t editedTime_ = -1;
    int headerMode_ = 0;
    int timeFlags_ = 0;
    CMessageItemBase* topLevelItem_ = this;
    int hideExternalBadge_ = 0;
    int initialised_ = 0;
    bool selectedLook_ = false;
    Times updatedTimes_{-1, -1};
};
