// The channel members window's list: which ids it shows in each mode, rows
// made in batches and filled, the filter and the company directory, and the
// visible rows kept current.
#include <algorithm>
#include <new>
#include <set>

#include "chat/conversation/info/CChatMsgInfoGroupMemberItem.h"
#include "chat/popups/CChannelMembersActionWindow.h"
#include "chat/services/CChatSessionService.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/CIMPresenceUIManager.h"
#include "chat/services/CVisibleRowsPresence.h"
#include "controls/CBuddySelectBoxUI.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "notification/ThreadTimers.h"
#include "services/MainUIServices.h"
#include "utils/UITextUtils.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// The members window tags external accounts (account type 1).
constexpr int kExternalWord = 15292;

bool HoldsNoCase(const std::vector<Text>& list, const Text& id) {
    return std::any_of(list.begin(), list.end(), [&id](const Text& one) { return one.CompareNoCase(id) == 0; });
}

CIMPresenceUIManager* PresenceManager() {
    CChatUIManager* chat = GetChatUIManagerImpl();
    return chat ? chat->presenceManager : nullptr;
}

}  // namespace

// ---- rows ----------------------------------------------------------------------------------

int CChannelMembersActionWindow::GetRowCount() const { return list_ ? list_->GetCount() : 0; }

CChatMsgInfoGroupMemberItem* CChannelMembersActionWindow::GetRowAt(int index) const {
    return list_ ? dynamic_cast<CChatMsgInfoGroupMemberItem*>(list_->GetItemAt(index)) : nullptr;
}

CChatMsgInfoGroupMemberItem* CChannelMembersActionWindow::FindRow(const Text& id) const {
    for (int i = 0, n = GetRowCount(); i < n; ++i) {
        CChatMsgInfoGroupMemberItem* row = GetRowAt(i);
        if (row && row->IsVisible() && row->memberId.CompareNoCase(id) == 0) return row;
    }
    return nullptr;
}

CChatMsgInfoGroupMemberItem* CChannelMembersActionWindow::NewRow() {
    auto* row = new (std::nothrow) CChatMsgInfoGroupMemberItem(GetPaintManager(), this);
    if (!row) return nullptr;
    row->SetSinks(this, this);
    // The member row's styles are the window's modes.
    row->style = mode_;
    return row;
}

Cmm::CStringT<wchar_t> CChannelMembersActionWindow::MyJid() const {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    return messenger ? messenger->GetMyJid() : Text();
}

bool CChannelMembersActionWindow::IsMyJid(const Text& id) const {
    const Text me = MyJid();
    return !me.IsEmpty() && id.CompareNoCase(me) == 0;
}

void CChannelMembersActionWindow::GetVisibleRange(int& first, int& last) const {
    first = last = -1;
    if (list_) list_->GetVisibleItemsRange(first, last);
    if (first < 0) first = 0;  // an empty range: the loops over it run no step
}

CChannelMembersActionWindow::TextList CChannelMembersActionWindow::VisibleIds() const {
    TextList ids;
    int first = 0, last = -1;
    GetVisibleRange(first, last);
    for (int i = first; i <= last; ++i)
        if (CChatMsgInfoGroupMemberItem* row = GetRowAt(i))
            if (row->IsVisible() && !row->GetMemberId().IsEmpty()) ids.push_back(row->GetMemberId());
    return ids;
}

// ---- members (modes 2, 4, 5) ---------------------------------------------------------------

void CChannelMembersActionWindow::CollectParticipants() {
    participants_.clear();
    CChatSessionService* service = GetChatSessionService();
    if (!service) return;
    if (service->IsKnownGroup(channelId)) {
        service->CollectSessionMembers(channelId, participants_, Text(), 0);
        return;
    }
    if (!channelId.IsEmpty()) participants_.push_back(channelId);
    const Text me = MyJid();
    if (!me.IsEmpty()) participants_.push_back(me);
}

void CChannelMembersActionWindow::LoadMembers(const Text& filter) {
    filter_ = filter;
    if (list_) list_->SelectItem(-1, false, false);
    RebuildTitle();
    memberIds_.clear();
    if (CChatSessionService* service = GetChatSessionService())
        service->CollectSessionMembers(channelId, memberIds_, filter, 0);
    rowsAdded_ = 0;
    if (list_) list_->RemoveAll();
    AddMemberRows();
    UpdateActionsLayout();
}

