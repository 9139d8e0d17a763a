#pragma once

#include <cstdint>

#include "UIlib.h"
#include "chat/messages/items/CMessageThreadItem.h"
#include "chat/messages/reactions/CEmojiReactionManager.h"
#include "chat/messages/reactions/IEmojiReactionOwner.h"

class CMessageEmojiReactionLayoutUI;
class CNewAvatarUI;

// The frame of every content message row (layout 797): avatar, header
// (sender, time), the renderer's body, a failure bar with resend and cancel
// (layout 762) while a send failed, and the thread's parts below. The
// header's rarely shown parts (badges, posted-in line, marked unread, the
// time under the avatar) come from layout 798 the first time one shows.
// Renderers supply the body, its measurement and their own overrides.
// UI thread only.
class CMessageItemWithHeaderAndAvatar : public CMessageThreadItem {
public:
    // Builds layout 797 into the row with `callback` (may be null); a
    // `light` row builds it when first made whole (see EnsureWhole).
    CMessageItemWithHeaderAndAvatar(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                                    bool light = false);
    // The reaction manager goes first: it lets go of the reactions row
    // before the row's children are destroyed.
    ~CMessageItemWithHeaderAndAvatar() override = default;

    void DoInit() override;
    // A light row builds its layouts, takes what was recorded for its
    // children (sender, avatar, time, header, list options, the renderer's
    // own) and is laid out where it stands.
    void EnsureWhole() override;
    bool IsLightRow() const { return light_; }

    // Handler of the resend button: a resend the service refuses keeps the
    // failure bar and tells nobody.
    virtual void ResendMessage();
    // A resend was taken: the failure bar goes, and the list hears of the
    // resend (328) and the changed session (327).
    void AnnounceResend();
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
    // Hands the sender's id to the avatar, whose card and clicks name the
    // sender by it; rows that keep the id call it too.
    void SetSenderId(const Text& id) override;
    void SetSenderName(const Text& name) override;
    void OnLayoutDone(bool childrenSkipped) override;
    bool IsComment() override;
    CMessageItemBase* GetTopLevelItem() override { return topLevelItem_; }
    void SetTopLevelItem(CMessageItemBase* item) override { topLevelItem_ = item ? item : this; }
    DuiLib::CControlUI* GetMenuContainer() override;
    DuiLib::CControlUI* GetMessageContainer() override;
    void AttachThreadArea() override;
    void DetachThreadArea(bool autoDestroy) override;
    bool IsAvatarFocused() override;
    void ApplyListOptions(bool buildReactions, bool compactAvatar, int hideExternalBadge) override;
    bool NeedsReactionImageReload() override;
    // The thread's comments first, then this row's chips reload their
    // emoji pictures.
    void RefreshReactions() override;
    void SetKeyboardNavigable(bool navigable) override;
    // True parks the replies bar at the end of the visible reactions row;
    // false puts it back under the body.
    void DockRepliesBar(bool dock) override;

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
    // Lists that show no comments (starred, search) say under a comment or
    // a thread with replies what it is: the comment word, "Reply", "1 reply"
    // or "n replies". Nothing while the comments are open.
    void UpdatePostedInLabel();
    // Shown for an app's message only the signed-in user sees.
    void UpdateAppVisibilityLabel();
    // A comment's small avatar: 24 x 24, its badge and initials to match,
    // drawn again, and its column no wider than it.
    void ApplyCompactAvatar();
    // The row's look while its list's selection is on it (lists that mark
    // their selection set it as the selection moves).
    void SetSelectedLook(bool selected);
    bool HasSelectedLook() const { return selectedLook_; }
    // Creates the reactions row (hidden until it has a chip) above the
    // replies bar; nothing where reactions are not offered or it exists.
    void EnsureReactionsRow();
    // Adds or removes the user's reaction and keeps the row in view.
    void ToggleReaction(const Text& emoji);
    // Re-reads the message's reactions (non-zero: forced, no count sync).
    void RefreshReactionsRow(int force);
    // The reactor list of an emoji arrived: its chip stops waiting and the
    // tooltip shows the list.
    void RefreshReactorsTooltip(const Text& emoji);
    CEmojiReactionManager& GetReactionManager() {
        EnsureWhole();
        return reactionManager_;
    }
    CMessageEmojiReactionLayoutUI* GetReactionsRow() { EnsureWhole(); return reactionsRow_; }
    bool IsRepliesBarDocked() const { return repliesDocked_; }

