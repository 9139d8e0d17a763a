#include "controls/DirectoryAnswer.h"

#include "host/IHostChat.h"

std::vector<Cmm::CStringT<wchar_t>> TakeDirectoryAnswer(
    IHostMessenger* messenger, const std::function<bool(const Cmm::CStringT<wchar_t>&)>& take) {
    std::vector<Cmm::CStringT<wchar_t>> added;
    IHostBuddyDirectory* directory = messenger ? messenger->GetBuddyDirectory() : nullptr;
    if (!directory) return added;
    const Cmm::CStringT<wchar_t> me = messenger->GetMyJid();
    const int count = directory->GetCount();
    for (int i = 0; i < count; ++i) {
        IHostBuddy* buddy = directory->GetAt(i);
        const Cmm::CStringT<wchar_t> id = buddy ? buddy->GetJid() : Cmm::CStringT<wchar_t>();
        if (id.IsEmpty() || id.CompareNoCase(me) == 0 || !take(id)) continue;
        added.push_back(id);
    }
    if (!added.empty()) {
        messenger->AddDirectoryMatches(added, 0);
        messenger->WatchDirectoryMatches(added);
    }
    return added;
}
