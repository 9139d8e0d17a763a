#pragma once

#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "UIOpaqueCover.h"
#include "UIlib.h"
#include "bases/CPTUIViewBase.h"
#include "search/CFakePopupView.h"
#include "search/CCustomizableItemComboUI.h"
#include "search/SearchHighlightRanges.h"
#include "search/SearchResultTab.h"

class CChatMsgInfoSharedFileItem;
class CChatMsgInfoSharedImageItem;
class CChatMsgInfoSharedImageWall;
class CSearchContactsItem;
class CSearchContactsItemEventHandler;
class ISharePanel;
class CIndicatorUI;
class CListUIEx;
class CSearchDetailItemMessage;
class CSeachDetailEventHandler;

namespace DuiLib {
class CHorizontalTabBarUI;
class CRichEditUI;
class CCheckBoxUI;
class CGifAnimUI;
}  // namespace DuiLib

// The search detail view (layout 383): the search input, the messages,
// files and contacts tabs with their counts, the filter zone and one result
// list per tab with its status and waiting pages, laid over the main window
// on a mask. It searches nothing itself: the user's actions go to the
// controller's CSeachDetailEventHandler and the controller fills it through
// the operations below. An operation on a control the layout lacks does
// nothing and answers null, 0, -1, false or an empty text. View id 10833.
class CSearchDetailPanel : public CPTUIViewBase,
                           public CFakePopupView,
                           public ICustomizableItemComboUIDataProvider,
                           public DuiLib::IMessageFilterUI,
                           public DuiLib::IOpaqueCover {
public:
    using Text = Cmm::CStringT<wchar_t>;

    // Pages of a tab's layout.
    enum Page : int { kResultPage = 0, kTipPage = 1, kWaitingPage = 2, kImageWallPage = 3 };

    // Builds layout 383 into itself with `callback` (the controller, which
    // makes the layout's custom controls) and watches the window's messages.
    CSearchDetailPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback);
    ~CSearchDetailPanel() override;

    LPCTSTR GetClass() const override { return L"SearchDetailPanelUI"; }
    LPVOID GetInterface(LPCTSTR pstrName) override;
    // The mask catcher covers the whole surface.
    void SetPos(RECT rc, bool bNeedInvalidate = true) override;
    // The search column, while it paints its place opaquely: the main
    // window under it is not painted, nor the mask's colour.
    bool GetOpaqueCover(RECT& rc) override;
    void PaintBkColor(HDC hDC) override;
    // Finds and dresses the controls, then tells the controller the view is
    // ready.
    void DoInit() override;
    // Toolkit notifications while the main window shows the view.
    void Notify(DuiLib::TNotifyUI& msg) override;
    // Reports the close, then lets the host hide the view.
    void Close() override;
    // Key-downs of the window go to the controller first (Up and Down move
    // through the results).
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    // The From and In filters' typed text.
    void OnComboFilterTextChanged(const DuiLib::CDuiString& text, CCustomizableItemComboUI* combo) override;

    // Tabs.
    void SelectResultTab(int tab);
    int GetCurrentResultTab() const;
    Text GetCurrentResultTabTitle() const;
    Text GetResultTabTitle(int tab) const;
    void SetResultTabCount(int tab, int count);
    // Which tabs the account offers; RefreshTabs moves the selection off a
    // hidden tab.
    void UpdateTabAvailability();
    void RefreshTabs();
    bool IsResultTabVisible(int tab) const;

    // The window's key-downs while the view shows: Escape closes, Up and
    // Down walk the current list from the input.
    bool HandleKeyDown(UINT key);

    // Filter zone.
    void UpdateFilterViewsVisibility(int tab);
    void UpdateFilterZone(int tab);
    void SetFilterZoneExpanded(bool expand, bool silent);
    bool IsFilterZoneExpanded() const { return zoneExpanded_; }
    void UpdateRestrictedNotice();
    void SetRestricted(bool restricted) { restricted_ = restricted; }
    bool IsRestricted() const { return restricted_; }

    // Input and labels.
    bool GetSearchText(Text& text) const;
    void SetSearchText(const Text& text);
    void FocusInput();
    void SetInputPrompt(const Text& prompt);
    void ShowRecentLabel(bool show);
    void SetRecentLabelText(const Text& text);
    void SetTipText(int tab, const Text& text);
    Text GetTipText(int tab) const;

    // Pages.
    void ShowResultPage(int tab);
    void ShowTipPage(int tab);
    void ShowWaitingPage(int tab);
    void ShowImageWallPage();
    int GetShownPage(int tab) const;
    void SelectContentPage(int tab);

    // Results.
    void ClearResultList(int tab);
    int GetResultRowCount(int tab) const;
    void RemoveResultRowAt(int tab, int index);
    bool IsLastRowVisible(int tab);
    void MoveSelection(int tab, bool forward);
    bool IsListFocused(int tab) const;
    CListUIEx* GetResultList(int tab) const;
    CChatMsgInfoSharedImageWall* GetImageWall() const { return imageWall_; }
    // Appends a result row the caller made (the message, file and contact
    // rows); false, with the row deleted, without the list.
    bool AppendResultRow(int tab, DuiLib::CControlUI* row);
    // Appends a message hit row to the messages list: the conversation line
    // when `session` is not empty, its main line with sender, time, body and
    // keyword ranges. Null without the list.
    CSearchDetailItemMessage* AddMessageItem(const Text& sender, const Text& time, const Text& body,
                                             const Text& session, const SearchRanges& ranges);
    // The messages list's row at `index` when it is a message hit row.
    CSearchDetailItemMessage* GetMessageItemAt(int index) const;

    // Tip rows at the end of a list: state 0 done, 1 loading, 2 loading with
    // its text (messages).
    void ShowTip(int tab, int state);
    void HideTip(int tab);
    bool IsTipShown(int tab) const;

    // Filters.
    void ResetFilters();
    int GetFileTypeSelection() const;
    int GetSortOrderSelection() const;
    void SelectSortOrder(int value);
    Text GetFromFilterKey() const;
    Text GetInFilterKey() const;
    void SetLimitChannel(const Text& key, const Text& text, const Text& accName);
    Text GetLimitChannelKey() const;
    bool IsLimitChannelRowVisible() const;
    // True when one of the four filters' drop-downs is open.
    bool IsAnyFilterDropDownOpen() const;

    // The files tab's rows: a shared file in the list or a thumbnail in the
    // image wall, made for the file object (borrowed) at `index` (-1: at
    // the end); `owner` runs the rows' file requests. Null without list.
    CChatMsgInfoSharedFileItem* AddFileItem(void* file, ISharePanel* owner, const Text& sessionId, int index);
    CChatMsgInfoSharedImageItem* AddImageItem(void* file, ISharePanel* owner, const Text& sessionId, int index);
    CChatMsgInfoSharedFileItem* GetFileItemAt(int index) const;
    // The file row or thumbnail of a file id (any case); null when the list
    // or the wall does not show it.
    CChatMsgInfoSharedFileItem* FindFileItem(const Text& fileId) const;
    CChatMsgInfoSharedImageItem* FindImageItem(const Text& fileId) const;
    bool RemoveFileItem(const Text& fileId);
    bool RemoveImageItem(const Text& fileId);

    // The contacts tab's rows.
    CSearchContactsItem* AddContactItem(int kind, CSearchContactsItemEventHandler* handler);
    CSearchContactsItem* GetContactItemAt(int index) const;
    CSearchContactsItem* FindContactItemById(const Text& id) const;
    // Every contact row's alert bell when `all` is set, else those of the
    // rows whose id is in `ids`, is refreshed.
    void RefreshContactAlertBells(bool all, const std::set<Text>& ids);
    int IndexOfContactItem(const Text& id) const;
    Text GetSelectedContactId() const;
    void SelectContactById(const Text& id);
    // The contact rows the list shows now.
    std::vector<CSearchContactsItem*> GetVisibleContactItems() const;

    // The From and In filters' entries (the first selected without
    // report); the From filter's footer tells that restricted contacts are
    // left out.
    void SetFromFilterItems(const std::vector<Text>& names, const std::vector<Text>& keys, bool showNotice);
    void SetInFilterItems(const std::vector<Text>& names, const std::vector<Text>& keys);
    void SelectFromFilterKey(const Text& key);
    void SelectInFilterKey(const Text& key);
    // Appends an In filter entry for `key` unless one is there.
    void AddInFilterEntry(const Text& name, const Text& key);
    // While disarmed the filters' selections are not reported.
    void SetFilterEventsArmed(bool armed) { filterEventsArmed_ = armed; }
    bool AreFilterEventsArmed() const { return filterEventsArmed_; }
    void FocusInFilter();
    void FocusFromFilter();
    void ShowLimitChannelRow(bool show);
    void CheckLimitChannel(bool checked);
    DuiLib::CControlUI* GetFilterView(int which) const;

    DuiLib::CRichEditUI* GetInput() const { return input_; }
    DuiLib::COptionUI* GetTabOption(int tab) const { return IsSearchResultTab(tab) ? tabOptions_[tab] : nullptr; }
    CIndicatorUI* GetIndicator() const { return indicator_; }
    DuiLib::CControlUI* GetFilterZone() const { return filterZone_; }
    DuiLib::CControlUI* GetSearchPanel() const { return searchPanel_; }
    DuiLib::CButtonUI* GetExpandButton() const { return expandButton_; }
    DuiLib::CButtonUI* GetCollapseButton() const { return collapseButton_; }
    DuiLib::CControlUI* GetMaskCatcher() const { return maskCatcher_; }