    // The row's parts (a light row is made whole first).
    DuiLib::CLabelUI* GetTimeLabel() { EnsureWhole(); return timeLabel_; }
    DuiLib::CLabelUI* GetSenderLabel() { EnsureWhole(); return senderName_; }
    DuiLib::CControlUI* GetHeader() { EnsureWhole(); return header_; }
    CNewAvatarUI* GetAvatar() { EnsureWhole(); return avatar_; }
    DuiLib::CContainerUI* GetFailureBar() { EnsureWhole(); return failureBar_; }
    DuiLib::CButtonUI* GetResendButton() { EnsureWhole(); return resendButton_; }
    DuiLib::CButtonUI* GetCancelButton() { EnsureWhole(); return cancelButton_; }
    DuiLib::CLabelUI* GetFailureLabel() { EnsureWhole(); return failureLabel_; }
    DuiLib::CControlUI* GetAppIcon() { EnsureHeaderExtras(); return appIcon_; }
    DuiLib::CLabelUI* GetAppVisibilityLabel() { EnsureHeaderExtras(); return appVisibilityLabel_; }
    DuiLib::CLabelUI* GetThreadInfoLabel() { EnsureWhole(); return threadInfoLabel_; }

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
    // Whole, without being laid out (the caller lays the row out next).
    void MakeWhole();
    // A renderer builds its body here, for a light row when made whole.
    virtual void BuildRowBody() {}
    // Out of view, at `rc`, of a list whose far rows wait for the page's
    // first paint: a light row may stay light there.
    bool CanStayLightAt(const RECT& rc);
    // What a light row recorded for its children, applied once they exist.
    virtual void ReplayRecorded();
    // Builds the header's rarely shown parts (layout 798) into the frame,
    // hidden, once; a light row is made whole first. Their members stay
    // null until then: a part not built is a part not shown.
    void EnsureHeaderExtras();
    // The app icon's keyboard access, kept for an icon built later.
    void SetAppIconKeyboardEnabled(bool enabled);
    // The renderer's body, put into "win_msgbody" at initialisation.
    void SetBodyControl(DuiLib::CControlUI* body) { bodyControl_ = body; }
    bool IsRowInitialised() const { return initialised_ != 0; }
    // Read without making a light row whole (grouping asks every row).
    bool HasReactionCounts() { return reactionManager_.IsMessageCounterPositive(); }
    void MarkRowInitialised() { initialised_ = 1; }

    DuiLib::CControlUI* allArea_ = nullptr;
    DuiLib::CControlUI* messageArea_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CContainerUI* mainColumn_ = nullptr;
    DuiLib::CControlUI* header_ = nullptr;
    DuiLib::CLabelUI* senderName_ = nullptr;
    DuiLib::CControlUI* externalBadge_ = nullptr;
    DuiLib::CControlUI* appIcon_ = nullptr;
    DuiLib::CLabelUI* threadInfoLabel_ = nullptr;
    DuiLib::CLabelUI* appVisibilityLabel_ = nullptr;
    DuiLib::CLabelUI* postedInLabel_ = nullptr;
    DuiLib::CLabelUI* sessionNameLabel_ = nullptr;
    DuiLib::CLabelUI* timeLabel_ = nullptr;
    DuiLib::CLabelUI* markUnreadLabel_ = nullptr;
    DuiLib::CLabelUI* mergedTimeLabel_ = nullptr;
    DuiLib::CContainerUI* bodyContainer_ = nullptr;
    DuiLib::CControlUI* menuContainer_ = nullptr;
    bool allControlsFound_ = false;
    DuiLib::CControlUI* bodyControl_ = nullptr;
    DuiLib::CContainerUI* failureBar_ = nullptr;
    DuiLib::CLabelUI* failureLabel_ = nullptr;
    DuiLib::CButtonUI* resendButton_ = nullptr;
    DuiLib::CButtonUI* cancelButton_ = nullptr;
    CMessageEmojiReactionLayoutUI* reactionsRow_ = nullptr;

private:
    // What the reactions row asks of this row.
    class ReactionOwner : public IEmojiReactionOwner {
    public:
        explicit ReactionOwner(CMessageItemWithHeaderAndAvatar* row) : row_(row) {}
        Text GetSessionId() const override { return row_->GetSessionId(); }
        Text GetMessageId() const override { return row_->GetMessageId(); }
        bool AreCommentsExpanded() const override { return row_->AreCommentsExpanded(); }
        void ClearGroupedWithPrevious() override { row_->ClearGroupedWithPrevious(); }
        void UngroupNextItem() override { row_->UngroupNextItem(); }
        void UpdateBodyMaxWidth() override { row_->UpdateBodyMaxWidth(); }
        void RecalcHeight() override { row_->RecalcHeight(); }
        void DockRepliesBar(bool dock) override { row_->DockRepliesBar(dock); }

    private:
        CMessageItemWithHeaderAndAvatar* row_;
    };

    bool OnReactionsRowSize(void* param);
    bool OnFailureBarNotify(void* param);
    bool OnSenderNameNotify(void* param);
    void FindControls();
    // Shows or hides `part`, one of the header's rarely shown parts; they
    // are built only to show one.
    template <class Part>
    void ShowHeaderExtra(Part*& part, bool show);
    // Moves the controls of layout 798's groups to their places.
    void PlaceHeaderExtras(DuiLib::CContainerUI& built);
    // The message time as the time label shows it without a date.
    Text ShortTimeText();
    // The children's part of DoInit.
    void InitFrameChildren();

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
    bool repliesDocked_ = false;
    int reactionsRowHeight_ = 0;
    // A light row: no children yet; setters record what they would show.
    bool light_ = false;
    bool extrasBuilt_ = false;
    // -1: nobody asked; else the app icon's keyboard access.
    int appIconKeyboard_ = -1;
    Text recordedSender_;
    bool senderRecorded_ = false;
    Text recordedAvatarPath_;
    Text recordedAvatarName_;
    bool avatarRecorded_ = false;
    struct ListOptions {
        bool set = false;
        bool buildReactions = false;
        bool compactAvatar = false;
        int hideExternalBadge = 0;
    } recordedOptions_;
    ReactionOwner reactionOwner_{this};
    CEmojiReactionManager reactionManager_{&reactionOwner_};
};
