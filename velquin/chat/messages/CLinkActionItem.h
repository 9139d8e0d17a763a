#pragma once

#include "Cmm/CmmString.h"
#include "chat/messages/items/CMessageItemBase.h"
#include "chat/messages/list/MessageItemSinks.h"

// A row of a message list that is not a message: one label whose text
// carries a link (the load-more link at the top of a list). A click on the
// link goes to the row's sink, which the creating panel implements.
class CLinkActionItem : public CMessageItemBase {
public:
    // The kind tag of the load-more link.
    static constexpr int kLoadMore = 3;

    // Builds layout 238 into the row; `callback`, `manager` and `sink` are
    // borrowed, each may be null.
    CLinkActionItem(DuiLib::IDialogBuilderCallback* callback = nullptr, DuiLib::CPaintManagerUI* manager = nullptr,
                    ILinkActionItemSink* sink = nullptr);
    ~CLinkActionItem() override;

    void DoInit() override;
    // The label shows `text` (link markup included); the row's height
    // follows the label's.
    void SetText(LPCTSTR text) override;
    void SetLinkSink(ILinkActionItemSink* sink) { m_sink = sink; }
    ILinkActionItemSink* GetLinkSink() const { return m_sink; }
    DuiLib::CLabelUI* GetLinkLabel() const { return m_linkLabel; }
    // As a click on the link (the wheel turned up at the top, Enter on the
    // row): a "link" notification from the label.
    void ClickLink();

    int GetItemKind() override;
    // The label's text and CR LF (empty without the label).
    Text GetAccessibleText() override;
    DuiLib::CDuiString GetAccDisplayName() override;
    // Selecting the row moves the focus to its label; false when disabled.
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override;

    // Set and read by the creator (3: the load-more link); the row never
    // reads it.
    int m_linkKind = 0;

private:
    void FindLabel();
    bool OnLinkNotify(void* param);
    bool OnLabelEvent(void* param);
    bool OnItemSize(void* param);
    // The row's fixed height becomes the label's height for the row's
    // width less 48, plus 8, when the label's height changed.
    void UpdateHeight();

    ILinkActionItemSink* m_sink;
    DuiLib::CLabelUI* m_linkLabel = nullptr;
    RECT m_lastRect = {0, 0, 0, 0};
    Text m_accText;
    DuiLib::CPaintManagerUI* builderManager_;
};
