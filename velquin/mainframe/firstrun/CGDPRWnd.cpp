#include "mainframe/firstrun/CGDPRWnd.h"

#include "host/HostServices.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"

namespace {

struct ModeLook {
    SIZE size;  // logical
    int text;   // string of the detail (mode 1) or the prompt
};
const ModeLook kModes[4] = {{}, {{592, 320}, 2956}, {{480, 220}, 2957}, {{480, 220}, 2958}};

int VerticalPadding(DuiLib::CControlUI* control) {
    const RECT p = control->GetPadding();
    return p.top + p.bottom;
}

}  // namespace

std::array<NamedControlSlot, 7> CGDPRWnd::Controls() {
    return {{{title_, L"text_signin_title"},
             {detail_, L"text_signin_detail"},
             {prompt_, L"text_joinmeeting_prompt"},
             {continue_, L"btn_continue"},
             {agree_, L"btn_agree"},
             {disagree_, L"btn_disagree"},
             {leave_, L"btn_leave_meeting"}}};
}

void CGDPRWnd::InitControls() {
    FindNamedControls(this, Controls());
    if (title_) title_->SetText(LoadResString(2955).GetString());
    if (continue_) continue_->SetText(LoadResString(2959).GetString());
    if (agree_) agree_->SetText(LoadResString(2960).GetString());
    if (disagree_) disagree_->SetText(LoadResString(2961).GetString());
    if (leave_) leave_->SetText(LoadResString(2962).GetString());
}

Cmm::CStringT<wchar_t> CGDPRWnd::Format(int stringId) const {
    Cmm::CStringT<wchar_t> text = LoadResString(stringId);
    text.Replace(L"%1", textA.GetString());
    text.Replace(L"%2", textB.GetString());
    return text;
}

void CGDPRWnd::SetConsentMode(int mode) {
    if (!IsWindow() || !AllNamedControlsFound(Controls()) || !GetPaintManager() || mode < 1 || mode > 3) return;
    mode_ = mode;
    const ModeLook& look = kModes[mode];
    SetWindowPosEx(nullptr, 0, 0, look.size.cx, look.size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE, this);
    title_->SetVisible(mode == 1);
    detail_->SetVisible(mode == 1);
    continue_->SetVisible(mode == 1);
    prompt_->SetVisible(mode != 1);
    agree_->SetVisible(mode != 1);
    disagree_->SetVisible(mode == 2);
    leave_->SetVisible(mode == 3);
    RECT client = {};
    GetClientRectHdpi(&client);
    if (mode == 1) {
        detail_->SetText(Format(look.text).GetString());
        continue_->SetFocus();
        const RECT padding = title_->GetPadding();
        const int width = client.right - client.left - padding.left - padding.right;
        title_->SetFixedHeight(GetLabelTextHeight(title_, width) + 5);
        detail_->SetFixedHeight(client.bottom - client.top - title_->GetFixedHeight() - VerticalPadding(title_) -
                                VerticalPadding(detail_) - 69);
    } else {
        prompt_->SetText(Format(look.text).GetString());
        agree_->SetFocus();
        prompt_->SetFixedHeight(client.bottom - client.top - VerticalPadding(prompt_) - 64);
    }
}

void CGDPRWnd::AnswerAgreed() {
    if (!handler_ || answered_) return;
    answered_ = true;
    handler_->OnConsentAgreed();
}

void CGDPRWnd::AnswerDeclined() {
    if (!handler_ || answered_) return;
    answered_ = true;
    handler_->OnConsentDeclined();
}

void CGDPRWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != L"click" || !IsWindow() || !IsWindowVisible() || !AllNamedControlsFound(Controls())) return;
    DuiLib::CControlUI* sender = msg.pSender;
    if (!sender || !sender->IsVisible()) return;
    if (sender == continue_ || sender == agree_) {
        AnswerAgreed();
        PostMessage(WM_CLOSE);
    } else if (sender == disagree_) {
        SetConsentMode(3);
    } else if (sender == leave_) {
        AnswerDeclined();
        PostMessage(WM_CLOSE);
    }
}

void CGDPRWnd::OnDialogCancel() {
    AnswerDeclined();
    PostMessage(WM_CLOSE);
}

void CGDPRWnd::OnLink(DuiLib::CControlUI* sender, int index) {
    if (!IsWindowVisible() || !prompt_ || !detail_) return;
    if (sender != prompt_ && sender != detail_) return;
    const Cmm::CStringT<wchar_t> target = static_cast<DuiLib::CLabelUI*>(sender)->GetLinkContent(index).GetData();
    // Host texts name the terms' web pages; nothing else is opened.
    if (!target.IsEmpty()) OpenWebAddress(target);
}

LRESULT CGDPRWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CLOSE:
        AnswerDeclined();
        DestroyWindow();
        return 0;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) AnswerDeclined();
        break;
    case WM_DESTROY:
        ForgetNamedControls(Controls());
        mode_ = 0;
        handler_ = nullptr;
        break;
    case WM_PTUI_CONTROL_LINK:
        OnLink(reinterpret_cast<DuiLib::CControlUI*>(wParam), static_cast<int>(lParam));
        return 0;
    case kDestroyMessage:
        if (IsWindow() && IsWindowVisible()) DestroyWindow();
        return 0;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
