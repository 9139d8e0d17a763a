#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "chat/page/CChatListItem.h"
#include "menu/IDrawMenu.h"

class CChatListController;
class CListUIEx;
class CSafeDrawMenu;
class CMsgLoadingItem;
class IHostServerSearchResult;

// The chat list: the left pane of the chat page (view 12, layout 356). It
// owns the session list "chat_list" whose rows (CChatListItem) it keeps
// grouped in up to three categories, each led by a header row and counted
// for the header's sums; the search box with its result list; the two
// prompt buttons that count unread rows above and below the view; the
// keyboard handling and the shared add menu. The list controller decides
// what is listed and calls the row operations; the panel reports user
// actions to the controller's event handler as view events (rows travel as
// their event data, CChatListItem::FromEventData). UI thread only.
class CChatListPanel : public CPTUIViewBase,
                       public DuiLib::CHorizontalLayoutUI,
                       public DuiLib::IMessageFilterUI,
                       public IDrawMenuSink,
                       public IDrawEntireMenuMouseSink,
                       public DuiLib::INotifyUI,
                       public Cmm::CTimerProc {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Panel timers started with Cmm (arrive at OnTimer).
    enum TimerSlot {
        kSearchDebounceTimer,
        kOpenTimer,
        kHoverTimer,
        kVisibleRangeTimer,
        kSearchResultsTimer,
        kFocusLossTimer,
        kLeaveSearchTimer,
        kSendFailRetryTimer,
        kTimerCount
    };
    // DuiLib timers of the panel (arrive as "timer" notifications).
    enum : UINT {
        kPromptsTimer = 1002,
        kPromptsSoonTimer = 1003,
        kAddMenuHideTimer = 1004,
        kServerSearchTimer = 1006,
    };
    // Search box and results limits.
    static constexpr int kSearchBoxLimit = 63;
    static constexpr int kMaxResultRows = 257;
    static constexpr int kServerSearchMinChars = 3;

    // Builds the content from layout 356 with the panel as parent, and
    // becomes a message filter and notifier of `manager`. `callback` makes
    // the layout's custom controls ("ListEx").
    CChatListPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatListPanel() override;
    CChatListPanel(const CChatListPanel&) = delete;
    CChatListPanel& operator=(const CChatListPanel&) = delete;

    // DuiLib.
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;
    void DoInit() override;
    // Forwarded to "chat_list".
    void ShowVScrollBar(bool show);

    // Looks the controls up and sets them up (called once the view exists).
    void InitControls();
    // The controller behind the panel (borrowed; it outlives the panel).
    void SetListController(CChatListController* controller) { listController_ = controller; }
    CChatListController* GetListController() const { return listController_; }

    // --- Rows ----------------------------------------------------------
    // A new row of `kind` on the panel's paint manager (kinds outside 1-11
    // become 2), with the compact flag and row padding. Owned by the caller
    // until added.
    CChatListItem* CreateRow(int kind);
    // Inserts the row at the end of its category; the list owns it then.
    void AddRow(CChatListItem* row);
    // Takes the row out of "chat_list" (deleting it); bookkeeping only
    // when that succeeded.
    void RemoveRow(CChatListItem* row);
    // The row of `id` (with "_substitute" when `substitute`), the
    // contact-requests row for the contact-request session, else null.
    CChatListItem* FindSessionItem(const Text& id, bool substitute = false);
    int GetRowCount();
    CChatListItem* GetRowAt(int index);
    int GetRowIndex(CChatListItem* row);
    CChatListItem* GetSelectedRow();
    CChatListItem* FindRowByKind(int kind);
    // The first non-header row at or after `index`, else the nearest before.
    CChatListItem* FindSessionRowNear(int index);
    // Selects the row without moving focus (expanding its category first
    // when asked); its index, -1 when the row is not listed.
    int SelectRow(CChatListItem* row, bool expandCategory);
    // Marks the next selection as made by code, then selects `index`
    // without notification (-1 clears).
    void SetListSelection(bool programmatic, int index);
    // Puts the category's rows in the comparator's order. Rows whose sort
    // keys are fresh stand in the order of those keys from the last sort,
    // so only rows with stale keys are read again and placed (all of them
    // after MarkAllSortKeysStale).
    void SortCategory(int category);
    // Every row's key is read again at the next sort of its category: for
    // changes the list was not told about.
    void MarkAllSortKeysStale() { keyedCategories_.clear(); }
    // A listed row's key went stale / the row goes (CChatListItem calls).
    void OnSortKeyStale(CChatListItem* row);
    void ForgetSortKey(CChatListItem* row);
    void StoreCategoryExpanded(CChatListItem* header);
    bool IsCategoryExpanded(CChatListItem* row);
    void ToggleCategoryRows(int category);
    // Rows after the category's header up to the next header; -1 for an
    // unknown category or a missing header.
    int CountRowsInCategory(int category);
    void RefreshCategoryHeaders();
    void RecomputeCategorySums();
    // Empty id: every row; otherwise the row of `id`. Posts notification 43.
    void RefreshUnreadCounts(const Text& id);
    void RefreshAllUnreadCounts();
    void RefreshChangedUnreadCounts();
    void RefreshRowNames(std::set<Text>& changedIds);
    void RefreshPreviews(const std::set<Text>& ids);
    void SetRowHighlighted(CChatListItem* row);
    void ClearHighlight();
    void SetKeepAtTop(CChatListItem* row, bool keep);
    bool HasKeepAtTop(CChatListItem* row);
    void ClearKeepAtTopAll();
    // Opens the row's session 50 ms later (or re-selects it when current).
    void OpenRow(CChatListItem* row);
    void RefreshSendFailStates();
    void RefreshSendFailOfId(const Text& id);
    void RefreshPresenceOfVisibleRows();
    void RefreshPresenceOfId(const Text& id);
    void CollectPresenceIds(std::vector<Text>& ids, bool allRows);
    void SubscribeVisiblePresence();
    void SetCompactMode(bool compact);
    bool IsCompactMode() const { return compact_; }
    void SetTheme(int theme);
    int GetTheme() const { return theme_; }
    int GetSeparatorWidth();
    bool IsRowIndexVisible(int index);
    void MarkCategoriesInView(std::map<int, int>& inView);
    void ScrollBelowRow(CChatListItem* above, CChatListItem* below);
    void ScrollRowUnderHeaders(int index);
    // The row comparator: <0 puts `a` first, >0 `b`, 0 equal.
    int CompareRows(CChatListItem* a, CChatListItem* b);
    // The sort time of a row (seconds), see CompareRows.
    int64_t GetRowSortTime(CChatListItem* row);
    // Restarts the visible-range timer (500 ms).
    void RestartVisibleRangeTimer();
    // The numeric list setting of notification 102 (18 at start).
    void SetListSetting(int value) { listSetting_ = value; }
    int GetListSetting() const { return listSetting_; }

    // The id the selection left at the last view event (6, 1).
    const Text& GetPreviousSelectedId() const { return previousSelectedId_; }
    const Text& GetSelectedRowId() const { return selectedId_; }
    const Text& GetPendingOpenId() const { return pendingOpenId_; }
    bool IsUnreadFirst() const { return unreadFirst_; }
    // A change re-reads every key at the next sort: the order is another.
    void SetUnreadFirst(bool on) {
        if (on != unreadFirst_) MarkAllSortKeysStale();
        unreadFirst_ = on;
    }
    int GetCategorySum(int which, int category) const;
    int GetCategoryRowCount(int category) const;
    CListUIEx* GetChatList() const { return chatList_; }
    CListUIEx* GetSearchList() const { return searchList_; }

    // --- Search --------------------------------------------------------
    // Debounce expiry: a local search for the trimmed box text, or
    // ApplySearchText at once.
    void RunSearch();
    void ApplySearchText();
    void OnServerSearchResult(const Text& keyword, bool fromCache);
    void OnSearchDataChanged();
    void SearchAgain(const Text& text);
    void ClearSearch();
    void ShowSearchList(bool show);
    void SelectSearchRow(CChatListItem* row);
    void OnBuddyUpdated(const Text& id);
    void SetSearchShortcutText(const Text& text);
    void StyleSearchBox();
    // Builds the result rows for the result ids; the number built.
    int RebuildResults();
    void ClearResults();
    void SetNoResultVisible(bool show);
    void AnnounceResultCount(int count);
    void ShowLoadingRow();
    void RemoveLoadingRow();
    bool IsSearchActive() const { return searchActive_; }
    const Text& GetSearchText() const { return searchText_; }
    Text& GetSearchRequestId() { return requestId_; }
    const std::set<Text>& GetResultIds() const { return resultIds_; }
    int GetResultCount() const { return resultCount_; }

    // --- Keyboard, menus, prompts ----------------------------------------
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    CChatListItem* NavigateList(CListUIEx* list, UINT key, bool searchMode);
    void StepChatList(CListUIEx* list, UINT key);
    void ShowRowMenu(CChatListItem* row, int mode);
    // Anchor: the rectangle of the header's add button (client pixels).
    void SetAddMenuAnchor(const RECT& anchor) { addMenuAnchor_ = anchor; }
    void ShowAddMenu();
    void HideAddMenu();
    // Arms DuiLib timer 1004, whose expiry hides the add menu.
    void StartAddMenuHideTimer();
    void OnAddMenuCommand(int id);
    void RefreshUnreadPrompts();
    void JumpToUnreadAbove();
    void JumpToUnreadBelow();
    void ScrollToRow(int index);
    void UpdateSelectedRowAccName(CChatListItem* newRow, CChatListItem* oldRow);
    void CloseSelectedRow();
    void MoveSelection(bool up);
    bool IsChatListFocused();
    bool HasFocusedHeaderButton();
    bool IsSelectedRowButtonFocused();
    bool FindHoveredRowButtonFocus();
    int GetKeyboardAnchor() const { return keyboardAnchor_; }
    // The shared add menu (null before the first panel's DoInit).
    static CSafeDrawMenu* GetAddMenu();

    // IDrawMenuSink (the add menu).
    void OnMenuCommand(int id) override { OnAddMenuCommand(id); }
    void OnMenuItemHover(int) override {}
    void OnMenuItemLeave(int) override {}
    void OnSubMenuOpening(int) override {}
    // IDrawEntireMenuMouseSink: the pointer on the menu keeps it up.
    void OnMouseEnterMenu() override;
    void OnMouseLeaveMenu() override;

    // INotifyUI (the paint manager's notifications).
    void Notify(DuiLib::TNotifyUI& msg) override;
    // Cmm::CTimerProc.
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // Whether a panel timer runs (for callers that wait on it).
    bool IsTimerRunning(TimerSlot slot) const { return timers_[slot] != 0; }
    bool IsDuiTimerRunning(UINT id) const;

private:
    struct PromptRange {
        int count = 0;
        std::vector<int> indices;
    };

    // What the comparator reads of a row: read once per sort, so a sort of
    // many rows asks the host once per row, not once per comparison.
    struct RowSortKey {
        CChatListItem* row = nullptr;
        int kind = 0;
        bool mention = false;
        bool unread = false;
        int64_t time = 0;
        // The row's title, or a copy of its display name when it has none
        // (the user's own chat): sorting by name copies no titles.
        const Text* title = nullptr;
        Text ownName;
        const Text& Name() const { return title ? *title : ownName; }
    };
    // What the comparator reads of the row now (ReadSortValues), and the
    // key of values read now or kept on the row.
    CChatListItem::SortKey ReadSortValues(CChatListItem* row, int category);
    RowSortKey MakeSortKey(CChatListItem* row, const CChatListItem::SortKey& values);
    RowSortKey ReadSortKey(CChatListItem* row, int category) { return MakeSortKey(row, ReadSortValues(row, category)); }
    // Reads every row's key of the category and sorts them.
    void SortAllRows(int category);
    // Reads the stale keys of the category and moves those rows to their
    // places among the others; false when the others' kept keys cannot
    // tell (too many stale rows, rows out of their run): sort them all.
    bool PlaceStaleRows(int category);
    int CompareSortKeys(int category, const RowSortKey& a, const RowSortKey& b) const;
    // With one adjacent pair out of order at `at`: when taking one of the
    // pair out leaves the rest in order, moves that row to its place and
    // returns true.
    bool MoveDisplacedRow(int first, int category, const std::vector<RowSortKey>& keys, size_t at);
    // Category arithmetic: the run of category s is [First(s)-1, End(s)).
    int CategoryFirst(int category) const;
    int CategoryEnd(int category) const;
    void ApplyRowPadding(CChatListItem* row);
    void ApplyListSetup();
    void AttachEvents(bool attach);
    bool OnListNotify(void* param);
    bool OnScrollBarEvent(void* param);
    bool OnListScroll(void* param);
    bool OnListContainerSize(void* param);
    bool OnSearchListEvent(void* param);
    bool OnSearchBoxNotify(void* param);
    bool OnSearchBoxEvent(void* param);
    bool OnPanelSize(void* param);
    void OnListSelect(int newIndex, int oldIndex);
    void OnOpenTimer();
    void OnHoverTimer();
    void OnVisibleRangeTimer();
    void OnServerSearchTimer();
    void StartTimer(TimerSlot slot, UINT elapseMs);
    void StopTimer(TimerSlot slot);
    void StartDuiTimer(UINT id, UINT elapseMs);
    void StopDuiTimer(UINT id);
    // Tells the controller's event handler; true when it consumed the event.
    bool SendViewEvent(int event, int code, INT_PTR data);
    // What a row travels as in a view event.
    static INT_PTR RowEventData(CChatListItem* row);
    void OnDuiTimer(UINT id);
    void AcquireAddMenu();
    void ReleaseAddMenu();
    void SetSearchShortcutPrefix(const Text& shortcut);
    Text ReadBoxText();
    void ResetResultRows();
    void ClassifyAndBuild(const Text& id, int& built);
    PromptRange CountPrompt(bool above);
    void SetPromptButton(DuiLib::CButtonUI* button, const PromptRange& range, bool up, int width);
    bool HandleArrowKey(UINT key);
    bool HandleEnterKey(UINT key);
    void HandleEscapeKey();
    void HandleRightKey();
    void HandleLeftKey();
    void ExpandCategoryOf(CChatListItem* row);
    CChatListItem* CategoryHeader(int category);

    DuiLib::IDialogBuilderCallback* callback_ = nullptr;
    CChatListController* listController_ = nullptr;

    // Controls of layout 356 (null until InitControls; not owned).
    DuiLib::CControlUI* all_ = nullptr;
    DuiLib::CControlUI* searchPanel_ = nullptr;
    CListUIEx* chatList_ = nullptr;
    DuiLib::CButtonUI* promptUp_ = nullptr;
    DuiLib::CButtonUI* promptDown_ = nullptr;
    DuiLib::CLabelUI* ctrlTLabel_ = nullptr;
    DuiLib::CRichEditUI* searchBox_ = nullptr;
    DuiLib::CButtonUI* cancelSearch_ = nullptr;
    DuiLib::CControlUI* sessionListBox_ = nullptr;
    DuiLib::CControlUI* searchListBox_ = nullptr;
    CListUIEx* searchList_ = nullptr;
    DuiLib::CControlUI* noResultPanel_ = nullptr;
    DuiLib::CLabelUI* noResultLabel_ = nullptr;
    DuiLib::CControlUI* lineItem_ = nullptr;
    DuiLib::CContainerUI* loadingBox_ = nullptr;
    DuiLib::CControlUI* horSep_ = nullptr;
    bool eventsAttached_ = false;

    bool compact_ = false;
    int theme_ = 0;
    std::map<int, int> categoryRows_;
    int categoryCount_ = 0;
    bool categoryExpanded_[3] = {true, true, true};
    // Sums per category: total, unread, mention.
    std::map<int, int> sums_[3];
    std::map<Text, CChatListItem*> rowMap_;
    // Listed rows whose sort keys are stale, and the categories whose other
    // rows stand in the order of their kept keys.
    std::set<CChatListItem*> staleKeys_;
    std::set<int> keyedCategories_;
    std::map<Text, int64_t> keepAtTop_;
    Text selectedId_;
    Text previousSelectedId_;
    Text pendingOpenId_;
    bool unreadFirst_ = false;
    RECT addMenuAnchor_ = {0, 0, 0, 0};
    bool addMenuHover_ = false;
    bool addMenuUser_ = false;
    std::vector<Text> presenceReported_;
    int keyboardAnchor_ = -1;
    int listSetting_ = 18;
    bool mouseInList_ = false;
    int barWidth_ = 0;  // the list's scroll bar width while shown
    PromptRange above_, below_;

    // Search state.
    Text searchText_;
    bool searchActive_ = false;
    Text requestId_;
    IHostServerSearchResult* serverResult_ = nullptr;
    std::set<Text> resultIds_;
    std::vector<Text> deferredIds_;
    int knownBuddyResults_ = 0;
    int groupResults_ = 0;
    int resultCount_ = 0;
    CMsgLoadingItem* loadingRow_ = nullptr;
    bool serverTimerRunning_ = false;

    UINT_PTR timers_[kTimerCount] = {};
    std::set<UINT> duiTimers_;
};
