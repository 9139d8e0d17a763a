// The member list of a channel in the detail pane: paging 20 rows at a time,
// row reuse through the panel's pool, the shared member buttons and the
// presence of the visible members.
#include <algorithm>
#include <new>

#include "chat/services/CChatSessionService.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "chat/services/IPTUIChatManager.h"
#include "chat/services/CChatUIManager.h"
#include "contacts/BuddyActionStates.h"
#include "controls/CNewAvatarUI.h"
#include "controls/ControlUtils.h"
#include "contacts/CContactsDetailController.h"
#include "contacts/CContactsDetailModel.h"
#include "contacts/CContactsDetailPanel.h"
#include "contacts/CContactsMenuHelper.h"
#include "contacts/CContactsMemberItem.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IHostChat.h"
#include "managers/IMeetingControlUIManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "menus/CSessionMenuHelper.h"
#include "menus/ContextMenuSkin.h"
#include "notification/CNotificationCenter.h"
#include "notification/SinkPayloads.h"
#include "chat/services/ChatPayloads.h"
#include "notification/ThreadTimers.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

// A fill gives up after this many failed row insertions. Counted per fill:
// an earlier fill's failures never shorten a later one.
constexpr int kFailureLimit = 100;

// Asks the host's member reader to load the group's members.
void LoadMembersOf(const Text& groupId) {
    IHVPTAppAPI* api = GetHostAppAPI();
    if (IHVGroupMemberReader* reader = api ? api->GetGroupMemberReader() : nullptr) reader->LoadMembers(groupId);
}

Text MemberTitle(int count) {
    Text title;
    title.Format(L"%d", count);
    return title + LoadResString(count < 2 ? 20379 : 20109);
}

}  // namespace

void CContactsDetailController::ShowChannel(const Text& channelId) {
    IHostMessenger* messenger = GetHostMessenger();
    if (channelId.IsEmpty() || !model_ || !view_) return;
    model_->SetChannelId(channelId);
    IHostGroup* group = messenger ? messenger->GetGroup(channelId) : nullptr;
    if (!group) return;
    ShowDetailState(kStateChannel, group->IsPublicChannel());
    ClearMemberSelection();
    ShowChannelMembers(group, false);
}

void CContactsDetailController::ClearMemberSelection() {
    if (model_) model_->selectedMemberId.Empty();
    if (view_) view_->ClearMembersSelection();
}

void CContactsDetailController::UpdateChannelButtons(IHostGroup* group) {
    if (!view_ || !group) return;
    bool visible = false, enabled = false;
    if (GetChannelMeetActionState(visible, enabled)) view_->SetMeetButton(visible, enabled, GetMeetWithVideo(Text()) != 0);
    if (GetChatModeActionState(visible, enabled)) view_->SetChatButton(visible, enabled);
    if (GetBuddySessionActionState(visible, enabled, group->GetId())) view_->SetEditButton(visible, enabled);
    view_->UpdateActionArea();
}

