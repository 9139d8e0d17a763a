#pragma once

#include "UIlib.h"

class CMessageItemBase;

// The bar of message options (react, reply, more) shown over the row under
// the pointer. One bar serves a whole list: it is moved into the hovered row
// and hidden when the pointer leaves. The bars' buttons and placement are
// built by their subclasses; this base only keeps the row it serves.
class CMessageHoverOptionBase : public DuiLib::CContainerUI {
public:
    ~CMessageHoverOptionBase() override = default;

    // Places the bar in `item` (the subclasses add their buttons' states).
    virtual void ShowForItem(CMessageItemBase* item) { m_item = item; }
    // Hides the bar when it serves `item`.
    virtual void HideForItem(CMessageItemBase* item) {
        if (item && item == m_item) m_item = nullptr;
    }
    // True while one of the bar's buttons has the keyboard focus.
    virtual bool HasFocusedControl() { return false; }
    CMessageItemBase* GetItem() const { return m_item; }

    // The row the bar shows over, or null (the list helper's hover until
    // the bars are placed by ShowForItem).
    virtual DuiLib::CControlUI* GetShownItem() { return shownItem_; }
    virtual void ShowOverItem(DuiLib::CControlUI* item) { shownItem_ = item; }
    virtual void Hide() { shownItem_ = nullptr; }

protected:
    CMessageItemBase* m_item = nullptr;           // borrowed
    DuiLib::CControlUI* shownItem_ = nullptr;  // borrowed
};

// The hover bar of a conversation's list (paint manager borrowed).
class CMessageHoverOptionSession : public CMessageHoverOptionBase {
public:
    explicit CMessageHoverOptionSession(DuiLib::CPaintManagerUI* manager) : manager_(manager) {}
    DuiLib::CPaintManagerUI* GetManager() const { return manager_; }

private:
    DuiLib::CPaintManagerUI* manager_;
};
