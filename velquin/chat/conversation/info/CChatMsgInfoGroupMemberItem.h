#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

class CNewAvatarUI;

// One person of a member list: avatar with presence badge, name, an
// optional second line, tags (admin, inactive, a mark), the external-user
// indicator, the available-alert bell and five action buttons (chat, meet,
// add contact, phone, more) shown while the row is hovered or selected. The
// info panel's members section and add-members row use it, and so do the
// members window and other member lists, each with its own style.
//
// The creator assigns member id, sinks, style, is-self, mark and may-manage
// directly after construction, then calls the setters. The row calls its
// member sink with its member id; it keeps borrowed pointers to its sinks
// and to the controls of its layout. Member lists hold rows by the
// thousand: a row builds its layout when it first comes near its list's
// view, or when something needs its controls first; until then the setters
// keep what they set. UI thread only.
class CChatMsgInfoGroupMemberItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Paint states.
    enum PaintState : int { kPaintNormal = 0, kPaintHot = 1, kPaintSelected = 2 };
    // Styles: 1 compact (24 x 24 avatar, focus on select), 2 the info panel
    // (36 x 36, second line), 3 and 6 no actions (28 x 28), 4 and 5 as 2
    // without hover actions; 6 also announces the row when selected.
    static const int kLayout = 398;

    // Builds layout 398 with `manager` and `callback` (borrowed) when first
    // needed.
    explicit CChatMsgInfoGroupMemberItem(DuiLib::CPaintManagerUI* manager = nullptr,
                                         DuiLib::IDialogBuilderCallback* callback = nullptr);
    ~CChatMsgInfoGroupMemberItem() override;

    // Both sinks (borrowed; null: not called).
    void SetSinks(IChatMsgInfoGroupMemberItemSink* member, IChatMsgInfoAccEventSink* acc) {
        memberSink = member;
        accSink = acc;
    }
    // The controller's own mark on the rows it builds (the member rows and
    // the add-members row); the row does not read it.
    void SetOwnFlag(bool value) { ownFlag = value; }
    bool GetOwnFlag() const { return ownFlag; }

    Text GetMemberId() const { return memberId; }
    // Builds the row's controls now (a no-op once built), laid out where the
    // row already stands.
    void EnsureControls();
    bool HasControls() const { return built_; }
    // The name set last.
    Text GetDisplayName() const { return displayName_; }
    void SetDisplayName(const Text& name);
    // Shown under the name for style 2 when not empty; hidden otherwise.
    void SetSecondLine(const Text& text);
    // The avatar's picture (not forced), tile colour and initials; its
    // accessible name is `name` and its user the member id.
    void SetAvatar(const Text& imagePath, DWORD color, const Text& name);
    // The person's presence: the avatar's badge, and the presence label
    // (shown for state 8 only).
    void SetPresence(int state);
    int GetPresence() const { return presence_; }
    void SetAvatarEnabled(bool enabled);
    // Whether the row offers its action buttons at all (the add-members row
    // does not).
    void SetActionEnabled(bool enabled);
    // A highlighted row (the add-members row) paints its name blue and hides
    // its avatar; the pointer makes it look hot, never selected, while a
    // selection by the keyboard shows as selected.
    void SetHighlighted(bool highlighted);
    bool IsHighlighted() const { return highlighted_; }
    // Shows the tag label exactly when the mark is set.
    void ApplyMarkVisibility();
    // An inactive row is disabled, greyed and tagged.
    void SetInactive(bool inactive);
    // An admin is tagged "(admin)"; with `disableAdmins` admins are disabled.
    // `word` is the tag's string: lists that tag external accounts instead
    // (the members window) pass 15292.
    void SetAdminTag(bool admin, bool disableAdmins, int word = 15295);
    bool IsAdmin() const { return admin_; }
    // Sizes, fonts and paddings of the row's style (see the class comment).
    void ApplyStyle();
    // 0 normal, 1 hot, 2 selected: background, colours and button images.
    void SetPaintState(int state);
    int GetPaintState() const { return paintState_; }
    // The five buttons' images for the row's state.
    void UpdateActionButtons();
    // The available-alert bell: shown while the row is not hot and the
    // member's session has its alert on.
    void UpdateAlertBell();

    // DuiLib.
    void DoInit() override;
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void Move(SIZE szOffset, bool bNeedInvalidate = true) override;
    UINT GetControlFlags() const override;
    void DoEvent(DuiLib::TEventUI& event) override;
    bool Select(bool select = true, bool triggerEvent = true) override;
    void HoverItem(bool hover) override;
    // DuiLib::IAccListItemContainerImpl: name, presence and the actions
    // offered.
    DuiLib::CDuiString GetAccDisplayName() override;

    // CChatMsgInfoItemBase.
    void FocusItem(bool movingDown) override;
    bool IsFocusInside() const override;

    // Assigned by the creator right after construction.
    Text memberId;
    IChatMsgInfoGroupMemberItemSink* memberSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;  // kept for the creator
    int style = 0;
    bool isSelf = false;     // the signed-in user: no action buttons
    bool mark = false;       // shows the tag label with its first text
    bool mayManage = false;  // the viewer manages the group: the more button

