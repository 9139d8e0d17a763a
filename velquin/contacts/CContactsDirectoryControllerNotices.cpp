// The directory controller's notifications: what each subscribed code
// changes in the list, contact requests and their toasts, group membership.
#include "contacts/CContactsDirectoryController.h"

#include <algorithm>

#include "chat/services/CChatDataManager.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/ContactRequestParty.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatPayloads.h"
#include "contacts/CContactsBuddyItem.h"
#include "contacts/CContactsCategoryItem.h"
#include "contacts/CContactsDirectoryModel.h"
#include "contacts/CContactsDirectoryPanel.h"
#include "contacts/CLocalGroupBase.h"
#include "contacts/ContactsDirectorySupport.h"
#include "contacts/ContactsHostQueries.h"
#include "contacts/ContactsPayloads.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "list/CCustomizeHoverListUI.h"
#include "mainframe/main/CMainFrameDataModel.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "notify/CNotificationSettingsHelper.h"
#include "notify/CToasterManager.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

using namespace contactsdir;

namespace {

using Text = CContactsDirectoryController::Text;
using TextList = CContactsDirectoryController::TextList;

constexpr NotifyCode kDirectoryCodes[] = {
    NotifyCode::SessionListReloaded,     NotifyCode::BuddyDetailsChanged,     NotifyCode::MessengerConnectionChanged,
    NotifyCode::ContactRequestsArrived,  NotifyCode::ContactRequestSent,      NotifyCode::BuddyChanged,
    NotifyCode::StarredContactsChanged,  NotifyCode::GroupsChanged,           NotifyCode::DirectoryChanged,
    NotifyCode::BuddyListForId,          NotifyCode::GroupChanged,            NotifyCode::ChatListReloadRequested,
    NotifyCode::MembersRemovedFromGroup, NotifyCode::SessionNotice,           NotifyCode::SessionRemoved,
    NotifyCode::BuddyInfoRefreshRequested, NotifyCode::BuddiesChanged,        NotifyCode::BuddyIdsChanged,
    NotifyCode::MyPresenceChanged,       NotifyCode::CollectVisibleContacts,  NotifyCode::SignedOut,
    NotifyCode::SessionStarChanged,      NotifyCode::StarredSessionsChanged,  NotifyCode::ContactRequestResult,
    NotifyCode::SessionsChanged,         NotifyCode::MainPageChanged,         NotifyCode::ContactRequestsHandled,
    NotifyCode::UnreadChanged,           NotifyCode::SessionMembersAnswer,    NotifyCode::GroupRequestsChanged,
    NotifyCode::BuddiesChangedSet,       NotifyCode::ContactRequestType,      NotifyCode::ContactsIntegrationChanged};

constexpr int kDirectoryReady = 0;
constexpr int kBuddyListReset = 1;
constexpr int kRequestToastKind = 5;
constexpr int kRequestResultToastKind = 8;
constexpr int kRequestToastText = 2762;
constexpr int kRequestAcceptedText = 2785;
constexpr int kRequestAnsweredText = 2786;
constexpr int kRequestAccepted = 1;
constexpr int kRequestDeclined = 2;
const wchar_t* const kSystemNotificationSession = L"special_session_system_notification";

TextList SortedIdList(const std::set<Text>& ids) { return TextList(ids.begin(), ids.end()); }

}  // namespace

void CContactsDirectoryController::RegisterNotifications() {
    for (NotifyCode code : kDirectoryCodes) CNotificationCenter::GetInstance().Subscribe(code, this);
}

