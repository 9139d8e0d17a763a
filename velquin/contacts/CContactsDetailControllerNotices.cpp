// The messenger's notifications while the detail pane shows something.
#include <algorithm>

#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/CChatUIManager.h"
#include "contacts/BuddyActionStates.h"
#include "contacts/CContactsDetailController.h"
#include "contacts/CContactsDetailModel.h"
#include "contacts/CContactsDetailPanel.h"
#include "contacts/CContactsMemberItem.h"
#include "host/IHostChat.h"
#include "managers/IPTUIContactsManager.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

constexpr NotifyCode kDetailCodes[] = {
    NotifyCode::MeetingStateChanged,   NotifyCode::MeetingWindowsClosed,   NotifyCode::AccountInfoChanged,
    NotifyCode::MyAvatarChanged,       NotifyCode::MessengerConnectionChanged, NotifyCode::MyPresenceChanged,
    NotifyCode::BuddyDetailsAnswer,    NotifyCode::BuddyDetailsChanged,    NotifyCode::BuddyStatusTextChanged,
    NotifyCode::BuddyChanged,          NotifyCode::GroupRenamed,           NotifyCode::GroupMembersChanged,
    NotifyCode::GroupDescriptionChanged, NotifyCode::GroupOwnerChanged,    NotifyCode::GroupMembersAdded,
    NotifyCode::GroupMembersRemoved,   NotifyCode::SessionStarChanged,     NotifyCode::StarredSessionsChanged,
    NotifyCode::BuddiesChanged,        NotifyCode::CollectVisibleContacts, NotifyCode::SessionsChanged,
    NotifyCode::MainPageChanged,       NotifyCode::SessionTextEvent,       NotifyCode::BuddiesChangedSet,
    NotifyCode::SipPluginViewAttached, NotifyCode::BuddyIdsChanged,
};

bool Holds(const std::vector<Text>& ids, const Text& id) {
    return std::any_of(ids.begin(), ids.end(), [&id](const Text& one) { return one.CompareNoCase(id) == 0; });
}

bool ListsMember(const GroupActionRecord& record, const Text& jid) {
    return std::any_of(record.members.begin(), record.members.end(),
                       [&jid](const MemberEntry& entry) { return entry.id.CompareNoCase(jid) == 0; });
}

}  // namespace

