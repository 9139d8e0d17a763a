#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "chat/page/ChatListKinds.h"
#include "list/IDockItem.h"
#include "menu/IDrawMenu.h"

class CChatListPanel;
class CNewAvatarUI;
class CSafeDrawMenu;
class CPTUIEventHandlerBase;
class CTextMsgEmojiParser;
class IHostChatSession;
class IHostMessage;

// Told when the keyboard focus has left a row and its buttons for good
// (declared with the list controller, which implements it).
class IChatListItemAccEventSink;

// One row of the chat list or of its search results: a conversation (avatar
// with presence, name and sign, time, last message or draft, mention mark,
// unread badge or dot, send-failure icon, bell, close and menu buttons), a
// fixed entry, or the header of a category (title, collapsed sums, hint,
// arrow, add button). Built from layout 357. It reads what it shows from the
// chat services and the host messenger at each refresh and reports clicks to
// the list controller's event handler as view events whose data is the row.
// A row of a list builds its controls when it first comes near the list's
// visible part (or they or their texts are asked for): a list of thousands of
// conversations builds only the rows one can see. Until then it keeps its
// state, and the refreshes it is asked for are caught up when it builds.
// UI thread only.
class CChatListItem : public DuiLib::CListContainerElementUI,
                      public IDockItem,
                      public DuiLib::IDialogBuilderCallback,
                      public IDrawMenuSink,
                      public Cmm::CTimerProc {
public:
    // A row whose controls come from layout 357 when first needed (with
    // `manager`'s default attributes until the row joins a list); nothing
    // when the layout is missing: every piece then does nothing. Headers
    // build at once.
    explicit CChatListItem(DuiLib::CPaintManagerUI* manager);
    ~CChatListItem() override;
    CChatListItem(const CChatListItem&) = delete;
    CChatListItem& operator=(const CChatListItem&) = delete;

    // The row whose GetEventData is `data`, or null when it has been deleted
    // (a handler may delete the row that told it something: check before
    // touching it again).
    static CChatListItem* FromEventData(int32_t data);
    int32_t GetEventData() const { return eventData_; }

    // DuiLib.
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // Placed or scrolled near the list's visible part, the row builds.
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    void Move(SIZE szOffset, bool bNeedInvalidate = true) override;
    void SetVisible(bool bVisible = true) override;
    void DoInit() override;
    void DoEvent(DuiLib::TEventUI& event) override;
    bool Select(bool bSelect = true, bool bTriggerEvent = true) override;
    void HoverItem(bool bHover) override;
    // Search rows while visible, other rows while enabled.
    bool IsSelectable() const;
    DuiLib::CControlUI* CreateControl(LPCTSTR pstrClass) override;

    // The row menu's choice (item 90 flips the unread-first setting).
    void OnMenuCommand(int id) override;
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}
    // The name-tooltip and focus-loss timers.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Back to a fresh kind-2 row for reuse in the search results.
    void ResetRow();
    // Kinds above 11 (and below 1) become 2; a header builds its controls.
    void SetKind(int kind);
    // Builds the row's controls now (a no-op once built); a row in a list
    // binds them and catches up the refreshes it owes.
    void EnsureControls();
    bool HasControls() const { return built_; }
    // A row that will never lead a category lets the header's pieces of
    // its layout go before it joins a list: thousands of rows share a list
    // and none of them shows those pieces (a row not built yet builds
    // without them). A no-op for headers and once the row's controls are
    // bound.
    void DropHeaderPieces();
    int GetKind() const { return kind_; }
    // The messenger's sessions with unsent messages, read once for a batch
    // of rows (the messenger walks every session to answer). `known` is
    // false while the messenger cannot say.
    struct UnsentSessions {
        bool known = false;
        std::map<Cmm::CStringT<wchar_t>, int32_t> counts;
    };
    static UnsentSessions ReadUnsentSessions();
    // Recomputes the send failure (from `unsent` when given, else asked now)
    // and refreshes every piece.
    void RefreshAll(const UnsentSessions* unsent = nullptr);
    // Counters from the messenger's session (contact requests: their count);
    // a row without session keeps its counters.
    void ComputeCounters();
    // Reads the title from the session service; a group of the first sort
    // becomes kind 4 when the second-sort test holds. `displayName` gets
    // GetDisplayName (may be null).
    void RefreshNames(Cmm::CStringT<wchar_t>* displayName);
    // The open conversation's row looks highlighted; `refresh` repaints the
    // pieces that depend on it.
    void SetRowHighlighted(bool highlighted, bool refresh = true);
    bool IsRowHighlighted() const { return highlighted_; }
    // Header rows: flips the category open or closed and tells the handler
    // (view event 2, 5).
    void ToggleExpanded();
    // In the compact look shows the add button's hint (string 10636) with a
    // close button; otherwise closes it.
    void ShowAddTip(DuiLib::CControlUI* anchor);

    // The title, or for the user's own chat without title the user's name.
    Cmm::CStringT<wchar_t> GetDisplayName();
    // The session's own time (seconds; 0 without session).
    int64_t GetSessionTime();
    // Seconds: the latest of the last message, the row's start and the
    // session's own time; a selected row never sorts lower than it last did;
    // the keep-at-top stamp counts while the flag is set.
    int64_t GetSortTime();
    // Seconds of the last message (contact requests: the newest request).
    int64_t GetLastMessageTime();
    bool HasFocusedButton() const;
    bool IsAvatarFocused() const;
    bool IsCloseFocused() const;
    bool IsMenuFocused() const;

    // The accessibility state bits: 0x8000 invisible, 0x1 unavailable,
    // 0x300006 selected and focused, and for headers 512 expanded or 1024
    // collapsed.
    int QueryAccStatus() const;
    // The menu all rows share while at least one row is initialised (null
    // otherwise).
    static CSafeDrawMenu* GetRowMenu();

    // Builds the accessible name for screen readers and hands it to the
    // row's accessibility proxy.
    Cmm::CStringT<wchar_t> BuildAccessibleName();
    // Builds the row first.
    const Cmm::CStringT<wchar_t>& GetAccessibleName() { return EnsureControls(), accName_; }

    // Row state the list and its controller set.
    void SetCategory(int category) { category_ = category, MarkSortKeyStale(); }
    int GetCategory() const { return category_; }
    void SetSessionId(const Cmm::CStringT<wchar_t>& id) { sessionId_ = id; }
    const Cmm::CStringT<wchar_t>& GetSessionId() const { return sessionId_; }
    void SetTitle(const Cmm::CStringT<wchar_t>& title) { title_ = title, MarkSortKeyStale(); }
    const Cmm::CStringT<wchar_t>& GetTitle() const { return title_; }
    void SetCompact(bool compact) { compact_ = compact; }
    bool IsCompact() const { return compact_; }
    void SetTheme(int theme) { theme_ = theme; }
    int GetTheme() const { return theme_; }
    // The theme the row paints with: the list's in the compact look, else light.
    int GetEffectiveTheme() const { return compact_ ? theme_ : kChatListThemeLight; }
    void SetSearchRow(bool search) { searchRow_ = search; }
    bool IsSearchRow() const { return searchRow_; }
    void SetPublic(bool isPublic) { public_ = isPublic; }
    bool IsPublic() const { return public_; }
    void SetSubstitute(bool substitute) { substitute_ = substitute; }
    bool IsSubstitute() const { return substitute_; }
    // Headers: what screen readers hear before and after the title.
    void SetAccPrefix(const Cmm::CStringT<wchar_t>& text);
    void SetAccSuffix(const Cmm::CStringT<wchar_t>& text);
    const Cmm::CStringT<wchar_t>& GetAccPrefix() const { return accPrefix_; }
    const Cmm::CStringT<wchar_t>& GetAccSuffix() const { return accSuffix_; }
    void SetPositionText(const Cmm::CStringT<wchar_t>& text) { positionText_ = text; }
    void SetExpanded(bool expanded) { expanded_ = expanded; }
    bool IsCategoryExpanded() const { return expanded_; }
    bool IsRowSelected() const { return selected_; }
    bool IsRowHovered() const { return hovered_; }
    void SetKeepAtTop(bool keep, int32_t stamp) {
        keepAtTop_ = keep, keepAtTopStamp_ = keep ? stamp : 0;
        MarkSortKeyStale();
    }
    bool IsKeepAtTop() const { return keepAtTop_; }
    int32_t GetKeepAtTopStamp() const { return keepAtTopStamp_; }
    void SetHasMention(int which, bool value) { hasMention_[which ? 1 : 0] = value; }
    bool HasMention(int which) const { return hasMention_[which ? 1 : 0]; }
    int64_t GetSortTimeCache() const { return sortTimeCache_; }
    int64_t GetInitialisedTime() const { return initialisedTime_; }
    // A row rebuilt for the same session keeps the old row's start.
    void SetInitialisedTime(int64_t time) { initialisedTime_ = time, MarkSortKeyStale(); }
    // What the list's comparator last read of the row, kept between sorts
    // so that a re-sort reads again only rows whose inputs changed. Stale
    // from the start, and again when the row's counters, names, kind,
    // category, selection, keep-at-top flag or start change, or when the
    // list is told that the session changed.
    struct SortKey {
        int category = 0;  // the category it was read for
        bool mention = false;
        bool unread = false;
        int64_t time = 0;
    };
    const SortKey& GetSortKey() const { return sortKey_; }
    bool IsSortKeyStale() const { return sortKeyStale_; }
    // Keeps `key` as just read and placed: fresh until the next change.
    void StoreSortKey(const SortKey& key) { sortKey_ = key, sortKeyStale_ = false; }
    // Marks the key stale, telling the owning list when it was fresh.
    void MarkSortKeyStale();
    // The list told about stale keys (borrowed; null while no sorted list
    // holds the row; the list clears it before it goes).
    void SetSortKeyOwner(CChatListPanel* owner) { sortKeyOwner_ = owner; }
    // Borrowed; the controller outlives its rows.
    void SetEventHandler(CPTUIEventHandlerBase* handler) { eventHandler_ = handler; }
    void SetFocusLossHandler(IChatListItemAccEventSink* handler) { focusLoss_ = handler; }

    int GetTotalCount() const { return totalCount_; }
    int GetUnreadCount() const { return unreadCount_; }
    int GetMentionCount() const { return mentionCount_; }
    // Header rows: the counters of the category's rows (the list sums them).
    void SetCategorySums(int unread, int total, int mention);
    bool HasSendFailure() const { return sendFailed_; }

    // What the labels last showed (the row builds first).
    const Cmm::CStringT<wchar_t>& GetTimeText() { return EnsureControls(), timeText_; }
    const Cmm::CStringT<wchar_t>& GetPreviewText() { return EnsureControls(), previewText_; }
    const Cmm::CStringT<wchar_t>& GetMentionText() { return EnsureControls(), mentionText_; }

    // Single pieces (each a no-op without its control).
    void RefreshAvatar();
    void RefreshPresence();
    void RefreshTime();
    void RefreshPreview();
    void RefreshNameAndSign();
    void RefreshMention();
    void RefreshBadge();
    void RefreshDot();
    void RefreshDraft();
    // When the user started typing in the session's open conversation
    // (server time, seconds); 0 while its compose box is empty.
    void SetTypingTime(int64_t seconds) { typingTime_ = seconds; }
    int64_t GetTypingTime() const { return typingTime_; }
    void RefreshBell();
    void RefreshButtons();
    void RefreshHeaderPieces();
    void RefreshBackground();
    void RefreshFocusColors();
    void RefreshSendFailIcon();
    // From the sessions with unsent messages (`unsent` when given, else
    // asked of the messenger now); unchanged while the messenger cannot say.
    void RecomputeSendFailure(const UnsentSessions* unsent = nullptr);
    // Colours of the mention mark and the draft markers.
    void ApplyMarkColors();

    // The controls of layout 357.
    struct Controls {
        DuiLib::CControlUI* normal = nullptr;
        DuiLib::CControlUI* normalBk = nullptr;
        CNewAvatarUI* avatar = nullptr;
        DuiLib::CLabelUI* name = nullptr;
        DuiLib::CLabelUI* publicSign = nullptr;
        DuiLib::CLabelUI* time = nullptr;
        DuiLib::CControlUI* lastMsgArea = nullptr;
        DuiLib::CLabelUI* lastMsg = nullptr;
        DuiLib::CLabelUI* mentioned = nullptr;
        DuiLib::CLabelUI* drafts = nullptr;
        DuiLib::CLabelUI* draftPortrait = nullptr;
        DuiLib::CLabelUI* unread = nullptr;
        DuiLib::CControlUI* unreadDot = nullptr;
        DuiLib::CControlUI* bell = nullptr;
        DuiLib::CControlUI* silentBell = nullptr;
        DuiLib::CControlUI* sendFail = nullptr;
        DuiLib::CControlUI* e2e = nullptr;
        DuiLib::CButtonUI* close = nullptr;
        DuiLib::CButtonUI* unstar = nullptr;
        DuiLib::CButtonUI* menu = nullptr;
        DuiLib::CControlUI* category = nullptr;
        DuiLib::CControlUI* categoryBk = nullptr;
        DuiLib::CButtonUI* collapse = nullptr;
        DuiLib::CLabelUI* categoryName = nullptr;
        DuiLib::CLabelUI* unreadInAll = nullptr;
        DuiLib::CLabelUI* showState = nullptr;
        DuiLib::CControlUI* unreadDotInAll = nullptr;
        DuiLib::CControlUI* sendFailInAll = nullptr;
        DuiLib::CButtonUI* addNew = nullptr;
    };
    // The row builds first; null pieces until it joins a list.
    const Controls& GetControls() { return EnsureControls(), ui_; }

