#pragma once

#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"

class IImageMessageItemSink;

// A message that carries a picture (kind 3): the picture sized to the list
// and the screen, with the waiting, loading and failure looks its display
// state picks. The sink (borrowed, may be null) fetches and opens pictures.
class CImageMsgItemUI : public CMessageItemWithHeaderAndAvatar {
public:
    CImageMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                    IImageMessageItemSink* sink);

    int GetItemKind() override { return 3; }
    Text GetAccessibleText() override;

    // The picture of a message arrived: false when it is not this row's
    // message or nothing could be shown.
    bool OnImageDownloaded(const Text& messageId, const Text& thumbnailPath, const Text& picturePath,
                           bool forcePresent);
    // The display state (what UpdateDisplay shows).
    void SetDisplayState(int state) { displayState_ = state; }
    int GetDisplayState() const { return displayState_; }
    // 2 when the picture is present locally, else 9.
    void SetDisplayStateByPresence();
    void UpdateDisplay();
    // The percentage of the picture fetched.
    void SetProgress(int percent) { progress_ = percent; }
    int GetProgress() const { return progress_; }

protected:
    IImageMessageItemSink* sink_;  // borrowed
    int displayState_ = 0;
    int progress_ = 0;
};
