#include "notify/CDirectShareToolbar.h"

#include <windowsx.h>

#include <algorithm>
#include <string>

#include "host/IHVPTAppAPI.h"
#include "managers/IDirectShareUIManager.h"
#include "menu/CSafeDrawMenu.h"
#include "menu/MenuSkinImage.h"
#include "menus/CShareOptionDataModel.h"
#include "menus/ContextMenuSkin.h"
#include "notification/CNotificationCenter.h"
#include "notification/ThreadTimers.h"
#include "notify/CDirectShareToolbarLayout.h"
#include "notify/PowerInput.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

using BarText = Cmm::CStringT<wchar_t>;

constexpr COLORREF kShareMenuTextColor = RGB(0x23, 0x23, 0x33);
constexpr int kShareMenuItemHeight = 40;
constexpr int kShareMenuPadding = 16;
const wchar_t kShareCheckedPicture[] = L"G_CHECKBOX_CHECKED.SVG";
const wchar_t kShareUncheckedPicture[] = L"G_CHECKBOX_UNCHECKED.SVG";

IHVMeetingInterface* ToolbarMeetingInterface() {
    IHVPTAppAPI* host = GetHostAppAPI();
    return host ? host->GetMeetingInterface() : nullptr;
}

bool AlwaysShowToolbar() {
    IDirectShareUIManager* manager = GetDirectShareUIManager();
    return manager && manager->IsAlwaysShowToolbar();
}

int HorizontalPadding(DuiLib::CControlUI* control) {
    const RECT padding = control->GetPadding();
    return static_cast<int>(padding.left + padding.right);
}

}  // namespace

CDirectShareToolbar::CDirectShareToolbar() {
    CNotificationCenter::GetInstance().Subscribe(NotifyCode::ShareSoundOptionChanged, this);
}

CDirectShareToolbar::~CDirectShareToolbar() {
    CNotificationCenter::GetInstance().Unsubscribe(this);
    StopTimers();
    if (menu_) {
        menu_->sink = nullptr;
        menu_->Destroy();
    }
}

DuiLib::CControlUI* CDirectShareToolbar::CreateControl(LPCTSTR className) {
    if (className && std::wstring(className) == CDirectShareToolbarLayout::kClassName)
        return new CDirectShareToolbarLayout();
    return CQUIWindowBaseImpl::CreateControl(className);
}

void CDirectShareToolbar::InitControls() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager) return;
    stop_ = static_cast<DuiLib::CButtonUI*>(manager->FindControl(L"btn_stopshare"));
    tip_ = static_cast<DuiLib::CLabelUI*>(manager->FindControl(L"lb_tip"));
    DuiLib::CControlUI* layout = manager->FindControl(L"direct_share_tool_bar_lay_out");
    layout_ = layout ? static_cast<CDirectShareToolbarLayout*>(layout->GetInterface(CDirectShareToolbarLayout::kClassName))
                     : nullptr;
    option_ = static_cast<DuiLib::CButtonUI*>(manager->FindControl(L"btn_share_option"));
    soundIcon_ = manager->FindControl(L"lb_icon_sound");
    if (layout_) layout_->SetBarHeight(DuiLib::CHighDpi::ToPixel(kBarHeight, this));
    // A bar of its own on the taskbar, so the share can be found again.
    // Painted with per-pixel alpha (the layout's transparent background):
    // hidden, it leaves the top of the screen to what lies behind it.
    const bool visible = IsWindowVisible() != FALSE;
    if (visible) ShowWindowCmd(SW_HIDE);
    ModifyExStyle(WS_EX_TOOLWINDOW, WS_EX_APPWINDOW | WS_EX_LAYERED);
    if (visible) ShowWindowCmd(SW_SHOWNOACTIVATE);
    SetWindowText(LoadResString(6610).GetString());
    if (stop_) stop_->SetText(LoadResString(6007).GetString());
    UpdateTip();
    BuildOptionsMenu();
}

