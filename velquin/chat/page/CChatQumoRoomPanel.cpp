#include "chat/page/CChatQumoRoomPanel.h"

#include <new>

#include "Cmm/CmmString.h"
#include "bases/CPTUIEventHandlerBase.h"
#include "chat/messages/CAddMessageHandler.h"
#include "chat/services/ChatMessageItem.h"
#include "contacts/BuddyActionStates.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "list/CListUIEx.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int32_t kRoomViewId = 10019;
constexpr int kRoomLayout = 434;
constexpr int kMeetText = 20102;
constexpr int kCallText = 20103;
constexpr int kInMeetingText = 6510;
// A meeting type whose running meeting takes no room.
constexpr int kMeetingTypeWithoutRooms = 16;
const int kRoomNotifications[] = {105, 73, 283};

Cmm::CStringT<wchar_t> MeetImage(const wchar_t* name) {
    Cmm::CStringT<wchar_t> out;
    out.Format(L"res='%s' restype='QPIMGRES' dest='15,10,27,22' highcontrast_coloradaptive='true'", name);
    return out;
}

}  // namespace

CChatQumoRoomPanel::CChatQumoRoomPanel(DuiLib::CPaintManagerUI* manager, DuiLib::IDialogBuilderCallback* callback)
    : CPTUIViewBase(kRoomViewId), paintManager(manager), builderCallback(callback) {
    DuiLib::CDialogBuilder dialog;
    dialog.Create(kRoomLayout, L"xml", callback, manager, this);
    builder = new (std::nothrow) CAddMessageHandler();
    RegisterNotifications();
}

CChatQumoRoomPanel::~CChatQumoRoomPanel() {
    NotifyDestroy();
    CNotificationCenter::GetInstance().Unsubscribe(this);
    HookControls(false);
    if (paintManager) paintManager->KillTimer(this);
    delete builder;
}

