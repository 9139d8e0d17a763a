#include "chat/services/SharedFileOrder.h"

#include "chat/services/ChatFileTimes.h"
#include "registry/PTUIAccessors.h"

bool CompareSessionsByTimeThenName(const SharedFileRow& a, const SharedFileRow& b) {
    void* fileA = GetHostFileObjectById(a.id);
    void* fileB = GetHostFileObjectById(b.id);
    bool before = false;
    if (!fileA) {
        before = false;
    } else if (!fileB) {
        before = true;
    } else {
        // Each row is timed with its own key: timing both with a's key
        // would make the order depend on which row is asked first, which a
        // sort cannot work with.
        const int64_t timeA = GetSessionLatestTime(fileA, a.key);
        const int64_t timeB = GetSessionLatestTime(fileB, b.key);
        if (timeA != timeB) {
            before = timeA > timeB;
        } else {
            before = _wcsicmp(a.id.c_str(), b.id.c_str()) > 0;
        }
    }
    ReleaseHostFileObject(fileA);
    ReleaseHostFileObject(fileB);
    return before;
}
