#include "windows/CFontStyleWnd.h"

#include "chat/page/FindNamedControl.h"
#include "controls/AccessibilityNames.h"
#include "data/ModuleLoadTimeData.h"
#include "CTabBarUI.h"
#include "monitor/CMonitorList.h"
#include "utils/UIWindowUtils.h"
#include "windows/CLayeredWndFrame.h"
#include "windows/CPTAccNotifyWnd.h"

using WideText = Cmm::CStringT<wchar_t>;

// The texts are the module's load-time constants.
struct CFontStyleWnd::ButtonInfo {
    const wchar_t* name;
    int code;
    const WideText* tooltip;
    const WideText* onText;
    const WideText* offText;
    const wchar_t* image;  // "<image>_select.svg" when on, "<image>_normal.svg" when off
};

namespace {

constexpr int kFrameMargin = 14;

}  // namespace

const CFontStyleWnd::ButtonInfo& CFontStyleWnd::Info(int index) {
    using namespace ModuleTexts;
    static const ButtonInfo kButtons[4] = {
        {L"btn_bold", kBold, &kBoldTip, &kBoldOn, &kBoldOff, L"bold"},
        {L"btn_italic", kItalic, &kItalicTip, &kItalicOn, &kItalicOff, L"italic"},
        {L"btn_strikethrough", kStrikethrough, &kStrikeTip, &kStrikeOn, &kStrikeOff, L"strikethrough"},
        {L"btn_bulletedList", kBulletedList, &kBulletTip, &kBulletOn, &kBulletOff, L"bulletedlist"},
    };
    return kButtons[index];
}

CFontStyleWnd::CFontStyleWnd(const WideText& key, IFontStyleWndSink* sink, DuiLib::CPaintManagerUI* paintManager)
    : CPopupWindow(false, kLayout), key(key), sink(sink), paintManager(paintManager) {}

CFontStyleWnd::~CFontStyleWnd() {
    if (frame_) frame_->Destroy();
}

HWND CFontStyleWnd::Create(HWND parent, int dpiHint) {
    if (dpiHint > 0) {
        SetDpi(static_cast<UINT>(dpiHint));
        SetScaleFactor(DuiLib::CHighDpi::CalculateScaleFactor(static_cast<UINT>(dpiHint)));
    }
    return CPopupWindow::Create(parent, L"", 0);
}

void CFontStyleWnd::GetContentSize(SIZE& size) {
    size = {0, 0};
    if (bar_) size = {bar_->GetFixedWidth(true), bar_->GetFixedHeight(true)};
}

bool CFontStyleWnd::HasButtons() const {
    return GetHWND() && buttons_[0] && buttons_[1] && buttons_[2] && buttons_[3];
}

int CFontStyleWnd::IndexOf(DuiLib::CControlUI* control) const {
    for (int i = 0; i < 4; ++i)
        if (control && control == buttons_[i]) return i;
    return -1;
}

bool CFontStyleWnd::GetStyleState(Style style) const {
    for (int i = 0; i < 4; ++i)
        if (Info(i).code == style) return states_[i];
    return false;
}

DuiLib::COptionUI* CFontStyleWnd::GetButton(Style style) const {
    for (int i = 0; i < 4; ++i)
        if (Info(i).code == style) return buttons_[i];
    return nullptr;
}

// ---- creation ---------------------------------------------------------------------------

LRESULT CFontStyleWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        OnCreateWindow();
        InitBar();
        return 0;
    case WM_KEYDOWN:
        if (GetHWND() && OnKeyDown(static_cast<UINT>(wParam))) return 0;
        break;
    case WM_ACTIVATE:
        // Deactivation hides the bar, unless a window of its own took over.
        if (LOWORD(wParam) == WA_INACTIVE && ::GetParent(reinterpret_cast<HWND>(lParam)) != GetHWND()) Hide();
        break;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_DESTROY: OnDestroyed(); break;
    default: break;
    }
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

void CFontStyleWnd::InitBar() {
    MakeLayered();
    MarkInvisibleLayeredWindow(GetHWND());
    FindNamedControl(this, bar_, L"font_style_bar");
    for (int i = 0; i < 4; ++i) FindNamedControl(this, buttons_[i], Info(i).name);
    if (!bar_ || !HasButtons()) {
        ::OutputDebugStringW(L"Attach UI fails. Check XML please!!!");
        return;
    }
    SetAccDisplayName(bar_, ModuleTexts::kFormattingOptions);
    for (int i = 0; i < 4; ++i) {
        buttons_[i]->SetToolTip(Info(i).tooltip->c_str());
        buttons_[i]->OnNotify += DuiLib::MakeDelegate(this, &CFontStyleWnd::OnButtonNotify);
    }
}

void CFontStyleWnd::OnDestroyed() {
    if (frame_) frame_->Destroy();
    frame_.reset();
    bar_ = nullptr;
    for (int i = 0; i < 4; ++i) {
        buttons_[i] = nullptr;
        states_[i] = false;
    }
    ::RemovePropW(GetHWND(), L"PROP_INVISIBLE_LAYERED_WINDOW");
}

