// The schedule-meeting window's satellites: the waiting window, the
// meeting-info window, the passcode help tip, the passcode rule tip, the
// change reminder and the interpreter rows, created on first use and torn
// down with the window.
#include "meetings/schedule/CSchedulerWndEx.h"

#include <regex>
#include <cwctype>
#include <set>

#include "controls/AccessibilityNames.h"
#include "host/HostServices.h"
#include "meetings/schedule/CPMIChangeReminder.h"
#include "meetings/schedule/CScheduleHelpTipWithArrow.h"
#include "meetings/schedule/CSchedulerMeetingInfoWndEx.h"
#include "meetings/schedule/SchedulerFormUtils.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"

using WideText = CSchedulerWndEx::WideText;
using namespace schedform;

namespace {

constexpr DWORD kSatelliteStyle = WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kSatelliteExStyle = WS_EX_WINDOWEDGE;
constexpr UINT kWaitingCaptionString = 2558;
constexpr UINT kWaitingScheduleString = 2559;
constexpr UINT kWaitingEditString = 3020;
constexpr UINT kPasscodeHelpString = 2993;

bool Visible(CQUIWindowBaseImpl* window) {
    return window && window->IsWindow() && window->IsWindowVisible();
}

template <class T>
void DestroyAndDelete(T*& window) {
    if (!window) return;
    if (window->IsWindow()) window->DestroyWindow();
    delete window;
    window = nullptr;
}

}  // namespace

// ---- waiting and meeting-info windows -----------------------------------------------------

bool CSchedulerWndEx::IsSatelliteVisible(bool meetingInfo) const {
    return meetingInfo ? Visible(meetingInfoWnd_) : Visible(waitingWnd_);
}

void CSchedulerWndEx::BringSatelliteToFront() {
    if (Visible(meetingInfoWnd_)) BringToFront(meetingInfoWnd_->GetHWND());
    else if (Visible(waitingWnd_)) BringToFront(waitingWnd_->GetHWND());
}

void CSchedulerWndEx::ShowWaitingWindow(bool show, bool edit) {
    if (!IsWindow()) return;
    if (!waitingWnd_) waitingWnd_ = new (std::nothrow) CSchedulerWaitingWndEx(this);
    if (!waitingWnd_) return;
    if (!waitingWnd_->IsWindow() &&
        !waitingWnd_->Create(m_hWnd, LoadResString(kWaitingCaptionString).GetString(), kSatelliteStyle,
                             kSatelliteExStyle, 0, 0, 0, 0))
        return;
    HWND frame = GetMainFrameHwnd();
    waitingWnd_->CenterWindow(frame && ::IsWindow(frame) ? frame : m_hWnd);
    waitingWnd_->ShowInfo(LoadResString(edit ? kWaitingEditString : kWaitingScheduleString));
    waitingWnd_->ShowWindowCmd(show ? SW_SHOW : SW_HIDE);
}

void CSchedulerWndEx::OnWaitingWindowClosed(int /*cancelled*/) {
    ShowWaitingWindow(false, false);
}

void CSchedulerWndEx::PostCloseToSatellites() {
    if (Visible(waitingWnd_)) ::PostMessageW(waitingWnd_->GetHWND(), WM_CLOSE, 0, 0);
    if (Visible(meetingInfoWnd_)) ::PostMessageW(meetingInfoWnd_->GetHWND(), WM_CLOSE, 0, 0);
}

void CSchedulerWndEx::SatellitesOnDestroy() {
    if (helpTip_) {
        if (helpTip_->IsWindow()) helpTip_->DestroyWindow();
        delete helpTip_;
        helpTip_ = nullptr;
    }
    DestroyAndDelete(waitingWnd_);
    DestroyAndDelete(meetingInfoWnd_);
    delete pwdTip_;
    pwdTip_ = nullptr;
    for (CScheduleInterpreterItem* row : interpreterRows_) (void)row;  // owned by the list
    interpreterRows_.clear();
    changeReminder_ = nullptr;  // owned by its host panel
}

void CSchedulerWndEx::SatellitesOnClose() {
    delete pwdTip_;
    pwdTip_ = nullptr;
}

// ---- passcode tips ------------------------------------------------------------------------

void CSchedulerWndEx::AttachPasscodeTip() {
    if (!pwdTip_) pwdTip_ = new (std::nothrow) CSchedulerPwdTipHelper();
    if (pwdTip_) pwdTip_->Attach(c_.editPwd, c_.passcodeError, this);
}

