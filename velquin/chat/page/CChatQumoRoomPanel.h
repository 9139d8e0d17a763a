#pragma once

#include <cstdint>
#include <memory>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/messages/list/CChatMessageListHelper.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "menu/IDrawMenu.h"
#include "notification/INotifcationHandler.h"

class CLinkActionItem;
class CListUIEx;
class CMessageItemBase;
class CSafeDrawMenu;

// The room-system page: layout 434 with the message list and the Meet and
// Call buttons, kept current with the host's meeting status (73), the
// room's details (105) and the meeting options (283). Every instance has
// view id 10019. Its list is driven by a message list helper (kind 3) over
// the item builder the panel owns; the builder is left at its defaults, so
// it asks for no date dividers, but dividers placed through the panel are
// tracked and relabelled when their day changes. Room pages share the
// module's one message menu with the conversation panels.
class CChatQumoRoomPanel : public CPTUIViewBase,
                           public DuiLib::CContainerUI,
                           public IAddMessageHandlerSink,
                           public IDrawMenuSink,
                           public ILinkActionItemSink,
                           public INotifcationHandler,
                           public DuiLib::IMessageFilterUI {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Builds layout 434 with `callback` (borrowed, the controller) and
    // makes the item builder; the panel filters `manager`'s messages.
    CChatQumoRoomPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatQumoRoomPanel() override;

    // Reports view event 0, then takes the shared message menu (when the paint
    // manager has a window).
    void DoInit() override;
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    // Finds the list and the buttons, names the buttons and listens to them
    // and to the list (its notifications, its scroll bar's and its input).
    void AttachControls();
    // The controller lets go (it may be destroyed before the page's tree).
    void Detach();
    // Stores the id and attaches the list helper to the list for it.
    void SetRoomSessionId(const Text& id);

    // The buttons from the meet and phone action states; the Meet button
    // from the host's meeting status and type.
    void UpdateActionButtons();
    void OnMeetingStatusChanged();
    void UpdateMeetButton(bool visible, bool enabled, bool withVideo);

    // The list goes to its end after its next layout pass.
    void ScrollToEndLater();
    // True without a list, or when its vertical position is at its range.
    bool IsListAtBottom() const;
    // Relabels the tracked date dividers from their own times; a divider
    // whose day is no longer today or yesterday keeps its date and is no
    // longer tracked.
    void RefreshDateDividers();
    int RemoveMessageRow(const Text& messageId);
    // Empties the list and forgets the dividers; 1.
    int ClearRows();

    // IAddMessageHandlerSink: the list helper's menu sink; a divider row for
    // the day (whether one was placed); a divider leaving the list.
    IMessageContextMenuSink* GetMessageContextMenuSink() override;
    bool InsertDateDivider(int64_t localMidnight, DuiLib::CListUI* list) override;
    void OnDateDividerRemoved(CMessageItemBase* row, DuiLib::CListUI* list) override;

    // IDrawMenuSink: the page adds nothing to the message menus.
    void OnMenuCommand(int /*id*/) override {}
    void OnMenuItemHover(int /*id*/) override {}
    void OnMenuItemLeave(int /*id*/) override {}
    void OnSubMenuOpening(int /*id*/) override {}

    // ILinkActionItemSink: reports link event 5 with the row to the owner.
    void OnLinkActionClicked(CLinkActionItem* item) override;

    // Up and Down move the focus through the list while the hover bar or
    // the link row has it.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

    // The message menu every room and conversation panel shares, and how
    // many panels took it.
    static CSafeDrawMenu* GetSharedRoomMenu();
    static int GetSharedRoomMenuUsers();

    DuiLib::CButtonUI* GetMeetButton() const { return meetButton; }
    DuiLib::CButtonUI* GetCallButton() const { return callButton; }
    CListUIEx* GetList() const { return list; }
    CAddMessageHandler* GetItemBuilder() const { return builder.get(); }
    CChatMessageListHelper& GetListHelper() { return listHelper; }
    CMessageItemBase* GetTodayDivider() const { return todayDivider; }
    CMessageItemBase* GetYesterdayDivider() const { return yesterdayDivider; }

private:
    bool OnButtonNotify(void* param);
    bool OnListNotify(void* param);
    bool OnListEvent(void* param);
    void OnSelectionChanged(int selected, int previous);
    void HookControls(bool hook);
    void AttachListHelper();
    void TakeSharedMenu();
    void ReleaseSharedMenu();
    // The divider's text for its own day; sets which of the two it is.
    Text DividerText(int64_t seconds, bool& today, bool& yesterday) const;

    CChatMessageListHelper listHelper;
    DuiLib::CPaintManagerUI* paintManager;
    DuiLib::IDialogBuilderCallback* builderCallback;
    std::unique_ptr<CAddMessageHandler> builder;
    CListUIEx* list = nullptr;
    DuiLib::CButtonUI* meetButton = nullptr;
    DuiLib::CButtonUI* callButton = nullptr;
    // Divider rows of the list now labelled yesterday and today.
    CMessageItemBase* yesterdayDivider = nullptr;
    CMessageItemBase* todayDivider = nullptr;
    Text sessionId;
    int scrollToEndPending = 0;
    // The list's length when it last went to its end for a pending scroll.
    int scrollToEndRange = -1;
    bool hooked = false;
    bool helperAttached = false;
    bool tookSharedMenu = false;
};
