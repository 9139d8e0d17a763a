#pragma once

#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"

class IVoiceMessageItemSink;

// A voice message (kind 4): a play and stop button, the waves while it
// plays, a spinner while its file downloads, and its duration. Playing is
// the sink's (borrowed, may be null).
class CVoiceMsgItemUI : public CMessageItemWithHeaderAndAvatar {
public:
    CVoiceMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                    IVoiceMessageItemSink* sink);

    int GetItemKind() override { return 4; }
    Text GetAccessibleText() override;

    // The voice file, the message and the duration in seconds.
    void SetVoiceData(const Text& filePath, const Text& messageId, int durationSeconds);
    // The voice file is (not) on disk; a play asked for while it was not
    // goes on now.
    void SetVoiceFileReady(bool ready);
    bool IsVoiceFileReady() const { return fileReady_; }
    // Playing was asked for (and taken) or it ended: the button, waves and
    // spinner follow.
    void SetPlayRequested(bool requested);
    bool IsPlayRequested() const { return playRequested_; }

protected:
    IVoiceMessageItemSink* sink_;  // borrowed
    bool fileReady_ = false;
    bool playRequested_ = false;
};
