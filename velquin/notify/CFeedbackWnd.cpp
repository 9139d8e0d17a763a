#include "notify/CFeedbackWnd.h"

#include "UIlib.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "notify/MeetingRating.h"
#include "strings/ResourceStrings.h"

std::array<NamedControlSlot, 6> CFeedbackWnd::Controls() {
    return {{{main_, L"vl_main"},
             {title_, L"text_title"},
             {buttons_, L"hor_btns"},
             {good_, L"btn_good"},
             {bad_, L"btn_bad"},
             {close_, L"btn_close"}}};
}

void CFeedbackWnd::InitControls() {
    FindNamedControls(this, Controls());
    SetAccPrefixName(close_, LoadResString(6029));
    const Cmm::CStringT<wchar_t> title = LoadResString(61024);
    if (title_) title_->SetText(title.GetString());
    if (good_) good_->SetText(LoadResString(61022).GetString());
    if (bad_) bad_->SetText(LoadResString(61023).GetString());
    SetAccessibleTitle(title.GetString());
    SetTimer(kCloseTimer, kCloseAfterMs);
}

void CFeedbackWnd::SendGoodRating() {
    SubmitMeetingRating(L"GOOD", L"", text);
}

void CFeedbackWnd::OnClick(DuiLib::CControlUI* sender) {
    if (!sender || (sender != good_ && sender != bad_ && sender != close_)) return;
    if (sender == good_) {
        SendGoodRating();
    } else if (sender == bad_) {
        RECT window = {};
        GetWindowRectHdpi(&window);
        CHVWndContainer::GetInstance().ShowBadExperienceWindow(POINT{window.left, window.top}, text, m_hWnd);
    }
    SendMessage(WM_CLOSE);
}

LRESULT CFeedbackWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_TIMER:
        if (wParam != kCloseTimer) break;
        KillTimer(kCloseTimer);
        SendMessage(WM_CLOSE);
        return 0;
    case WM_PTUI_CONTROL_CLICK:
        if (IsWindow()) OnClick(reinterpret_cast<DuiLib::CControlUI*>(wParam));
        return 0;
    case WM_LBUTTONDOWN:
        if (DragFromBodyPress(m_hWnd, lParam, {good_, bad_, close_})) return 0;
        break;
    case WM_DESTROY: ForgetNamedControls(Controls()); break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
