#pragma once

#include "chat/messages/items/CMessageItemBase.h"

// The divider above the first message the user has not read: a thin line
// across the row under a centred, opaque label. A message row (kind 15)
// that the add-message handler passes over when it sorts and dates rows.
class CNewMessageHintItem : public CMessageItemBase {
public:
    // Builds layout 15306 into the row; `callback` (may be null) and
    // `manager` are borrowed.
    CNewMessageHintItem(DuiLib::IDialogBuilderCallback* callback, DuiLib::CPaintManagerUI* manager);
    ~CNewMessageHintItem() override;

    void DoInit() override;
    // The line at the row's vertical middle; the label covers its middle.
    void PaintBkImage(HDC hDC) override;

    int GetItemKind() override;
    // Empty: the divider is named by GetAccDisplayName alone.
    Text GetAccessibleText() override { return Text(); }
    DuiLib::CDuiString GetAccDisplayName() override;

    DuiLib::CLabelUI* GetLabel() const { return label_; }

private:
    // Gives the label the size of its text, so the line shows left and right
    // of it; lets the event go on.
    bool FitLabelToText(void* param);

    DuiLib::CLabelUI* label_ = nullptr;
    Text accText_;
};
