#pragma once

#include <windows.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "chat/services/ChatMessageItem.h"

// The rows of the info side panel that show shared files, shared images and
// starred messages. Their look comes with the conversation view; until then
// each keeps what its controller set. UI thread only.

// What the file and image rows share: the file they show and its states.
class CChatMsgInfoSharedMediaItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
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

class CChatMsgInfoSharedFileItem : public CChatMsgInfoSharedMediaItem {};

// One thumbnail of the image wall.
class CChatMsgInfoSharedImageItem : public CChatMsgInfoSharedMediaItem {
public:
    void SetThumbnailSize(int w, int h) {
        width = w;
        height = h;
    }
    void SetScrollParent(void* list) { scrollParent = list; }
    int width = 0, height = 0;
    void* scrollParent = nullptr;
};

// The grid of shared-image thumbnails; it owns them.
class CChatMsgInfoSharedImageWall : public CChatMsgInfoItemBase {
public:
    // Takes the thumbnail over.
    void AddImageAt(CChatMsgInfoSharedImageItem* item, int position) {
        std::unique_ptr<CChatMsgInfoSharedImageItem> owned(item);
        if (!item || position < 0 || position > static_cast<int>(images.size())) return;
        images.insert(images.begin() + position, std::move(owned));
    }
    int GetImageCount() const { return static_cast<int>(images.size()); }
    CChatMsgInfoSharedImageItem* GetImageAt(int i) const {
        return i >= 0 && i < GetImageCount() ? images[static_cast<size_t>(i)].get() : nullptr;
    }
    std::vector<std::unique_ptr<CChatMsgInfoSharedImageItem>> images;
};

// The list of the session's starred messages, newest first as added. The
// records are shared with the controller, which keeps them between builds;
// nobody changes a record once filled.
class CChatMsgInfoStarredMessagesList : public CChatMsgInfoItemBase {
public:
    using Record = std::shared_ptr<const ChatMessageItem>;
    // Room for `count` messages (a conversation may hold hundreds).
    void Reserve(size_t count) { messages.reserve(count); }
    void AddMessage(Record item) {
        if (item) messages.push_back(std::move(item));
    }
    // Removes the message of that server time; whether one was there.
    bool RemoveMessageOfTime(int64_t serverTime) {
        for (auto it = messages.begin(); it != messages.end(); ++it) {
            if ((*it)->serverTimeMs != serverTime) continue;
            messages.erase(it);
            return true;
        }
        return false;
    }
    void HideHoverState() { ++hoverHides; }
    void Relayout() { ++relayouts; }
    std::vector<Record> messages;
    int hoverHides = 0, relayouts = 0;
};