void CContactsDetailController::RegisterNotifications() {
    for (NotifyCode code : kDetailCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CContactsDetailController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (!model_) return;
    const int state = model_->displayState;
    switch (code) {
    case NotifyCode::AccountInfoChanged:
    case NotifyCode::MyPresenceChanged: OnOwnProfileChanged(); break;
    case NotifyCode::MyAvatarChanged: OnOwnPictureChanged(); break;
    case NotifyCode::MeetingWindowsClosed:
    case NotifyCode::MeetingStateChanged: ApplyMeetingState(); break;
    case NotifyCode::MessengerConnectionChanged:
        if (state != kStateChannel) break;
        if (data == 0) {
            model_->subscribedMemberJids.clear();
            RestartMemberTimer();
        } else if (static_cast<int>(data) != model_->lastState) {
            RefreshVisibleMembers();
        }
        model_->lastState = static_cast<int>(data);
        break;
    case NotifyCode::BuddyDetailsChanged:
        if (const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value)) RefreshMemberDetails(record->first);
        break;
    case NotifyCode::GroupRenamed:
        if (const auto* record = ReadRecord<NotifyCode::GroupRenamed>(data, value)) {
            IHostGroup* group = GetShownChannel();
            if (view_ && state == kStateChannel && data == 0 && group && record->third.CompareNoCase(model_->channelId) == 0)
                view_->SetName(group->GetName(), false);
        }
        break;
    case NotifyCode::GroupMembersChanged:
    case NotifyCode::GroupDescriptionChanged: {
        Text groupId;
        if (code == NotifyCode::GroupMembersChanged) {
            if (const auto* record = ReadRecord<NotifyCode::GroupMembersChanged>(data, value)) groupId = record->third;
        } else if (const auto* record = ReadRecord<NotifyCode::GroupDescriptionChanged>(data, value)) {
            groupId = record->texts[2];
        }
        IHostGroup* group = GetShownChannel();
        if (view_ && state == kStateChannel && group && !groupId.IsEmpty() && groupId.CompareNoCase(model_->channelId) == 0)
            view_->SetPublicSignVisible(group->IsPublicChannel() != 0);
        break;
    }
    case NotifyCode::GroupMembersAdded:
    case NotifyCode::GroupMembersRemoved: OnMembersChanged(code, data, value); break;
    case NotifyCode::GroupOwnerChanged: OnManagersChanged(data, value); break;
    case NotifyCode::BuddyDetailsAnswer: OnProfileAnswer(value); break;
    case NotifyCode::BuddiesChanged:
        if (const auto* ids = ReadRecord<NotifyCode::BuddiesChanged>(data, value)) RefreshPresenceOf(*ids);
        else RefreshPresenceOf({});
        break;
    case NotifyCode::BuddyChanged:
        if (const auto* jid = ReadRecord<NotifyCode::BuddyChanged>(data, value)) {
            if (view_ && state == kStateContact && jid->CompareNoCase(model_->contactJid) == 0)
                UpdatePresenceLine(GetShownBuddy());
            else if (state == kStateChannel)
                if (CContactsMemberItem* row = FindMemberRow(*jid)) RefreshMemberPresence(row);
        }
        break;
    case NotifyCode::BuddiesChangedSet:
        if (const auto* ids = ReadRecord<NotifyCode::BuddiesChangedSet>(data, value)) {
            for (const Text& id : *ids)
                if (view_ && id.CompareNoCase(model_->contactJid) == 0) RefreshMemberDetails(id);
        }
        break;
    case NotifyCode::BuddyIdsChanged:
        if (const auto* ids = ReadRecord<NotifyCode::BuddyIdsChanged>(data, value)) {
            if (state == kStateContact && Holds(*ids, model_->contactJid)) {
                UpdatePresenceLine(GetShownBuddy());
                UpdateContactButtons(model_->contactJid);
            } else if (state == kStateChannel) {
                RefreshPresenceOf(*ids);
            }
        }
        break;
    case NotifyCode::SessionsChanged:
        if (view_ && state == kStateContact) {
            const auto* ids = ReadRecord<NotifyCode::SessionsChanged>(data, value);
            if (!ids || Holds(*ids, model_->contactJid)) {
                UpdatePresenceLine(GetShownBuddy());
                UpdateContactButtons(model_->contactJid);
            }
        }
        break;
    case NotifyCode::SessionTextEvent:
        // A picture arrived for the id.
        if (const auto* jid = ReadRecord<NotifyCode::SessionTextEvent>(data, value)) {
            if (view_ && state == kStateContact && jid->CompareNoCase(model_->contactJid) == 0)
                if (IHostBuddy* buddy = GetShownBuddy()) {
                    const Text picture = buddy->GetPicturePath();
                    if (!picture.IsEmpty()) view_->SetAvatar(picture, GetColorForName(*jid), buddy->GetDisplayName(), false);
                }
        }
        break;
    case NotifyCode::CollectVisibleContacts:
        if (auto* ids = ReadRecordToFill<NotifyCode::CollectVisibleContacts>(data)) {
            for (const Text& id : model_->subscribedMemberJids)
                if (std::find(ids->begin(), ids->end(), id) == ids->end()) ids->push_back(id);
            if (IHostMessenger* messenger = GetHostMessenger()) messenger->SubscribePresence(model_->subscribedMemberJids, 0);
        }
        break;
    case NotifyCode::MainPageChanged:
        if (data == 5) RestartMemberTimer();
        break;
    case NotifyCode::SessionStarChanged:
        if (const auto* id = ReadRecord<NotifyCode::SessionStarChanged>(data, value)) {
            if (view_ && (id->CompareNoCase(model_->contactJid) == 0 || id->CompareNoCase(model_->channelId) == 0))
                RefreshFavorite();
        }
        break;
    case NotifyCode::StarredSessionsChanged: RefreshFavorite(); break;
    default: break;
    }
}

// Meet is offered by the host's meeting state: idle, starting or in a meeting.
void CContactsDetailController::ApplyMeetingState() {
    if (!view_ || !GetHostAppAPI() || !model_) return;
    const int withVideo = GetMeetWithVideo(model_->displayState == kStateContact ? model_->contactJid : Text());
    const int state = GetHostMeetingState();
    if (state == 0) view_->SetMeetButton(true, true, withVideo != 0);
    else if (state == 1) view_->SetMeetButton(true, false, withVideo != 0);
    else if (state == 2) view_->SetMeetButton(true, !IsMeetingStateTwoWithSubState16(), withVideo != 0);
    view_->SetMeetButtonText(state == 0 || state == 1 ? LoadResString(20102) : state == 2 ? LoadResString(6510) : Text());
}

