// The directory's contact rows: how a row is filled, which buttons it
// offers, and the work on the rows in view (paging in, presence, records).
#include "contacts/CContactsDirectoryController.h"

#include <algorithm>

#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatPayloads.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "contacts/BuddyActionStates.h"
#include "contacts/CContactsBuddyItem.h"
#include "contacts/CContactsCategoryItem.h"
#include "contacts/CContactsDirectoryModel.h"
#include "contacts/CContactsDirectoryPanel.h"
#include "contacts/CLocalGroupBase.h"
#include "contacts/ContactsDirectorySupport.h"
#include "controls/CNewAvatarUI.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "list/CCustomizeHoverListUI.h"
#include "managers/CContactsUIManager.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using namespace contactsdir;

namespace {

using Text = CContactsDirectoryController::Text;
using TextList = CContactsDirectoryController::TextList;

const wchar_t* const kConferenceRoomAvatar = L"res='ICON_QUMO_ROOM.SVG' restype='QPIMGRES' halign='center' valign='center'";
const wchar_t* const kRoomSystemAvatar = L"res='ICON_ROOM_SYSTEM.SVG' restype='QPIMGRES' halign='center' valign='center'";

bool ListHasId(const TextList& ids, const Text& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

int DirectoryPresenceOf(IHostBuddy* buddy) {
    CChatUIManager* chat = GetChatUIManagerImpl();
    CIMPresenceUIManager* presence = chat ? chat->GetPresenceManager() : nullptr;
    return presence ? presence->GetBuddyPresence(buddy) : -1;
}

}  // namespace

bool CContactsDirectoryController::IsOrdinaryBuddyId(const Text& id) {
    IHostMessenger* messenger = GetHostMessenger();
    if (!messenger) return false;
    std::set<Text> pending;
    messenger->GetPendingContactJids(pending);
    if (pending.count(id)) return true;
    IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
    return buddy && !buddy->IsRoomSystem() && buddy->GetKind() != 8;
}

// ---- filling a row ----

void CContactsDirectoryController::SetRowRequestMode(CContactsBuddyItem* row, int kind) {
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* buddy = messenger && row ? messenger->FindBuddy(row->GetId(), 0, 0) : nullptr;
    if (!buddy) return;
    if (buddy->IsPending() && kind == kKindContacts) row->SetRequestMode(0);
    else row->SetRequestMode(kind == kKindRequests ? 1 : -1);
}

void CContactsDirectoryController::PrepareMemberRow(CContactsBuddyItem* row, const Text& jid, const Text& groupId,
                                                    int kind) {
    row->SetId(jid);
    row->SetGroupId(groupId);
    SetRowRequestMode(row, kind);
    FillBuddyRow(row);
    if (CNewAvatarUI* avatar = row->GetAvatar()) avatar->SetUserId(jid);
    UpdateSessionMark(row);
}

void CContactsDirectoryController::FillBuddyRow(CContactsBuddyItem* row) {
    IHostMessenger* messenger = GetHostMessenger();
    CChatSessionService* service = GetChatSessionService();
    const Text jid = row ? row->GetId() : Text();
    IHostBuddy* buddy = messenger && !jid.IsEmpty() ? messenger->FindBuddy(jid, 0, 0) : nullptr;
    if (!buddy || !service) return;
    if (row->GetRequestMode() == 0) {
        Text name = buddy->GetEmail();
        if (name.IsEmpty()) name = CChatUIManager::GetBuddyDisplayName(buddy);
        row->SetText(name);
        row->SetSecondText(Text());
    } else {
        Text name;
        FormatBuddyNameWithDetail(service, jid, name);
        row->SetText(name);
        row->SetSecondText(buddy->GetSecondLine());
    }
    const Text picture = buddy->GetPicturePath();
    const bool contact = CChatSessionService::IsMyContact(jid);
    CNewAvatarUI* avatar = row->GetAvatar();
    if (buddy->IsRoom() && picture.IsEmpty()) {
        row->SetAvatarImage(Text(), true);
        if (avatar) avatar->SetDisplayName(L"");
        row->SetAvatarText(kConferenceRoomAvatar);
    } else if (!buddy->IsRoomSystem() || !picture.IsEmpty()) {
        row->SetAvatarText(Text());
        row->SetAvatarImage(picture, contact);
    } else {
        row->SetAvatarImage(Text(), true);
        if (avatar) avatar->SetDisplayName(L"");
        row->SetAvatarText(kRoomSystemAvatar);
    }
    if (avatar) avatar->SetBkColor(GetColorForName(jid));
    row->SetPresence(DirectoryPresenceOf(buddy), contact);
    row->SetExternalVisible(service->IsExternalBuddy(jid) != 0);
    UpdateSessionMark(row);
}

void CContactsDirectoryController::UpdateSessionMark(CContactsBuddyItem* row) {
    DuiLib::CControlUI* bell = row ? row->GetAlertBell() : nullptr;
    if (!bell) return;
    // A hovered row shows its buttons where the bell stands.
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(row->GetId(), 0, 0) : nullptr;
    const bool alert = GetChatUIManagerImpl() && !row->IsHot() && buddy && buddy->HasAvailabilityAlert() != 0;
    bell->SetVisible(alert);
    row->Relayout();
}

// ---- buttons ----

void CContactsDirectoryController::UpdateRowActions(int index, bool active) {
    auto* row = view ? dynamic_cast<CContactsBuddyItem*>(view->GetRowAt(index)) : nullptr;
    if (!row || row->GetId().IsEmpty()) return;
    const Text id = row->GetId();
    const int mode = row->GetRequestMode();
    if (mode == 0 || mode == 1 || !active) {
        view->SetBuddyChatButton(index, false, true);
        view->SetBuddyMeetButton(index, false, true);
        view->SetBuddyPhoneButton(index, false, true);
        view->SetBuddySessionButton(index, false, true);
        view->SetBuddyMoreButton(index, false);
        return;
    }
    row->ShowActionButtons(true);
    bool visible = false;
    bool enabled = false;
    if (GetBuddyMeetActionState(visible, enabled, id)) {
        view->SetBuddyMeetButton(index, visible, enabled);
        UpdateMeetTooltip(index);
    }
    if (GetBuddyChatActionState(visible, enabled, id)) view->SetBuddyChatButton(index, visible, enabled);
    if (GetBuddyPhoneActionState(visible, enabled, id)) view->SetBuddyPhoneButton(index, visible, enabled);
    if (GetBuddyPhoneNumberActionState(visible, enabled, id)) view->SetBuddySessionButton(index, visible, enabled);
    CChatSessionService* service = GetChatSessionService();
    bool more = true;
    if (service) {
        const bool robotAllowed = !service->IsRobot(id) || CChatSessionService::IsInGroupType61(id) ||
                                  CChatSessionService::IsMyContact(id);
        more = !CChatSessionService::IsBuddyType1(id) && IsOrdinaryBuddyId(id) && robotAllowed &&
               CChatSessionService::IsBuddyRestricted(id);
    }
    view->SetBuddyMoreButton(index, more);
}

void CContactsDirectoryController::UpdateMeetTooltip(int index) {
    auto* row = dynamic_cast<CContactsBuddyItem*>(view->GetRowAt(index));
    DuiLib::CControlUI* meet = row ? row->GetMeetButton() : nullptr;
    if (!meet) return;
    meet->SetToolTip(GetMeetButtonTooltip(GetMeetWithVideo(index) != 0).c_str());
}

void CContactsDirectoryController::UpdateRequestButtons(int index, bool active) {
    auto* row = view ? dynamic_cast<CContactsBuddyItem*>(view->GetRowAt(index)) : nullptr;
    if (!row || row->GetId().IsEmpty()) return;
    switch (row->GetRequestMode()) {
    case 0: row->ShowRequestBar(active); break;
    case 1:
        row->ShowRequestButtons(active);
        row->ShowRequestBar(active);
        break;
    default:
        row->ShowRequestButtons(false);
        row->ShowRequestBar(false);
        break;
    }
}

// ---- rows in view ----

template <class F>
void CContactsDirectoryController::ForEachVisibleBuddyRow(F&& f) {
    if (!view) return;
    int first = -1;
    int last = -1;
    view->GetVisibleItemsRange(first, last);
    if (first < 0 || last < 0) return;
    for (int i = first; i <= last; ++i) {
        if (auto* row = dynamic_cast<CContactsBuddyItem*>(view->GetRowAt(i))) f(i, row);
    }
}

void CContactsDirectoryController::RefillVisibleRows(const TextList& ids) {
    ForEachVisibleBuddyRow([&](int, CContactsBuddyItem* row) {
        if (ListHasId(ids, row->GetId())) FillBuddyRow(row);
    });
}

void CContactsDirectoryController::RefreshVisibleRows() {
    ForEachVisibleBuddyRow([&](int, CContactsBuddyItem* row) { FillBuddyRow(row); });
}

void CContactsDirectoryController::UpdateVisiblePresence(const TextList& ids) {
    IPTUIContactsManager* contacts = GetContactsUIManager();
    IHostMessenger* messenger = GetHostMessenger();
    if (!contacts || !messenger) return;
    ForEachVisibleBuddyRow([&](int, CContactsBuddyItem* row) {
        const Text id = row->GetId();
        if (!ListHasId(ids, id) || contacts->IsRoomSystemLike(id)) return;
        if (IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0)) row->SetPresence(DirectoryPresenceOf(buddy), CChatSessionService::IsMyContact(id));
    });
}

