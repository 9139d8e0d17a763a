#include "dialogs/CReportCrashWnd.h"

#include <algorithm>
#include <string>

#include "UIlib.h"
#include "chat/page/FindNamedControl.h"
#include "controls/AccessibilityNames.h"
#include "host/IHVPTAppAPI.h"
#include "ptui/CHVPTUI.h"
#include "ptui/TextLinkOpener.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/WebAddress.h"

namespace {

using W = Cmm::CStringT<wchar_t>;

constexpr WPARAM kSendCode = 1;
constexpr WPARAM kNotSendCode = 2;

W S(int id) {
    return LoadResString(id);
}

}  // namespace

void CReportCrashWnd::InitControls() {
    answered_ = false;
    if (FindNamedControl(this, title_, L"lb_report_title")) title_->SetText(S(21005).GetString());
    if (FindNamedControl(this, description_, L"lb_report_desc")) description_->SetText(S(21006).GetString());
    if (FindNamedControl(this, topic_, L"edit_topic")) {
        topic_->SetEventMask(topic_->GetEventMask() | ENM_CHANGE);
        topic_->SetPromptText(S(21007).GetString());
    }
    if (FindNamedControl(this, counter_, L"lb_input_word_tip"))
        counter_->SetText(std::to_wstring(kMaxDescription).c_str());
    if (FindNamedControl(this, tellMore_, L"lb_tell_more")) tellMore_->SetText(S(21014).GetString());
    if (FindNamedControl(this, remember_, L"chk_not_ask_again")) {
        remember_->SetText(S(21009).GetString());
        remember_->Selected(false, false);
    }
    if (FindNamedControl(this, notSend_, L"btn_not_send")) notSend_->SetText(S(21012).GetString());
    if (FindNamedControl(this, send_, L"btn_send")) send_->SetText(S(21013).GetString());
    if (FindNamedControl(this, policy_, L"tx_policy")) {
        policy_->OnSize += DuiLib::MakeDelegate(this, &CReportCrashWnd::OnPolicySize);
        W address;
        GetLocalizedAppName(address, 1);
        W text = S(21010);
        text.Replace(L"%1", address.GetString());
        policy_->SetText(text.GetString());
        // The text takes the lines it needs, never less than its room.
        const int needed = GetLabelTextHeight(policy_, 0);
        if (needed > kPolicyHeight) policy_->SetFixedHeight(needed);
        SetAccDisplayName(policy_, S(21011));
    }
}

void CReportCrashWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!GetPaintManager()) return;
    if (msg.sType == L"click") {
        if (msg.pSender && msg.pSender == send_) PostMessage(WM_CLOSE, kSendCode);
        else if (msg.pSender && msg.pSender == notSend_) PostMessage(WM_CLOSE, kNotSendCode);
    } else if (msg.sType == L"textchanged") {
        if (!counter_ || !topic_) return;
        const long left = kMaxDescription - topic_->GetTextLength(GTL_DEFAULT);
        counter_->SetText(std::to_wstring(left).c_str());
    }
}

bool CReportCrashWnd::OnPolicySize(void* param) {
    if (!policy_ || param != policy_) return true;
    const RECT pos = policy_->GetPos();
    const int extra = pos.bottom - pos.top - DuiLib::CHighDpi::ToPixel(kPolicyHeight, this);
    if (extra < 1) return true;
    RECT window = {};
    GetWindowRect(&window);
    const int height = DuiLib::CHighDpi::ToPixel(kWindowHeight, this) + extra;
    if (window.bottom - window.top != height)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.right - window.left, height, SWP_NOMOVE | SWP_NOZORDER);
    return true;
}

void CReportCrashWnd::OnPolicyLink(DuiLib::CControlUI* sender, int index) {
    if (!policy_ || sender != policy_) return;
    // The address comes from the host's texts: only a web page is opened.
    OpenTextLinkDeferred(policy_->GetLinkContent(index).GetData());
}

CrashReportChoice CReportCrashWnd::ChoiceForClose(WPARAM code) const {
    CrashReportChoice choice;
    const bool remember = remember_ && remember_->IsSelected();
    if (code == kSendCode) {
        choice.send = 1;
        choice.remember = remember ? 1 : 0;
        if (topic_) choice.description = topic_->GetText().GetData();
    } else if (code == kNotSendCode) {
        choice.remember = remember ? 2 : 0;
    }
    return choice;
}

bool CReportCrashWnd::SubmitChoice(WPARAM code) {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (!remember_ || !topic_ || !host || answered_) return true;
    answered_ = true;
    const CrashReportChoice choice = ChoiceForClose(code);
    W ignored;
    const std::weak_ptr<bool> alive = life_;
    host->SubmitCrashReportChoice(&choice, ignored);
    return !alive.expired();
}

LRESULT CReportCrashWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        if (!SubmitChoice(wParam)) return 0;
        break;
    case WM_PTUI_CONTROL_LINK:
        if (!GetPaintManager()) break;
        OnPolicyLink(reinterpret_cast<DuiLib::CControlUI*>(wParam), static_cast<int>(lParam));
        return 0;
    case WM_DESTROY:
        // Destroyed without a close (the module shutting down): the host
        // still hears that nothing was chosen.
        if (!SubmitChoice(0)) return 0;
        title_ = description_ = tellMore_ = counter_ = policy_ = nullptr;
        remember_ = nullptr;
        topic_ = nullptr;
        notSend_ = send_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
