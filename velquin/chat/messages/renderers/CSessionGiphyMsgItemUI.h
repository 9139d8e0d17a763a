#pragma once

#include "chat/messages/renderers/CPictureMsgItemBase.h"

class IGiphyMessageItemSink;

// A message that carries a GIF picked by keyword (kind 9): the keyword as a
// link to the GIF's page, a collapse button and the animated picture in the
// look its state picks. The sink (borrowed, may be null) opens the page.
//
// GIF states: 0, 1, 3 waiting; 2 (asked again by keyword) and 5 (download)
// failed; 4, 6, 7 shown; 8 send failed.
class CSessionGiphyMsgItemUI : public CPictureMsgItemBase {
public:
    CSessionGiphyMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                           IGiphyMessageItemSink* sink);
    ~CSessionGiphyMsgItemUI() override;

    int GetItemKind() override { return 9; }
    bool IsSendFailed() override { return giphyState_ == 8; }
    void SetKeyboardNavigable(bool navigable) override;
    void ResendMessage() override;
    SIZE MeasureBody() override;

    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;

    // Shows the GIF `giphyId` of message `messageId`: its file when on disk
    // (state 4), else asks for it (state 3).
    void SetGiphyData(const Text& giphyId, const Text& messageId);
    const Text& GetGiphyId() const { return giphyId_; }
    // Does nothing when the state is unchanged.
    void SetGiphyState(int state);
    int GetGiphyState() const { return giphyState_; }
    void UpdateOverlay();
    // The GIF `giphyId` of `sessionId` is on disk: this row shows it when
    // it is its own.
    void OnGiphyDownloaded(const Text& sessionId, const Text& giphyId);
    Text GetPageLink() const { return pageLink_; }
    const Text& GetKeyword() const { return keyword_; }
    bool IsCollapsed() const { return collapsed_ != 0; }
    // "(size)" of the file shown, or to be shown; empty without a record or
    // while that file is not on disk.
    Text FormatSizeText();
    // Asks the messenger for the GIF's file; true when it was asked.
    bool RequestDownload();

    DuiLib::CControlUI* GetKeywordLabel() const { return keywordLabel_; }
    DuiLib::CButtonUI* GetCollapseButton() const { return collapseButton_; }

protected:
    void BuildRowBody() override;

private:
    bool OnHeaderNotify(void* param);
    bool OnImageNotify(void* param);
    void LoadPageLink();
    void LoadKeyword();
    void UpdateHeaderTexts();
    void ApplyCollapsed();
    // Shows `path` and plays it while the row is in view.
    void ShowFile(const Text& path);

    IGiphyMessageItemSink* sink_;  // borrowed
    DuiLib::CContainerUI* main_ = nullptr;
    DuiLib::CContainerUI* giphyHeader_ = nullptr;
    DuiLib::CControlUI* gifIcon_ = nullptr;
    DuiLib::CControlUI* keywordLabel_ = nullptr;
    DuiLib::CButtonUI* collapseButton_ = nullptr;
    DuiLib::CControlUI* tail_ = nullptr;
    DuiLib::CControlUI* logo_ = nullptr;
    Text keyword_;
    Text sendResult_;
    Text downloadRequestId_;
    Text giphyId_;
    Text pageLink_;
    int giphyState_ = 0;
    int collapsed_ = 0;
    bool initialised_ = false;
};