void CContactsDirectoryController::UpdateAllVisiblePresence() {
    IHostMessenger* messenger = GetHostMessenger();
    if (!messenger) return;
    ForEachVisibleBuddyRow([&](int, CContactsBuddyItem* row) {
        const Text id = row->GetId();
        if (IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0)) row->SetPresence(DirectoryPresenceOf(buddy), CChatSessionService::IsMyContact(id));
    });
}

void CContactsDirectoryController::UpdateVisibleSessionMarks(const std::set<Text>* ids) {
    ForEachVisibleBuddyRow([&](int, CContactsBuddyItem* row) {
        if (!ids || ids->count(row->GetId())) UpdateSessionMark(row);
    });
}

void CContactsDirectoryController::RequestVisibleBuddyInfo() {
    IHostMessenger* messenger = GetHostMessenger();
    if (!messenger || !messenger->IsLargeDirectory()) return;
    TextList ids;
    ForEachVisibleBuddyRow([&](int, CContactsBuddyItem* row) {
        if (!row->GetId().IsEmpty()) ids.push_back(row->GetId());
    });
    if (!ids.empty()) messenger->RefreshBuddies(ids);
}

void CContactsDirectoryController::LoadMoreVisible() {
    if (!view || !model) return;
    int first = -1;
    int last = -1;
    view->GetVisibleItemsRange(first, last);
    if (first < 0 || last < 0) return;
    // Appending moves the rows after it: walk from the end.
    for (int i = last; i >= first; --i) {
        auto* row = dynamic_cast<CContactsBuddyItem*>(view->GetRowAt(i));
        if (!row) continue;
        CContactsItemBase* next = view->GetRowAt(i + 1);
        const bool endsSection =
            !next || next->GetKind() == kContactsItemCategory || next->GetKind() == kContactsItemGroupsCategory;
        if (!endsSection) continue;
        IHostBuddyGroup* group = FindGroupById(row->GetGroupId());
        ContactsSectionState* state = group ? model->GetSectionState(row->GetGroupId()) : nullptr;
        if (!state || state->shown >= static_cast<unsigned>(group->GetMemberCount())) continue;
        auto* category = dynamic_cast<CContactsCategoryItem*>(view->FindItemById(row->GetGroupId()));
        ExpandSection(group, category ? category->GetCategoryKind() : group->GetType(), i + 1, true);
    }
}

