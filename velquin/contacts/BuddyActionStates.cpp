#include "contacts/BuddyActionStates.h"

#include "chat/services/CChatSessionService.h"
#include "chat/services/IPTUIChatManager.h"
#include "host/HostServices.h"
#include "host/IHVPTAppAPI.h"
#include "host/IQumoMessenger.h"
#include "managers/IPTUIContactsManager.h"
#include "managers/IPTUIPhoneManager.h"
#include "menus/CMeetingOptionDataModel.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"

using Text = Cmm::CStringT<wchar_t>;

namespace {

// The chat mode of the chat UI manager: 1 available, 2 shown but
// unavailable, 3 off (also without the manager).
int ChatMode() {
    IPTUIChatManager* chat = GetChatUIManager();
    return chat ? chat->GetChatAvailability() : 3;
}

bool IsBlocked(const Text& id) {
    IHostMessenger* messenger = GetHostMessenger();
    return messenger && messenger->IsContactBlocked(id) != 0;
}

// The host's mark of a contact not yet confirmed.
bool IsPending(IHostBuddy* buddy) { return buddy && buddy->IsPending() != 0; }

bool Answer(bool& visible, bool& enabled, bool v, bool e) {
    visible = v;
    enabled = e;
    return true;
}

// A meeting in progress refuses new meetings: state 1, or state 2 in its
// sub-state 16.
bool IsMeetingBusy() { return GetHostMeetingState() == 1 || IsMeetingStateTwoWithSubState16(); }

// The chat's call offer (a known, ordinary buddy while the messenger allows
// adding contacts), here only for someone not yet a confirmed contact.
bool IsOfferedAsContact(CChatSessionService* service, const Text& id) {
    return CanOfferBuddyCall(service, id) && !CChatSessionService::IsMyContact(id);
}

}  // namespace

bool GetBuddyChatActionState(bool& visible, bool& enabled, const Text& id) {
    IHostMessenger* messenger = GetHostMessenger();
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    IPTUIContactsManager* contacts = GetContactsUIManager();
    CChatSessionService* service = GetChatSessionService();
    if (!buddy || !contacts || !service) return false;
    const int mode = ChatMode();
    const bool lonelyRobot = service->IsRobot(id) && !CChatSessionService::IsInGroupType61(id) &&
                             !CChatSessionService::IsMyContact(id);
    const bool hidden = buddy->IsRoom() || IsPending(buddy) || mode == 3 ||
                        lonelyRobot || !CChatSessionService::IsBuddyRestricted(id) ||
                        contacts->IsRoomSystemLike(id);
    if (hidden) Answer(visible, enabled, false, true);
    else Answer(visible, enabled, true, mode == 1);
    // An account of type 2 is shown, never usable, whatever the rules above.
    if (service->IsBuddyType2(id)) Answer(visible, enabled, true, false);
    return true;
}

bool GetBuddyMeetActionState(bool& visible, bool& enabled, const Text& id) {
    IHVPTAppAPI* app = GetHostAppAPI();
    IHostMessenger* messenger = app ? app->GetMessenger() : nullptr;
    IHostBuddy* buddy = messenger ? messenger->FindBuddy(id, 0, 0) : nullptr;
    if (!buddy || !GetChatSessionService()) return false;
    // Rooms are not left out: a room can be met.
    if (buddy->IsRobot() || IsPending(buddy) ||
        (!CChatSessionService::IsBuddyRestricted(id) && !buddy->IsRoomSystem()) || buddy->GetKind() == 8)
        return Answer(visible, enabled, false, true);
    const int account = buddy->GetAccountType();
    if (IsBlocked(id) || account == 1 || account == 2 || IsMeetingBusy()) return Answer(visible, enabled, true, false);
    return Answer(visible, enabled, true, true);
}

bool GetBuddyCallActionState(bool& visible, bool& enabled, const Text& id) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return false;
    const bool offered = IsOfferedAsContact(service, id);
    return Answer(visible, enabled, offered, offered);
}

bool GetBuddyPhoneActionState(bool& visible, bool& enabled, const Text& id) {
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (!phone) return false;
    const bool number = !phone->GetContactPhoneDisplay(id).IsEmpty();
    return Answer(visible, enabled, number, number && !IsBlocked(id));
}

bool GetBuddyPhoneNumberActionState(bool& visible, bool& enabled, const Text& id) {
    IPTUIPhoneManager* phone = GetPhoneUIManager();
    if (!phone) return false;
    IPTUIPhoneManager::LabelledNumbers numbers;
    switch (phone->CollectContactNumbers(id, numbers)) {
    case 1: return Answer(visible, enabled, true, !IsBlocked(id));
    case 0: return Answer(visible, enabled, true, false);
    default: return Answer(visible, enabled, false, false);
    }
}

bool GetBuddySessionActionState(bool& visible, bool& enabled, const Text& groupId) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return false;
    // The rights the channel grants, or the user being its owner or one of
    // its administrators.
    Text me;
    service->GetMyJid(me);
    const bool manages = service->CanManageGroup(groupId) || (!me.IsEmpty() && service->IsGroupAdminJid(me, groupId));
    return Answer(visible, enabled, manages, manages);
}

bool GetChatModeActionState(bool& visible, bool& enabled) {
    IPTUIChatManager* chat = GetChatUIManager();
    const int mode = chat ? chat->GetChatAvailability() : 3;
    if (mode == 3) return Answer(visible, enabled, false, true);
    return Answer(visible, enabled, true, mode == 1);
}

bool GetChannelMeetActionState(bool& visible, bool& enabled) {
    if (!GetHostAppAPI()) return false;
    return Answer(visible, enabled, true, !IsMeetingBusy());
}

bool GetBuddyAddContactState(const Text& id, bool& visible, bool& enabled) {
    CChatSessionService* service = GetChatSessionService();
    if (!service) return false;
    const bool offered = IsOfferedAsContact(service, id);
    return Answer(visible, enabled, offered, offered);
}

int GetMeetingStartOption(const Text& /*id*/) {
    CMeetingOptionDataModel* options = GetDataModel3();
    return options ? options->GetStartWithVideo() : 1;
}

int GetHostMeetingState() {
    IHVPTAppAPI* app = GetHostAppAPI();
    IHVMeetingInterface* meeting = app ? app->GetMeetingInterface() : nullptr;
    return meeting ? meeting->GetMeetingState() : 0;
}

bool IsMeetingStateTwoWithSubState16() {
    IHVPTAppAPI* app = GetHostAppAPI();
    IHVMeetingInterface* meeting = app ? app->GetMeetingInterface() : nullptr;
    return meeting && meeting->GetMeetingState() == 2 && meeting->GetMeetingSubState() == 16;
}

Text GetMeetButtonTooltip(bool withVideo) {
    const int state = GetHostMeetingState();
    if (state == 0) return LoadResString(withVideo ? 6165 : 6166);
    if (state == 2 && !IsMeetingStateTwoWithSubState16()) return LoadResString(6510);
    return Text();
}
