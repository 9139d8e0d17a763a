#include "notify/CDirectShareWnd.h"

#include <shlwapi.h>

#include "host/IHVPTAppAPI.h"
#include "managers/IDirectShareUIManager.h"
#include "menus/CShareOptionDataModel.h"
#include "notification/CNotificationCenter.h"
#include "notify/DirectShareInput.h"
#include "notify/PowerInput.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "windows/CSimpleBubble.h"

namespace {

using ShareText = Cmm::CStringT<wchar_t>;

constexpr int kShareKeyMode = 5, kShareNumberMode = 6, kShareCancelKind = 10;
constexpr int kShareClientHeight = 220, kShareTipBase = 180, kShareTipRoom = 40;
constexpr DWORD kShareErrorBorder = 0xFFE02828;
constexpr DWORD kShareNormalBorder = 0xFFBABACC, kShareNormalFocusBorder = 0xFF0E71EB;
constexpr DWORD kShareFrameFocused = 0xFF2D8CFF, kShareFrameNormal = 0xFFDCDCDC;

IHVMeetingInterface* ShareMeetingInterface() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->GetMeetingInterface() : nullptr;
}

template <class T>
T* FindShareControl(DuiLib::CPaintManagerUI* manager, const wchar_t* name) {
    return manager ? static_cast<T*>(manager->FindControl(name)) : nullptr;
}

}  // namespace

CDirectShareWnd::CDirectShareWnd() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::DirectShareStatus, this);
}

CDirectShareWnd::~CDirectShareWnd() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    if (bubble_) bubble_->Close(false);
}

void CDirectShareWnd::InitControls() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    frame_ = FindShareControl<DuiLib::CControlUI>(manager, L"win_inputMeeingEdit");
    edit_ = FindShareControl<DuiLib::CMeetingNumberEditUI>(manager, L"edit_meetingID");
    title_ = FindShareControl<DuiLib::CLabelUI>(manager, L"share_title");
    tip_ = FindShareControl<DuiLib::CLabelUI>(manager, L"lb_tip");
    help_ = FindShareControl<DuiLib::CButtonUI>(manager, L"btn_help");
    cancel_ = FindShareControl<DuiLib::CButtonUI>(manager, L"btn_cancel");
    share_ = FindShareControl<DuiLib::CButtonUI>(manager, L"btn_share");
    SetWindowText(LoadResString(6610).GetString());
    if (title_) title_->SetText(LoadResString(33074).GetString());
    if (cancel_) cancel_->SetText(LoadResString(6017).GetString());
    if (share_) share_->SetText(LoadResString(10503).GetString());
    if (edit_) {
        edit_->SetPromptText(LoadResString(6613).GetString());
        edit_->SetFloatLabel(LoadResString(33284).GetString());
        if (DuiLib::CAccProxy* acc = edit_->GetAccProxyObject()) acc->SetAccPrefixName(LoadResString(33284).GetString());
        edit_->OnSize += DuiLib::MakeDelegate(this, &CDirectShareWnd::OnEditSize);
    }
    lastText_.clear();
    SetErrorBorder(false);
    UpdateInputBorder(false);
    ValidateInput();
}

void CDirectShareWnd::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR) {
    if (code == NotifyCode::DirectShareStatus) OnShareStatus(static_cast<int>(data));
}

// ---- input ----

void CDirectShareWnd::ValidateInput() {
    if (!edit_) return;
    const ShareText text = edit_->GetText().GetData();
    const ShareText cleaned = RemoveShareSeparators(text);
    const bool valid = cleaned.GetLength() < 7 ? IsValidSharingKey(cleaned)
                                               : IsValidMeetingNumber(cleaned, edit_->IsLettersAllowed());
    if (share_) share_->SetEnabled(valid);
    if (text != lastText_) {
        SetTip(ShareText(), false);
        lastText_ = text;
    }
}

void CDirectShareWnd::DoShare() {
    if (IsDoubleClickTooFast() || !edit_) return;
    IDirectShareUIManager* manager = GetDirectShareUIManager();
    IHVMeetingInterface* meeting = ShareMeetingInterface();
    CShareOptionDataModel* shareOption = GetDataModel5();
    if (!manager || !meeting || !shareOption) return;
    ShareText text = RemoveShareSeparators(ShareText(edit_->GetText().GetData()));
    MeetingActionRequest request;
    if (text.GetLength() > 6) {
        if (!IsValidMeetingNumber(text, false)) return;
        LONGLONG number = 0;
        if (!::StrToInt64ExW(text.c_str(), STIF_DEFAULT, &number)) return;
        manager->SetMode(kShareNumberMode);
        request.kind = kShareNumberMode;
        request.number = number;
    } else {
        if (!IsValidSharingKey(text)) return;
        text.MakeUpper();
        manager->SetMode(kShareKeyMode);
        request.kind = kShareKeyMode;
        request.text = text;
    }
    bool locked = false;
    request.option = shareOption->GetShareSound(locked);
    meeting->SendDirectShareCommand(request);
}

