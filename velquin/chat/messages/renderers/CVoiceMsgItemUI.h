#pragma once

#include "chat/messages/items/CMessageItemWithHeaderAndAvatar.h"

class IVoiceMessageItemSink;
struct ChatMessageItem;

// A voice message (kind 4): a play and stop button, the waves while it
// plays, a spinner while its file downloads, and its duration. Playing is
// the sink's (borrowed, may be null): the row only asks and shows the state,
// idle, waiting for the file (asked, not ready) or playing (asked, ready).
class CVoiceMsgItemUI : public CMessageItemWithHeaderAndAvatar {
public:
    CVoiceMsgItemUI(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback,
                    IVoiceMessageItemSink* sink);
    ~CVoiceMsgItemUI() override;

    int GetItemKind() override { return 4; }
    Text GetAccessibleText() override;
    DuiLib::CDuiString GetAccDisplayName() override;
    Text GetMessageId() override { return messageId_; }
    Text GetSessionId() override { return sessionId_; }
    void SetSessionId(const Text& id) override { sessionId_ = id; }
    void SetSenderId(const Text& id) override;
    Text GetSenderId() override { return senderId_; }
    void ShowContextMenu(int menuKind) override;
    int GetContextMenuItemCount(int menuKind) override;
    SIZE MeasureBody() override;
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;

    // The voice file, the message and the duration in seconds.
    void SetVoiceData(const Text& filePath, const Text& messageId, int durationSeconds);
    // The voice file is (not) on disk; a play asked for while it was not
    // goes on now.
    void SetVoiceFileReady(bool ready);
    bool IsVoiceFileReady() const { return fileReady_; }
    // Playing ended or was taken back (the list's notice): the button,
    // waves and spinner follow.
    void SetPlayRequested(bool requested);
    bool IsPlayRequested() const { return playRequested_; }
    // Own messages sit in the sending bubble; others' names take a hand cursor.
    void SetSentByMe(bool mine);
    void RefreshPlayState();
    int GetWaveFrame() const { return waveFrame_; }
    const Text& GetVoiceFilePath() const { return voiceFilePath_; }

    // The voice file counts as there only when the record says it was
    // fetched and the file is on disk: a missing file is downloaded again.
    static bool IsRecordFileReady(const ChatMessageItem& record);

    static constexpr UINT kWaveTimer = 1000;

protected:
    void BuildRowBody() override;
    bool OnPlayClick(void* param);
    bool OnBubbleNotify(void* param);
    void SetWaveFrame(int frame);

    IVoiceMessageItemSink* sink_;  // borrowed
    DuiLib::CControlUI* msgContainer_ = nullptr;
    DuiLib::CControlUI* voiceBubble_ = nullptr;
    DuiLib::CControlUI* waveLabel_ = nullptr;
    DuiLib::CControlUI* durationLabel_ = nullptr;
    DuiLib::CControlUI* playButton_ = nullptr;
    DuiLib::CControlUI* downloadAnimation_ = nullptr;
    Text senderId_, messageId_, sessionId_, voiceFilePath_;
    bool fileReady_ = false;
    bool playRequested_ = false;
    bool sentByMe_ = false;
    int waveFrame_ = 0;
    Text accessibleText_;
};
