// The invite dialog's Contacts and Rooms tabs: the tile lists, the search
// (local and the directory), the chips of the chosen entries and the
// invitation itself. Kind 0 is contacts, 1 rooms.
#include <algorithm>
#include <map>
#include <string>

#include "Cmm/CmmConvert.h"
#include "chat/services/ISessionService.h"
#include "contacts/invite/CInviteBuddyItemUI.h"
#include "contacts/invite/CInviteToJoinDlgEx.h"
#include "contacts/invite/InviteHost.h"
#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"
#include "managers/IPTUIContactsManager.h"
#include "notification/NotifyPayload.h"
#include "notification/SinkPayloads.h"
#include "chat/services/ChatPayloads.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {

using BuddyText = Cmm::CStringT<wchar_t>;
using BuddyTextList = std::vector<BuddyText>;

bool ContainsNoCase(const BuddyTextList& ids, const BuddyText& id) {
    return std::any_of(ids.begin(), ids.end(), [&](const BuddyText& other) { return other.CompareNoCase(id) == 0; });
}

IHostMessenger* FinderOf(ISessionService* sessions) { return sessions ? sessions->GetMessenger() : nullptr; }

BuddyText Trimmed(const DuiLib::CDuiString& text) {
    BuddyText out = text.GetData();
    out.Trim();
    return out;
}

BuddyText LowerText(BuddyText text) {
    text.MakeLower();
    return text;
}

}  // namespace

int CInviteToJoinDlgEx::KindOfSearchBox(DuiLib::CControlUI* control) const {
    if (!control) return -1;
    for (int kind = 0; kind < 2; ++kind)
        if (lists_[kind].search && control == lists_[kind].search) return kind;
    return -1;
}

CInviteBuddyItemUI* CInviteToJoinDlgEx::ItemAt(int kind, int index) const {
    DuiLib::CContainerUI* list = lists_[kind].list;
    if (!list || index < 0 || index >= list->GetCount()) return nullptr;
    return dynamic_cast<CInviteBuddyItemUI*>(list->GetItemAt(index));
}

bool CInviteToJoinDlgEx::ShouldSkipInviteId(const Text& id) {
    IHostMessenger* finder = FinderOf(sessions);
    if (!finder) return true;
    IHostBuddy* buddy = finder->FindBuddy(id, 0, 0);
    if (!buddy) return false;  // unknown ids stay listed
    IPTUIContactsManager* contacts = GetContactsUIManager();
    // IsRestricted is the buddy record's chat-account flag: an entry without
    // a chat account cannot take a chat invitation.
    return !contacts || buddy->IsRobot() || buddy->IsPending() || buddy->GetAccountType() == 1 ||
           !buddy->IsRestricted() || contacts->IsRoomSystemLike(id);
}

void CInviteToJoinDlgEx::KeepIdsOfKind(TextList& ids, int kind) {
    IHostMessenger* finder = FinderOf(sessions);
    if (!finder || !finder->GetMyself()) return;
    ids.erase(std::remove_if(ids.begin(), ids.end(),
                             [&](const Text& id) {
                                 IHostBuddy* buddy = finder->FindBuddy(id, 0, 0);
                                 return !buddy || (buddy->IsRoom() ? 1 : 0) != kind;
                             }),
              ids.end());
}

void CInviteToJoinDlgEx::RebuildFullList(int kind) {
    if (!IsWindow() || !sessions) return;
    TextList ids;
    if (kind == 1) {
        std::vector<InviteRoomGroup> groups;
        if (IHostInvite* host = GetInviteHost()) host->GetRoomGroups(groups);
        for (const InviteRoomGroup& group : groups)
            for (const Text& id : group.members)
                if (!ContainsNoCase(ids, id)) ids.push_back(id);
    } else {
        sessions->GetAllContacts(ids);
    }
    KeepIdsOfKind(ids, kind);
    ShowIdList(kind, ids);
}

