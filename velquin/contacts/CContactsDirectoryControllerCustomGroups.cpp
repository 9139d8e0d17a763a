// The user's own contact groups in the directory: their options-menu
// commands (members, rename, delete), the name check of the create and
// rename dialogs, the messenger's answers to custom-group requests with the
// dialog and tips that report them, and the removal of former contacts from
// every group.
#include <algorithm>

#include "contacts/CContactsDirectoryController.h"
#include "contacts/CContactsDirectoryModel.h"
#include "contacts/CContactsDirectoryPanel.h"
#include "contacts/CContactsItemBase.h"
#include "contacts/ContactsCommands.h"
#include "contacts/ContactsDirectorySupport.h"
#include "list/CCustomizeHoverListUI.h"
#include "contacts/CLocalGroupBase.h"
#include "container/CHVWndContainer.h"
#include "container/tagSimpleDlgParams.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "managers/IPTUIAccountManager.h"
#include "ptui/DialogCommands.h"
#include "registry/PTUIAccessors.h"
#include "sinks/MessengerRecords.h"
#include "strings/ResourceStrings.h"

namespace {

using Text = Cmm::CStringT<wchar_t>;

// The longest name the rename dialog takes.
constexpr int kCustomGroupNameMaxChars = 40;

// Custom-group request and event kinds.
enum CustomGroupKind { kCreated = 1, kRenamed = 2, kDeleted = 3, kMembersRemoved = 4, kMembersAdded = 5, kMoved = 6 };

Text Formatted(int stringId, const Text& value) {
    Text out;
    out.Format(LoadResString(stringId).c_str(), value.c_str());
    return out;
}

Text FormattedNumber(int stringId, int value) {
    Text out;
    out.Format(LoadResString(stringId).c_str(), value);
    return out;
}

// A display name inside the dialog's HTML text: markup characters are text.
Text EscapeHtml(const Text& text) {
    Text out;
    for (const wchar_t* p = text.c_str(); *p; ++p) {
        switch (*p) {
        case L'&': out += L"&amp;"; break;
        case L'<': out += L"&lt;"; break;
        case L'>': out += L"&gt;"; break;
        case L'"': out += L"&quot;"; break;
        default: out += *p; break;
        }
    }
    return out;
}

Text Replaced(Text text, const wchar_t* marker, const Text& value) {
    text.Replace(marker, value.c_str());
    return text;
}

// The caption a messenger group has in the directory (a starred group of
// the messenger's goes by the directory's starred section's name).
Text DirectoryCaption(IHostBuddyGroup* group, const Text& starredName) {
    return group->GetType() == contactsdir::kKindStarred ? starredName : contactsdir::SectionCaption(group, false);
}

bool IsCustomGroupsEnabled() {
    IPTUIAccountManager* account = GetAccountUIManager();
    return account && account->IsCustomGroupsEnabled();
}

}  // namespace

// ---- commands of a custom group's options menu ----

void CContactsDirectoryController::OnCustomGroupCommand(int command, const Text& groupId) {
    if (groupId.IsEmpty()) return;
    IHostBuddyGroup* group = FindGroupById(groupId);
    if (!group) return;
    Text jid;
    group->GetGroupJid(jid);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    const HWND main = GetMainFrameHwnd();
    if (command == kContactsCmdCustomGroupMembers) {
        container.ShowChannelMembersActionWindow(main, jid, 6);
        return;
    }
    if ((command != kContactsCmdCustomGroupRename && command != kContactsCmdCustomGroupDelete) || !model) return;
    // Registered, so the name outlives the group.
    if (!model->RegisterCustomGroup(group)) return;
    if (command == kContactsCmdCustomGroupRename) {
        // The new name reaches the messenger with the jid (command 40).
        container.ShowSimpleModifyDialog(LoadResString(8015), main, LoadResString(33213), LoadResString(33208),
                                         group->GetGroupName(), LoadResString(6075), LoadResString(6017), jid, this,
                                         kCustomGroupNameMaxChars);
        return;
    }
    tagSimpleDlgParams params;
    params.parent = main;
    params.caption = LoadResString(8015);
    params.title = Formatted(33215, group->GetGroupName());
    params.description = LoadResString(33216);
    params.firstButton = LoadResString(33214);
    params.secondButton = LoadResString(6017);
    params.style = 1;  // the confirm button drawn red
    // Confirming hands the jid to the messenger, which deletes the group.
    params.firstCommand = DlgCmd::AnswerMessage;
    params.commandText = jid;
    container.ShowSimpleDialog(params);
}

// ---- the name check ----

bool CContactsDirectoryController::IsNameTaken(const Text& name) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (name.IsEmpty() || !messenger || !model) return true;
    const auto same = [&name](const Text& other) { return !other.IsEmpty() && name.CompareNoCase(other) == 0; };
    CStarredGroup* starred = model->GetStarredGroup(0);
    const Text starredName = starred ? starred->GetGroupName() : Text();
    if (same(starredName)) return true;
    for (CLocalGroupBase* local : {static_cast<CLocalGroupBase*>(model->GetRequestGroup(0)),
                                   static_cast<CLocalGroupBase*>(model->GetCompanyGroup(0))})
        if (local && local->GetMemberCount() > 0 && same(local->GetGroupName())) return true;
    const int count = messenger->GetBuddyGroupCount();
    for (int i = 0; i < count; ++i) {
        IHostBuddyGroup* group = messenger->GetBuddyGroupAt(i);
        if (group && same(DirectoryCaption(group, starredName))) return true;
    }
    return false;
}

