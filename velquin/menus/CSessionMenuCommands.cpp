// The session menus: carrying out the chosen command.
#include <set>

#include "UIlib.h"
#include "chat/conversation/panel/CChatMsgPanel.h"
#include "chat/page/CChatDockoutWindow.h"
#include "chat/page/CChatListController.h"
#include "chat/page/CChatListItem.h"
#include "chat/page/CChatListPanel.h"
#include "chat/page/CChatMsgController.h"
#include "chat/page/CChatPageController.h"
#include "chat/page/ISessionHost.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "contacts/ContactsPayloads.h"
#include "container/CHVWndContainer.h"
#include "container/tagSimpleDlgParams.h"
#include "controls/DirectoryContactTexts.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "managers/ptui_sipcall_plugin_manager.h"
#include "menu/CDrawMenuItem.h"
#include "menus/CSessionMenuHelper.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kBlockConfirmCommand = 21;
constexpr const wchar_t* kAutoAcceptKey = L"AutoAccept";

}  // namespace

void CSessionMenuHelper::OnMenuCommand(int id) {
    // The session the menu was opened for; a copy, as commands may show the
    // menu again.
    const Text session = main_->GetName();
    if (session.IsEmpty()) return;
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IMeetingControlUIManager* meetings = GetMeetingControlUIManager();
    CHVWndContainer& windows = CHVWndContainer::GetInstance();
    if (id >= kFirstCustomGroup && id <= kLastCustomGroup) return ChooseCustomGroup(id);
    if (id == kCallOnlyNumber || (id >= kFirstTrackedNumber && id <= kLastTrackedNumber) ||
        (id >= kFirstSubMenuNumber && id <= kLastSubMenuNumber))
        return CallNumber(id);
    switch (id) {
    case kChat:
        if (CChatUIManager* chat = GetChatUIManagerImpl()) chat->OpenSession(session, 1);
        break;
    case kMeetVideo:
    case kMeetAudio:
    case kInviteToMeeting:
        if (messenger) messenger->FetchBuddyData(session, 0);
        if (meetings) meetings->MeetWithSession(session, 1, id == kMeetAudio ? 0 : 1);
        break;
    case kGroupMeetVideo:
    case kGroupMeetAudio:
    case kGroupInvite:
        if (meetings) meetings->MeetWithSession(session, 1, id == kGroupMeetAudio ? 0 : 1);
        break;
    case kReturnToMeeting:
        if (service) service->ReturnToMeeting();
        break;
    case kAddMember:
        windows.ShowChannelMembersActionWindow(owner_, session, 3);
        break;
    case kStar:
        if (service) service->EnableSessionOption(session);
        break;
    case kUnstar:
        if (service) service->DisableSessionOption(session, 0);
        break;
    case kAutoAcceptOn:
        if (messenger && messenger->SetContactSwitch(session, Text(), kAutoAcceptKey, ns_qumo_messager::qBuddyInfo()))
            SendRecord<NotifyCode::SessionOptionsChanged>(session);
        break;
    case kAutoAcceptOff:
        if (messenger && messenger->ClearContactSwitch(session, kAutoAcceptKey))
            SendRecord<NotifyCode::SessionOptionsChanged>(session);
        break;
    case kBlock:
        ConfirmBlock(session);
        break;
    case kUnblock:
        if (messenger) messenger->UnblockContacts({session});
        break;
    case kCall:
        if (IPTUIPhoneManager* phones = GetPhoneUIManager()) phones->CallContact(session);
        break;
    case kRemoveFromCustomGroup: {
        const Text group = main_->GetItemUserText(kRemoveFromCustomGroup);
        Text change;
        if (messenger) messenger->MoveContactsFromGroup({session}, group, change);
        if (change.IsEmpty()) windows.ShowSimpleNoticeDialog(owner_, LoadResString(33238));
        break;
    }
    case kRemoveContact: {
        if (!messenger) break;
        // Only a pending request is confirmed; a contact goes at once.
        std::set<Text> pending;
        messenger->GetPendingContactJids(pending);
        if (pending.count(session)) {
            windows.ShowDlgCmd16Confirm(session, owner_);
        } else {
            Text answer;
            messenger->RemoveBuddy(session, answer);
        }
        break;
    }
    case kRemoveMember: {
        const Text group = main_->GetItemUserText(kRemoveMember);
        if (service && !group.IsEmpty()) service->RemoveSessionMember(group, session);
        break;
    }
    case kNotifyAll:
        if (service) service->SetSessionNotifyLevel1(session);
        break;
    case kNotifyPrivate:
        if (service) service->SetSessionNotifyLevel2(session);
        break;
    case kNotifyNothing:
        if (service) service->SetSessionNotifyLevel3(session);
        break;
    case kUnreadBadge:
        if (service) service->SetSessionExtraNotifyOption(session, service->IsSessionExtraNotifyOption(session) ? 0 : 1);
        break;
    case kNewCustomGroup: {
        const Text source = customGroup_->GetUserValue() == 2 ? customGroup_->GetName() : Text();
        SendRecordsAt<NotifyCode::CreateCustomGroupRequested>(&session, &source);
        break;
    }
    case kEditChannel:
        windows.ShowEditChannelWindow(owner_, session);
        break;
    case kChannelMembers:
        windows.ShowChannelMembersActionWindow(owner_, session, 4);
        break;
    case kLeave: {
        IHostGroup* group = service ? service->GetGroupById(session) : nullptr;
        const bool manager = service && (service->AmIGroupOwner(session) || (group && group->AmIAdmin()));
        windows.ShowLeaveChannelConfirm(owner_, session, manager ? 1 : 3);
        break;
    }
    case kLeaveAndDelete:
        windows.ShowLeaveChannelConfirm(owner_, session, 2);
        break;
    case kMarkRead:
        MarkRead(session);
        break;
    case kMarkUnread:
        MarkUnread(session);
        break;
    case kProfile:
        ShowProfileCard();
        break;
    case kDeleteChat:
        windows.ShowDlgCmd14Confirm(owner_, session);
        break;
    case kCloseChat:
        CloseChat(session);
        break;
    case kPhoneAction:
        if (IPTUIPhoneManager* phones = GetPhoneUIManager()) phones->RunPhoneAction(session);
        break;
    case kListFlag:
        if (messenger) {
            if (messenger->IsSessionFlagged(session)) messenger->ClearSessionFlag(session, 0);
            else messenger->SetSessionFlag(session, 1, 1);
        }
        break;
    default:
        break;
    }
}

