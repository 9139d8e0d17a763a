#pragma once
// Contacts for the host's sample data in tests that search and pick them.
#include <functional>

#include "host/IQumoMessenger.h"

namespace samplecontacts {

// A contact one may chat with (the messenger's mark `restricted`), its jid
// also its e-mail; `more` changes what a test needs.
inline ns_qumo_messager::qBuddyInfo Buddy(const wchar_t* jid, const wchar_t* name,
                                          std::function<void(ns_qumo_messager::qBuddyInfo&)> more = nullptr) {
    ns_qumo_messager::qBuddyInfo b;
    b.jid = jid;
    b.name = name;
    b.email = jid;
    b.restricted = 1;
    b.policyState = 0;
    if (more) more(b);
    return b;
}

}  // namespace samplecontacts
