// The mention list: filling rows, selection, keys and picking. Placement,
// timers and notifications are in CAtListWndPlacement.cpp.
#include "chat/popups/CAtListWnd.h"

#include <algorithm>
#include <set>
#include <string>

#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ISessionService.h"
#include "chat/services/SharedTooltip.h"
#include "controls/CNewAvatarUI.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "windows/CLayeredWndFrame.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {
// "%1 of %2": a row's place in the list for screen readers.
constexpr int kPositionText = 61170;
}  // namespace

CAtListWnd::CAtListWnd(const AtListRequest& request, HWND owner)
    : CPopupWindow(false, kLayout),
      sink_(request.sink),
      service_(request.sessionService),
      key_(request.sessionId),
      option_(request.mode),
      owner_(owner),
      ownerManager_(request.paintManager) {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Subscribe(NotifyCode::BuddyChanged, this);
    centre.Subscribe(NotifyCode::BuddyDetailsChanged, this);
}

CAtListWnd::~CAtListWnd() {
    KillTimerOf(subscriptionTimer_);
    KillTimerOf(avatarTimer_);
    if (shadow_) shadow_->Destroy();
}

bool CAtListWnd::IsSameRequest(const AtListRequest& request, HWND owner) const {
    return request.sessionId.CompareNoCase(key_.GetString()) == 0 && request.mode == option_ &&
           request.sessionService == service_ && request.sink == sink_ && owner == owner_ &&
           request.paintManager == ownerManager_;
}

// ---- window -----------------------------------------------------------------------------

LRESULT CAtListWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_KEYDOWN: {
        const bool shown = ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd);
        if (!shown) break;
        if (wParam == VK_RETURN) {
            PickSelected();
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            Hide();
            return 0;
        }
        if (wParam >= VK_LEFT && wParam <= VK_DOWN) {
            OnKey(static_cast<UINT>(wParam));
            return 0;
        }
        break;
    }
    case WM_DESTROY:
        KillTimerOf(subscriptionTimer_);
        KillTimerOf(avatarTimer_);
        if (shadow_) shadow_->Destroy();
        shadow_.reset();
        UnmarkInvisibleLayeredWindow(m_hWnd);
        list_ = nullptr;
        break;
    default: break;
    }
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

DuiLib::CControlUI* CAtListWnd::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    return CPopupWindow::CreateControl(className);
}

void CAtListWnd::OnContentCreated() {
    if (auto* all = dynamic_cast<DuiLib::CContainerUI*>(GetContentContainer())) all->SetInset(RECT{0, 0, 0, 0});
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
    FindNamedControl(this, list_, L"list_at");
    if (!list_) return;
    list_->OnNotify += DuiLib::MakeDelegate(this, &CAtListWnd::OnListNotify);
    if (DuiLib::CScrollBarUI* bar = list_->GetVerticalScrollBar())
        bar->OnNotify += DuiLib::MakeDelegate(this, &CAtListWnd::OnListNotify);
}

void CAtListWnd::GetContentSize(SIZE& size) {
    const SIZE logical = ComputeSize();
    size = {DuiLib::CHighDpi::ToPixel(logical.cx, this), DuiLib::CHighDpi::ToPixel(logical.cy, this)};
}

// ---- rows -------------------------------------------------------------------------------

int CAtListWnd::GetRowCount() const { return list_ ? list_->GetCount() : 0; }

CQumoAtListItemUI* CAtListWnd::GetRow(int index) const {
    if (!list_ || index < 0 || index >= list_->GetCount()) return nullptr;
    return static_cast<CQumoAtListItemUI*>(list_->GetItemAt(index)->GetInterface(L"QumoAtListItemUI"));
}

CQumoAtListItemUI* CAtListWnd::RowForFill(int index) {
    if (CQumoAtListItemUI* row = GetRow(index)) {
        row->ResetAvatarPicture();
        return row;
    }
    auto* row = new CQumoAtListItemUI(service_, this, GetPaintManager(), this);
    if (!list_->Add(row)) {
        delete row;
        return nullptr;
    }
    row->BindControls();
    return row;
}

void CAtListWnd::FillRow(int index, const WideText& key, bool isAll, AtListItemKind kind) {
    CQumoAtListItemUI* row = RowForFill(index);
    if (!row) return;
    row->Set(key, 0, isAll, kind);
    row->UpdateStrings();
    row->SetVisible(true);
}

void CAtListWnd::HideRowsFrom(int index) {
    for (int i = index; i < GetRowCount(); ++i)
        if (CQumoAtListItemUI* row = GetRow(i)) {
            if (row->IsSelected()) row->Select(false, false);
            row->SetVisible(false);
        }
}

// The accessible names count the rows shown.
void CAtListWnd::NumberRows() {
    const std::vector<CQumoAtListItemUI*> rows = VisibleRows();
    const int count = static_cast<int>(rows.size());
    const WideText position = LoadResString(kPositionText);
    for (int i = 0; i < count; ++i) rows[i]->UpdateControls(i, count, position);
}

void CAtListWnd::FillMembers(const std::vector<WideText>& candidates) {
    // A list reused after channels takes the members' width again.
    channelMode_ = 0;
    if (!list_ || !service_) return;
    const auto isKey = [this](const WideText& id) { return id.CompareNoCase(key_.GetString()) == 0; };
    int next = 0;
    if (!key_.IsEmpty() && std::any_of(candidates.begin(), candidates.end(), isKey)) {
        FillRow(0, key_, true, kAtListItemAll);
        next = 1;
    }
    // A person listed twice gets one row.
    std::set<std::wstring> seen;
    for (const WideText& id : candidates) {
        if (next >= kMaxRows) break;
        if (id.IsEmpty() || isKey(id) || CChatSessionService::IsBuddyType1(id)) continue;
        WideText lower = id;
        lower.MakeLower();
        if (!seen.insert(lower.GetString()).second) continue;
        FillRow(next++, id, false, kAtListItemMember);
    }
    HideRowsFrom(next);
    NumberRows();
    RestartTimers();
    SelectFirstVisible();
}