void CContactsDetailController::ShowChannelMembers(IHostGroup* group, bool more) {
    IHostMessenger* messenger = GetHostMessenger();
    CChatSessionService* service = GetChatSessionService();
    if (!view_ || !model_ || !messenger || !group) return;
    const int count = group->GetMemberCount();
    model_->firstPage = more ? 0 : 1;
    const Text id = group->GetId();
    if (!more) {
        LoadMembersOf(id);
        view_->SetAvatar(Text(), GetColorForName(id), group->GetName(), true);
        view_->SetExternalVisible(false);
        view_->SetName(group->GetName(), false);
        view_->SetFavorite(service && service->IsSessionOptionEnabled(id));
        view_->SetTeamTitle(MemberTitle(count));
        model_->selectedMemberId.Empty();
    }
    UpdateChannelButtons(group);
    const int shown = view_->GetMemberCount();
    if (more && shown >= count) return;
    std::pair<int, int>& paging = model_->channelPaging[group];
    const int loaded = paging.first;
    int end = 0;
    if (!more) {
        end = loaded >= 1 ? (count > kMemberPageSize ? loaded : count) : std::min(count, kMemberPageSize);
    } else {
        end = shown + std::min(count - shown, kMemberPageSize);
    }
    if ((!more && end <= 0) || (more && end <= shown)) return;
    // The rows already in the list are reused in place.
    const int handled = FillMembers(count, shown, end);
    if (more) {
        paging = {handled, view_->GetMembersScrollPos()};
    } else if (loaded == 0) {
        paging = {handled, 0};
        view_->ScrollMembersTo(0);
        view_->RelayoutMembers();
    } else {
        if (handled != loaded)
            paging = {handled, static_cast<int>(static_cast<double>(static_cast<unsigned>(paging.second)) * handled / loaded)};
        view_->RelayoutMembers();
    }
    RestartMemberTimer();
}

void CContactsDetailController::SetMemberRowId(CContactsMemberItem* row, const Text& jid) {
    if (!row) return;
    row->SetMemberId(jid);
    if (CNewAvatarUI* avatar = row->GetAvatar()) {
        IPTUIChatManager* chat = GetChatUIManager();
        avatar->SetMemberAvatar(true);
        avatar->SetAvatarMode(chat ? chat->GetAvatarMode() : 0);
    }
}

int CContactsDetailController::FillMembers(int total, int start, int end) {
    IHostMessenger* messenger = GetHostMessenger();
    if (!view_ || !model_ || !messenger) return 0;
    if (CContactsMemberItem* selected = MemberRowAt(view_->GetMembersCurSel())) selected->SetLook(0);
    const std::vector<Text>& jids = model_->channelMemberJids;
    int handled = 0;
    int failures = 0;
    for (size_t i = 0; i < jids.size() && static_cast<int>(i) < total && handled < end; ++i) {
        const Text& jid = jids[i];
        if (!messenger->FindBuddy(jid, 0, 0)) continue;
        CContactsMemberItem* row = nullptr;
        if (handled < start) {
            row = MemberRowAt(handled);
            if (row && row->GetMemberId() == jid) {
                ++handled;
                continue;
            }
            if (row) {
                row->Reset();
                SetMemberRowId(row, jid);
                RefreshMemberRow(row);
                ++handled;
                continue;
            }
        }
        row = view_->TakePooledMember();
        if (row) {
            view_->PopPooledMember();
            row->Reset();
        } else {
            row = new (std::nothrow) CContactsMemberItem(paintManager_, this, this, this);
            if (!row) break;
        }
        SetMemberRowId(row, jid);
        RefreshMemberRow(row);
        if (handled < view_->GetMemberCount() ? !view_->GetMemberList()->AddAt(row, handled) : !view_->AddMemberItem(row)) {
            if (!view_->PoolMember(row)) delete row;
            if (++failures >= kFailureLimit) break;
            --i;  // the same member is tried again
            continue;
        }
        ++handled;
    }
    // Rows past the handled count go back to the pool.
    for (int index = view_->GetMemberCount() - 1; index >= handled; --index) {
        CContactsMemberItem* row = view_->GetMemberItemAt(index, true);
        if (!row) continue;
        row->Reset();
        if (!view_->PoolMember(row)) delete row;
    }
    // The selection comes back to its member.
    Text selected = model_->selectedMemberId;
    if (selected.IsEmpty()) {
        if (CContactsMemberItem* current = MemberRowAt(view_->GetMembersCurSel())) {
            selected = current->GetMemberId();
            model_->selectedMemberId = selected;
        }
    }
    int index = -1;
    if (!selected.IsEmpty() && FindMemberRow(selected, &index)) {
        const int scroll = view_->GetMembersScrollPos();
        view_->GetMemberList()->SelectItem(index, false, false);
        if (CContactsMemberItem* row = MemberRowAt(index)) row->SetLook(1);
        view_->ScrollMembersTo(scroll);
    }
    return handled;
}

