#include "menus/CNewMeetingMenuWnd.h"

#include <algorithm>

#include "UIlib.h"
#include "controls/CSmallLayoutControls.h"
#include "controls/ControlUtils.h"
#include "menus/CNewMeetingMenuController.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

constexpr wchar_t kArrowLight[] = L"res='SUB_MENU_ARROW.SVG?light' restype='QPIMGRES'";
constexpr wchar_t kArrow[] = L"res='SUB_MENU_ARROW.SVG' restype='QPIMGRES'";
constexpr wchar_t kUsePMIBox[] = L"res='G_CHECKBOX_UNCHECKED.SVG' restype='QPIMGRES' dest='16,13,32,29'";

// A row's width: its box's or label's text (with its padding) plus the row's
// left and right insets, in logical units.
int RowWidth(DuiLib::CControlUI* row, DuiLib::CLabelUI* label, DuiLib::CPaintManagerUI* pm) {
    if (!row || !label || !pm) return 0;
    const int text = MeasureLabelTextWidth(Cmm::CStringT<wchar_t>(label->GetText().GetData()), label, false);
    const RECT inset = MenuInsetOf(row);
    return DuiLib::CHighDpi::ToLogicByFactor(text, pm->GetScaleFactor()) + static_cast<int>(inset.left + inset.right);
}

}  // namespace

RECT MenuInsetOf(DuiLib::CControlUI* control) {
    auto* container = dynamic_cast<DuiLib::CContainerUI*>(control);
    return container ? container->GetInset() : RECT{0, 0, 0, 0};
}

void ApplyHomeMenuBackground(CUpTailVertiaclLayoutUI* layout) {
    if (!layout) return;
    layout->m_strImage = L"HOME_NEW_MEETING_MENU_BG.PNG";
    layout->m_rcTail = RECT{110, 0, 130, 148};
    layout->m_rcCorners = RECT{12, 16, 12, 16};
    layout->Invalidate();
}

CNewMeetingMenuWnd::CNewMeetingMenuWnd() : CPTUIViewBase(kNewMeetingMenuControllerId) {}

DuiLib::CControlUI* CNewMeetingMenuWnd::CreateControl(LPCTSTR className) {
    if (_wcsicmp(className, L"UpTailVerticalLayout") == 0) return new CUpTailVertiaclLayoutUI();
    return CMenuWndBase::CreateControl(className);
}

void CNewMeetingMenuWnd::FindControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    withVideo_ = static_cast<DuiLib::CCheckBoxUI*>(pm->FindControl(L"chk_with_video"));
    usePMI_ = static_cast<DuiLib::CCheckBoxUI*>(pm->FindControl(L"chk_use_pmi"));
    pmiLabel_ = static_cast<DuiLib::CLabelUI*>(pm->FindControl(L"lb_pmi"));
    arrow_ = pm->FindControl(L"lb_sub_menu");
}

void CNewMeetingMenuWnd::OnInitWindow() {
    handler_ = dynamic_cast<INewMeetingMenuEventHandler*>(GetEventHandler());
    source_ = dynamic_cast<INewMeetingMenuWndDataSource*>(GetDataSource());
    if (handler_) handler_->OnViewEvent(kViewEventInit, 0, 0, nullptr);
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!pm || !source_) return;
    FindControls();
    const bool canUsePMI = source_->CanUsePMI() != 0;
    if (withVideo_) {
        withVideo_->SetText(LoadResString(6509).c_str());
        withVideo_->SetCheck(source_->IsStartWithVideo() != 0, false);
    }
    if (usePMI_) {
        usePMI_->SetText(LoadResString(64024).c_str());
        usePMI_->SetCheck(source_->IsUsePMI() != 0, false);
        usePMI_->SetEnabled(canUsePMI);
        usePMI_->SetNormalImage(canUsePMI ? kUsePMIBox : L"");
    }
    if (pmiLabel_) pmiLabel_->SetText(FormatMeetingNumber(source_->GetPMINumber(), L"-").c_str());
    DuiLib::CControlUI* usePMIRow = pm->FindControl(L"ele_chk_use_pmi");
    if (usePMIRow) usePMIRow->SetEnabled(canUsePMI);
    if (auto* list = dynamic_cast<DuiLib::CListUI*>(pm->FindControl(L"list_menu"))) RegisterAccList(list);
    const bool hidden = source_->IsPersonalMeetingIdHidden() != 0;
    if (hidden) {
        if (usePMI_) usePMI_->SetCheck(false, false);
        if (handler_) handler_->OnViewEvent(kViewEventCommand, 1, 0, nullptr);
        if (usePMIRow) usePMIRow->SetVisible(false);
        if (DuiLib::CControlUI* pmiRow = pm->FindControl(L"ele_pmi")) pmiRow->SetVisible(false);
    }
    FitSize(hidden);
    ApplyHomeMenuBackground(dynamic_cast<CUpTailVertiaclLayoutUI*>(pm->FindControl(L"menu_layout")));
}