void CContactsDirectoryController::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::SignedOut:
        if (view) view->ClearList();
        ShowDetailState(kDetailNothingSelected);
        if (model) model->Reset();
        break;
    case NotifyCode::UnreadChanged:
        if (model && value == 1) {
            auto* row = view ? dynamic_cast<CContactsCategoryItem*>(view->FindItemById(kRequestGroupId)) : nullptr;
            if (row) SetRequestBadge(row, GetUnreadRequestCount());
        }
        break;
    case NotifyCode::ContactRequestResult:
        if (const Text* id = ReadRecord<NotifyCode::ContactRequestResult>(data, value)) {
            ShowRequestResultToast(*id, static_cast<int>(data));
        }
        break;
    case NotifyCode::MessengerConnectionChanged:
        if (static_cast<int>(data) != kDirectoryReady) break;
        RefreshDirectory(true);
        CNotificationCenter::GetInstance().Send(NotifyCode::BuddyInfoRefreshRequested, 0, 0);
        break;
    case NotifyCode::SessionListReloaded:
        if (!view || !model) break;
        if (value == kBuddyListReset) {
            model->SetLoaded(0);
            model->SetSortCompany(1);
        }
        RefreshDirectory(true);
        break;
    case NotifyCode::BuddyDetailsChanged:
        if (const SessionNoticeRecord* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value)) {
            if (view && view->IsVisible()) RefillVisibleRows({record->first});
        }
        break;
    case NotifyCode::SessionNotice:
        if (const SessionNoticeRecord* record = ReadRecord<NotifyCode::SessionNotice>(data, value)) {
            const Text& groupId = record->second;
            if (view && view->FindItemById(groupId)) UpdateGroups({groupId}, true);
            else RefreshDirectory(true);
            CNotificationCenter::GetInstance().Post(NotifyCode::ContactRequestsHandled, 0, 0);
        }
        break;
    case NotifyCode::SessionRemoved:
        if (const SessionNoticeRecord* record = ReadRecord<NotifyCode::SessionRemoved>(data, value)) {
            PostMethodInvoke(GetMethodInvokeWnd(),
                             NewMethodInvoke(this, &CContactsDirectoryController::RefreshSystemSections));
            CNotificationCenter::GetInstance().Post(NotifyCode::ContactRequestsHandled, 0, 0);
            if (!record->first.IsEmpty()) PostRemoveFromCustomGroups({record->first});
        }
        break;
    case NotifyCode::ContactRequestsArrived:
        if (view) OnRequestsArrived();
        break;
    case NotifyCode::BuddiesChanged:
        // The rows in view of the listed contacts are brought up to date
        // (all of them when the host names none).
        if (view && view->GetList() && view->GetList()->IsVisible()) {
            if (const NotifyTextList* ids = ReadRecord<NotifyCode::BuddiesChanged>(data, value))
                UpdateVisiblePresence(*ids);
            else
                UpdateAllVisiblePresence();
        }
        break;
    case NotifyCode::BuddyChanged:
        if (const Text* id = ReadRecord<NotifyCode::BuddyChanged>(data, value)) UpdateVisiblePresence({*id});
        break;
    case NotifyCode::StarredContactsChanged: {
        const StringSetRecord* record = ReadRecord<NotifyCode::StarredContactsChanged>(data, value);
        if (value != 0 || !record) UpdateVisibleSessionMarks(nullptr);
        else UpdateVisibleSessionMarks(&record->items);
        break;
    }
    case NotifyCode::GroupsChanged:
        if (const TextList* ids = ReadRecord<NotifyCode::GroupsChanged>(data, value)) {
            if (!ids->empty()) UpdateGroups(*ids, true);
        }
        break;
    case NotifyCode::DirectoryChanged:
        if (data) RefreshDirectory(true);
        break;
    case NotifyCode::BuddyListForId:
        if (const TextList* ids = ReadValue<NotifyCode::BuddyListForId>(value)) OnGroupsChangedSet(*ids);
        break;
    case NotifyCode::GroupChanged:
        if (const Text* id = ReadRecord<NotifyCode::GroupChanged>(data, value)) UpdateGroups({*id}, true);
        break;
    case NotifyCode::ChatListReloadRequested:
    case NotifyCode::MembersRemovedFromGroup: {
        const Text* groupId = ReadData<NotifyCode::ChatListReloadRequested>(data);
        const TextList* ids = ReadValue<NotifyCode::ChatListReloadRequested>(value);
        if (!groupId) break;
        const TextList none;
        if (code == NotifyCode::ChatListReloadRequested) OnMembersAdded(*groupId, ids ? *ids : none);
        else OnMembersRemoved(*groupId, ids ? *ids : none);
        break;
    }
    case NotifyCode::BuddiesChangedSet:
        if (const NotifyTextSet* ids = ReadRecord<NotifyCode::BuddiesChangedSet>(data, value)) {
            if (!ids->empty()) RefillVisibleRows(SortedIdList(*ids));
        }
        break;
    case NotifyCode::BuddyInfoRefreshRequested:
        if (view) RequestVisibleBuddyInfo();
        break;
    case NotifyCode::SessionsChanged: {
        const TextList* ids = ReadRecord<NotifyCode::SessionsChanged>(data, value);
        if (ids) UpdateVisiblePresence(*ids);
        else UpdateAllVisiblePresence();
        break;
    }
    case NotifyCode::CollectVisibleContacts:
        if (TextList* shown = ReadRecordToFill<NotifyCode::CollectVisibleContacts>(data); shown && model) {
            TextList last = model->GetLastSubscription();
            for (const Text& id : last) {
                if (std::find(shown->begin(), shown->end(), id) == shown->end()) shown->push_back(id);
            }
            IHostMessenger* messenger = GetHostMessenger();
            if (!last.empty() && messenger) messenger->SubscribePresence(last, 0);
        }
        break;
    case NotifyCode::MainPageChanged:
        if (!view) break;
        if (static_cast<int>(data) == kContactsPageId) SetTimerOn(timerB, kVisibleRowsMs, this);
        if (view->GetList()) UpdateRowActions(view->GetList()->GetHoveredIndex(), true);
        break;
    case NotifyCode::SessionStarChanged:
        if (const Text* id = ReadRecord<NotifyCode::SessionStarChanged>(data, value)) OnStarChanged(*id);
        break;
    case NotifyCode::StarredSessionsChanged: UpdateGroups({kStarredGroupId}, true); break;
    case NotifyCode::ContactRequestsHandled: ReloadRequests(); break;
    case NotifyCode::ContactRequestType:
        if (!timerC) SetTimerOn(timerC, kStarredMs, this);
        break;
    case NotifyCode::SessionMembersAnswer:
        if (const auto* record = ReadRecord<NotifyCode::SessionMembersAnswer>(data, value)) {
            OnCustomGroupEvent(*record);
        }
        break;
    case NotifyCode::GroupRequestsChanged:
        if (const Text* requestId = ReadRecord<NotifyCode::GroupRequestsChanged>(data, value); requestId && model) {
            model->RememberRequest(*requestId, static_cast<int>(value));
        }
        break;
    case NotifyCode::ContactsIntegrationChanged: ReloadContactsIntegration(); break;
    default: break;
    }
}

