#include "notify/CUpdateWndEx.h"

#include "Cmm/CmmConvert.h"
#include "Cmm/CmmPolicy.h"
#include "container/CHVWndContainer.h"
#include "host/IHVPTAppAPI.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "monitor/CMonitorList.h"
#include "notification/CNotificationCenter.h"
#include "ptui/CHVPTUI.h"
#include "ptui/DialogCommands.h"
#include "services/MainUIServices.h"
#include "services/PolicyIds.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"

namespace {

using WideText = Cmm::CStringT<wchar_t>;

constexpr NotifyCode kUpdateCodes[] = {NotifyCode::UpdateFlagChanged, NotifyCode::UpdateProgressReset,
                                       NotifyCode::UpdateDownloadPaused, NotifyCode::UpdateDownloadResumed};
constexpr int kUpToDateHeight = 190;
constexpr int kTallHeight = 446;
constexpr int kShortHeight = 215;
constexpr int kNoticeBaseHeight = 50;

template <class T>
T* FindUpdateControl(DuiLib::CPaintManagerUI* manager, const wchar_t* name) {
    return manager ? dynamic_cast<T*>(manager->FindControl(name)) : nullptr;
}

void ShowUpdatePart(DuiLib::CControlUI* control, bool shown) {
    if (control) control->SetVisible(shown);
}

void SetUpdateText(DuiLib::CControlUI* control, const WideText& text) {
    if (control) control->SetText(text.GetString());
}

// The host's answers; without the host: no update, not paused, not ready.
bool HostUpdateReady() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    return host && host->IsUpdateReady() != 0;
}

bool HostDownloadPaused() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    return host && host->IsUpdateDownloadPaused() != 0;
}

WideText HostLatestVersion() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    return host ? host->GetAvailableVersion() : WideText();
}

}  // namespace

CUpdateWndEx::CUpdateWndEx() {
    CNotificationCenter& centre = CNotificationCenter::GetInstance();
    for (NotifyCode code : kUpdateCodes) centre.Subscribe(code, this);
}

CUpdateWndEx::~CUpdateWndEx() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
}

void CUpdateWndEx::InitControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    checking_ = FindUpdateControl<DuiLib::CControlUI>(pm, L"update_checking_status");
    waiting_ = FindUpdateControl<DuiLib::CGifAnimUI>(pm, L"gif_waiting");
    content_ = FindUpdateControl<DuiLib::CControlUI>(pm, L"update_content");
    upToDate_ = FindUpdateControl<DuiLib::CControlUI>(pm, L"update_no_available");
    lastVersion_ = FindUpdateControl<DuiLib::CLabelUI>(pm, L"text_last_version");
    info_ = FindUpdateControl<DuiLib::CLabelUI>(pm, L"lb_info");
    desc_ = FindUpdateControl<DuiLib::CLabelUI>(pm, L"lb_desc");
    notesPanel_ = FindUpdateControl<DuiLib::CControlUI>(pm, L"panel_releasenote");
    notes_ = FindUpdateControl<DuiLib::CControlUI>(pm, L"edit_releasenote");
    error_ = FindUpdateControl<DuiLib::CLabelUI>(pm, L"text_error");
    remind_ = FindUpdateControl<DuiLib::COptionUI>(pm, L"chk_remind_flag");
    buttonRow_ = FindUpdateControl<DuiLib::CControlUI>(pm, L"hl_update_btn_operae");
    progressRow_ = FindUpdateControl<DuiLib::CControlUI>(pm, L"hl_download_progress_operae");
    progress_ = FindUpdateControl<DuiLib::CProgressUI>(pm, L"download_progress");
    paused_ = FindUpdateControl<DuiLib::CControlUI>(pm, L"lb_update_pause");
    manual_ = FindUpdateControl<DuiLib::CButtonUI>(pm, L"btn_manually_update");
    updateNow_ = FindUpdateControl<DuiLib::CButtonUI>(pm, L"btn_updatenow");
    later_ = FindUpdateControl<DuiLib::CButtonUI>(pm, L"btn_later");
    cancelDownload_ = FindUpdateControl<DuiLib::CButtonUI>(pm, L"btn_cancel_download");
    close_ = FindUpdateControl<DuiLib::CButtonUI>(pm, L"btn_close");

    SetUpdateText(FindUpdateControl<DuiLib::CControlUI>(pm, L"lb_checking"), LoadResString(33135));
    SetUpdateText(FindUpdateControl<DuiLib::CControlUI>(pm, L"lb_nua_title"), LoadResString(33144));
    SetUpdateText(manual_, LoadResString(33136));
    SetUpdateText(updateNow_, LoadResString(6240));
    SetUpdateText(later_, LoadResString(6026));
    SetUpdateText(cancelDownload_, LoadResString(6017));
    SetUpdateText(close_, LoadResString(6029));
    SetUpdateText(paused_, LoadResString(64117));
    ShowUpdatePart(paused_, false);
    ShowUpdatePart(upToDate_, false);
    ShowUpdatePart(error_, false);
    if (info_) info_->SetTabStop(true);
    if (progress_) {
        progress_->SetMinValue(0);
        progress_->SetMaxValue(100);
    }
    if (remind_) {
        remind_->SetText(LoadResString(64109).GetString());
        bool off = false, locked = false, recommended = false;
        Cmm::QueryBooleanPolicyValueFromMemory(PolicyId::NoUpdateReminder, off, locked, recommended);
        remind_->Selected(off, false);
        remind_->SetVisible(false);
    }
}