int CInviteToJoinDlgEx::ShowIdList(int kind, const TextList& ids) {
    StopTimer(kind == 0 ? kFillContactsTimer : kFillRoomsTimer);
    ListState& state = lists_[kind];
    state.shown = 0;
    state.queue = ids;
    FillListBatch(kind);
    StartTimer(kVisibleTimer, 500);
    // What is still queued and what this batch placed (ids the entry filter
    // dropped are not counted).
    return static_cast<int>(state.queue.size()) + state.shown;
}

void CInviteToJoinDlgEx::FillListBatch(int kind) {
    ListState& state = lists_[kind];
    busy_ = true;
    restricted_.clear();
    IHostMessenger* finder = FinderOf(sessions);
    int counted = 0;
    int placed = 0;
    while (placed < kBatch && !state.queue.empty() && state.list) {
        const Text id = state.queue.front();
        state.queue.erase(state.queue.begin());
        if (ShouldSkipInviteId(id)) continue;
        CInviteBuddyItemUI* item = ItemAt(kind, state.shown);
        if (!item) {
            item = new CInviteBuddyItemUI(GetPaintManager(), this, sessions, this);
            item->SetKind(kind);
            state.list->Add(item);
        } else {
            item->SetRecordSource(sessions);
            item->SelectTile(false);
        }
        item->SetId(id);
        item->RefreshAll();
        item->SetVisible(true);
        item->SetChecked(ContainsNoCase(state.selection, id));
        ++placed;
        ++state.shown;
        if (kind != 0 || !finder) continue;
        IHostBuddy* buddy = finder->FindBuddy(id, 0, 0);
        if (!buddy) buddy = finder->FindBuddy(id, 0, 1);
        if (!buddy) continue;
        if (buddy->IsInviteRestricted()) {
            restricted_.push_back(id);
            item->SetVisible(false);
        } else {
            ++counted;
        }
    }
    // Every batch (a rooms batch too) decides the restricted error anew.
    if (auto* error = Find<DuiLib::CControlUI>(L"ib_restricted_error")) {
        const bool showError = !lists_[0].searchText.IsEmpty() && !restricted_.empty() && counted == 0;
        error->SetVisible(showError);
        if (lists_[0].list) lists_[0].list->SetVisible(!showError);
    }
    if (state.list)
        for (int i = state.shown; i < state.list->GetCount(); ++i) state.list->GetItemAt(i)->SetVisible(false);
    busy_ = false;
    if (!state.queue.empty()) StartTimer(kind == 0 ? kFillContactsTimer : kFillRoomsTimer, 50);
}