void CContactsDetailController::OnOwnProfileChanged() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* myself = service ? service->GetMyself() : nullptr;
    if (!view_ || !model_ || !messenger || !myself) return;
    const Text mine = myself->GetJid();
    if (model_->displayState == kStateContact && IsMyself(model_->contactJid)) {
        model_->SetContactJid(mine);
        ShowContact(myself, 0);
    } else if (model_->displayState == kStateChannel && !model_->channelId.IsEmpty()) {
        if (CContactsMemberItem* row = FindMemberRow(mine)) {
            messenger->FetchBuddyData(mine, 0);
            RefreshMemberRow(row);
            bool visible = false, enabled = false;
            if (GetBuddySessionActionState(visible, enabled, model_->channelId)) view_->SetEditButton(visible, enabled);
        }
    }
}

void CContactsDetailController::OnOwnPictureChanged() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* myself = service ? service->GetMyself() : nullptr;
    if (!view_ || !model_ || !messenger || !myself) return;
    const Text mine = myself->GetJid();
    if (model_->displayState == kStateContact && IsMyself(model_->contactJid)) {
        Text picture = myself->GetPicturePath();
        if (picture.IsEmpty()) picture = myself->GetProfilePicturePath();
        view_->SetAvatar(picture, GetColorForName(mine), myself->GetDisplayName(), false);
        messenger->FetchBuddyPicture(mine);
    } else if (model_->displayState == kStateChannel) {
        if (CContactsMemberItem* row = FindMemberRow(mine))
            row->SetAvatarImage(myself->GetProfilePicturePath(), myself->GetDisplayName());
    }
}

// A buddy's details changed: the shown contact is shown again, or its member
// row takes its name, marks and picture anew.
void CContactsDetailController::RefreshMemberDetails(const Text& jid) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessenger();
    if (!view_ || !model_ || !messenger || !service || !GetChatUIManager() || jid.IsEmpty()) return;
    if (model_->displayState == kStateContact) {
        if (jid.CompareNoCase(model_->contactJid) != 0) return;
        if (IHostBuddy* buddy = messenger->FindBuddy(jid, 0, 0)) {
            model_->SetContactJid(jid);
            ShowContact(buddy, 0);
        }
    } else if (model_->displayState == kStateChannel) {
        CContactsMemberItem* row = FindMemberRow(jid);
        IHostBuddy* buddy = service->GetBuddyByJid(jid);
        if (!row || !buddy) return;
        RefreshMemberRow(row);
        // The changed record's picture: its second reference.
        Text name = CChatUIManager::GetBuddyDisplayName(buddy);
        if (name.IsEmpty()) name = jid;
        row->SetAvatarImage(buddy->GetProfilePicturePath(), name);
    }
}

void CContactsDetailController::RefreshPresenceOf(const std::vector<Text>& ids) {
    if (!view_ || !model_ || model_->displayState != kStateChannel) return;
    if (ids.empty()) {
        RefreshVisibleMembers();
        return;
    }
    for (const Text& id : ids)
        if (CContactsMemberItem* row = FindMemberRow(id)) RefreshMemberPresence(row);
}

// The full profile arrived: the texts it names replace the buddy's own.
void CContactsDetailController::OnProfileAnswer(INT_PTR value) {
    const FileShareRecord* answer = HostRecord<FileShareRecord>(value);
    IHostMessenger* messenger = GetHostMessenger();
    if (!answer || !view_ || !model_ || model_->displayState != kStateContact || !GetContactsUIManager() || !messenger)
        return;
    if (answer->kind != 0 || model_->pendingProfileRequestId.IsEmpty() ||
        answer->texts[0].CompareNoCase(model_->pendingProfileRequestId) != 0 ||
        answer->texts[1].CompareNoCase(model_->contactJid) != 0)
        return;
    IHostBuddy* buddy = GetShownBuddy();
    if (!buddy) return;
    ContactDetailRecord record;
    FillContactDetailRecord(buddy, record);
    // The answer's phone, e-mail and title; a text it leaves empty keeps
    // the buddy's, and a phone that repeats the first names no second one.
    const Text& phone = answer->texts[3];
    if (!phone.IsEmpty() && phone != record.text4) record.text5 = phone;
    if (!answer->texts[5].IsEmpty()) record.text7 = answer->texts[5];
    if (!answer->texts[4].IsEmpty()) record.text9 = answer->texts[4];
    ShowContactInfo(buddy, record);
}

