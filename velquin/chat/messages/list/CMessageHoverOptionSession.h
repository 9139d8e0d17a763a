#pragma once

namespace DuiLib {
class CControlUI;
class CPaintManagerUI;
}  // namespace DuiLib

// The bar of message options (react, reply, more) shown over the row under
// the pointer. The bar's buttons and placement come with the hover bars; until
// then it shows nothing and no button of it ever has the focus.
class CMessageHoverOptionBase {
public:
    virtual ~CMessageHoverOptionBase() = default;
    // True while one of the bar's buttons has the keyboard focus.
    virtual bool HasFocusedControl() { return false; }
    // The row the bar shows over, or null.
    virtual DuiLib::CControlUI* GetShownItem() { return shownItem_; }
    virtual void ShowOverItem(DuiLib::CControlUI* item) { shownItem_ = item; }
    virtual void Hide() { shownItem_ = nullptr; }

protected:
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