// ---- requests ----

void CContactsDirectoryController::OnRequestsArrived() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (!chat) return;
    if (chat->IsChatUnavailable()) {
        IPTMainFrameDataModel* frame = GetDataModel2();
        const bool elsewhere = frame && frame->GetCurrentPage() != kContactsPageId;
        IHostBuddyGroup* requests = model ? model->GetRequestGroup(1) : nullptr;
        auto* row = requests ? dynamic_cast<CContactsCategoryItem*>(view->FindItemById(kRequestGroupId)) : nullptr;
        if (row) {
            if (HasMembers(requests)) SetRequestBadge(row, GetUnreadRequestCount());
            UpdateGroups({kRequestGroupId}, true);
        } else {
            RefreshDirectory(true);
        }
        if (!elsewhere) return;
    } else if (chat->IsCurrentSession(kSystemNotificationSession)) {
        return;
    }
    ShowRequestToast();
    CChatDataManager* sound = GetChatDataManager();
    if (sound && sound->GetAppValueB()) chat->PlayIncomingMessageSound();
}

void CContactsDirectoryController::ShowRequestToast() {
    IHostMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    const int count = messenger->GetContactRequestCount();
    IHostContactRequest* last = count > 0 ? messenger->GetContactRequestAt(count - 1) : nullptr;
    if (!last) return;
    Text id;
    IHostBuddy* buddy = FindRequestParty(messenger, last, &id);
    Text name = buddy ? CChatUIManager::GetBuddyDisplayName(buddy) : Text();
    if (name.IsEmpty()) name = last->GetFallbackName();
    if (name.IsEmpty()) messenger->FetchBuddyData(id, 1);
    ToastRequest toast;
    toast.key = id;
    toast.sessionId = id;
    toast.kind = kRequestToastKind;
    toast.text.Format(LoadResString(kRequestToastText).c_str(), name.c_str());
    ShowToaster(GetToasterList(), toast);
}

void CContactsDirectoryController::ShowRequestResultToast(const Text& id, int result) {
    if (model && GetUnreadRequestCount() == 0) ClearRequestBadge(-1);
    if (!GetChatUIManagerImpl()) return;
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    ToastRequest toast;
    toast.key = id;
    toast.sessionId = id;
    toast.kind = kRequestResultToastKind;
    if (buddy) {
        const Text name = CChatUIManager::GetBuddyDisplayName(buddy);
        const Text email = buddy->GetEmail();
        if (result == kRequestAccepted) toast.text.Format(LoadResString(kRequestAcceptedText).c_str(), name.c_str());
        else toast.text.Format(LoadResString(kRequestAnsweredText).c_str(), email.c_str());
        toast.name = L"Kovrano";
    } else if (result == kRequestDeclined) {
        toast.text.Format(LoadResString(kRequestAnsweredText).c_str(), id.c_str());
        toast.name = L"qumo";
    } else {
        return;
    }
    ShowToaster(GetToasterList(), toast);
}

