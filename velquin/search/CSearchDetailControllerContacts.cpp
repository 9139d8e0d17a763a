// The search view's contacts tab: the people, groups and channels that
// match the keyword (or every contact without one), from the search
// manager and the company directory, made into rows 40 at a time as the
// user scrolls and sorted into people, groups and those an information
// barrier hides; rows follow buddy, group and presence changes and offer
// chat, meeting and phone actions.
#include <algorithm>
#include <new>

#include "chat/services/CChatSessionService.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/IPTUIIMPresenceManager.h"
#include "chat/services/ISessionService.h"
#include "contacts/BuddyActionStates.h"
#include "controls/CNewAvatarUI.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "list/CListUIEx.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIContactsManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "managers/IPTUISearchManager.h"
#include "menus/CSessionMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "search/CSearchContactsItem.h"
#include "search/CSearchDetailController.h"

#include "controls/ControlUtils.h"
#include "search/CSearchDetailPanel.h"
#include "search/SearchGroupMembers.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = CSearchDetailController::Text;
using IdList = CSearchDetailController::IdList;

constexpr int kContactBatch = 40;
constexpr int kOwnSuffix = 11020;
// Keywords longer than this also search the company directory.
constexpr int kDirectoryMinLength = 2;
constexpr int kRoomSystemCallKind = 3;
constexpr int kContactTipLoading = 1;
constexpr int kGroupUnavailablePresence = 7;
constexpr int kUnknownPresence = -1;
constexpr wchar_t kRoomDeviceAvatar[] = L"res='ICON_QUMO_ROOM.SVG' restype='QPIMGRES' halign='center' valign='center'";
constexpr wchar_t kRoomSystemAvatar[] =
    L"res='ICON_ROOM_SYSTEM.SVG' restype='QPIMGRES' halign='center' valign='center'";

ISessionService* ContactSessions() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetSessionService() : nullptr;
}

bool SameContactId(const Text& a, const Text& b) { return CSearchDetailController::IsCurrentRequest(b, a); }

// A device contact (a meeting room's own account) has no presence of its
// own.
bool IsDeviceContact(const Text& id) {
    IPTUIContactsManager* contacts = GetContactsUIManager();
    return contacts && contacts->IsRoomSystemLike(id);
}

Text BuddyDisplayName(IHostBuddy* buddy) {
    Text name = buddy->GetDisplayName();
    if (name.IsEmpty()) name = buddy->GetSecondName();
    if (name.IsEmpty()) name = buddy->GetAltName();
    return name;
}

// The line under a contact's name: title and company as the directory
// knows them.
Text ContactDetail(IHostBuddy* buddy) {
    Text detail = buddy->GetSecondLine();
    if (detail.IsEmpty()) detail = buddy->GetTitle();
    return detail;
}

int BuddyPresence(IHostBuddy* buddy) {
    IPTUIIMPresenceManager* presence = GetChatSubManager1();
    return presence && buddy ? presence->GetPresenceState(buddy) : kUnknownPresence;
}

}  // namespace

// ---- Searching --------------------------------------------------------------------------

void CSearchDetailController::StartContactSearch() {
    ClearContactResults();
    const Text keyword = GetKeyword();
    if (keyword.IsEmpty()) {
        BuildContactList();
        return;
    }
    IPTUISearchManager* search = GetSearchUIManager();
    if (!search) return;
    search->StartDirectorySearch(contactRequestId_, keyword, 1, 1);
    UpdateResultStatus(kSearchTabContacts, true, false, true);
}

void CSearchDetailController::OnLocalContactSearchDone(const Text& requestId) {
    // The search manager answers under this id when it sent no request.
    if (contactRequestId_ == kDefaultLocalRequest) {
        contactRequestId_ = Text();
        BuildContactList();
        return;
    }
    if (!IsCurrentRequest(contactRequestId_, requestId)) return;
    BuildContactList();
}

