#include "search/SearchGroupMembers.h"

#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"

namespace {
constexpr int kMessengerConnected = 2;
}

void RequestSearchGroupMembers(const Cmm::CStringT<wchar_t>& groupId) {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVGroupMemberReader* reader = host ? host->GetGroupMemberReader() : nullptr;
    if (!reader || groupId.IsEmpty()) return;
    if (reader->IsGroupKnown(groupId)) {
        reader->RefreshMembers(groupId);
        return;
    }
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessengerFromUI();
    if (reader->CanLoadMembers(groupId) && messenger && messenger->GetConnectionState() == kMessengerConnected)
        reader->LoadMembers(groupId);
}
