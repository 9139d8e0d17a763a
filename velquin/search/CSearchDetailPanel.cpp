#include "search/CSearchDetailPanel.h"

#include "CTabBarUI.h"
#include "chat/conversation/info/CChatMsgInfoSharedFileItem.h"
#include "chat/conversation/info/CChatMsgInfoSharedImageWall.h"
#include "controls/AccessibilityNames.h"
#include "list/CListUIEx.h"
#include "search/CIndicatorUI.h"
#include "search/CSearchContactsItem.h"
#include "search/CSearchDetailItemMessage.h"
#include "search/CSeachDetailEventHandler.h"
#include "search/SearchDetailStatus.h"
#include "search/SearchDetailTabs.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using Text = CSearchDetailPanel::Text;

constexpr int32_t kViewId = 10833;
constexpr int kLayout = 383;

constexpr int kFiltersExpandText = 20252;
constexpr int kFiltersCollapseText = 20253;
constexpr int kExpandAccName = 20255;
constexpr int kCollapseAccName = 20256;
constexpr int kListAccName = 20247;
constexpr int kTabSuffix[kSearchTabCount] = {20244, 20245, 20246};
constexpr int kMessageTipText = 20132;
constexpr int kTipRowHeight = 50;
// The image wall's place among the shared-media rows.
constexpr int32_t kImageWallSection = 5;
constexpr int32_t kImageWallKind = 4;
// The search column's width beside an open and a closed filter zone.
constexpr int kPanelWidthExpanded = 774;
constexpr int kPanelWidthCollapsed = 630;

const wchar_t* const kTabOptionNames[kSearchTabCount] = {L"tab_item_message", L"tab_item_file",
                                                         L"tab_item_directory"};
const wchar_t* const kTabLayoutNames[kSearchTabCount] = {L"tab_message", L"tab_file", L"tab_directory"};
const wchar_t* const kListNames[kSearchTabCount] = {L"list_message", L"list_file", L"list_directory"};
const wchar_t* const kTipNames[kSearchTabCount] = {L"lb_search_tip_message", L"lb_search_tip_file",
                                                   L"lb_search_tip_directory"};
const wchar_t* const kWaitingNames[kSearchTabCount] = {L"gif_waiting_message", L"gif_waiting_file",
                                                       L"gif_waiting_directory"};
const int kTabTitles[kSearchTabCount] = {searchdetail::kMessagesTitle, searchdetail::kFilesTitle,
                                         searchdetail::kContactsTitle};

DuiLib::CControlUI* CALLBACK FindByName(DuiLib::CControlUI* control, LPVOID name) {
    return control->GetName() == static_cast<LPCTSTR>(name) ? control : nullptr;
}

DuiLib::CControlUI* CALLBACK FindCombo(DuiLib::CControlUI* control, LPVOID) {
    return dynamic_cast<CCustomizableItemComboUI*>(control) ? control : nullptr;
}

bool HasFocusWithin(DuiLib::CControlUI* control) {
    DuiLib::CPaintManagerUI* pm = control ? control->GetManager() : nullptr;
    for (DuiLib::CControlUI* focus = pm ? pm->GetFocus() : nullptr; focus; focus = focus->GetParent()) {
        if (focus == control) return true;
    }
    return false;
}

}  // namespace

CSearchDetailPanel::CSearchDetailPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kViewId), paintManager_(manager), builderCallback_(callback) {
    // A click on the mask beside the search column closes the view: the
    // catcher lies under the layout and takes the whole surface.
    maskCatcher_ = new DuiLib::CControlUI();
    maskCatcher_->SetFloat(true);
    Add(maskCatcher_);
    maskCatcher_->OnEvent += DuiLib::MakeDelegate(this, &CSearchDetailPanel::OnMaskCatcherEvent);
    DuiLib::CDialogBuilder builder;
    builder.Create(kLayout, L"xml", callback, manager, this);
    if (paintManager_) paintManager_->AddMessageFilter(this);
}

