#pragma once

#include "chat/conversation/info/CChatMsgInfoSharedMediaItem.h"

// One thumbnail of the image wall.
class CChatMsgInfoSharedImageItem : public CChatMsgInfoSharedMediaItem {
public:
    explicit CChatMsgInfoSharedImageItem(DuiLib::CPaintManagerUI* manager = nullptr,
                                         DuiLib::IDialogBuilderCallback* callback = nullptr,
                                         ISharePanel* panel = nullptr)
        : CChatMsgInfoSharedMediaItem(manager, callback) {
        SetSharePanel(panel);
    }
    // Shows or hides the thumbnail's action buttons (share, more).
    void ShowActions(bool show) { (void)show; }
    void SetThumbnailSize(int w, int h) {
        width = w;
        height = h;
    }
    void SetScrollParent(void* list) { scrollParent = list; }
    int width = 0, height = 0;
    void* scrollParent = nullptr;
};
