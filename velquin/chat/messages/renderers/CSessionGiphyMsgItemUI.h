#pragma once

#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"

class IGiphyMessageItemSink;

// A message that carries a GIF picked by keyword (kind 9): the keyword as a
// link to the GIF's page, a collapse button and the animated picture in the
// look its state picks. The sink (borrowed, may be null) opens the page.
class CSessionGiphyMsgItemUI : public CMessageItemWithHeaderAndAvatar {
public:
    CSessionGiphyMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                           IGiphyMessageItemSink* sink);

    int GetItemKind() override { return 9; }
    Text GetAccessibleText() override;

    const Text& GetGiphyId() const { return giphyId_; }
    // Does nothing when the state is unchanged.
    void SetGiphyState(int state);
    int GetGiphyState() const { return giphyState_; }
    // The GIF `giphyId` of `sessionId` is on disk: this row shows it when
    // it is its own.
    void OnGiphyDownloaded(const Text& sessionId, const Text& giphyId);

protected:
    IGiphyMessageItemSink* sink_;  // borrowed
    Text giphyId_;
    int giphyState_ = 0;
};
