#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "Cmm/CmmString.h"
#include "chat/messages/list/MessageSortKey.h"

namespace DuiLib {
class CListUI;
class CPaintManagerUI;
class IDialogBuilderCallback;
}  // namespace DuiLib
struct ChatMessageItem;
struct ThreadItemSavedState;
class CMessageItemBase;
class IMessageContextMenuSink;
class IFileTransferItemSink;
class IVoiceMessageItemSink;
class IImageMessageItemSink;
class IGiphyMessageItemSink;
class ICodeSnippetMessageItemSink;

// What the owner of an add-message handler answers it: the sinks its rows
// report to, and the date dividers of its list.
class IAddMessageHandlerSink {
public:
    virtual ~IAddMessageHandlerSink() = default;
    // The owner's menu sink, given to every new row.
    virtual IMessageContextMenuSink* GetMessageContextMenuSink() = 0;
    // The menu sink seen as each row kind's sink; null when it is not one.
    virtual IFileTransferItemSink* GetFileTransferItemSink();
    virtual IVoiceMessageItemSink* GetVoiceMessageItemSink();
    virtual IImageMessageItemSink* GetImageMessageItemSink();
    virtual IGiphyMessageItemSink* GetGiphyMessageItemSink();
    virtual ICodeSnippetMessageItemSink* GetCodeSnippetMessageItemSink();
    // Inserts a divider row for the day starting at `localMidnight` (seconds
    // since 1970); whether a row was inserted.
    virtual bool InsertDateDivider(int64_t /*localMidnight*/, DuiLib::CListUI* /*list*/) { return true; }
    // A divider row is leaving the list.
    virtual void OnDateDividerRemoved(CMessageItemBase* /*row*/, DuiLib::CListUI* /*list*/) {}
};

// The operations through which list owners and helpers drive a handler. The
// list argument is the DuiLib list the owner shows; with a null list every
// operation but Clear answers 0, null or false and changes nothing.
class IAddMessageHandler {
public:
    using Text = Cmm::CStringT<wchar_t>;
    virtual ~IAddMessageHandler() = default;

    virtual void SetPaintManager(DuiLib::CPaintManagerUI* manager) = 0;
    // Builds the row of a record at its sorted place (`prepend`: searched
    // from the top); the row, or null for a duplicate, a record without a
    // time (0 or -1), or a record no row is made for.
    virtual CMessageItemBase* AddMessage(const ChatMessageItem& record, DuiLib::CListUI* list, bool prepend) = 0;
    // Removes the row of a message (the record gives the session); whether
    // one went.
    virtual bool RemoveMessage(DuiLib::CListUI* list, const Text& messageId, const ChatMessageItem& record) = 0;
    // Removes a row with the divider it leaves alone, then regroups.
    virtual bool RemoveItem(DuiLib::CListUI* list, CMessageItemBase* row) = 0;
    // Removes every row of `list` (when given) and forgets every id; true.
    virtual bool Clear(DuiLib::CListUI* list) = 0;
    // Rebuilds the row of a changed record; the new row, or null.
    virtual CMessageItemBase* ReloadMessage(DuiLib::CListUI* list, const ChatMessageItem& record) = 0;
    // Moves a thread row whose thread became active down to its thread time
    // (or, in remove mode, takes it out).
    virtual void RepositionThread(DuiLib::CListUI* list, CMessageItemBase* row, bool skipIfVisible,
                                  bool trimIfHidden) = 0;
    virtual void RepositionAllThreads(DuiLib::CListUI* list) = 0;
    // Thread rows out of view cut their comments back to the latest page.
    virtual void TrimHiddenThreads(DuiLib::CListUI* list) = 0;
    // Makes the list show exactly `ids` of the session: rows of both are
    // reloaded, rows only in the list removed (unless still undelivered),
    // the others added.
    virtual void SyncWithIds(DuiLib::CListUI* list, const std::vector<Text>& ids, const Text& sessionId,
                             bool reloadThreads) = 0;
    // The row of a message (a comment's inside its thread row), or null.
    virtual CMessageItemBase* FindItem(const Text& sessionId, const Text& messageId, DuiLib::CListUI* list) = 0;
    // The row of the session's message with that server time, or null.
    virtual CMessageItemBase* FindItemByKey(const Text& sessionId, int64_t key, DuiLib::CListUI* list) = 0;
    // Refreshes the time texts of the rows of the last two days.
    virtual void RefreshRecentTimes(DuiLib::CListUI* list) = 0;
    // The message id of the row at the end older content is paged from
    // (empty without one), and that row's thread value (0).
    virtual void GetEdgeMessageId(Text& out, DuiLib::CListUI* list) = 0;
    virtual int64_t GetEdgeThreadValue(DuiLib::CListUI* list) = 0;
    // "@name" for each mentioned id that has a name ("@all" for everybody).
    virtual void BuildMentionNames(const std::vector<Text>& ids, std::vector<Text>& names) = 0;
    virtual void SetHeaderMode(int mode) = 0;
    // 0 by sort time, 1 by thread time, 2 by thread time newest first (which
    // never groups).
    virtual void SetSortMode(int mode) = 0;
    virtual void SetGroupingEnabled(bool enabled) = 0;
    virtual void SetShowMarkUnread(bool show) = 0;
    // Index of the last message row whose send did not fail; -1 when none.
    virtual int GetLastDeliveredIndex(DuiLib::CListUI* list) = 0;
    virtual void SetCommentList(bool comments) = 0;
    virtual void SetRemoveUpdatedThreads(bool remove) = 0;
    virtual void SetDateDividers(bool dividers) = 0;
    virtual void SetBuildReactions(bool build) = 0;
    virtual void SetCompactCommentAvatars(bool compact) = 0;
    virtual bool GetBuildReactions() = 0;
    virtual void SetHideExternalBadge(int hide) = 0;
};

