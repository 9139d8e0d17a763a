#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "menu/IDrawMenu.h"
#include "notification/INotifcationHandler.h"

class CListUIEx;
class CSafeDrawMenu;
class CMessageItemBase;
class CMessageItemWithHeaderAndAvatar;
class CMessageHoverOptionBase;
class IAddMessageHandler;
struct ChatMessageItem;
struct UnsupportedMessageResult;

// Who owns a list helper: 1 the starred-messages page, 2 the starred list of
// the conversation info panel, 3 a conversation, room or context list.
enum ListHelperKind : int {
    kListHelperNone = 0,
    kListHelperStarredPage = 1,
    kListHelperStarredPanel = 2,
    kListHelperConversation = 3,
};

// The glue between one message list and the rest of the client: it watches
// the list's own notifications (background menu, selection, the deferred
// focus hand-over), is the sink every row of the list reports to, turns the
// module's notifications about messages into updates of the list's rows
// (through the owner's add-message handler), finds and collects rows, and
// runs the list's Up/Down keys. A member of its owner (conversation, room
// and context lists, the starred lists); it subscribes at construction and
// unsubscribes first thing in its destructor. Until a list is attached every
// list operation does nothing. UI thread only.
class CChatMessageListHelper : public DuiLib::INotifyUI,
                               public IGiphyMessageItemSink,
                               public IImageMessageItemSink,
                               public ICodeSnippetMessageItemSink,
                               public IVoiceMessageItemSink,
                               public ILinkActionItemSink,
                               public IFileTransferItemSink,
                               public IDrawMenuSink,
                               public INotifcationHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;

    CChatMessageListHelper();
    ~CChatMessageListHelper() override;
    CChatMessageListHelper(const CChatMessageListHelper&) = delete;
    CChatMessageListHelper& operator=(const CChatMessageListHelper&) = delete;

    // DuiLib: the paint manager's notifications (file actions of the file
    // rows, which come with those rows).
    void Notify(DuiLib::TNotifyUI& msg) override;
    // Makes the hover bar of the list (owned by the helper) and returns it.
    virtual CMessageHoverOptionBase* CreateHoverOptionBar();
    // Opens the comments of a thread row and loads its latest page when it
    // shows none (or when `force`).
    virtual void RefreshThreadItem(const Text& sessionId, const Text& messageId, bool force);

    // Binds the list (borrowed; null allowed), the list's session (empty:
    // events of every session) and the menu (borrowed), and makes the hover
    // bar. A second attach keeps the first list's delegate.
    void Attach(CListUIEx* list, const Text& sessionId, CSafeDrawMenu* menu);
    // Moves the helper's notifier registration to `manager` (null allowed).
    void SetPaintManager(DuiLib::CPaintManagerUI* manager);
    // Set by the owner right after Attach (all borrowed).
    void SetListKind(int kind) { m_listKind = kind; }
    void SetLinkActionSink(ILinkActionItemSink* sink) { m_pLinkActionSink = sink; }
    void SetMenuSink(IDrawMenuSink* sink) { m_pMenuSink = sink; }
    // The message the context menu was last opened on (empty: none).
    const Text& GetMenuMessageId() const { return m_menuMessageId; }
    void SetAddMessageHandler(IAddMessageHandler* handler) { m_pAddMessageHandler = handler; }
    int GetListKind() const { return m_listKind; }
    CListUIEx* GetList() const { return m_pList; }
    const Text& GetSessionId() const { return m_sessionId; }
    CMessageHoverOptionBase* GetHoverOptionBar() const { return m_pHoverOptionBar.get(); }

    // The row of a message of the list's session; null for an empty id, no
    // list, an empty list or no handler.
    CMessageItemBase* FindMessageItem(const Text& messageId);
    // Appends the visible rows (all rows) and the comments of their thread
    // rows that are in view.
    void CollectMessageItems(std::vector<CMessageItemBase*>& out);
    void CollectAllMessageItems(std::vector<CMessageItemBase*>& out);
    // True while a button of the hover bar has the focus.
    bool QueryOwnerState();
    // Moves the selection for VK_UP / VK_DOWN (a thread row may take the key
    // first for its replies); other keys do nothing.
    void HandleListKey(UINT key);
    bool CanFocusSelectedItem();
    bool IsFocusInSelectedItem();
    bool IsEditingTextFocused();
    bool IsLinkActionItemFocused();
    // Rebuilds every app-template row from the back end.
    void RebuildAppTemplateItems();

    // The list's own notifications: background menu, selection and the
    // deferred focus hand-over (see the .cpp).
    bool OnListNotify(void* param);

    // The module's notifications about messages.
    void RegisterNotifications() override;
    void OnNotification(int code, UINT_PTR data, INT_PTR value) override;

    // Rows' menus and hover. Message menus come with the menus themselves:
    // until then none opens.
    bool PrepareContextMenu() override;
    int ShowContextMenu(const Text& sessionId, const Text& messageId, int itemKind, DuiLib::CControlUI* item,
                        const Text& extra, int menuKind, DuiLib::CControlUI* sameItem, int reserved) override;
    int CountContextMenuItems(const Text& sessionId, const Text& messageId, int itemKind, DuiLib::CControlUI* item,
                              const Text& extra, int menuKind) override;
    void OnItemHoverEnter(DuiLib::CControlUI* item) override;
    void OnItemHoverLeave(DuiLib::CControlUI* item) override;

    // Menu notices and commands go on to the owner's menu sink.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int id) override;
    void OnMenuItemLeave(int id) override;
    void OnSubMenuOpening(int id) override;

