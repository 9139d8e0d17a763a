#pragma once

#include "host/IHostChat.h"
#include "host/IQumoMessenger.h"

// The other party of a contact request as the messenger knows it: the
// buddy of the request's first id, or of its second when the first is empty
// or unknown to the messenger. `id` (when given) receives the id that named
// the buddy, the first id when neither did. Null when neither is known.
inline IHostBuddy* FindRequestParty(IHostMessenger* messenger, IHostContactRequest* request,
                                    HostText* id = nullptr) {
    if (!messenger || !request) return nullptr;
    const HostText first = request->GetPartyId();
    IHostBuddy* buddy = first.IsEmpty() ? nullptr : messenger->FindBuddy(first, 0, 0);
    HostText named = first;
    if (!buddy) {
        const HostText second = request->GetSecondPartyId();
        buddy = second.IsEmpty() ? nullptr : messenger->FindBuddy(second, 0, 0);
        if (buddy || first.IsEmpty()) named = second;
    }
    if (id) *id = named;
    return buddy;
}