void CSearchDetailController::BuildContactList() {
    KillTimerOf(contactTimer_);
    if (view_) view_->HideTip(kSearchTabContacts);
    pendingContactIds_.clear();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IPTUISearchManager* search = GetSearchUIManager();
    if (!view_ || !messenger || !search) return;
    directoryResultsAdded_ = 0;
    ClearContactResults();
    const Text keyword = GetKeyword();
    IdList ids;
    if (!keyword.IsEmpty()) {
        // The directory's answer (107) adds to the list later.
        if (keyword.GetLength() > kDirectoryMinLength && messenger->StartServerSearch(keyword) == 0)
            directoryResultsAdded_ = 1;
        search->AppendCachedResults(contactRequestId_, keyword, ids, 0, -1);
    } else {
        search->CollectContacts(0, ids);
    }
    shownContactIds_.insert(ids.begin(), ids.end());
    restrictedIds_.clear();
    personIds_.clear();
    groupIds_.clear();
    pendingContactIds_ = std::move(ids);
    AddContactBatch(kContactBatch);
    UpdateResultStatus(kSearchTabContacts, directoryResultsAdded_ != 0, false, false);
    SetTimerOn(contactTimer_, kContactBatchMs, this);
    view_->ShowTip(kSearchTabContacts, kContactTipLoading);
}

void CSearchDetailController::AddContactBatch(int limit) {
    ISessionService* sessions = ContactSessions();
    if (!view_ || pendingContactIds_.empty() || !sessions) return;
    const Text ownId = OwnId();
    const Text keyword = GetKeyword();
    view_->HideTip(kSearchTabContacts);
    const size_t take = std::min(pendingContactIds_.size(), static_cast<size_t>(std::max(limit, 0)));
    for (size_t i = 0; i < take; ++i) {
        const Text& id = pendingContactIds_[i];
        if (id.IsEmpty()) continue;
        if (IHostGroup* group = sessions->GetGroupById(id)) {
            AddGroupRow(group, keyword);
            groupIds_.push_back(id);
        } else if (IHostBuddy* buddy = sessions->GetBuddyByJid(id)) {
            // Hidden by an information barrier: counted apart, not shown.
            if (buddy->IsBarrierBlocked()) {
                restrictedIds_.push_back(id);
            } else {
                AddPersonRow(buddy, keyword, ownId);
                personIds_.push_back(id);
            }
        }
    }
    pendingContactIds_.erase(pendingContactIds_.begin(), pendingContactIds_.begin() + static_cast<ptrdiff_t>(take));
    UpdateResultStatus(kSearchTabContacts, directoryResultsAdded_ != 0, false, true);
    SetTimerOn(contactTimer_, kContactBatchMs, this);
    view_->ShowTip(kSearchTabContacts, kContactTipLoading);
}

void CSearchDetailController::OnContactBatchTimer() {
    KillTimerOf(contactTimer_);
    if (!view_) return;
    view_->HideTip(kSearchTabContacts);
    AddNextContactBatch();
}

void CSearchDetailController::AddNextContactBatch() {
    if (!view_ || pendingContactIds_.empty()) return;
    if (view_->GetResultRowCount(kSearchTabContacts) == 0 || view_->IsLastRowVisible(kSearchTabContacts))
        AddContactBatch(kContactBatch);
}

// ---- Rows -----------------------------------------------------------------------------------

void CSearchDetailController::ApplyPersonLook(CSearchContactsItem* row, IHostBuddy* buddy, const Text& ownId,
                                              bool fetchUnnamed) {
    const Text id = buddy->GetJid();
    ISessionService* sessions = ContactSessions();
    Text name;
    if (sessions) FormatBuddyNameWithDetail(sessions, id, name);
    const bool nameKnown = !name.IsEmpty();
    if (!nameKnown) name = BuddyDisplayName(buddy);
    if (SameContactId(id, ownId)) name += LoadResString(kOwnSuffix);
    row->SetSearchItemId(id);
    row->SetContactName(name);
    row->SetAvatarName(name);
    row->SetExternal(sessions ? sessions->IsExternalBuddy(id) : 0);
    const Text picture = buddy->GetPicturePath();
    if (picture.IsEmpty() && buddy->IsRoomDevice()) {
        row->SetAvatarImage(Text());
        if (CNewAvatarUI* avatar = row->GetAvatar()) avatar->SetText(kRoomDeviceAvatar);
    } else if (picture.IsEmpty() && buddy->IsRoomSystem()) {
        row->SetAvatarImage(Text());
        if (CNewAvatarUI* avatar = row->GetAvatar()) avatar->SetText(kRoomSystemAvatar);
    } else {
        if (CNewAvatarUI* avatar = row->GetAvatar()) avatar->SetText(L"");
        row->SetAvatarImage(picture);
    }
    const Text detail = ContactDetail(buddy);
    row->SetDetailText(detail);
    row->ShowDetail(!detail.IsEmpty());
    if (!nameKnown && fetchUnnamed) {
        if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI())
            messenger->RequestBuddyInfo(1, std::vector<Text>{id});
    }
}

