#pragma once

#include <set>
#include <vector>

#include "Cmm/CmmString.h"
#include "host/IHostChat.h"

// The contact groups the client builds itself beside the messenger's own, so
// the directory treats every section alike: all company contacts, received
// contact requests, starred contacts and room systems. Each is a list of
// buddy ids filled from the messenger on Reload. The directory model owns
// them; callers keep plain pointers. UI thread only.
class CLocalGroupBase : public IHostBuddyGroup {
public:
    ~CLocalGroupBase() override = default;

    // The group's type; each group answers its own.
    int GetType() override { return -1; }
    int GetMemberCount() override { return static_cast<int>(ids.size()); }
    // The member id at the index; empty out of range.
    HostText GetMemberAt(int index) override;
    // Exact comparison: an id differing only in case is not a member.
    int Contains(const HostText& jid) override;
    void GetGroupId(HostText& out) override { out = HostText(); }
    HostText GetGroupName() override { return name; }
    // The messenger's record of the member at the index; null out of range
    // or without messenger.
    IHostBuddy* GetBuddyAt(int index) override;
    int GetGroupFlags() override { return 0; }
    void GetGroupJid(HostText& out) override { out = HostText(); }
    int GetGroupMode() override { return mode; }
    int GetGroupState() override { return 0; }

    // Fills the id list from the messenger; the base keeps it as it is.
    virtual void Reload(int /*flag*/) {}

protected:
    // The members' jids in display order.
    std::vector<HostText> ids;
    int mode = 0;
    HostText name;
};

// Every company contact, optionally sorted by name. Its name tells which
// kinds of contacts the messenger's groups hold. A directory may hold tens
// of thousands of colleagues and is rebuilt often while its section stays
// closed: the ids stay in the messenger's set, and the list of them (sorted
// after a sorted reload, by the names the messenger knows then) is made
// when the members are first read by position.
class CCompanyGroup : public CLocalGroupBase {
public:
    int GetType() override { return 100; }
    void GetGroupId(HostText& out) override { out = L"company.qumo.201612.largegroup"; }
    int GetMemberCount() override { return static_cast<int>(all_.size()); }
    HostText GetMemberAt(int index) override;
    int Contains(const HostText& jid) override;
    IHostBuddy* GetBuddyAt(int index) override;
    // `flag` set: sorted by name.
    void Reload(int flag) override;
    // Each id not listed yet goes after every listed id whose name does not
    // sort after it; an id is listed once.
    void InsertSorted(const std::vector<HostText>& newIds);
    // Drops every listed id equal to one of `gone`; the rest keep their order.
    void RemoveIds(const std::vector<HostText>& gone);

private:
    // Makes the list when a reload left it to the first read.
    void Arrange();
    std::set<HostText> all_;
    std::vector<const HostText*> order_;  // into all_, in display order
    bool listed_ = true;
    bool sortDue_ = false;
};

// The received contact requests still waiting for an answer.
class CBuddyRequestGroup : public CLocalGroupBase {
public:
    CBuddyRequestGroup();
    int GetType() override { return 101; }
    void GetGroupId(HostText& out) override { out = L"buddyrequest.qumo.201806.group"; }
    void Reload(int flag) override;
};

// The starred contacts, sorted by name, without the user; an id listed
// twice is one member.
class CStarredGroup : public CLocalGroupBase {
public:
    CStarredGroup();
    int GetType() override { return 4; }
    void GetGroupId(HostText& out) override { out = L"favorites.qumo.201612.largegroup"; }
    void Reload(int flag) override;
};

// The room systems, in the messenger's order.
class CRoomSystemFakeGroup : public CLocalGroupBase {
public:
    CRoomSystemFakeGroup();
    int GetType() override { return 102; }
    void GetGroupId(HostText& out) override { out = L"roomsystemfake.qumo.201907.group"; }
    void Reload(int flag) override;
};

// Sorts ids by their buddies' names (display name, else e-mail, else jid),
// without regard to case. Ids the messenger does not know go last, in their
// order.
void SortIdsByBuddyName(std::vector<HostText>& ids);
