// The report-problem window's checks, sending, height and dragging.
#include <commctrl.h>
#include <windowsx.h>

#include "Cmm/CmmTime.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "notify/CReportProblemWnd.h"
#include "ptui/TextLinkOpener.h"
#include "services/MainUIServices.h"
#include "sinks/ClientDataKinds.h"
#include "strings/ResourceStrings.h"

namespace {
// The window's height with everything shown, and the policy text's height
// that it already makes room for (logical units).
const int kReportBaseHeight = 611;
const int kReportPolicyHeight = 18;
const UINT kReportTipMs = 3000;

// The window of the meeting process that confirms a report, by source.
const char* ConfirmingWindowOfSource(int source) {
    switch (source) {
    case PROBLEM_REPORT_FROM_PHONE_SETTINGS: return "SettingPanelPhone";
    case PROBLEM_REPORT_FROM_VIDEO_SETTINGS: return "SettingPanelVideo";
    case PROBLEM_REPORT_FROM_AUDIO_SETTINGS: return "SettingPanelAudio";
    case PROBLEM_REPORT_FROM_STATISTICS: return "SettingPanelStatistics";
    case PROBLEM_REPORT_FROM_AUDIO_LOG: return "AudioLogCompletedWnd";
    default: return nullptr;
    }
}

bool ReportShown(const DuiLib::CControlUI* control) {
    return control && control->IsVisible();
}
}  // namespace

void CReportProblemWnd::Validate() {
    if (!AllNamedControlsFound(Controls())) return;
    const int typed = static_cast<int>(topic_->GetTextLength());
    const bool tooLong = typed >= kTopicLimit;
    if (topicSize_->IsVisible() != tooLong) {
        topicSize_->SetVisible(tooLong);
        FitHeight();
    }
    wordsLeft_->SetText(std::to_wstring(kTopicLimit - typed).c_str());
    bool ready = true, other = false, valid = false;
    const int feature = SelectedTag(features_, valid);
    if (valid && feature == kPlaceholder) {
        ready = false;
    } else if (valid && feature == kOtherFeature) {
        other = true;
    } else {
        const int kind = SelectedTag(kinds_, valid);
        if (valid && kind == kPlaceholder) ready = false;
        else if (valid && kind == kOtherKind) other = true;
    }
    if (other && typed == 0) ready = false;
    send_->SetEnabled(ready);
    tellMore_->SetText(LoadResString(other ? 70171 : 21014).GetString());
}

bool CReportProblemWnd::CollectReport(ProblemReportInfo& report) {
    if (!AllNamedControlsFound(Controls()) || !picker_ || !::IsWindow(picker_)) return false;
    bool valid = false;
    const int feature = SelectedTag(features_, valid);
    if (!valid || feature == kPlaceholder) return false;
    int kind = kOtherKind;
    if (feature != kOtherFeature) {
        kind = SelectedTag(kinds_, valid);
        if (!valid || kind == kPlaceholder) return false;
    }
    report.feature = feature;
    report.problemKind = kind;
    const SYSTEMTIME& day = calendar_->GetDate();
    SYSTEMTIME clock = {};
    DateTime_GetSystemtime(picker_, &clock);
    const Cmm::CTime when(day.wYear, day.wMonth, day.wDay, clock.wHour, clock.wMinute, clock.wSecond);
    report.time = Cmm::Time::FromTimeT(when.GetTime()).ToTimeT();
    report.topic = topic_->GetText().GetData();
    report.ticketNumber = haveTicket_->IsSelected() ? Cmm::CStringT<wchar_t>(ticket_->GetText().GetData()) : L"";
    report.furtherTexts[0] = report.furtherTexts[1] = L"";
    report.contextText = text;
    report.includeInformation = includeInfo_->IsSelected();
    return true;
}

void CReportProblemWnd::Send() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (!host) return;
    ProblemReportInfo report;
    if (!CollectReport(report)) return;
    Cmm::CStringT<wchar_t> answer;
    host->SubmitProblemReport(report, answer);
    PostMessage(WM_CLOSE);
    const char* confirming = ConfirmingWindowOfSource(source);
    if (!confirming) {
        CHVWndContainer::GetInstance().ShowMainFrameTipX(LoadResString(70368), 0, kReportTipMs,
                                                         Cmm::CStringT<wchar_t>(), 0, nullptr,
                                                         Cmm::CStringT<wchar_t>(), 0, 0);
        return;
    }
    host->PostClientData(ClientDataKind::ProblemReportConfirm, confirming,
                         static_cast<uint32_t>(strlen(confirming)));
}

void CReportProblemWnd::FitHeight() {
    if (!policy_ || !kindAndTime_) return;
    int height = DuiLib::CHighDpi::ToPixel(kReportBaseHeight, this);
    // The base height holds the kind and time panel at its laid-out height:
    // a taller time title adds what the panel grew, a hidden panel takes
    // its whole height off.
    height += kindAndTime_->GetFixedHeight(true) - DuiLib::CHighDpi::ToPixel(kindAndTimeHeight_, this);
    if (!kindAndTime_->IsVisible()) height -= kindAndTime_->GetFixedHeight(true);
    // Before the first layout the text has only its fixed height.
    const int policyHeight = policy_->GetHeight() > 0 ? policy_->GetHeight() : policy_->GetFixedHeight(true);
    const int extra = policyHeight - DuiLib::CHighDpi::ToPixel(kReportPolicyHeight, this);
    if (extra < 1) return;
    height += extra;
    if (ReportShown(topicSize_)) {
        const RECT padding = topicSize_->GetPadding(true);
        height += topicSize_->GetFixedHeight(true) + padding.top + padding.bottom;
    }
    RECT window = {};
    GetWindowRect(&window);
    if (window.bottom - window.top == height) return;
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, height,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool CReportProblemWnd::OnPolicySize(void* sender) {
    if (static_cast<DuiLib::CControlUI*>(sender) == policy_) FitHeight();
    return true;
}

void CReportProblemWnd::OnPolicyLink(DuiLib::CControlUI* sender, int index) {
    if (!policy_ || sender != policy_) return;
    // The address comes from a resource text: only a web page is opened.
    OpenTextLinkDeferred(policy_->GetLinkContent(index).GetData());
}

LRESULT CReportProblemWnd::HitTest(LPARAM lParam) {
    POINT at = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_hWnd, &at);
    const DuiLib::CControlUI* live[] = {calendar_, timeHost_, kinds_,  features_, haveTicket_, includeInfo_,
                                        ticket_,   topic_,    cancel_, send_,     policy_};
    for (const DuiLib::CControlUI* control : live) {
        if (!ReportShown(control)) continue;
        const RECT pos = control->GetPos();
        if (::PtInRect(&pos, at)) return HTCLIENT;
    }
    return HTCAPTION;
}

LRESULT CReportProblemWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    CShadowImpl<CReportProblemWnd>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, ignored, 0);
    switch (message) {
    case WM_NCHITTEST: return HitTest(lParam);
    case WM_PTUI_CONTROL_LINK:
        OnPolicyLink(reinterpret_cast<DuiLib::CControlUI*>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_DESTROY:
        if (calendar_) calendar_->SetObserver(nullptr);
        ForgetNamedControls(Controls());
        picker_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
