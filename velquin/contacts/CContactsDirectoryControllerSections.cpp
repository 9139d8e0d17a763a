// The directory list's sections: which groups become sections in which
// order, their captions and counts, paging in steps of 100 rows, and the
// refresh of single sections without a rebuild.
#include "contacts/CContactsDirectoryController.h"

#include <algorithm>

#include "chat/services/CChatUIManager.h"
#include "contacts/CContactsBuddyItem.h"
#include "contacts/CContactsCategoryItem.h"
#include "contacts/CContactsDirectoryModel.h"
#include "contacts/CContactsDirectoryPanel.h"
#include "contacts/CContactsHintItem.h"
#include "contacts/CLocalGroupBase.h"
#include "contacts/ContactsDirectorySupport.h"
#include "contacts/ContactsHostQueries.h"
#include "custom/CustomizationHooks.h"
#include "host/IQumoMessenger.h"
#include "list/CCustomizeHoverListUI.h"
#include "managers/IPTUIAccountManager.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

using namespace contactsdir;

namespace {

using Text = CContactsDirectoryController::Text;
using TextList = CContactsDirectoryController::TextList;
using GroupList = std::vector<IHostBuddyGroup*>;

constexpr int kGroupsTitle = 33205;
constexpr int kMoreGroupsTitle = 33206;
constexpr int kStarredHint = 2717;
constexpr int kEmptyAppsCaption = 2964;

// Pending contact ids of the messenger (the kind-0 section lists them
// after its members).
TextList PendingContactIds(IHostMessenger* messenger) {
    std::set<Text> pending;
    if (messenger) messenger->GetPendingContactJids(pending);
    return TextList(pending.begin(), pending.end());
}

int DirectorySectionCount(IHostBuddyGroup* group, IHostMessenger* messenger) {
    if (!group) return 0;
    int count = group->GetMemberCount();
    if (group->GetType() == kKindContacts) count += static_cast<int>(PendingContactIds(messenger).size());
    return count;
}

bool CustomGroupsOn() {
    IPTUIAccountManager* account = GetAccountUIManager();
    return account && account->IsCustomGroupsEnabled();
}

}  // namespace

// ---- entry points ----

void CContactsDirectoryController::RefreshDirectory(bool defer) {
    if (!model) return;
    if (defer && (!view || !view->IsVisible())) {
        model->SetRebuildPending(1);
        return;
    }
    Rebuild();
    model->SetRebuildPending(0);
}

void CContactsDirectoryController::UpdateGroups(const TextList& groupIds, bool defer) {
    if (!model) return;
    if (defer && (!view || !view->IsVisible())) {
        model->AddPendingGroups(groupIds);
        return;
    }
    UpdateGroupsNow(groupIds);
}

IHostBuddyGroup* CContactsDirectoryController::FindGroupById(const Text& id) {
    if (id.IsEmpty()) return nullptr;
    if (id.CompareNoCase(kCompanyGroupId) == 0) return model ? model->GetCompanyGroup(0) : nullptr;
    if (id.CompareNoCase(kRequestGroupId) == 0) return model ? model->GetRequestGroup(0) : nullptr;
    if (id.CompareNoCase(kStarredGroupId) == 0) return model ? model->GetStarredGroup(0) : nullptr;
    if (id.CompareNoCase(kRoomSystemGroupId) == 0) return model ? model->GetRoomSystemGroup(0) : nullptr;
    IHostMessenger* messenger = GetHostMessenger();
    return messenger ? messenger->FindBuddyGroup(id) : nullptr;
}

// ---- full build ----

void CContactsDirectoryController::Rebuild() {
    IHostMessenger* messenger = GetHostMessenger();
    if (!view || !model || !GetHostAppAPI() || !messenger) return;
    GroupList custom;
    GroupList main;
    if (IsHostDirectoryModeA()) {
        messenger->RequestGroupMembers(Text());
        model->SetLoaded(1);
        CollectGroupsA(custom, main);
    } else {
        if (!model->IsLoaded()) {
            messenger->RequestDirectory();
            model->SetLoaded(1);
        }
        CollectGroupsB(custom, main);
    }
    BuildSections(custom, main);
    if (CountListedContacts()) {
        if (view->GetCurSel() < 0) ShowDirectoryDetailState();
        RestartTimers();
        if (messenger->IsLargeDirectory()) {
            CNotificationCenter::GetInstance().Post(NotifyCode::BuddyInfoRefreshRequested, 0, 0);
        }
    } else {
        ShowDetailState(kDetailEmptyDirectory);
    }
}