CSearchDetailPanel::~CSearchDetailPanel() {
    if (paintManager_) {
        paintManager_->RemoveMessageFilter(this);
        paintManager_->RemoveNotifier(this);
    }
    if (maskCatcher_) maskCatcher_->OnEvent -= DuiLib::MakeDelegate(this, &CSearchDetailPanel::OnMaskCatcherEvent);
    // The tip rows are the panel's: out of their lists first, then deleted.
    for (TabControls& tab : tabs_) {
        if (!tab.tipRow) continue;
        if (tab.list && tab.tipRow->GetParent()) tab.list->Remove(tab.tipRow, true);
        delete tab.tipRow;
        tab.tipRow = nullptr;
    }
    NotifyDestroy();
}

void CSearchDetailPanel::SetPos(RECT rc, bool bNeedInvalidate) {
    // The view covers its window's client area, whatever its float
    // position made of the window's growth.
    HWND window = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    if (window && ::IsWindow(window)) ::GetClientRect(window, &rc);
    CFakePopupView::SetPos(rc, bNeedInvalidate);
    if (maskCatcher_) maskCatcher_->SetPos(rc, false);
}

LPVOID CSearchDetailPanel::GetInterface(LPCTSTR pstrName) {
    if (pstrName && wcscmp(pstrName, L"SearchDetailPanel") == 0) return this;
    if (pstrName && wcscmp(pstrName, DuiLib::kOpaqueCoverInterface) == 0)
        return static_cast<DuiLib::IOpaqueCover*>(this);
    return CFakePopupView::GetInterface(pstrName);
}

bool CSearchDetailPanel::GetOpaqueCover(RECT& rc) {
    // A plain opaque colour fills the column's whole rectangle (its rounded
    // border is drawn over it).
    if (!searchPanel_ || !searchPanel_->IsVisible() || (searchPanel_->GetBkColor() >> 24) != 0xFF ||
        searchPanel_->GetBkColor2() != 0)
        return false;
    RECT shown;
    if (!::IntersectRect(&shown, &searchPanel_->GetPos(), &m_rcItem)) return false;
    rc = shown;
    return true;
}

void CSearchDetailPanel::PaintBkColor(HDC hDC) {
    RECT cover;
    const DWORD colour = GetBkColor();
    if (colour == 0 || GetBkColor2() != 0 || !GetOpaqueCover(cover)) {
        CFakePopupView::PaintBkColor(hDC);
        return;
    }
    // The mask's colour around the column: above, below, left and right.
    const RECT& all = m_rcItem;
    const RECT parts[] = {{all.left, all.top, all.right, cover.top},
                          {all.left, cover.bottom, all.right, all.bottom},
                          {all.left, cover.top, cover.left, cover.bottom},
                          {cover.right, cover.top, all.right, cover.bottom}};
    for (const RECT& part : parts)
        if (part.right > part.left && part.bottom > part.top)
            DuiLib::CRenderEngine::DrawColor(hDC, part, GetAdjustColor(colour));
}

DuiLib::CControlUI* CSearchDetailPanel::Find(const wchar_t* name) const {
    // The panel's own tree: the window's name map is not complete while the
    // main window's layout is still being built.
    return const_cast<CSearchDetailPanel*>(this)->FindControl(&FindByName, const_cast<wchar_t*>(name), UIFIND_ALL);
}

void CSearchDetailPanel::DoInit() {
    handler_ = dynamic_cast<CSeachDetailEventHandler*>(GetEventHandler());
    CFakePopupView::DoInit();
    FindControls();
    DressControls();
    NotifyInit();
}

