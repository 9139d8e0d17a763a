#include "registry/ClientConfigUser.h"

#include "host/IHVPTAppAPI.h"
#include "registry/PTUIAccessors.h"

Cmm::CStringT<wchar_t> GetClientConfigUserName() {
    // No host or no signed-in profile: there is no user folder to use.
    if (!GetHostAppAPISlot37()) return Cmm::CStringT<wchar_t>();
    if (ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger()) {
        Cmm::CStringT<wchar_t> jid = messenger->GetMyJid();
        if (!jid.IsEmpty()) return jid;
    }
    return GetCurrentUserId();
}