bool CContactsDirectoryController::CountListedContacts() {
    int sum = 0;
    for (int i = 0; view && i < view->GetRowCount(); ++i) {
        CContactsItemBase* row = view->GetRowAt(i);
        if (!row || row->GetKind() != kContactsItemCategory) continue;
        if (IHostBuddyGroup* group = FindGroupById(row->GetId())) sum += group->GetMemberCount();
    }
    if (view) view->ShowListPage();
    return sum > 0;
}

void CContactsDirectoryController::CollectGroupsA(GroupList& custom, GroupList& main) {
    IHostMessenger* messenger = GetHostMessenger();
    model->SetSortCompany(1);
    CCompanyGroup* company = model->GetCompanyGroup(1);
    if (HasMembers(company)) main.push_back(company);
    for (int i = 0; i < messenger->GetBuddyGroupCount(); ++i) {
        IHostBuddyGroup* group = messenger->GetBuddyGroupAt(i);
        if (!group) continue;
        switch (group->GetType()) {
        case 0: case 1: case 2: case 4: case 5: case 50: case 61: break;
        case kKindSystemOrNamed:
            if (IsSystemGroup(group)) main.insert(main.begin(), group);
            else main.push_back(group);
            break;
        case kKindGroup60: main.insert(main.begin(), group); break;
        case kKindCustom: custom.push_back(group); break;
        default: main.push_back(group); break;
        }
    }
    IHostBuddyGroup* own = messenger->GetBuddyGroupByType(kKindOwnGroup5);
    if (HasMembers(own)) main.push_back(own);
}

void CContactsDirectoryController::CollectGroupsB(GroupList& custom, GroupList& main) {
    IHostMessenger* messenger = GetHostMessenger();
    GroupList tail;
    if (IsHostGroup50Enabled()) {
        IHostBuddyGroup* group50 = messenger->GetBuddyGroupByType(kKindGroup50);
        if (HasMembers(group50)) {
            main.push_back(group50);
            messenger->RequestGroupMembers(GroupIdOf(group50));
        }
    }
    for (int i = 0; i < messenger->GetBuddyGroupCount(); ++i) {
        IHostBuddyGroup* group = messenger->GetBuddyGroupAt(i);
        if (!group) continue;
        const int type = group->GetType();
        if (type == kKindCustom) custom.push_back(group);
        else if (type == kKindGroup60 && HasMembers(group)) main.push_back(group);
        else if (type == kKindSystemOrNamed && IsSystemGroup(group) && HasMembers(group)) main.push_back(group);
        else if (type == kKindGroup74) tail.push_back(group);
    }
    for (const GroupList* list : {&main, &custom, &tail}) {
        for (IHostBuddyGroup* group : *list) messenger->RequestGroupMembers(GroupIdOf(group));
    }
    // Reloaded sorted, as in the other directory mode.
    model->SetSortCompany(1);
    CCompanyGroup* company = model->GetCompanyGroup(1);
    if (HasMembers(company)) main.push_back(company);
    main.insert(main.end(), tail.begin(), tail.end());
}

void CContactsDirectoryController::BuildSections(const GroupList& custom, const GroupList& main) {
    IHostMessenger* messenger = GetHostMessenger();
    if (!view || !model || !messenger) return;
    view->ClearList();
    view->AddGroupsCategoryItem(LoadResString(kGroupsTitle));
    AddStarredSection();
    if (CustomGroupsOn()) {
        for (IHostBuddyGroup* group : custom) {
            if (!group || group->GetType() != kKindCustom) continue;
            AddSection(kKindCustom, group, group->GetGroupName(), group->GetMemberCount());
            model->RegisterCustomGroup(group);
        }
    }
    if (IHostBuddyGroup* contacts = messenger->GetBuddyGroupByType(kKindContacts)) {
        AddSection(kKindContacts, contacts, SectionCaption(contacts, true), DirectorySectionCount(contacts, messenger));
    }
    AddRequestSection();
    if (IsHostGroup50Enabled()) {
        IHostBuddyGroup* group50 = messenger->GetBuddyGroupByType(kKindGroup50);
        if (HasMembers(group50)) AddSection(kKindGroup50, group50, SectionCaption(group50, true), group50->GetMemberCount());
    }
    AddAppsSection();
    if (!main.empty()) view->AddGroupsCategoryItem(LoadResString(kMoreGroupsTitle));
    AddMainSections(main);
    RestoreSelection();
}

