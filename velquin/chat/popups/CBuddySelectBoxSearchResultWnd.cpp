#include "chat/popups/CBuddySelectBoxSearchResultWnd.h"

#include "chat/page/FindNamedControl.h"
#include "chat/services/ChatPayloads.h"
#include "controls/CBuddySelectBoxUI.h"
#include "controls/CNewAvatarUI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "windows/IBuddySelectBoxSearchResultWndSink.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

int ResultsBorder(int style) { return style == 1 ? 5 : 3; }

CBuddySelectBoxUI* BoxOf(DuiLib::CControlUI* context) { return dynamic_cast<CBuddySelectBoxUI*>(context); }

}  // namespace

CBuddySelectBoxSearchResultWnd::CBuddySelectBoxSearchResultWnd() {
    SetShadowEnabled(true);
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    centre.Subscribe(NotifyCode::BuddyDetailsChanged, this);
    centre.Subscribe(NotifyCode::BuddyChanged, this);
}

CBuddySelectBoxSearchResultWnd::~CBuddySelectBoxSearchResultWnd() { KillTimerOf(announceTimer_); }

void CBuddySelectBoxSearchResultWnd::GetShadowImage(WideText& image, RECT& corners, RECT& margins) {
    CShadowImpl<CBuddySelectBoxSearchResultWnd>::GetShadowImage(image, corners, margins);
    if (style_ == 0) {
        image = L"editdefaultbk_new.png";
        corners = margins = RECT{3, 3, 3, 3};
    } else if (style_ == 1) {
        image = L"Menu_bk_default.png";
        corners = margins = RECT{13, 13, 13, 13};
    }
}

DuiLib::CControlUI* CBuddySelectBoxSearchResultWnd::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"NewAvatarUI") == 0) return new CNewAvatarUI();
    return nullptr;
}

LRESULT CBuddySelectBoxSearchResultWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    CShadowImpl<CBuddySelectBoxSearchResultWnd>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, ignored, 0);
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_DESTROY:
        KillTimerOf(announceTimer_);
        list_ = nullptr;
        restricted_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CBuddySelectBoxSearchResultWnd::InitControls() {
    FindNamedControl(this, list_, L"list_searched_public_groups");
    FindNamedControl(this, restricted_, L"ib_restricted_error");
    if (restricted_) restricted_->SetText(LoadResString(kRestrictedText).GetString());
    if (!list_) return;
    list_->OnNotify += DuiLib::MakeDelegate(this, &CBuddySelectBoxSearchResultWnd::OnListNotify);
    if (DuiLib::CScrollBarUI* bar = list_->GetVerticalScrollBar())
        bar->OnNotify += DuiLib::MakeDelegate(this, &CBuddySelectBoxSearchResultWnd::OnListNotify);
}

void CBuddySelectBoxSearchResultWnd::SetSearchContext(const ContactSearchRequest& request) { sink_ = request.sink; }

// ---- rows -------------------------------------------------------------------------------

CBuddySelectBoxSearchWndItem* CBuddySelectBoxSearchResultWnd::GetRow(int index) const {
    if (!list_ || index < 0 || index >= list_->GetCount()) return nullptr;
    return static_cast<CBuddySelectBoxSearchWndItem*>(
        list_->GetItemAt(index)->GetInterface(L"BuddySelectBoxSearchWndItem"));
}

int CBuddySelectBoxSearchResultWnd::GetVisibleRowCount() const {
    int count = 0;
    for (int i = 0; list_ && i < list_->GetCount(); ++i)
        if (list_->GetItemAt(i)->IsVisible()) ++count;
    return count;
}

CBuddySelectBoxSearchWndItem* CBuddySelectBoxSearchResultWnd::RowForFill(int index) {
    if (CBuddySelectBoxSearchWndItem* row = GetRow(index)) return row;
    auto* row = new CBuddySelectBoxSearchWndItem(GetPaintManager(), this, this);
    if (!list_->Add(row)) {
        delete row;
        return nullptr;
    }
    return row;
}

void CBuddySelectBoxSearchResultWnd::FillResults(const std::vector<WideText>& candidates,
                                                 const std::set<WideText>& excluded, int mode, bool reset,
                                                 const WideText& searchText) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!messenger || !list_ || candidates.empty()) return;
    if (excluded.empty()) list_->SetScrollPos(SIZE{0, 0});
    const int previous = list_->GetCurSel();
    for (int i = 0; i < list_->GetCount(); ++i) list_->GetItemAt(i)->SetVisible(false);
    if (restricted_) restricted_->SetVisible(false);
    nextRow_ = 0;
    int shown = 0, restricted = 0;
    for (const WideText& key : candidates) {
        if (excluded.count(key)) continue;
        CBuddySelectBoxSearchWndItem* row = RowForFill(nextRow_);
        if (!row) break;
        ++nextRow_;
        row->SetKey(key);
        row->SetMode(static_cast<BuddySearchItemMode>(mode));
        row->UpdateContent();
        row->SetVisible(true);
        // The information barrier marks a buddy the user may not reach (the
        // mark the picker counts as hidden when it announces the results).
        IHostBuddy* buddy = messenger->FindBuddy(key, 0, 0);
        if (buddy && buddy->GetMarkC() != 0 && mode != kBuddySearchNameAndEmail) {
            row->SetVisible(false);
            ++restricted;
        } else {
            ++shown;
        }
        if (shown > kMaxResults) break;
    }
    if (restricted_) restricted_->SetVisible(restricted > 0 && shown == 0 && !searchText.IsEmpty());
    const int next = list_->FindSelectable(reset ? 0 : (previous < 0 ? 0 : previous), true);
    if (next >= 0) list_->SelectItem(next, false);
}