// ---- status ----

void CDirectShareWnd::OnShareStatus(int status) {
    IPowerInput& power = GetPowerInput();
    if (status == 16) {
        // A second 16 before 50 keeps the state from before the first.
        const EXECUTION_STATE before = power.SetExecutionState(kSharingState);
        if (!heldState_) heldState_ = before;
    } else if (status == 50 && heldState_) {
        power.SetExecutionState(heldState_);
        heldState_ = 0;
    }
    UpdateStatusTip();
}

void CDirectShareWnd::UpdateStatusTip() {
    IHVMeetingInterface* meeting = ShareMeetingInterface();
    IDirectShareUIManager* manager = GetDirectShareUIManager();
    if (!tip_ || !meeting || !GetControllerManager() || !manager) return;
    const int status = meeting->GetDirectShareStatus();
    const int mode = manager->GetMode();
    int tipId = 0;
    if ((status == 25 || status == 26) && (mode == kShareKeyMode || mode == kShareNumberMode)) tipId = 6614;
    else if (status == 23 || status == 24) tipId = 6618;
    else if (status == 27 || status == 28 || status == 40) tipId = 6616;
    if (status == 35) {
        const ShareText passcode = LoadResString(61156);
        if (edit_) {
            edit_->SetPromptText(passcode.GetString());
            edit_->SetFloatLabel(LoadResString(33287).GetString());
            edit_->SetText(L"");
            if (DuiLib::CAccProxy* acc = edit_->GetAccProxyObject()) acc->SetAccPrefixName(passcode.GetString());
        }
        SetWindowText(passcode.GetString());
        SetTip(LoadResString(61157), false);
    } else {
        SetTip(tipId ? LoadResString(tipId) : ShareText(), tipId != 0);
    }
    SetErrorBorder(tipId != 0);
    FitHeightToTip();
}

void CDirectShareWnd::SetTip(const ShareText& text, bool error) {
    if (!tip_) return;
    tip_->SetText(text.GetString());
    tip_->SetTabStop(error);
}

void CDirectShareWnd::SetErrorBorder(bool error) {
    if (!edit_) return;
    edit_->SetBorderColor(error ? kShareErrorBorder : kShareNormalBorder);
    edit_->SetFocusBorderColor(error ? kShareErrorBorder : kShareNormalFocusBorder);
}

void CDirectShareWnd::UpdateInputBorder(bool focused) {
    if (!frame_) return;
    frame_->SetBorderColor(focused ? kShareFrameFocused : kShareFrameNormal);
    frame_->SetBorderSize(focused ? 2 : 1);
}

