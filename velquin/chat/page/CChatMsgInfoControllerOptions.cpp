// The more-options and notification-settings sections of the info panel,
// and the notifications the controller handles.
#include <algorithm>
#include <new>

#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/conversation/info/ChatInfoMoreOption.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/CChatMsgInfoModel.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatPayloads.h"
#include "container/CHVWndContainer.h"
#include "container/tagSimpleDlgParams.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "ptui/DialogCommands.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;
namespace Option = ChatInfoMoreOption;

// Options whose label is drawn as a warning.
const DWORD kWarningColor = 0xFFE02828;
const DWORD kOptionColor = 0xFF0E71EB;
// The host's presence value of an available contact.
const int kAvailable = 3;
// The messenger's key of a contact's auto-accept switch.
const wchar_t kAutoAcceptKey[] = L"AutoAccept";

}  // namespace

std::vector<int> CChatMsgInfoController::GetMoreOptionCodes() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const Text session = GetSessionId();
    std::vector<int> codes;
    if (!service || !messenger) return codes;
    if (IsMyself(session)) return {Option::SessionName};
    if (!service->IsKnownGroup(session)) {
        AddPersonOptionCodes(session, codes);
    } else if (service->IsSpecialGroup(session)) {
        codes.push_back(Option::SessionName);
    } else if (service->CanManageGroup(session) || service->AmIGroupOwner(session)) {
        codes.push_back(Option::EditChannel);
        if (CountMembers() >= 2) codes.push_back(Option::RemoveMembers);
        codes.insert(codes.end(), {Option::LeaveChannel, Option::DeleteChannel, Option::SessionName});
    } else {
        codes.insert(codes.end(), {Option::LeaveChannel, Option::SessionName});
    }
    std::stable_sort(codes.begin(), codes.end());
    return codes;
}

void CChatMsgInfoController::AddPersonOptionCodes(const Text& session, std::vector<int>& codes) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (messenger->IsOnline() && !service->IsBuddyMarkedA(session) && messenger->CanAlertWhenAvailable(session)) {
        // No alert for a contact who is available and already announces it.
        IHostBuddy* buddy = messenger->FindBuddy(session, 0, 0);
        CChatUIManager* chat = GetChatUIManagerImpl();
        if (buddy && !(buddy->GetPresence() == kAvailable && buddy->GetStateFlagB()) && chat)
            codes.push_back(chat->QuerySessionSlot24ById(session) ? Option::StopAlertWhenAvailable
                                                                  : Option::AlertWhenAvailable);
    }
    if (service->IsBuddyInContacts(session)) {
        IHVPTAppAPI* app = GetHostAppAPI();
        if (app && app->IsAutoAcceptOffered())
            codes.push_back(messenger->IsAutoAccepting(session) ? Option::AutoAcceptOff : Option::AutoAcceptOn);
        codes.push_back(messenger->IsContactBlocked(session) ? Option::UnblockContact : Option::BlockContact);
    }
    if (service->IsMessengerOnline() && !service->IsRobot(session)) {
        if (!service->IsBuddyBlocked(session) && messenger->GetAddContactCapability() == 1 &&
            !CChatSessionService::IsBuddyType1(session))
            codes.push_back(Option::AddContact);
        if (service->CanFlagSession(session)) codes.push_back(Option::FlagSession);
    }
    codes.push_back(Option::SessionName);
}

int CChatMsgInfoController::BuildMoreOptionRows(int index) {
    CChatSessionService* service = GetChatSessionService();
    if (view && paintManager && GetHostAppAPI() && service && GetHostMessengerFromUI()) {
        const bool groupFlag = service->IsChannel(GetSessionId());
        for (int code : GetMoreOptionCodes()) {
            auto* row = new (std::nothrow) CChatMsgInfoMoreOptionItem(paintManager, this);
            if (!row) break;
            row->SetSinks(this, this);
            row->SetCode(code);
            row->SetLabelColor(code == Option::FlagSession || code == Option::DeleteChannel ? kWarningColor
                                                                                            : kOptionColor);
            row->SetGroupFlag(groupFlag);
            if (!InsertRow(row, kInfoMoreOptions, kInfoRowMoreOption, index)) continue;
            row->UpdateText();
            ++index;
        }
    }
    return AddBottomLine(kInfoMoreOptions, index);
}