void CChannelMembersActionWindow::AddMemberRows() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CChatSessionService* service = GetChatSessionService();
    if (!list_ || !messenger || !PresenceManager() || !service) return;
    const bool choosingAdmins = mode_ == kAssign || mode_ == kHandOver;
    const int total = static_cast<int>(memberIds_.size());
    int added = 0;
    while (rowsAdded_ < total && added < kMemberBatch) {
        const Text id = memberIds_[static_cast<size_t>(rowsAdded_++)];
        if (id.IsEmpty()) continue;
        if (choosingAdmins) {
            IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
            if (IsMyJid(id) || messenger->IsBuddyExcluded(id) || (buddy && buddy->IsSpecialMember())) continue;
        }
        CChatMsgInfoGroupMemberItem* row = NewRow();
        if (!row) break;
        if (!list_->Add(row)) {
            delete row;
            continue;
        }
        ++added;
        FillMemberRow(*row, list_->GetCount(), id);
    }
}

void CChannelMembersActionWindow::FillMemberRow(CChatMsgInfoGroupMemberItem& row, int position, const Text& id) {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CIMPresenceUIManager* presence = PresenceManager();
    CChatSessionService* service = GetChatSessionService();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    if (!buddy || !presence || !service) return;
    row.SetSinks(this, this);
    row.memberId = id;
    const Text name = CChatUIManager::GetBuddyDisplayName(buddy);
    row.SetDisplayName(name);
    row.SetSecondLine(buddy->GetSecondLine());
    row.style = mode_;
    row.ApplyStyle();
    // Pictures of the first rows only; the others come with the refresh of
    // the rows in view.
    row.SetAvatar(position <= kMemberPictureRows ? Text(buddy->GetPicturePath()) : Text(), GetColorForName(id), name);
    row.SetPresence(presence->GetPresenceState(buddy));
    row.SetActionEnabled(false);
    row.SetHighlighted(false);
    row.isSelf = IsMyJid(id);
    // The row as it is keeps no manager flag of its own (its mark would show
    // an empty tag): managers are not marked here.
    row.mark = false;
    row.ApplyMarkVisibility();
    row.SetAdminTag(CChatSessionService::IsBuddyType1(buddy), mode_ == kAdd, kExternalWord);
    row.mayManage = service->CanManageGroup(channelId);
    row.SetVisible(true);
}

// ---- candidates (modes 3, 6) ---------------------------------------------------------------

void CChannelMembersActionWindow::LoadCandidates(const Text& filter) {
    filter_ = filter;
    if (list_) list_->SelectItem(-1, false, false);
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CIMPresenceUIManager* presence = PresenceManager();
    if (!service || !messenger || !presence || !list_) return;
    RebuildTitle();
    TextList ids;
    if (!filter.IsEmpty()) service->SearchContacts(filter, ids);
    else service->GetAllContacts(ids);
    for (const Text& id : directoryIds_)
        if (!id.IsEmpty() && !HoldsNoCase(ids, id)) ids.push_back(id);
    if (mode_ == kChoose) {
        Text listName;
        TextList members;
        messenger->GetGroupMemberList(channelId, listName, members);
        ids.erase(std::remove_if(ids.begin(), ids.end(), [&members](const Text& id) { return !HoldsNoCase(members, id); }),
                  ids.end());
    }
    int used = 0;
    bool restricted = false;
    bool anyShown = false;
    for (const Text& id : ids) {
        if (used >= kCandidateRows) break;
        if (id.IsEmpty() || IsMyJid(id) || IsExcludedCandidate(id)) continue;
        IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
        if (!buddy) buddy = messenger->FindBuddy(id, 0, 1);
        if (!buddy) continue;
        CChatMsgInfoGroupMemberItem* row = GetRowAt(used);
        if (!row) {
            row = NewRow();
            if (!row) break;
            if (!list_->Add(row)) {
                delete row;
                break;
            }
        }
        row->memberId = id;
        const Text name = CChatUIManager::GetBuddyDisplayName(buddy);
        row->SetDisplayName(name);
        row->SetSecondLine(Text());
        row->style = mode_;
        row->ApplyStyle();
        row->SetAvatar(used <= 10 ? Text(buddy->GetPicturePath()) : Text(), GetColorForName(id), name);
        row->SetPresence(presence->GetPresenceState(buddy));
        const bool open = mode_ == kChoose ? !IsChosen(id) : !IsInChat(id);
        row->SetActionEnabled(open);
        row->SetHighlighted(!open);
        row->SetAdminTag(CChatSessionService::IsBuddyType1(buddy), mode_ == kAdd, kExternalWord);
        if (buddy->IsBarrierBlocked()) {
            restricted = true;
            row->SetVisible(false);
        } else {
            row->SetVisible(true);
            anyShown = true;
        }
        ++used;
    }
    if (restricted_) restricted_->SetVisible(!filter.IsEmpty() && restricted && !anyShown);
    for (int i = used, n = GetRowCount(); i < n; ++i)
        if (CChatMsgInfoGroupMemberItem* row = GetRowAt(i)) row->SetVisible(false);
    UpdateActionsLayout();
}

