#pragma once

#include <memory>

#include "UIlib.h"
#include "chat/conversation/compose/CEmojiReactionButtonHelper.h"

class CMessageItemBase;

// The bar of message options shown over the row under the pointer. One bar
// serves a whole list: it is moved into the hovered row's menu container and
// hidden when the pointer leaves. The bar belongs to whoever made it, never
// to the row it sits in: no container destroys it, and a row destroyed with
// the bar inside is simply forgotten. UI thread only.
class CMessageHoverOptionBase : public DuiLib::CContainerUI {
public:
    explicit CMessageHoverOptionBase(DuiLib::CPaintManagerUI* manager = nullptr) : manager_(manager) {}
    // Leaves the row it sits in, when that row is still alive.
    ~CMessageHoverOptionBase() override;

    // Moves the bar into `item`'s menu container (nothing for null) and
    // shows it.
    virtual void ShowForItem(CMessageItemBase* item);
    // Hides the bar when it sits in `item`'s menu container.
    virtual void HideForItem(CMessageItemBase* item);
    // True while one of the bar's buttons has the keyboard focus.
    virtual bool HasFocusedControl() { return false; }
    bool DoNotAutoDestroyMe() const override { return true; }
    // Notes the manager's life: a bar that outlives its window's manager
    // lets go of it without reaching back.
    void SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init) override;
    // The row the bar serves; null once that row is gone.
    CMessageItemBase* GetItem() const;

    // The row the bar shows over; null while it is hidden.
    DuiLib::CControlUI* GetShownItem();

protected:
    // Takes the bar out of its container unless that container is gone.
    void LeaveParent();
    // Adds the bar to `container` (which then keeps it alive) and makes it visible.
    void EnterContainer(DuiLib::CContainerUI* container);
    void SetItem(CMessageItemBase* item);
    // The paint manager the bar was made for, else the row's.
    DuiLib::CPaintManagerUI* Manager(CMessageItemBase* item) const;

    CMessageItemBase* m_item = nullptr;  // borrowed, see GetItem
    std::weak_ptr<int> m_itemLife, m_parentLife, m_managerLife;

private:
    DuiLib::CPaintManagerUI* manager_;  // borrowed
};

// The bar of a conversation's list: react, reply in the thread, more
// (layout 767). Its buttons are built the first time it is shown. The react
// button opens the reaction picker (and from there the emoji picker) for the
// bar's row; while a picker opened from the bar is open the bar ignores show
// and hide requests, so it stays over the row the picker belongs to.
class CMessageHoverOptionSession : public CMessageHoverOptionBase, public CEmojiReactionButtonHelper {
public:
    explicit CMessageHoverOptionSession(DuiLib::CPaintManagerUI* manager) : CMessageHoverOptionBase(manager) {}

    void ShowForItem(CMessageItemBase* item) override;
    void HideForItem(CMessageItemBase* item) override;
    bool HasFocusedControl() override;

    DuiLib::CControlUI* GetReactButton() const { return m_emojiButton; }
    DuiLib::CControlUI* GetCommentButton() const { return m_commentButton; }
    DuiLib::CControlUI* GetMoreButton() const { return m_moreButton; }
    bool IsPickerOpen() const { return m_pickerOpen != 0; }

    // The pickers' sink, acting on the bar's row: a pick toggles the user's
    // reaction on it and closes the picker; the session is the row's.
    void OnReactionSelected(const Text& emoji) override;
    void OnReactionWindowClosed() override;
    int IsReactionChosen(const Text& emoji) override;
    void OnReactionWindowShown() override;
    void OnEmojiSelected(IEmojiItem* emoji) override;
    void OnEmojiPickerClosed() override;
    void GetSessionId(Text& out) override;
    void OnEmojiPickerShown() override;

protected:
    // Builds the buttons once (needs a paint manager); false without them.
    bool InitControls(DuiLib::CPaintManagerUI* manager);
    // Which buttons the item's message allows.
    void UpdateButtons(CMessageItemBase* item);
    // The rules both conversation bars share: the menu has entries; the
    // user may react to the item, whose message is `actionable`.
    static bool OffersMenu(CMessageItemBase* item);
    static bool OffersReaction(CMessageItemBase* item, bool actionable);
    bool OnButtonNotify(void* param);
    // Opens the thread's comment input for a reply to the hovered message.
    void StartThreadReply();

    DuiLib::CControlUI* m_emojiButton = nullptr;
    DuiLib::CControlUI* m_commentButton = nullptr;
    DuiLib::CControlUI* m_moreButton = nullptr;
    int m_pickerOpen = 0;
};

// The bar the conversation's last replyable thread keeps in its replies bar
// (one per conversation, made by its controller): the same buttons, sized to
// the ones its thread allows, and hidden with none.
class CMessageLastReplyableItemOptions : public CMessageHoverOptionSession {
public:
    explicit CMessageLastReplyableItemOptions(DuiLib::CPaintManagerUI* manager);

    // Serves only a thread row itself (not a comment): moves into its
    // replies bar, then sets the buttons and the width.
    void ShowForItem(CMessageItemBase* item) override;
    // The bar stays with its thread.
    void HideForItem(CMessageItemBase*) override {}
    // The pointer came onto or left `item`: the bar is seen only while the
    // pointer rests on its thread (or one of its buttons has the focus, or a
    // picker opened from it is open), like the bar of any other message,
    // never standing under the newest message by itself.
    void SetItemHovered(CMessageItemBase* item, bool hovered);
    // Whether the bar stands for `item` with at least one button.
    bool Serves(const CMessageItemBase* item) const { return item && item == m_item && offers_; }
    // The bar in `row`'s replies bar when `row` is the thread it serves.
    static CMessageLastReplyableItemOptions* Of(CMessageItemBase* row);

private:
    void AttachToThreadItem(CMessageItemBase* item);
    void ShowWhenWanted();

    bool offers_ = false;   // a button is allowed
    bool hovered_ = false;  // the pointer rests on the thread
};