void CDirectShareWnd::FitHeightToTip() {
    if (!tip_ || !IsWindow()) return;
    const RECT pos = tip_->GetPos();
    int pixels = pos.right - pos.left;
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    auto* column = manager ? dynamic_cast<DuiLib::CContainerUI*>(manager->GetRoot()) : nullptr;
    if (pixels <= 0 && column && tip_->GetParent() == column) {
        // Before the first layout the tip spans the layout's width less the
        // column's insets: its height is set before the window is laid out,
        // and the first paint needs no second layout.
        const RECT inset = column->GetInset(true);
        const RECT padding = tip_->GetPadding(true);
        pixels = DuiLib::CHighDpi::ToPixel(manager->GetInitSize().cx, this) - inset.left - inset.right - padding.left -
                 padding.right;
    }
    const int width = DuiLib::CHighDpi::ToLogic(pixels, this);
    if (width <= 0) return;
    const int tipHeight = (tip_->GetText().IsEmpty() ? 0 : GetLabelTextHeight(tip_, width)) + 1;
    tip_->SetFixedHeight(tipHeight);
    const int height = tipHeight > kShareTipRoom ? kShareTipBase + tipHeight : kShareClientHeight;
    RECT client = {};
    GetClientRectHdpi(&client);
    // Moving a window costs a round trip to the window system: only a
    // height that changes is applied.
    if (client.bottom - client.top == height) return;
    RECT rect = {0, 0, client.right - client.left, height};
    DuiLib::CHighDpi::AdjustWindowRectExHdpi(&rect, GetStyle(), FALSE, GetExStyle(), this);
    RECT window = {};
    GetWindowRectHdpi(&window);
    RECT placed = {window.left, window.top, window.left + (rect.right - rect.left),
                   window.top + (rect.bottom - rect.top)};
    DuiLib::CHighDpi::FitWindowRectHdpi(placed, this);
    SetWindowPosHdpi(placed, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- edit, help and activation ----

bool CDirectShareWnd::OnEditSize(void*) {
    FitPromptToolTip();
    return true;
}

void CDirectShareWnd::FitPromptToolTip() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!edit_ || !manager) return;
    const DuiLib::CDuiString prompt = edit_->GetPromptText();
    const SIZE size = DuiLib::CRenderEngine::GetTextSize(manager->GetPaintDC(), manager, prompt.GetData(),
                                                          edit_->GetFont(), DT_SINGLELINE | DT_NOPREFIX);
    const RECT pos = edit_->GetPos();
    const RECT padding = edit_->GetTextPadding(true);
    const int room = (pos.right - pos.left) - padding.left - padding.right - 2 * edit_->GetBorderSize(true);
    edit_->SetToolTip(size.cx <= room ? L"" : prompt.GetData());
}

void CDirectShareWnd::ShowHelp() {
    if (!help_) return;
    if (!bubble_) bubble_.reset(new (std::nothrow) CSimpleBubble());
    if (!bubble_) return;
    bubble_->message = LoadResString(6617);
    // The bubble takes logical screen units.
    RECT anchor = help_->GetPos();
    ClientToScreenRect(&anchor);
    DuiLib::CHighDpi::ToLogic(anchor, this);
    bubble_->Show(anchor, GetHWND());
}

void CDirectShareWnd::OnActivateTimer() {
    KillTimer(kActivateTimer);
    if (!IsWindowVisible()) return;
    ForceForegroundWindow(GetHWND(), false);
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager) return;
    if (help_) manager->SetFocus(help_);
    if (edit_) {
        manager->SetFocus(edit_);
        edit_->SetSelAll();
    }
}

void CDirectShareWnd::CloseIfShown() {
    if (IsWindow() && IsWindowVisible()) PostMessage(WM_CLOSE, 0, 0);
}

void CDirectShareWnd::CancelShare() {
    IHVMeetingInterface* meeting = ShareMeetingInterface();
    if (!meeting) return;
    MeetingActionRequest request;
    request.kind = kShareCancelKind;
    meeting->SendDirectShareCommand(request);
}

void CDirectShareWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        UpdateStatusTip();
        FitPromptToolTip();
    } else if (msg.pSender && msg.pSender == edit_) {
        if (msg.sType == L"textchanged") ValidateInput();
        else if (msg.sType == L"setfocus") UpdateInputBorder(true);
        else if (msg.sType == L"killfocus") UpdateInputBorder(false);
    }
}

LRESULT CDirectShareWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PTUI_CONTROL_CLICK: {
        // Clicks act once DuiLib's dispatch is over: the host may answer a
        // share at once with a status that closes this window.
        auto* sender = reinterpret_cast<DuiLib::CControlUI*>(wParam);
        if (!sender) return 0;
        if (sender == help_) ShowHelp();
        else if (sender == cancel_) Close(IDCANCEL);
        else if (sender == share_) DoShare();
        return 0;
    }
    case kShareMessage:
        DoShare();
        return 0;
    case WM_SHOWWINDOW:
        if (wParam == TRUE) {
            UpdateStatusTip();
            SetTimer(kActivateTimer, 10);
        }
        break;
    case WM_TIMER:
        if (wParam != kActivateTimer) break;
        OnActivateTimer();
        return 0;
    case WM_KEYDOWN:
        if (wParam != VK_ESCAPE) break;
        CloseIfShown();
        return 0;
    case WM_CLOSE:
        CancelShare();
        DestroyWindow();
        return 0;
    case WM_DESTROY:
        KillTimer(kActivateTimer);
        if (edit_) edit_->OnSize -= DuiLib::MakeDelegate(this, &CDirectShareWnd::OnEditSize);
        frame_ = nullptr;
        edit_ = nullptr;
        title_ = tip_ = nullptr;
        help_ = cancel_ = share_ = nullptr;
        if (bubble_) bubble_->Close(false);
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
