#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "bases/CPTUIDataModelBase.h"

class IHostBuddyGroup;
class CCompanyGroup;
class CBuddyRequestGroup;
class CStarredGroup;
class CRoomSystemFakeGroup;

// One directory section as last listed: its group id, the rows listed and
// the member count last seen.
struct ContactsSectionState {
    virtual ~ContactsSectionState() = default;
    Cmm::CStringT<wchar_t> groupId;
    unsigned shown = 0;
    unsigned total = 0;
};

// The section of the contacts-integration source keeps three more flags.
struct ContactsIntegrationSectionState : ContactsSectionState {
    int loadMoreRequested = 0;
    int loaded = 0;
    int expanded = 0;
};

// What the directory keeps of one of the user's own contact groups, so its
// name outlives the group.
struct CustomGroupRecord {
    Cmm::CStringT<wchar_t> groupId;
    Cmm::CStringT<wchar_t> groupJid;
    Cmm::CStringT<wchar_t> groupName;
};

// The contacts directory's state, owned by the directory controller: its
// local groups, section states, custom-group records, pending requests and
// the keys of the rows last selected and hovered. It keeps, resets and looks
// up; it sends nothing. UI thread only.
class CContactsDirectoryModel : public CPTUIDataModelBase {
public:
    using WideText = Cmm::CStringT<wchar_t>;

    CContactsDirectoryModel() = default;
    ~CContactsDirectoryModel() override;
    CContactsDirectoryModel(const CContactsDirectoryModel&) = delete;
    CContactsDirectoryModel& operator=(const CContactsDirectoryModel&) = delete;

    // Drops the section states, custom-group records, pending requests and
    // local groups; the list is to be rebuilt. The hovered key, the last
    // subscription list and the integration key stay.
    void Reset();

    // The local groups, made on first use and reloaded then or when `reload`
    // is set. The company group is null without host API or while the host
    // runs directory mode A without the company directory; the request group
    // is null without chat UI manager or while chat is not disabled.
    CCompanyGroup* GetCompanyGroup(int reload);
    CBuddyRequestGroup* GetRequestGroup(int reload);
    CStarredGroup* GetStarredGroup(int reload);
    CRoomSystemFakeGroup* GetRoomSystemGroup(int reload);

    // The section state of a group id, made when missing (the integration
    // key's with its three flags); null for an empty id.
    ContactsSectionState* GetSectionState(const WideText& groupId);
    ContactsSectionState* FindSectionState(const WideText& groupId) const;

    // Registers a group of type 500 with an id and a jid (null otherwise): a
    // new record, or the held one refreshed with the current jid and name.
    CustomGroupRecord* RegisterCustomGroup(IHostBuddyGroup* group);
    // The record whose group id equals `id` without case; null for none.
    CustomGroupRecord* FindCustomGroupRecord(const WideText& id) const;
    void RemoveCustomGroupRecord(CustomGroupRecord* record);

    // Custom-group requests: the first kind remembered for an id stays;
    // taking it removes it (0 when none).
    void RememberRequest(const WideText& requestId, int kind);
    int TakeRequestKind(const WideText& requestId);

    void AddPendingGroups(const std::vector<WideText>& groupIds);
    const std::set<WideText>& GetPendingGroups() const { return pendingGroupIds_; }
    void ClearPendingGroups() { pendingGroupIds_.clear(); }

    // A GUID text made on first use.
    WideText GetIntegrationKey();

    WideText GetSelectedKey() const { return selectedKey_; }
    void SetSelectedKey(const WideText& key) { selectedKey_ = key; }
    WideText GetSelectedBuddyKey() const { return selectedBuddyKey_; }
    void SetSelectedBuddyKey(const WideText& key) { selectedBuddyKey_ = key; }
    WideText GetHoveredKey() const { return hoveredKey_; }
    void SetHoveredKey(const WideText& key) { hoveredKey_ = key; }

    int IsLoaded() const { return loaded_; }
    void SetLoaded(int loaded) { loaded_ = loaded; }
    int IsRebuildPending() const { return rebuildPending_; }
    void SetRebuildPending(int pending) { rebuildPending_ = pending; }
    int GetSortCompany() const { return sortCompany_; }
    void SetSortCompany(int sort) { sortCompany_ = sort; }

    const std::vector<WideText>& GetLastSubscription() const { return lastSubscription_; }
    void SetLastSubscription(const std::vector<WideText>& ids) { lastSubscription_ = ids; }

    const std::map<WideText, CustomGroupRecord*>& GetCustomGroupRecords() const { return customGroups_; }

private:
    int loaded_ = 0;
    CCompanyGroup* companyGroup_ = nullptr;
    std::vector<WideText> lastSubscription_;
    WideText selectedKey_;
    WideText selectedBuddyKey_;
    WideText hoveredKey_;
    std::map<WideText, ContactsSectionState*> sectionStates_;
    std::map<WideText, CustomGroupRecord*> customGroups_;
    CBuddyRequestGroup* requestGroup_ = nullptr;
    int rebuildPending_ = 1;
    std::set<WideText> pendingGroupIds_;
    CStarredGroup* starredGroup_ = nullptr;
    CRoomSystemFakeGroup* roomSystemGroup_ = nullptr;
    std::map<WideText, int> pendingRequests_;
    int sortCompany_ = 0;
    WideText integrationKey_;
};

// The chat UI manager's count of unread received contact requests; 0
// without the manager.
int GetUnreadRequestCount();
