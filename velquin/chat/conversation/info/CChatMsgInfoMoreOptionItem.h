#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// A row of the more-options section: one text button whose option type
// says what the controller does when it is clicked. UI thread only.
class CChatMsgInfoMoreOptionItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // Builds layout 397 into the row with `manager` and `callback`.
    CChatMsgInfoMoreOptionItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatMsgInfoMoreOptionItem() override;

    // The button text of an option type: the variant flag picks between the
    // two texts of types 9, 12 and 14; an unknown type has none.
    static Text GetOptionText(int type, bool variant);

    // Borrowed sinks; either may be null.
    void SetSinks(IChatMsgInfoMoreOptionItemSink* sink, IChatMsgInfoAccEventSink* acc) {
        optionSink_ = sink;
        accSink_ = acc;
    }
    void SetCode(int type) { optionType_ = type; }
    int GetCode() const { return optionType_; }
    // The button's text colour (ARGB); 0 keeps the layout's.
    void SetLabelColor(DWORD color);
    void SetGroupFlag(bool variant) { variant_ = variant; }
    // The button shows the option's text; a text wider than the button may
    // be becomes its tooltip, a shorter one clears it.
    void UpdateText();
    DuiLib::CButtonUI* GetButton() const { return button_; }

    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    bool Select(bool select = true, bool triggerEvent = true) override;
    void FocusItem(bool movingDown) override;
    bool IsItemFocused() const override;

private:
    bool OnButtonNotify(void* param);

    DuiLib::CButtonUI* button_ = nullptr;
    IChatMsgInfoMoreOptionItemSink* optionSink_ = nullptr;
    IChatMsgInfoAccEventSink* accSink_ = nullptr;
    int optionType_ = 0;
    bool variant_ = false;
    DWORD color_ = 0;
};