void CSearchDetailController::AddPersonRow(IHostBuddy* buddy, const Text& keyword, const Text& ownId) {
    const bool own = SameContactId(buddy->GetJid(), ownId);
    CSearchContactsItem* row = view_->AddContactItem(own ? CSearchContactsItem::kSelf : CSearchContactsItem::kPerson,
                                                     this);
    if (!row) return;
    ApplyPersonLook(row, buddy, ownId, true);
    row->SetPresence(BuddyPresence(buddy));
    row->SetHighlightKeyword(keyword);
    row->NeedUpdate();
}

void CSearchDetailController::AddGroupRow(IHostGroup* group, const Text& keyword) {
    const Text id = group->GetId();
    CSearchContactsItem* row =
        view_->AddContactItem(group->IsChannel() ? CSearchContactsItem::kChannel : CSearchContactsItem::kGroup, this);
    if (!row) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    row->SetSearchItemId(id);
    const Text name = group->GetName();
    row->SetContactName(name);
    row->SetAvatarName(name);
    // Groups and channels show the group icon.
    row->SetAvatarImage(Text());
    const bool unavailable = messenger && !messenger->IsGroupUsable(id);
    row->SetPresence(unavailable ? kGroupUnavailablePresence : kUnknownPresence);
    row->SetHighlightKeyword(keyword);
    // A group without its members yet: the host reads them.
    if (group->GetMemberCount() == 0) RequestSearchGroupMembers(id);
    row->NeedUpdate();
}

// ---- Directory answers -------------------------------------------------------------------

void CSearchDetailController::CollectDirectoryIds(const Text& keyword, IdList& out) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostServerSearchResult* result = messenger ? messenger->GetServerSearchResult() : nullptr;
    if (!result || !SameContactId(Text(result->GetKeyword()), keyword)) return;
    for (int i = 0; i < result->GetCount(); ++i) {
        IHostBuddy* buddy = result->GetEntryAt(i);
        const Text id = buddy ? Text(buddy->GetJid()) : Text();
        if (!id.IsEmpty()) out.push_back(id);
    }
}

bool CSearchDetailController::AddDirectoryResults(const Text& keyword) {
    directoryResultsAdded_ = 0;
    IdList found;
    CollectDirectoryIds(keyword, found);
    const Text ownId = OwnId();
    bool added = false;
    // An id shown already counts only when the chat manager asks for a
    // refresh of the host's rows, which it does not offer yet.
    for (const Text& id : found) {
        if (SameContactId(id, ownId)) continue;
        if (shownContactIds_.insert(id).second) added = true;
    }
    if (!added) return false;
    const Text selected = view_->GetSelectedContactId();
    const int shownBefore = view_->GetResultRowCount(kSearchTabContacts) - (view_->IsTipShown(kSearchTabContacts) ? 1 : 0);
    view_->HideTip(kSearchTabContacts);
    view_->ClearResultList(kSearchTabContacts);
    const IdList all(shownContactIds_.begin(), shownContactIds_.end());
    IdList ordered;
    IHVSearchService* search = GetHostSearchService();
    if (!search || !search->SortContactIds(all, ordered)) ordered = all;
    pendingContactIds_ = std::move(ordered);
    restrictedIds_.clear();
    personIds_.clear();
    groupIds_.clear();
    AddContactBatch(std::max(shownBefore, kContactBatch));
    view_->SelectContactById(selected);
    return true;
}

