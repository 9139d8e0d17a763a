#include "search/quick/CSearchWindow.h"

#include <cwchar>

#include "CRichEditUI.h"
#include "list/CListUIEx.h"
#include "managers/IPTUISearchManager.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchWindowController.h"
#include "search/quick/CRecentSearchItem.h"
#include "search/quick/CSearchFunctionItem.h"
#include "search/quick/CSearchItemUIDataSource.h"
#include "search/quick/CSearchMoreItem.h"
#include "search/quick/CSearchSessionItem.h"
#include "strings/ResourceStrings.h"
#include "utils/WebServiceRequest.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

template <class T>
void FindPopupControl(DuiLib::CPaintManagerUI* pm, T*& out, const wchar_t* name) {
    out = pm ? dynamic_cast<T*>(pm->FindControl(name)) : nullptr;
}

}  // namespace

CSearchWindow::CSearchWindow() : CPTUIViewBase(kViewId) {}

CSearchWindow::~CSearchWindow() {
    if (IsWindow()) DestroyWindow();
}

DuiLib::CControlUI* CSearchWindow::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"ListEx") == 0) return new CListUIEx();
    return CMenuWindowBase::CreateControl(className);
}

void CSearchWindow::InitControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    FindPopupControl(pm, main_, L"vl_main");
    FindPopupControl(pm, list_, L"list_main");
    FindPopupControl(pm, separator_, L"item_sperator");
    FindPopupControl(pm, historyTitle_, L"item_suggestion");
    FindPopupControl(pm, historyLabel_, L"lb_item_suggestion_title");
    FindPopupControl(pm, barrierSeparator_, L"item_sperator_ib_error");
    FindPopupControl(pm, barrierRow_, L"item_ib_error_info");
    FindPopupControl(pm, barrierLabel_, L"lb_item_ib_error_title");
    if (historyLabel_) historyLabel_->SetText(LoadResString(20254).c_str());
    if (barrierLabel_) barrierLabel_->SetText(LoadResString(33606).c_str());
    if (pm && list_) pm->SetFocus(list_, false);
}

void CSearchWindow::ForgetControls() {
    DropSpareRows();
    main_ = nullptr;
    list_ = nullptr;
    separator_ = historyTitle_ = barrierSeparator_ = barrierRow_ = nullptr;
    historyLabel_ = barrierLabel_ = nullptr;
    more_ = nullptr;
    messages_ = files_ = nullptr;
}

LRESULT CSearchWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) ForgetControls();
    return CMenuWindowBase::HandleMessage(message, wParam, lParam);
}