void CChatMsgInfoController::OnMoreOptionClicked(int code) { RunMoreOptionAction(code); }

void CChatMsgInfoController::RunMoreOptionAction(int code) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const Text session = GetSessionId();
    CHVWndContainer& windows = CHVWndContainer::GetInstance();
    const HWND parent = GetPaintWindow();
    switch (code) {
    case Option::AlertWhenAvailable:
    case Option::StopAlertWhenAvailable:
        if (CChatUIManager* chat = GetChatUIManagerImpl()) chat->ToggleSessionFlag24(session);
        return;
    case Option::AddContact:
        if (service) service->AddContactFromSession(session);
        return;
    case Option::BlockContact: {
        IHostBuddy* buddy = messenger ? messenger->FindBuddy(session, 0, 0) : nullptr;
        if (!buddy) return;
        const Text name = buddy->GetDisplayName();
        tagSimpleDlgParams params;
        params.parent = parent;
        params.caption = LoadResString(8015);
        params.title = LoadResString(33163) + Text(L" ") + name;
        Text subText = LoadResString(10684);
        subText.Replace(L"%1", name.c_str());
        subText.Replace(L"%2", name.c_str());
        params.description = subText;
        params.firstButton = LoadResString(10685);
        params.secondButton = LoadResString(6017);
        params.firstCommand = DlgCmd::AddSession;
        params.commandText = session;
        params.style = 1;
        windows.ShowSimpleDialog(params);
        return;
    }
    case Option::AutoAcceptOn:
    case Option::AutoAcceptOff:
        if (messenger) SwitchAutoAccept(code == Option::AutoAcceptOn);
        return;
    case Option::UnblockContact:
        if (messenger) messenger->UnblockContacts(std::vector<Text>{session});
        return;
    default: break;
    }
    if (!paintManager) return;
    switch (code) {
    case Option::AddMembers: windows.ShowChannelMembersActionWindow(parent, session, 3); break;
    case Option::EditChannel: windows.ShowEditChannelWindow(parent, session); break;
    case Option::RemoveMembers: windows.ShowChannelMembersActionWindow(parent, session, 4); break;
    case Option::SessionName: windows.ShowDlgCmd14Confirm(parent, session); break;
    case Option::LeaveChannel:
        if (session.IsEmpty()) return;
        windows.ShowLeaveChannelConfirm(parent, session,
                                        service && (service->CanManageGroup(session) || service->AmIGroupOwner(session)) ? 1 : 3);
        break;
    case Option::FlagSession: windows.ShowDlgCmd16Confirm(session, parent); break;
    case Option::DeleteChannel: windows.ShowLeaveChannelConfirm(parent, session, 2); break;
    default: break;
    }
}

void CChatMsgInfoController::SwitchAutoAccept(bool on) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    const Text session = GetSessionId();
    const int taken = on ? messenger->SetContactSwitch(session, Text(), kAutoAcceptKey, ns_qumo_messager::qBuddyInfo())
                         : messenger->ClearContactSwitch(session, kAutoAcceptKey);
    if (!taken) return;
    // The row turns into the opposite option in place; gone meanwhile, the
    // whole section is built again.
    int index = -1;
    CChatMsgInfoMoreOptionItem* row =
        view ? view->FindMoreOptionItem(on ? Option::AutoAcceptOn : Option::AutoAcceptOff, index) : nullptr;
    if (!row) return RefreshSection(kInfoMoreOptions);
    row->SetCode(on ? Option::AutoAcceptOff : Option::AutoAcceptOn);
    row->UpdateText();
}

// Notification settings.

int CChatMsgInfoController::GetNotificationChoice() {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return 0;
    const Text session = GetSessionId();
    if (service->HasSessionNotifyLevel(session)) {
        if (service->IsSessionNotifyLevel1(session)) return 1;
        if (service->IsSessionNotifyLevel2(session)) return 2;
        if (service->IsSessionNotifyLevel3(session)) return 3;
        return 0;
    }
    switch (service->GetNotifyMode()) {
    case 2: return 1;
    case 1: return 2;
    case 0: return 3;
    default: return 0;
    }
}

