#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// Older shared images (row kind 13) or files (row kind 14) are past the
// history the server keeps (layout 810): the retention text in
// "lb_outdated_info" and the button "btn_outdated_info" whose hover shows
// the tip window. The row's height follows its text.
class CChatMsgInfoOutdatedTipsItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    CChatMsgInfoOutdatedTipsItem(DuiLib::CPaintManagerUI* manager = nullptr,
                                 DuiLib::IDialogBuilderCallback* callback = nullptr);
    ~CChatMsgInfoOutdatedTipsItem() override;
    void DoInit() override;
    // Asks the host messenger for the retention period and fills the label
    // (empty when the host cannot say or no count is set), then fits.
    void UpdateText();
    // The label's width follows the room beside the button; the row is the
    // text's height with the label's padding. Nothing before the row has a
    // place and a paint manager.
    void FitWidthAndHeight();
    // The label's text and a line break (kept by the row).
    const Text& GetAccText();
    DuiLib::CDuiString GetAccDisplayName() override;
    DuiLib::CLabelUI* GetLabel() const { return label_; }
    DuiLib::CControlUI* GetInfoButton() const { return button_; }

    // The text for a retention period (years, months, days) and a row
    // kind: the first positive count names it; empty when none is positive
    // or the kind is neither 13 nor 14.
    static Text RetentionText(int rowKind, int64_t years, int64_t months, int64_t days);

private:
    bool OnButtonEvent(void* param);
    bool OnRowSize(void* param);

    DuiLib::CLabelUI* label_ = nullptr;
    DuiLib::CControlUI* button_ = nullptr;
    Text accText_;
    bool initialised_ = false;
};