void CInviteToJoinDlgEx::RunLocalSearch(int kind, bool announce) {
    ListState& state = lists_[kind];
    if (!state.search || !sessions) return;
    const Text keyword = Trimmed(state.search->GetText());
    IHostMessenger* finder = FinderOf(sessions);
    if (keyword.IsEmpty() || !finder || !finder->GetMyself()) return;
    TextList matches;
    if (kind == 1) {
        std::vector<InviteRoomGroup> groups;
        if (IHostInvite* host = GetInviteHost()) host->GetRoomGroups(groups);
        const Text lower = LowerText(keyword);
        for (const InviteRoomGroup& group : groups)
            for (const Text& id : group.members) {
                Text name;
                uint8_t me = 0;
                sessions->GetBuddyNameByJid(id, name, me);
                if ((LowerText(id).Find(lower.GetString()) || LowerText(name).Find(lower.GetString())) &&
                    !ContainsNoCase(matches, id))
                    matches.push_back(id);
            }
    } else {
        sessions->SearchContacts(keyword, matches);
        KeepIdsOfKind(matches, 0);
    }
    if (!state.directory.empty()) {
        const Text myself = finder->GetMyself()->GetJid();
        TextList added;
        for (const Text& id : state.directory) {
            if (id.IsEmpty() || ContainsNoCase(matches, id)) continue;
            IHostBuddy* buddy = finder->FindBuddy(id, 1, 1);
            if (buddy && (id.CompareNoCase(myself) == 0 || (buddy->IsRoom() ? 1 : 0) != kind)) continue;
            matches.push_back(id);
            added.push_back(id);
        }
        if (!added.empty()) finder->RequestBuddyInfo(0, added);
        // The conversation with the latest message first; on equal times
        // (no conversation included) by name, case-insensitive, a missing
        // name by e-mail, then id. Two ids the messenger knows neither of
        // stay unordered; the merge sort keeps them where they are.
        struct SortKey {
            bool known = false;
            int64_t latest = 0;
            Text name;
        };
        std::map<std::wstring, SortKey> keys;
        for (const Text& id : matches) {
            SortKey& key = keys[id.GetString()];
            IHostBuddy* buddy = finder->FindBuddy(id, 1, 1);
            key.known = buddy != nullptr;
            if (IHostChatSession* session = finder->FindSession(id))
                if (IHostMessage* last = session->GetLastMessage()) key.latest = last->GetSendTime().ToTimeT();
            if (buddy) key.name = buddy->GetDisplayName();
            if (key.name.IsEmpty() && buddy) key.name = buddy->GetEmail();
            if (key.name.IsEmpty()) key.name = id;
            key.name.MakeLower();
        }
        std::stable_sort(matches.begin(), matches.end(), [&](const Text& a, const Text& b) {
            const SortKey& ka = keys[a.GetString()];
            const SortKey& kb = keys[b.GetString()];
            if (!ka.known && !kb.known) return false;
            if (ka.latest != kb.latest) return ka.latest > kb.latest;
            return wcscmp(ka.name.GetString(), kb.name.GetString()) < 0;
        });
    }
    const int count = ShowIdList(kind, matches);
    if (announce && kind == 0) {
        Text said;
        if (count) said.Format(LoadResString(33152).GetString(), keyword.GetString(), count);
        else said.Format(LoadResString(33151).GetString(), keyword.GetString());
        AnnounceText(said.GetString());
    }
}

void CInviteToJoinDlgEx::OnSearchTextChanged(int kind) {
    ListState& state = lists_[kind];
    if (!state.search) return;
    if (suppressTextChange_) {
        if (enterAdded_ && state.search->IsFocused()) suppressTextChange_ = enterAdded_ = false;
        return;
    }
    const Text typed = state.search->GetText().GetData();
    if (typed == state.searchText) return;
    state.searchText = typed;
    state.directory.clear();
    // The text as typed decides; the searches trim it themselves, so blanks
    // alone search nothing and leave the list as it is.
    if (typed.IsEmpty()) {
        RebuildFullList(kind);
        StopTimer(kSearchTimer);
        searchTimerRunning_ = false;
        return;
    }
    if (typed.GetLength() >= 3) {
        searchKind_ = kind;
        searchTimerRunning_ = true;
        StartTimer(kSearchTimer, 500);
    }
    RunLocalSearch(kind, kind == 0 && typed.GetLength() < 3);
}

void CInviteToJoinDlgEx::StartDirectorySearch() {
    StopTimer(kSearchTimer);
    searchTimerRunning_ = false;
    ListState& state = lists_[searchKind_];
    if (!state.search) return;
    const Text keyword = Trimmed(state.search->GetText());
    IHostMessenger* finder = FinderOf(sessions);
    if (keyword.GetLength() < 3 || !finder) return;
    finder->SearchDirectory(keyword);
}

