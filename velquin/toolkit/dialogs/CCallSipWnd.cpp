#include "dialogs/CCallSipWnd.h"

#include <vector>

#include "UIlib.h"
#include "chat/page/FindNamedControl.h"
#include "controls/AccessibilityNames.h"
#include "data/RoomSystemFilter.h"
#include "host/IHVPTAppAPI.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

using W = Cmm::CStringT<wchar_t>;

// The screen-reader role of a button that opens a list.
constexpr DWORD kDropDownButtonRole = 0x38;

IHostRoomSystem* RoomSystems() {
    return dynamic_cast<IHostRoomSystem*>(GetHostAppAPIFromUI());
}

W S(int id) {
    return LoadResString(id);
}

}  // namespace

CCallSipWnd::CCallSipWnd() : roomList_(this) {
    SetPopWindow(&roomList_);
}

CCallSipWnd::~CCallSipWnd() {
    if (typingTimer_) Cmm::KillThreadTimer(typingTimer_);
    if (roomList_.IsWindow()) roomList_.DestroyWindow();
}

void CCallSipWnd::InitControls() {
    if (FindNamedControl(this, title_, L"lb_title")) title_->SetText(S(64051).GetString());
    if (FindNamedControl(this, address_, L"edit_address"))
        address_->SetEventMask(address_->GetEventMask() | ENM_CHANGE);
    if (FindNamedControl(this, showList_, L"btn_show_dev_list")) {
        if (DuiLib::CAccProxy* acc = showList_->GetAccProxyObject()) acc->SetAccRole(kDropDownButtonRole);
        SetAccDisplayName(showList_, S(64042));
    }
    if (FindNamedControl(this, call_, L"btn_call")) {
        call_->SetText(S(2616).GetString());
        call_->SetEnabled(false);
    }
    if (FindNamedControl(this, cancel_, L"btn_cancel")) cancel_->SetText(S(6017).GetString());
    lastFilter_.Empty();
    if (FindNamedControl(this, h323_, L"opt_h323")) {
        h323_->SetText(S(2603).GetString());
        h323_->Selected(true, false);
    }
    if (FindNamedControl(this, sip_, L"opt_sip")) sip_->SetText(S(32005).GetString());
    UpdatePrompt();
    SetWindowText(S(64041).GetString());
}

void CCallSipWnd::UpdatePrompt() {
    if (!address_) return;
    const bool sip = sip_ && sip_->IsSelected();
    const W prompt = W(L" ") + S(sip ? 32006 : 32008);
    address_->SetPromptText(prompt.GetString());
    address_->SetFloatLabel(prompt.GetString());
    SetAccDisplayName(address_, S(sip ? 64046 : 64050));
}

W CCallSipWnd::AddressText() const {
    return address_ ? W(address_->GetText().GetData()) : W();
}

bool CCallSipWnd::AddressHasFocus() {
    return address_ && GetPaintManager() && GetPaintManager()->GetFocus() == address_;
}

void CCallSipWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    DuiLib::CControlUI* sender = msg.pSender;
    if (msg.sType == L"windowinit") {
        if (address_) address_->SetFocus();
    } else if (msg.sType == L"selectchanged") {
        if (sender && (sender == sip_ || sender == h323_)) UpdatePrompt();
    } else if (msg.sType == L"textchanged") {
        if (sender && sender == address_) OnAddressChanged();
    } else if (msg.sType == L"killfocus") {
        if (sender && sender == address_) HideRoomList();
    } else if (msg.sType == L"buttondown") {
        HideRoomList();
    } else if (msg.sType == L"click" && sender) {
        // Call and Cancel act on the click message posted after this one,
        // so a host that ends the window while placing the call ends it
        // outside the control's dispatch.
        if (sender == showList_ && !IsRoomListShown()) FilterRooms(AddressText(), true);
    }
}

void CCallSipWnd::OnAddressChanged() {
    if (!call_ || !sip_ || !h323_) return;
    W text = AddressText();
    text.Trim();
    call_->SetEnabled(!text.IsEmpty());
    if (typingTimer_) Cmm::KillThreadTimer(typingTimer_);
    typingTimer_ = Cmm::SetThreadTimer(kTypingPauseMs, this);
    if (text.IsEmpty() || text != RoomDisplayText(picked_)) {
        sip_->SetEnabled(true);
        h323_->SetEnabled(true);
    }
}

void CCallSipWnd::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (!timerId || timerId != typingTimer_) return;
    Cmm::KillThreadTimer(typingTimer_);
    typingTimer_ = 0;
    FilterRooms(AddressText(), false);
}

