// The advanced rules that wait for the edit-domains window and the
// alternative-host entries of the schedule-meeting window's neighbours.
#include "meetings/schedule/CSchedulerWndEx.h"

void CSchedulerWndEx::OpenEditDomains() {}
void CSchedulerWndEx::CloseEditDomainsWindow(bool) {}
void CSchedulerWndEx::CollectAlternativeHosts(std::vector<WideText>&) {}
