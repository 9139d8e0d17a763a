#include "dialogs/CleaveMsgWnd.h"

#include <map>

#include "UIlib.h"
#include "controls/AccessibilityNames.h"
#include "controls/ControlUtils.h"
#include "host/IHVPTAppAPI.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UITextUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {
const wchar_t kEditImage[] = L"res='g_richedit.svg|#FF909096' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kEmailImage[] = L"res='input_box.svg|#FF909096' restype='QPIMGRES' corner='10,10,10,10'";
const wchar_t kBadEmailImage[] = L"res='input_box.svg|#FFFF5C5C' restype='QPIMGRES' corner='10,10,10,10'";
const UINT kThanksMs = 2000;
const int kWideTitle = 400;
const int kTwoLineTitle = 64;
const int kGrowth = 32;

Cmm::CStringT<wchar_t> Trimmed(DuiLib::CControlUI* control) {
    Cmm::CStringT<wchar_t> text = control ? Cmm::CStringT<wchar_t>(control->GetText().GetData()) : L"";
    text.Trim();
    return text;
}
}  // namespace

std::array<NamedControlSlot, 10> CleaveMsgWnd::Controls() {
    return {{{main_, L"vl_main"},
             {titleBox_, L"vl_title"},
             {title_, L"lb_title"},
             {content_, L"vl_content"},
             {comment_, L"rich_comment"},
             {contactMe_, L"chk_contact_me"},
             {emailBox_, L"vl_email"},
             {email_, L"rich_email"},
             {verifyEmail_, L"lb_verify_email"},
             {submit_, L"btn_submit"}}};
}

void CleaveMsgWnd::InitControls() {
    FindNamedControls(this, Controls());
    const Cmm::CStringT<wchar_t> title = LoadResString(61024);
    if (title_) title_->SetText(title.GetString());
    SetAccessibleTitle(title.GetString());
    if (comment_) {
        comment_->SetEventMask(comment_->GetEventMask() | ENM_CHANGE | ENM_SELCHANGE);
        comment_->SetBkImage(kEditImage);
        SetAccPrefixName(comment_, LoadResString(61172));
    }
    if (contactMe_) contactMe_->SetText(LoadResString(61174).GetString());
    if (email_) {
        email_->SetEventMask(email_->GetEventMask() | ENM_CHANGE | ENM_SELCHANGE);
        email_->SetPromptText(LoadResString(2587).GetString());
        email_->SetPromptColor(0xFF909096);
        email_->SetBkImage(kEditImage);
    }
    if (verifyEmail_) verifyEmail_->SetText(LoadResString(22006).GetString());
    if (submit_) {
        submit_->SetText(LoadResString(33008).GetString());
        submit_->SetEnabled(false);
    }
}

bool CleaveMsgWnd::IsSubmitEnabled() const {
    return submit_ && submit_->IsEnabled();
}

void CleaveMsgWnd::UpdateSubmit() {
    if (!submit_) return;
    bool enabled = !Trimmed(comment_).IsEmpty();
    if (enabled && contactMe_ && contactMe_->IsSelected()) enabled = emailValid_ != 0;
    submit_->SetEnabled(enabled);
}

void CleaveMsgWnd::AdjustTitleHeight() {
    if (!title_ || !titleBox_) return;
    const int width = MeasureLabelTextWidth(Cmm::CStringT<wchar_t>(title_->GetText().GetData()), title_, true);
    if (width <= DuiLib::CHighDpi::ToPixel(kWideTitle, this)) return;
    title_->SetFixedHeight(kTwoLineTitle);
    titleBox_->SetFixedHeight(kTwoLineTitle);
    RECT window = {};
    GetWindowRectHdpi(&window);
    SetWindowPosEx(nullptr, 0, 0, window.right - window.left, window.bottom - window.top + kGrowth,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_SHOWWINDOW, this);
}

void CleaveMsgWnd::FocusInput() {
    if (comment_) comment_->SetFocus();
}

void CleaveMsgWnd::OnContactMeChanged() {
    if (!contactMe_ || !email_) return;
    if (contactMe_->IsSelected()) {
        email_->SetVisible(true);
        if (emailBox_) emailBox_->SetVisible(true);
        IHVPTAppAPI* host = GetHostAppAPIFromUI();
        IHVUserProfile* account = host ? host->GetCurrentUserProfile() : nullptr;
        if (account) email_->SetText(account->GetEmail().GetString());
        CheckEmail();
    } else {
        email_->SetVisible(false);
        if (verifyEmail_) verifyEmail_->SetVisible(false);
    }
    UpdateSubmit();
}

void CleaveMsgWnd::CheckEmail() {
    if (!verifyEmail_ || !email_ || !email_->IsVisible()) return;
    const Cmm::CStringT<wchar_t> address = Trimmed(email_);
    if (!address.IsEmpty() && !IsValidEmailAddress(address)) {
        verifyEmail_->SetVisible(true);
        emailValid_ = 0;
        email_->SetBkImage(kBadEmailImage);
        AnnounceText((address + L" " + LoadResString(61175) + L" " + verifyEmail_->GetText().GetData()).GetString());
    } else {
        verifyEmail_->SetVisible(false);
        emailValid_ = 1;
        email_->SetBkImage(kEmailImage);
    }
    UpdateSubmit();
}

void CleaveMsgWnd::Submit() {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    const Cmm::CStringT<wchar_t> comment = Trimmed(comment_);
    if (!host || comment.IsEmpty()) return;
    std::map<Cmm::CStringT<wchar_t>, Cmm::CStringT<wchar_t>> values;
    values[L"quality"] = comment;
    if (email_ && email_->IsVisible()) values[L"email"] = Trimmed(email_);
    host->SubmitFeedback(comment + L"  \r\n" + extraText, 1, values);
    ShowThanks();
}

void CleaveMsgWnd::ShowThanks() {
    SetTimer(kThanksTimer, kThanksMs);
    if (titleBox_ && main_) {
        titleBox_->SetFixedHeight(DuiLib::CHighDpi::ToLogic(main_->GetHeight(), this));
        RECT padding = titleBox_->GetPadding();
        padding.top = padding.bottom = 0;
        titleBox_->SetPadding(padding);
    }
    if (content_) content_->SetVisible(false);
    const Cmm::CStringT<wchar_t> thanks = LoadResString(61173);
    if (title_) title_->SetText(thanks.GetString());
    AnnounceText(thanks.GetString());
}

void CleaveMsgWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (!msg.pSender) return;
    if (msg.sType == L"textchanged" && msg.pSender == comment_) UpdateSubmit();
    else if (msg.sType == L"selectchanged" && msg.pSender == contactMe_) OnContactMeChanged();
    else if (msg.sType == L"killfocus" && msg.pSender == email_) CheckEmail();
    else if (msg.sType == L"click" && msg.pSender == submit_) Submit();
}

void CleaveMsgWnd::OnDialogCancel() {
    PostMessage(WM_CLOSE);
}

LRESULT CleaveMsgWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_TIMER && wParam == kThanksTimer) {
        KillTimer(kThanksTimer);
        PostMessage(WM_CLOSE);
        return 0;
    }
    if (message == WM_DESTROY) ForgetNamedControls(Controls());
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
