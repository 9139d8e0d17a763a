#pragma once

#include "chat/services/CDownloadFileByUrlMgr.h"
#include "chat/services/CLinkPreviewDownloadMgr.h"
#include "sinks/ChatHostSinks.h"
#include "chat/services/IPTUIChatFileTransferManager.h"

// Holds the chat's two fetchers: downloads by URL and link previews. Made by
// the chat UI manager with itself and deleted with it; the host's file
// service reports its chat-file transfers to it as well.
class CChatFileTransferManager : public IPTUIChatFileTransferManager, public IFileTransferSink {
public:
    // Builds both fetchers; the download manager clears itself when the
    // module uninitialises (notification 265).
    CChatFileTransferManager();
    ~CChatFileTransferManager() override = default;
    CChatFileTransferManager(const CChatFileTransferManager&) = delete;
    CChatFileTransferManager& operator=(const CChatFileTransferManager&) = delete;

    // Destroyed in reverse: the link previews first.
    CDownloadFileByUrlMgr downloads;
    CLinkPreviewDownloadMgr linkPreviews;
};

// The chat UI manager's file-transfer manager, or null.
CChatFileTransferManager* GetChatFileTransferManager();
