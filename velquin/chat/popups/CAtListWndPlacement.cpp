// The mention list: size and placement above the caret, its shadow, the
// refresh timers and the buddy notifications.
#include <algorithm>

#include "chat/popups/CAtListWnd.h"
#include "chat/services/CChatDataManager.h"
#include "chat/services/ChatPayloads.h"
#include "monitor/CMonitorList.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "windows/CLayeredWndFrame.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

constexpr int kAtListShadowMargin = 14;
constexpr int kAtListPositionText = 61170;
constexpr int kAtListShadowCorner = 10;
// The flag the conversation sets while nothing follows the "@" or "#" yet.
constexpr wchar_t kTextEmptyFlag[] = L"is_at_text_empty";

}  // namespace

SIZE CAtListWnd::ComputeSize() const {
    SIZE size = {fixedWidth_, 0};
    if (!list_) return size;
    const std::vector<CQumoAtListItemUI*> rows = VisibleRows();
    if (static_cast<int>(rows.size()) >= kShownRows) {
        const CQumoAtListItemUI* first = GetRow(0);
        size.cy = kShownRows * (first ? first->GetFixedHeight() : 0);
    } else {
        for (const CQumoAtListItemUI* row : rows) size.cy += row->GetFixedHeight();
    }
    const RECT inset = list_->GetInset();
    size.cy += inset.top + inset.bottom;
    return size;
}