void CContactsDirectoryController::AddStarredSection() {
    CStarredGroup* starred = model->GetStarredGroup(1);
    if (starred) AddSection(kKindStarred, starred, starred->GetGroupName(), starred->GetMemberCount());
}

void CContactsDirectoryController::AddRequestSection() {
    CBuddyRequestGroup* requests = model->GetRequestGroup(1);
    if (!HasMembers(requests)) return;
    CContactsCategoryItem* row = AddSection(kKindRequests, requests, requests->GetGroupName(), requests->GetMemberCount());
    SetRequestBadge(row, GetUnreadRequestCount());
}

void CContactsDirectoryController::AddAppsSection() {
    bool allowed = false;
    RunHook(Hooks::SpecialContact, &allowed);
    if (!allowed) return;
    IHostMessenger* messenger = GetHostMessenger();
    if (IHostBuddyGroup* apps = messenger->GetBuddyGroupByType(kKindApps)) {
        AddSection(kKindApps, apps, SectionCaption(apps, true), apps->GetMemberCount());
    } else if (CContactsCategoryItem* row = AddSection(kKindApps, nullptr, LoadResString(kEmptyAppsCaption), 0)) {
        row->SetId(kAppsSectionId);
    }
}

void CContactsDirectoryController::AddMainSections(const GroupList& main) {
    auto isAnchor = [](IHostBuddyGroup* group) {
        return group->GetType() == kKindGroup60 || (group->GetType() == kKindSystemOrNamed && IsSystemGroup(group));
    };
    const bool hasAnchor = std::any_of(main.begin(), main.end(), isAnchor);
    bool roomSystemsPlaced = false;
    if (!hasAnchor) {
        AddRoomSystemSection();
        roomSystemsPlaced = true;
    }
    for (IHostBuddyGroup* group : main) {
        const int type = group->GetType();
        if (type == kKindContacts || type == kKindStarred || type == kKindGroup50 || type == kKindApps ||
            type == kKindCustom) {
            continue;
        }
        AddSection(type, group, SectionCaption(group, true), group->GetMemberCount());
        if (!roomSystemsPlaced && isAnchor(group)) {
            AddRoomSystemSection();
            roomSystemsPlaced = true;
        }
    }
}

void CContactsDirectoryController::AddRoomSystemSection() {
    CRoomSystemFakeGroup* rooms = model->GetRoomSystemGroup(1);
    if (HasMembers(rooms)) AddSection(kKindRoomSystems, rooms, rooms->GetGroupName(), rooms->GetMemberCount());
}

void CContactsDirectoryController::RestoreSelection() {
    view->SelectItemByKey(model->GetSelectedKey());
    view->FocusItemByKey(model->GetHoveredKey());
}

CContactsCategoryItem* CContactsDirectoryController::AddSection(int kind, IHostBuddyGroup* group, const Text& caption,
                                                                 int count) {
    IHostMessenger* messenger = GetHostMessenger();
    if (!view || !messenger) return nullptr;
    CContactsCategoryItem* row = view->AddCategoryItem(kind, group);
    if (!row) return nullptr;
    row->SetText(caption);
    row->SetMemberCount(count);
    row->SetExpanded(messenger->IsGroupExpanded(caption) != 0);
    row->RefreshLook();
    if (row->IsExpanded() && group) ExpandSection(group, kind, -1, false);
    return row;
}

// ---- paging ----

unsigned CContactsDirectoryController::PageSize(ContactsSectionState& state, unsigned total) {
    const unsigned oldTotal = state.total;
    state.total = total;
    const unsigned shown = state.shown;
    if (total == oldTotal) return shown;
    if (shown == 0) return std::min(total, kPageRows);
    const unsigned shownPages = (shown / kPageRows) * kPageRows;
    const unsigned totalPages = (total / kPageRows) * kPageRows;
    const bool partPage = shown % kPageRows != 0;
    if (shownPages == totalPages) return partPage ? shownPages + total % kPageRows : shownPages;
    if (shownPages > totalPages) return total;
    return partPage ? shownPages + kPageRows : shownPages;
}