void CDirectShareToolbar::UpdateTip() {
    if (!tip_) return;
    IHVMeetingInterface* meeting = ToolbarMeetingInterface();
    const BarText target = meeting ? meeting->GetDirectShareTarget() : BarText();
    BarText text;
    if (target.IsEmpty()) text = LoadResString(6615);
    else text.Format(LoadResString(6619).GetString(), target.GetString());
    tip_->SetText(text.GetString());
    tip_->SetToolTip(text.GetString());
}

// ---- the options menu ----

void CDirectShareToolbar::BuildOptionsMenu() {
    if (menu_) {
        menu_->sink = nullptr;
        menu_->Destroy();
    }
    menu_.reset(new (std::nothrow) CSafeDrawMenu());
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!menu_ || !manager) return;
    // The check picture is loaded for the item, not drawn behind every item.
    menu_->Init(manager->GetPaintWindow(), this, MenuSkinImage(L"Menu_bk_default.png", 1, 14, 14, 14, 14),
                MenuSkinImage(), MenuSkinImage(L"MENU_ITEM_SELECTED.PNG", 1, 0, 4, 0, 4),
                MakeMenuSkinImage(L"Menu_seperatorbk_default.png"), MenuSkinImage(), 9, 13, 9, 13, true);
    menu_->AddImage(L"MenuItemChecked.png", 1);
    menu_->SetTextColors(kShareMenuTextColor, kShareMenuTextColor);
    menu_->SetLeftMargin(kShareMenuPadding);
    menu_->SetRightMargin(kShareMenuPadding);
    menu_->AddImage(kShareCheckedPicture, 1);
    menu_->AddImage(kShareUncheckedPicture, 1);
    menu_->AddItem(kShareSoundItem, LoadResString(64120).GetString(), kShareCheckedPicture, 0, 0, false, kShareMenuItemHeight, 0,
                   L"", L"");
    if (CDrawMenuItem* item = menu_->FindItem(kShareSoundItem)) item->userFlag = 1;  // checkable
    menu_->ShowItemIcon(kShareSoundItem, true);
    CShareOptionDataModel* model = GetDataModel5();
    bool locked = false;
    const int option = model ? model->GetShareSound(locked) : 1;
    UpdateShareSoundItem(option != 0, !locked);
}

void CDirectShareToolbar::UpdateShareSoundItem(bool checked, bool enabled) {
    if (menu_) {
        menu_->SetItemChecked(kShareSoundItem, checked);
        menu_->EnableItem(kShareSoundItem, enabled);
        menu_->SetItemIcon(kShareSoundItem, checked ? kShareCheckedPicture : kShareUncheckedPicture, 0, 0);
    }
    if (soundIcon_) soundIcon_->SetVisible(checked);
    if (tip_) tip_->SetTextPadding(checked ? RECT{0, 0, 0, 7} : RECT{16, 0, 0, 7});
    UpdateLayout();
}

void CDirectShareToolbar::OnMenuCommand(int id) {
    if (id != kShareSoundItem || !menu_) return;
    if (CShareOptionDataModel* model = GetDataModel5()) model->SetShareSound(menu_->IsItemChecked(id) ? 0 : 1);
}

void CDirectShareToolbar::ShowOptionsMenu() {
    if (!menu_ || !option_ || menu_->IsVisible()) return;
    const RECT button = option_->GetPos();
    POINT at = {DuiLib::CHighDpi::ToLogic(button.left, this) - 9, DuiLib::CHighDpi::ToLogic(button.bottom, this) - 5};
    at = ContextMenuClientToScreen(GetHWND(), at, this);
    ShowContextMenuDeferred(menu_.get(), GetHWND(), this, at, this);
}

void CDirectShareToolbar::OnNotification(NotifyCode code, UINT_PTR data, INT_PTR value) {
    if (code == NotifyCode::ShareSoundOptionChanged) UpdateShareSoundItem(data != 0, value != 0);
}

