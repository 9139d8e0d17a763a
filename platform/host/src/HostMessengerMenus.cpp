#include <algorithm>

#include "HostChatObjects.h"

// What a message's menu asks of it: how it is deleted and where its file
// may be sent.

int HostMessageObject::IsDeletedAsMessage() { return R("Message.IsDeletedAsMessage").deletedAsMessage; }

void HostMessageObject::FilterFileProviders(std::vector<int32_t>& kinds) {
    const std::vector<int32_t>& refused = R("Message.FilterFileProviders").refusedProviders;
    kinds.erase(std::remove_if(kinds.begin(), kinds.end(),
                               [&](int32_t kind) { return std::find(refused.begin(), refused.end(), kind) != refused.end(); }),
                kinds.end());
}
