// The chat list panel around its rows: keyboard, shortcuts, context and
// add menus, the unread prompts and the selected row's accessible names.
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/ChatListPanelSupport.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "controls/ControlUtils.h"
#include "list/CListUIEx.h"
#include "menu/CSafeDrawMenu.h"
#include "menu/MenuSkinImage.h"
#include "menus/CSessionMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr wchar_t kContactRequestSession[] = L"ContactRequestSessionID";
constexpr wchar_t kUpArrowImage[] =
    L"res='UNREAD_MSG_UP_ARROW.SVG' restype='QPIMGRES' inset='%d,3,0,0' halign='left' valign='center' ";
constexpr wchar_t kDownArrowImage[] =
    L"res='UNREAD_MSG_DOWN_ARROW.SVG' restype='QPIMGRES' inset='%d,3,0,0' halign='left' valign='center' ";

// The add menu every panel shares, and how many panels use it.
CSafeDrawMenu* g_addMenu = nullptr;
int g_addMenuUsers = 0;

bool IsHeader(CChatListItem* row) { return row && row->GetKind() == kChatListCategoryHeader; }

CChatListItem* RowOf(CListUIEx* list, int index) {
    if (!list || index < 0 || index >= list->GetCount()) return nullptr;
    return dynamic_cast<CChatListItem*>(list->GetItemAt(index));
}

// Spoken title of a category.
int CategoryTitleId(int category) {
    switch (category) {
    case 1:
        return 11001;
    case 2:
        return 10599;
    case 3:
        return 2964;
    default:
        return 0;
    }
}

bool SelectableAt(CListUIEx* list, int index, bool needVisible) {
    DuiLib::CControlUI* item = list->GetItemAt(index);
    return item && item->IsEnabled() && (!needVisible || item->IsVisible());
}

// The first selectable index from `from` in `step`'s direction, -1 past an end.
int NextSelectable(CListUIEx* list, int from, int step, bool needVisible) {
    for (int i = from; i >= 0 && i < list->GetCount(); i += step)
        if (SelectableAt(list, i, needVisible)) return i;
    return -1;
}

}  // namespace

// --- Keyboard ----------------------------------------------------------

LRESULT CChatListPanel::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    (void)lParam;
    if (message == WM_ACTIVATE) {
        // The re-sort held back while the list had the focus runs once the
        // window is left, on every row's values as they are then.
        if (LOWORD(wParam) == WA_INACTIVE && chatList_ && chatList_->IsVisible() && listController_) {
            MarkAllSortKeysStale();
            listController_->ScheduleRefresh(true);
        }
        return 0;
    }
    if (message != WM_KEYDOWN || !IsVisible()) return 0;
    const UINT key = static_cast<UINT>(wParam);
    switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_TAB:
        if (HandleArrowKey(key)) handled = true;
        break;
    case VK_RETURN:
    case VK_SPACE:
        // A row acted on here is not activated a second time by the list.
        if (HandleEnterKey(key)) handled = true;
        break;
    case VK_ESCAPE:
        HandleEscapeKey();
        break;
    case VK_RIGHT:
        HandleRightKey();
        break;
    case VK_LEFT:
        HandleLeftKey();
        break;
    default:
        break;
    }
    return 0;
}

bool CChatListPanel::HandleArrowKey(UINT key) {
    keyboardAnchor_ = -1;
    if (searchList_ && searchList_->IsVisible()) {
        NavigateList(searchList_, key, true);
        return false;
    }
    if (!chatList_ || !chatList_->IsVisible()) return false;
    if (!IsChatListFocused() && !IsSelectedRowButtonFocused() && !FindHoveredRowButtonFocus()) return false;
    if (key == VK_TAB) return false;
    StepChatList(chatList_, key);
    return true;
}