void CSearchWindow::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        if (GetEdit()) PrepareForText(Text(GetEdit()->GetText().GetData()));
    } else if (msg.sType == DUI_MSGTYPE_TIMER) {
        if (DuiLib::CPaintManagerUI* pm = GetPaintManager())
            if (pm->GetRoot()) pm->KillTimer(pm->GetRoot());
    } else if (msg.sType == DUI_MSGTYPE_ITEMCLICK) {
        if (list_ && msg.pSender && list_->GetItemIndex(msg.pSender) >= 0) ActivateRow(msg.pSender);
    } else if (msg.sType == L"dpi_changed") {
        POINT anchor = {};
        if (EditAnchor(anchor))
            ::SetWindowPos(m_hWnd, nullptr, anchor.x, anchor.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// ---- Showing -------------------------------------------------------------------

void CSearchWindow::ShowForText(const Text& text) {
    if (IsShown() && text == GetCurrentText()) return;
    if (controller_) controller_->StartShowDelay();
}

void CSearchWindow::Hide() {
    if (controller_) controller_->StopShowDelay();
    CMenuWindowBase::Hide();
}

bool CSearchWindow::PrepareForText(const Text& text) {
    SetCurrentText(text);
    if (!itemSource_ || !list_ || !separator_ || !controller_) return false;
    if (text.IsEmpty()) return controller_->OnSearch(text);
    IPTUISearchManager* search = GetSearchUIManager();
    if (!search) return false;
    Text requestId;
    const bool accepted = search->StartDirectorySearch(requestId, text, 1, 1) != 0;
    controller_->SetLocalRequest(requestId, text);
    // A request the host could not queue is still answered, under the fixed
    // id: the popup waits for that answer like any other and shows what the
    // search manager holds.
    return accepted || requestId == CSearchWindowController::kRefusedRequestId;
}

void CSearchWindow::OnShownChanged(bool shown) {
    if (controller_) controller_->OnPopupShown(shown);
}

// ---- Keys and selection -----------------------------------------------------------

void CSearchWindow::OnKeyDown(UINT vk) {
    if (!IsShown() || !list_) return;
    switch (vk) {
    case VK_RETURN:
        if (list_->GetCurSel() >= 0) {
            ActivateRow(list_->GetItemAt(list_->GetCurSel()));
            Dismiss();
        }
        break;
    case VK_UP:
    case VK_DOWN:
        MoveSelection(vk == VK_DOWN);
        list_->Invalidate();
        break;
    case VK_DELETE:
        if (GetEdit() && GetEdit()->GetText().IsEmpty() && list_->GetCurSel() >= 0) RemoveHistoryRow(list_->GetCurSel());
        break;
    default: break;
    }
}

bool CSearchWindow::MoveSelection(bool down) {
    if (!list_ || !list_->IsVisible() || list_->GetCount() == 0) return false;
    const int count = list_->GetCount();
    auto selectable = [this](int i) {
        DuiLib::CControlUI* row = list_->GetItemAt(i);
        return row && row->IsVisible() && row->IsEnabled();
    };
    bool any = false;
    for (int i = 0; i < count && !any; ++i) any = selectable(i);
    if (!any) return false;
    const int step = down ? 1 : -1;
    int index = list_->GetCurSel();
    // Every row and the "none" position once at most.
    for (int tries = 0; tries <= count + 1; ++tries) {
        index += step;
        // Without wrapping the "none" position is never reached: Up from
        // the first row keeps it selected.
        if (index < (list_->IsWrapSelect() ? -1 : 0) || index >= count) {
            if (!list_->IsWrapSelect()) return false;
            index = index < -1 ? count - 1 : -1;
        }
        if (index >= 0 && selectable(index)) {
            list_->SelectItem(index, false, true);
            list_->EnsureVisible(index);
            return true;
        }
        if (index == -1) {
            list_->SelectItemQuiet(-1, false, false);
            for (int i = 0; i < count; ++i)
                if (auto* row = dynamic_cast<CSearchListItemBase*>(list_->GetItemAt(i))) row->Select(false, false);
            return true;
        }
    }
    return false;
}

void CSearchWindow::OnRowHover(int index, bool) {
    if (list_ && index >= 0 && index < list_->GetCount()) list_->SelectItem(index, false, false);
}

void CSearchWindow::ActivateRow(DuiLib::CControlUI* row) {
    Hide();
    if (!row || !controller_) return;
    if (row == more_) {
        controller_->OnMoreItemClick();
    } else if (row == messages_) {
        controller_->OnSearchMessagesItemClick();
    } else if (row == files_) {
        controller_->OnBrowseFilesItemClick();
    } else if (auto* session = dynamic_cast<CSearchSessionItem*>(row)) {
        controller_->OnSessionItemClick(session->GetId(), session->GetRowName());
    } else if (auto* history = dynamic_cast<CRecentSearchItem*>(row)) {
        controller_->OnSearchHistoryItemClick(history->GetSearchText(), history->GetKind());
    } else {
        return;
    }
    SendWebServiceRequest(1, 10, 19, 70, std::map<int, Text>());
}

void CSearchWindow::Announce(int stringId) { AnnounceText(LoadResString(stringId).c_str()); }

// ---- Size and place -----------------------------------------------------------------

bool CSearchWindow::AdjustSize() {
    if (!main_ || !list_ || !GetEdit() || !IsWindow()) return false;
    const RECT inset = main_->GetInset();
    int height = inset.top + inset.bottom;
    bool anyVisible = false;
    for (int i = 0; i < list_->GetCount(); ++i) {
        DuiLib::CControlUI* row = list_->GetItemAt(i);
        if (!row || !row->IsVisible()) continue;
        anyVisible = true;
        height += row->GetFixedHeight();
    }
    if (!anyVisible) {
        // Through Hide, so screen readers and the controller hear of it
        // (the presence timer stops, the text is forgotten).
        Hide();
        return false;
    }
    const int scale = static_cast<int>(GetScaleFactor());
    const int pixels = MulDiv(height, scale, 100);
    RECT rect = {};
    GetWindowRect(&rect);
    rect.bottom = rect.top + pixels;
    MONITORINFO monitor = {sizeof(monitor)};
    ::GetMonitorInfoW(::MonitorFromPoint(POINT{rect.left, rect.top}, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    if (rect.right > work.right) ::OffsetRect(&rect, work.right - rect.right, 0);
    const RECT editPos = GetEdit()->GetPos();
    const int editHeight = editPos.bottom - editPos.top;
    // Above the box only when the whole list fits there.
    if (rect.bottom > work.bottom && rect.top - pixels - editHeight >= work.top) {
        rect.bottom = rect.top - editHeight;
        rect.top = rect.bottom - pixels;
    }
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.right - rect.left, pixels,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    if (DuiLib::CPaintManagerUI* pm = GetPaintManager()) pm->SetFocus(list_, false);
    return true;
}

void CSearchWindow::RelayoutAndSelect() {
    if (!AdjustSize() || !list_) return;
    if (list_->GetCurSel() < 0 && GetEdit() && !GetEdit()->GetText().IsEmpty()) MoveSelection(true);
}