void CSearchDetailPanel::FindControls() {
    input_ = dynamic_cast<DuiLib::CRichEditUI*>(Find(L"re_input"));
    fileTypeFilter_ = Find(L"filter_view_1");
    fromFilter_ = Find(L"filter_view_2");
    inFilter_ = Find(L"filter_view_3");
    orderFilter_ = Find(L"filter_view_order");
    limitRow_ = Find(L"hl_limit_channel");
    limitBox_ = dynamic_cast<DuiLib::CCheckBoxUI*>(Find(L"ck_limit_channel"));
    restrictedNotice_ = dynamic_cast<DuiLib::CLabelUI*>(Find(L"ib_restricted_error"));
    content_ = dynamic_cast<DuiLib::CTabLayoutUI*>(Find(L"tl_content"));
    imageWall_ = dynamic_cast<CChatMsgInfoSharedImageWall*>(Find(L"image_wall"));
    recentLabel_ = dynamic_cast<DuiLib::CLabelUI*>(Find(L"lb_recent"));
    searchPanel_ = Find(L"ver_search_panel");
    tabBar_ = dynamic_cast<DuiLib::CHorizontalTabBarUI*>(Find(L"tab_category"));
    for (int tab = 0; tab < kSearchTabCount; ++tab) {
        tabOptions_[tab] = dynamic_cast<DuiLib::COptionUI*>(Find(kTabOptionNames[tab]));
        TabControls& controls = tabs_[tab];
        controls.layout = dynamic_cast<DuiLib::CTabLayoutUI*>(Find(kTabLayoutNames[tab]));
        controls.list = dynamic_cast<CListUIEx*>(Find(kListNames[tab]));
        controls.tip = dynamic_cast<DuiLib::CLabelUI*>(Find(kTipNames[tab]));
        controls.waiting = dynamic_cast<DuiLib::CGifAnimUI*>(Find(kWaitingNames[tab]));
    }
    indicator_ = dynamic_cast<CIndicatorUI*>(Find(L"ctrl_indicator"));
    expandButton_ = dynamic_cast<DuiLib::CButtonUI*>(Find(L"bn_filter_expand"));
    collapseButton_ = dynamic_cast<DuiLib::CButtonUI*>(Find(L"bn_filter_collapse"));
    filterZone_ = Find(L"vl_filter_zone");
}

void CSearchDetailPanel::DressControls() {
    for (int tab = 0; tab < kSearchTabCount; ++tab) {
        if (tabOptions_[tab]) tabOptions_[tab]->SetText(LoadResString(kTabTitles[tab]).c_str());
        if (tabs_[tab].list) SetAccDisplayName(tabs_[tab].list, LoadResString(kListAccName));
    }
    if (indicator_) indicator_->SetSelectedOption(tabBar_ ? tabBar_->GetSelectedItem() : nullptr);
    if (input_) input_->SetEventMask(input_->GetEventMask() | ENM_CHANGE);
    if (expandButton_) {
        expandButton_->SetText(LoadResString(kFiltersExpandText).c_str());
        SetAccDisplayName(expandButton_, LoadResString(kExpandAccName));
    }
    if (collapseButton_) {
        collapseButton_->SetText(LoadResString(kFiltersCollapseText).c_str());
        SetAccDisplayName(collapseButton_, LoadResString(kCollapseAccName));
    }
    DressFilterViews();
    // The panel hears the typed text of the From and In filters.
    for (DuiLib::CControlUI* filter : {fromFilter_, inFilter_}) {
        if (CCustomizableItemComboUI* combo = ComboOf(filter)) combo->m_pDataProvider = this;
    }
    if (imageWall_) {
        imageWall_->SetSection(kImageWallSection);
        imageWall_->SetItemKind(kImageWallKind);
        imageWall_->SetAttribute(L"autoheight", L"false");
        imageWall_->SetAttribute(L"vscrollbar", L"true");
        imageWall_->SetAttribute(L"space", L"16");
        imageWall_->SetAttribute(L"linespace", L"16");
    }
}

CCustomizableItemComboUI* CSearchDetailPanel::ComboOf(DuiLib::CControlUI* filter) const {
    if (!filter) return nullptr;
    return dynamic_cast<CCustomizableItemComboUI*>(filter->FindControl(&FindCombo, nullptr, UIFIND_ALL));
}

bool CSearchDetailPanel::IsFromCombo(DuiLib::CControlUI* control) const {
    return control && control == ComboOf(fromFilter_);
}

bool CSearchDetailPanel::IsInCombo(DuiLib::CControlUI* control) const {
    return control && control == ComboOf(inFilter_);
}

// ---- Notifications -----------------------------------------------------------