void CContactsDirectoryController::ExpandSection(IHostBuddyGroup* group, int kind, int index, bool appendPage) {
    IHostMessenger* messenger = GetHostMessenger();
    if (!view || !model || !messenger || !group || index > view->GetRowCount()) return;
    ContactsSectionState* state = model->GetSectionState(GroupIdOf(group));
    if (!state) return;
    if (kind == kKindStarred && group->GetMemberCount() == 0) {
        view->AddHintItem(LoadResString(kStarredHint), index, false);
        return;
    }
    const int members = group->GetMemberCount();
    const TextList pending = kind == kKindContacts ? PendingContactIds(messenger) : TextList();
    const unsigned total = static_cast<unsigned>(members) + static_cast<unsigned>(pending.size());
    unsigned rows = 0;
    unsigned first = 0;
    if (!appendPage) {
        rows = PageSize(*state, total);
    } else {
        const unsigned listed = PageSize(*state, total);
        rows = std::min(kPageRows, total > listed ? total - listed : 0u);
        first = state->shown;
    }
    bool restored = false;
    unsigned added = 0;
    const Text groupId = GroupIdOf(group);
    for (unsigned entry = first; entry < first + rows && entry < total; ++entry) {
        CContactsBuddyItem* row = nullptr;
        if (static_cast<int>(entry) < members) {
            IHostBuddy* buddy = group->GetBuddyAt(static_cast<int>(entry));
            if (!buddy) continue;
            row = view->AddBuddyItem(index);
            if (!row) continue;
            PrepareMemberRow(row, buddy->GetJid(), groupId, kind);
        } else {
            row = view->AddBuddyItem(index);
            if (!row) continue;
            FillIdOnlyRow(row, pending[entry - static_cast<unsigned>(members)], groupId);
        }
        ++added;
        const int at = index < 0 ? view->GetRowCount() - 1 : index;
        const Text key = row->GetKey();
        if (view->GetCurSel() < 0 && !restored && key == model->GetSelectedKey()) {
            view->SelectItemAt(at);
            view->SetItemSelectedLook(at);
            ShowDetail(at, row->GetId());
            restored = true;
        } else if (view->GetCurSel() >= 0 && key == model->GetHoveredKey()) {
            view->FocusItemAt(at);
        }
        if (index >= 0) ++index;
    }
    state->shown = appendPage ? state->shown + added : added;
}

void CContactsDirectoryController::FillIdOnlyRow(CContactsBuddyItem* row, const Text& id, const Text& groupId) {
    row->Reset();
    row->SetId(id);
    row->SetGroupId(groupId);
    row->SetRequestMode(0);
    row->SetText(id);
}

void CContactsDirectoryController::CollapseSection(int kind, const Text& groupId, int index) {
    if (!view || !model) return;
    IHostBuddyGroup* group = FindGroupById(groupId);
    if (kind == kKindStarred && (!group || group->GetMemberCount() == 0)) {
        view->RemoveItemAt(index);
        return;
    }
    ContactsSectionState* state = model->FindSectionState(groupId);
    const unsigned shown = state ? state->shown : 0;
    // The shown count stays: expanded again, the section lists as many.
    for (unsigned i = 0; i < shown; ++i) view->RemoveItemAt(index);
}

void CContactsDirectoryController::RefillSection(const Text& groupId, int kind, int index) {
    IHostMessenger* messenger = GetHostMessenger();
    ContactsSectionState* state = model ? model->GetSectionState(groupId) : nullptr;
    IHostBuddyGroup* group = FindGroupById(groupId);
    if (!view || !messenger || !state || !group) return;
    const int members = group->GetMemberCount();
    const TextList pending = kind == kKindContacts ? PendingContactIds(messenger) : TextList();
    const unsigned total = static_cast<unsigned>(members) + static_cast<unsigned>(pending.size());
    const unsigned shown = state->shown;
    const unsigned wanted = PageSize(*state, total);
    if (wanted < shown) {
        for (unsigned i = 0; i < shown - wanted; ++i) view->RemoveItemAt(index);
    } else if (wanted > shown) {
        if (kind == kKindStarred && shown == 0 && dynamic_cast<CContactsHintItem*>(view->GetRowAt(index))) {
            view->RemoveItemAt(index);
        }
        for (unsigned i = 0; i < wanted - shown; ++i) view->AddBuddyItem(index + static_cast<int>(shown + i));
    }
    unsigned filled = 0;
    const Text id = GroupIdOf(group);
    const unsigned fromMembers = std::min(static_cast<unsigned>(members), wanted);
    for (unsigned i = 0; i < fromMembers; ++i) {
        auto* row = dynamic_cast<CContactsBuddyItem*>(view->GetRowAt(index + static_cast<int>(i)));
        IHostBuddy* buddy = group->GetBuddyAt(static_cast<int>(i));
        if (!row) continue;
        PrepareMemberRow(row, buddy ? Text(buddy->GetJid()) : group->GetMemberAt(static_cast<int>(i)), id, kind);
        ++filled;
    }
    if (kind == kKindStarred && wanted == 0 && !dynamic_cast<CContactsHintItem*>(view->GetRowAt(index))) {
        view->AddHintItem(LoadResString(kStarredHint), index, false);
    }
    for (unsigned i = fromMembers; kind == kKindContacts && i < wanted; ++i) {
        auto* row = dynamic_cast<CContactsBuddyItem*>(view->GetRowAt(index + static_cast<int>(i)));
        const size_t pendingAt = i - static_cast<unsigned>(members);
        if (!row || pendingAt >= pending.size()) continue;
        FillIdOnlyRow(row, pending[pendingAt], id);
        ++filled;
    }
    state->shown = filled;
}

