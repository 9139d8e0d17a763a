#pragma once

#include "chat/messages/items/CMessageItemBase.h"

// The row at the top of a list whose older messages are past the account's
// retention period: a text saying so and an information button that opens
// the outdated-messages tip window. The conversation panel and the
// shared-files window create it, set its mode and ask for its text.
class COutdatedMessageTipsItemUI : public CMessageItemBase {
public:
    // The row's height until its text is laid out.
    static constexpr int kHeight = 40;
    // What the tip is about (OutdatedTipsMode): 0 shows no text.
    enum OutdatedTipsMode { kNoTip = 0, kConversationMessages = 1, kSharedFiles = 2, kSharedImages = 3 };

    // Builds layout 810 into the row; `callback` (may be null) and
    // `manager` are borrowed.
    COutdatedMessageTipsItemUI(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);
    ~COutdatedMessageTipsItemUI() override;

    void DoInit() override;
    int GetItemKind() override;
    // The label's text and CR LF.
    Text GetAccessibleText() override;
    DuiLib::CDuiString GetAccDisplayName() override;

    void SetMode(int mode) { mode_ = mode; }
    int GetMode() const { return mode_; }
    // Asks the host messenger for the retention period, sets the label's
    // text (empty when the host cannot answer, no count is set or the mode
    // is 0) and lays the row out. Nothing without the host messenger.
    void BuildOutdatedMessagesTipText();
    // Fits the label to the row's width less 88 and the button, and the
    // row's height to the label's text; only once the row has a place.
    void Relayout();

    DuiLib::CLabelUI* GetLabel() const { return label_; }
    DuiLib::CControlUI* GetInfoButton() const { return infoButton_; }

private:
    void FindParts();
    bool OnInfoButtonEvent(void* param);
    bool OnRowSize(void* param);
    // Opens the tip window at the button (keyboard: activated).
    void OpenTip(bool keyboard);

    DuiLib::CLabelUI* label_ = nullptr;
    DuiLib::CControlUI* infoButton_ = nullptr;
    int mode_ = kNoTip;
    Text accText_;
    int lastWidth_ = 0;
};