CContactsMemberItem* CContactsDetailController::MemberRowAt(int index) {
    return view_ ? view_->GetMemberItemAt(index, false) : nullptr;
}

CContactsMemberItem* CContactsDetailController::FindMemberRow(const Text& jid, int* index) {
    if (!view_ || jid.IsEmpty()) return nullptr;
    for (int i = 0; i < view_->GetMemberCount(); ++i) {
        CContactsMemberItem* row = MemberRowAt(i);
        if (row && row->GetMemberId().CompareNoCase(jid) == 0) {
            if (index) *index = i;
            return row;
        }
    }
    return nullptr;
}

void CContactsDetailController::RefreshMemberRow(CContactsMemberItem* row) {
    CChatSessionService* service = GetChatSessionService();
    IPTUIChatManager* chat = GetChatUIManager();
    if (!row || !service || !chat) return;
    const Text jid = row->GetMemberId();
    IHostBuddy* buddy = service->GetBuddyByJid(jid);
    if (!buddy) return;
    Text name = CChatUIManager::GetBuddyDisplayName(buddy);
    if (name.IsEmpty()) name = jid;
    row->SetName(name);
    row->SetExternalVisible(service->IsExternalBuddy(jid) != 0);
    if (IsMemberManager(jid)) row->ShowRoleLabel();
    else row->RemoveRoleLabel();
    if (CChatSessionService::IsBuddyType1(buddy)) row->ShowSecondLabel();
    else row->RemoveSecondLabel();
    CIMPresenceUIManager* presence = chat->GetPresenceManager();
    const int state = presence ? presence->GetPresenceState(buddy) : -1;
    Text text;
    if (presence) presence->GetPresenceText(state, text);
    row->SetAvatar(buddy->GetPicturePath(), GetColorForName(jid), name, state, text);
}

void CContactsDetailController::RefreshMemberPresence(CContactsMemberItem* row) {
    IPTUIChatManager* chat = GetChatUIManager();
    CIMPresenceUIManager* presence = chat ? chat->GetPresenceManager() : nullptr;
    IHostMessenger* messenger = GetHostMessenger();
    if (!row || !presence || !messenger) return;
    IHostBuddy* buddy = messenger->FindBuddy(row->GetMemberId(), 0, 0);
    if (!buddy) return;
    const int state = presence->GetPresenceState(buddy);
    Text text;
    presence->GetPresenceText(state, text);
    row->SetPresence(state, text);
}

bool CContactsDetailController::IsMemberManager(const Text& memberId) {
    IHostGroup* group = GetShownChannel();
    CChatSessionService* service = GetChatSessionService();
    if (!group || !service || memberId.IsEmpty()) return false;
    Text mine;
    service->GetMyJid(mine);
    bool member = false;
    for (int i = 0; i < group->GetMemberCount() && !member; ++i)
        member = Text(group->GetMemberAt(i)).CompareNoCase(memberId) == 0;
    return member && IsChannelManager(group, memberId, mine);
}

bool CContactsDetailController::CanActOnMembers() {
    IHostGroup* group = GetShownChannel();
    return group && (group->AmIOwner() || group->AmIAdmin());
}

// ---- the timer and the presence of the visible members ----------------------------------

void CContactsDetailController::RestartMemberTimer() { SetTimerOn(memberTimer_, kMemberTimerMs, this); }

void CContactsDetailController::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId != memberTimer_) return;
    KillTimerOf(memberTimer_);
    RefreshVisibleMembers();
    SubscribeVisibleMembers();
}

