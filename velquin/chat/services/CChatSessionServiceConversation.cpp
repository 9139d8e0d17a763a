// What a conversation panel asks of the service beyond sending: robots'
// commands, invitations into the running meeting and the info panel's rule.
#include <set>

#include "chat/services/CChatSessionService.h"
#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"

using Text = ISessionService::Text;
using TextList = ISessionService::TextList;

bool CChatSessionService::SendRobotCommand(const Text& sessionId, const Text& command, Text& output,
                                           const Text& ownerId) {
    if (command.IsEmpty()) return false;
    IHostChatSession* session = GetSession(sessionId, 1);
    return session && session->SendCommand(command, output, ownerId) != 0;
}

int CChatSessionService::InviteToMeeting(const TextList& ids) {
    IHVMeetingService* meetings = GetHostAppAPISlot10();
    IHostMessenger* m = GetMessenger();
    if (!meetings || !m) return 0;
    Text me;
    GetMyJid(me);
    std::set<std::wstring> asked;
    int invited = 0;
    for (const Text& id : ids) {
        // An id without a session of its own stands for itself.
        TextList members;
        if (!CollectSessionMembers(id, members, Text(), 0)) members.assign(1, id);
        for (const Text& jid : members) {
            Text key(jid);
            key.MakeLower();
            if (jid.CompareNoCase(me) == 0 || !asked.insert(key.c_str()).second) continue;
            ns_qumo_messager::qBuddyInfo contact;
            if (!m->FindBuddy(jid, contact) || !meetings->AcceptsContact(contact.idText)) continue;
            meetings->InviteToMeeting(contact.idText, 1, 0);
            ++invited;
        }
    }
    return invited;
}

bool CChatSessionService::GroupInfoTest(const Text& sessionId) {
    CChatSessionService service;
    IHostGroup* group = service.GetGroupById(sessionId);
    return !group || group->KeepsInfoPanelClosed() != 0;
}
