#pragma once

#include <windows.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "bases/CPTUIControllerBase.h"
#include "chat/page/CNoCaseString.h"
#include "bases/CPTUIDataSourceBase.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "notification/INotifcationHandler.h"

namespace DuiLib {
class CPaintManagerUI;
class CControlUI;
}  // namespace DuiLib
class CPTUIDataModelBase;
class CChatListPanel;
class CChatListItem;

// What the session list's panel and rows report to their controller beyond
// the view events: the separator was dragged to a width, and the list's
// container changed size.
class CChatListEventHandler : public CPTUIEventHandlerBase {
public:
    ~CChatListEventHandler() override = default;
    virtual void OnListWidthDragged(int width) = 0;
    virtual void OnListContainerSized() = 0;
};

// A row tells its controller that it lost the keyboard focus.
class IChatListItemAccEventSink {
public:
    virtual void OnItemAccFocus() = 0;

protected:
    ~IChatListItemAccEventSink() = default;
};

// The session list of the chat page (child 12 of the chat page controller).
// It owns the list's panel and decides what the list shows: which sessions
// have rows and in which category, the fixed entries (starred messages, all
// files, new chat, contact requests), the category headers, the current row,
// and when rows are re-sorted and refreshed. Back-end changes arrive as
// notifications, user actions as view events; sessions are opened through
// the chat UI manager. Every operation does nothing (0 or null) while the
// panel or a service on its way is missing. UI thread only.
class CChatListController : public CPTUIControllerBase,
                            public CChatListEventHandler,
                            public IChatListItemAccEventSink,
                            public CPTUIDataSourceBase,
                            public INotifcationHandler,
                            public Cmm::CTimerProc {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    explicit CChatListController(CPTUIControllerBase* parent);
    ~CChatListController() override;

    // Builder callback: "ListEx" makes a CListUIEx, anything else null (our
    // builder asks CreateControlEx, whose default forwards here).
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    // The list has no children of its own.
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override;
    // Makes the panel once (the first paint manager is kept) and binds it.
    void* CreateView(DuiLib::CPaintManagerUI* paintManager) override;
    void* GetView() override;
    CChatListPanel* GetPanel() const { return view_; }
    // The panel is going (its destructor tells).
    void ForgetView();
    // The compact look's default pane width for a main window `windowWidth`
    // logical pixels wide.
    static int DefaultListWidth(int windowWidth, int separator);

    // View events of the panel and the rows (event, sub-event, data).
    void OnViewEvent(int event, int32_t code, INT_PTR data, BOOL* handled) override;
    // The separator was dragged: the width is kept within
    // [separator + 220, separator + 320] and stored 3 s later.
    void OnListWidthDragged(int width) override;
    // The compact look's pane width: the stored one, else one derived from
    // the main window's width.
    void OnListContainerSized() override;
    void OnItemAccFocus() override;

    void RegisterNotifications() override;
    void OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) override;
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;

    // Rows of sessions. Add* returns the row (existing or new) or null.
    CChatListItem* AddOrUpdateSessionItem(const WideText& id);
    virtual CChatListItem* AddSessionItem(const WideText& id, bool select);
    CChatListItem* AddContactRequestSessionItem(const WideText& id);
    // Removes the row of `id`; `reason` 1 is a sweep, 0 a user's removal.
    void RemoveSessionItem(const WideText& id, int reason);
    // Refreshes the row of `id` by update kind (0-12).
    void UpdateSessionItem(const WideText& id, int updateKind);
    // Empties the list (sign-out): rows, fixed entries, headers, selection.
    void ClearList();
    // Selects the row of `id` (or the row being opened) and makes it current;
    // 0 when it has no row.
    virtual int SelectSession(const WideText& id, bool scroll);
    // What the chat UI manager asks of the list (virtual, as the two
    // operations above, so the chat services' tests can script a list):
    // whether `id` has a row, and the
    // non-empty session ids of the rows in list order.
    virtual bool HasSessionItem(const WideText& id);
    virtual void CollectListedIds(std::vector<WideText>& list);
    // The first header row of category 1-3, or null.
    CChatListItem* FindCategoryHeader(int category);
    // The list makes no "_substitute" rows, so this is 0 but for such a row.
    bool IsSubstituteRowFlagged(const WideText& id);
    // Gives the search box the focus (keyboard shortcut).
    void FocusSearchBox();
    // Reloads the list now or after 1 s; `setReloadAfter` also sweeps rows of
    // sessions no longer listed 2 s after the reload.
    void ScheduleReload(bool setReloadAfter, bool immediately);
    // Expands a collapsed category as a click on its header would.
    void ExpandCategory(int category);
    // Closes a row of the recent list (other rows stay): the session leaves
    // the list, the new-chat and contact-requests entries close.
    void CloseSessionRow(CChatListItem* row);

    // The full listing.
    void ReloadList();
    void FullReload();
    // A row for a session the service returns (none when docked out); null
    // when none was made.
    CChatListItem* CreateSessionRow(const WideText& id);
    void RemoveRowAndUpdate(CChatListItem* row);
    void RemoveAllSessionRows();
    // Rebuilds a row in the category its session now belongs to.
    void RePlaceRow(bool keep, const WideText& id, CChatListItem* row);
    void SyncStarredSessions();
    void AlignStarredBookkeeping(const WideText& id);
    void RefreshRows();
    void DropGoneGroupRows();
    void DropUnlistedRows();

    // Current row.
    const WideText& GetCurrentId() const { return currentId_; }
    void SetCurrentSelection(const WideText& id);
    void SelectCurrentRow();
    void SelectRowAfterChange(CChatListItem* row, bool open);
    bool ListHasFocus();
    void OpenRowSession(CChatListItem* row);
    void ActivateRow(CChatListItem* row);

    // Fixed entries.
    bool StarredEntryWanted();
    bool AllFilesEntryWanted();
    void ContactRequestsEntryWanted();
    bool IsStarredEntryShown() const { return starredShown_ != 0; }
    bool IsAllFilesEntryShown() const { return allFilesShown_ != 0; }
    bool IsNewChatEntryShown() const { return newChatShown_ != 0; }
    bool IsContactRequestsEntryShown() const { return contactRequestsShown_ != 0; }
    void AddStarredEntry();
    void DropStarredEntry();
    void AddAllFilesEntry();
    void DropAllFilesEntry();
    void AddNewChatEntry();
    void DropNewChatEntry();
    void AddContactRequestsEntry();
    void DropContactRequestsEntry();
    void SelectStarredEntry();
    void SelectAllFilesEntry();
    void SelectNewChatEntry();
    void SelectContactRequestsEntry();
    void RefreshContactRequestsEntry();
    // Moves the contact-requests entry to the category its starred state asks.
    void MoveContactRequestsEntry(const WideText& id);
    // The contact-requests row, or null.
    CChatListItem* GetContactRequestsRow() const { return contactRequestsRow_; }

    // Category headers.
    void EnsureCategoryHeader(int category);
    bool Category1HeaderWanted();
    void DropCategory1Header();
    void ToggleCategory(int category);

    // Re-sorts 200 ms (fast) or 1000 ms (slow) later, unless one is pending.
    void ScheduleRefresh(bool fast);

    // What the chat page sets and reads.
    void SetRemovalInProgress(int flag) { removalInProgress_ = flag; }
    int IsRemovalInProgress() const { return removalInProgress_; }
    bool IsChannelHintPending() const { return channelHintPending_ != 0; }
    // Clears the pending hint and starts the 3 s channel-hint timer unless it
    // runs.
    void StartChannelHint();
    int GetTheme() const { return theme_; }
    // Whether a row other than a category header lies in category 2 or 3
    // (the chat page shows its first-use tip only while none does); false
    // without a panel.
    bool HasRowInCategory2Or3();

