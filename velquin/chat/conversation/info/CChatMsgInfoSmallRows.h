#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// The small rows of the info side panel: view all, the empty text, the
// loading mark and the bottom line that closes a section. UI thread only.

// "View all" under a long section.
class CChatMsgInfoViewAllItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    void SetSinks(IChatMsgInfoViewAllItemSink* sink, IChatMsgInfoAccEventSink* acc) {
        viewAllSink = sink;
        accSink = acc;
    }
    IChatMsgInfoViewAllItemSink* viewAllSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;
    Text text;
};

// The text of an empty section.
class CChatMsgInfoEmptyDescriptionItem : public CChatMsgInfoItemBase {
public:
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    Cmm::CStringT<wchar_t> text;
};

// A section still waiting for the host.
class CChatMsgInfoLoadingItem : public CChatMsgInfoItemBase {
public:
    using CChatMsgInfoItemBase::CChatMsgInfoItemBase;
    void StartAnimation() { animating = true; }
    bool animating = false;
};

// The line that closes an expanded section; never takes the focus.
class CChatMsgInfoBottomLineItem : public CChatMsgInfoItemBase {
public:
    explicit CChatMsgInfoBottomLineItem(DuiLib::CPaintManagerUI* manager = nullptr,
                                        DuiLib::IDialogBuilderCallback* callback = nullptr)
        : CChatMsgInfoItemBase(manager, callback) {
        SetEnabled(false);
    }
    void FocusItem(bool movingDown) override { (void)movingDown; }
};