void CSearchDetailPanel::Notify(DuiLib::TNotifyUI& msg) {
    CFakePopupView::Notify(msg);
    if (!handler_ || !msg.pSender) return;
    DuiLib::CControlUI* sender = msg.pSender;
    const DuiLib::CDuiString& type = msg.sType;
    if (type == DUI_MSGTYPE_WINDOWINIT) return;
    if (type == DUI_MSGTYPE_TEXTCHANGED && sender == input_) {
        handler_->OnSearchTextChanged(Text(input_->GetText().GetData()));
    } else if (type == DUI_MSGTYPE_RETURN && sender == input_) {
        handler_->Search(true, true, true);
    } else if (type == DUI_MSGTYPE_CLICK && sender == expandButton_) {
        SetFilterZoneExpanded(true, false);
        zoneExpanded_ = true;
    } else if (type == DUI_MSGTYPE_CLICK && sender == collapseButton_) {
        SetFilterZoneExpanded(false, false);
        zoneExpanded_ = false;
    } else if (type == DUI_MSGTYPE_SELECTCHANGED) {
        for (DuiLib::COptionUI* option : tabOptions_) {
            if (!option || sender != option) continue;
            // The option losing the selection reports too: only the new one
            // counts.
            if (!option->IsSelected()) return;
            if (indicator_) {
                indicator_->SetSelectedOption(option);
                indicator_->Invalidate();
            }
            OnResultTabChanged(GetCurrentResultTab());
            return;
        }
        if (limitBox_ && sender == limitBox_) handler_->OnLimitChannelChecked(limitBox_->IsSelected());
    } else if (type == DUI_MSGTYPE_ITEMSELECT) {
        if (!filterEventsArmed_) return;
        if (sender == ComboOf(fileTypeFilter_)) {
            handler_->Search(false, true, false);
        } else if (IsFromCombo(sender)) {
            handler_->Search(true, true, false);
        } else if (IsInCombo(sender)) {
            filterEventsArmed_ = false;
            handler_->OnChannelFilterSelected();
            handler_->OnFilterKeywordChanged(Text(), 0);
            handler_->Search(true, true, false);
            filterEventsArmed_ = true;
        } else if (sender == ComboOf(orderFilter_)) {
            handler_->OnSortOrderChanged();
            handler_->Search(true, false, false);
        }
    } else if (type == L"listscroll") {
        for (int tab : {kSearchTabMessages, kSearchTabContacts}) {
            CListUIEx* list = tabs_[tab].list;
            if (list && sender == list->GetVerticalScrollBar()) handler_->OnResultListScrolled();
        }
    } else if (type == L"SetContextVisible" || type == L"JumpContext") {
        CListUIEx* list = tabs_[kSearchTabMessages].list;
        const int index = list ? list->GetItemIndex(sender) : -1;
        if (index < 0) return;
        if (type == L"JumpContext") handler_->JumpToContext(index);
        else handler_->SetThreadContextVisible(index, msg.wParam != 0);
    } else if (type == L"cmb_dropdown_closed") {
        sender->SetFocus();
    }
}

void CSearchDetailPanel::OnResultTabChanged(int tab) {
    if (handler_) handler_->OnResultTabSelected(tab);
    if (input_ && IsSearchResultTab(tab)) SetAccSuffixName(input_, LoadResString(kTabSuffix[tab]));
}

void CSearchDetailPanel::OnComboFilterTextChanged(const DuiLib::CDuiString& text, CCustomizableItemComboUI* combo) {
    if (!handler_) return;
    ReportFilterText(Text(text.GetData()), combo);
}

void CSearchDetailPanel::ReportFilterText(const Text& text, CCustomizableItemComboUI* combo) {
    filterEventsArmed_ = false;
    if (combo && combo == ComboOf(fromFilter_)) handler_->OnFilterKeywordChanged(text, 0);
    else if (combo && combo == ComboOf(inFilter_)) handler_->OnFilterKeywordChanged(text, 1);
    filterEventsArmed_ = true;
}

bool CSearchDetailPanel::OnMaskCatcherEvent(void* param) {
    auto* event = static_cast<DuiLib::TEventUI*>(param);
    if (event && event->Type == DuiLib::UIEVENT_BUTTONUP && event->pSender == maskCatcher_) Close();
    return true;
}