private:
    // A row of `kind` made by the panel, with an empty id.
    CChatListItem* NewRow(int kind);
    void AfterRowCreated(CChatListItem* row);
    // Removes rows whose sessions no longer belong in the list.
    void ListingSweep();
    // The row kind of a session: own chat, room system, directory contact,
    // person, group of either sort.
    int KindOfSession(const WideText& id);
    // The first row of the ordinary and third categories closes the hints
    // that wait for one.
    void FirstRowOfCategory(int category);
    // After a row came or went from the ordinary category: the page's
    // first-use tip is re-evaluated; while it shows, the channel hint is
    // refreshed and the next ordinary row counts as the first again.
    void AfterOrdinaryRowsChanged();
    // The entry rows' shared steps.
    CChatListItem* AddFixedEntry(int kind, int titleId, int category);
    void DropFixedEntry(CChatListItem*& row, int& shown);
    // The same for an entry whose shown flag is a byte; the flag is cleared
    // before the drop, which opens the next row and may drop the entry again.
    void DropFixedEntry(CChatListItem*& row, uint8_t& shown);
    void SelectFixedEntry(CChatListItem* row);
    // Removes the header of category 2 or 3 (only ClearList does).
    void DropHeader(int category);
    // View events.
    void OnViewCreated();
    void OnRowButton(int code, INT_PTR data);
    void OnAddButton(CChatListItem* header);
    void OnAddMenuNewChat();
    void OnSelectionLeft(const WideText* previousId);
    // Timers.
    void OnResortTimer();
    void OnRowsChangedTimer();
    void OnReloadTimer();
    void OnHiddenSweepTimer();
    void OnOneByOneTimer();
    void OnPreviewsTimer();
    void OnSumsTimer();
    void OnListWidthTimer();
    void OnChannelHintTimer();
    void StartUnlessRunning(UINT_PTR& field, UINT elapseMs);
    // Notifications.
    void ApplyThemeFromSetting(INT_PTR data);
    void OnLayoutModeChanged(INT_PTR data);
    void RefreshMentionFlag(const WideText& id);
    void OnBuddyChanged(const WideText* id);
    void OnSearchRequestAnswered(const WideText* id);
    void RefreshPresence(UINT_PTR data, INT_PTR value);
    void ResortNow();
    // The clamp of a list width to [separator + 220, separator + 320].
    int ClampListWidth(int width);
    void ApplyListWidth(int width);

    DuiLib::CPaintManagerUI* paintManager_ = nullptr;
    CChatListPanel* view_ = nullptr;
    CPTUIDataModelBase* dataModel_ = nullptr;

    UINT_PTR resortTimer_ = 0;
    UINT_PTR reloadTimer_ = 0;
    UINT_PTR rowsChangedTimer_ = 0;
    UINT_PTR hiddenSweepTimer_ = 0;
    UINT_PTR oneByOneTimer_ = 0;
    UINT_PTR previewsTimer_ = 0;
    UINT_PTR sumsTimer_ = 0;
    UINT_PTR listWidthTimer_ = 0;
    UINT_PTR channelHintTimer_ = 0;
    int reloadAfter_ = 0;

    WideText currentId_;
    uint8_t starredCurrent_ = 0;
    uint8_t allFilesCurrent_ = 0;
    uint8_t newChatCurrent_ = 0;
    uint8_t contactRequestsCurrent_ = 0;
    uint8_t starredShown_ = 0;
    uint8_t allFilesShown_ = 0;
    uint8_t newChatShown_ = 0;
    int contactRequestsShown_ = 0;
    CChatListItem* starredRow_ = nullptr;
    CChatListItem* allFilesRow_ = nullptr;
    CChatListItem* newChatRow_ = nullptr;
    CChatListItem* contactRequestsRow_ = nullptr;
    int theme_ = 1;
    uint8_t headerShown_[3] = {0, 0, 0};
    CChatListItem* headers_[3] = {nullptr, nullptr, nullptr};

    // Session rows by id ignoring case: the host may list one session under
    // ids that differ only in case, and it gets one row.
    std::map<CNoCaseString, CChatListItem*> rowsById_;
    std::set<WideText> refreshIds_;
    std::set<WideText> previewIds_;
    std::set<WideText> oneByOneIds_;
    std::set<WideText> starredIds_;
    WideText scrollToId_;
    int removalInProgress_ = 0;
    int storedListWidth_ = -1;
    CChatListItem* openingRow_ = nullptr;
    int channelHintPending_ = 1;
    int firstRowInCategory2_ = 0;
    int firstRowInCategory3_ = 0;
};