int CChatMsgInfoController::BuildNotificationRows(int index) {
    auto* row = new (std::nothrow) CChatMsgInfoNotificationsItem(paintManager, this);
    if (row) {
        row->SetSinks(this, this);
        row->SelectChoice(GetNotificationChoice());
        ISessionService* settings = GetChatSubManager2();
        row->SetCheckedQuietly(settings && settings->IsSessionExtraNotifyOption(GetSessionId()));
        if (InsertRow(row, kInfoNotifications, kInfoRowNotifications, index)) ++index;
    }
    return AddBottomLine(kInfoNotifications, index);
}

void CChatMsgInfoController::OnNotifyLevelChanged(int level) {
    CChatSessionService* service = GetChatSessionService();
    const Text session = GetSessionId();
    if (!service || session.IsEmpty()) return;
    if (level == 1)
        service->SetSessionNotifyLevel1(session);
    else if (level == 2)
        service->SetSessionNotifyLevel2(session);
    else if (level == 3)
        service->SetSessionNotifyLevel3(session);
}

void CChatMsgInfoController::OnShowUnreadBadgeChanged(bool checked) {
    ISessionService* settings = GetChatSubManager2();
    const Text session = GetSessionId();
    if (settings && !session.IsEmpty()) settings->SetSessionExtraNotifyOption(session, checked ? 1 : 0);
}

// Notifications.

void CChatMsgInfoController::MarkMemberOrderChanges(NotifyCode code, UINT_PTR data, INT_PTR value) {
    InfoMemberOrder& order = model->MemberOrder();
    switch (code) {
    case NotifyCode::AccountInfoChanged:
        // The user's own name.
        if (CChatSessionService* service = GetChatSessionService()) {
            Text me;
            service->GetMyJid(me);
            order.MarkPersonChanged(me);
        }
        return;
    case NotifyCode::BuddyChanged:  // a person's state, or a group's owner handed over
        if (const Text* id = ReadRecord<NotifyCode::BuddyChanged>(data, value)) order.MarkPersonChanged(*id);
        return;
    case NotifyCode::SenderChanged:  // a person's name
        if (const Text* id = ReadRecord<NotifyCode::SenderChanged>(data, value)) order.MarkPersonChanged(*id);
        return;
    case NotifyCode::BuddyDetailsAnswer:
        // Details of someone other than the shown conversation: one of its
        // members may sort under another name now.
        if (const auto* record = ReadRecord<NotifyCode::BuddyDetailsAnswer>(data, value))
            if (!IsSession(record->texts[1])) order.MarkPersonChanged(record->texts[1]);
        return;
    case NotifyCode::StarredContactsChanged:
        if (value != 0) return order.Forget();  // every person
        if (const auto* record = ReadRecord<NotifyCode::StarredContactsChanged>(data, value))
            for (const Text& person : record->items) order.MarkPersonChanged(person);
        return;
    case NotifyCode::GroupMembersChanged:
    case NotifyCode::GroupInfoArrived:
    case NotifyCode::GroupMembersRead: order.MarkMembershipChanged(); return;
    default: return;
    }
}

