#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"
#include "list/IDockItem.h"

// A section header (layout 390): the tag button "btn_tag" with the
// section's icon, its title and the collapse arrow, on the background
// "layout_bkground". A click, a mouse release on the row or Space/Enter on
// the button tell the tag sink; the header's arrow keys go to the
// accessibility sink. The controller flips the collapsed flag. An extended
// list may dock the header at an edge (both marks clear at first).
class CChatMsgInfoClassifiedTagItem : public CChatMsgInfoItemBase, public IDockItem {
public:
    using Text = Cmm::CStringT<wchar_t>;
    CChatMsgInfoClassifiedTagItem(DuiLib::CPaintManagerUI* manager = nullptr,
                                  DuiLib::IDialogBuilderCallback* callback = nullptr);
    ~CChatMsgInfoClassifiedTagItem() override;
    LPVOID GetInterface(LPCTSTR name) override;
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;

    void SetTagSink(IChatMsgInfoClassifiedTagItemSink* sink) { tagSink = sink; }
    void SetAccSink(IChatMsgInfoAccEventSink* sink) { accSink = sink; }
    void SetTitle(const Text& text) { title = text; }
    const Text& GetTitle() const { return title; }
    void SetCollapsed(bool value) { collapsed = value; }
    bool IsCollapsed() const { return collapsed; }
    // Flips the collapsed flag and shows it.
    void ToggleCollapsed();
    // Shows the state on the tag button: the section's icon, the text
    // colour, the title and the collapse arrow.
    void RefreshTag();
    // The name screen readers say for the header (its tag button's).
    void SetAccName(const Text& text);
    const Text& GetAccName() const { return accName; }
    DuiLib::CDuiString GetAccDisplayName() override { return accName.c_str(); }
    // The accessibility state bits of the header (invisible, unavailable,
    // collapsed 0x400 or expanded 0x200).
    DWORD GetAccState() const;

    // Focus goes to the tag button; the row is selected.
    void FocusItem(bool movingDown) override;
    bool IsItemFocused() const override;

    // The tag button and the background (null without the layout).
    DuiLib::CButtonUI* GetTagButton() const { return tag_; }
    DuiLib::CControlUI* GetBackground() const { return background_; }

    IChatMsgInfoClassifiedTagItemSink* tagSink = nullptr;
    IChatMsgInfoAccEventSink* accSink = nullptr;

private:
    void FindParts();
    bool OnTagNotify(void* param);
    // Tells the tag sink; false when the row went in the sink's call.
    bool ReportClick();

    DuiLib::CButtonUI* tag_ = nullptr;
    DuiLib::CControlUI* background_ = nullptr;
    Text title;
    Text accName;
    bool collapsed = true;
    bool initialised_ = false;
};
