// Requests for windows whose classes live in later subsystems (report,
// consent, disclaimer and update windows): until those classes exist the
// request shows nothing.
#include "container/CHVWndContainer.h"

void CHVWndContainer::ShowReportProblemWindow(int, const Cmm::CStringT<wchar_t>&) {}
void CHVWndContainer::ShowReportCrashWindow() {}
void CHVWndContainer::ShowConsentWindow(const Cmm::CStringT<wchar_t>&, const Cmm::CStringT<wchar_t>&) {}
void CHVWndContainer::ShowLoginDisclaimer(const void*) {}
void CHVWndContainer::ShowForceUpdateWindow(const void*) {}
void CHVWndContainer::CloseInviteDialog() {}
void CHVWndContainer::ShowStartMeetingInSipPrompt(const tagStartMeetingInSipRequest&) {}

void CHVWndContainer::BringInviteDialogToFront() {
    HWND invite = GetInviteDialogHwnd();
    if (!invite || !::IsWindow(invite)) return;
    ::BringWindowToTop(invite);
    ::SetForegroundWindow(invite);
}
void CHVWndContainer::ShowFeedbackWindow(const Cmm::CStringT<wchar_t>&) {}
void CHVWndContainer::ShowLeaveMessageWindow(const Cmm::CStringT<wchar_t>&) {}
void CHVWndContainer::ShowExtendedGroupMeetingWindow(int) {}
void CHVWndContainer::ShowUpdateResultMessage(int, int) {}
