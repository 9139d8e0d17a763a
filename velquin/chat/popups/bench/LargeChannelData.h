#pragma once
// A channel of many members in the host's sample data, for the members
// window's figures and tests.
#include "host/HostSampleData.h"

// Adds the channel `id` ("Large") and its conversation: the user first when
// `withUser`, then `count` people made for it (member0000@..., known to the
// messenger as contacts).
inline void AddLargeChannel(HostSampleData& data, const wchar_t* id, int count, bool withUser) {
    ns_qumo_messager::qGroupInfo group;
    group.id = id;
    group.name = L"Large";
    group.isChannel = 1;
    group.ownerJid = data.user.jid;
    if (withUser) group.members.push_back(data.user.jid);
    for (int i = 0; i < count; ++i) {
        ns_qumo_messager::qBuddyInfo person;
        person.jid.Format(L"member%04d@chat.kovrano.test", i);
        person.name.Format(L"Member %04d", (i * 7919) % count);
        person.email = person.jid;
        person.restricted = 1;
        person.presence = 1 + i % 4;
        data.contacts.push_back(person);
        group.members.push_back(person.jid);
    }
    data.groups.push_back(group);
    ns_qumo_messager::qSessionInfo session;
    session.id = group.id;
    session.name = group.name;
    session.isGroup = 1;
    data.sessions.push_back(session);
}
