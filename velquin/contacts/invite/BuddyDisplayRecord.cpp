#include "contacts/invite/BuddyDisplayRecord.h"

#include "chat/services/ISessionService.h"
#include "host/IHostChat.h"

bool FillBuddyDisplayRecord(ISessionService* sessions, const Cmm::CStringT<wchar_t>& id, BuddyDisplayRecord& out) {
    if (!sessions || id.IsEmpty()) return false;
    Cmm::CStringT<wchar_t> name;
    uint8_t isMe = 0;
    if (!sessions->GetBuddyNameByJid(id, name, isMe) || name.IsEmpty()) return false;
    out.Clear();
    out.firstText = id;
    out.displayName = name;
    if (IHostBuddy* buddy = sessions->GetBuddyByJid(id)) {
        out.email = buddy->GetEmail();
        out.avatarPath = buddy->GetPicturePath();
    }
    return true;
}