void CInviteToJoinDlgEx::OnDirectoryResults(const Text& keyword) {
    ListState& contacts = lists_[0];
    ListState& rooms = lists_[1];
    if (!contacts.search || !rooms.search) return;
    if (contacts.search->GetText().IsEmpty() && rooms.search->GetText().IsEmpty()) return;
    // An answer for an older keyword is dropped. The boxes' texts are
    // compared trimmed, as the directory was asked with the trimmed text:
    // "ann " then still takes the answer for "ann".
    const Text typed[2] = {Trimmed(contacts.search->GetText()), Trimmed(rooms.search->GetText())};
    const bool match[2] = {!typed[0].IsEmpty() && keyword.CompareNoCase(typed[0]) == 0,
                           !typed[1].IsEmpty() && keyword.CompareNoCase(typed[1]) == 0};
    if (!match[0] && !match[1]) return;
    IHostMessenger* finder = FinderOf(sessions);
    IHostBuddyDirectory* directory = finder ? finder->GetBuddyDirectory() : nullptr;
    TextList found;
    for (int i = 0, n = directory ? directory->GetCount() : 0; i < n; ++i)
        if (IHostBuddy* buddy = directory->GetAt(i)) found.push_back(buddy->GetJid());
    for (int kind = 0; kind < 2; ++kind)
        if (match[kind]) lists_[kind].directory = found;
    if (match[0]) RunLocalSearch(0, true);
    if (match[1]) RunLocalSearch(1, false);
}

void CInviteToJoinDlgEx::OnInviteItemChecked(const Text& id, bool checked, const BuddyDisplayRecord& display,
                                             int32_t kind) {
    if (busy_ || id.IsEmpty() || kind < 0 || kind > 1 || !FinderOf(sessions)) return;
    ListState& state = lists_[kind];
    const bool selected = ContainsNoCase(state.selection, id);
    if (!selected && checked) {
        state.selection.push_back(id);
        UpdateInviteButton();
        UpdateChips(kind);
        IHostMessenger* finder = FinderOf(sessions);
        if (!finder->FindBuddy(id, 0, 0)) {
            ns_qumo_messager::InviteUnknownBuddyRecord unknown;
            unknown.id = id;
            unknown.firstText = display.firstText;
            unknown.secondText = display.secondText;
            unknown.kind = kind == 1 ? 2 : 0;
            unknown.avatarPath = display.avatarPath;
            finder->AddUnknownBuddy(unknown);
        }
        suppressTextChange_ = true;
        if (state.search) state.search->SetText(L"");
        state.searchText.Empty();
    } else if (selected && !checked) {
        state.selection.erase(std::remove_if(state.selection.begin(), state.selection.end(),
                                             [&](const Text& other) { return other.CompareNoCase(id) == 0; }),
                              state.selection.end());
        UpdateInviteButton();
        UpdateChips(kind);
        if (state.selection.empty() && (!state.search || state.search->GetText().IsEmpty())) {
            RebuildFullList(kind);
            StopTimer(kSearchTimer);
        }
    }
}

void CInviteToJoinDlgEx::OnInviteChipRemoved(const Text& id, int32_t kind) {
    if (kind < 0 || kind > 1) return;
    ListState& state = lists_[kind];
    Text removed = id;
    if (id.IsEmpty()) {
        if (state.selection.empty()) return;
        removed = state.selection.back();
        state.selection.pop_back();
    } else {
        state.selection.erase(std::remove_if(state.selection.begin(), state.selection.end(),
                                             [&](const Text& other) { return other.CompareNoCase(id) == 0; }),
                              state.selection.end());
        Text name;
        uint8_t me = 0;
        if (sessions && sessions->GetBuddyNameByJid(id, name, me)) {
            Text said = LoadResString(64107);
            said.Replace(L"%1", name.GetString());
            AnnounceText(said.GetString());
        }
    }
    busy_ = true;
    for (int i = 0; i < state.shown; ++i) {
        CInviteBuddyItemUI* item = ItemAt(kind, i);
        if (item && item->IsVisible() && item->IsChecked() && !ContainsNoCase(state.selection, item->GetId()))
            item->SetChecked(false);
    }
    busy_ = false;
    UpdateChips(kind);
    UpdateInviteButton();
    if (!state.selection.empty()) return;
    if (state.search && !state.search->GetText().IsEmpty()) return;
    bool hidden = false;
    for (int i = 0; state.list && i < state.list->GetCount(); ++i) hidden = hidden || !state.list->GetItemAt(i)->IsVisible();
    if (!hidden) return;
    RebuildFullList(kind);
    StopTimer(kSearchTimer);
}