void CContactsDetailController::RefreshVisibleMembers() {
    IHostMessenger* messenger = GetHostMessenger();
    if (!view_ || !model_ || !messenger) return;
    if (!model_->channelId.IsEmpty()) LoadMembersOf(model_->channelId);
    DuiLib::CListUI* list = view_->GetMemberList();
    if (!list) return;
    const RECT body = list->GetPos();
    for (int i = 0; i < view_->GetMemberCount(); ++i) {
        CContactsMemberItem* row = MemberRowAt(i);
        if (!row || !row->IsVisible()) continue;
        RECT pos = row->GetPos(), overlap;
        if (::IntersectRect(&overlap, &pos, &body)) RefreshMemberRow(row);
    }
}

void CContactsDetailController::SubscribeVisibleMembers() {
    IHostMessenger* messenger = GetHostMessenger();
    if (!view_ || !model_ || !messenger || !view_->GetMemberList()) return;
    const RECT body = view_->GetMemberList()->GetPos();
    std::vector<Text> ids;
    for (int i = 0; i < view_->GetMemberCount(); ++i) {
        CContactsMemberItem* row = MemberRowAt(i);
        if (!row) continue;
        RECT pos = row->GetPos(), overlap;
        if (::IntersectRect(&overlap, &pos, &body)) ids.push_back(row->GetMemberId());
    }
    const auto& known = model_->subscribedMemberJids;
    const bool changed = std::any_of(ids.begin(), ids.end(), [&known](const Text& id) {
        return std::find(known.begin(), known.end(), id) == known.end();
    });
    if (!changed) return;
    model_->subscribedMemberJids = ids;
    messenger->SubscribePresence(ids, 0);
    SendRecord<NotifyCode::SubscribePresence>(ids, 1);
}

// ---- the member rows' reports -----------------------------------------------------------

void CContactsDetailController::OnMembersScroll(int range, int position, bool atEnd) {
    IHostGroup* group = GetShownChannel();
    if (!group || !model_) return;
    RestartMemberTimer();
    model_->channelPaging[group].second = position;
    if (range > 0 && position > 0 && (atEnd || position == range)) ShowChannelMembers(group, true);
}

void CContactsDetailController::OnMembersUpdated() {
    IHostGroup* group = GetShownChannel();
    if (!view_ || !model_ || !model_->firstPage || !group) return;
    view_->ScrollMembersTo(model_->channelPaging[group].second);
}

void CContactsDetailController::ShowMemberMenu(CContactsMemberItem* row, bool byKeyboard) {
    CContactsMenuHelper* helper = GetContactsMenuHelper();
    if (!row || !helper || !paintManager_) return;
    // Logical screen units of the row's window, as the menus take them; the
    // keyboard's menu is the full one.
    POINT point = {};
    if (byKeyboard) {
        const RECT pos = row->GetPos();
        if (!GetControlScreenPoint(&point, row, {(pos.left + pos.right) / 2, (pos.top + pos.bottom) / 2})) return;
    } else if (!GetCursorScreenPoint(&point, row)) {
        return;
    }
    helper->ShowMemberMenu(point, row->GetMemberId(), byKeyboard,
                           view_ ? static_cast<DuiLib::CControlUI*>(view_) : nullptr);
}

void CContactsDetailController::OnMemberChat(const Text& memberId) {
    if (!model_ || model_->displayState != kStateChannel || memberId.IsEmpty() || IsMyself(memberId)) return;
    if (!CChatSessionService::IsBuddyRestricted(memberId)) return;
    if (IPTUIChatManager* chat = GetChatUIManager()) chat->OpenSession(memberId, 1);
}

void CContactsDetailController::OnMemberMeet(const Text& memberId) {
    IMeetingControlUIManager* meeting = GetMeetingControlUIManager();
    IHostMessenger* messenger = GetHostMessenger();
    if (!meeting || memberId.IsEmpty()) return;
    if (messenger) messenger->FetchBuddyData(memberId, 0);
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(memberId, 0, 0) : nullptr;
    if (buddy && buddy->IsRoomSystem())
        meeting->StartMeetingWithContact(memberId, 3, 0, 0);
    else
        meeting->MeetWithSession(memberId, 1, GetMeetWithVideo(memberId));
}

