#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/conversation/info/ChatMsgInfoSinks.h"

// The notification settings of a conversation: three options for the level
// (all messages, private messages, nothing) and a check box for the unread
// badge. Each row's options form a radio group of their own. UI thread only.
class CChatMsgInfoNotificationsItem : public CChatMsgInfoItemBase {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // Builds layout 396 into the row with `manager` and `callback`.
    CChatMsgInfoNotificationsItem(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatMsgInfoNotificationsItem() override;

    // Borrowed sinks; either may be null.
    void SetSinks(IChatMsgInfoNotificationsItemSink* sink, IChatMsgInfoAccEventSink* acc) {
        notificationsSink_ = sink;
        accSink_ = acc;
    }
    // Shows the level (1-3; anything else selects no option) without
    // telling the sink.
    void SelectChoice(int level);
    // The selected level, 0 for none.
    int GetChoice() const;
    // Sets the unread-badge box without telling the sink.
    void SetCheckedQuietly(bool checked);
    bool IsBadgeChecked() const;
    // The radio group the row's options belong to (empty before the row is
    // attached to a paint manager).
    Text GetOptionGroup() const;
    DuiLib::COptionUI* GetOption(int level) const;
    DuiLib::CCheckBoxUI* GetBadgeBox() const { return badgeBox_; }

    void SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init = true) override;
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    // Moving down the box takes the focus, moving up the selected option.
    void FocusItem(bool movingDown) override;
    bool IsFocusInside() const override;
    bool IsItemFocused() const override { return IsFocusInside(); }
    // Sets the row's height to what its visible lines need at its width.
    void FitHeight();

private:
    void FindControls();
    // A new group name for the three options (the layout's is shared).
    void GiveOptionsOwnGroup();
    void HookEvents();
    void UnhookEvents();
    bool OnControlNotify(void* param);
    bool OnRowSize(void* param);
    int FitLabelHeight(DuiLib::CLabelUI* label);
    DuiLib::COptionUI* SelectedOption() const;
    // Arrow keys move inside the row first; false when the key leaves it.
    void OnArrowKey(wchar_t key, int rowIndex);

    DuiLib::CContainerUI* container_ = nullptr;
    DuiLib::COptionUI* options_[3] = {nullptr, nullptr, nullptr};
    DuiLib::CLabelUI* badgeLabel_ = nullptr;
    DuiLib::CCheckBoxUI* badgeBox_ = nullptr;
    DuiLib::CLabelUI* pushLabel_ = nullptr;
    IChatMsgInfoNotificationsItemSink* notificationsSink_ = nullptr;
    IChatMsgInfoAccEventSink* accSink_ = nullptr;
    bool quiet_ = false;
    bool hooked_ = false;
};