void CChatQumoRoomPanel::RegisterNotifications() {
    for (int code : kRoomNotifications) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CChatQumoRoomPanel::DoInit() {
    CContainerUI::DoInit();
    NotifyInit();
}

void CChatQumoRoomPanel::Detach() { Bind(nullptr, nullptr, nullptr); }

void CChatQumoRoomPanel::HookControls(bool hook) {
    if (hook == hooked) return;
    hooked = hook;
    auto buttons = DuiLib::MakeDelegate(this, &CChatQumoRoomPanel::OnButtonNotify);
    for (DuiLib::CButtonUI* button : {meetButton, callButton}) {
        if (!button) continue;
        if (hook) button->OnNotify += buttons;
        else button->OnNotify -= buttons;
    }
    if (list) {
        auto notify = DuiLib::MakeDelegate(this, &CChatQumoRoomPanel::OnListNotify);
        if (hook) list->OnNotify += notify;
        else list->OnNotify -= notify;
    }
}

void CChatQumoRoomPanel::AttachControls() {
    HookControls(false);
    list = dynamic_cast<CListUIEx*>(FindSubControl(L"chat_qumo_room_list"));
    meetButton = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_meet"));
    callButton = dynamic_cast<DuiLib::CButtonUI*>(FindSubControl(L"btn_call"));
    if (meetButton) meetButton->SetText(LoadResString(kMeetText));
    if (callButton) callButton->SetText(LoadResString(kCallText));
    HookControls(true);
}

void CChatQumoRoomPanel::SetRoomSessionId(const Cmm::CStringT<wchar_t>& id) { sessionId = id; }

void CChatQumoRoomPanel::OnNotification(int code, UINT_PTR, INT_PTR) {
    if (code == 73) OnMeetingStatusChanged();
    else if (code == 105 || code == 283) UpdateActionButtons();
}

void CChatQumoRoomPanel::UpdateActionButtons() {
    bool first = false, enabled = false;
    if (GetBuddyMeetActionState(first, enabled, sessionId))
        UpdateMeetButton(first, enabled, GetMeetingStartOption(sessionId) != 0);
    bool visible = false;
    if (callButton && GetBuddyPhoneActionState(visible, enabled, sessionId)) {
        callButton->SetVisible(visible);
        callButton->SetEnabled(enabled);
    }
}

void CChatQumoRoomPanel::OnMeetingStatusChanged() {
    auto* control = dynamic_cast<IHostMeetingControl*>(GetHostAppAPIFromUI());
    if (!meetButton || !control) return;
    const bool video = GetMeetingStartOption(sessionId) != 0;
    switch (control->GetMeetingStatus()) {
    case 0:
        UpdateMeetButton(true, true, video);
        meetButton->SetText(LoadResString(kMeetText));
        break;
    case 1:
        UpdateMeetButton(true, false, video);
        meetButton->SetText(LoadResString(kMeetText));
        break;
    case 2:
        UpdateMeetButton(true, control->GetMeetingType() != kMeetingTypeWithoutRooms, video);
        meetButton->SetText(LoadResString(kInMeetingText));
        break;
    default:
        meetButton->SetText(L"");
        break;
    }
}

void CChatQumoRoomPanel::UpdateMeetButton(bool visible, bool enabled, bool withVideo) {
    if (!meetButton) return;
    meetButton->SetVisible(visible);
    meetButton->SetEnabled(enabled);
    const Cmm::CStringT<wchar_t> image =
        MeetImage(withVideo ? L"ICON_MEET_LIGHT.SVG" : L"ICON_MEET_WITHOUT_VIDEO_LIGHT.SVG");
    meetButton->SetForeImage(image.c_str());
    meetButton->SetHotForeImage(image.c_str());
    meetButton->SetPushedForeImage(image.c_str());
    meetButton->SetDisabledForeImage(
        MeetImage(withVideo ? L"ICON_MEET_SELECTED_DISABLED.SVG" : L"ICON_MEET_WITHOUT_VIDEO_SELECTED_DISABLED.SVG")
            .c_str());
}

bool CChatQumoRoomPanel::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || msg->sType != L"click" || !paintManager) return true;
    if (msg->pSender == meetButton && meetButton) {
        // The room's details first, so the meeting reaches the room as it is now.
        if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI())
            messenger->FetchBuddyData(sessionId, 0);
        if (IMeetingControlUIManager* meeting = GetMeetingControlUIManager())
            meeting->MeetWithSession(sessionId, 1, GetMeetingStartOption(sessionId));
    } else if (msg->pSender == callButton && callButton) {
        // The phone manager dials the number it knows for the room; none, no call.
        if (IPTUIPhoneManager* phones = GetPhoneUIManager()) phones->CallContact(sessionId);
    }
    return true;
}

void CChatQumoRoomPanel::ScrollToEndLater() {
    scrollToEndPending = 1;
    if (list) list->NeedUpdate();
}

bool CChatQumoRoomPanel::IsListAtBottom() const {
    if (!list) return true;
    return list->GetScrollPos().cy == list->GetScrollRange().cy;
}

bool CChatQumoRoomPanel::OnListNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !list || msg->pSender != list) return true;
    if (msg->sType == L"listupdated" && scrollToEndPending) {
        list->EndDown();
        list->NeedUpdate();
        scrollToEndPending = 0;
        list->EndDown();
    }
    return true;
}

void CChatQumoRoomPanel::RefreshDateDividers() {
    // The divider rows are the message list's; until they come none is
    // tracked, and a divider whose day has passed is no longer tracked.
    yesterdayDivider = nullptr;
    todayDivider = nullptr;
}

int CChatQumoRoomPanel::RemoveMessageRow(const Cmm::CStringT<wchar_t>& messageId) {
    if (!builder || !list) return 0;
    ChatMessageItem record;
    record.sessionId = sessionId;
    return builder->RemoveMessage(list, messageId, record) ? 1 : 0;
}

int CChatQumoRoomPanel::ClearRows() {
    if (builder && list) builder->Clear(list);
    yesterdayDivider = nullptr;
    todayDivider = nullptr;
    return 1;
}