// ---- size and place ----

void CDirectShareToolbar::UpdateLayout() {
    if (!tip_ || !stop_ || !option_ || !IsWindow()) return;
    const RECT padding = tip_->GetTextPadding();
    const int tipPadding = static_cast<int>(padding.left + padding.right);
    const int textWidth = GetLabelTextWidth(tip_);
    int others = option_->GetFixedWidth() + HorizontalPadding(option_) + 2;
    if (soundIcon_ && soundIcon_->IsVisible()) others += soundIcon_->GetFixedWidth() + HorizontalPadding(soundIcon_);
    const int tipArea = std::min(std::max(textWidth + tipPadding + others, kMinTipArea), kMaxTipArea);
    // A long target name is cut with an ellipsis inside the area.
    tip_->SetFixedWidth(std::min(textWidth + tipPadding, tipArea - others));
    const RECT stopPadding = stop_->GetTextPadding();
    const int stopText = GetLabelTextWidth(stop_) + static_cast<int>(stopPadding.left + stopPadding.right);
    const int stopArea = std::max(stopText, kMinStopArea);
    stop_->SetFixedWidth(stopArea);
    PlaceAtTop(tipArea + stopArea);
}

void CDirectShareToolbar::PlaceAtTop(int width) {
    if (!IsWindow()) return;
    RECT work = {};
    GetMonitorRect(&work, true, ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    const int cx = DuiLib::CHighDpi::ToPixel(width, this);
    const int cy = DuiLib::CHighDpi::ToPixel(kBarHeight, this);
    const int x = work.left + ((work.right - work.left) - cx) / 2;
    RECT now = {};
    GetWindowRect(&now);
    if (now.left == x && now.top == work.top && now.right - now.left == cx && now.bottom - now.top == cy) return;
    SetWindowPos(x, work.top, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDirectShareToolbar::OnDrag(POINT screenPoint) {
    RECT bar = {}, work = {};
    GetWindowRect(&bar);
    GetMonitorRect(&work, true, ::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY));
    const int width = bar.right - bar.left;
    int left = bar.left + (screenPoint.x - lastPoint_.x);
    left = std::max(static_cast<int>(work.left), std::min(left, static_cast<int>(work.right) - width));
    lastPoint_ = screenPoint;
    SetWindowPos(left, work.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- auto-hide ----

void CDirectShareToolbar::StartAutoHide(bool watch) {
    KillTimerOf(idleTimer_);
    if (watch) {
        SetTimerOn(delayTimer_, kIdleWatchDelayMs, this);
        return;
    }
    SetTimerOn(slideTimer_, kSlideStepMs, this);
    slideState_ = kSlidingIn;
}

void CDirectShareToolbar::CheckIdle() {
    const DWORD idle = GetPowerInput().GetIdleMilliseconds();
    if (slideState_ == kHidden && idle <= kBackWithinMs) SlideIn();
    else if (slideState_ == kShown && idle > kHideAfterIdleMs) SlideOut();
}

void CDirectShareToolbar::SlideIn() {
    if (slideState_ != kHidden && slideState_ != kSlidingOut) return;
    SetTimerOn(slideTimer_, kSlideStepMs, this);
    slideState_ = kSlidingIn;
}

void CDirectShareToolbar::SlideOut() {
    if (AlwaysShowToolbar() || (menu_ && menu_->IsVisible())) return;
    if (slideState_ != kShown && slideState_ != kSlidingIn) return;
    SetTimerOn(slideTimer_, kSlideStepMs, this);
    slideState_ = kSlidingOut;
    if (layout_) {
        // The picture is of the bar at rest, not of an earlier slide.
        layout_->DeleteSnapshot();
        const int offset = layout_->GetOffset();
        layout_->SetOffset(0);
        layout_->TakeSnapshot();
        layout_->SetOffset(offset);
    }
}

void CDirectShareToolbar::SlideStep() {
    const int hiddenOffset = -DuiLib::CHighDpi::ToPixel(kBarHeight, this);
    if (slideState_ == kSlidingIn) {
        offset_ += kSlideStepPixels;
        if (offset_ >= 0) {
            KillTimerOf(slideTimer_);
            slideState_ = kShown;
            offset_ = 0;
            if (layout_) layout_->DeleteSnapshot();
        }
    } else if (slideState_ == kSlidingOut) {
        offset_ -= kSlideStepPixels;
        if (offset_ <= hiddenOffset) {
            KillTimerOf(slideTimer_);
            slideState_ = kHidden;
            offset_ = hiddenOffset;
        }
    } else {
        KillTimerOf(slideTimer_);
    }
    if (!layout_) return;
    layout_->SetOffset(offset_);
    layout_->Invalidate();
    if (IsWindow()) ::UpdateWindow(GetHWND());
}

bool CDirectShareToolbar::IsTimerRunning(int which) const {
    switch (which) {
    case 3: return slideTimer_ != 0;
    case 4: return delayTimer_ != 0;
    case 5: return idleTimer_ != 0;
    default: return false;
    }
}

void CDirectShareToolbar::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == 0) return;
    if (timerId == slideTimer_) {
        SlideStep();
    } else if (timerId == delayTimer_) {
        KillTimerOf(delayTimer_);
        SetTimerOn(idleTimer_, kIdleCheckMs, this);
    } else if (timerId == idleTimer_) {
        CheckIdle();
    }
}

void CDirectShareToolbar::StopTimers() {
    KillTimerOf(slideTimer_);
    KillTimerOf(delayTimer_);
    KillTimerOf(idleTimer_);
}

// ---- input ----

void CDirectShareToolbar::StopShare() {
    if (!IsWindow()) return;
    if (IHVMeetingInterface* meeting = ToolbarMeetingInterface()) {
        MeetingActionRequest stop;
        stop.kind = 10;
        meeting->SendDirectShareCommand(stop);
    }
}

bool CDirectShareToolbar::OnButtonUnder(POINT client) const {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    DuiLib::CControlUI* control = manager ? manager->FindControl(client) : nullptr;
    return control && (control == stop_ || control == option_);
}

void CDirectShareToolbar::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        PostMessage(kLayoutMessage, 0, 0);
    } else if (msg.sType == L"dpi_changed") {
        if (layout_) layout_->SetBarHeight(DuiLib::CHighDpi::ToPixel(kBarHeight, this));
        UpdateLayout();
    } else if (msg.sType == L"click" && msg.pSender && msg.pSender == option_) {
        ShowOptionsMenu();
    }
}

LRESULT CDirectShareToolbar::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case kLayoutMessage:
        UpdateLayout();
        return 0;
    case WM_PTUI_CONTROL_CLICK:
        if (stop_ && reinterpret_cast<DuiLib::CControlUI*>(wParam) == stop_) StopShare();
        return 0;
    case WM_LBUTTONDOWN: {
        const POINT client = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        if (OnButtonUnder(client)) break;
        lastPoint_ = client;
        ClientToScreen(&lastPoint_);
        dragging_ = true;
        ::SetCapture(GetHWND());
        return 0;
    }
    case WM_MOUSEMOVE:
        if (!dragging_ || !(wParam & MK_LBUTTON)) break;
        {
            POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            ClientToScreen(&screen);
            OnDrag(screen);
        }
        return 0;
    case WM_LBUTTONUP:
        if (!dragging_) break;
        dragging_ = false;
        ::ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        dragging_ = false;
        break;
    case WM_DESTROY:
        stop_ = nullptr;
        tip_ = nullptr;
        layout_ = nullptr;
        option_ = nullptr;
        soundIcon_ = nullptr;
        slideState_ = kShown;
        offset_ = 0;
        dragging_ = false;
        StopTimers();
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
