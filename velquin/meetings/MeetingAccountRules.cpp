#include "meetings/MeetingAccountRules.h"

#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"

bool IsAccountTypeTwoWithOption16() {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostBuddy* me = messenger ? messenger->GetMyself() : nullptr;
    IHVPTAppAPI* app = GetHostAppAPI();
    return me && app && me->GetAccountType() == 2 && app->QueryAccountOption(40) == 16;
}