void CUpdateWndEx::ForgetControls() {
    checking_ = content_ = upToDate_ = notesPanel_ = notes_ = buttonRow_ = progressRow_ = paused_ = nullptr;
    waiting_ = nullptr;
    lastVersion_ = info_ = desc_ = error_ = nullptr;
    remind_ = nullptr;
    progress_ = nullptr;
    manual_ = updateNow_ = later_ = cancelDownload_ = close_ = nullptr;
}

void CUpdateWndEx::ResetState() {
    page_ = 0;
    mode_ = 0;
    requestFlag_ = 0;
    started_ = false;
    releaseNotes_ = WideText();
    noticeText_ = WideText();
    noticeHtml_ = 0;
    noticeLink_ = WideText();
}

void CUpdateWndEx::SetState(int mode, int requestFlag, const WideText& releaseNotes) {
    mode_ = mode;
    requestFlag_ = requestFlag;
    releaseNotes_ = releaseNotes;
    if (!IsWindow()) return;
    if (!releaseNotes_.IsEmpty()) SetUpdateText(notes_, releaseNotes_);
    ShowUpdatePart(remind_, mode_ == 1);
}

void CUpdateWndEx::SetNotice(const WideText& text, int html) {
    noticeText_ = text;
    noticeHtml_ = html;
    if (!IsWindow() || !error_) return;
    error_->SetShowHtml(html != 0);
    error_->SetText(text.GetString());
    error_->SetVisible(!text.IsEmpty());
    FitNoticeLabel();
}

void CUpdateWndEx::GetNotice(WideText& text, int& html, WideText& link) const {
    text = noticeText_;
    html = noticeHtml_;
    link = noticeLink_;
}

void CUpdateWndEx::SetDownloadProgress(int percent, int ok) {
    if (!IsWindow() || (mode_ == 1 && !started_) || (ok && !IsDownloadPercent(percent))) return;
    if (!ok) {
        CHVWndContainer::SetUpdateProgressValue(0);
        ShowPage(kFailed, LoadResString(5064));
        return;
    }
    CHVWndContainer::SetUpdateProgressValue(percent);
    if (progress_) progress_->SetValue(percent);
    ShowPage(kDownloading, WideText());
}

void CUpdateWndEx::OnCheckResult() {
    if (!IsWindow()) return;
    if (HostUpdateReady()) return ShowPage(kReady, WideText());
    if (mode_ != 1 || started_) return ShowDownloadState();
    ShowPage(kReady, WideText());
}

void CUpdateWndEx::ShowDownloadState() {
    const int progress = CHVWndContainer::GetUpdateProgressValue();
    if (progress == 0) {
        ShowPage(mode_ != 0 || HostDownloadPaused() ? kDownloading : kChecking, WideText());
        if (progress_) progress_->SetValue(0);
    } else if (progress >= 1 && progress <= 99) {
        ShowPage(kDownloading, WideText());
        if (progress_) progress_->SetValue(progress);
    } else if (progress == 100) {
        ShowPage(kReady, WideText());
    }
}

