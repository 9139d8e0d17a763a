// The profile card's buttons. Meeting and call actions run as deferred calls,
// after the click that asked for them has been handled.
#include "chat/page/CChatProfileCardWnd.h"

#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "container/CHVWndContainer.h"
#include "host/IHostChat.h"
#include "controls/AccessibilityNames.h"
#include "controls/ControlUtils.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menus/CSessionMenuHelper.h"
#include "menus/ContactTextMessage.h"
#include "richedit/CKVHLayoutUI.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

// What the first four actions do before their own work: the shared card
// closes and the listeners hear the card was used.
void LeaveSharedCard() {
    CHVWndContainer::GetInstance().CloseSharedProfileCard();
    CNotificationCenter::GetInstance().Send(NotifyCode::SharedCardLeft, 0, 0);
    CNotificationCenter::GetInstance().Send(NotifyCode::SharedCardClosed, 0, 0);
}

}  // namespace

void CChatProfileCardWnd::OnNotify(DuiLib::TNotifyUI& notify) {
    DuiLib::TNotifyUI* msg = &notify;
    if (!msg->pSender) return;
    DuiLib::CControlUI* sender = msg->pSender;
    if (msg->sType == DUI_MSGTYPE_CLICK) {
        if (sender == chatButton_) OnChat();
        else if (sender == meetButton_) OnMeet();
        else if (sender == callButton_) OnCall();
        else if (sender == smsButton_) OnSms();
        else if (sender == addContactButton_) OnAddContact();
        else if (sender == closeButton_ && clickMode) Close();
    } else if (msg->sType == DUI_MSGTYPE_SELECTCHANGED && sender == favourite_) {
        OnFavouriteChanged(favourite_ && static_cast<DuiLib::COptionUI*>(favourite_)->IsSelected());
    } else if (msg->sType == DUI_MSGTYPE_SETFOCUS || msg->sType == DUI_MSGTYPE_KILLFOCUS) {
        OnFocusChanged(sender, msg->sType == DUI_MSGTYPE_SETFOCUS);
    }
}

// The name is set again on either change, which drops its selection and
// scroll; a detail value loses its selection with the focus, and brings
// itself into the lower panel's view when it takes it (tabbing down).
void CChatProfileCardWnd::OnFocusChanged(DuiLib::CControlUI* sender, bool gained) {
    if (sender == name_) {
        name_->SetText(name_->GetText());
        return;
    }
    if (!bottomPanel_) return;
    for (CKVHLayoutUI* row : VisibleRows()) {
        if (!row->GetValue() || sender != row->GetValue()) continue;
        if (!gained) {
            row->ClearValueSelection();
            return;
        }
        const RECT panel = bottomPanel_->GetPos();
        const RECT value = row->GetValuePos();
        SIZE scroll = bottomPanel_->GetScrollPos();
        if (value.top < panel.top) scroll.cy -= panel.top - value.top;
        else if (value.bottom > panel.bottom) scroll.cy += value.bottom - panel.bottom;
        else return;
        bottomPanel_->SetScrollPos(scroll);
        return;
    }
}

void CChatProfileCardWnd::OnFakePopupClosed(DuiLib::CControlUI*) {
    if (clickMode) Close();
}

void CChatProfileCardWnd::OnDialogCancel() {
    if (clickMode) Close();
}

void CChatProfileCardWnd::OnChat() {
    const Text id = contactId;
    LeaveSharedCard();
    if (IPTUIChatManager* chat = GetChatUIManager()) chat->OpenSession(id, 1);
}

void CChatProfileCardWnd::OnMeet() {
    const Text id = contactId;
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = service ? service->GetMessenger() : nullptr;
    if (messenger) messenger->FetchBuddyData(id, 0);
    IHostBuddy* buddy = service ? service->GetBuddyByJid(id) : nullptr;
    const bool room = buddy && buddy->IsRoomSystemAccount();
    const int withVideo = MeetWithVideo(Text());
    LeaveSharedCard();
    IMeetingControlUIManager* meeting = GetMeetingControlUIManager();
    if (!meeting) return;
    MethodInvoke* call = nullptr;
    if (room) {
        call = new (std::nothrow) MethodInvoke4<IMeetingControlUIManager,
                                                int (IMeetingControlUIManager::*)(const Text&, int, int, int), Text,
                                                int, int, int>(
            meeting, &IMeetingControlUIManager::StartMeetingWithContact, id, 3, 0, 0);
    } else {
        call = new (std::nothrow)
            MethodInvoke3<IMeetingControlUIManager, int (IMeetingControlUIManager::*)(const Text&, int, int), Text,
                          int, int>(meeting, &IMeetingControlUIManager::MeetWithSession, id, 1, withVideo);
    }
    if (call) PostMethodInvoke(GetMethodInvokeWnd(), call);
}

void CChatProfileCardWnd::OnCall() {
    const Text id = contactId;
    const Text directoryNumber = directoryContact_ ? FirstDirectoryNumber() : Text();
    LeaveSharedCard();
    if (directoryContact_) {
        // A directory contact is called on its first number by the plug-in.
        ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager();
        if (!sip || directoryNumber.IsEmpty()) return;
        if (MethodInvoke* call = NewMethodInvoke<Text>(sip, &ptui_sipcall_plugin_manager::CallNumber, directoryNumber))
            PostMethodInvoke(GetMethodInvokeWnd(), call);
        return;
    }
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (!phone) return;
    MethodInvoke* call = new (std::nothrow)
        MethodInvoke1<IPTUIPhoneManager, int (IPTUIPhoneManager::*)(const Text&), Text>(
            phone, &IPTUIPhoneManager::CallContact, id);
    if (call) PostMethodInvoke(GetMethodInvokeWnd(), call);
}

void CChatProfileCardWnd::OnSms() {
    const Text id = contactId;
    const Text name = fullName_;
    // The numbers' menu stands below the button's lower-left corner, taken
    // while the card is still laid out.
    POINT corner = {};
    bool placed = false;
    if (smsButton_) {
        const RECT button = smsButton_->GetPos();
        placed = GetControlScreenPoint(&corner, smsButton_, {button.left, button.bottom}) != 0;
    }
    // The card is closing: the menu belongs to the window the card stood
    // over, which stays.
    const HWND owner = GetHWND() ? ::GetWindow(GetHWND(), GW_OWNER) : nullptr;
    LeaveSharedCard();
    StartContactTextMessage(id, name, placed ? &corner : nullptr, owner, this);
}

void CChatProfileCardWnd::OnAddContact() {
    if (IsDoubleClickTooFast()) return;
    if (CChatSessionService* service = GetChatSessionService()) service->AddContactFromSession(contactId);
    if (GetHWND()) PostMessage(WM_CLOSE);
}

void CChatProfileCardWnd::OnFavouriteChanged(bool checked) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    if (checked) service->EnableSessionOption(contactId);
    else service->DisableSessionOption(contactId, 0);
    if (favourite_) SetAccDisplayName(favourite_, LoadResString(checked ? 33191 : 33189));
}