void CInviteToJoinDlgEx::UpdateChips(int kind) {
    ListState& state = lists_[kind];
    if (!IsWindow() || !state.chips || !state.search || !sessions) return;
    const RECT area = state.chips->GetPos();
    const int width = area.right - area.left - 6;
    const int height = area.bottom - area.top - 6;
    if (width <= 9 || height <= 0) return;
    int x = 3, y = 3;
    size_t next = 0;
    std::vector<CInviteBuddyNameItemUI*> chips;
    for (int i = 0; i < state.chips->GetCount(); ++i)
        if (auto* chip = dynamic_cast<CInviteBuddyNameItemUI*>(state.chips->GetItemAt(i))) chips.push_back(chip);
    const int fullWidth = area.right - area.left;
    for (const Text& id : state.selection) {
        CInviteBuddyNameItemUI* chip = next < chips.size() ? chips[next] : nullptr;
        if (!chip) {
            chip = new CInviteBuddyNameItemUI(GetPaintManager(), this, this);
            chip->SetFloat(true);
            state.chips->Add(chip);
        }
        ++next;
        Text name;
        uint8_t me = 0;
        if (!sessions->GetBuddyNameByJid(id, name, me) || name.IsEmpty()) name = id;
        chip->SetKind(kind);
        chip->SetId(id);
        chip->SetDisplayName(name);
        chip->SetVisible(true);
        const SIZE size = chip->EstimateChipSize(width, height);
        if (fullWidth < x + size.cx + 3) {
            x = 3;
            y += size.cy + 2;
        }
        chip->SetFixedXY({x, y});
        chip->SetFixedWidth(size.cx);
        chip->SetFixedHeight(size.cy);
        x += size.cx + 2;
    }
    for (size_t i = next; i < chips.size(); ++i) chips[i]->SetVisible(false);
    state.search->SetFloat(true);
    if (fullWidth - x >= 53) {
        state.search->SetFixedXY({x, y});
        state.search->SetFixedWidth(fullWidth - 3 - x);
    } else {
        y += 26;
        state.search->SetFixedXY({3, y});
        state.search->SetFixedWidth(fullWidth - 6);
    }
    state.search->SetFixedHeight(24);
    state.chips->SetFixedHeight(y + 27);
    if (y + 27 > 30) {
        state.requestedHeight = y + 467;
        AdjustWindowHeight();
    }
    state.chips->NeedUpdate();
}

void CInviteToJoinDlgEx::ClearSelections() {
    for (ListState& state : lists_) state.selection.clear();
    busy_ = true;
    for (int kind = 0; kind < 2; ++kind)
        for (int i = 0; i < lists_[kind].shown; ++i)
            if (CInviteBuddyItemUI* item = ItemAt(kind, i))
                if (item->IsVisible() && item->IsChecked()) item->SetChecked(false);
    busy_ = false;
    lists_[0].requestedHeight = lists_[1].requestedHeight = 0;
    UpdateChips(1);
    UpdateChips(0);
    UpdateInviteButton();
}

void CInviteToJoinDlgEx::ClearSearchBoxes() {
    for (ListState& state : lists_) {
        suppressTextChange_ = true;
        if (state.search) state.search->SetText(L"");
        suppressTextChange_ = false;
        state.searchText.Empty();
    }
}

void CInviteToJoinDlgEx::UpdateInviteButton() {
    auto* button = Find<DuiLib::CControlUI>(L"btn_invitebuddy");
    if (!button) return;
    button->SetVisible(tab_ == InviteTabContacts || tab_ == InviteTabRooms);
    button->SetEnabled(!lists_[0].selection.empty() || !lists_[1].selection.empty());
}

