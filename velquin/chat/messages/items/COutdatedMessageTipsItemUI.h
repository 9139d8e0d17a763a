#pragma once

#include "Cmm/CmmString.h"
#include "UIlib.h"

// The row at the top of a list whose older messages are past the account's
// retention limit. Its own layout comes with the message list; until then
// it is a plain container of fixed height that keeps its shown flag and
// its text.
class COutdatedMessageTipsItemUI : public DuiLib::CContainerUI {
public:
    static const int kHeight = 40;

    // `callback` (may be null) and `manager` are borrowed.
    COutdatedMessageTipsItemUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager)
        : callback_(callback), manager_(manager) {
        SetFixedHeight(kHeight);
    }

    void SetTipShown(bool shown) { shown_ = shown; }
    bool IsTipShown() const { return shown_; }
    void SetTipText(const Cmm::CStringT<wchar_t>& text) { text_ = text; }
    const Cmm::CStringT<wchar_t>& GetTipText() const { return text_; }

private:
    DuiLib::IDialogBuilderCallback* callback_;
    DuiLib::CPaintManagerUI* manager_;
    bool shown_ = false;
    Cmm::CStringT<wchar_t> text_;
};
