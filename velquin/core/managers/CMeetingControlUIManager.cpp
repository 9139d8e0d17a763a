#include "managers/CMeetingControlUIManager.h"

using WideText = Cmm::CStringT<wchar_t>;

int CMeetingControlUIManager::StartMeetingByNumber(int64_t) { return 0; }
int CMeetingControlUIManager::StartMeetingWithVideoChoice(int) { return 0; }
int CMeetingControlUIManager::OpenMeetingLink(int64_t, const WideText&, int) { return 0; }
int CMeetingControlUIManager::StartMeetingDefault() { return 0; }
int CMeetingControlUIManager::StartMeetingWithTexts(const WideText&, const WideText&) { return 0; }
int CMeetingControlUIManager::EditMeeting(int64_t) { return 0; }
int CMeetingControlUIManager::ConfirmDeleteMeeting(int64_t) { return 0; }
int CMeetingControlUIManager::CanStartMeeting() { return 0; }
void CMeetingControlUIManager::ReportStartError(int) {}
int CMeetingControlUIManager::CopyPersonalMeetingNumber() { return 0; }
int CMeetingControlUIManager::CopyMeetingInvitation(int64_t) { return 0; }
int CMeetingControlUIManager::EditMeetingItem(int64_t) { return 0; }
int CMeetingControlUIManager::MeetWithSession(const WideText&, int, int) { return 0; }
int CMeetingControlUIManager::StartMeetingWithContact(const WideText&, int, int, int) { return 0; }
int CMeetingControlUIManager::IsProfileHostFlagSet() { return 0; }
int CMeetingControlUIManager::IsMeetingOwner(int64_t) { return 0; }
int CMeetingControlUIManager::DeleteMeeting(int64_t) { return 0; }
int CMeetingControlUIManager::RequestMeetingInfo(int64_t) { return 0; }
int CMeetingControlUIManager::EditPersonalMeeting() { return 0; }
int CMeetingControlUIManager::RequestPersonalMeetingInfo() { return 0; }
int CMeetingControlUIManager::ResetPending() {
    pendingNumber_ = 0;
    pendingFlag_ = 0;
    return 0;
}
void CMeetingControlUIManager::OnGroupMeetingConfirm(int) {}
void CMeetingControlUIManager::OnGroupMeetingCancel() {}
WideText CMeetingControlUIManager::BuildJoinLink(const WideText&, int64_t, const WideText&, int) { return WideText(); }
