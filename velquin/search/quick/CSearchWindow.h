#pragma once

#include <set>
#include <vector>

#include "bases/CPTUIViewBase.h"
#include "search/quick/CMenuWindowBase.h"
#include "search/quick/CSearchItemUIEventHandler.h"
#include "search/quick/QuickSearchPlan.h"

class CListUIEx;
class CSearchWindowController;
class CSearchItemUIDataSource;
class CSearchListItemBase;
class CSearchSessionItem;
class CSearchFunctionItem;
class CSearchMoreItem;
class CRecentSearchItem;

// The quick-search popup under the main window's search box (layout 380):
// contact and group rows, the search-messages and browse-files rows, the more
// row, recent searches and the information-barrier notice. It owns no search
// logic: its controller prepares texts and acts on rows. Created by the
// controller's CreateView and kept for the module's life; showing and hiding
// only change its visibility. UI thread only.
class CSearchWindow : public CMenuWindowBase, public CPTUIViewBase, public CSearchItemUIEventHandler {
public:
    static constexpr UINT kLayout = 380;
    static constexpr int kViewId = 10832;
    // The keys of the rows the popup adds besides session rows.
    static constexpr wchar_t kMoreKey[] = L"item_more_link_";
    static constexpr wchar_t kMessagesKey[] = L"item_search_in_messages_";
    static constexpr wchar_t kFilesKey[] = L"item_browser_all_files_";

    CSearchWindow();
    ~CSearchWindow() override;

    // The controller and what the rows read (neither owned).
    void SetController(CSearchWindowController* controller) { controller_ = controller; }
    void SetItemDataSource(CSearchItemUIDataSource* source) { itemSource_ = source; }

    UINT GetSkinResId() override { return kLayout; }
    void InitControls() override;
    DuiLib::CControlUI* CreateControl(LPCTSTR className) override;
    void OnNotify(DuiLib::TNotifyUI& msg) override;

    // IMenuWindow
    void ShowForText(const Text& text) override;
    void Hide() override;
    void OnKeyDown(UINT vk) override;
    bool PrepareForText(const Text& text) override;
    void OnShownChanged(bool shown) override;

    // Rows.
    // Removes the result rows. With `keepSessionRows` the session rows are
    // kept aside, out of the list and with no hover, for AddSessionRow to
    // give new results to; DropSpareRows deletes those it did not take.
    void ClearResultRows(bool keepSessionRows = false);
    void DropSpareRows();
    void SetHistoryTitleVisible(bool visible);
    void SetSeparatorVisible(bool visible);
    bool IsSeparatorVisible() const;
    void SetBarrierRows(bool show, bool withSeparator);
    // Adds a session row at `position` (appended for a negative one); the row
    // or null without list or session service.
    CSearchSessionItem* AddSessionRow(const QuickSearchResult& result, int position, bool canChat);
    void AddFunctionRows(bool messages, bool files);
    void AddMoreRow(int count);
    // Whether the session rows are those of `ids`, in order, with the
    // function rows asked for.
    bool ShowsRows(const std::vector<Text>& ids, bool messages, bool files) const;
    // The more row shows `count` (none for 0).
    void SetMoreCount(int count);
    void ShowHistoryRows(const std::vector<QuickSearchHistoryEntry>& entries);
    Text GetSelectedRowKey();
    void SelectRowByKey(const Text& key);
    // Sizes and places the popup for its rows, then selects the first row
    // when none is and the edit holds text.
    void RelayoutAndSelect();
    // Steps the selection (wrapping when the list says so); false when no
    // row can be selected.
    bool MoveSelection(bool down);
    void RemoveHistoryRow(int index);
    void RefreshSessionItem(const Text& id);
    void RefreshAllSessionItems();
    void RefreshAlertBells(bool all, const std::set<Text>& ids);
    void UpdateNameTooltip(CSearchSessionItem* row);
    // The first session row with `id` (exact), or null.
    CSearchSessionItem* FindSessionRow(const Text& id);

    // CSearchItemUIEventHandler
    void OnRowHover(int index, bool entering) override;
    void OnHistoryRowRemove(int index, int fromCode) override;

    CListUIEx* GetList() const { return list_; }
    // The visible session rows' ids of kind 0 (for presence).
    std::vector<Text> GetVisibleContactIds();
    // Rows as the user sees them, for tests and the screen reader: the row's
    // label text per visible row (fixed rows by their label).
    std::vector<Text> DescribeRows();
    CSearchMoreItem* GetMoreRow() const { return more_; }
    CSearchFunctionItem* GetMessagesRow() const { return messages_; }
    CSearchFunctionItem* GetFilesRow() const { return files_; }

protected:
    LPCTSTR GetWindowClassName() const override { return L"QPPTNewSearchWindowClass"; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // A kept session row for `result`: the one that showed its id and kind,
    // else one of its kind; null when none is kept.
    CSearchSessionItem* TakeSpareRow(const QuickSearchResult& result);
    // Sizes and places the window for its visible rows; false when it hid.
    bool AdjustSize();
    void ActivateRow(DuiLib::CControlUI* row);
    bool IsFixedRow(DuiLib::CControlUI* row) const;
    int SeparatorIndex() const;
    void Announce(int stringId);
    void ForgetControls();

    CSearchWindowController* controller_ = nullptr;
    CSearchItemUIDataSource* itemSource_ = nullptr;
    DuiLib::CContainerUI* main_ = nullptr;
    CListUIEx* list_ = nullptr;
    DuiLib::CControlUI* separator_ = nullptr;
    DuiLib::CControlUI* historyTitle_ = nullptr;
    DuiLib::CLabelUI* historyLabel_ = nullptr;
    DuiLib::CControlUI* barrierSeparator_ = nullptr;
    DuiLib::CControlUI* barrierRow_ = nullptr;
    DuiLib::CLabelUI* barrierLabel_ = nullptr;
    CSearchMoreItem* more_ = nullptr;
    CSearchFunctionItem* messages_ = nullptr;
    CSearchFunctionItem* files_ = nullptr;
    std::vector<CSearchSessionItem*> spareRows_;
};
