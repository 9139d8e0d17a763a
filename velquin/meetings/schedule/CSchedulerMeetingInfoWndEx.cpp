#include "meetings/schedule/CSchedulerMeetingInfoWndEx.h"

#include "chat/page/FindNamedControl.h"
#include "host/HostServices.h"
#include "registry/PTUIAccessors.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {
constexpr int kCopyString = 2560, kCopyHintString = 2561, kDescriptionString = 2562, kOpenIcsString = 70090;
constexpr int kEditRecurringTitle = 3022, kNewRecurringTitle = 2015, kEditTitle = 3021, kNewTitle = 2016;
}  // namespace

CSchedulerMeetingInfoWndEx::~CSchedulerMeetingInfoWndEx() {
    ReleaseKeptMeeting();
}

void CSchedulerMeetingInfoWndEx::ReleaseKeptMeeting() {
    if (!meeting_) return;
    if (IHVMeetingService* service = GetMeetingService()) service->ReleaseMeetingItem(meeting_);
    meeting_ = nullptr;
}

LRESULT CSchedulerMeetingInfoWndEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam != kCopyHintTimer) break;
        HideCopyHint();
        return 0;
    case WM_DESTROY:
        HideCopyHint();
        copy_ = openIcs_ = nullptr;
        text_ = nullptr;
        title_ = description_ = copyHint_ = nullptr;
        break;
    case WM_SCHEDULE_INFO_ACTIVATE:
        ::SetForegroundWindow(m_hWnd);
        ::SetActiveWindow(m_hWnd);
        ::SetFocus(m_hWnd);
        return 0;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CSchedulerMeetingInfoWndEx::InitControls() {
    FindNamedControl(this, copy_, L"btn_ok");
    FindNamedControl(this, openIcs_, L"btn_open_ics");
    FindNamedControl(this, text_, L"edit_info");
    FindNamedControl(this, title_, L"lb_scheduletitle");
    FindNamedControl(this, description_, L"lb_scheduledes");
    FindNamedControl(this, copyHint_, L"lb_copyhint");
    if (copy_) copy_->SetText(LoadResString(kCopyString));
    if (description_) description_->SetText(LoadResString(kDescriptionString));
    if (copyHint_) copyHint_->SetText(LoadResString(kCopyHintString));
    if (openIcs_) openIcs_->SetText(LoadResString(kOpenIcsString));
}

void CSchedulerMeetingInfoWndEx::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    if (msg.pSender == copy_) CopyInvitation();
    else if (msg.pSender == openIcs_) OpenIcsFile();
}

void CSchedulerMeetingInfoWndEx::SetMeeting(IHVMeetingItem* meeting) {
    IHVMeetingService* service = GetMeetingService();
    if (!service || !meeting) return;
    invitation_ = meeting->GetInvitationText();
    if (!text_) return;
    IHVMeetingItem* copy = service->CloneMeetingItem(meeting);
    ReleaseKeptMeeting();
    meeting_ = copy;
    text_->SetText(invitation_.GetString());
}

void CSchedulerMeetingInfoWndEx::SetTitle(bool editing, bool recurring) {
    recurring_ = recurring;
    const int id = editing ? (recurring ? kEditRecurringTitle : kEditTitle) : (recurring ? kNewRecurringTitle : kNewTitle);
    const Cmm::CStringT<wchar_t> title = LoadResString(id);
    if (title_) title_->SetText(title.GetString());
    SetAccessibleTitle((title + L"," + LoadResString(kDescriptionString)).GetString());
}

void CSchedulerMeetingInfoWndEx::CopyInvitation() {
    // The clipboard is opened for this window; the copy empties, fills and closes it.
    if (text_ && ::OpenClipboard(m_hWnd)) CopyTextToClipboard(invitation_);
    KillTimer(kCopyHintTimer);
    if (!SetTimer(kCopyHintTimer, kCopyHintMs)) return;
    if (!copyHint_) return;
    copyHint_->SetVisible(true);
    AnnounceText(copyHint_->GetText().GetData());
}

void CSchedulerMeetingInfoWndEx::OpenIcsFile() {
    IHVMeetingService* service = GetMeetingService();
    if (!service || !meeting_) return;
    Cmm::CStringT<wchar_t> path, text;
    service->ExportMeetingIcs(meeting_, path, text);
    if (!path.IsEmpty()) OpenLocalPath(path);
}

void CSchedulerMeetingInfoWndEx::HideCopyHint() {
    KillTimer(kCopyHintTimer);
    if (copyHint_) copyHint_->SetVisible(false);
}
