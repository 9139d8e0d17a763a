#include "dialogs/CJoinOptionWindow.h"

#include "chat/page/FindNamedControl.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "host/IHVPTAppAPI.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {
const int kButtonSuffixString = 33188;
const int kBaseHeight = 330;
const int kExtraHeight = 258;
const int kShortDescription = 72;
const int kOpenWebPageKind = 5;

// The host's answers run as deferred calls on an object that outlives every
// prompt: the container deletes the window when a new prompt replaces it,
// which would drop calls queued against the window itself.
struct JoinOptionAnswers {
    void OpenAddress(Cmm::CStringT<wchar_t> target) {
        if (IHVPTAppAPI* host = GetHostAppAPIFromUI()) host->OpenWebPage(kOpenWebPageKind, target);
    }
    void CancelOption() {
        if (IHVPTAppAPI* host = GetHostAppAPIFromUI()) host->CancelJoinOption();
    }
};

JoinOptionAnswers& Answers() {
    static JoinOptionAnswers answers;
    return answers;
}
}  // namespace

void CJoinOptionWindow::InitControls() {
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
    FindNamedControl(this, title_, L"lb_msg_title");
    FindNamedControl(this, desc_, L"lb_msg_desc");
    FindNamedControl(this, ok_, L"btn_ok");
    FindNamedControl(this, cancel_, L"btn_cancel");
    if (ok_) SetAccSuffixName(ok_, LoadResString(kButtonSuffixString));
}

namespace {
void ShowText(DuiLib::CLabelUI* label, const Cmm::CStringT<wchar_t>& text) {
    if (!label) return;
    label->SetText(text.GetString());
    label->SetVisible(!text.IsEmpty());
    label->SetTabStop(!text.IsEmpty());
}
void ShowButton(DuiLib::CControlUI* button, const Cmm::CStringT<wchar_t>& text) {
    if (!button) return;
    button->SetText(text.GetString());
    button->SetVisible(!text.IsEmpty());
}
}  // namespace

void CJoinOptionWindow::SetJoinOptionTitle(const Cmm::CStringT<wchar_t>& text) {
    ShowText(title_, text);
}

void CJoinOptionWindow::SetJoinOptionDesc(const Cmm::CStringT<wchar_t>& text) {
    ShowText(desc_, text);
}

void CJoinOptionWindow::SetJoinOptionButtons(const Cmm::CStringT<wchar_t>& cancelText,
                                             const Cmm::CStringT<wchar_t>& okText) {
    ShowButton(cancel_, cancelText);
    ShowButton(ok_, okText);
}

void CJoinOptionWindow::FitHeight() {
    if (!desc_ || desc_->GetWidth() <= 0) return;
    const int textHeight = GetLabelTextHeight(desc_, DuiLib::CHighDpi::ToLogic(desc_->GetWidth(), this)) + 5;
    desc_->SetFixedHeight(textHeight);
    const int clientHeight = textHeight > kShortDescription ? textHeight + kExtraHeight : kBaseHeight;
    RECT window = {};
    GetWindowRectHdpi(&window);
    RECT client = {0, 0, window.right - window.left, clientHeight};
    DuiLib::CHighDpi::AdjustWindowRectExHdpi(&client, GetStyle(), FALSE, GetExStyle(), this);
    RECT placed = {window.left, window.top, window.left + (window.right - window.left),
                   window.top + (client.bottom - client.top)};
    DuiLib::CHighDpi::FitWindowRectHdpi(placed, this);
    SetWindowPosHdpi(placed, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CJoinOptionWindow::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        FitHeight();
    } else if (msg.sType == L"click" && msg.pSender && msg.pSender == ok_) {
        // The host is called once the click has been handled; the window stays.
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke<Cmm::CStringT<wchar_t>>(
                                                   &Answers(), &JoinOptionAnswers::OpenAddress, address));
    } else if (msg.sType == L"click" && msg.pSender && msg.pSender == cancel_) {
        cancelled = 1;
        PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(&Answers(), &JoinOptionAnswers::CancelOption));
        if (IsWindowVisible()) PostMessage(WM_CLOSE);
    }
}

void CJoinOptionWindow::OnDialogCancel() {
    if (IsWindowVisible()) PostMessage(WM_CLOSE);
}

LRESULT CJoinOptionWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        // Closed by the user without a choice: back to sign-in.
        if (!cancelled && !closedBySystem) CHVWndContainer::GetInstance().ShowFirstRunWindow(0);
        UnmarkInvisibleLayeredWindow(m_hWnd);
        title_ = desc_ = nullptr;
        ok_ = cancel_ = nullptr;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
