#include "chat/services/ChatFileTimes.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "host/HostServices.h"
#include "services/MainUIServices.h"

int64_t GetSessionLatestTime(void* fileObject, const Cmm::CStringT<wchar_t>& key) {
    IHVFileObjectProvider* files = GetHostAppAPISlot22FromUI();
    if (!fileObject || !files || !GetHostMessengerFromUI()) return 0;
    int64_t ownTime = 0;
    std::vector<std::pair<Cmm::CStringT<wchar_t>, int64_t>> shares;
    if (!files->GetFileObjectTimes(fileObject, ownTime, shares)) return 0;
    if (key.IsEmpty()) {
        if (shares.empty()) return ownTime;
        int64_t latest = shares.front().second;
        for (const auto& share : shares) latest = std::max(latest, share.second);
        return latest;
    }
    for (const auto& share : shares) {
        if (share.first == key) return share.second;
    }
    return 0;
}