LRESULT CSearchDetailPanel::MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (uMsg != WM_KEYDOWN) return 0;
    CPTUIEventHandlerBase* handler = GetEventHandler();
    if (!handler) return 0;
    BOOL handled = FALSE;
    handler->OnViewEvent(kViewEventKeyDown, static_cast<int32_t>(wParam), lParam, &handled);
    if (handled) bHandled = true;
    return 0;
}

// ---- Closing and keys -----------------------------------------------------------

void CSearchDetailPanel::Close() {
    if (handler_) handler_->OnCloseRequested();
    CFakePopupView::Close();
}

int CSearchDetailPanel::NextRow(CListUIEx* list, bool forward) const {
    return list ? list->GetNextItem(forward) : -1;
}

bool CSearchDetailPanel::HandleKeyDown(UINT key) {
    if (!IsVisible()) return false;
    if (key == VK_ESCAPE) {
        Close();
        return true;
    }
    if (key != VK_UP && key != VK_DOWN) return false;
    const int tab = GetCurrentResultTab();
    CListUIEx* list = IsSearchResultTab(tab) ? tabs_[tab].list : nullptr;
    if (!input_ || !list || !list->IsVisible() || list->GetCount() == 0 || !list->GetList() || !paintManager_ ||
        !input_->IsFocused()) {
        return false;
    }
    const int next = NextRow(list, key == VK_DOWN);
    if (next < 0 || next >= list->GetCount()) return false;
    list->SelectItem(next, false, true);
    if (DuiLib::CControlUI* row = list->GetItemAt(next)) row->NotifyGotAccFocus();
    return true;
}

void CSearchDetailPanel::MoveSelection(int tab, bool forward) {
    CListUIEx* list = GetResultList(tab);
    const int next = NextRow(list, forward);
    if (next < 0) return;
    list->SetFocus();
    list->SelectItem(next, false, true);
}

bool CSearchDetailPanel::IsListFocused(int tab) const {
    CListUIEx* list = GetResultList(tab);
    if (!list) return false;
    if (list->IsFocused()) return true;
    // A row's own buttons keep the keys in the list; its text box keeps
    // them for itself.
    const int selected = list->GetCurSel();
    DuiLib::CControlUI* row = selected >= 0 ? list->GetItemAt(selected) : nullptr;
    if (auto* message = dynamic_cast<CSearchDetailItemMessage*>(row)) return message->IsCommandFocused();
    if (auto* contact = dynamic_cast<CSearchContactsItem*>(row)) return contact->IsActionFocused();
    // A file row takes the focus itself when the keys reach it.
    if (auto* file = dynamic_cast<CChatMsgInfoSharedFileItem*>(row)) return file->IsFocused() || file->IsFocusInside();
    return row && HasFocusWithin(row);
}

// ---- Tabs -------------------------------------------------------------------------

void CSearchDetailPanel::SelectResultTab(int tab) {
    if (!IsSearchResultTab(tab)) return;
    DuiLib::COptionUI* option = tabOptions_[tab];
    if (option) {
        if (option->IsSelected()) {
            OnResultTabChanged(tab);
        } else {
            option->Selected(true);
            if (indicator_) {
                indicator_->SetSelectedOption(option);
                indicator_->Invalidate();
            }
        }
    }
    if (handler_) handler_->Search(true, true, true);
}

int CSearchDetailPanel::GetCurrentResultTab() const {
    for (int tab = 0; tab < kSearchTabCount; ++tab) {
        if (tabOptions_[tab] && tabOptions_[tab]->IsSelected()) return tab;
    }
    return kSearchTabNone;
}

Text CSearchDetailPanel::GetResultTabTitle(int tab) const {
    return IsSearchResultTab(tab) ? LoadResString(kTabTitles[tab]) : Text();
}

Text CSearchDetailPanel::GetCurrentResultTabTitle() const {
    if (!tabBar_) return Text();
    const int tab = GetCurrentResultTab();
    return LoadResString(tab == kSearchTabMessages ? searchdetail::kMessagesTitle
                         : tab == kSearchTabFiles  ? searchdetail::kFilesTitle
                                                   : searchdetail::kContactsTitle);
}

