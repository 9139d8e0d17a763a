#include "contacts/CContactsDirectoryModel.h"

#include "Cmm/CmmGUID.h"
#include "bases/DeleteField.h"
#include "chat/services/IPTUIChatManager.h"
#include "contacts/CLocalGroupBase.h"
#include "contacts/ContactsHostQueries.h"
#include "registry/PTUIAccessors.h"

namespace {

// Makes a local group on first use; reloads it then or when asked.
template <class Group>
Group* GetLocalGroup(Group*& field, int reload, int flag) {
    const bool made = !field;
    if (made) field = new Group();
    if (made || reload) field->Reload(flag);
    return field;
}

}  // namespace

CContactsDirectoryModel::~CContactsDirectoryModel() { Reset(); }

void CContactsDirectoryModel::Reset() {
    for (auto& entry : sectionStates_) delete entry.second;
    sectionStates_.clear();
    for (auto& entry : customGroups_) delete entry.second;
    customGroups_.clear();
    pendingRequests_.clear();
    DeleteField(companyGroup_);
    DeleteField(requestGroup_);
    DeleteField(starredGroup_);
    DeleteField(roomSystemGroup_);
    rebuildPending_ = 1;
    pendingGroupIds_.clear();
    selectedKey_ = WideText();
    selectedBuddyKey_ = WideText();
    loaded_ = 0;
    sortCompany_ = 0;
}

CCompanyGroup* CContactsDirectoryModel::GetCompanyGroup(int reload) {
    if (!GetHostAppAPI() || (IsHostDirectoryModeA() && !IsHostCompanyDirectoryEnabled())) return nullptr;
    return GetLocalGroup(companyGroup_, reload, sortCompany_);
}

CBuddyRequestGroup* CContactsDirectoryModel::GetRequestGroup(int reload) {
    IPTUIChatManager* chat = GetChatUIManager();
    if (!chat || !chat->IsChatUnavailable()) return nullptr;
    return GetLocalGroup(requestGroup_, reload, 1);
}

CStarredGroup* CContactsDirectoryModel::GetStarredGroup(int reload) {
    return GetLocalGroup(starredGroup_, reload, 1);
}

CRoomSystemFakeGroup* CContactsDirectoryModel::GetRoomSystemGroup(int reload) {
    return GetLocalGroup(roomSystemGroup_, reload, 1);
}

ContactsSectionState* CContactsDirectoryModel::GetSectionState(const WideText& groupId) {
    if (groupId.IsEmpty()) return nullptr;
    ContactsSectionState*& state = sectionStates_[groupId];
    if (!state) {
        state = groupId == GetIntegrationKey() ? new ContactsIntegrationSectionState() : new ContactsSectionState();
        state->groupId = groupId;
    }
    return state;
}

ContactsSectionState* CContactsDirectoryModel::FindSectionState(const WideText& groupId) const {
    const auto it = sectionStates_.find(groupId);
    return it == sectionStates_.end() ? nullptr : it->second;
}

CustomGroupRecord* CContactsDirectoryModel::RegisterCustomGroup(IHostBuddyGroup* group) {
    if (!group || group->GetType() != 500) return nullptr;
    WideText id, jid;
    group->GetGroupId(id);
    group->GetGroupJid(jid);
    if (id.IsEmpty() || jid.IsEmpty()) return nullptr;
    CustomGroupRecord*& record = customGroups_[id];
    if (!record) {
        record = new CustomGroupRecord();
        record->groupId = id;
    }
    record->groupJid = jid;
    record->groupName = group->GetGroupName();
    return record;
}

CustomGroupRecord* CContactsDirectoryModel::FindCustomGroupRecord(const WideText& id) const {
    if (id.IsEmpty()) return nullptr;
    for (const auto& entry : customGroups_)
        if (entry.second->groupId.CompareNoCase(id) == 0) return entry.second;
    return nullptr;
}

void CContactsDirectoryModel::RemoveCustomGroupRecord(CustomGroupRecord* record) {
    if (!record) return;
    for (auto it = customGroups_.begin(); it != customGroups_.end(); ++it) {
        if (it->second != record) continue;
        delete record;
        customGroups_.erase(it);
        return;
    }
}

void CContactsDirectoryModel::RememberRequest(const WideText& requestId, int kind) {
    if (!requestId.IsEmpty()) pendingRequests_.emplace(requestId, kind);
}

int CContactsDirectoryModel::TakeRequestKind(const WideText& requestId) {
    const auto it = requestId.IsEmpty() ? pendingRequests_.end() : pendingRequests_.find(requestId);
    if (it == pendingRequests_.end()) return 0;
    const int kind = it->second;
    pendingRequests_.erase(it);
    return kind;
}

void CContactsDirectoryModel::AddPendingGroups(const std::vector<WideText>& groupIds) {
    pendingGroupIds_.insert(groupIds.begin(), groupIds.end());
}

CContactsDirectoryModel::WideText CContactsDirectoryModel::GetIntegrationKey() {
    if (integrationKey_.IsEmpty()) integrationKey_ = Cmm::CmmGUID().GetStr();
    return integrationKey_;
}

int GetUnreadRequestCount() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetUnreadRequestCount(1) : 0;
}
