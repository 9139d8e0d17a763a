// The invite dialog's H.323 tab: how a room system dials in, pairing a room
// with the meeting, and calling a room out over H.323 or SIP.
#include <algorithm>

#include "Cmm/CmmConvert.h"
#include "container/CHVWndContainer.h"
#include "contacts/invite/CH323CalloutComboElementUI.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "contacts/invite/InviteCallButtonLooks.h"
#include "contacts/invite/InviteHost.h"
#include "strings/ResourceStrings.h"
#include "utils/UILayoutUtils.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

constexpr int kAddressRowHeight = 25;

}  // namespace

CInviteToJoinDlgEx::TextList CInviteToJoinDlgEx::SplitSemicolonList(const Text& list) {
    TextList out;
    Text part;
    auto flush = [&]() {
        part.Trim();
        if (!part.IsEmpty()) out.push_back(part);
        part.Empty();
    };
    for (int i = 0; i < list.GetLength(); ++i) {
        if (list[i] == L';') flush();
        else part += list[i];
    }
    flush();
    return out;
}

// ---- call-in and pairing ------------------------------------------------------------------------

void CInviteToJoinDlgEx::PrepareH323CallIn() {
    h323Allowed_ = false;
    IHostInvite* host = GetInviteHost();
    if (!host || !host->GetCurrentMeeting()) return;
    Text first, addresses, more;
    int32_t value = 0;
    int64_t number = 0;
    if (!host->GetH323JoinInfo(first, addresses, value, number, more) || addresses.IsEmpty()) return;
    const TextList parts = SplitSemicolonList(addresses);
    if (parts.empty()) return;
    h323Allowed_ = true;
    const Text formatted = FormatMeetingNumber(number, L" ");
    Text password;
    host->GetH323Password(password);
    if (auto* list = Find<DuiLib::CContainerUI>(L"lb_323Address_list")) {
        list->RemoveAll();
        for (const Text& address : parts) {
            auto* row = new DuiLib::CListContainerElementUI;
            auto* label = new DuiLib::CLabelUI;
            label->SetText(address.GetString());
            label->SetTextPadding({8, 0, 0, 0});
            label->SetFont(9);
            label->SetTextStyle(DT_SINGLELINE | DT_VCENTER);
            label->SetTextColor(0xFF333333);
            row->Add(label);
            row->SetFixedHeight(kAddressRowHeight);
            if (DuiLib::CAccProxy* proxy = row->GetAccProxyObject()) proxy->SetAccDisplayName(address.GetString());
            list->Add(row);
        }
    }
    if (auto* label = Find<DuiLib::CLabelUI>(L"lb_323MeetingID")) label->SetText(formatted.GetString());
    Show(L"panel_323Password", !password.IsEmpty());
    if (auto* label = Find<DuiLib::CLabelUI>(L"lb_323Password")) label->SetText(password.GetString());
    Show(L"win_323Info", true);
    if (!pairingCode_.IsEmpty())
        if (auto* edit = Find<DuiLib::CControlUI>(L"edit_h323pairingcode")) edit->SetText(pairingCode_.GetString());
    UpdateConnectButton();
    OnAddressListSize();
}

void CInviteToJoinDlgEx::OnAddressListSize() {
    auto* layout = Find<DuiLib::CControlUI>(L"hlayout_323Address");
    auto* list = Find<DuiLib::CContainerUI>(L"lb_323Address_list");
    auto* title = Find<DuiLib::CLabelUI>(L"lb_323AddressTitleForDial");
    auto* panel = Find<DuiLib::CControlUI>(L"panel_323Address");
    auto* info = Find<DuiLib::CContainerUI>(L"win_323Info");
    if (!layout || !list || !title || !panel || !info) return;
    if (layout->GetPos().right - layout->GetPos().left <= 9) return;
    title->SetFixedWidth(GetLabelTextWidth(title));
    const int need = kAddressRowHeight * list->GetCount();
    const int low = list->GetMinHeight(), high = list->GetMaxHeight();
    if (need > low && need < high) {
        addressExtraHeight_ = need - low;
        list->SetFixedHeight(need);
        panel->SetFixedHeight(panel->GetMinHeight() + addressExtraHeight_);
    } else if (need >= high) {
        list->SetFixedHeight(high);
        addressExtraHeight_ = high - low;
        panel->SetFixedHeight(panel->GetMinHeight() + addressExtraHeight_);
    }
    // The block takes the height of what it shows: a grown address list
    // keeps the passcode step in view, a missing passcode leaves no gap.
    FitContainerHeightToContent(info);
    PostMessage(kAdjustHeightMessage, 0, 0);
}

