#pragma once

#include <map>
#include <set>
#include <utility>

#include "Cmm/CmmString.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"

class CChatMsgInfoSharedFileItem;
class CListUIEx;
class CChatAllFilesEventHandler;

// The all-files page (layout 445): the my-files, all-files and search tabs,
// each a list of shared-file rows, with at most one loading row, one
// load-more link and one older-files tip per tab, and the search box. View
// id 10016. Rows are found by file id through an index, so large lists
// stay cheap to change.
class CChatAllFilesPanel : public CPTUIViewBase, public DuiLib::CContainerUI, public DuiLib::IMessageFilterUI {
public:
    using Text = Cmm::CStringT<wchar_t>;
    enum { kTabCount = 3 };
    enum StatusRow { kLoadingRow = 1, kLoadMoreRow = 2, kOlderFilesTip = 3 };

    CChatAllFilesPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CChatAllFilesPanel() override;

    void DoInit() override;
    // Finds the controls, sets their texts and accessible names, and gives
    // both tab buttons the width of the wider text plus 40.
    void Init();
    // Up and Down move in the list the search box or a list's focus names.
    LRESULT MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
    void Detach();

    void ShowTab(int tab);
    // The tab's list (items) or its info layout (no items).
    void ShowTabList(int tab, bool hasItems);
    // Puts a file row at `index` among the tab's file rows; false (the row
    // not taken) without the tab's list.
    bool InsertFileRow(CChatMsgInfoSharedFileItem* row, int tab, int index);
    void RemoveFileRow(int tab, CChatMsgInfoSharedFileItem* row);
    // The tab's status rows, then every row.
    void ClearTab(int tab);
    // The tab's row of `fileId` (without case) or, when `key2` is given, the
    // row that reports it as its own; null when none.
    CChatMsgInfoSharedFileItem* FindFileRow(int tab, const Text& fileId, const Text& key2) const;
    int GetFileRowCount(int tab) const;
    void AddStatusRow(int tab, int kind);
    void RemoveStatusRow(int tab, int kind);
    bool HasStatusRow(int tab, int kind) const;
    DuiLib::CControlUI* GetStatusRow(int tab, int kind) const;
    // The search list's one status row: loading, or a text.
    void ShowSearchStatus(bool loading, const Text& text);
    DuiLib::CControlUI* GetSearchStatusRow() const { return searchStatus; }
    // Rows without a sender line whose file now names its sender refill.
    void RefreshSenderLines(int tab);
    // (file id, session id) of the rows whose file's share time moved.
    void CollectMovedFiles(int tab, std::set<std::pair<Text, Text>>& out);
    void ScrollToTop(int tab);

    CListUIEx* GetTabList(int tab) const { return tab >= 0 && tab < kTabCount ? lists[tab] : nullptr; }
    DuiLib::CControlUI* GetTabInfo(int tab) const { return tab >= 0 && tab < 2 ? infos[tab] : nullptr; }
    DuiLib::CControlUI* GetTabContainer(int tab) const { return tab >= 0 && tab < kTabCount ? wholes[tab] : nullptr; }
    DuiLib::COptionUI* GetTabButton(int tab) const { return tab >= 0 && tab < 2 ? buttons[tab] : nullptr; }
    DuiLib::CControlUI* GetTabBar() const { return tabBar; }
    DuiLib::CEditUI* GetSearchBox() const { return searchBox; }

private:
    CChatAllFilesEventHandler* Handler() const;
    bool OnNotify(void* param);
    bool OnSearchNotify(void* param);
    void Hook(bool on);
    int TabOfList(DuiLib::CControlUI* control) const;
    // The list whose selection the arrow keys move (and whether the focus
    // stays in the search box), or null.
    CListUIEx* ArrowTarget(bool& keepFocus) const;
    void MoveListSelection(CListUIEx* list, bool down, bool takeFocus);
    static Text FileKey(const Text& fileId);

    DuiLib::CPaintManagerUI* paintManager;
    DuiLib::IDialogBuilderCallback* builderCallback;
    DuiLib::CControlUI* tabBar = nullptr;
    DuiLib::COptionUI* buttons[2] = {};
    DuiLib::CEditUI* searchBox = nullptr;
    DuiLib::CControlUI* wholes[kTabCount] = {};
    CListUIEx* lists[kTabCount] = {};
    DuiLib::CControlUI* infos[2] = {};
    DuiLib::CLabelUI* infoLabels[kTabCount] = {};
    // Per tab: the loading row, the load-more link, the newest tip.
    DuiLib::CControlUI* status[kTabCount][3] = {};
    DuiLib::CControlUI* searchStatus = nullptr;
    // Per tab: lower-case file id -> its row.
    std::map<Text, CChatMsgInfoSharedFileItem*> rowsByFile[kTabCount];
    bool hooked = false;
};