void CContactsDetailController::OnMemberCall(const Text& memberId) {
    if (IPTUIPhoneManager* phone = GetPhoneUIManager()) phone->CallContact(memberId);
}

void CContactsDetailController::OnMemberSelect(int index, bool selected, bool hovered) {
    if (!view_ || !model_) return;
    CContactsMemberItem* row = MemberRowAt(index);
    if (!row) return;
    if (selected) {
        if (row->GetMemberId() != model_->selectedMemberId) {
            int previous = -1;
            if (CContactsMemberItem* old = FindMemberRow(model_->selectedMemberId, &previous)) old->SetLook(0);
            model_->selectedMemberId = row->GetMemberId();
        }
        row->SetLook(1);
    } else if (hovered) {
        row->HoverItem(true);
        UpdateMemberMeetTooltip();
    } else {
        row->SetLook(0);
    }
}

void CContactsDetailController::UpdateMemberMeetTooltip() {
    SharedMemberButtons* set = SharedMemberButtons::Get();
    if (!set || !set->IsComplete() || !model_) return;
    CNoDestroyButtonUI* meet = set->buttons[SharedMemberButtons::kMeet];
    if (!meet->IsVisible()) return;
    CContactsMemberItem* row = MemberRowAt(model_->hoveredMemberIndex);
    const Text id = row ? row->GetMemberId() : Text();
    meet->SetToolTip(GetMeetButtonTooltip(GetMeetWithVideo(id) != 0).GetString());
}

void CContactsDetailController::ShowMemberSessionMenu(const Text& memberId, POINT point) {
    CChatSessionService* service = GetChatSessionService();
    CSessionMenuHelper* helper = GetSessionMenuHelper();
    if (!helper || !model_ || IsMyself(memberId)) return;
    const bool manage = service && service->CanManageGroup(model_->channelId);
    DuiLib::CScalable scale = ContextMenuScaleOf(view_ ? view_->GetManager() : nullptr);
    helper->ShowSessionMenu(point, memberId, false, manage, model_->channelId, &scale);
}

void CContactsDetailController::OnMemberHover(int kind, int index, POINT point) {
    if (!view_ || !model_) return;
    CContactsMemberItem* row = MemberRowAt(index);
    if (!row) return;
    if (kind == 0) {
        const int current = view_->GetMembersCurSel();
        if (current != index)
            if (CContactsMemberItem* selected = MemberRowAt(current)) selected->DetachSharedButtons();
        if (model_->hoveredMemberIndex != index)
            if (CContactsMemberItem* hovered = MemberRowAt(model_->hoveredMemberIndex)) hovered->DetachSharedButtons();
        if (row->UpdateSharedButtonsAt(true, false, point) || row->HoldsSharedButtons()) {
            model_->hoveredMemberIndex = index;
            UpdateMemberMeetTooltip();
        }
    } else if (kind == 1) {
        const RECT body = view_->GetMembersBodyRect();
        const bool outside = !::PtInRect(&body, point);
        if (row->UpdateSharedButtonsAt(false, outside, point)) model_->hoveredMemberIndex = -1;
    }
}

void CContactsDetailController::OnMemberItemSelect(int index, int previous) {
    if (!view_ || !model_) return;
    if (previous >= 0)
        if (CContactsMemberItem* old = MemberRowAt(previous)) old->ShowSharedButtons(false);
    CContactsMemberItem* row = MemberRowAt(index);
    if (!row) return;
    if (model_->hoveredMemberIndex != index) {
        if (CContactsMemberItem* hovered = MemberRowAt(model_->hoveredMemberIndex)) hovered->DetachSharedButtons();
        model_->hoveredMemberIndex = -1;
    }
    row->ShowSharedButtons(true);
}