// ---- the messenger's answers ----

namespace {

// The answer's parts as the event record names them; the host's answer,
// when it came with one.
struct CustomGroupEvent {
    int kind = 0;
    Text groupId;
    Text requestId;
    int error = 0;
    const HostPersonalGroupAnswer* answer = nullptr;
};

CustomGroupEvent ReadEvent(const SessionMembersRecord& record) {
    CustomGroupEvent event;
    event.kind = record.kind;
    event.groupId = record.id;
    event.error = record.value;
    event.answer = record.personalGroup;
    if (event.answer) event.requestId = event.answer->requestId;
    return event;
}

// The changed members' names (operation 1, known to the messenger), escaped
// for the dialog's HTML text and joined by ", ".
Text ChangedMemberNames(ns_qumo_messager::IQumoMessenger* messenger, const HostPersonalGroupAnswer& answer) {
    Text names;
    for (const auto& change : answer.members) {
        if (change.status != 1) continue;
        IHostBuddy* buddy = messenger->FindBuddy(change.id, 0, 0);
        if (!buddy) continue;
        if (!names.IsEmpty()) names += L", ";
        names += EscapeHtml(buddy->GetDisplayName());
    }
    return names;
}

// A renamed group keeps its section expanded: the stored flag moves from the
// old caption to the new one.
void MoveExpandFlag(ns_qumo_messager::IQumoMessenger* messenger, const Text& oldCaption, const Text& newCaption) {
    if (!messenger->IsGroupExpanded(oldCaption)) return;
    messenger->SetGroupExpanded(oldCaption, 0);
    messenger->SetGroupExpanded(newCaption, 1);
}

// A member's name for a tip: its display name, else its jid.
Text MemberName(ns_qumo_messager::IQumoMessenger* messenger, const Text& jid) {
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(jid, 0, 0) : nullptr;
    const Text name = buddy ? buddy->GetDisplayName() : Text();
    return name.IsEmpty() ? jid : name;
}

}  // namespace

void CContactsDirectoryController::OnCustomGroupEvent(const SessionMembersRecord& record) {
    if (!IsCustomGroupsEnabled() || !model || !view) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    const CustomGroupEvent event = ReadEvent(record);
    // 1. The members a removal or a move concerned.
    if ((event.kind == kMembersRemoved || event.kind == kMoved) && !event.error && event.answer && messenger &&
        !event.answer->members.empty()) {
        const Text names = ChangedMemberNames(messenger, *event.answer);
        IHVPTAppAPI* host = GetHostAppAPI();
        if (!names.IsEmpty() && host) {
            tagSimpleDlgParams params;
            params.parent = GetMainFrameHwnd();
            params.caption = LoadResString(8015);
            params.title = LoadResString(33604);
            params.description = Formatted(event.kind == kMembersRemoved ? 33612 : 33613, names);
            params.descriptionHtml = 1;
            params.firstButton = LoadResString(12027);
            params.topmost = 1;
            params.linkTarget = host->GetProductText(24);
            PostMethodInvoke(GetMethodInvokeWnd(),
                             NewMethodInvoke(&CHVWndContainer::GetInstance(), &CHVWndContainer::ShowSimpleDialog,
                                             params));
        }
    }
    // 2. The tip.
    ShowCustomGroupResultTip(record);
    // 3. The sections.
    if (event.error || !messenger) return;
    switch (event.kind) {
    case kCreated:
    case kRenamed:
    case kMembersRemoved:
    case kMembersAdded: {
        IHostBuddyGroup* group = messenger->FindCustomGroup(event.groupId);
        if (!group) return;
        Text id;
        group->GetGroupId(id);
        if (event.kind == kRenamed) {
            CustomGroupRecord* kept = model->FindCustomGroupRecord(id);
            if (kept && !kept->groupName.IsEmpty()) MoveExpandFlag(messenger, kept->groupName, group->GetGroupName());
            RefreshDirectory(true);
            return;
        }
        if (view->FindItemById(id)) {
            UpdateGroups({id}, true);
        } else {
            messenger->RequestGroupMembers(id);
            RefreshDirectory(true);
        }
        const Text caption = group->GetGroupName();
        if (event.kind == kCreated) {
            view->SelectItemByKey(id);
            CContactsItemBase* row = view->FindItemById(id);
            const int index = row && view->GetList() ? view->GetList()->GetItemIndex(row) : -1;
            if (index >= 0 && event.answer && !event.answer->memberIds.empty() &&
                !messenger->IsGroupExpanded(caption))
                OnCategoryToggle(index, 500, id);
        } else if (event.kind == kMembersRemoved) {
            CContactsItemBase* row = view->FindItemById(id);
            const int index = row && view->GetList() ? view->GetList()->GetItemIndex(row) : -1;
            if (index >= 0 && !messenger->IsGroupExpanded(caption)) {
                messenger->SetGroupExpanded(caption, 1);
                view->SetCategoryExpanded(index, true);
                ExpandSection(group, 500, index + 1, false);
                RestartTimers();
            }
        }
        return;
    }
    case kDeleted: {
        CustomGroupRecord* kept = model->FindCustomGroupRecord(event.groupId);
        if (kept && view->FindItemById(kept->groupId)) UpdateGroups({kept->groupId}, true);
        else RefreshDirectory(true);
        model->RemoveCustomGroupRecord(kept);
        return;
    }
    case kMoved:
        if (!event.answer) return;
        for (const Text& side : {event.answer->sourceGroupId, event.answer->targetGroupId}) {
            IHostBuddyGroup* group = messenger->FindCustomGroup(side);
            Text id;
            if (group) group->GetGroupId(id);
            if (group && view->FindItemById(id)) UpdateGroups({id}, true);
        }
        return;
    default: return;
    }
}