private:
    struct TabControls {
        DuiLib::CTabLayoutUI* layout = nullptr;
        CListUIEx* list = nullptr;
        DuiLib::CLabelUI* tip = nullptr;
        DuiLib::CGifAnimUI* waiting = nullptr;
        DuiLib::CControlUI* tipRow = nullptr;  // owned, made on first use
    };

    DuiLib::CControlUI* Find(const wchar_t* name) const;
    void FindControls();
    void DressControls();
    void OnResultTabChanged(int tab);
    void ShowPage(int tab, int page);
    bool OnMaskCatcherEvent(void* param);
    int NextRow(CListUIEx* list, bool forward) const;
    CCustomizableItemComboUI* ComboOf(DuiLib::CControlUI* filter) const;
    bool IsFromCombo(DuiLib::CControlUI* control) const;
    bool IsInCombo(DuiLib::CControlUI* control) const;
    void ReportFilterText(const Text& text, CCustomizableItemComboUI* combo);
    // The filter views' captions, entries and names for screen readers.
    void DressFilterViews();

    DuiLib::CPaintManagerUI* paintManager_;
    DuiLib::IDialogBuilderCallback* builderCallback_;
    CSeachDetailEventHandler* handler_ = nullptr;

    DuiLib::CRichEditUI* input_ = nullptr;
    // The filter views ("FilterView"); their combos carry the choices.
    DuiLib::CControlUI* fileTypeFilter_ = nullptr;
    DuiLib::CControlUI* fromFilter_ = nullptr;
    DuiLib::CControlUI* inFilter_ = nullptr;
    DuiLib::CControlUI* orderFilter_ = nullptr;
    DuiLib::CControlUI* limitRow_ = nullptr;
    DuiLib::CCheckBoxUI* limitBox_ = nullptr;
    DuiLib::CLabelUI* restrictedNotice_ = nullptr;
    DuiLib::CTabLayoutUI* content_ = nullptr;
    CChatMsgInfoSharedImageWall* imageWall_ = nullptr;
    DuiLib::CLabelUI* recentLabel_ = nullptr;
    DuiLib::CControlUI* searchPanel_ = nullptr;
    DuiLib::CControlUI* maskCatcher_ = nullptr;
    DuiLib::CHorizontalTabBarUI* tabBar_ = nullptr;
    DuiLib::COptionUI* tabOptions_[kSearchTabCount] = {};
    CIndicatorUI* indicator_ = nullptr;
    DuiLib::CButtonUI* expandButton_ = nullptr;
    DuiLib::CButtonUI* collapseButton_ = nullptr;
    DuiLib::CControlUI* filterZone_ = nullptr;
    bool zoneExpanded_ = true;
    bool restricted_ = false;
    bool filterEventsArmed_ = true;
    TabControls tabs_[kSearchTabCount];
};
