#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "chat/messages/list/MessageItemSinks.h"
#include "chat/services/FontStyleRanges.h"
#include "menu/IDrawMenu.h"
#include "notification/INotifcationHandler.h"

class CListUIEx;
class CSafeDrawMenu;
class CMessageItemBase;
class CMessageItemWithHeaderAndAvatar;
class CMessageHoverOptionBase;
class CTextMsgItemUI;
class IAddMessageHandler;
class IDrawMenu;
struct ChatMessageItem;
struct GiphyDownloadEvent;
// What one menu build has fetched (messenger, session, message, services,
// the rights it read); defined with the menu rules.
struct MessageMenuContext;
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
class CChatMessageListHelper : public IGiphyMessageItemSink,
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

    // Makes the hover bar of the list (owned by the helper) and returns it.
    virtual CMessageHoverOptionBase* CreateHoverOptionBar();
    // Opens the comments of a thread row and loads its latest page when it
    // shows none (or when `force`).
    virtual void RefreshThreadItem(const Text& sessionId, const Text& messageId, bool force);

    // Binds the list (borrowed; null allowed), the list's session (empty:
    // events of every session) and the menu (borrowed), and makes the hover
    // bar. A second attach keeps the first list's delegate.
    void Attach(CListUIEx* list, const Text& sessionId, CSafeDrawMenu* menu);
    // The paint manager the list's posted notices go through (null allowed).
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
    // The back end's answer to a template select submission (310) or an
    // in-place edit (312: a message element, 313: a field), handed to the
    // app-template row of its message; the value is the success flag.
    void OnTemplateSelectAnswer(UINT_PTR data, INT_PTR value);
    void OnTemplateFieldAnswer(UINT_PTR data, INT_PTR value, bool field);
    // The template of a message changed (314: its row is built again) or
    // went (315: its row goes).
    void OnTemplateMessageChanged(UINT_PTR data, bool removed);

    // The list's own notifications: background menu, selection and the
    // deferred focus hand-over (see the .cpp).
    bool OnListNotify(void* param);

    // The module's notifications about messages.
    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;

    // Rows' menus (CChatMessageListHelperMenu.cpp). `extra` of
    // ShowContextMenu is the list flag (1: no edit or delete of texts).
    bool PrepareContextMenu() override;
    int ShowContextMenu(const Text& sessionId, const Text& messageId, int itemKind, DuiLib::CControlUI* item,
                        const Text& filePath, int menuKind, DuiLib::CControlUI* sameItem, int extra) override;
    int CountContextMenuItems(const Text& sessionId, const Text& messageId, int itemKind, DuiLib::CControlUI* item,
                              const Text& filePath, int menuKind) override;
    // Builds the menu of a message into `menu` (mode 0 right click, 1 the
    // hover bar's "more", 2 a link of a text) and, with `show`, tracks it.
    // False when nothing was built.
    bool BuildMessageMenu(const Text& sessionId, const Text& messageId, IDrawMenu* menu, int itemKind,
                          DuiLib::CControlUI* item, const Text& filePath, int mode, bool show, int listFlag);
    // The list's background menu (copy, select all).
    bool ShowListMenu();

    // Hover over a row shows the hover bar over it (CChatMessageListHelperSinks.cpp).
    void OnItemHoverEnter(DuiLib::CControlUI* item) override;
    void OnItemHoverLeave(DuiLib::CControlUI* item) override;

    // The rows' own requests (CChatMessageListHelperSinks.cpp; voice in
    // CChatMessageListHelperVoice.cpp).
    bool OpenGiphyLink(const Text& giphyId, const Text& sessionId) override;
    bool OpenImage(const Text& sessionId, const Text& messageId, const Text& filePath, bool fetch) override;
    bool PlayVoiceMessage(const Text& sessionId, const Text& messageId, bool download) override;
    bool StopVoiceMessage(const Text& sessionId, const Text& messageId) override;
    void OnLinkActionClicked(CLinkActionItem* item) override;
    bool OnFileTransferAction(const Text& sessionId, const Text& messageId, int action) override;
    // Runs the pending file action (on "asyncop_handlefiletransfer" from the
    // list), then clears it.
    void RunFileAction();
    // The notice posted to the list that runs the file action one turn later.
    static constexpr const wchar_t* kFileActionNotice = L"asyncop_handlefiletransfer";
    // The file row of the record's message takes the record.
    void UpdateFileItemFromRecord(const ChatMessageItem& record);
    // Opens `target` (a path or an address) one message turn later, through
    // the window's "asyncop_shellexecute"; false when it was not sent.
    bool OpenLater(const Text& target);

    // Menu commands (CChatMessageListHelperCommands.cpp), then the owner's
    // menu sink; the other notices go on to that sink, and the menu being
    // shown or closed sets or clears the list's menu-open flag.
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int id) override;
    void OnMenuItemLeave(int id) override;
    void OnSubMenuOpening(int id) override;
    void OnMenuShown() override;
    void OnMenuClosed() override;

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
    // Media rows (picture, GIF, voice, file). File rows:
    // CChatMessageListHelperFileNotices.cpp; pictures and GIFs:
    // CChatMessageListHelperMediaNotices.cpp; voice: CChatMessageListHelperVoice.cpp.
    void OnPictureState(const Text* messageId, INT_PTR fetched);                  // 296
    void OnGiphyDownloaded(const GiphyDownloadEvent* event);                      // 299
    void OnTransferRecord(const ChatMessageItem* record);                         // 301
    void OnTransferProgress(const ChatMessageItem* record, INT_PTR progress);     // 302
    void OnTransferResult(const ChatMessageItem* record, INT_PTR succeeded);      // 303
    void OnVoiceStopped(const Text* sessionId, const Text* messageId);            // 306
    // 297 for a media row: one dispatcher by the row's kind, each kind's
    // body with its rows. True when `item` was a media row the record fits.
    bool OnMediaMessageUpdated(CMessageItemBase* item, const ChatMessageItem& record, INT_PTR result);
    bool OnFileMessageUpdated(CMessageItemBase* item, const ChatMessageItem& record, INT_PTR result);
    bool OnImageMessageUpdated(CMessageItemBase* item, const ChatMessageItem& record, INT_PTR result);
    bool OnGiphyMessageUpdated(CMessageItemBase* item, const ChatMessageItem& record, INT_PTR result);
    bool OnVoiceMessageUpdated(CMessageItemBase* item, const ChatMessageItem& record, INT_PTR result);
    // 301-303 by kind.
    void OnFileTransferRecord(CMessageItemBase* item, const ChatMessageItem& record);
    void OnFileTransferProgress(CMessageItemBase* item, const ChatMessageItem& record, INT_PTR progress);
    void OnFileTransferResult(CMessageItemBase* item, const ChatMessageItem& record, bool succeeded);
    void OnImageTransferRecord(CMessageItemBase* item, const ChatMessageItem& record);
    void OnImageTransferProgress(CMessageItemBase* item, const ChatMessageItem& record, INT_PTR progress);
    void OnImageTransferResult(CMessageItemBase* item, const ChatMessageItem& record, bool succeeded);

    // Menu sections by row kind; each adds its entries to `menu` and
    // answers false when an object it needs is missing.
    bool AddMenuHead(MessageMenuContext& context, IDrawMenu* menu);
    bool AddImageMenuSection(MessageMenuContext& context, IDrawMenu* menu);
    bool AddFileMenuSection(MessageMenuContext& context, IDrawMenu* menu);
    bool AddTextMenuSection(MessageMenuContext& context, IDrawMenu* menu);
    bool AddGiphyMenuSection(MessageMenuContext& context, IDrawMenu* menu);
    bool AddCallMenuSection(MessageMenuContext& context, IDrawMenu* menu);
    bool AddVoiceMenuSection(MessageMenuContext& context, IDrawMenu* menu);
    bool AddCodeSnippetMenuSection(MessageMenuContext& context, IDrawMenu* menu);
    bool AddAppTemplateMenuSection(MessageMenuContext& context, IDrawMenu* menu);
    bool AddMenuTail(MessageMenuContext& context, IDrawMenu* menu);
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
    // The message of the menu built last, its file and picture type.
    Text m_menuSessionId, m_menuMessageId, m_menuFilePath;
    // The row whose whole text the open menu selected to act on ("more"):
    // the selection goes with the menu.
    DuiLib::CControlUI* m_menuSelectedRow = nullptr;
    int m_menuImageType = 1;
    // The pending file action (0: none), run one message turn after the row
    // asked for it.
    Text m_fileActionSessionId, m_fileActionMessageId;
    int m_fileAction = 0;
    // Set by CanFocusSelectedItem: the next key starts at the following row
    // whose avatar has the focus.
    bool m_keyFocusNextFocusable = false;
    // The numbers the last text menu offered (join, call).
    Text m_menuPhoneNumber, m_menuSipNumber;
    // The text row whose in-place edit the menu started (borrowed).
    CTextMsgItemUI* m_pEditingTextItem = nullptr;
    // The single text prepared for copying with its styles.
    Text m_copyText;
    FontStyleMap m_copyStyles;
};