void CInviteToJoinDlgEx::UpdateConnectButton() {
    auto* button = Find<DuiLib::CControlUI>(L"btn_connecth323");
    auto* edit = Find<DuiLib::CControlUI>(L"edit_h323pairingcode");
    if (!button) return;
    Text code = edit ? Text(edit->GetText().GetData()) : Text();
    code.Trim();
    button->SetEnabled(!pairingWaiting_ && !code.IsEmpty());
}

void CInviteToJoinDlgEx::PairRoomSystem() {
    auto* edit = Find<DuiLib::CControlUI>(L"edit_h323pairingcode");
    if (!IsWindow() || !edit) return;
    Text code = edit->GetText().GetData();
    code.Trim();
    IHostInvite* host = GetInviteHost();
    if (code.IsEmpty() || !host) return;
    pairingCode_ = code;
    if (host->PairRoomSystem(meetingA, meetingB, code, 1)) pairingWaiting_ = true;
    else CHVWndContainer::GetInstance().ShowSimpleNoticeDialog(m_hWnd, LoadResString(207));
    UpdateConnectButton();
    // The code admits a room into the meeting: it stays out of the usage
    // event, which keeps only the copy keys.
    ReportUsage(23, {});
}

void CInviteToJoinDlgEx::SetHostValue(int value) {
    pairingWaiting_ = false;
    if (!IsWindow() || !IsWindowVisible()) return;
    UpdateConnectButton();
    Text message;
    switch (value) {
    case 0: message = LoadResString(202); break;
    case 3001: message = LoadResString(203); break;
    case 3021: message = LoadResString(204); break;
    case 3022: message = LoadResString(205); break;
    default: message.Format(LoadResString(206).GetString(), value); break;
    }
    CHVWndContainer::GetInstance().ShowSimpleNoticeDialog(m_hWnd, message);
}

// ---- call-out ----------------------------------------------------------------------------------

void CInviteToJoinDlgEx::FillCalloutCombo() {
    IHostInvite* host = GetInviteHost();
    auto* combo = Find<DuiLib::CComboUI>(L"combo_h323callout");
    if (!host) return;
    devices_.clear();
    host->GetCalloutDevices(devices_);
    if (!combo) return;
    for (const CalloutDeviceRecord& device : devices_) {
        auto* row = new CH323CalloutComboElementUI;
        row->SetText(device.name.GetString());
        combo->Add(row);
    }
}

void CInviteToJoinDlgEx::UpdateCalloutPrompt() {
    auto* combo = Find<DuiLib::CComboUI>(L"combo_h323callout");
    auto* sip = Find<DuiLib::COptionUI>(L"h323_callout_option_sip");
    if (!combo || !combo->GetEdit()) return;
    const Text prompt = LoadResString(sip && sip->IsSelected() ? 32006 : 32008);
    combo->GetEdit()->SetPromptText(prompt.GetString());
    combo->GetEdit()->SetFloatLabel(prompt.GetString());
    if (DuiLib::CAccProxy* proxy = combo->GetEdit()->GetAccProxyObject()) proxy->SetAccPrefixName(prompt.GetString());
}

void CInviteToJoinDlgEx::UpdateCalloutButton() {
    auto* button = Find<DuiLib::CButtonUI>(L"btn_h323_callout");
    auto* combo = Find<DuiLib::CComboUI>(L"combo_h323callout");
    IHostInvite* host = GetInviteHost();
    if (!IsWindow() || !button || !combo || !host) return;
    Text typed = combo->GetText().GetData();
    typed.Trim();
    const bool running = host->IsRoomCalloutActive() != 0;
    button->SetEnabled(!typed.IsEmpty() || running);
    button->SetText(LoadResString(running ? 6017 : 2616).GetString());
    button->ApplyAttributeList(running ? kInviteCallDangerLook : kInviteCallNormalLook);
}

void CInviteToJoinDlgEx::SyncProtocolOptions() {
    auto* combo = Find<DuiLib::CComboUI>(L"combo_h323callout");
    auto* h323 = Find<DuiLib::COptionUI>(L"h323_callout_option_h323");
    auto* sip = Find<DuiLib::COptionUI>(L"h323_callout_option_sip");
    if (!combo || !h323 || !sip) return;
    Text typed = combo->GetText().GetData();
    typed.Trim();
    for (const CalloutDeviceRecord& device : devices_) {
        if (device.name != typed) continue;
        (device.protocol == 1 ? h323 : sip)->Selected(true);
        h323->SetEnabled(false);
        sip->SetEnabled(false);
        return;
    }
    h323->SetEnabled(true);
    sip->SetEnabled(true);
}

void CInviteToJoinDlgEx::OnCalloutDeviceSelected(int index) {
    if (index < 0 || index >= static_cast<int>(devices_.size())) return;
    auto* h323 = Find<DuiLib::COptionUI>(L"h323_callout_option_h323");
    auto* sip = Find<DuiLib::COptionUI>(L"h323_callout_option_sip");
    if (!h323 || !sip) return;
    (devices_[index].protocol == 1 ? h323 : sip)->Selected(true);
    UpdateCalloutButton();
    h323->SetEnabled(false);
    sip->SetEnabled(false);
}