void CChatMsgInfoController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    CChatSessionService* service = GetChatSessionService();
    if (model) MarkMemberOrderChanges(code, data, value);
    switch (code) {
    case NotifyCode::AccountInfoChanged:
        if (service) {
            Text me;
            service->GetMyJid(me);
            RefreshMemberInfo(me);
        }
        return;
    case NotifyCode::ContactRequestsChanged: return ReopenSection(kInfoMoreOptions, true);
    case NotifyCode::ContactRequestAnswer:
    case NotifyCode::MessengerConnectionChanged: return RefreshSection(kInfoMoreOptions);
    case NotifyCode::MyPresenceChanged:
        if (view && service) {
            Text me;
            service->GetMyJid(me);
            RefreshMemberPresence(me);
        }
        return;
    case NotifyCode::GroupMembersChanged: {
        const auto* record = ReadRecord<NotifyCode::GroupMembersChanged>(data, value);
        if (ReadNumber<NotifyCode::GroupMembersChanged>(data, value) == 0 && record && IsSession(record->third)) {
            UpdateHeader();
            RebuildAll();
        }
        return;
    }
    case NotifyCode::GroupInfoArrived: {
        const auto* record = ReadRecord<NotifyCode::GroupInfoArrived>(data, value);
        if (record && IsSession(record->third)) UpdateMemberCountTitle(GetSessionId(), false);
        return;
    }
    case NotifyCode::BuddyDetailsAnswer: {
        // The answer to a details request: result, request id, buddy id, ...
        const auto* record = ReadRecord<NotifyCode::BuddyDetailsAnswer>(data, value);
        if (record && IsSession(record->texts[1])) RefreshSection(kInfoProfile);
        return;
    }
    case NotifyCode::FileShared: return OnFileEvent(data, value);
    case NotifyCode::SharedFileAnswer: return OnFileQueryAnswer(data, value);
    case NotifyCode::ShareItemLookup:
    case NotifyCode::ShareItemShared: return OnShareItemState(code, data, value);
    case NotifyCode::BuddyChanged:
        if (const Text* id = ReadRecord<NotifyCode::BuddyChanged>(data, value); view && id) RefreshMemberPresence(*id);
        return;
    case NotifyCode::StarredContactsChanged:
        if (view) {
            const auto* record = ReadRecord<NotifyCode::StarredContactsChanged>(data, value);
            const std::vector<Text> list =
                record ? std::vector<Text>(record->items.begin(), record->items.end()) : std::vector<Text>();
            view->RefreshMemberItems(value != 0, &list);
            RefreshSection(kInfoMoreOptions);
        }
        return;
    case NotifyCode::BuddyListForId:
    case NotifyCode::SessionOptionsChanged:
        static_assert(std::is_same<notifypayload::DataOf<NotifyCode::BuddyListForId>,
                                   notifypayload::DataOf<NotifyCode::SessionOptionsChanged>>::value,
                      "both name the session first");
        if (const Text* id = ReadData<NotifyCode::SessionOptionsChanged>(data); id && IsSession(*id))
            RefreshSection(kInfoMoreOptions);
        return;
    case NotifyCode::NotifyLevelChanged:
        if (!(data != 0 && service && service->HasSessionNotifyLevel(GetSessionId())))
            RefreshSection(kInfoNotifications);
        return;
    case NotifyCode::UnreadBadgeSettingChanged:
        if (service) RefreshSection(kInfoNotifications);
        return;
    case NotifyCode::CollectVisibleContacts: {
        auto* ids = ReadRecordToFill<NotifyCode::CollectVisibleContacts>(data);
        if (!model || !ids) return;
        for (const Text& member : model->GetMemberIds())
            if (std::find(ids->begin(), ids->end(), member) == ids->end()) ids->push_back(member);
        if (IHostMessenger* messenger = GetHostMessengerFromUI()) messenger->SubscribePresence(model->GetMemberIds(), 0);
        return;
    }
    case NotifyCode::MainPageChanged:
        if (view)
            if (auto* member = dynamic_cast<CChatMsgInfoGroupMemberItem*>(view->GetSelectedItem()))
                member->UpdateActionButtons();
        return;
    case NotifyCode::GroupMembersRead:
        // The member reader finished a read without naming the group, so
        // the shown group's count is simply read again.
        if (view) UpdateMemberCountTitle(GetSessionId(), false);
        return;
    case NotifyCode::StarredMessagesChanged: return OnStarredChanged(ReadRecord<NotifyCode::StarredMessagesChanged>(data, value));
    case NotifyCode::StarredMessagesFetched: return OnStarredFetched(data, value);
    case NotifyCode::SenderChanged:
        OnStarredMessageChanged(code, data, value);
        if (const Text* id = ReadRecord<NotifyCode::SenderChanged>(data, value); view && id) RefreshMemberInfo(*id);
        return;
    case NotifyCode::HistoryTrimmed: return OnMediaExpired(data, value);
    case NotifyCode::ThreadCommentChanged:
    case NotifyCode::MessageRemoved:
    case NotifyCode::MessageUpdated:
    case NotifyCode::MessageEditedItem:
    case NotifyCode::MessageContentRefreshed:
    case NotifyCode::MessageContentAvailable: return OnStarredMessageChanged(code, data, value);
    default: return;
    }
}
