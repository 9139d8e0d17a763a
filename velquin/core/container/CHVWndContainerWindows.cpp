// Requests for windows whose classes live in later subsystems (report,
// consent, disclaimer and update windows): until those classes exist the
// request shows nothing.
#include "container/CHVWndContainer.h"
#include "container/WindowSlot.h"
#include "contacts/CInviteToJoinDlgEx.h"
#include "custom/CustomizationHooks.h"
#include "toolkit/dialogs/CJoinOptionWindow.h"

void CHVWndContainer::ShowReportProblemWindow(int, const Cmm::CStringT<wchar_t>&) {}
void CHVWndContainer::ShowReportCrashWindow() {}
void CHVWndContainer::ShowConsentWindow(const Cmm::CStringT<wchar_t>&, const Cmm::CStringT<wchar_t>&) {}
void CHVWndContainer::ShowLoginDisclaimer(const void*) {}
void CHVWndContainer::ShowForceUpdateWindow(const void*) {}
// The update window's requests (Part 1.135 builds them).
void CHVWndContainer::ShowUpdateWindow(const Cmm::CStringT<wchar_t>&, int, int, const Cmm::CStringT<wchar_t>&, int,
                                       const wchar_t*) {}
bool CHVWndContainer::IsUpdateWindowVisible() { return false; }
bool CHVWndContainer::IsUpdateWindowBusy() { return false; }
void CHVWndContainer::CloseInviteDialog() {}

// Only the object comes from the hooks yet; creating, filling and placing
// its window come with the invite dialog.
void CHVWndContainer::ShowInviteDialog(HWND, const Cmm::CStringT<wchar_t>&, int32_t, int32_t, int) {
    if (closed_) return;
    if (!inviteDialog_) RunHook(11, 119, &inviteDialog_);
}

void CHVWndContainer::DestroyJoinOptionWindow() {
    if (!joinOption_) return;
    joinOption_->closedBySystem = 1;
    DestroySlotWindow(joinOption_);
}

void CHVWndContainer::ShowMainFrameTipX(const Cmm::CStringT<wchar_t>&, int, int, int, int, void*,
                                        const Cmm::CStringT<wchar_t>&, int, INT_PTR) {}
void CHVWndContainer::ShowStartMeetingInSipPrompt(const tagStartMeetingInSipRequest&) {}

void CHVWndContainer::BringInviteDialogToFront() {
    if (inviteDialog_) inviteDialog_->BringToFront();
}
void CHVWndContainer::ShowFeedbackWindow(const Cmm::CStringT<wchar_t>&) {}
void CHVWndContainer::ShowLeaveMessageWindow(const Cmm::CStringT<wchar_t>&) {}
void CHVWndContainer::ShowExtendedGroupMeetingWindow(int) {}
void CHVWndContainer::ShowUpdateResultMessage(int, int) {}
