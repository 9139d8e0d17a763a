#include "meetings/MeetingAccountRules.h"

#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"

namespace {
constexpr int kMeetAccountOption = 40;
}

bool ReadMeetAccount(int& accountType, int& accountOption) {
    ns_qumo_messager::IQumoMessenger* messenger = GetHostMessenger();
    IHostBuddy* me = messenger ? messenger->GetMyself() : nullptr;
    IHVPTAppAPI* app = GetHostAppAPI();
    accountType = me ? me->GetAccountType() : 0;
    accountOption = app ? app->QueryAccountOption(kMeetAccountOption) : 0;
    return me && app;
}

bool IsAccountTypeTwoWithOption16() {
    int type = 0;
    int option = 0;
    return ReadMeetAccount(type, option) && type == 2 && option == 16;
}