bool CChannelMembersActionWindow::IsExcludedCandidate(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!service || !messenger) return true;
    IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
    if (!buddy) return false;
    if (buddy->IsInviteRestricted() || messenger->IsBuddyExcluded(id) || buddy->IsSpecialMember()) return true;
    // The session service's reach test (its "restricted" mark is the one
    // chats may be opened with).
    return !CChatSessionService::IsBuddyRestricted(id);
}

bool CChannelMembersActionWindow::IsInChat(const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    if (service && service->IsKnownGroup(channelId)) return HoldsNoCase(participants_, id);
    return id.CompareNoCase(channelId) == 0;
}

bool CChannelMembersActionWindow::IsChosen(const Text& id) {
    if (!box_) return false;
    std::set<Text> ids;
    box_->GetSelectedIds(ids);
    for (const Text& chosen : ids)
        if (chosen.CompareNoCase(id) == 0) return true;
    return false;
}

// ---- filter and directory ------------------------------------------------------------------

void CChannelMembersActionWindow::ApplyFilter() {
    Text filter = box_ ? box_->GetInputText() : Text();
    filter.Trim();
    if (mode_ == kView || mode_ == kAssign || mode_ == kHandOver) {
        LoadMembers(filter);
    } else if (mode_ == kAdd || mode_ == kChoose) {
        directoryIds_.clear();
        LoadCandidates(filter);
        if (filter.GetLength() > 2) SetTimerOn(directoryTimer_, kDirectoryMs, this);
    }
    SetTimerOn(buddyDataTimer_, kBuddyDataMs, this);
}

void CChannelMembersActionWindow::StartDirectorySearch() {
    Text text = box_ ? box_->GetInputText() : Text();
    text.Trim();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (text.GetLength() > 2 && messenger) messenger->SearchDirectory(text);
}

IHostBuddy* CChannelMembersActionWindow::DirectoryBuddy(const Text& id) const {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    IHostBuddyDirectory* directory = messenger && IsDirectoryId(id) ? messenger->GetBuddyDirectory() : nullptr;
    return directory ? directory->FindBuddy(id) : nullptr;
}

bool CChannelMembersActionWindow::IsDirectoryId(const Text& id) const { return HoldsNoCase(directoryIds_, id); }

// ---- keeping the visible rows current ------------------------------------------------------

void CChannelMembersActionWindow::RefreshRow(CChatMsgInfoGroupMemberItem& row, IHostBuddy* buddy) {
    CIMPresenceUIManager* presence = PresenceManager();
    const Text id = row.GetMemberId();
    const Text name = CChatUIManager::GetBuddyDisplayName(buddy);
    row.SetDisplayName(name);
    row.SetSecondLine(mode_ == kView ? Text(buddy->GetSecondLine()) : Text());
    row.style = mode_;
    row.ApplyStyle();
    row.SetAvatar(buddy->GetPicturePath(), GetColorForName(id), name);
    if (presence) row.SetPresence(presence->GetPresenceState(buddy));
    row.UpdateActionButtons();
}

void CChannelMembersActionWindow::RefreshVisibleRows() {
    IHostMessenger* messenger = GetHostMessengerFromUI();
    CChatSessionService* service = GetChatSessionService();
    int first = 0, last = -1;
    GetVisibleRange(first, last);
    if (!list_ || last < first || !service || !messenger || !PresenceManager()) return;
    TextList seen;
    for (int i = first; i <= last; ++i) {
        CChatMsgInfoGroupMemberItem* row = GetRowAt(i);
        if (!row || !row->IsVisible()) continue;
        const Text id = row->GetMemberId();
        IHostBuddy* buddy = messenger->FindBuddy(id, 0, 0);
        if (!buddy) buddy = DirectoryBuddy(id);
        if (!buddy) continue;
        seen.push_back(id);
        RefreshRow(*row, buddy);
        if (Text(buddy->GetPicturePath()).IsEmpty()) service->RequestBuddyInfo(1, id);
    }
    if (!seen.empty() && messenger->PrefersListSubscription()) messenger->SubscribePresence(seen, 0);
}

void CChannelMembersActionWindow::RequestVisibleBuddyData() {
    if (presence_) presence_->Update(VisibleIds());
}
