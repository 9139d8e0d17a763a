// Placeholders for the schedule and edit requests and their answers; the
// requests' own file replaces this one.
#include "meetings/schedule/CSchedulerWndEx.h"

void CSchedulerWndEx::OnScheduleClicked() {}
void CSchedulerWndEx::OnScheduleResult(UINT_PTR, INT_PTR) {}
void CSchedulerWndEx::OnEditResult(UINT_PTR, INT_PTR) {}
void CSchedulerWndEx::OnUserInfoAnswer(UINT_PTR, INT_PTR) {}
void CSchedulerWndEx::OnOutlookWorkerDone(UINT_PTR) {}
void CSchedulerWndEx::RefreshPersonalMeetingItem() {}
void CSchedulerWndEx::RequestScheduleForList() {}
void CSchedulerWndEx::RequestScheduleForProfiles() {}
