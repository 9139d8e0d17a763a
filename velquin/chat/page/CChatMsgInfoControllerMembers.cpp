// The members section of the info panel, the add-members row and the
// actions of member rows.
#include <algorithm>
#include <cwchar>
#include <new>
#include <set>
#include <utility>

#include "chat/conversation/info/CChatMsgInfoPanel.h"
#include "chat/services/ChatPayloads.h"
#include "chat/conversation/info/CChatMsgInfoRows.h"
#include "chat/page/CChatMsgInfoController.h"
#include "chat/page/CChatMsgInfoModel.h"
#include "chat/page/InfoMemberOrder.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "container/CHVWndContainer.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "menus/CSessionMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// The member rows' look in the info panel: 36 x 36 avatars, a second line,
// actions while hovered or selected.
constexpr int kInfoMemberRowStyle = 2;

// Who a group's admins are: the admin list exactly, the owner without case
// (as the session service's admin test matches them, so the order and each
// row's admin mark agree).
struct GroupAdmins {
    std::set<Text> admins;
    Text owner;  // lower case

    explicit GroupAdmins(IHostGroup& group) : owner(Text(group.GetOwnerJid()).MakeLower()) {
        std::vector<Text> list;
        group.GetAdmins(list);
        admins.insert(list.begin(), list.end());
    }
    bool IsAdmin(const Text& id) const { return admins.count(id) || Text(id).MakeLower() == owner; }
};

// What the order needs of a member now: its sort text (display name, else
// e-mail address, else id; lower case), whether the messenger knows it and
// whether it is an admin.
InfoMemberOrder::Member ReadMember(IHostMessenger* messenger, const GroupAdmins& admins, const Text& id) {
    InfoMemberOrder::Member member;
    member.id = id;
    member.admin = admins.IsAdmin(id);
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    member.known = buddy != nullptr;
    if (!buddy) return member;
    member.key = buddy->GetDisplayName();
    if (member.key.IsEmpty()) member.key = buddy->GetEmail();
    if (member.key.IsEmpty()) member.key = id;
    member.key.MakeLower();
    return member;
}

// The group's member ids as the host lists them (the order keeps an id
// listed twice once).
std::vector<Text> ReadMemberIds(IHostGroup& group) {
    std::vector<Text> ids;
    const int count = group.GetMemberCount();
    ids.reserve(count > 0 ? static_cast<size_t>(count) : 0);
    for (int i = 0; i < count; ++i) ids.push_back(group.GetMemberAt(i));
    return ids;
}

}  // namespace

bool CChatMsgInfoController::CompareMembersByName(const Text& a, const Text& b) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostGroup* group = messenger ? messenger->GetGroup(GetSessionId()) : nullptr;
    if (!group) return false;
    const GroupAdmins admins(*group);
    InfoMemberOrder::Member first = ReadMember(messenger, admins, a), second = ReadMember(messenger, admins, b);
    // By name alone: the admin split is the caller's.
    first.admin = second.admin = false;
    return InfoMemberOrder::Before(first, second);
}

const std::vector<CChatMsgInfoController::Text>& CChatMsgInfoController::GetSortedMemberIds() {
    static const std::vector<Text> kNone;
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CChatSessionService* service = GetChatSessionService();
    const Text session = GetSessionId();
    IHostGroup* group = messenger ? messenger->GetGroup(session) : nullptr;
    if (!group || !service || !model) return kNone;
    InfoMemberOrder& order = model->MemberOrder();
    const GroupAdmins admins(*group);
    const auto read = [&](const Text& id) { return ReadMember(messenger, admins, id); };
    if (!order.IsKeptFor(session)) {
        // Every member read once and sorted; later changes re-place single
        // members in the kept order.
        const std::vector<Text> ids = ReadMemberIds(*group);
        std::vector<InfoMemberOrder::Member> members;
        members.reserve(ids.size());
        for (const Text& id : ids)
            if (!id.IsEmpty()) members.push_back(read(id));
        order.Reset(session, std::move(members));
        return order.Ids();
    }
    const bool membershipChanged = order.IsMembershipChanged();
    // Members a group change named as joined or left are placed or taken
    // out; the whole list is checked only when the group's count then
    // disagrees (the change did not name everyone).
    const bool named = order.ApplyNamedMembers(read);
    for (const Text& id : order.TakeChanges())
        if (const InfoMemberOrder::Member* kept = order.Find(id)) order.Place(read(Text(kept->id)));
    const int listed = group->GetMemberCount();
    const bool countDisagrees = named && order.Ids().size() != static_cast<size_t>(listed > 0 ? listed : 0);
    // Members that came or went, and admin marks that changed; the others
    // keep their place.
    if (membershipChanged || countDisagrees)
        order.Reconcile(ReadMemberIds(*group),
                        [&](const InfoMemberOrder::Member& kept) { return kept.admin != admins.IsAdmin(kept.id); }, read);
    return order.Ids();
}