// Turns message records into the rows of one message list and keeps the list
// ordered and consistent: rows at their sorted place, no duplicates (message
// ids compared without case), consecutive rows of one sender grouped, date
// dividers asked of the owner, rows removed with the dividers they leave
// alone. It owns no list and no row: every operation takes the owner's list.
// UI thread only.
class CAddMessageHandler : public IAddMessageHandler {
public:
    // `manager` and `callback` are given to new rows; `sink` is the owner
    // (may be null). All are borrowed.
    CAddMessageHandler(DuiLib::CPaintManagerUI* manager = nullptr, DuiLib::IDialogBuilderCallback* callback = nullptr,
                       IAddMessageHandlerSink* sink = nullptr);
    ~CAddMessageHandler() override;
    CAddMessageHandler(const CAddMessageHandler&) = delete;
    CAddMessageHandler& operator=(const CAddMessageHandler&) = delete;

    void SetPaintManager(DuiLib::CPaintManagerUI* manager) override { paintManager = manager; }
    CMessageItemBase* AddMessage(const ChatMessageItem& record, DuiLib::CListUI* list, bool prepend) override;
    bool RemoveMessage(DuiLib::CListUI* list, const Text& messageId, const ChatMessageItem& record) override;
    bool RemoveItem(DuiLib::CListUI* list, CMessageItemBase* row) override;
    bool Clear(DuiLib::CListUI* list) override;
    CMessageItemBase* ReloadMessage(DuiLib::CListUI* list, const ChatMessageItem& record) override;
    void RepositionThread(DuiLib::CListUI* list, CMessageItemBase* row, bool skipIfVisible,
                          bool trimIfHidden) override;
    void RepositionAllThreads(DuiLib::CListUI* list) override;
    void TrimHiddenThreads(DuiLib::CListUI* list) override;
    void SyncWithIds(DuiLib::CListUI* list, const std::vector<Text>& ids, const Text& sessionId,
                     bool reloadThreads) override;
    CMessageItemBase* FindItem(const Text& sessionId, const Text& messageId, DuiLib::CListUI* list) override;
    CMessageItemBase* FindItemByKey(const Text& sessionId, int64_t key, DuiLib::CListUI* list) override;
    void RefreshRecentTimes(DuiLib::CListUI* list) override;
    void GetEdgeMessageId(Text& out, DuiLib::CListUI* list) override;
    int64_t GetEdgeThreadValue(DuiLib::CListUI* list) override;
    void BuildMentionNames(const std::vector<Text>& ids, std::vector<Text>& names) override;
    void SetHeaderMode(int mode) override { headerMode = mode; }
    void SetSortMode(int mode) override;
    void SetGroupingEnabled(bool enabled) override { groupingEnabled = enabled && sortMode != 2; }
    void SetShowMarkUnread(bool show) override { showMarkUnread = show; }
    int GetLastDeliveredIndex(DuiLib::CListUI* list) override;
    void SetCommentList(bool comments) override { commentList = comments; }
    void SetRemoveUpdatedThreads(bool remove) override { removeUpdatedThreads = remove; }
    void SetDateDividers(bool dividers) override { dateDividers = dividers; }
    void SetBuildReactions(bool build) override { buildReactions = build; }
    void SetCompactCommentAvatars(bool compact) override { compactCommentAvatars = compact; }
    bool GetBuildReactions() override { return buildReactions; }
    void SetHideExternalBadge(int hide) override { hideExternalBadge = hide; }