void CSchedulerWndEx::ShowPasscodeHelp() {
    if (!IsWindow() || !c_.btnPasswordHelp) return;
    if (!helpTip_) {
        helpTip_ = new (std::nothrow) CScheduleHelpTipWithArrow();
        if (!helpTip_) return;
    }
    if (!helpTip_->IsWindow() && !helpTip_->Create(m_hWnd, L"", WS_POPUP, WS_EX_TOOLWINDOW, 0, 0, 0, 0)) return;
    helpTip_->SetText(LoadResString(kPasscodeHelpString).GetString());
    RECT button = c_.btnPasswordHelp->GetPos();
    RECT tip = {};
    helpTip_->GetWindowRect(&tip);
    POINT centre = {(button.left + button.right) / 2, button.top};
    ClientToScreen(&centre);
    const int width = tip.right - tip.left;
    const int height = tip.bottom - tip.top;
    ::SetWindowPos(helpTip_->GetHWND(), nullptr, centre.x - width / 2, centre.y - height, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    helpTip_->ShowWindowCmd(SW_SHOW);
}

// ---- the change reminder ------------------------------------------------------------------

void CSchedulerWndEx::ShowChangeReminder(DuiLib::CContainerUI* host) {
    if (!host || ProgrammaticChanges() > 0 || Selected(c_.optNewMeetingId) || changeReminder_) return;
    changeReminder_ = new (std::nothrow) CPMIChangeReminder(GetPaintManager(), this, host);
    if (!changeReminder_) return;
    host->Add(changeReminder_);
    host->SetVisible(true);
    if (DuiLib::CControlUI* text = changeReminder_->FindSubControl(L"text_change_reminder")) {
        static const std::wregex kMarkup(L"\\{[^\\{\\}]+\\}");
        const std::wstring plain = std::regex_replace(std::wstring(text->GetText().GetData()), kMarkup, L"");
        SetAccDisplayName(changeReminder_, WideText(plain.c_str()));
    }
    UpdateOptionBlock();
    UpdateDependentOptions();
}

void CSchedulerWndEx::RemoveChangeReminder() {
    if (!changeReminder_) return;
    // Only the reminder leaves its host (a tracking row hosts it among its
    // own controls); a host left empty is hidden.
    DuiLib::CContainerUI* host = changeReminder_->GetOwnerContainer();
    CPMIChangeReminder* reminder = changeReminder_;
    changeReminder_ = nullptr;
    if (host) {
        host->Remove(reminder);  // deletes it
        if (host->GetCount() == 0) host->SetVisible(false);
    }
}

bool CSchedulerWndEx::IsChangeReminderIn(DuiLib::CControlUI* container) const {
    if (!changeReminder_ || !container) return false;
    for (DuiLib::CControlUI* c = changeReminder_; c; c = c->GetParent())
        if (c == container) return true;
    return false;
}

bool CSchedulerWndEx::IsChangeReminderLink(DuiLib::CControlUI* sender) const {
    if (!changeReminder_ || !sender) return false;
    for (DuiLib::CControlUI* c = sender; c; c = c->GetParent())
        if (c == changeReminder_) return true;
    return false;
}

// ---- interpreters -------------------------------------------------------------------------

bool CSchedulerWndEx::ValidateInterpreters() {
    if (!c_.listInterpretation || !c_.verInterpretation) return false;
    if (!c_.verInterpretation->IsOwnVisible()) return true;
    bool valid = true;
    std::set<std::wstring> seen;
    CScheduleInterpreterItem* firstError = nullptr;
    for (int i = 0; i < c_.listInterpretation->GetCount(); ++i) {
        auto* row = dynamic_cast<CScheduleInterpreterItem*>(c_.listInterpretation->GetItemAt(i));
        if (!row) continue;
        WideText email;
        int first = -1, second = -1;
        row->GetValues(email, first, second);
        email.Trim();
        const bool language = first >= 0 || second >= 0;
        if (!email.IsEmpty() && IsValidEmailAddress(email)) {
            std::wstring upper(email.GetString());
            for (wchar_t& ch : upper) ch = static_cast<wchar_t>(towupper(ch));
            if (!seen.insert(upper).second) row->SetError(3);
            else row->SetError(first >= 0 && second >= 0 ? 0 : 4);
        } else if (!email.IsEmpty()) {
            row->SetError(2);
        } else if (language) {
            row->SetError(1);
        }
        if (row->GetError() != 0) {
            valid = false;
            if (!firstError && !row->GetErrorText().IsEmpty()) firstError = row;
        }
    }
    UpdateInterpreterBlock();
    if (firstError) AnnounceText(firstError->GetErrorText().GetString());
    return valid;
}

void CSchedulerWndEx::UpdateInterpreterBlock() {
    if (!c_.verInterpretation || !c_.chkInterpretation || !c_.listInterpretation) return;
    int list = 0;
    if (c_.listInterpretation->IsOwnVisible()) {
        const int rows = c_.listInterpretation->GetCount();
        for (int i = 0; i < rows; ++i) list += c_.listInterpretation->GetItemAt(i)->GetFixedHeight();
        if (rows > 1) list += c_.listInterpretation->GetChildPadding() * (rows - 1);
        c_.listInterpretation->SetFixedHeight(list);
    }
    int height = 78 + list;
    if (Shown(c_.btnAddInterpreter)) height += c_.btnAddInterpreter->GetFixedHeight();
    if (height != c_.verInterpretation->GetFixedHeight()) {
        c_.verInterpretation->SetFixedHeight(height);
        UpdateDependentOptions();
    }
}

void CSchedulerWndEx::FillInterpretersFromItem(IHVMeetingItem* item) {
    if (!item || !c_.chkInterpretation || !c_.listInterpretation) return;
    if (c_.chkInterpretation->GetCheck()) {
        c_.listInterpretation->RemoveAll();
        interpreterRows_.clear();
        std::vector<InterpreterRecord> interpreters;
        item->GetInterpreters(interpreters);
        for (const InterpreterRecord& record : interpreters) {
            auto* row = new (std::nothrow) CScheduleInterpreterItem(GetPaintManager(), this, this);
            if (!row) break;
            c_.listInterpretation->Add(row);
            row->SetValues(record.email, record.languageA, record.languageB);
            interpreterRows_.push_back(row);
        }
    }
    UpdateInterpreterBlock();
}
