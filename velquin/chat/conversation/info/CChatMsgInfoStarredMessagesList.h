#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "chat/conversation/info/CChatMsgInfoItemBase.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CStarredMessageListHelper.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/services/ChatMessageItem.h"
#include "menu/CSafeDrawMenu.h"
#include "menu/IDrawMenu.h"

class CListUIEx;
class CMessageItemBase;

// The starred messages of the info panel's conversation as real message
// rows, in a message list inside this row. The list grows to the height of
// its rows, so the info list scrolls, not this row; the keyboard walks it
// message by message and hands the focus on past its ends. The rows are
// built by the row's own add-message handler and kept up to date by its
// list helper, as in a conversation. UI thread only.
class CChatMsgInfoStarredMessagesList : public CChatMsgInfoItemBase,
                                        public IAddMessageHandlerSink,
                                        public IDrawMenuSink,
                                        public ILinkActionItemSink {
public:
    using Text = Cmm::CStringT<wchar_t>;
    // A record the controller keeps between builds; nobody changes it once
    // filled.
    using Record = std::shared_ptr<const ChatMessageItem>;
    static const int kLayout = 428;

    // Builds layout 428 with `manager` and `callback` (borrowed) and makes
    // the row's handler.
    explicit CChatMsgInfoStarredMessagesList(DuiLib::CPaintManagerUI* manager = nullptr,
                                             DuiLib::IDialogBuilderCallback* callback = nullptr);
    ~CChatMsgInfoStarredMessagesList() override;

    // Builds the message row of a record; false when the record is refused
    // (a thread that is gone or unavailable) or no row was made.
    bool AddStarredMessage(const ChatMessageItem& record);
    // AddStarredMessage for a kept record, which the row keeps while shown.
    void AddMessage(Record record);
    // Shows `records`: the rows of records shown already stay as they are,
    // those of records no longer among them go and new ones get rows; the
    // height is fitted once.
    void ShowRecords(const std::vector<Record>& records);
    // The row leaves the panel while the panel is rebuilt and joins it again
    // with its message rows as they are: the next join only takes the new
    // place (the rows are not set up a second time).
    void KeepRowsForRejoin() { rejoining_ = true; }
    // Removes every message row of that server time (ms); whether one went.
    bool RemoveStarredMessage(int64_t serverTimeMs);
    bool RemoveMessageOfTime(int64_t serverTimeMs) { return RemoveStarredMessage(serverTimeMs); }
    // Room for `count` records.
    void Reserve(size_t count) { messages.reserve(count); }

    // The message row at `index` of the message list, or null.
    CMessageItemBase* GetMessageItemAt(int index) const;
    int GetMessageCount() const;
    // The message list (null without the layout): the panel copies its
    // selected content.
    CListUIEx* GetMessageList() const { return list_; }
    // The message list has the keyboard focus.
    bool HasFocusInList() const;
    // The focus is on or inside one of the messages.
    bool IsFocusInMessages() const;
    // Up or down: the next message takes the keyboard mark, or the focus
    // leaves the row past its first or last message. Other keys are
    // ignored; whether the key was taken.
    bool OnArrowKey(UINT key);
    // Closes the row's message menu.
    void CloseMenu();
    // The message with the keyboard mark loses it (the info list scrolled).
    void HideHoverState();
    // The rows changed height: the list and the row grow or shrink to them.
    void Relayout() { FitHeight(); }
    int GetSelectedIndex() const { return selectedIndex_; }

    // DuiLib.
    void DoInit() override;
    void SetManager(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* parent, bool init = true) override;
    // Right after a rejoin the walk that registers a joining row's names
    // covers the row alone: only the row left the manager's lookups, its
    // message rows' names are registered still.
    DuiLib::CControlUI* FindControl(DuiLib::FINDCONTROLPROC proc, LPVOID data, UINT flags) override;
    void DoEvent(DuiLib::TEventUI& event) override;

    // CChatMsgInfoItemBase: the first (moving down) or last message takes
    // the mark and the focus.
    void FocusItem(bool movingDown) override;
    // The keyboard focus is on the list, a message or anything inside one.
    bool IsFocusInside() const override;

    // IAddMessageHandlerSink: the rows report to the list helper.
    IMessageContextMenuSink* GetMessageContextMenuSink() override;
    // IDrawMenuSink: the helper handles its menu; the row's own are empty.
    void OnMenuCommand(int /*id*/) override {}
    void OnMenuItemHover(int /*id*/) override {}
    void OnMenuItemLeave(int /*id*/) override {}
    void OnSubMenuOpening(int /*id*/) override {}

    CAddMessageHandler* GetHandler() const { return handler_.get(); }
    CStarredMessageListRightPanelHelper& GetListHelper() { return listHelper_; }

    // The records shown, in the order added.
    std::vector<Record> messages;

protected:
    void FindList();
    void AttachListHelper();
    void SkinMenu();
    // The list's and then the row's fixed height become the rows' total.
    void FitHeight();
    bool OnListSize(void* param);
    bool OnListEvent(void* param);
    // Marks, selects and focuses the message at `index`.
    void MarkMessage(int index);
    void UnmarkMessage(int index);
    // Hands the focus to the row below (view-all row, else the next
    // section's header) or above.
    void LeaveDownwards();
    void LeaveUpwards();

    CListUIEx* list_ = nullptr;
    std::unique_ptr<CAddMessageHandler> handler_;
    CStarredMessageListRightPanelHelper listHelper_;
    CSafeDrawMenu menu_;
    DuiLib::CPaintManagerUI* paintManager_ = nullptr;
    int selectedIndex_ = 0;
    bool hooked_ = false;
    bool attached_ = false;
    bool rejoining_ = false;
    bool rejoined_ = false;
    // While set, adding and removing messages leaves the height to the end.
    bool fitLater_ = false;
};
