#pragma once

#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/items/MessageItemKind.h"

// A one-line centred notice of a message list ("SystemMsgItem", layout
// 181): a member change, a meeting line, a date divider (system kind 4,
// 20 high instead of at least 24). Its height follows its text at every
// size change.
class CSystemMsgItemUI : public CMessageItemBase {
public:
    static constexpr int kDateDivider = 4;

    CSystemMsgItemUI() = default;
    ~CSystemMsgItemUI() override;

    void DoInit() override;
    // Content selection (list drag or select-all) marks the whole label.
    void SelectContent(const DuiLib::tagContentSelect& select) override;
    // Appends the label's text when it is selected and shown.
    void GetSelectedContent(DuiLib::tagSelectedContent& content) override;

    int GetItemKind() override { return kMessageItemSystemLine; }
    // The label's text and CR LF (empty without the label).
    Text GetAccessibleText() override;
    Text GetMessageId() override { return messageId_; }
    Text GetSessionId() override { return sessionId_; }
    void SetSessionId(const Text& id) override { sessionId_ = id; }
    // Back to 28 high until the next size change.
    void RecalcHeight() override;

    void SetMessageId(const Text& id) { messageId_ = id; }
    void SetSystemLineKind(int kind) { systemKind_ = kind; }
    int GetSystemLineKind() const { return systemKind_; }
    // The notice's text (the label's, when the row has it); a row already
    // in place refits its label to it at once (a relabelled divider keeps
    // its size).
    virtual void SetText(const Text& text);
    // The same, for callers that hold the row as a control.
    void SetText(LPCTSTR text) override { SetText(Text(text ? text : L"")); }
    const Text& GetNoticeText() const { return text_; }
    // Gives the label an empty background image.
    virtual void ClearLabelBackground();
    bool IsLabelSelected() const { return labelSelected_; }
    DuiLib::CLabelUI* GetLabel() const { return label_; }

    // The label's size for a row `width` x `height` (pixels): its text
    // wrapped to the row less 48 and the label's padding; (0, 0) without
    // the label or a paint manager.
    SIZE MeasureText(int width, int height);
    bool OnRowSize(void* param);

private:
    void FindParts();
    void SetLabelSelected(bool selected);

    DuiLib::CControlUI* topMargin_ = nullptr;
    DuiLib::CLabelUI* label_ = nullptr;
    DuiLib::CControlUI* bottomMargin_ = nullptr;
    int systemKind_ = 0;
    Text sessionId_;
    Text messageId_;
    Text accText_;
    Text text_;
    bool labelSelected_ = false;
    bool sizeHooked_ = false;
};