void CSearchDetailController::OnDirectoryResult(int32_t code, const SessionNoticeRecord* record) {
    if (!view_ || !record) return;
    const Text& keyword = record->third;
    // The filters' own lookups first.
    if (OnFilterDirectoryResult(code, keyword)) return;
    if (!SameContactId(keyword, GetKeyword())) return;
    if (code != 0) {
        directoryResultsAdded_ = 0;
        const int rows = view_->GetResultRowCount(kSearchTabContacts) - (view_->IsTipShown(kSearchTabContacts) ? 1 : 0);
        if (rows <= 0) UpdateResultStatus(kSearchTabContacts, false, true, false);
        return;
    }
    const bool added = AddDirectoryResults(keyword);
    UpdateResultStatus(kSearchTabContacts, false, false, false);
    SetTimerOn(contactTimer_, kContactBatchMs, this);
    view_->ShowTip(kSearchTabContacts, kContactTipLoading);
    if (added) SetTimerOn(presenceTimer_, kPresenceMs, this);
}

// ---- Changes ---------------------------------------------------------------------------------

void CSearchDetailController::OnBuddyInfoChanged(const Text& id) {
    ISessionService* sessions = ContactSessions();
    CSearchContactsItem* row = view_ ? view_->FindContactItemById(id) : nullptr;
    IHostBuddy* buddy = row && sessions ? sessions->GetBuddyByJid(id) : nullptr;
    if (!buddy) return;
    // The fetch's own answer is what brought this here: asking again for a
    // buddy the host gives no name would never end.
    ApplyPersonLook(row, buddy, OwnId(), false);
    row->NeedUpdate();
}

void CSearchDetailController::RemoveContactRow(const Text& id) {
    if (!view_ || id.IsEmpty()) return;
    const int index = view_->IndexOfContactItem(id);
    if (index < 0) return;
    view_->RemoveResultRowAt(kSearchTabContacts, index);
    shownContactIds_.erase(id);
    UpdateResultStatus(kSearchTabContacts, false, false, true);
}

void CSearchDetailController::OnGroupChanged(const Text& id) {
    ISessionService* sessions = ContactSessions();
    if (!view_ || !view_->IsVisible() || !sessions) return;
    IHostGroup* group = sessions->GetGroupById(id);
    CSearchContactsItem* row = group ? view_->FindContactItemById(id) : nullptr;
    if (!row) return;
    const Text name = group->GetName();
    row->SetContactName(name);
    row->SetAvatarName(name);
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    row->SetPresence(messenger && !messenger->IsGroupUsable(id) ? kGroupUnavailablePresence : kUnknownPresence);
    row->NeedUpdate();
}

void CSearchDetailController::OnPresenceChanged(const IdList& ids) {
    ISessionService* sessions = ContactSessions();
    if (!view_ || !sessions) return;
    for (CSearchContactsItem* row : view_->GetVisibleContactItems()) {
        const Text id = row->GetSearchItemId();
        if (std::find(ids.begin(), ids.end(), id) == ids.end() || IsDeviceContact(id)) continue;
        if (IHostBuddy* buddy = sessions->GetBuddyByJid(id)) row->SetPresence(BuddyPresence(buddy));
    }
}

void CSearchDetailController::RefreshVisibleContactsPresence() {
    if (!view_ || currentTab_ != kSearchTabContacts) return;
    ISessionService* sessions = ContactSessions();
    CVisibleRowsPresence::TextList keys;
    for (CSearchContactsItem* row : view_->GetVisibleContactItems()) {
        const Text id = row->GetSearchItemId();
        IHostBuddy* buddy = sessions ? sessions->GetBuddyByJid(id) : nullptr;
        if (buddy) row->SetPresence(BuddyPresence(buddy));
        if (buddy && !IsDeviceContact(id)) keys.push_back(id);
    }
    presence_.Update(keys);
}

// ---- What the contact rows ask ------------------------------------------------------------