void CAtListWnd::FillChannels(const std::vector<WideText>& candidates) {
    channelMode_ = 1;
    if (!list_ || !service_) return;
    int next = 0;
    for (const WideText& id : candidates)
        if (!id.IsEmpty() && service_->IsChannel(id)) FillRow(next++, id, false, kAtListItemChannel);
    HideRowsFrom(next);
    NumberRows();
    SelectFirstVisible();
}

std::vector<CQumoAtListItemUI*> CAtListWnd::VisibleRows() const {
    std::vector<CQumoAtListItemUI*> rows;
    for (int i = 0; i < GetRowCount(); ++i)
        if (CQumoAtListItemUI* row = GetRow(i))
            if (row->IsVisible()) rows.push_back(row);
    return rows;
}

int CAtListWnd::GetVisibleRowCount() const { return static_cast<int>(VisibleRows().size()); }

CQumoAtListItemUI* CAtListWnd::GetSelectedRow() const {
    for (CQumoAtListItemUI* row : VisibleRows())
        if (row->IsSelected()) return row;
    return nullptr;
}

// ---- selection and keys -------------------------------------------------------------------

void CAtListWnd::SelectRow(CQumoAtListItemUI* target) {
    for (CQumoAtListItemUI* row : VisibleRows())
        if (row != target && row->IsSelected()) row->Select(false, false);
    if (!target) return;
    if (!target->IsSelected()) target->Select(true, false);
    if (list_) list_->EnsureVisible(list_->GetItemIndex(target));
}

void CAtListWnd::SelectFirstVisible() {
    const std::vector<CQumoAtListItemUI*> rows = VisibleRows();
    SelectRow(rows.empty() ? nullptr : rows.front());
    if (list_ && !rows.empty()) list_->SetScrollPos(SIZE{0, 0});
}

void CAtListWnd::MoveSelection(bool down) {
    const std::vector<CQumoAtListItemUI*> rows = VisibleRows();
    if (rows.empty()) return;
    const int count = static_cast<int>(rows.size());
    const auto at = std::find_if(rows.begin(), rows.end(), [](CQumoAtListItemUI* r) { return r->IsSelected(); });
    const int current = at == rows.end() ? -1 : static_cast<int>(at - rows.begin());
    const int next = current < 0 ? -1 : current + (down ? 1 : -1);
    if (next >= 0 && next < count) {
        SelectRow(rows[next]);
        return;
    }
    if (list_ && list_->IsWrapSelect()) SelectRow(down ? rows.front() : rows.back());
}

void CAtListWnd::OnKey(UINT key) {
    switch (key) {
    case VK_UP: MoveSelection(false); return;
    case VK_DOWN: MoveSelection(true); return;
    case VK_TAB: break;
    default: return;
    }
    const std::vector<CQumoAtListItemUI*> rows = VisibleRows();
    CQumoAtListItemUI* only = nullptr;
    if (rows.size() == 1) only = rows[0];
    else if (rows.size() == 2 && rows[0]->IsAll() != rows[1]->IsAll()) only = rows[0]->IsAll() ? rows[1] : rows[0];
    if (only) {
        Report(only);
        Hide();
        return;
    }
    MoveSelection((::GetKeyState(VK_SHIFT) & 0x8000) == 0);
}

// ---- picking ------------------------------------------------------------------------------

void CAtListWnd::Report(CQumoAtListItemUI* row) {
    // Copies: the sink may fill the list again.
    const WideText key = row->GetKey();
    const WideText name = row->GetNameText();
    const AtListItemKind kind = row->GetKind();
    if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger()) messenger->RequestBuddyInfo(1, {key});
    if (sink_) sink_->OnAtListItemSelected(key, name, &kind);
}

void CAtListWnd::PickSelected() {
    if (CQumoAtListItemUI* row = GetSelectedRow()) Report(row);
    Hide();
}

LRESULT CAtListWnd::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, bool&) {
    const bool ownerLeft = message == WM_MOVE || message == WM_SIZE ||
                           (message == WM_ACTIVATE && LosesActivationToStranger(m_hWnd, wParam, lParam));
    if (ownerLeft && ::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd)) Hide();
    return 0;
}

bool CAtListWnd::Hide() {
    if (!::IsWindow(m_hWnd)) return false;
    const bool was = ::IsWindowVisible(m_hWnd) != FALSE;
    if (shadow_ && shadow_->m_hWnd) ::ShowWindow(shadow_->m_hWnd, SW_HIDE);
    anchor_ = {0, 0};
    ShowWindowCmd(SW_HIDE);
    return was;
}

void CAtListWnd::OnItemClick(const WideText&, const WideText&, AtListItemKind) { PickSelected(); }

void CAtListWnd::OnItemMouseEnter(const WideText& key, const WideText& tooltip) {
    if (!hoverSelect_) return;
    for (CQumoAtListItemUI* row : VisibleRows())
        if (row->GetKey().CompareNoCase(key.GetString()) == 0) {
            SelectRow(row);
            break;
        }
    SetSharedTooltipText(GetSharedTooltipWindow(), m_hWnd, tooltip.GetString());
}

void CAtListWnd::OnItemMouseLeave(const WideText&) { DestroySharedTooltipWindow(); }