void CContactsDirectoryController::RemoveSections(const TextList& groupIds, bool removeRows) {
    IHostMessenger* messenger = GetHostMessenger();
    if (!view || !model) return;
    for (const Text& id : groupIds) {
        auto* row = dynamic_cast<CContactsCategoryItem*>(view->FindItemById(id));
        if (!row) continue;
        int index = view->GetList()->GetItemIndex(row);
        const Text caption = row->GetText();
        if (messenger && messenger->IsGroupExpanded(caption)) {
            CollapseSection(row->GetCategoryKind(), id, index + 1);
            if (row->GetCategoryKind() != kKindStarred) {
                messenger->SetGroupExpanded(caption, 0);
                row->SetExpanded(false);
                row->RefreshLook();
            }
        }
        if (removeRows) view->RemoveItemAt(index);
        if (ContactsSectionState* state = model->FindSectionState(id)) {
            state->shown = 0;
            state->total = 0;
        }
    }
}

// ---- section refresh ----

void CContactsDirectoryController::UpdateGroupsNow(const TextList& groupIds) {
    if (!view || !model) return;
    bool changed = false;
    for (const Text& id : groupIds) {
        CContactsItemBase* row = view->FindItemById(id);
        if (!row || row->GetKind() != kContactsItemCategory) continue;
        changed = RefreshSectionRow(view->GetList()->GetItemIndex(row), id) || changed;
    }
    if (changed) ReselectAfterUpdate(groupIds);
    CountListedContacts();
}

bool CContactsDirectoryController::RefreshSectionRow(int index, const Text& id) {
    auto* row = dynamic_cast<CContactsCategoryItem*>(view->GetRowAt(index));
    IHostMessenger* messenger = GetHostMessenger();
    if (!row || !messenger) return false;
    IHostBuddyGroup* group = FindGroupById(id);
    if (!group) {
        RemoveSections({id}, true);
        return true;
    }
    const int kind = row->GetCategoryKind();
    const int count = DirectorySectionCount(group, messenger);
    row->SetText(SectionCaption(group, false));
    row->SetMemberCount(count);
    if (count == 0 && kind != kKindStarred) {
        RemoveSections({id}, false);
        return true;
    }
    messenger->RequestGroupMembers(GroupIdOf(group));
    row->SetExpanded(messenger->IsGroupExpanded(row->GetText()) != 0);
    row->RefreshLook();
    if (row->IsExpanded()) RefillSection(id, kind, index + 1);
    return true;
}

void CContactsDirectoryController::ReselectAfterUpdate(const TextList& groupIds) {
    auto* selected = dynamic_cast<CContactsBuddyItem*>(view->GetSelectedItem());
    bool inUpdated = false;
    if (selected) {
        for (const Text& id : groupIds) inUpdated = inUpdated || selected->GetGroupId() == id;
    }
    if (selected && inUpdated) {
        const int index = view->GetCurSel();
        view->SetItemSelectedLook(index);
        model->SetSelectedKey(selected->GetKey());
        model->SetSelectedBuddyKey(selected->GetKey());
        ShowDetail(index, selected->GetId());
    } else if (!selected) {
        ShowDetailState(view->GetRowCount() > 0 ? kDetailNothingSelected : kDetailEmptyDirectory);
    }
    const Text hovered = model->GetHoveredKey();
    if (!hovered.IsEmpty()) view->FocusItemByKey(hovered);
}