void CSearchDetailPanel::SetResultTabCount(int tab, int count) {
    DuiLib::COptionUI* option = GetTabOption(tab);
    if (!option) return;
    option->SetText(searchdetail::BuildTabTitle(GetResultTabTitle(tab), count).c_str());
    if (indicator_) indicator_->Invalidate();
}

bool CSearchDetailPanel::IsResultTabVisible(int tab) const {
    DuiLib::COptionUI* option = GetTabOption(tab);
    return option && option->IsVisible();
}

void CSearchDetailPanel::UpdateTabAvailability() {
    searchdetail::AvailabilityInput input;
    if (!ReadSearchAvailability(input)) return;
    const searchdetail::TabAvailability offer = searchdetail::ComputeTabAvailability(input);
    if (tabOptions_[kSearchTabMessages]) tabOptions_[kSearchTabMessages]->SetVisible(offer.messages);
    if (tabOptions_[kSearchTabFiles]) tabOptions_[kSearchTabFiles]->SetVisible(offer.files);
}

void CSearchDetailPanel::RefreshTabs() {
    UpdateTabAvailability();
    const int tab = searchdetail::ChooseAvailableTab(GetCurrentResultTab(), IsResultTabVisible(kSearchTabMessages),
                                                     IsResultTabVisible(kSearchTabFiles));
    SelectResultTab(tab);
    if (input_ && input_->IsVisible() && input_->IsEnabled() && !input_->IsFocused()) input_->SetFocus();
}

// ---- Filter zone ------------------------------------------------------------------

void CSearchDetailPanel::UpdateFilterViewsVisibility(int tab) {
    if (!paintManager_) return;
    auto show = [](DuiLib::CControlUI* filter, bool visible) {
        if (filter) filter->SetVisible(visible);
    };
    show(fileTypeFilter_, tab == kSearchTabFiles);
    show(fromFilter_, true);
    show(inFilter_, true);
    show(orderFilter_, tab == kSearchTabMessages);
}

void CSearchDetailPanel::SetFilterZoneExpanded(bool expand, bool silent) {
    if (!filterZone_ || !expandButton_ || !collapseButton_ || !searchPanel_) return;
    if (filterZone_->IsVisible() == expand) return;
    expandButton_->SetVisible(!expand);
    filterZone_->SetVisible(expand);
    if (silent) return;
    if (expand) collapseButton_->SetFocus();
    else expandButton_->SetFocus();
    searchPanel_->SetFixedWidth(expand ? kPanelWidthExpanded : kPanelWidthCollapsed);
    if (handler_) handler_->OnFilterZoneExpanded(expand);
}

void CSearchDetailPanel::UpdateFilterZone(int tab) {
    if (!expandButton_) return;
    if (restrictedNotice_) UpdateRestrictedNotice();
    if (tab == kSearchTabContacts) {
        SetFilterZoneExpanded(false, true);
        expandButton_->SetVisible(false);
        return;
    }
    UpdateFilterViewsVisibility(tab);
    if (zoneExpanded_) SetFilterZoneExpanded(true, true);
    else if (filterZone_ && !filterZone_->IsVisible()) expandButton_->SetVisible(true);
}

void CSearchDetailPanel::UpdateRestrictedNotice() {
    if (!restrictedNotice_) return;
    if (GetCurrentResultTab() != kSearchTabContacts) {
        restrictedNotice_->SetVisible(false);
        return;
    }
    restrictedNotice_->SetText(LoadResString(searchdetail::kRestrictedResults).c_str());
    restrictedNotice_->SetVisible(restricted_);
}

// ---- Input and labels ---------------------------------------------------------------

bool CSearchDetailPanel::GetSearchText(Text& text) const {
    if (!input_) return false;
    text = Text(input_->GetText().GetData());
    text.Trim();
    return true;
}

void CSearchDetailPanel::SetSearchText(const Text& text) {
    if (input_) input_->SetText(text.c_str());
}

void CSearchDetailPanel::FocusInput() {
    if (input_) input_->SetFocus();
}

void CSearchDetailPanel::SetInputPrompt(const Text& prompt) {
    if (input_) input_->SetPromptText(prompt.c_str());
}