void CSearchDetailController::UpdateContactActions(const Text& id, int index, bool shown) {
    ISessionService* sessions = ContactSessions();
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    CSearchContactsItem* row = view_ ? view_->GetContactItemAt(index) : nullptr;
    if (!row || !sessions || !messenger) return;
    IHostBuddy* buddy = sessions->GetBuddyByJid(id);
    IHostGroup* group = buddy ? nullptr : sessions->GetGroupById(id);
    if (!buddy && !group) return;
    if (SameContactId(id, OwnId())) return;
    const bool video = CanVideoCallContact(id);
    if (!shown) {
        row->SetMeetAction(video, false, true);
        row->SetChatAction(false, true);
        row->SetPhoneAction(false, true);
        row->SetMoreAction(false);
        return;
    }
    bool visible = false;
    bool enabled = false;
    if (buddy) {
        const bool typeOne = CChatSessionService::IsBuddyType1(buddy);
        const bool blocked = sessions->IsBuddyBlocked(id);
        if (GetBuddyMeetActionState(visible, enabled, id)) {
            if (typeOne || blocked) visible = enabled = false;
            row->SetMeetAction(video, visible, enabled);
        }
        if (GetBuddyChatActionState(visible, enabled, id)) row->SetChatAction(visible, enabled);
        if (GetBuddyPhoneActionState(visible, enabled, id)) row->SetPhoneAction(visible, enabled);
        row->SetMoreAction(!typeOne && !IsDeviceContact(id) && CChatSessionService::IsBuddyRestricted(id));
        return;
    }
    if (GetChannelMeetActionState(visible, enabled)) row->SetMeetAction(video, visible, enabled);
    if (GetChatModeActionState(visible, enabled)) row->SetChatAction(visible, enabled);
    row->SetPhoneAction(false, true);
    row->SetMoreAction(true);
}

void CSearchDetailController::ChatWithContact(const Text& id) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* buddy = messenger && !id.IsEmpty() ? messenger->FindBuddy(id, 0, 0) : nullptr;
    if (buddy && buddy->IsRoomSystem()) return;
    IPTUIChatManager* chat = GetChatUIManager();
    if (!chat || id.IsEmpty()) return;
    if (chat->OpenSession(id, 1) && view_) CloseView();
}

void CSearchDetailController::MeetWithContact(const Text& id) {
    IMeetingControlUIManager* meetings = GetMeetingControlUIManager();
    if (!meetings || id.IsEmpty()) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    if (buddy && buddy->IsRoomSystem()) meetings->CallRoomSystem(id, kRoomSystemCallKind, 0, 0);
    else meetings->StartMeetingWithContact(id, 1, CanVideoCallContact(id) ? 1 : 0, 0);
}

void CSearchDetailController::CallContactNumber(const Text& id) {
    if (IPTUIPhoneManager* phone = GetPhoneUIManager()) phone->CallContact(id);
    if (view_) CloseView();
}

void CSearchDetailController::ShowContactMenu(int index, const Text& id, int atRow) {
    ISessionService* sessions = ContactSessions();
    CSessionMenuHelper* helper = GetSessionMenuHelper();
    if (!view_ || !sessions || !helper || id.IsEmpty() || SameContactId(id, OwnId())) return;
    IHostBuddy* buddy = sessions->GetBuddyByJid(id);
    IHostGroup* group = buddy ? nullptr : sessions->GetGroupById(id);
    if (!buddy && !group) return;
    POINT point = {};
    if ((!atRow || !ContactRowCentre(index, point)) && !GetCursorScreenPoint(&point, view_)) ::GetCursorPos(&point);
    DuiLib::CScalable scale = ContextMenuScaleOf(view_->GetManager());
    if (buddy) helper->ShowSessionMenu(point, id, true, false, Text(), &scale);
    else helper->ShowSessionSubMenu(point, id, true, false, false, &scale);
}

bool CSearchDetailController::ContactRowCentre(int index, POINT& point) {
    CSearchContactsItem* row = view_ ? view_->GetContactItemAt(index) : nullptr;
    DuiLib::CPaintManagerUI* manager = row ? row->GetManager() : nullptr;
    if (!manager) return false;
    const RECT rect = row->GetPos();
    point = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    if (HWND window = manager->GetPaintWindow()) ::ClientToScreen(window, &point);
    const int scale = static_cast<int>(manager->GetScaleFactor());
    if (scale > 0) point = {::MulDiv(point.x, 100, scale), ::MulDiv(point.y, 100, scale)};
    return true;
}