// ---- group membership ----

void CContactsDirectoryController::OnMembersAdded(const Text& groupId, const TextList& ids) {
    if (groupId.IsEmpty()) return;
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddyGroup* group = messenger ? messenger->FindBuddyGroup(groupId) : nullptr;
    if (group && (group->GetType() == 1 || group->GetType() == 2)) {
        CCompanyGroup* company = model ? model->GetCompanyGroup(0) : nullptr;
        if (company && !ids.empty()) {
            company->InsertSorted(ids);
            UpdateGroups({kCompanyGroupId}, true);
        }
        return;
    }
    if (view && view->FindItemById(groupId)) UpdateGroups({groupId}, true);
    else RefreshDirectory(true);
}

void CContactsDirectoryController::OnMembersRemoved(const Text& groupId, const TextList& ids) {
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddyGroup* group = messenger && !groupId.IsEmpty() ? messenger->FindBuddyGroup(groupId) : nullptr;
    if (group && (group->GetType() == 1 || group->GetType() == 2)) {
        CCompanyGroup* company = model ? model->GetCompanyGroup(0) : nullptr;
        if (company && !ids.empty()) {
            company->RemoveIds(ids);
            UpdateGroups({kCompanyGroupId}, true);
        }
    } else {
        UpdateGroups({groupId}, true);
    }
    if (groupId.CompareNoCase(kStarredGroupId) != 0 && !ids.empty()) PostRemoveFromCustomGroups(ids);
}

void CContactsDirectoryController::OnStarChanged(const Text& id) {
    IHostMessenger* messenger = GetHostMessenger();
    CChatSessionService* service = GetChatSessionService();
    if (!model || !messenger || !service || !messenger->FindBuddy(id, 0, 0) || !model->GetStarredGroup(1)) return;
    if (service->IsSessionOptionEnabled(id)) OnMembersAdded(kStarredGroupId, {id});
    else OnMembersRemoved(kStarredGroupId, {id});
}

void CContactsDirectoryController::OnGroupsChangedSet(const TextList& groupIds) {
    TextList collected = groupIds;
    IHostBuddyGroup* requests = model ? model->GetRequestGroup(1) : nullptr;
    const bool requestInSet =
        std::any_of(groupIds.begin(), groupIds.end(), [](const Text& id) { return id.CompareNoCase(kRequestGroupId) == 0; });
    if (requests && !requestInSet) collected.push_back(kRequestGroupId);
    bool missingRow = false;
    for (const Text& id : groupIds) {
        if (!view || !view->FindItemById(id)) missingRow = true;
    }
    if (missingRow) RefreshDirectory(true);
    else UpdateGroups(collected, true);
    ReportNotificationSettingsSummary();
}

void CContactsDirectoryController::PostRemoveFromCustomGroups(const TextList& ids) {
    PostMethodInvoke(GetMethodInvokeWnd(),
                     NewMethodInvoke<TextList>(this, &CContactsDirectoryController::RemoveFromCustomGroups, ids));
}

// ---- deferred system sections ----

void CContactsDirectoryController::RefreshSystemSections() {
    IHostMessenger* messenger = GetHostMessenger();
    if (!messenger || !model) return;
    TextList ids;
    if (IsHostGroup50Enabled()) ids.push_back(GroupIdOf(messenger->GetBuddyGroupByType(kKindGroup50)));
    IHostBuddyGroup* apps = messenger->GetBuddyGroupByType(kKindApps);
    if (HasMembers(apps)) ids.push_back(GroupIdOf(apps));
    ids.push_back(kStarredGroupId);
    ids.push_back(GroupIdOf(messenger->GetDefaultBuddyGroup()));
    ids.push_back(kCompanyGroupId);
    ids.erase(std::remove_if(ids.begin(), ids.end(), [](const Text& id) { return id.IsEmpty(); }), ids.end());
    UpdateGroups(ids, true);
    ReportNotificationSettingsSummary();
}
