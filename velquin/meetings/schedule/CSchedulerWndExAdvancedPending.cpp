// Placeholders for the advanced option rules; their own file replaces this
// one.
#include "meetings/schedule/CSchedulerWndEx.h"

void CSchedulerWndEx::ShowAdvancedOptions(bool) {}
void CSchedulerWndEx::AddInterpreterRow(bool) {}
void CSchedulerWndEx::ResetInterpretation() {}
void CSchedulerWndEx::OnAuthOptionChanged() {}
void CSchedulerWndEx::LoadAuthOptions() {}
void CSchedulerWndEx::RefreshAuthViews() {}
void CSchedulerWndEx::OnScheduleForChanged() {}
void CSchedulerWndEx::RefreshScheduleForState() {}
void CSchedulerWndEx::FillScheduleForList() {}
void CSchedulerWndEx::ReMarkEditedRegions() {}
void CSchedulerWndEx::BuildDataCenterRegions() {}
void CSchedulerWndEx::FillJoinBeforeHostTimeCombo() {}
void CSchedulerWndEx::ApplyCalendarChoice() {}
void CSchedulerWndEx::ApplyRecordingDefaults() {}
void CSchedulerWndEx::ApplyAlternativeHostVisibility() {}
void CSchedulerWndEx::ApplyPublicEventDefaults() {}
void CSchedulerWndEx::OnAlternativeHostTextChanged() {}
void CSchedulerWndEx::OnTrackingFieldTextChanged(DuiLib::CControlUI*) {}
void CSchedulerWndEx::OpenEditDomains() {}
void CSchedulerWndEx::CloseEditDomainsWindow(bool) {}
bool CSchedulerWndEx::IsAudioWatermarkVisible() { return false; }
void CSchedulerWndEx::CollectAlternativeHosts(std::vector<WideText>&) {}
void CSchedulerWndEx::OnInterpreterRemove(CScheduleInterpreterItem*) {}
void CSchedulerWndEx::OnInterpreterChanged(CScheduleInterpreterItem*, int) {}
void CSchedulerWndEx::OnDomainsEditDone(const WideText&) {}
void CSchedulerWndEx::OnAdvancedSelectChanged(DuiLib::CControlUI*) {}
void CSchedulerWndEx::FreeScheduleForRecords() {}