bool CChatListPanel::HandleEnterKey(UINT key) {
    if (!searchBox_) return false;
    const bool searchMode = searchList_ && searchList_->IsVisible();
    CListUIEx* target = searchMode ? searchList_ : nullptr;
    if (!searchMode && chatList_ && chatList_->IsVisible() && IsChatListFocused()) target = chatList_;
    if (!target) return false;
    bool acted = false;
    if (!searchMode) {
        CChatListItem* selected = GetSelectedRow();
        if (IsHeader(selected)) {
            selected->ToggleExpanded();
            acted = true;
        } else if (selected && !selected->IsCloseFocused() && !selected->IsMenuFocused() &&
                   !selected->IsAvatarFocused()) {
            SendViewEvent(kChatListEventActivated, kChatListSessionRow, RowEventData(selected));
            acted = true;
        }
    }
    if (!target->IsVisible() || !(target->IsFocused() || searchBox_->IsFocused())) return acted;
    if (!searchMode && compact_) return acted;
    CChatListItem* row = RowOf(target, target->GetCurSel());
    if (!row) return acted;
    if (row->IsSearchRow()) {
        if (key == VK_RETURN) {
            SendViewEvent(kChatListEventActivated, kChatListSearchRow, RowEventData(row));
            acted = true;
        }
    } else {
        target->SetFocus();
    }
    return acted;
}

void CChatListPanel::HandleEscapeKey() {
    if (!searchBox_ || !searchBox_->IsFocused()) return;
    if (searchBox_->GetTextLength() == 0) {
        if (m_pManager) m_pManager->SetFocus(nullptr, false);
    } else if (searchListBox_ && searchListBox_->IsVisible()) {
        ShowSearchList(false);
    } else {
        searchBox_->SetText(L"");
    }
}

void CChatListPanel::HandleRightKey() {
    if (!chatList_ || !chatList_->IsVisible() || !IsChatListFocused() || !GetSessionMenuHelper()) return;
    CChatListItem* row = GetSelectedRow();
    if (!row || !row->IsVisible()) return;
    if (IsHeader(row)) {
        if (row->IsCategoryExpanded())
            StepChatList(chatList_, VK_DOWN);
        else
            row->ToggleExpanded();
    } else {
        ShowRowMenu(row, 3);
    }
}

void CChatListPanel::HandleLeftKey() {
    if (!chatList_ || !chatList_->IsVisible() || !IsChatListFocused()) return;
    CChatListItem* row = GetSelectedRow();
    if (!row) return;
    if (IsHeader(row)) {
        if (row->IsCategoryExpanded()) row->ToggleExpanded();
        return;
    }
    if (row->GetKind() < 2 || row->GetKind() > 11) return;
    CChatListItem* header = CategoryHeader(row->GetCategory());
    const int index = GetRowIndex(header);
    if (header && header->IsCategoryExpanded() && index >= 0) chatList_->SelectItemEx(index, true, true, true);
}

void CChatListPanel::StepChatList(CListUIEx* list, UINT key) {
    if (!list || list->GetCount() == 0) return;
    const int step = key == VK_UP ? -1 : 1;
    const int count = list->GetCount();
    const bool wraps = list->IsWrapSelect();
    const int start = keyboardAnchor_ >= 0 && keyboardAnchor_ < count ? keyboardAnchor_ : list->GetCurSel();
    int next = start + step;
    if (wraps) next = next < 0 ? count - 1 : (next >= count ? 0 : next);
    int found = NextSelectable(list, next, step, true);
    if (found < 0 && step < 0) found = NextSelectable(list, 0, 1, true);
    if (found < 0 && wraps) found = NextSelectable(list, step > 0 ? 0 : count - 1, step, true);
    if (found < 0) return;
    list->SelectItemEx(found, true, true, true);
    list->SetFocus();
}

CChatListItem* CChatListPanel::NavigateList(CListUIEx* list, UINT key, bool searchMode) {
    if (!list || list->GetCount() == 0) return nullptr;
    const bool back = key == VK_UP || (key == VK_TAB && ::GetKeyState(VK_SHIFT) < 0);
    const int step = back ? -1 : 1;
    const int start = list->GetCurSel();
    const bool needVisible = searchMode;
    int at = start;
    for (int headers = 0;; ++headers) {
        int next = NextSelectable(list, at + step, step, needVisible);
        if (next < 0 && searchMode && list->IsWrapSelect())
            next = NextSelectable(list, step > 0 ? 0 : list->GetCount() - 1, step, needVisible);
        if (next < 0) {
            if (start >= 0) list->SelectItemEx(start, !searchMode, false, true);
            return RowOf(list, start);
        }
        list->SelectItemEx(next, !searchMode, false, true);
        if (!searchMode) list->SetFocus();
        CChatListItem* row = RowOf(list, next);
        at = next;
        if (IsHeader(row) && headers < 3) continue;
        if (!searchMode && row && !row->IsVisible()) {
            const int category = row->GetCategory();
            if (category >= 1 && category <= 3 && listController_) listController_->ExpandCategory(category);
        }
        return row;
    }
}