void CSessionMenuHelper::ConfirmBlock(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    Text name;
    uint8_t mine = 0;
    if (service) service->GetBuddyNameByJid(id, name, mine);
    tagSimpleDlgParams params;
    params.parent = owner_;
    params.caption = LoadResString(8015);
    params.title = LoadResString(33163) + L" " + name;
    Text description = LoadResString(10684);
    description.Replace(L"%1", name.c_str());
    description.Replace(L"%2", name.c_str());
    params.description = description;
    params.firstButton = LoadResString(10685);
    params.secondButton = LoadResString(6017);
    params.firstCommand = kBlockConfirmCommand;
    params.commandText = id;
    params.style = 1;
    CHVWndContainer::GetInstance().ShowSimpleDialog(params);
}

void CSessionMenuHelper::CallNumber(int id) {
    const Text contact = id >= kFirstSubMenuNumber && id <= kLastSubMenuNumber ? phone_->GetName() : main_->GetName();
    Text number;
    CDrawMenuItem* item = nullptr;
    if (id != kCallOnlyNumber) {
        item = id >= kFirstSubMenuNumber ? phone_->FindItem(id) : main_->FindItem(id);
        if (item) number = item->GetName();
    }
    if (number.IsEmpty()) {
        IPTUIPhoneManager::LabelledNumbers numbers;
        if (IPTUIPhoneManager* phones = GetPhoneUIManager()) phones->CollectContactNumbers(contact, numbers);
        if (numbers.size() == 1) number = numbers[0].second;
    }
    number.TrimRight();
    if (number.IsEmpty()) return;
    if (ptui_sipcall_plugin_manager* sip = GetSipcallPluginManager()) sip->CallNumber(number.c_str());
}