// ---- placement ----------------------------------------------------------------------------

int CBuddySelectBoxSearchResultWnd::ComputeHeight() const {
    if (!list_) return 0;
    const int visible = GetVisibleRowCount();
    if (visible == 0) return restricted_ && restricted_->IsVisible() ? restricted_->GetFixedHeight() : 0;
    if (maxRows_ > 0 && visible >= maxRows_) {
        const CBuddySelectBoxSearchWndItem* first = GetRow(0);
        return maxRows_ * (first ? first->GetFixedHeight() : 0);
    }
    int height = 0;
    for (int i = 0; i < list_->GetCount(); ++i)
        if (list_->GetItemAt(i)->IsVisible()) height += list_->GetItemAt(i)->GetFixedHeight();
    return height;
}

void CBuddySelectBoxSearchResultWnd::PlaceBelow(int width, POINT point) {
    if (!::IsWindow(m_hWnd)) return;
    const int border = DuiLib::CHighDpi::ToPixel(ResultsBorder(style_), this);
    innerWidth_ = width - 2 * border;
    const int height = DuiLib::CHighDpi::ToPixel(ComputeHeight(), this);
    ::SetWindowPos(m_hWnd, nullptr, point.x + border, point.y + border, innerWidth_, height,
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    ShowWindowCmd(SW_SHOWNOACTIVATE);
}

// ---- keys and row events ----------------------------------------------------------------------

bool CBuddySelectBoxSearchResultWnd::OnKey(UINT key) {
    if (!list_) return false;
    if (key == VK_RETURN) {
        const int selected = list_->GetCurSel();
        if (::IsWindow(m_hWnd) && ::IsWindowVisible(m_hWnd) && selected >= 0)
            if (CBuddySelectBoxSearchWndItem* row = GetRow(selected)) OnItemChosen(row->GetKey());
        return true;
    }
    if (key != VK_UP && key != VK_DOWN) return false;
    const bool down = key == VK_DOWN;
    const int count = list_->GetCount();
    if (count == 0) return true;
    const bool wrap = list_->IsWrapSelect();
    int target = list_->GetCurSel() + (down ? 1 : -1);
    if (wrap && target >= count) target = 0;
    if (wrap && target < 0) target = count - 1;
    int found = list_->FindSelectable(target, down);
    if (found < 0 && wrap) found = list_->FindSelectable(down ? 0 : count - 1, down);
    if (found >= 0) list_->SelectItem(found, false);
    return true;
}

void CBuddySelectBoxSearchResultWnd::OnItemChecked(const BuddySearchGroupRecord& group, bool checked) {
    // The row that changed its box is the one holding the record (not the
    // selection, which the keys may have moved elsewhere).
    CBuddySelectBoxSearchWndItem* row = nullptr;
    for (int i = 0; list_ && !row && i < list_->GetCount(); ++i)
        if (CBuddySelectBoxSearchWndItem* candidate = GetRow(i))
            if (&candidate->GetGroupRecord() == &group) row = candidate;
    if (sink_ && row) sink_->OnItemChecked(row, checked, BoxOf(context_));
}

void CBuddySelectBoxSearchResultWnd::OnItemChosen(const WideText& key) {
    if (sink_) sink_->OnItemPicked(key, BoxOf(context_));
}

void CBuddySelectBoxSearchResultWnd::OnItemValue(INT_PTR) {}

// ---- presence ------------------------------------------------------------------------------

bool CBuddySelectBoxSearchResultWnd::OnListNotify(void*) {
    SetTimerOn(announceTimer_, kAnnounceDelayMs, this);
    return true;
}

bool CBuddySelectBoxSearchResultWnd::AnnounceVisibleRows() {
    if (!list_) return false;
    int first = -1, last = -1;
    list_->GetVisibleItemsRange(first, last);
    CVisibleRowsPresence::TextList keys;
    for (int i = first; i >= 0 && i <= last; ++i) {
        CBuddySelectBoxSearchWndItem* row = GetRow(i);
        if (row && row->IsVisible()) keys.push_back(row->GetKey());
    }
    return presence_.Update(keys);
}

void CBuddySelectBoxSearchResultWnd::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == 0 || timerId != announceTimer_) return;
    KillTimerOf(announceTimer_);
    AnnounceVisibleRows();
}

void CBuddySelectBoxSearchResultWnd::RefreshRowOf(const WideText& jid) {
    if (jid.IsEmpty()) return;
    for (int i = 0; list_ && i < list_->GetCount(); ++i)
        if (CBuddySelectBoxSearchWndItem* row = GetRow(i))
            if (row->GetKey().CompareNoCase(jid.GetString()) == 0) {
                row->UpdateContent();
                return;
            }
}

void CBuddySelectBoxSearchResultWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code == NotifyCode::BuddyDetailsChanged) {
        if (const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value)) RefreshRowOf(record->first);
    } else if (code == NotifyCode::BuddyChanged) {
        if (const auto* id = ReadRecord<NotifyCode::BuddyChanged>(data, value)) RefreshRowOf(*id);
    }
}