void CChatListPanel::CloseSelectedRow() {
    CChatListItem* row = GetSelectedRow();
    if (row && row->GetTotalCount() < 1) SendViewEvent(kChatListEventButton, kChatListButtonClose, RowEventData(row));
    CHVWndContainer::GetInstance().HideInputPopups();
}

void CChatListPanel::MoveSelection(bool up) {
    if (!IsVisible()) return;
    const UINT key = up ? VK_UP : VK_DOWN;
    const bool searchMode = searchList_ && searchList_->IsVisible();
    CChatListItem* row = NavigateList(searchMode ? searchList_ : chatList_, key, searchMode);
    if (compact_ && !searchMode && row) SendViewEvent(kChatListEventActivated, kChatListSessionRow, RowEventData(row));
    CHVWndContainer::GetInstance().HideInputPopups();
}

// --- Focus tests -------------------------------------------------------

bool CChatListPanel::IsChatListFocused() {
    if (!chatList_ || !m_pManager) return false;
    // The list keeps the focus while one of its rows holds it.
    for (DuiLib::CControlUI* focus = m_pManager->GetFocus(); focus; focus = focus->GetParent())
        if (focus == chatList_) return true;
    return false;
}

bool CChatListPanel::HasFocusedHeaderButton() {
    for (int i = 0; i < GetRowCount(); ++i) {
        CChatListItem* row = GetRowAt(i);
        if (IsHeader(row) && row->HasFocusedButton()) return true;
    }
    return false;
}

bool CChatListPanel::IsSelectedRowButtonFocused() {
    CChatListItem* row = GetSelectedRow();
    return row && (row->IsAvatarFocused() || row->IsCloseFocused() || row->IsMenuFocused());
}

bool CChatListPanel::FindHoveredRowButtonFocus() {
    for (int i = 0; i < GetRowCount(); ++i) {
        CChatListItem* row = GetRowAt(i);
        if (!row || !row->IsRowHovered()) continue;
        if (!row->HasFocusedButton()) return false;
        keyboardAnchor_ = i;
        return true;
    }
    return false;
}

// --- Menus -------------------------------------------------------------

void CChatListPanel::ShowRowMenu(CChatListItem* row, int mode) {
    CSessionMenuHelper* helper = GetSessionMenuHelper();
    if (!row || row->IsSearchRow() || !helper || !m_pManager) return;
    POINT point = {0, 0};
    if (mode == 2) {
        // The cursor in the window's logical units, as the menu takes it.
        if (!GetCursorScreenPoint(&point, row)) ::GetCursorPos(&point);
    } else {
        const RECT rc = row->GetPos();
        point.x = rc.right - m_pManager->ScalePixel(9);
        point.y = compact_ ? rc.top - m_pManager->ScalePixel(1) : rc.top + m_pManager->ScalePixel(3);
        if (HWND window = m_pManager->GetPaintWindow()) ::ClientToScreen(window, &point);
        const int scale = static_cast<int>(m_pManager->GetScaleFactor());
        if (scale > 0) point = {::MulDiv(point.x, 100, scale), ::MulDiv(point.y, 100, scale)};
    }
    const bool recent = row->GetCategory() == kChatListOrdinary && !IsHeader(row);
    const Text& id = row->GetSessionId();
    DuiLib::CScalable scale = ContextMenuScaleOf(m_pManager);
    switch (row->GetKind()) {
    case kChatListPerson:
    case kChatListRoomSystem:
    case kChatListMyself:
        helper->ShowChatListMenu(point, id, recent, &scale);
        break;
    case kChatListGroup:
    case kChatListGroupSecondSort:
        helper->ShowSessionSubMenu(point, id, false, true, recent, &scale);
        break;
    case kChatListContactRequestsEntry:
        helper->ShowContactRequestMenu(point, kContactRequestSession, recent, &scale);
        break;
    case kChatListDirectoryContact:
        helper->ShowPhoneSessionMenu(point, id, recent, &scale);
        break;
    default:
        break;
    }
}