void CContactsDirectoryController::ShowCustomGroupResultTip(const SessionMembersRecord& record) {
    const CustomGroupEvent event = ReadEvent(record);
    if (!model || event.requestId.IsEmpty()) return;
    const int remembered = model->TakeRequestKind(event.requestId);
    CHVWndContainer& container = CHVWndContainer::GetInstance();
    if (event.error) {
        Text text;
        if (event.kind == kMembersRemoved && event.error == 40 && event.answer) {
            text.Format(LoadResString(33247).c_str(), event.answer->limitA, event.answer->limitB);
        } else {
            const int id = event.kind == kMembersRemoved ? 33239
                         : event.kind == kMembersAdded   ? 33240
                         : event.kind == kDeleted        ? 33241
                         : event.kind == kMoved          ? 33252
                                                         : 0;
            if (id) text = FormattedNumber(id, event.error);
        }
        if (!text.IsEmpty()) container.ShowMainFrameTipX(text, 2, 0, Text(), 0, nullptr, Text(), 1, 0);
        return;
    }
    // The directory's own removal of former contacts shows no tip.
    if (remembered == kMembersRemoved) return;
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    const Text lookedUp = event.kind == kMoved && event.answer ? event.answer->targetGroupId : event.groupId;
    IHostBuddyGroup* group = messenger ? messenger->FindCustomGroup(lookedUp) : nullptr;
    if (!group && event.kind != kDeleted) return;
    const Text name = group ? group->GetGroupName() : Text();
    const size_t members = event.answer ? event.answer->memberIds.size() : 0;
    Text text;
    switch (event.kind) {
    case kCreated: text = Formatted(33248, name); break;
    case kRenamed: text = Formatted(33249, name); break;
    case kMoved: text = Formatted(33226, name); break;
    case kDeleted:
        if (CustomGroupRecord* kept = model->FindCustomGroupRecord(event.groupId)) text = Formatted(33250, kept->groupName);
        break;
    case kMembersRemoved:
    case kMembersAdded:
        if (members == 1 && event.kind == kMembersRemoved && remembered == kRenamed) {
            text = Formatted(33225, name);
        } else if (members == 1 && event.kind == kMembersRemoved) {
            text = Replaced(Replaced(LoadResString(33224), L"%1", MemberName(messenger, event.answer->memberIds[0])),
                            L"%2", name);
        } else if (members == 1) {
            text = Formatted(33236, name);
        } else if (members >= 2) {
            Text count;
            count.Format(L"%d", static_cast<int>(members));
            text = Replaced(Replaced(LoadResString(event.kind == kMembersRemoved ? 33228 : 33237), L"%1", count),
                            L"%2", name);
        }
        break;
    default: break;
    }
    if (!text.IsEmpty()) container.ShowMainFrameTipX(text, 0, 3000, Text(), 0, nullptr, Text(), 1, 0);
}

// ---- former contacts ----

void CContactsDirectoryController::RemoveFromCustomGroups(TextList ids) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    if (ids.empty() || !messenger) return;
    const int count = messenger->GetBuddyGroupCount();
    for (int i = 0; i < count; ++i) {
        IHostBuddyGroup* group = messenger->GetBuddyGroupAt(i);
        if (!group || group->GetType() != 500) continue;
        TextList members;
        for (int m = 0; m < group->GetMemberCount(); ++m) members.push_back(group->GetMemberAt(m));
        TextList leaving;
        for (const Text& id : ids) {
            if (id.IsEmpty()) continue;
            const bool member = std::any_of(members.begin(), members.end(),
                                            [&id](const Text& jid) { return jid.CompareNoCase(id) == 0; });
            if (member && std::find(leaving.begin(), leaving.end(), id) == leaving.end()) leaving.push_back(id);
        }
        if (leaving.empty()) continue;
        Text jid, requestId;
        group->GetGroupJid(jid);
        messenger->MoveContactsFromGroup(leaving, jid, requestId);
        if (!requestId.IsEmpty() && model) model->RememberRequest(requestId, kMembersRemoved);
    }
}