int CChatMsgInfoController::CountMembers() {
    return static_cast<int>(GetSortedMemberIds().size());
}

int CChatMsgInfoController::BuildMemberRows(int index) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CChatSessionService* service = GetChatSessionService();
    CChatUIManager* chat = GetChatUIManagerImpl();
    const Text session = GetSessionId();
    const std::vector<Text>& ids = GetSortedMemberIds();
    const size_t total = ids.size();
    const bool iAmAdmin = service && service->CanManageGroup(session);
    CIMPresenceUIManager* presence = chat ? chat->presenceManager : nullptr;
    std::vector<Text> shown;
    for (const Text& id : ids) {
        if (static_cast<int>(shown.size()) >= kMemberRowLimit) break;
        IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
        if (!buddy || !chat) continue;
        auto* row = new (std::nothrow) CChatMsgInfoGroupMemberItem(paintManager, this);
        if (!row) break;
        row->SetSinks(this, this);
        row->memberId = id;
        row->SetOwnFlag(true);
        row->style = kInfoMemberRowStyle;
        row->isSelf = IsMyself(id);
        row->mayManage = iAmAdmin;
        row->mark = CChatSessionService::IsBuddyType1(buddy);
        row->ApplyStyle();
        const Text name = CChatUIManager::GetBuddyDisplayName(buddy);
        row->SetDisplayName(name);
        row->SetSecondLine(buddy->GetSecondText());
        row->SetAvatar(buddy->GetPicturePath(), GetColorForName(id), name);
        row->SetPresence(presence ? presence->GetPresenceState(buddy) : -1);
        row->SetActionEnabled(true);
        row->SetHighlighted(false);
        row->SetAdminTag(service && service->IsGroupAdminJid(id, session), false);
        row->ApplyMarkVisibility();
        if (!InsertRow(row, kInfoMembers, kInfoRowMember, index)) continue;
        ++index;
        shown.push_back(id);
    }
    PublishMemberIds(shown);
    if (total > static_cast<size_t>(kMemberRowLimit)) index = AddViewAllRow(kInfoMembers, index);
    if (view) view->SetMembersSectionHighlight(view->GetMembersSectionHighlight());
    return AddBottomLine(kInfoMembers, index);
}

void CChatMsgInfoController::PublishMemberIds(const std::vector<Text>& ids) {
    if (!model) return;
    std::set<Text> previous;
    for (const Text& id : model->GetMemberIds()) previous.insert(Text(id).MakeLower());
    int changed = 0;
    for (const Text& id : ids)
        if (!previous.count(Text(id).MakeLower())) changed = 1;
    model->SetMemberIds(ids);
    std::vector<Text> list = ids;
    SendRecord<NotifyCode::SubscribePresence>(list, changed);
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (messenger && !ids.empty()) messenger->SubscribePresence(ids, 0);
}

int CChatMsgInfoController::AddAddMembersRow() {
    CChatSessionService* service = GetChatSessionService();
    auto* row = view ? new (std::nothrow) CChatMsgInfoGroupMemberItem(paintManager, this) : nullptr;
    if (!row) return 0;
    const Text session = GetSessionId();
    row->memberId = session;
    row->SetSinks(this, this);
    row->SetOwnFlag(true);
    row->style = kInfoMemberRowStyle;
    row->mayManage = service && service->CanManageGroup(session);
    row->SetSection(kInfoConversationHead);
    row->ApplyStyle();
    row->SetDisplayName(LoadResString(6034) + Text(L"..."));
    row->SetActionEnabled(false);
    // A highlighted row hides its avatar.
    row->SetHighlighted(true);
    row->SetAdminTag(false, false);
    row->ApplyMarkVisibility();
    return InsertRow(row, kInfoConversationHead, kInfoRowHeader, 0) ? 1 : 0;
}

bool CChatMsgInfoController::IsAddMembersRowShown() const {
    CChatMsgInfoItemBase* first = view ? view->GetItemAt(0) : nullptr;
    return first && first->GetSection() == kInfoConversationHead;
}

// Member actions.

void CChatMsgInfoController::OnMemberItemClicked(const Text& id) {
    if (IsSession(id)) {
        if (paintManager)
            CHVWndContainer::GetInstance().ShowChannelMembersActionWindow(GetPaintWindow(), GetSessionId(), 3);
        return;
    }
    if (!IsMyself(id)) OnChatClicked(id);
}