CSafeDrawMenu* CChatListPanel::GetAddMenu() { return g_addMenu; }

void CChatListPanel::AcquireAddMenu() {
    if (addMenuUser_) return;
    addMenuUser_ = true;
    if (g_addMenuUsers++ > 0 && g_addMenu) return;
    g_addMenu = new CSafeDrawMenu();
    HWND owner = m_pManager ? m_pManager->GetPaintWindow() : nullptr;
    g_addMenu->Init(owner, this, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14), MenuSkinImage(),
                    MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
                    MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), 9, 13, 9, 13, true);
    g_addMenu->AddImage(L"MenuItemChecked.png", 1);
    g_addMenu->SetStoredValueA(17);
    g_addMenu->SetStoredValueB(17);
    g_addMenu->SetStoredColorPair(0, 0x00FFFFFF);
    const struct {
        int id;
        int text;
    } items[] = {{87, 11003}, {88, 20099}, {89, 20100}};
    for (const auto& item : items)
        g_addMenu->AddItem(item.id, LoadResString(item.text).c_str(), nullptr, -1, -1, false, 22, 0, nullptr, nullptr);
}

void CChatListPanel::ReleaseAddMenu() {
    if (!addMenuUser_) return;
    addMenuUser_ = false;
    if (g_addMenu) {
        g_addMenu->Close();
        // No panel may be called back through a menu that outlives it.
        if (g_addMenu->sink == static_cast<IDrawMenuSink*>(this)) g_addMenu->sink = nullptr;
        g_addMenu->CreateMenuWindow(nullptr);
    }
    if (--g_addMenuUsers > 0 || !g_addMenu) return;
    g_addMenu->Destroy();
    delete g_addMenu;
    g_addMenu = nullptr;
}

void CChatListPanel::ShowAddMenu() {
    if (!g_addMenu || !m_pManager || g_addMenu->IsVisible()) return;
    POINT point = {addMenuAnchor_.right - m_pManager->ScalePixel(9), addMenuAnchor_.bottom - m_pManager->ScalePixel(9)};
    HWND owner = m_pManager->GetPaintWindow();
    if (owner) ::ClientToScreen(owner, &point);
    const int scale = static_cast<int>(m_pManager->GetScaleFactor());
    if (scale > 0) point = {::MulDiv(point.x, 100, scale), ::MulDiv(point.y, 100, scale)};
    g_addMenu->sink = this;
    g_addMenu->Show(owner, point, false, false, 0, false, false, nullptr);
}

void CChatListPanel::HideAddMenu() {
    if (g_addMenu && g_addMenu->IsVisible()) g_addMenu->Close();
}

void CChatListPanel::StartAddMenuHideTimer() { StartDuiTimer(kAddMenuHideTimer, 1000); }

void CChatListPanel::OnAddMenuCommand(int id) {
    if (id >= 87 && id <= 89) SendViewEvent(kChatListEventButton, kChatListButtonNewChat + (id - 87), 0);
}

void CChatListPanel::OnMouseEnterMenu() {
    addMenuHover_ = true;
    StopDuiTimer(kAddMenuHideTimer);
}

void CChatListPanel::OnMouseLeaveMenu() { addMenuHover_ = false; }

// --- Unread prompts ----------------------------------------------------

CChatListPanel::PromptRange CChatListPanel::CountPrompt(bool above) {
    PromptRange range;
    if (!chatList_ || GetRowCount() == 0) return range;
    int first = 0, last = -1;
    chatList_->GetVisibleRange(first, last);
    if (last < first) return range;
    const int from = above ? 0 : last, to = above ? first : GetRowCount() - 1;
    const int boundary = above ? first : last;
    int headers = 0;
    for (int i = from; i <= to; ++i) headers += IsHeader(GetRowAt(i)) ? 1 : 0;
    const RECT body = chatList_->GetPos();
    for (int i = from; i <= to; ++i) {
        CChatListItem* row = GetRowAt(i);
        if (!row || !row->IsVisible()) continue;
        int unread = 0;
        if (IsHeader(row)) {
            if (row->IsCategoryExpanded() || row->IsDocked() || i == boundary) continue;
            unread = GetCategorySum(1, row->GetCategory());
        } else {
            unread = row->GetUnreadCount();
        }
        if (unread <= 0) continue;
        if (i == boundary) {
            const RECT rc = row->GetPos();
            const int h = rc.bottom - rc.top;
            const int shown = above ? rc.bottom - body.top : body.bottom - rc.top;
            if (shown > h * headers + h / 2) continue;
        }
        range.count += unread;
        range.indices.push_back(i);
    }
    return range;
}