// ---- showing ----------------------------------------------------------------------------

void CFontStyleWnd::ShowBarAt(POINT point) {
    // A layout without all four buttons leaves the bar unusable.
    if (!bar_ || !HasButtons()) return;
    // The bar's own size: the window takes it.
    const int width = bar_->GetFixedWidth(true);
    const int height = bar_->GetFixedHeight(true);
    RECT place = {point.x + 2, point.y - height - 8, 0, 0};
    place.right = place.left + width;
    place.bottom = place.top + height;
    // The monitor fit works in logical units.
    const int scale = static_cast<int>(GetScaleFactor());
    RECT logical = {MulDiv(place.left, 100, scale), MulDiv(place.top, 100, scale), MulDiv(place.right, 100, scale),
                    MulDiv(place.bottom, 100, scale)};
    const RECT before = logical;
    FitRectIntoMonitor(&logical, true, this);
    if (logical.left != before.left || logical.top != before.top) {
        place.left = MulDiv(logical.left, scale, 100);
        place.top = MulDiv(logical.top, scale, 100) - 2;
    }
    ::SetWindowPos(GetHWND(), nullptr, place.left, place.top, width, height,
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER);
    ShowWindowCmd(SW_SHOWNOACTIVATE);
    if (!frame_) frame_ = std::make_unique<CLayeredWndFrame>();
    const int margin = DuiLib::CHighDpi::ToPixel(kFrameMargin, this);
    frame_->targetWindow = GetHWND();
    ::GetWindowRect(GetHWND(), &frame_->targetRect);
    frame_->Show(GetHWND(), margin, margin, margin, margin);
    if (frame_->m_hWnd) MarkInvisibleLayeredWindow(frame_->m_hWnd);
    frame_->Reposition();
    if (!bar_->GetSelectedItem()) buttons_[0]->Selected(true);
    if (DuiLib::COptionUI* selected = bar_->GetSelectedItem()) selected->NotifyGotAccFocus();
}

bool CFontStyleWnd::Hide() {
    if (frame_ && frame_->m_hWnd) ::ShowWindow(frame_->m_hWnd, SW_HIDE);
    if (!GetHWND()) return false;
    const bool visible = ::IsWindowVisible(GetHWND()) != FALSE;
    ShowWindowCmd(SW_HIDE);
    return visible;
}

void CFontStyleWnd::SetStyleStates(bool bold, bool italic, bool strikethrough, bool bulletedList) {
    if (!HasButtons()) return;
    const bool states[4] = {bold, italic, strikethrough, bulletedList};
    for (int i = 0; i < 4; ++i) {
        states_[i] = states[i];
        WideText image;
        image.Format(L"res='%s_%s.svg' restype='QPIMGRES' valign='center' highcontrast_coloradaptive='true'",
                     Info(i).image, states[i] ? L"select" : L"normal");
        buttons_[i]->SetNormalImage(image.GetString());
        WideText name = states[i] ? ModuleTexts::kPressed : ModuleTexts::kNotPressed;
        name += L" ";
        name += *Info(i).tooltip;
        SetAccDisplayName(buttons_[i], name);
    }
}

void CFontStyleWnd::ShowWithStates(const int (&states)[4]) {
    SetStyleStates(states[0] != 0, states[1] != 0, states[2] != 0, states[3] != 0);
    ShowBarAt(anchor);
}

void CFontStyleWnd::UpdateButtons(int bold, int italic, int strikethrough, int bulletedList) {
    SetStyleStates(bold != 0, italic != 0, strikethrough != 0, bulletedList != 0);
}

// ---- input ------------------------------------------------------------------------------

bool CFontStyleWnd::OnButtonNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (msg->sType != DUI_MSGTYPE_CLICK) return true;
    const int index = IndexOf(msg->pSender);
    if (index >= 0) OnButtonClicked(index);
    return true;
}

void CFontStyleWnd::OnButtonClicked(int index) {
    if (!sink || IsDoubleClickTooFast()) return;
    // The sink answers with SetStyleStates: the announcement tells what was
    // there before the click.
    const bool wasOn = states_[index];
    sink->OnFontStyleClicked(Info(index).code);
    AnnounceText((wasOn ? Info(index).offText : Info(index).onText)->c_str());
}

bool CFontStyleWnd::OnKeyDown(UINT vk) {
    if (vk == VK_ESCAPE) {
        if (!::IsWindowVisible(GetHWND())) return false;
        Hide();
        return true;
    }
    if ((vk != VK_RETURN && vk != VK_SPACE) || !bar_ || !HasButtons()) return false;
    DuiLib::COptionUI* selected = bar_->GetSelectedItem();
    for (int i = 0; i < 4; ++i) {
        if (buttons_[i] != selected || !buttons_[i]->IsFocused()) continue;
        OnButtonClicked(i);
        return true;
    }
    return false;
}
