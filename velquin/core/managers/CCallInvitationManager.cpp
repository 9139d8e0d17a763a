#include "managers/CCallInvitationManager.h"

#include "host/IHVPTAppAPI.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

bool CCallInvitationManager::ReportPendingInvitation() {
    IHVPTAppAPI* host = GetHostAppAPI();
    IHVMeetingInterface* meeting = host ? host->GetMeetingInterface() : nullptr;
    if (!meeting || meeting->GetPendingCallInvitation().IsEmpty()) return false;
    int64_t id = meeting->GetPendingCallInvitationId();
    // The id lives on this stack during the synchronous delivery.
    CNotificationCenter::GetInstance().Send(NotifyCode::IncomingCallDeclined, 0, reinterpret_cast<INT_PTR>(&id));
    return true;
}
