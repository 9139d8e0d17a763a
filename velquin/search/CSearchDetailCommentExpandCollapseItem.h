#pragma once

#include "Cmm/CmmString.h"
#include "search/CSearchDetailListItemBase.h"

class IExpandCollapseCallBack;

// A row among a message hit's context lines (layout 15376) offering to
// load earlier or later comments of the hit's thread; its buttons go to
// the callback (the search controller).
class CSearchDetailCommentExpandCollapseItem : public CSearchDetailListItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    static constexpr int kLayout = 15376;

    // `callback` is borrowed; null: the buttons report nothing.
    CSearchDetailCommentExpandCollapseItem(DuiLib::CPaintManagerUI* manager, IExpandCollapseCallBack* callback);

    LPCTSTR GetClass() const override { return L"CSearchDetailCommentExpandCollapseItem"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // The last visible of expand, collapse and separator decides the size.
    SIZE EstimateSize(SIZE szAvailable, bool bScaled = true) override;
    void Notify(DuiLib::TNotifyUI& msg) override;

    void OnSelected(bool) override {}
    void InitControls() override;
    void SetHot(bool) override {}

    void SetIds(const Text& peerId, const Text& messageId) {
        peerId_ = peerId;
        messageId_ = messageId;
    }
    Text GetMessageId() const { return messageId_; }
    Text GetPeerId() const { return peerId_; }
    DuiLib::CButtonUI* GetExpandButton() const { return expand_; }
    DuiLib::CButtonUI* GetCollapseButton() const { return collapse_; }
    DuiLib::CControlUI* GetSeparator() const { return separator_; }

private:
    DuiLib::CControlUI* main_ = nullptr;
    DuiLib::CButtonUI* expand_ = nullptr;
    DuiLib::CButtonUI* collapse_ = nullptr;
    DuiLib::CControlUI* separator_ = nullptr;
    IExpandCollapseCallBack* callback_;
    Text peerId_;
    Text messageId_;
    int spare_ = 0;
};