void CUpdateWndEx::ShowPage(int page, const WideText& errorText) {
    if (!IsWindow()) return;
    page_ = page;
    const WideText latest = HostLatestVersion();
    const bool noLatest = page == kFailed && latest.IsEmpty();
    const bool withNotes = !releaseNotes_.IsEmpty();
    WideText versionLine;
    versionLine.Format(LoadResString(33137).GetString(), latest.GetString(), Cmm::GetDisplayVersion().GetString());

    // The defaults of every page.
    bool content = true, checking = false, upToDate = false, notesPanel = false, buttons = true, progress = false;
    bool manual = false, updateNow = false, error = false, notes = withNotes;
    bool later = mode_ == 1 || requestFlag_ == 0;
    WideText headline, description, errorShown;
    int height = withNotes ? kTallHeight : kShortHeight;
    switch (page) {
    case kUpToDate: {
        content = false, upToDate = true, height = kUpToDateHeight;
        WideText text;
        text.Format(LoadResString(33145).GetString(), Cmm::GetDisplayVersion().GetString());
        SetUpdateText(lastVersion_, text);
        break;
    }
    case kChecking: checking = true, content = false, height = kTallHeight; break;
    case kDownloading:
        headline = LoadResString(33138), description = versionLine;
        notesPanel = true, buttons = false, progress = true, later = false;
        break;
    case kFailed:
        notesPanel = true, updateNow = true, error = true;
        if (noLatest) {
            headline = LoadResString(33200), notes = false, errorShown = LoadResString(33201);
            height = kShortHeight;
        } else {
            headline = LoadResString(33138), description = versionLine, manual = true, errorShown = errorText;
        }
        break;
    case kInstalling: headline = LoadResString(33139), notesPanel = true, later = false; break;
    default:
        headline = LoadResString(33138), description = versionLine;
        notesPanel = true, updateNow = true;
        break;
    }

    ShowUpdatePart(content_, content);
    ShowUpdatePart(checking_, checking);
    if (waiting_) checking ? waiting_->PlayGif() : waiting_->StopGif();
    ShowUpdatePart(upToDate_, upToDate);
    ShowUpdatePart(notesPanel_, notesPanel);
    ShowUpdatePart(notes_, notes);
    ShowUpdatePart(buttonRow_, buttons);
    ShowUpdatePart(progressRow_, progress);
    ShowUpdatePart(paused_, progress && HostDownloadPaused());
    ShowUpdatePart(manual_, manual);
    ShowUpdatePart(updateNow_, updateNow);
    SetUpdateText(updateNow_, LoadResString(page == kFailed ? 6039 : 6240));
    ShowUpdatePart(later_, later);
    SetUpdateText(info_, headline);
    SetUpdateText(desc_, description);
    ShowUpdatePart(desc_, !noLatest);
    if (error_) {
        error_->SetText(errorShown.GetString());
        error_->SetVisible(error);
        error_->SetAttribute(L"padding", noLatest ? L"48,15,24,4" : L"24,3,24,4");
    }
    if (info_) info_->SetAttribute(L"padding", noLatest ? L"48,35,24,0" : L"24,5,24,0");
    ResizeTo(height, page != kDownloading);
}

// Each size change is a round trip to the window system: none when the
// window already has the size, and while it is hidden only the size is kept
// for the move that shows it.
void CUpdateWndEx::ResizeTo(int height, bool activate) {
    if (!IsWindowVisible()) {
        pendingHeight_ = height;
        return;
    }
    RECT window = {};
    GetWindowRectHdpi(&window);
    if (window.right - window.left == kWidth && window.bottom - window.top == height) return;
    const RECT placed = {window.left, window.top, window.left + kWidth, window.top + height};
    SetWindowPosHdpi(placed, nullptr, SWP_NOMOVE | SWP_NOZORDER | (activate ? 0 : SWP_NOACTIVATE));
}

SIZE CUpdateWndEx::TakePendingSize() {
    const SIZE size = {pendingHeight_ > 0 ? kWidth : 0, pendingHeight_};
    pendingHeight_ = 0;
    return size;
}

int CUpdateWndEx::MeasureNoticeText(const WideText&, int width) {
    return GetLabelTextHeight(error_, width);
}