void CSearchDetailController::OnMenuCommand(int id) { OnViewEvent(kViewEventCommand, id, 0, nullptr); }

bool CSearchDetailController::CanVideoCallContact(const Text& id) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* buddy = messenger && !id.IsEmpty() ? messenger->FindBuddy(id, 0, 0) : nullptr;
    if (buddy && buddy->IsRoomSystem()) return true;
    return GetMeetingStartOption(id) != 0;
}

// ---- Notifications ----------------------------------------------------------------------------

void CSearchDetailController::OnFilesAndContactsNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    switch (code) {
    case NotifyCode::FileShared:
        if (const auto* record = ReadRecord<NotifyCode::FileShared>(data, value)) OnFileTransferStatus(*record);
        break;
    case NotifyCode::SharedFileAnswer:
        if (const auto* record = ReadRecord<NotifyCode::SharedFileAnswer>(data, value))
            OnMoreServerFiles(static_cast<int32_t>(data), record->sharedFiles);
        break;
    case NotifyCode::ShareItemLookup: {
        const Text* first = ReadData<NotifyCode::ShareItemLookup>(data);
        const Text* second = ReadValue<NotifyCode::ShareItemLookup>(value);
        if (first) OnFileRemoved(*first, second ? *second : Text());
        break;
    }
    case NotifyCode::DirectoryResults:
        OnDirectoryResult(static_cast<int32_t>(data), ReadRecord<NotifyCode::DirectoryResults>(data, value));
        break;
    case NotifyCode::BuddyDetailsChanged:
        if (const auto* record = ReadRecord<NotifyCode::BuddyDetailsChanged>(data, value)) {
            if (view_) OnBuddyInfoChanged(record->first);
        }
        break;
    case NotifyCode::SessionRemoved:
        if (const auto* record = ReadRecord<NotifyCode::SessionRemoved>(data, value)) RemoveContactRow(record->first);
        break;
    case NotifyCode::GroupEnded:
    case NotifyCode::MovedFromGroup:
    case NotifyCode::GroupBanner: {
        const GroupActionRecord* record = code == NotifyCode::GroupEnded
                                              ? ReadRecord<NotifyCode::GroupEnded>(data, value)
                                              : code == NotifyCode::MovedFromGroup
                                                    ? ReadRecord<NotifyCode::MovedFromGroup>(data, value)
                                                    : ReadRecord<NotifyCode::GroupBanner>(data, value);
        if (record) RemoveContactRow(record->first);
        break;
    }
    case NotifyCode::GroupMembersRemoved:
        // Only when the user was among those removed.
        if (const auto* record = ReadRecord<NotifyCode::GroupMembersRemoved>(data, value)) {
            const Text& me = OwnId();
            const bool mine = std::any_of(record->members.begin(), record->members.end(),
                                          [&me](const MemberEntry& member) { return SameContactId(member.id, me); });
            if (mine) RemoveContactRow(record->first);
        }
        break;
    case NotifyCode::GroupInfoArrived:
        if (const auto* record = ReadRecord<NotifyCode::GroupInfoArrived>(data, value)) OnGroupChanged(record->first);
        break;
    case NotifyCode::GroupMembersRead:
        if (const Text* id = ReadRecord<NotifyCode::GroupMembersRead>(data, value)) OnGroupChanged(*id);
        break;
    case NotifyCode::BuddiesChanged:
        if (const auto* ids = ReadRecord<NotifyCode::BuddiesChanged>(data, value)) OnPresenceChanged(*ids);
        break;
    case NotifyCode::BuddyChanged:
        if (const Text* id = ReadRecord<NotifyCode::BuddyChanged>(data, value)) OnPresenceChanged(IdList{*id});
        break;
    case NotifyCode::StarredContactsChanged:
        if (view_) {
            const StringSetRecord* ids = ReadRecord<NotifyCode::StarredContactsChanged>(data, value);
            view_->RefreshContactAlertBells(value != 0, ids ? ids->items : std::set<Text>());
        }
        break;
    default: break;
    }
}