bool CInviteToJoinDlgEx::BuildCalloutRecord(CalloutDeviceRecord& out) {
    auto* combo = Find<DuiLib::CComboUI>(L"combo_h323callout");
    if (!combo) return false;
    auto* h323 = Find<DuiLib::COptionUI>(L"h323_callout_option_h323");
    const bool h323Selected = !h323 || h323->IsSelected();
    const Text typed = combo->GetText().GetData();
    for (const CalloutDeviceRecord& device : devices_) {
        if (device.name == typed && (device.protocol == 1) == h323Selected) {
            out = device;
            return true;
        }
    }
    Text address = typed;
    address.Trim();
    out = CalloutDeviceRecord();
    out.address = address;
    out.protocol = h323Selected ? 1 : 2;
    out.last = 2;
    return true;
}

void CInviteToJoinDlgEx::CallOrCancelRoom() {
    IHostInvite* host = GetInviteHost();
    if (!host) return;
    if (host->IsRoomCalloutActive()) {
        host->CancelRoomCallout();
        ShowCalloutStatus(false, 0);
    } else {
        CalloutDeviceRecord device;
        const bool started = BuildCalloutRecord(device) && host->StartRoomCallout(device);
        ShowCalloutStatus(true, started ? 1 : 100);
    }
    UpdateCalloutButton();
}

void CInviteToJoinDlgEx::ShowCalloutStatus(bool show, int code) {
    StopTimer(kCalloutStatusTimer);
    auto* label = Find<DuiLib::CLabelUI>(L"label_h323calloutstatus");
    if (!label) return;
    if (!show) {
        label->SetVisible(false);
        return;
    }
    label->SetBkColor(0xFFFFF1A6);
    label->SetTextColor(0xFFC08B2B);
    bool autoHide = true;
    int text = 213;
    if (code == 0) {
        text = 214;
        label->SetBkColor(0xFFCDEBB5);
        label->SetTextColor(0xFF5D8F2C);
    } else if (code == 1 || code == 2) {
        text = 208;
        autoHide = false;
    } else if (code == 101 || code == 104) {
        text = 211;
    }
    label->SetText(LoadResString(text).GetString());
    label->SetVisible(true);
    AnnounceText(label->GetText().GetData());
    if (autoHide) StartTimer(kCalloutStatusTimer, 5000);
}

void CInviteToJoinDlgEx::OnRoomConnected(const ConnectedRoomRecord* record) {
    IHostCurrentMeeting* meeting = GetInviteCurrentMeeting();
    if (meeting && meeting->GetPairingState()) return;
    for (const wchar_t* name : {L"combo_h323callout", L"hl_h323_callout_option_group", L"btn_h323_callout"})
        Show(name, false);
    for (const wchar_t* name : {L"lb_h323_success_room_name", L"lb_h323_success_status", L"btn_h323_dialpad",
                                L"btn_h323_done"})
        Show(name, true);
    if (!record) return;
    if (auto* label = Find<DuiLib::CLabelUI>(L"lb_h323_success_room_name"))
        label->SetText(Cmm::UTF82W(record->name).GetString());
    roomCallId_ = record->callId;
}

void CInviteToJoinDlgEx::ResetCalloutView() {
    for (const wchar_t* name : {L"combo_h323callout", L"hl_h323_callout_option_group", L"btn_h323_callout"})
        Show(name, true);
    for (const wchar_t* name : {L"lb_h323_success_room_name", L"lb_h323_success_status", L"btn_h323_dialpad",
                                L"btn_h323_done"})
        Show(name, false);
}

void CInviteToJoinDlgEx::OnCalloutDeviceOpened(const Text& name) {
    if (!h323Allowed_) return;
    ResetCalloutView();
    // Selecting the sub-tab's option switches the page (its selectchanged);
    // an option that is selected already leaves the page to us.
    auto* page = Find<DuiLib::COptionUI>(L"tbtn_h323_callout");
    if (page && !page->IsSelected()) page->Selected(true);
    else SelectH323SubTab(1);
    if (name.IsEmpty()) return;  // no device
    // The device's protocol picks the option; a device the list does not
    // hold has no known protocol and takes H.323.
    bool sip = false;
    for (const CalloutDeviceRecord& device : devices_)
        if (device.name == name) sip = device.protocol == 2 || device.protocol == 3;
    if (auto* option = Find<DuiLib::COptionUI>(sip ? L"h323_callout_option_sip" : L"h323_callout_option_h323"))
        option->Selected(true);
}
