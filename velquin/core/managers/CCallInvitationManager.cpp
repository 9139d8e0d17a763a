#include "managers/CCallInvitationManager.h"

#include "host/IHVPTAppAPI.h"
#include "notification/SinkPayloads.h"
#include "registry/PTUIAccessors.h"

bool CCallInvitationManager::ReportPendingInvitation() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingInterface* meeting = host ? host->GetMeetingInterface() : nullptr;
    if (!meeting || meeting->GetPendingCallInvitation().IsEmpty()) return false;
    IncomingCallNotice notice;
    notice.meetingNumber = meeting->GetPendingCallInvitationId();
    SendRecordsAt<NotifyCode::IncomingCallDeclined>(nullptr, &notice);
    return true;
}