protected:
    // Builds layout 398 and gives its controls what the setters kept.
    void BuildControls();
    void FindControls();
    void HookEvents(bool on);
    // What the setters kept, onto the controls (nothing before they exist).
    void ApplySecondLine();
    void ApplyAvatar();
    void ApplyPresence();
    void ApplyTag();
    // The five buttons' tooltips, once.
    void SetButtonTooltips();
    // Each label's own text as its tooltip when it does not fit.
    void UpdateEllipsisTooltips();
    // The hot look: the list's hot mark on an enabled row.
    bool IsHotState() const;
    void RefreshHoverState();
    void RefreshSelectedState();
    void ApplyPaintState();
    void UpdateActionButtonsVisibility(bool show);
    void UpdateMeetTooltip();
    void UpdateExternalIndicator();
    void FitNameWidth();
    void SetButtonsFocusFrame(bool selected);
    // Colours the labels keep in the normal paint state.
    void RestoreLabelColors();
    bool IsConversationHead() const;

    // Delegates.
    bool OnButtonNotify(void* param);
    bool OnLabelSize(void* param);
    bool OnBodyEvent(void* param);
    // The button's accessible name into a "query_acc_name" buffer.
    void AnswerAccName(DuiLib::TNotifyUI& msg);

    DuiLib::CHorizontalLayoutUI* frame_ = nullptr;
    DuiLib::CHorizontalLayoutUI* body_ = nullptr;
    CNewAvatarUI* avatar_ = nullptr;
    DuiLib::CContainerUI* info_ = nullptr;
    DuiLib::CLabelUI* name_ = nullptr;
    DuiLib::CControlUI* external_ = nullptr;
    DuiLib::CLabelUI* presenceLabel_ = nullptr;
    DuiLib::CLabelUI* tag_ = nullptr;
    DuiLib::CLabelUI* secondLine_ = nullptr;
    DuiLib::CControlUI* bell_ = nullptr;
    DuiLib::CButtonUI* chat_ = nullptr;
    DuiLib::CButtonUI* meet_ = nullptr;
    DuiLib::CButtonUI* addContact_ = nullptr;
    DuiLib::CButtonUI* phone_ = nullptr;
    DuiLib::CButtonUI* more_ = nullptr;

    bool highlighted_ = false;
    bool inactive_ = false;
    bool admin_ = false;
    bool actionEnabled_ = true;
    bool hooked_ = false;
    bool ownFlag = false;
    int presence_ = -1;
    int paintState_ = kPaintNormal;
    bool built_ = false;
    bool inited_ = false;
    bool styleApplied_ = false;
    // Kept for the controls, which may come later.
    Text displayName_;
    Text secondLineText_;
    bool secondLineSet_ = false;
    Text avatarPath_;
    Text avatarName_;
    DWORD avatarColor_ = 0;
    bool avatarSet_ = false;
    bool avatarEnabled_ = true;
    bool presenceSet_ = false;
    Text tagText_;  // empty: the layout's first text
    bool tagVisible_ = false;
    DWORD nameColor_ = 0xFF232333;
    DWORD presenceColor_ = 0;
    DWORD tagColor_ = 0;
    DWORD secondLineColor_ = 0;
    Text accName_;
    // Set on first need: the buttons' tooltips once the buttons show, the
    // labels' ellipsis tooltips once the pointer is over the row.
    bool tooltipsSet_ = false;
    bool ellipsisStale_ = true;
    // The name label's measured width with its text paddings (-1 none yet)
    // and what it was measured for.
    int nameWidth_ = -1;
    Text measuredName_;
    int measuredFont_ = -1;
    UINT measuredScale_ = 0;
};