private:
    void BindControls();
    // Binds the built controls of a row in a list and runs the refresh it
    // owes.
    void CatchUp();
    // Every piece from the row's state (the send failure as last worked out).
    void RefreshPieces();
    // True while the controls wait to be built: the refresh asked for is
    // then owed to them.
    bool Deferred();
    // Whether rectangle `rc` lies within one list height of the list's
    // visible part.
    bool IsNearView(const RECT& rc) const;
    void RemoveHeaderPieces();
    void AttachEvents(bool attach);
    bool OnRowNotify(void* param);
    void SendViewEvent(int event, int code);
    bool IsHeader() const { return kind_ == kChatListCategoryHeader; }
    bool IsCategoryOneHoveredHeader() const;
    IHostChatSession* FindSession() const;
    Cmm::CStringT<wchar_t> BuildMessagePart(IHostMessage* message, Cmm::CStringT<wchar_t>& sender, bool& noPrefix);
    Cmm::CStringT<wchar_t> BuildContactRequestText();
    bool ReadDraft(Cmm::CStringT<wchar_t>& draft);
    void AnnounceCount(int count);
    void AnnounceDot();
    // The unread dot's rule for a row (not a header); a row that shows it
    // says so once, until it goes.
    bool AnnounceDotIfShown();
    void ShowRowMenu();
    void ShowNameTooltip();
    // Headers: the screen reader's texts before and after the title, from
    // the category.
    void ApplyHeaderAccTexts();
    // Screen-reader roles: the avatar a push button, the menu button, the
    // arrow and the add button drop-down buttons (category 3's add button a
    // link).
    void ApplyAccRoles();
    // The dark images and colours: themes 2 and 3, in the compact look only.
    bool IsDarkLook() const;
    static void RowMenuUsers(int delta);
    void StartTimer(UINT_PTR& id, UINT elapse);
    void KillTimer(UINT_PTR& id);

    Controls ui_;
    // Borrowed: the manager the row was made for, for its default attributes.
    DuiLib::CPaintManagerUI* buildManager_ = nullptr;
    bool built_ = false;
    bool dropHeaderPieces_ = false;
    bool refreshOwed_ = false;
    int32_t eventData_ = 0;
    int kind_ = kChatListPerson;
    int category_ = kChatListNoCategory;
    Cmm::CStringT<wchar_t> sessionId_;
    Cmm::CStringT<wchar_t> title_;
    Cmm::CStringT<wchar_t> timeText_;
    Cmm::CStringT<wchar_t> previewText_;
    Cmm::CStringT<wchar_t> mentionText_;
    Cmm::CStringT<wchar_t> accName_;
    Cmm::CStringT<wchar_t> positionText_;
    Cmm::CStringT<wchar_t> accPrefix_;
    Cmm::CStringT<wchar_t> accSuffix_;
    bool compact_ = false;
    int theme_ = kChatListThemeLight;
    int totalCount_ = 0, unreadCount_ = 0, mentionCount_ = 0;
    // Header rows: the category's sums.
    int sumUnread_ = 0, sumTotal_ = 0, sumMention_ = 0;
    bool selected_ = false, hovered_ = false;
    bool firstSelectPending_ = true;
    bool expanded_ = true;
    bool headerHovered_ = false;
    bool hasMention_[2] = {false, false};
    bool keepAtTop_ = false;
    int32_t keepAtTopStamp_ = 0;
    int64_t sortTimeCache_ = 0;
    SortKey sortKey_;
    bool sortKeyStale_ = true;
    CChatListPanel* sortKeyOwner_ = nullptr;
    int64_t initialisedTime_ = 0;
    bool searchRow_ = false;
    bool public_ = false;
    bool rightPressed_ = false;
    bool highlighted_ = false;
    bool substitute_ = false;
    bool sendFailed_ = false;
    bool hasDraft_ = false;
    int64_t typingTime_ = 0;
    int lastAnnouncedCount_ = 0;
    bool dotAnnounced_ = false;
    bool menuUser_ = false;
    CPTUIEventHandlerBase* eventHandler_ = nullptr;
    IChatListItemAccEventSink* focusLoss_ = nullptr;
    std::unique_ptr<CTextMsgEmojiParser> parser_;
    UINT_PTR nameTipTimer_ = 0;
    UINT_PTR focusLossTimer_ = 0;
};

// The time text of a row for a message at `when` (seconds since 1970) seen
// at `now`: the time of day on the same calendar day ("%#H:%M" with a 24-hour
// clock, else "%#I:%M %p"), string 2634 on the calendar day of now minus
// 86,400 seconds, otherwise the locale's short date ("%x"). Empty for 0.
Cmm::CStringT<wchar_t> FormatChatListTime(int64_t when, int64_t now, bool clock24);
// The text of an unread badge: the count below 100, "99+" from 100 on.
Cmm::CStringT<wchar_t> FormatChatListBadge(int count);
