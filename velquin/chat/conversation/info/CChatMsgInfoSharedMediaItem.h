#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// What the file and image rows share: the file they show and its states.
class CChatMsgInfoSharedMediaItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    void SetSharePanel(ISharePanel* panel) { sharePanel = panel; }
    void SetSessionId(const Text& id) { sessionId = id; }
    void SetFileId(const Text& id) { fileId = id; }
    const Text& GetFileId() const { return fileId; }
    // Fills the row from the host's file object (borrowed for the call).
    void SetFileMessage(void* fileObject) {
        (void)fileObject;
        ++fills;
    }
    void UpdateTransferProgress(const void* record, int value) {
        (void)record;
        progress = value;
    }
    // The same from a file event: the host's record and file object (both
    // borrowed for the call; the object may be null).
    void UpdateTransferProgress(const void* record, void* fileObject) {
        (void)record;
        progressFile = fileObject;
        ++progressUpdates;
    }
    void SetShareItemState(const Text& text, int state) {
        stateText = text;
        shareState = state;
    }
    // The share time the row shows, in ms.
    int64_t GetShareTime() const { return shareTime; }
    // The words of a search the row's name shows marked.
    void HighlightKeywords(const std::vector<Text>& terms) { highlightTerms = terms; }

    ISharePanel* sharePanel = nullptr;
    Text sessionId, fileId, stateText;
    // The sender line's name (empty until the file names its sender).
    Text senderName;
    std::vector<Text> highlightTerms;
    int64_t shareTime = 0;
    int fills = 0, progress = -1, shareState = 0;
    void* progressFile = nullptr;
    int progressUpdates = 0;
};