void CContactsDirectoryController::SubscribeVisiblePresence() {
    IHostMessenger* messenger = GetHostMessenger();
    IPTUIContactsManager* contacts = GetContactsUIManager();
    if (!messenger || !contacts || !model || !view) return;
    TextList ids;
    if (CStarredGroup* starred = model->GetStarredGroup(0)) {
        const size_t count = std::min(static_cast<size_t>(starred->GetMemberCount()), kStarredSubscriptions);
        for (size_t i = 0; i < count; ++i) ids.push_back(starred->GetMemberAt(static_cast<int>(i)));
    }
    ForEachVisibleBuddyRow([&](int, CContactsBuddyItem* row) {
        if (!contacts->IsRoomSystemLike(row->GetId())) ids.push_back(row->GetId());
    });
    Text selected;
    if (view->GetBuddyIdAt(view->GetCurSel(), selected) && !contacts->IsRoomSystemLike(selected)) {
        ids.push_back(selected);
    }
    if (ids == model->GetLastSubscription()) return;
    model->SetLastSubscription(ids);
    SendRecord<NotifyCode::SubscribePresence>(ids, 1);
    messenger->SubscribePresence(ids, 0);
}

// ---- the request section ----

void CContactsDirectoryController::SetRequestBadge(CContactsCategoryItem* row, int count) {
    if (!row) return;
    row->SetUnread(RequestBadgeText(count), count > 0);
}

void CContactsDirectoryController::ClearRequestBadge(int index) {
    CContactsCategoryItem* row = nullptr;
    if (view && index >= 0) row = dynamic_cast<CContactsCategoryItem*>(view->GetRowAt(index));
    else if (view) row = dynamic_cast<CContactsCategoryItem*>(view->FindItemById(kRequestGroupId));
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (chat && chat->ClearPendingChatNotice() && row) row->SetUnread(Text(), false);
}

void CContactsDirectoryController::ReloadRequests() {
    if (model) model->GetRequestGroup(1);
    PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<TextList, bool>(
                                               this, &CContactsDirectoryController::UpdateGroups,
                                               TextList{kRequestGroupId}, false));
}