void CContactsDetailController::OnManagersChanged(UINT_PTR data, INT_PTR value) {
    const auto* record = ReadRecord<NotifyCode::GroupOwnerChanged>(data, value);
    CChatSessionService* service = GetChatSessionService();
    if (!record || !view_ || !model_ || data != 0 || record->members.empty() || !service || !GetChatUIManager()) return;
    if (model_->displayState != kStateChannel || record->third.CompareNoCase(model_->channelId) != 0) return;
    for (int i = 0; i < view_->GetMemberCount(); ++i) {
        CContactsMemberItem* row = view_->GetMemberItemAt(i, false);
        IHostBuddy* buddy = row ? service->GetBuddyByJid(row->GetMemberId()) : nullptr;
        if (!buddy) continue;
        const Text name = CChatUIManager::GetBuddyDisplayName(buddy);
        row->SetName(name.IsEmpty() ? row->GetMemberId() : name);
        if (ListsMember(*record, row->GetMemberId())) row->ShowRoleLabel();
        else row->RemoveRoleLabel();
    }
    bool visible = false, enabled = false;
    if (GetBuddySessionActionState(visible, enabled, model_->channelId)) view_->SetEditButton(visible, enabled);
}

// Members were added to or removed from a channel.
void CContactsDetailController::OnMembersChanged(NotifyCode code, UINT_PTR data, INT_PTR value) {
    const GroupActionRecord* record = code == NotifyCode::GroupMembersAdded
                                          ? ReadRecord<NotifyCode::GroupMembersAdded>(data, value)
                                          : ReadRecord<NotifyCode::GroupMembersRemoved>(data, value);
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* myself = service ? service->GetMyself() : nullptr;
    if (!record || !view_ || !model_ || data != 0 || record->members.empty() || !messenger || !myself) return;
    const bool added = code == NotifyCode::GroupMembersAdded;
    IHostGroup* group = messenger->GetGroup(record->third);
    if (group && ListsMember(*record, myself->GetJid())) {
        model_->channelPaging[group] = {0, 0};
        return;
    }
    if (model_->channelId.IsEmpty()) return;
    const int k = static_cast<int>(record->members.size());
    const bool same = record->third.CompareNoCase(model_->channelId) == 0;
    if (same) model_->LoadChannelMembers(model_->channelId, model_->channelMemberJids);
    if (same && model_->displayState == kStateChannel && group) {
        ClearMemberSelection();
        const int total = group->GetMemberCount();
        Text title;
        title.Format(L"%d", total);
        view_->SetTeamTitle(title + LoadResString(total < 2 ? 20379 : 20109));
        const int m = view_->GetMemberCount();
        auto listedAmongFirst = [&](int first, bool shownRows) {
            for (int i = 0; i < first; ++i) {
                Text id;
                if (shownRows) {
                    if (CContactsMemberItem* row = view_->GetMemberItemAt(i, false)) id = row->GetMemberId();
                } else if (i < static_cast<int>(model_->channelMemberJids.size())) {
                    id = model_->channelMemberJids[i];
                }
                if (!id.IsEmpty() && ListsMember(*record, id)) return true;
            }
            return false;
        };
        int end = 0;
        if (added) {
            if (m < total - k) {
                if (k <= 50 && !listedAmongFirst(m, false)) return;
                end = m;
            } else {
                end = m + std::min(k, kMemberPageSize);
            }
        } else {
            if (k <= 50 && !listedAmongFirst(m, true)) return;
            if (ListsMember(*record, model_->selectedMemberId)) model_->selectedMemberId.Empty();
            end = std::min(total, m);
        }
        const int handled = FillMembers(total, m, end);
        model_->channelPaging[group] = {handled, view_->GetMembersScrollPos()};
        RestartMemberTimer();
        return;
    }
    if (!group) return;
    auto& paging = model_->channelPaging[group];
    const int s = paging.first;
    const int l = group->GetMemberCount();
    if (s <= 0) return;
    if (added && s >= l - k) paging.first = s + std::min(k, kMemberPageSize);
    else if (!added && s > l) paging.first = l;
}