    int GetSortMode() const { return sortMode; }
    bool IsGroupingEnabled() const { return groupingEnabled; }
    bool GetDateDividers() const { return dateDividers; }
    bool IsCommentList() const { return commentList; }

    // For the row builders: where the row of `record` goes, and whether a
    // divider was inserted before `index` (the row then goes one lower).
    int FindInsertIndex(const ChatMessageItem& record, DuiLib::CListUI* list, bool prepend);
    bool InsertDateDividerIfNeeded(const ChatMessageItem& record, DuiLib::CListUI* list, int index);
    // Releases the id reserved for `record`'s row: a builder that shows the
    // record as another kind adds it again.
    void ForgetId(const Text& id);
    // Groups the row at `index` with the rows above it, or makes it head a
    // group of the rows below.
    void UpdateGrouping(DuiLib::CListUI* list, int index);
    MessageSortKey MakeSortKey(const ChatMessageItem& record) const;
    // The key of the nearest message row with a valid key from `index`
    // towards the older end; an empty key without one.
    MessageSortKey GetRowKey(DuiLib::CListUI* list, int index, bool skipHint);
    bool IsKeyAfter(const MessageSortKey& a, const MessageSortKey& b) const;

    // What the row builders give every new row (borrowed; the owner's).
    DuiLib::CPaintManagerUI* paintManager = nullptr;
    DuiLib::IDialogBuilderCallback* builderCallback = nullptr;
    IMessageContextMenuSink* menuSink = nullptr;
    IAddMessageHandlerSink* sink = nullptr;
    int headerMode = 1;
    bool showMarkUnread = true;

private:
    struct NoCaseLess {
        bool operator()(const Text& a, const Text& b) const { return a.CompareNoCase(b) < 0; }
    };
    using IdMap = std::map<Text, CMessageItemBase*, NoCaseLess>;
    class LastReplyableGuard;

    // Reserves an id for a row being built; false when it is mapped already.
    bool TryReserveId(const Text& id);
    void ForgetRow(CMessageItemBase* row);
    // Builds the row (already reserved) and maps or releases its id; a
    // rebuilt row first takes back the thread part `saved` carries.
    CMessageItemBase* BuildAndMap(const ChatMessageItem& record, DuiLib::CListUI* list, bool prepend,
                                  ThreadItemSavedState* saved = nullptr);
    // The row mapped to an id (null: none, or reserved while it is built).
    CMessageItemBase* MappedRow(const Text& messageId) const;
    // A comment of a conversation list goes into its thread's row, whose
    // root is added first when the list should hold it.
    CMessageItemBase* AddCommentToThread(const ChatMessageItem& record, DuiLib::CListUI* list, bool prepend);
    bool ShouldLoadParent(const ChatMessageItem& record, DuiLib::CListUI* list);
    // Whether the message waits for the server before it can be shown (it
    // was handed to the chat services to hold).
    bool HoldsBack(const ChatMessageItem& record);
    // Removes the divider above `index` when the row there leaves it alone;
    // 1 when a row above went.
    int RemoveOrphanDivider(DuiLib::CListUI* list, int index);
    int FindTargetIndex(DuiLib::CListUI* list, CMessageItemBase* row);
    CMessageItemBase* FindEdgeRow(DuiLib::CListUI* list);

    int sortMode = 0;
    bool groupingEnabled = true;
    bool dateDividers = false;
    IdMap rows_;  // null: reserved while its row is built
    bool commentList = false;
    bool removeUpdatedThreads = false;
    bool buildReactions = true;
    bool compactCommentAvatars = true;
    int hideExternalBadge = 0;
};