void CSearchDetailPanel::ShowRecentLabel(bool show) {
    if (recentLabel_) recentLabel_->SetVisible(show);
}

void CSearchDetailPanel::SetRecentLabelText(const Text& text) {
    if (recentLabel_) recentLabel_->SetText(text.c_str());
}

void CSearchDetailPanel::SetTipText(int tab, const Text& text) {
    if (IsSearchResultTab(tab) && tabs_[tab].tip) tabs_[tab].tip->SetText(text.c_str());
}

Text CSearchDetailPanel::GetTipText(int tab) const {
    return IsSearchResultTab(tab) && tabs_[tab].tip ? Text(tabs_[tab].tip->GetText().GetData()) : Text();
}

// ---- Pages ---------------------------------------------------------------------------

void CSearchDetailPanel::ShowPage(int tab, int page) {
    if (!IsSearchResultTab(tab)) return;
    TabControls& controls = tabs_[tab];
    if (controls.layout) controls.layout->SelectItem(page);
    if (!controls.waiting) return;
    if (page == kWaitingPage) controls.waiting->PlayGif();
    else controls.waiting->StopGif();
}

void CSearchDetailPanel::ShowResultPage(int tab) { ShowPage(tab, kResultPage); }
void CSearchDetailPanel::ShowTipPage(int tab) { ShowPage(tab, kTipPage); }
void CSearchDetailPanel::ShowWaitingPage(int tab) { ShowPage(tab, kWaitingPage); }
void CSearchDetailPanel::ShowImageWallPage() { ShowPage(kSearchTabFiles, kImageWallPage); }

int CSearchDetailPanel::GetShownPage(int tab) const {
    return IsSearchResultTab(tab) && tabs_[tab].layout ? tabs_[tab].layout->GetCurSel() : -1;
}

void CSearchDetailPanel::SelectContentPage(int tab) {
    if (content_ && IsSearchResultTab(tab)) content_->SelectItem(tab);
}

// ---- Results --------------------------------------------------------------------------

CListUIEx* CSearchDetailPanel::GetResultList(int tab) const {
    return IsSearchResultTab(tab) ? tabs_[tab].list : nullptr;
}

void CSearchDetailPanel::ClearResultList(int tab) {
    CListUIEx* list = GetResultList(tab);
    if (!list) return;
    list->SetScrollPos(SIZE{0, 0});
    list->RemoveAll();
}

int CSearchDetailPanel::GetResultRowCount(int tab) const {
    CListUIEx* list = GetResultList(tab);
    return list ? list->GetCount() : 0;
}

void CSearchDetailPanel::RemoveResultRowAt(int tab, int index) {
    CListUIEx* list = GetResultList(tab);
    if (list && index >= 0 && index < list->GetCount()) list->RemoveAt(index);
}

bool CSearchDetailPanel::AppendResultRow(int tab, DuiLib::CControlUI* row) {
    CListUIEx* list = GetResultList(tab);
    if (!row) return false;
    if (!list || !list->Add(row)) {
        delete row;
        return false;
    }
    return true;
}

bool CSearchDetailPanel::IsLastRowVisible(int tab) {
    CListUIEx* list = GetResultList(tab);
    if (!list) return false;
    int first = -1;
    int last = -1;
    list->GetVisibleRange(first, last);
    const int count = list->GetCount();
    if (count == 0) return true;
    if (first < 0 || last < 0) return false;
    DuiLib::CControlUI* lastRow = list->GetItemAt(count - 1);
    if (last != count - 1 || !lastRow) return false;
    const RECT& pos = lastRow->GetPos();
    return pos.right > pos.left && pos.bottom > pos.top;
}

// ---- Tip rows ----------------------------------------------------------------------------