void CUpdateWndEx::FitNoticeLabel() {
    if (!IsWindow() || !error_) return;
    const RECT pos = error_->GetPos();
    int width = DuiLib::CHighDpi::ToLogic(pos.right - pos.left, this);
    if (width <= 0) width = kWidth - 48;
    const int label = NoticeLabelHeight(MeasureNoticeText(noticeText_, width));
    error_->SetFixedHeight(label);
    const int grow = NoticeGrowth(label);
    if (grow == 0) return;
    RECT window = {};
    GetWindowRectHdpi(&window);
    if (!IsWindowVisible()) {
        pendingHeight_ = (pendingHeight_ > 0 ? pendingHeight_ : window.bottom - window.top) + grow;
        return;
    }
    RECT placed = {window.left, window.top, window.right, window.bottom + grow};
    // Kept inside the work area: a window that would reach below it moves up.
    FitRectIntoMonitor(&placed, false, this);
    SetWindowPosHdpi(placed, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CUpdateWndEx::StartUpdate() {
    if (mode_ != 1) {
        PostMessage(WM_CLOSE, 1, 0);
        return;
    }
    int ready = 0;
    CHVPTUI* ui = GetHVPTUI();
    const int answered = ui ? ui->QueryPendingUpdate(ready) : 0;
    if (answered && ready) {
        PostMessage(WM_CLOSE, 1, 0);
        return;
    }
    ShowDownloadState();
    started_ = true;
}

void CUpdateWndEx::OnCloseRequest(WPARAM wParam) {
    CHVPTUI* ui = GetHVPTUI();
    if (!ui) return;
    if (wParam == 1) {
        const int code = requestFlag_ ? DlgCmd::StartUpdate : DlgCmd::InstallUpdate;
        PostMethodInvoke(GetMethodInvokeWnd(),
                         NewMethodInvoke<int, UINT_PTR, WideText, int>(ui, &CHVPTUI::OnDlgCommand, code, 0, WideText(), 0));
    } else if (mode_ == 1) {
        ui->ExitIfNothingShown();
    } else {
        ui->OnDlgCommand(DlgCmd::UpdateWindowClosed, 0, WideText(), 0);
    }
}

void CUpdateWndEx::OnPauseStateChanged() {
    if (mode_ == 1 || !HostDownloadPaused()) return OnCheckResult();
    ShowPage(kDownloading, WideText());
}

void CUpdateWndEx::OnNotification(NotifyCode code, UINT_PTR, INT_PTR) {
    if (!IsWindow()) return;
    switch (code) {
    case NotifyCode::UpdateFlagChanged:
        CHVWndContainer::SetUpdateProgressValue(100);
        if (mode_ == 1) {
            if (started_) PostMessage(WM_CLOSE, 1, 0);
        } else if (mode_ == 2) {
            PostMessage(WM_CLOSE, 1, 0);
        } else {
            OnCheckResult();
        }
        break;
    case NotifyCode::UpdateProgressReset:
        CHVWndContainer::SetUpdateProgressValue(0);
        ShowPage(kUpToDate, WideText());
        break;
    case NotifyCode::UpdateDownloadPaused:
    case NotifyCode::UpdateDownloadResumed: OnPauseStateChanged(); break;
    default: break;
    }
}

void CUpdateWndEx::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"selectchanged" && remind_ && msg.pSender == remind_) {
        Cmm::UpdateUserSettingAsBoolean(PolicyId::NoUpdateReminder, remind_->IsSelected(), 1, nullptr);
        return;
    }
    if (msg.sType != L"click") return;
    if (updateNow_ && msg.pSender == updateNow_) {
        ShowUpdatePart(remind_, false);
        if (page_ == kFailed) OnCheckResult();
        else StartUpdate();
    } else if ((later_ && msg.pSender == later_) || (cancelDownload_ && msg.pSender == cancelDownload_) ||
               (close_ && msg.pSender == close_)) {
        PostMessage(WM_CLOSE, 0, 0);
    } else if (manual_ && msg.pSender == manual_) {
        if (IHVPTAppAPI* host = GetHostAppAPIFromUI()) host->OpenWebPage(3, WideText());
    }
}

void CUpdateWndEx::OnDialogOK() {
    if (HostUpdateReady() || (mode_ == 1 && !started_)) StartUpdate();
}

void CUpdateWndEx::OnDialogCancel() {
    PostMessage(WM_CLOSE, 0, 0);
}

// Links open after the notification that raised them has finished, and only
// as web addresses: the notice's link from the host, or the release page.
void CUpdateWndEx::OpenLink(DuiLib::CControlUI* sender) {
    if (!sender) return;
    if (error_ && sender == error_) {
        if (!noticeLink_.IsEmpty()) OpenWebAddress(noticeLink_);
    } else if (lastVersion_ && sender == lastVersion_) {
        OpenWebAddress(LoadResString(33146));
    }
}

LRESULT CUpdateWndEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PTUI_CONTROL_LINK:
        PostMethodInvoke(GetMethodInvokeWnd(),
                         NewMethodInvoke(this, &CUpdateWndEx::OpenLink, reinterpret_cast<DuiLib::CControlUI*>(wParam)));
        return 0;
    case WM_CLOSE:
        OnCloseRequest(wParam);
        DestroyWindow();
        return 0;
    case WM_SHOWWINDOW:
        // Shown by other means than the move that places it.
        if (wParam && pendingHeight_ > 0) {
            RECT window = {};
            GetWindowRectHdpi(&window);
            const int height = pendingHeight_;
            pendingHeight_ = 0;
            const RECT placed = {window.left, window.top, window.left + kWidth, window.top + height};
            SetWindowPosHdpi(placed, nullptr, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        }
        break;
    case WM_DESTROY:
        pendingHeight_ = 0;
        if (waiting_) waiting_->StopGif();
        ForgetControls();
        ResetState();
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
