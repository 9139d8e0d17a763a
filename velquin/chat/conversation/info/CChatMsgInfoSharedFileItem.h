#pragma once

#include "chat/conversation/info/CChatMsgInfoSharedMediaItem.h"

// A shared file of the conversation: name, owner and time, its transfer
// and its actions. The owner page hands it its ISharePanel (borrowed).
class CChatMsgInfoSharedFileItem : public CChatMsgInfoSharedMediaItem {
public:
    explicit CChatMsgInfoSharedFileItem(DuiLib::CPaintManagerUI* manager = nullptr,
                                        DuiLib::IDialogBuilderCallback* callback = nullptr,
                                        ISharePanel* panel = nullptr)
        : CChatMsgInfoSharedMediaItem(manager, callback) {
        SetSharePanel(panel);
    }
};