void CChatMsgInfoController::OnChatClicked(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    if (service && service->IsKnownBuddy(id) && !service->IsBuddyInContacts(id)) return;
    if (IPTUIChatManager* chat = GetChatUIManager()) chat->OpenSession(id, 1);
}

void CChatMsgInfoController::OnMeetClicked(const Text& id) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IMeetingControlUIManager* meetings = GetMeetingControlUIManager();
    CMeetingOptionDataModel* options = GetDataModel3();
    if (!view || !messenger || !meetings || !options) return;
    messenger->FetchBuddyData(id, 0);
    meetings->MeetWithSession(id, 1, options->GetStartWithVideo());
}

void CChatMsgInfoController::OnPhoneClicked(const Text& id) {
    if (IPTUIPhoneManager* phone = GetPhoneUIManager()) phone->CallContact(id);
}

void CChatMsgInfoController::OnAddContactClicked(const Text& id) {
    if (CChatSessionService* service = GetChatSessionService()) service->AddContactFromSession(id);
}

bool CChatMsgInfoController::IsContextMenuShowing() { return GetSessionMenuHelper()->GetMainMenu()->IsVisible(); }

void CChatMsgInfoController::OnMoreClicked(const Text& id, POINT position) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CChatSessionService* service = GetChatSessionService();
    if (!view || !messenger || !service || !messenger->FindBuddy(id, 0, 0)) return;
    IHostBuddy* me = messenger->GetMyself();
    if (me && id.CompareNoCase(me->GetJid()) == 0) return;
    view->SetMenuTargetId(id);
    const Text session = GetSessionId();
    DuiLib::CScalable scale = ContextMenuScaleOf(view->GetManager());
    GetSessionMenuHelper()->ShowSessionMenu(position, id, false, service->CanManageGroup(session), session, &scale);
}

void CChatMsgInfoController::OnMenuCommand(int command) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IMeetingControlUIManager* meetings = GetMeetingControlUIManager();
    if (!service || !view || !messenger || !meetings) return;
    const Text id = view->GetMenuTargetId();
    switch (command) {
    case 1:
    case 4:
    case 2:
        messenger->FetchBuddyData(id, 0);
        meetings->MeetWithSession(id, 1, command != 2);
        break;
    case 3: service->ReturnToMeeting(); break;
    case 5: service->ReservedSlot150(id); break;
    case 6: service->RemoveSessionMember(GetSessionId(), id); break;
    default: break;
    }
}

// Keeping member rows current.

void CChatMsgInfoController::MembersChanged(const Text& groupId, const std::vector<Text>& ids, bool joined) {
    if (!model || ids.empty() || !IsSession(groupId)) return;
    InfoMemberOrder& order = model->MemberOrder();
    if (joined)
        order.MarkMembersJoined(ids);
    else
        order.MarkMembersLeft(ids);
}

void CChatMsgInfoController::UpdateMemberCountTitle(const Text& groupId, bool refresh) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!view || !messenger || !messenger->GetGroup(groupId)) return;
    int index = -1;
    if (CChatMsgInfoClassifiedTagItem* header = view->FindClassifiedTagItem(kInfoMembers, index)) {
        header->SetTitle(GetSectionTitle(kInfoMembers));
        header->RefreshTag();
        UpdateSectionAccName(kInfoMembers);
    }
    if (!refresh) return;
    if (model) model->MemberOrder().MarkMembershipChanged();
    RefreshSection(kInfoMembers);
}

void CChatMsgInfoController::RefreshMemberPresence(const Text& id) {
    if (!view) return;
    if (IsSession(id)) RefreshSection(kInfoMoreOptions);
    CChatMsgInfoGroupMemberItem* row = view->FindMemberItem(id);
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* buddy = row && messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    CChatUIManager* chat = GetChatUIManagerImpl();
    if (buddy && chat && chat->presenceManager) row->SetPresence(chat->presenceManager->GetPresenceState(buddy));
}

void CChatMsgInfoController::RefreshMemberInfo(const Text& id) {
    if (!view) return;
    if (id == GetSessionId()) RefreshSection(kInfoProfile);
    CChatMsgInfoGroupMemberItem* row = view->FindMemberItem(id);
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddy* buddy = row && messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    if (!buddy) return;
    row->SetDisplayName(buddy->GetDisplayName());
    row->ApplyStyle();
    row->SetAvatar(buddy->GetPicturePath(), GetColorForName(id), buddy->GetDisplayName());
    row->mark = CChatSessionService::IsBuddyType1(buddy);
    row->ApplyMarkVisibility();
}
