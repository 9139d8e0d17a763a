#include "windows/CSipRoomListPopWnd.h"

#include <algorithm>

#include "chat/page/FindNamedControl.h"
#include "controls/AccessibilityNames.h"
#include "controls/SipRoomDeviceItem.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kTipString = 64042;

int VerticalPadding(DuiLib::CControlUI* control) {
    const RECT p = control->GetPadding();
    return p.top + p.bottom;
}

}  // namespace

void CSipRoomListPopWnd::InitControls() {
    if (FindNamedControl(this, tip_, L"lb_tip")) tip_->SetText(LoadResString(kTipString).GetString());
    if (FindNamedControl(this, list_, L"list_sip_room_device")) {
        list_->SetItemFont(3);
        SetAccPrefixName(list_, LoadResString(kTipString));
    }
}

void CSipRoomListPopWnd::AddSipRoomDevice(const RoomSystemRecord& room, bool select) {
    if (!list_) return;
    auto* item = new SipRoomDeviceItem();
    if (!list_->Add(item)) {
        delete item;
        return;
    }
    item->SetRoom(room);
    if (select) list_->SelectItem(list_->GetItemIndex(item), false, true);
}

void CSipRoomListPopWnd::AddSipRoomDevices(const std::vector<RoomSystemRecord>& rooms) {
    if (!list_) return;
    for (const RoomSystemRecord& room : rooms) AddSipRoomDevice(room, false);
}

void CSipRoomListPopWnd::PlaceBelowAnchor(POINT anchor) {
    if (!list_ || !tip_) return;
    RECT current = {};
    GetWindowRectHdpi(&current);
    const int width = current.right - current.left;
    const int rows = list_->GetCount() * SipRoomDeviceItem::kRowHeight;
    const int height = std::min(kMaxHeight, rows + VerticalPadding(list_) + VerticalPadding(tip_) +
                                                tip_->GetFixedHeight());
    SetWindowPosEx(nullptr, anchor.x - width / 2, anchor.y, width, height,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER, this);
}

void CSipRoomListPopWnd::ReportRow(int index) {
    auto* item = list_ ? dynamic_cast<SipRoomDeviceItem*>(list_->GetItemAt(index)) : nullptr;
    if (!item || !handler_) return;
    const RoomSystemRecord room = item->GetRoom();
    handler_->OnSipRoomPicked(room);
}

void CSipRoomListPopWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!handler_ || !list_) return;
    if (msg.sType == L"itemselect" && msg.pSender == list_) {
        if (static_cast<int>(msg.wParam) >= 0) ReportRow(static_cast<int>(msg.wParam));
    } else if (msg.sType == L"itemclick") {
        auto* item = dynamic_cast<SipRoomDeviceItem*>(msg.pSender);
        if (!item || list_->GetItemIndex(item) < 0) return;
        const RoomSystemRecord room = item->GetRoom();
        handler_->OnSipRoomPicked(room);
        PostMessage(WM_CLOSE);
    } else if (msg.sType == L"windowinit") {
        // Focus inside the popup only: the owner keeps the keyboard.
        if (GetPaintManager()) GetPaintManager()->SetFocus(list_, false);
        PostMessage(kShowSelection);
    }
}

LRESULT CSipRoomListPopWnd::OnOwnerKeyDown(UINT, WPARAM key, LPARAM, int* handled) {
    if (!list_ || !list_->GetList() || !handler_ || !handled) return 0;
    // A list that is not shown (nothing matched) takes no key: Enter calls,
    // Escape closes the owner and Down asks for every room there.
    if (!IsWindowVisible()) {
        *handled = 0;
        return 0;
    }
    *handled = 1;
    switch (key) {
    case VK_RETURN:  // the highlighted room was reported as it was selected
    case VK_ESCAPE: PostMessage(WM_CLOSE); break;
    case VK_UP:
    case VK_DOWN: {
        const int next = list_->GetNextItem(key == VK_DOWN);
        if (next != -1) list_->SelectItem(next, false, true);
        break;
    }
    default: *handled = 0; break;
    }
    return 0;
}

LRESULT CSipRoomListPopWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DESTROY:
        tip_ = nullptr;
        list_ = nullptr;
        break;
    case WM_KILLFOCUS: PostMessage(WM_CLOSE); return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_SETFOCUS: return 0;
    case kShowSelection:
        if (list_ && list_->GetCurSel() >= 0) list_->EnsureVisible(list_->GetCurSel());
        return 0;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