protected:
    // Whether an event of `sessionId` concerns this list (an empty list
    // session takes every session).
    bool SessionMatches(const Text& sessionId) const;
    bool SessionMatchesNoCase(const Text& sessionId) const;
    CMessageItemBase* MoveFocusAfter(int index);
    void CollectRows(int first, int last, std::vector<CMessageItemBase*>& out);
    DuiLib::CListUI* HandlerList();

    // Notification handlers (CChatMessageListHelperNotifications.cpp).
    void OnMessageRemoved(const Text* sessionId, const Text* messageId);
    void OnMessageUpdated(const ChatMessageItem* record, INT_PTR result);
    void OnMessageEdited(const ChatMessageItem* record, INT_PTR flag);
    void OnMessageContentRefreshed(const ChatMessageItem* record);
    void OnSenderChanged(const Text& userId);
    void OnHistoryTrimmed(const Text* sessionId, const int64_t* time);
    void OnReactionsToggled(const Text* sessionId, const Text* messageId, INT_PTR flag);
    void OnReactionsChanged(const Text* sessionId, const Text* messageId);
    void OnReactorsArrived(const Text* sessionId, const Text* messageId, const Text* emoji);
    void OnSessionReactionsChanged(const Text* sessionId);
    // The header row of a message of this list's session whose reactions
    // show (the handler builds them); null otherwise.
    CMessageItemWithHeaderAndAvatar* FindReactionsRow(const Text* sessionId, const Text* messageId);
    bool ShowsReactions() const;
    void OnThreadCommentChanged(const ChatMessageItem* record);
    void OnMessageContentAvailable(const ChatMessageItem* record);
    void OnHostAnswerArrived(const UnsupportedMessageResult* answer);
    void OnMessageUnstarred(const Text* sessionId, const Text* messageId);
    void OnThreadUnreadChanged(const Text& sessionId, int64_t threadKey);
    void EndInlineEdits();
    void UpdateCommentInputButtons();
    void RefreshCodeSnippets();
    // Whether the messenger holds the message among its session's messages.
    bool IsHeldBySession(const Text& sessionId, const Text& messageId);
    void ReplaceItemFromBackend(CMessageItemBase* item, bool scrollIntoView);

    CSafeDrawMenu* m_pContextMenu = nullptr;
    CListUIEx* m_pList = nullptr;
    DuiLib::CPaintManagerUI* m_pPaintManager = nullptr;
    Text m_sessionId;
    std::unique_ptr<CMessageHoverOptionBase> m_pHoverOptionBar;
    int m_listKind = kListHelperNone;
    ILinkActionItemSink* m_pLinkActionSink = nullptr;
    IDrawMenuSink* m_pMenuSink = nullptr;
    IAddMessageHandler* m_pAddMessageHandler = nullptr;
    // The message of the menu asked for last.
    Text m_menuSessionId, m_menuMessageId;
    // Set by CanFocusSelectedItem: the next key starts at the following row
    // whose avatar has the focus.
    bool m_keyFocusNextFocusable = false;
};