void CChatListPanel::RefreshUnreadPrompts() {
    if (!promptUp_ || !promptDown_) return;
    const int width = searchBox_ ? searchBox_->GetPos().right - searchBox_->GetPos().left
                                 : GetPos().right - GetPos().left - 34;
    above_ = CountPrompt(true);
    below_ = CountPrompt(false);
    SetPromptButton(promptUp_, above_, true, width);
    SetPromptButton(promptDown_, below_, false, width);
}

void CChatListPanel::SetPromptButton(DuiLib::CButtonUI* button, const PromptRange& range, bool up, int width) {
    if (range.count < 1) {
        button->SetVisible(false);
        return;
    }
    Text text;
    if (range.count == 1)
        text.Format(LoadResString(20124).c_str(), 1);
    else if (range.count < 100)
        text.Format(LoadResString(20123).c_str(), range.count);
    else
        text = LoadResString(20122);
    button->SetText(text.c_str());
    int textWidth = 0;
    if (m_pManager) {
        HDC dc = m_pManager->GetPaintDC();
        textWidth = DuiLib::CRenderEngine::GetTextSize(dc, m_pManager, text.c_str(), button->GetFont(), DT_SINGLELINE).cx;
    }
    const int offset = (width - textWidth - 22) / 2;
    int x = 0;
    if (offset > 9) {
        button->SetTextPadding({offset, 0, 0, 0});
        x = textWidth + offset + 6;
        button->SetToolTip(L"");
    } else {
        button->SetTextPadding({10, 0, 32, 0});
        x = width - 26;
        button->SetToolTip(text.c_str());
    }
    Text image;
    image.Format(up ? kUpArrowImage : kDownArrowImage, x);
    button->SetForeImage(image.c_str());
    if (width > 0) button->SetFixedWidth(width);
    button->SetVisible(true);
}

void CChatListPanel::JumpToUnreadAbove() {
    if (!above_.indices.empty()) ScrollToRow(above_.indices.front());
    StartDuiTimer(kPromptsSoonTimer, 100);
}

void CChatListPanel::JumpToUnreadBelow() {
    if (!below_.indices.empty()) ScrollToRow(below_.indices.back());
    StartDuiTimer(kPromptsSoonTimer, 100);
}

void CChatListPanel::ScrollToRow(int index) {
    CChatListItem* row = GetRowAt(index);
    if (!chatList_ || !row) return;
    chatList_->programmaticSelection = true;
    int first = 0, last = -1;
    chatList_->GetVisibleRange(first, last);
    const int height = row->GetFixedHeight();
    if (height > 0x1FFFF) return;
    const bool above = index <= first;
    const int packed = above ? (height << 16) : (index >= last ? height : 0);
    chatList_->ScrollItemIntoView(index, 6, true, packed);
}

void CChatListPanel::UpdateSelectedRowAccName(CChatListItem* newRow, CChatListItem* oldRow) {
    if (!newRow || IsHeader(newRow)) return;
    const Text position = chatlist::FillPosition(LoadResString(61170), GetRowIndex(newRow) + 1, GetRowCount());
    Text level;
    level.Format(LoadResString(39016).c_str(), 2);
    const int titleId = CategoryTitleId(newRow->GetCategory());
    const Text group = titleId ? LoadResString(titleId) : Text();
    const Text highlighted = LoadResString(39017) + L". ";
    Text prefix, suffix;
    // With no row before, the row speaks its level and group in full.
    if (!oldRow || IsHeader(oldRow) || oldRow->GetCategory() != newRow->GetCategory()) {
        prefix = newRow->IsRowHighlighted() ? level + L" " + highlighted : level;
        suffix = group + L", " + position;
    } else {
        prefix = newRow->IsRowHighlighted() ? highlighted : Text();
        suffix = level + L", " + position;
    }
    SetAccPrefixName(newRow, prefix);
    SetAccSuffixName(newRow, suffix);
}
