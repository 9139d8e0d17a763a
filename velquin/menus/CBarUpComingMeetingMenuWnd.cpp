#include "menus/CBarUpComingMeetingMenuWnd.h"

#include <algorithm>

#include "mainframe/home/CHomeUpcomingMeetingEventHandler.h"
#include "mainframe/home/CUpcomingMeetingItem.h"
#include "menus/CMeetingMenuHelper.h"
#include "strings/ResourceStrings.h"

namespace {

// The selectable row nearest `from` going one way (-1 when none).
int NearestSelectableRow(DuiLib::CListUI* list, int from, bool forward) {
    const int count = list->GetCount();
    for (int i = from; i >= 0 && i < count; i += forward ? 1 : -1) {
        DuiLib::CControlUI* row = list->GetItemAt(i);
        if (row && row->IsVisible() && row->IsEnabled()) return i;
    }
    return -1;
}

}  // namespace

void CBarUpComingMeetingMenuWnd::InitControls() {
    rowHandler_ = dynamic_cast<CHomeUpcomingMeetingEventHandler*>(GetEventHandler());
    rowSource_ = dynamic_cast<CHomeUpcomingMeetingDataSource*>(GetDataSource());
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    list_ = pm ? dynamic_cast<DuiLib::CListUI*>(pm->FindControl(L"bar_list_upcoming_meeting")) : nullptr;
    if (DuiLib::CControlUI* title = pm ? pm->FindControl(L"lb_bar_menu_title") : nullptr)
        title->SetText(LoadResString(64115).c_str());
    NotifyInit();
}

std::vector<CUpcomingMeetingItem*> CBarUpComingMeetingMenuWnd::GetRows() const {
    std::vector<CUpcomingMeetingItem*> rows;
    for (int i = 0; list_ && i < list_->GetCount(); ++i)
        if (auto* row = dynamic_cast<CUpcomingMeetingItem*>(list_->GetItemAt(i))) rows.push_back(row);
    return rows;
}

void CBarUpComingMeetingMenuWnd::Fill(const std::vector<UpcomingMeetingEntry*>& entries) {
    if (!list_ || entries.empty()) return;
    list_->RemoveAll();
    for (const UpcomingMeetingEntry* entry : entries) {
        if (!entry) continue;
        auto* row = new CUpcomingMeetingItem(GetPaintManager(), rowHandler_, rowSource_);
        row->SetFocusPadding(RECT{0, 0, 10, 0});
        list_->Add(row);
        row->SetFixedHeight(kRowHeight);
        row->FillFromEntry(*entry);
    }
    SyncRowFocus();
    int height = kChromeHeight;
    for (int i = 0; i < std::min(list_->GetCount(), 3); ++i) height += list_->GetItemAt(i)->GetFixedHeight();
    RECT rc = {};
    GetWindowRectHdpi(&rc);
    SetWindowPosEx(nullptr, 0, 0, rc.right - rc.left, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOOWNERZORDER, nullptr);
}

void CBarUpComingMeetingMenuWnd::UpdateRows(bool highlight, bool noMeetingRunning) {
    CMeetingMenuHelper* menu = GetMeetingMenuHelper();
    if (!list_ || !menu) return;
    for (CUpcomingMeetingItem* row : GetRows()) {
        const bool hasMenu = menu->HasMeetingMenuItems(row->GetNumber(), row->GetSecondNumber(), row->GetIsMeeting());
        // A hidden number is never started or joined from here; a row the
        // host blocks (as the home page shows it) neither.
        const bool action = noMeetingRunning && !row->IsNumberHidden() && !row->IsActionBlocked();
        row->SetButtonStates(highlight, action, hasMenu);
    }
}

void CBarUpComingMeetingMenuWnd::PlaceAt(POINT anchor) {
    RECT rc = {};
    GetWindowRectHdpi(&rc);
    SetWindowPosEx(nullptr, anchor.x - (rc.right - rc.left) + kAnchorOverhang, anchor.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOOWNERZORDER, nullptr);
    if (!list_ || list_->GetCount() == 0) return;
    list_->SelectItem(0, false, false);
    if (DuiLib::CControlUI* row = list_->GetItemAt(0)) row->SetFocus();
    if (DuiLib::CPaintManagerUI* pm = GetPaintManager()) pm->SetFocusIndicatorVisible(true);
}

void CBarUpComingMeetingMenuWnd::SyncRowFocus() {
    const int selected = list_ ? list_->GetCurSel() : -1;
    const std::vector<CUpcomingMeetingItem*> rows = GetRows();
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        rows[i]->SetActionKeyboardEnabled(i == selected ? 1 : 0);
        rows[i]->SetMoreKeyboardEnabled(i == selected ? 1 : 0);
    }
}

void CBarUpComingMeetingMenuWnd::StepSelection(bool forward) {
    if (!list_ || list_->GetCount() == 0) return;
    const int last = list_->GetCount() - 1;
    const bool wrap = list_->IsWrapSelect();
    int target = list_->GetCurSel() + (forward ? 1 : -1);
    if (wrap && target > last) target = 0;
    if (wrap && target < 0) target = last;
    int row = NearestSelectableRow(list_, target, forward);
    if (wrap && row < 0) row = NearestSelectableRow(list_, forward ? 0 : last, forward);
    if (row < 0 || !dynamic_cast<CUpcomingMeetingItem*>(list_->GetItemAt(row))) return;
    list_->SetFocus();
    list_->SelectItem(row, false, true);
}

void CBarUpComingMeetingMenuWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT && msg.pSender == list_) SyncRowFocus();
}

LRESULT CBarUpComingMeetingMenuWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY: list_ = nullptr; break;
    case WM_KILLFOCUS:
        if (IsWindow()) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        break;
    case WM_CLOSE:
        // The rows go here rather than on the focus loss itself: the focus
        // may leave while a row's button is still handling its click.
        if (list_) list_->RemoveAll();
        break;
    case WM_KEYDOWN:
        if (wParam == VK_DOWN || wParam == VK_UP) {
            StepSelection(wParam == VK_DOWN);
            return 0;
        }
        break;
    default: break;
    }
    return CPTUIWinPopupBase::HandleMessage(message, wParam, lParam);
}
