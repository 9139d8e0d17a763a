#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// The small rows of the info side panel: view all, the empty text, the
// loading mark and the bottom line that closes a section. Each builds its
// layout at construction and finds its parts then; DoInit (when the row
// joins the list) subscribes its events once. UI thread only.

// "View all" under a long section (layout 393, "button_view_all").
class CChatMsgInfoViewAllItem : public CChatMsgInfoItemBase {
public:
    CChatMsgInfoViewAllItem(DuiLib::CPaintManagerUI* manager = nullptr,
                            DuiLib::IDialogBuilderCallback* callback = nullptr);
    ~CChatMsgInfoViewAllItem() override;
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void SetSinks(IChatMsgInfoViewAllItemSink* sink, IChatMsgInfoAccEventSink* acc) {
        viewAllSink = sink;
        accSink = acc;
    }
    // The button's text (also the row's own).
    void SetText(LPCTSTR text) override;
    // The row is as high as its button with the button's top and bottom
    // padding (0 without a button).
    void FitHeight();
    void FocusItem(bool movingDown) override;
    bool IsItemFocused() const override;
    // The button's text while it shows, else empty.
    DuiLib::CDuiString GetAccDisplayName() override;
    DuiLib::CButtonUI* GetButton() const { return button_; }

    IChatMsgInfoViewAllItemSink* viewAllSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;

private:
    bool OnButtonNotify(void* param);

    DuiLib::CButtonUI* button_ = nullptr;
    bool initialised_ = false;
};

// The text of an empty section (layout 394, "label_empty_description"):
// the row grows with its text.
class CChatMsgInfoEmptyDescriptionItem : public CChatMsgInfoItemBase {
public:
    CChatMsgInfoEmptyDescriptionItem(DuiLib::CPaintManagerUI* manager = nullptr,
                                     DuiLib::IDialogBuilderCallback* callback = nullptr);
    ~CChatMsgInfoEmptyDescriptionItem() override;
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    void SetAccSink(IChatMsgInfoAccEventSink* sink) { accSink = sink; }
    // The label's text (also the row's own).
    void SetText(LPCTSTR text) override;
    // Label and row take the text's height in the row's width less 32,
    // with the label's text padding; nothing without a paint manager.
    void FitHeight();
    DuiLib::CLabelUI* GetLabel() const { return label_; }

    IChatMsgInfoAccEventSink* accSink = nullptr;

private:
    bool OnLabelSize(void* param);

    DuiLib::CLabelUI* label_ = nullptr;
    bool initialised_ = false;
};

// A section still waiting for the host (layout 429, "icon_loading").
class CChatMsgInfoLoadingItem : public CChatMsgInfoItemBase {
public:
    CChatMsgInfoLoadingItem(DuiLib::CPaintManagerUI* manager = nullptr,
                            DuiLib::IDialogBuilderCallback* callback = nullptr);
    void StartAnimation() { animating = true; }
    // The row is as high as the icon is wide, with the icon's top and
    // bottom padding (nothing without the icon).
    void FitHeight();
    bool animating = false;

private:
    DuiLib::CControlUI* icon_ = nullptr;
};

// The line that closes an expanded section (layout 395, "ctrl_bottom_line");
// never selected or focused.
class CChatMsgInfoBottomLineItem : public CChatMsgInfoItemBase {
public:
    CChatMsgInfoBottomLineItem(DuiLib::CPaintManagerUI* manager = nullptr,
                               DuiLib::IDialogBuilderCallback* callback = nullptr);
    // The section picks the line's top padding (bottom 12, sides 0); other
    // sections keep the layout's. The row is the line plus its padding.
    void FitHeight();
    DuiLib::CControlUI* GetLine() const { return line_; }

private:
    DuiLib::CControlUI* line_ = nullptr;
};
