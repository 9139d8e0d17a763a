#pragma once

#include <memory>

#include "UIlib.h"

class CMessageItemBase;

// The bar of message options shown over the row under the pointer. One bar
// serves a whole list: it is moved into the hovered row's menu container and
// hidden when the pointer leaves. The bar belongs to whoever made it, never
// to the row it sits in: the row's container is told not to destroy it, and
// a row destroyed with the bar inside is simply forgotten. UI thread only.
class CMessageHoverOptionBase : public DuiLib::CContainerUI {
public:
    // Leaves the row it sits in, when that row is still alive.
    ~CMessageHoverOptionBase() override;

    // Moves the bar into `item`'s menu container (nothing for null) and
    // shows it.
    virtual void ShowForItem(CMessageItemBase* item);
    // Hides the bar when it sits in `item`'s menu container.
    virtual void HideForItem(CMessageItemBase* item);
    // True while one of the bar's buttons has the keyboard focus.
    virtual bool HasFocusedControl() { return false; }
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

    CMessageItemBase* m_item = nullptr;  // borrowed, see GetItem
    std::weak_ptr<int> m_itemLife, m_parentLife;
};

// The bar of a conversation's list: react, reply in the thread, more
// (layout 767). Its buttons are built the first time it is shown.
class CMessageHoverOptionSession : public CMessageHoverOptionBase {
public:
    explicit CMessageHoverOptionSession(DuiLib::CPaintManagerUI* manager) : manager_(manager) {}

    void ShowForItem(CMessageItemBase* item) override;
    void HideForItem(CMessageItemBase* item) override;
    bool HasFocusedControl() override;

    DuiLib::CControlUI* GetEmojiButton() const { return m_emojiButton; }
    DuiLib::CControlUI* GetCommentButton() const { return m_commentButton; }
    DuiLib::CControlUI* GetMoreButton() const { return m_moreButton; }
    // While a picker opened from the bar is open the bar stays where it is.
    void SetPickerOpen(bool open) { m_pickerOpen = open ? 1 : 0; }
    bool IsPickerOpen() const { return m_pickerOpen != 0; }

protected:
    // Builds the buttons once (needs a paint manager); false without them.
    bool InitControls(DuiLib::CPaintManagerUI* manager);
    // Which buttons the item's message allows.
    void UpdateButtons(CMessageItemBase* item);
    bool OnButtonNotify(void* param);
    // Opens the thread's comment input for a reply to the hovered message.
    void StartThreadReply();

    DuiLib::CControlUI* m_emojiButton = nullptr;
    DuiLib::CControlUI* m_commentButton = nullptr;
    DuiLib::CControlUI* m_moreButton = nullptr;
    int m_pickerOpen = 0;

private:
    DuiLib::CPaintManagerUI* manager_;  // borrowed
};