void CSearchDetailPanel::ShowTip(int tab, int state) {
    CListUIEx* list = GetResultList(tab);
    if (!list) return;
    TabControls& controls = tabs_[tab];
    if (!controls.tipRow) controls.tipRow = CreateSearchTipRow(paintManager_);
    DuiLib::CControlUI* row = controls.tipRow;
    if (!row) return;
    if (list->GetItemIndex(row) < 0) {
        row->SetFixedHeight(kTipRowHeight);
        list->Add(row);
    }
    SetSearchTipRowState(row, state, tab == kSearchTabMessages ? LoadResString(kMessageTipText) : Text());
    if (row->GetParent() && row->GetParent()->IsVisible()) row->SetVisible(true);
}

void CSearchDetailPanel::HideTip(int tab) {
    CListUIEx* list = GetResultList(tab);
    DuiLib::CControlUI* row = IsSearchResultTab(tab) ? tabs_[tab].tipRow : nullptr;
    if (!row) return;
    SetSearchTipRowState(row, 0, Text());
    // A row taken out keeps its parent pointer: the list says where it is.
    if (list && list->GetItemIndex(row) >= 0) list->Remove(row, true);
}

bool CSearchDetailPanel::IsTipShown(int tab) const {
    return IsSearchResultTab(tab) && tabs_[tab].tipRow && tabs_[tab].list &&
           tabs_[tab].list->GetItemIndex(tabs_[tab].tipRow) >= 0;
}

// ---- Filters ------------------------------------------------------------------------------

void CSearchDetailPanel::ResetFilters() {
    filterEventsArmed_ = false;
    for (DuiLib::CControlUI* filter : {fromFilter_, inFilter_}) {
        CCustomizableItemComboUI* combo = ComboOf(filter);
        if (!combo) continue;
        combo->ClearFilterText();
        combo->SelectItemAndMark(0);
        ReportFilterText(Text(), combo);
        filterEventsArmed_ = false;
    }
    if (inFilter_) inFilter_->SetEnabled(true);
    if (limitBox_) limitBox_->Selected(false, false);
    filterEventsArmed_ = true;
}

namespace {

int TwoWaySelection(CCustomizableItemComboUI* combo) {
    const int selected = combo ? combo->GetCurSel() : -1;
    return selected == 0 || selected == 1 ? selected : -1;
}

}  // namespace

int CSearchDetailPanel::GetFileTypeSelection() const { return TwoWaySelection(ComboOf(fileTypeFilter_)); }

int CSearchDetailPanel::GetSortOrderSelection() const { return TwoWaySelection(ComboOf(orderFilter_)); }

void CSearchDetailPanel::SelectSortOrder(int value) {
    CCustomizableItemComboUI* combo = ComboOf(orderFilter_);
    if (!combo || combo->GetCount() != 2) return;
    combo->SelectItemAndMark(value == 1 ? 1 : 0);
}

namespace {

Text SelectedKey(CCustomizableItemComboUI* combo) {
    const int selected = combo ? combo->GetCurSel() : -1;
    DuiLib::CControlUI* row = selected >= 0 ? combo->GetItemAt(selected) : nullptr;
    return row ? Text(row->GetUserData().GetData()) : Text();
}

}  // namespace

Text CSearchDetailPanel::GetFromFilterKey() const { return SelectedKey(ComboOf(fromFilter_)); }

Text CSearchDetailPanel::GetInFilterKey() const { return SelectedKey(ComboOf(inFilter_)); }

void CSearchDetailPanel::SetLimitChannel(const Text& key, const Text& text, const Text& accName) {
    if (!limitBox_) return;
    limitBox_->SetText(text.c_str());
    limitBox_->SetUserData(key.c_str());
    limitBox_->Selected(key == GetInFilterKey(), false);
    SetAccDisplayName(limitBox_, accName);
}

Text CSearchDetailPanel::GetLimitChannelKey() const {
    return limitBox_ ? Text(limitBox_->GetUserData().GetData()) : Text();
}

bool CSearchDetailPanel::IsLimitChannelRowVisible() const { return limitRow_ && limitRow_->IsVisible(); }

bool CSearchDetailPanel::IsAnyFilterDropDownOpen() const {
    for (DuiLib::CControlUI* filter : {fileTypeFilter_, fromFilter_, inFilter_, orderFilter_}) {
        CCustomizableItemComboUI* combo = ComboOf(filter);
        if (combo && combo->IsDropDownOpen()) return true;
    }
    return false;
}