void CSessionMenuHelper::MarkRead(const Text& id) {
    CChatPageController* page = GetChatPageController();
    if (ISessionHost* host = page ? page->GetSessionHost(id) : nullptr) {
        host->MarkReadAndRefresh();
        return;
    }
    CChatSessionService* service = GetChatSessionService();
    if (!service || !service->MarkSessionRead(id)) return;
    SendRecord<NotifyCode::UnreadChanged>(id);
}

// From the session's last message: through the conversation on screen when
// it shows the session (its row takes the mark), else the messenger session.
void CSessionMenuHelper::MarkUnread(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    IHostChatSession* session = service && !id.IsEmpty() ? service->GetSession(id, 0) : nullptr;
    IHostMessage* last = session ? session->GetLastMessage() : nullptr;
    if (!last) return;
    const Text messageId = last->GetMessageId();
    CChatUIManager* chat = GetChatUIManagerImpl();
    ISessionHost* active = chat ? chat->GetActiveSessionHost() : nullptr;
    auto* conversation = dynamic_cast<CChatMsgController*>(active);
    if (conversation && conversation->GetSessionId().CompareNoCase(id) == 0) {
        auto* view = static_cast<DuiLib::CControlUI*>(conversation->GetView());
        if (auto* panel = dynamic_cast<CChatMsgPanel*>(view)) {
            panel->MarkUnreadFromMessage(messageId);
            return;
        }
    }
    if (!session->MarkMessageUnread(messageId)) return;
    SendRecord<NotifyCode::UnreadMarkToggled>(id);
    SendRecord<NotifyCode::UnreadChanged>(id);
}

void CSessionMenuHelper::ShowProfileCard() {
    const Text id = main_->GetName();
    CChatUIManager* chat = GetChatUIManagerImpl();
    CChatDockoutWindow* window = chat && !profileWindowKey_.IsEmpty() ? chat->FindSessionWindow(profileWindowKey_)
                                                                       : nullptr;
    HWND anchorWindow = window ? window->GetHWND() : GetMainFrameHwnd();
    if (!::IsWindow(anchorWindow)) return;
    RECT anchor = {0, 0, 0, 0};
    ::GetWindowRect(anchorWindow, &anchor);
    // Click mode: the card stays until the user closes it. A chat window's
    // card is keyed by that window; the main frame's is the shared one.
    CHVWndContainer::GetInstance().ShowProfileCard(window ? profileWindowKey_ : Text(), anchorWindow, id, anchor,
                                                   window == nullptr);
}

void CSessionMenuHelper::ChooseCustomGroup(int id) {
    CDrawMenuItem* item = customGroup_->FindItem(id);
    if (!item || item->userValue != id) return;
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const Text session = main_->GetName();
    if (!messenger || session.IsEmpty()) return;
    const Text group = item->userText;
    CHVWndContainer& windows = CHVWndContainer::GetInstance();
    const int tag = customGroup_->GetUserValue();
    if (tag == 2) {
        if (!messenger->MoveContactsBetweenGroups({session}, customGroup_->GetName(), group))
            windows.ShowSimpleNoticeDialog(owner_, LoadResString(33251));
        return;
    }
    Text change;
    if (!messenger->AddContactsToGroup({session}, group, change)) {
        windows.ShowSimpleNoticeDialog(owner_, LoadResString(33223));
        return;
    }
    if (!change.IsEmpty() && tag == 1) SendRecord<NotifyCode::GroupRequestsChanged>(change, 2);
}

void CSessionMenuHelper::CloseChat(const Text& id) {
    CChatListController* list = GetChatListController();
    CChatListPanel* panel = list ? list->GetPanel() : nullptr;
    if (CChatListItem* row = panel ? panel->FindSessionItem(id) : nullptr) list->CloseSessionRow(row);
}