void CInviteToJoinDlgEx::InviteSelected() {
    const TextList& contacts = lists_[0].selection;
    const TextList& rooms = lists_[1].selection;
    if (contacts.empty() && rooms.empty()) return;
    IHostInviteMeeting* meeting = GetInviteHostMeeting();
    if (meeting) {
        const Text message = LoadResString(4001);
        if (!contacts.empty()) meeting->InviteUsers(contacts, {}, text, meetingA, meetingB, message, Text());
        if (!rooms.empty()) meeting->InviteUsers(rooms, {}, text, meetingA, meetingB, message, Text());
        PostMessage(WM_CLOSE, 0, 0);
    }
    auto joined = [](const TextList& ids) {
        Text out;
        for (const Text& id : ids) out += id + L" ";
        return out;
    };
    if (!contacts.empty()) ReportUsage(19, {{33, joined(contacts)}});
    if (!rooms.empty()) ReportUsage(22, {{34, joined(rooms)}});
    ClearSearchBoxes();
    ClearSelections();
}

bool CInviteToJoinDlgEx::OnSearchKey(int kind, UINT key) {
    ListState& state = lists_[kind];
    if (key == VK_RETURN) {
        CInviteBuddyItemUI* first = nullptr;
        for (int i = 0; i < state.shown && !first; ++i)
            if (CInviteBuddyItemUI* item = ItemAt(kind, i))
                if (item->IsVisible()) first = item;
        if (!first || first->IsChecked()) return true;
        enterAdded_ = true;
        first->SetChecked(true);
        return true;
    }
    if (key == VK_BACK && state.search && state.search->GetText().IsEmpty()) {
        OnInviteChipRemoved(Text(), kind);
        return true;
    }
    return false;
}

void CInviteToJoinDlgEx::UpdateVisibleIds() {
    const int kind = tab_ == InviteTabContacts ? 0 : tab_ == InviteTabRooms ? 1 : -1;
    if (kind < 0 || !lists_[kind].list) return;
    DuiLib::CContainerUI* list = lists_[kind].list;
    const int shown = std::min(lists_[kind].shown, list->GetCount());
    const RECT box = list->GetPos();
    TextList now;
    bool changed = false;
    for (int i = 0; i < shown; ++i) {
        CInviteBuddyItemUI* item = ItemAt(kind, i);
        if (!item || !item->IsVisible()) continue;
        const RECT r = item->GetPos();
        if (r.top >= box.top && r.top < box.bottom) {
            now.push_back(item->GetId());
            if (!ContainsNoCase(visibleIds_, item->GetId())) changed = true;
        } else if (!now.empty()) {
            break;
        }
    }
    if (!changed) return;
    visibleIds_ = now;
    SendRecord<NotifyCode::SubscribePresence>(visibleIds_, 1);
    if (shown <= 50)
        if (IHostMessenger* finder = FinderOf(sessions)) finder->SubscribePresence(visibleIds_, 0);
}

void CInviteToJoinDlgEx::RefreshListsAfterChange() {
    int kind = -1;
    if (lists_[0].panel && lists_[0].panel->IsVisible()) kind = 0;
    else if (lists_[1].panel && lists_[1].panel->IsVisible()) kind = 1;
    if (kind < 0) return;
    if (lists_[kind].search && !lists_[kind].search->GetText().IsEmpty()) RunLocalSearch(kind, kind == 0);
    else RebuildFullList(kind);
}

void CInviteToJoinDlgEx::RefreshItems(const Text& id, int what) {
    for (int kind = 0; kind < 2; ++kind)
        for (int i = 0; i < lists_[kind].shown; ++i) {
            CInviteBuddyItemUI* item = ItemAt(kind, i);
            if (!item || item->GetId().CompareNoCase(id) != 0) continue;
            if (what == 0) item->RefreshAll();
            else if (what == 1) item->RefreshName(true);
            else if (what == 2) item->RefreshAvatar(true);
            else item->RefreshPresence(true);
        }
}