void CNewMeetingMenuWnd::FitSize(bool pmiHidden) {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    int width = 0;
    width = std::max(width, RowWidth(pm->FindControl(L"ele_chk_with_video"), withVideo_, pm));
    width = std::max(width, RowWidth(pm->FindControl(L"ele_chk_use_pmi"), usePMI_, pm));
    DuiLib::CControlUI* pmiRow = pm->FindControl(L"ele_pmi");
    // The PMI row's label shares it with the arrow.
    width = std::max(width, RowWidth(pmiRow, pmiLabel_, pm) + (arrow_ ? arrow_->GetFixedWidth() : 0));
    const RECT layoutInset = MenuInsetOf(pm->FindControl(L"menu_layout"));
    width += static_cast<int>(layoutInset.left + layoutInset.right);
    width += 2;
    RECT client = {};
    GetClientRectHdpi(&client);
    int height = client.bottom - client.top;
    if (pmiHidden) {
        for (const wchar_t* name : {L"ele_chk_use_pmi", L"ele_pmi"})
            if (DuiLib::CControlUI* row = pm->FindControl(name)) height -= row->GetFixedHeight();
    }
    SetMenuSize(width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CNewMeetingMenuWnd::ShowAt(POINT point) {
    RECT rc = {};
    GetWindowRectHdpi(&rc);
    SetWindowPosEx(nullptr, point.x - (rc.right - rc.left) / 2, point.y, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW | SWP_NOOWNERZORDER, nullptr);
    if (menuList_) menuList_->SetFocus();
}

void CNewMeetingMenuWnd::Close() {
    if (IsWindow()) DestroyWindow();
}

void CNewMeetingMenuWnd::OnDialogCancel() {
    if (IsWindow()) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

void CNewMeetingMenuWnd::SetWithVideo(bool checked, bool notify) {
    if (withVideo_) withVideo_->SetCheck(checked, notify);
}

void CNewMeetingMenuWnd::SetUsePMI(bool checked, bool notify) {
    if (usePMI_) usePMI_->SetCheck(checked, notify);
}

bool CNewMeetingMenuWnd::GetPMIRowAnchor(POINT& anchor) {
    DuiLib::CControlUI* row = GetListElement(kRowPMI);
    if (!row || !IsWindow()) return false;
    const RECT rc = row->GetPos();
    anchor = POINT{rc.right, rc.top};
    if (!::ClientToScreen(m_hWnd, &anchor)) return false;
    DuiLib::CHighDpi::ToLogic(anchor, this);
    anchor.y -= 2;
    return true;
}

void CNewMeetingMenuWnd::BuildAccItems() {
    DeleteAccItems();
    auto add = [this](const Cmm::CStringT<wchar_t>& name, DuiLib::CCheckBoxUI* box) {
        auto* item = new CListMenuItem(name);
        if (box) {
            item->checkRole = 1;
            item->checkState = box->GetCheck() ? 1 : 0;
        }
        accItems_.push_back(item);
    };
    add(withVideo_ ? Cmm::CStringT<wchar_t>(withVideo_->GetText().GetData()) : Cmm::CStringT<wchar_t>(), withVideo_);
    add(usePMI_ ? Cmm::CStringT<wchar_t>(usePMI_->GetText().GetData()) : Cmm::CStringT<wchar_t>(), usePMI_);
    const Cmm::CStringT<wchar_t> number = pmiLabel_ ? Cmm::CStringT<wchar_t>(pmiLabel_->GetText().GetData())
                                                    : Cmm::CStringT<wchar_t>();
    add(LoadResString(33114) + L" " + number + L"," + LoadResString(64103), nullptr);
    const int row = GetCurSel();
    if (row >= 0 && row < static_cast<int>(accItems_.size())) accItems_[row]->focused = 1;
}

void CNewMeetingMenuWnd::MarkAccItem(int row, DuiLib::CCheckBoxUI* box) {
    if (box && row >= 0 && row < static_cast<int>(accItems_.size())) accItems_[row]->checkState = box->GetCheck();
    SetAccFocusItem(row);
}

void CNewMeetingMenuWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == DUI_MSGTYPE_SELECTCHANGED && (msg.pSender == withVideo_ || msg.pSender == usePMI_)) {
        auto* box = static_cast<DuiLib::CCheckBoxUI*>(msg.pSender);
        const int row = box == withVideo_ ? kRowWithVideo : kRowUsePMI;
        if (handler_) handler_->OnViewEvent(kViewEventCommand, row, box->GetCheck() ? 1 : 0, nullptr);
        MarkAccItem(row, box);
        return;
    }
    if (msg.sType == DUI_MSGTYPE_ITEMSELECT && msg.pSender == menuList_) {
        const int row = GetCurSel();
        if (handler_) {
            handler_->ClosePMISubMenu();
            if (row == kRowPMI && !menuList_->IsLatestSelectByKeyboard()) handler_->SetPMIHoverTimer(true);
        }
        MarkAccItem(row, row == kRowWithVideo ? withVideo_ : row == kRowUsePMI ? usePMI_ : nullptr);
        if (arrow_) arrow_->SetBkImage(row == kRowPMI ? kArrowLight : kArrow);
    }
}

LRESULT CNewMeetingMenuWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KILLFOCUS: {
        const HWND to = reinterpret_cast<HWND>(wParam);
        const HWND pmi = handler_ ? handler_->GetPMISubMenuHwnd() : nullptr;
        if (IsWindow() && to != m_hWnd && (!pmi || to != pmi)) ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
        return 0;
    }
    case WM_KEYDOWN:
    case WM_KEYUP:
        // The list's keys go to the controller first.
        if (handler_ && !handler_->OnMenuKey(message == WM_KEYDOWN ? 3 : 4, static_cast<UINT>(wParam), GetCurSel()))
            return 0;
        break;
    case WM_DESTROY:
        withVideo_ = usePMI_ = nullptr;
        pmiLabel_ = nullptr;
        arrow_ = nullptr;
        break;
    default: break;
    }
    return CMenuWndBase::HandleMessage(message, wParam, lParam);
}