void CAtListWnd::AdjustPosition(POINT point) {
    if (!::IsWindow(m_hWnd)) return;
    fixedWidth_ = channelMode_ ? kChannelWidth : kMemberWidth;
    width_ = fixedWidth_;
    const SIZE size = ComputeSize();
    CChatDataManager* data = GetChatDataManager();
    if (data && data->GetSessionFlag(kTextEmptyFlag, 0)) {
        data->ClearSessionFlag(kTextEmptyFlag, 0);
        anchor_ = point;
    } else if (anchor_.x != 0) {
        point = anchor_;
    } else if (anchor_.y != 0) {
        point = {0, anchor_.y};
    }
    const CQumoAtListItemUI* first = GetRow(0);
    const int rowHeight = first ? first->GetFixedHeight() : 0;
    RECT logical = {point.x, point.y - size.cy - rowHeight, 0, 0};
    logical.right = logical.left + width_;
    logical.bottom = logical.top + size.cy;
    if (!::IsRectEmpty(&logical)) {
        const POINT before = {logical.left, logical.top};
        FitRectIntoMonitor(&logical, true, this);
        if (logical.left != before.x || logical.top != before.y) ::OffsetRect(&logical, 0, -2);
    }
    const UINT scale = GetScaleFactor();
    RECT window = {MulDiv(logical.left, scale, 100), MulDiv(logical.top, scale, 100),
                   MulDiv(logical.right, scale, 100), MulDiv(logical.bottom, scale, 100)};
    ::SetWindowPos(m_hWnd, nullptr, window.left, window.top, window.right - window.left, window.bottom - window.top,
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    ShowWindowCmd(SW_SHOWNOACTIVATE);
    ownerFilter_.Bind(ownerManager_);
    // The rows were laid out for the old size: the first row, when it is the
    // selected one, stands at the top again.
    const std::vector<CQumoAtListItemUI*> rows = VisibleRows();
    if (list_ && !rows.empty() && rows.front()->IsSelected()) list_->SetScrollPos(SIZE{0, 0});
    RebuildShadow(window);
    if (CQumoAtListItemUI* selected = GetSelectedRow())
        DuiLib::CAccProxy::AccNotifyEvent(EVENT_OBJECT_FOCUS, m_hWnd, selected, 0);
}

// The frame's window is made once and drawn again only when the popup's
// rectangle changed: a frame made and drawn per keystroke would cost more
// than the list itself.
void CAtListWnd::RebuildShadow(const RECT& window) {
    if (shadow_ && shadow_->m_hWnd && ::EqualRect(&window, &shadowRect_)) {
        shadow_->Reposition();
        return;
    }
    shadowRect_ = window;
    if (!shadow_) shadow_ = std::make_unique<CLayeredWndFrame>();
    const int margin = DuiLib::CHighDpi::ToPixel(kAtListShadowMargin, this);
    shadow_->targetWindow = m_hWnd;
    shadow_->targetRect = window;
    shadow_->Show(m_hWnd, margin, margin, margin, margin);
    if (shadow_->m_hWnd) MarkInvisibleLayeredWindow(shadow_->m_hWnd);
    // The popup's corners are rounded to sit inside its rounded frame.
    const int corner = DuiLib::CHighDpi::ToPixel(kAtListShadowCorner, this);
    if (HRGN round = ::CreateRoundRectRgn(0, 0, window.right - window.left + 1, window.bottom - window.top + 1,
                                          corner, corner))
        if (!::SetWindowRgn(m_hWnd, round, TRUE)) ::DeleteObject(round);
    shadow_->Reposition();
}

// ---- timers -------------------------------------------------------------------------------

void CAtListWnd::RestartTimers() {
    SetTimerOn(avatarTimer_, kAvatarDelayMs, this);
    SetTimerOn(subscriptionTimer_, kSubscribeDelayMs, this);
}

// The rows that stand in the list's view (both ends inclusive); -1 when none.
void CAtListWnd::VisibleRange(int& first, int& last) const {
    first = last = -1;
    if (list_) list_->GetVisibleItemsRange(first, last);
}

void CAtListWnd::RefreshVisibleAvatars() {
    int first = -1, last = -1;
    VisibleRange(first, last);
    if (first < 0 || last < 0) return;
    for (int i = first; i <= last; ++i)
        if (CQumoAtListItemUI* row = GetRow(i))
            if (row->GetKind() != kAtListItemCommand) row->UpdateAvatarPicture();
}

bool CAtListWnd::AnnounceVisibleRows() {
    int first = -1, last = -1;
    VisibleRange(first, last);
    CVisibleRowsPresence::TextList keys;
    for (int i = first; first >= 0 && i <= last; ++i)
        if (CQumoAtListItemUI* row = GetRow(i))
            if (row->GetKind() != kAtListItemCommand) keys.push_back(row->GetKey());
    return presence_.Update(keys);
}

void CAtListWnd::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == 0) return;
    if (timerId == avatarTimer_) {
        KillTimerOf(avatarTimer_);
        RefreshVisibleAvatars();
    } else if (timerId == subscriptionTimer_) {
        KillTimerOf(subscriptionTimer_);
        AnnounceVisibleRows();
    }
}

bool CAtListWnd::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg && list_ && msg->sType == L"listscroll" && msg->pSender == list_->GetVerticalScrollBar()) RestartTimers();
    return true;
}

// ---- notifications -------------------------------------------------------------------------

void CAtListWnd::RefreshRowOf(const WideText& jid, bool visibleOnly) {
    if (jid.IsEmpty()) return;
    for (int i = 0; i < GetRowCount(); ++i) {
        CQumoAtListItemUI* row = GetRow(i);
        if (!row || (visibleOnly && !row->IsVisible()) || row->GetKey().CompareNoCase(jid.GetString()) != 0) continue;
        row->UpdateStrings();
        row->UpdateControls(i, GetVisibleRowCount(), LoadResString(kAtListPositionText));
        row->UpdateAvatarPicture();
        return;
    }
}

void CAtListWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code == NotifyCode::BuddyDetailsChanged) {
        const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value);
        if (record && ::IsWindow(m_hWnd)) RefreshRowOf(record->first, true);
    } else if (code == NotifyCode::BuddyChanged) {
        if (const auto* id = ReadRecord<NotifyCode::BuddyChanged>(data, value)) RefreshRowOf(*id, false);
    }
}