void CCallSipWnd::FilterRooms(W text, bool force) {
    if (!address_ || !GetPaintManager() || !h323_) return;
    text.MakeUpper();
    if (!force && text == lastFilter_) return;
    const bool growing = IsFilterTextGrowing(lastFilter_, text);
    lastFilter_ = text;
    if (roomList_.IsWindow()) roomList_.DestroyWindow();
    roomList_.Create(m_hWnd, L"SipRoomPopWnd", WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                     WS_EX_NOACTIVATE | WS_EX_TOOLWINDOW | WS_EX_WINDOWEDGE, 0, 0, 0, 0, nullptr,
                     static_cast<int>(GetDpi()), this);
    IHostRoomSystem* host = RoomSystems();
    std::vector<RoomSystemRecord> rooms;
    if (!host || !host->GetRoomSystemList(kRoomKind, rooms)) return;
    const int type = h323_->IsSelected() ? 1 : 2;
    const RoomFilterResult result = FilterRoomSystems(rooms, text, growing, RoomDisplayText(picked_), type, force);
    if (!result.show) return;
    for (const RoomFilterRow& row : result.rows) roomList_.AddSipRoomDevice(rooms[row.room], row.selected);
    if (result.completeFrom >= 0 && address_) address_->SetSel(result.completeFrom, result.completeTo);
    ShowRoomListBelowAddress();
}

void CCallSipWnd::ShowRoomListBelowAddress() {
    if (!address_ || !roomList_.IsWindow()) return;
    const RECT edit = address_->GetPos();
    POINT anchor = {(edit.left + edit.right) / 2, edit.bottom};
    ::ClientToScreen(m_hWnd, &anchor);
    // The list places itself in logical units.
    const int scale = static_cast<int>(GetScaleFactor());
    if (scale > 0) anchor = {MulDiv(anchor.x, 100, scale), MulDiv(anchor.y, 100, scale)};
    roomList_.PlaceBelowAnchor(anchor);
}

void CCallSipWnd::OnSipRoomPicked(const RoomSystemRecord& room) {
    if (!address_ || !h323_ || !sip_) return;
    picked_ = room;
    const W display = RoomDisplayText(room);
    address_->SetText(display.GetString());
    address_->SetFocus();
    if (room.type == 1) h323_->Selected(true);
    else sip_->Selected(true);
    const bool typed = room.name.IsEmpty();
    sip_->SetEnabled(typed);
    h323_->SetEnabled(typed);
    lastFilter_ = display;
    lastFilter_.MakeUpper();
}

void CCallSipWnd::CallRoom() {
    if (!address_ || !sip_) return;
    W text = AddressText();
    text.Trim();
    if (text.IsEmpty()) return;
    RoomSystemRecord room;
    if (!picked_.name.IsEmpty() && text == picked_.name) {
        room = picked_;
    } else {
        room.address = text;
        room.type = sip_->IsSelected() ? 2 : 1;
    }
    IHostRoomSystem* host = RoomSystems();
    if (!host) return;
    const std::weak_ptr<bool> alive = life_;
    host->CallRoomSystem(room, kRoomKind, 0, 0);
    if (!alive.expired()) Close(1);
}

void CCallSipWnd::HideRoomList() {
    if (IsRoomListShown()) roomList_.ShowWindowCmd(SW_HIDE);
}

bool CCallSipWnd::OnKeyDown(WPARAM key) {
    switch (key) {
    case VK_RETURN:
        if (!AddressHasFocus()) return false;
        CallRoom();
        return true;
    case VK_ESCAPE:
        if (!IsWindowVisible()) return false;
        PostMessage(WM_CLOSE);
        return true;
    case VK_DOWN:
        if (!AddressHasFocus() || IsRoomListShown()) return false;
        FilterRooms(AddressText(), true);
        return true;
    default: return false;
    }
}

LRESULT CCallSipWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (IPopWindowOwner::ProcessWindowMessage(m_hWnd, message, wParam, lParam, result, 0)) return result;
    switch (message) {
    case WM_KEYDOWN:
        if (OnKeyDown(wParam)) return 0;
        break;
    case WM_PTUI_CONTROL_CLICK:
        if (wParam && reinterpret_cast<DuiLib::CControlUI*>(wParam) == call_) CallRoom();
        else if (wParam && reinterpret_cast<DuiLib::CControlUI*>(wParam) == cancel_) Close(2);
        return 0;
    case WM_KILLFOCUS:
    case WM_SYSCOMMAND:
    case WM_LBUTTONDOWN: HideRoomList(); break;
    case WM_DESTROY:
        if (IHostRoomSystem* host = RoomSystems()) host->SetRoomCallWindowOpen(0);
        title_ = nullptr;
        address_ = nullptr;
        showList_ = call_ = cancel_ = nullptr;
        sip_ = h323_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
