#pragma once
// The contacts page's groups and models against the in-memory host alone: a
// UI-manager registry whose host API is the host (ManagerFixture), the
// resource module for the group names, and helpers that put contacts,
// groups and requests into the host's data.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "Cmm/CmmConvert.h"
#include "ManagerFixture.h"
#include "ToolkitTestSupport.h"
#include "host/HostMessenger.h"
#include "strings/ResourceStrings.h"

namespace contactstest {

using Text = Cmm::CStringT<wchar_t>;
using TextList = std::vector<Text>;

}  // namespace contactstest

namespace Cmm {
// Failures print the text.
inline void PrintTo(const CStringT<wchar_t>& text, std::ostream* out) { *out << W2UTF8(text).c_str(); }
}  // namespace Cmm

namespace contactstest {

inline TextList Texts(std::initializer_list<const wchar_t*> items) {
    TextList out;
    for (const wchar_t* item : items) out.push_back(item);
    return out;
}

class ContactsModelFixture : public ManagerFixture {
protected:
    HostSampleData& Data() { return host.MutableData(); }
    HostMessenger& Messenger() { return host.Messenger(); }

    // A contact of the messenger's own list.
    ns_qumo_messager::qBuddyInfo& AddContact(const wchar_t* jid, const wchar_t* name = L"",
                                             const wchar_t* email = L"") {
        ns_qumo_messager::qBuddyInfo buddy;
        buddy.jid = jid;
        buddy.name = name;
        buddy.email = email;
        Data().contacts.push_back(buddy);
        return Data().contacts.back();
    }
    // A company colleague (found by id, listed only by the company group).
    void AddColleague(const wchar_t* jid, const wchar_t* name, const wchar_t* email = L"") {
        ns_qumo_messager::qBuddyInfo buddy;
        buddy.jid = jid;
        buddy.name = name;
        buddy.email = email;
        Data().company.push_back(buddy);
    }
    void AddBuddyGroup(const wchar_t* name, int type, TextList members) {
        HostSampleData::BuddyGroup group{name, type, std::move(members)};
        group.id = (std::wstring(L"group-") + name).c_str();
        Data().buddyGroups.push_back(group);
    }
    void AddRequest(const wchar_t* party, int direction, int state, int64_t time) {
        HostSampleData::ContactRequest request;
        request.partyId = party;
        request.direction = direction;
        request.state = state;
        request.time = time;
        Data().contactRequests.push_back(request);
    }
    // The ids of a group in its order.
    static TextList Ids(IHostBuddyGroup* group) {
        TextList ids;
        for (int i = 0; group && i < group->GetMemberCount(); ++i) ids.push_back(group->GetMemberAt(i));
        return ids;
    }

    tktest::ResourceModuleScope resources;
};

}  // namespace contactstest
