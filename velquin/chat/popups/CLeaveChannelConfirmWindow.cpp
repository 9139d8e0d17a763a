#include "chat/popups/CLeaveChannelConfirmWindow.h"

#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatSessionService.h"
#include "container/CHVWndContainer.h"
#include "host/IQumoMessenger.h"
#include "registry/PTUIAccessors.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

const wchar_t kRedOkImage[] = L"res='btn_red_32.svg' restype='QPIMGRES' corner='14,5,14,5' ";
const wchar_t kRedOkHotImage[] = L"res='btn_red_hover_32.svg' restype='QPIMGRES' corner='14,5,14,5' ";
const wchar_t kBlueOkImage[] = L"res='BTN_BLUE_32.SVG' restype='QPIMGRES' corner='14,5,14,5' ";
const wchar_t kBlueOkHotImage[] = L"res='BTN_BLUE_HOVER_32.SVG' restype='QPIMGRES' corner='14,5,14,5' ";
// The members window's mode in which the user picks the new administrator.
constexpr int kHandOverMode = 5;
// Room below the action buttons, logical.
constexpr int kLeaveBottomMargin = 26;

int LeaveOuterHeight(DuiLib::CControlUI* control) {
    if (!control) return 0;
    const RECT padding = control->GetPadding();
    return padding.top + control->GetFixedHeight() + padding.bottom;
}

}  // namespace

void CLeaveChannelConfirmWindow::InitControls() {
    FindNamedControl(this, title_, L"label_title");
    FindNamedControl(this, description_, L"label_description");
    FindNamedControl(this, actions_, L"layout_actions");
    FindNamedControl(this, additionalButton_, L"button_additional");
    FindNamedControl(this, okButton_, L"button_ok");
    FindNamedControl(this, cancelButton_, L"button_cancel");
    if (title_) title_->SetSupportTabStop(true);
    if (description_) description_->SetSupportTabStop(true);
    if (cancelButton_) cancelButton_->SetText(LoadResString(6017).GetString());
}

int CLeaveChannelConfirmWindow::Setup(int option) {
    CChatSessionService* service = GetChatSessionService();
    if (!::IsWindow(m_hWnd) || !title_ || !description_ || !additionalButton_ || !okButton_ || !service) return 0;
    option_ = option;
    WideText name;
    service->GetSessionDisplayName(name, channelId, 0);
    const bool plain = service->IsPlainGroupChat(channelId);
    WideText title;
    switch (option) {
    case kAdministratorLeaving:
        title.Format(LoadResString(20358).GetString(), name.GetString());
        description_->SetText(LoadResString(20357).GetString());
        additionalButton_->SetText(LoadResString(plain ? 20307 : 20363).GetString());
        additionalButton_->SetVisible(true);
        okButton_->SetText(LoadResString(10879).GetString());
        SetOkImages(false);
        break;
    case kDelete:
        title.Format(LoadResString(20359).GetString(), name.GetString());
        description_->SetText(LoadResString(20360).GetString());
        additionalButton_->SetVisible(false);
        okButton_->SetText(LoadResString(plain ? 20307 : 20363).GetString());
        SetOkImages(true);
        break;
    case kMemberLeaving:
        title.Format(LoadResString(20358).GetString(), name.GetString());
        description_->SetText(LoadResString(service->GetGroupVariantFlag(channelId) ? 20361 : 20362).GetString());
        additionalButton_->SetVisible(false);
        okButton_->SetText(LoadResString(plain ? 20306 : 10539).GetString());
        SetOkImages(false);
        break;
    default: break;
    }
    if (option >= kAdministratorLeaving && option <= kMemberLeaving) title_->SetText(title.GetString());
    FitToTexts();
    return 1;
}

void CLeaveChannelConfirmWindow::SetOkImages(bool red) {
    okButton_->SetAttribute(L"normalimage", red ? kRedOkImage : kBlueOkImage);
    okButton_->SetAttribute(L"pushedimage", red ? kRedOkImage : kBlueOkImage);
    okButton_->SetAttribute(L"hotimage", red ? kRedOkHotImage : kBlueOkHotImage);
}

void CLeaveChannelConfirmWindow::FitToTexts() {
    // Long names wrap: the labels take their texts' heights and the window
    // grows with them.
    title_->SetFixedHeight(GetLabelTextHeight(title_, kTextWidth));
    description_->SetFixedHeight(GetLabelTextHeight(description_, kTextWidth));
    RECT window = {};
    GetWindowRectHdpi(&window);
    window.bottom = window.top + LeaveOuterHeight(title_) + LeaveOuterHeight(description_) +
                    LeaveOuterHeight(actions_) + kLeaveBottomMargin;
    SetWindowPosHdpi(window, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CLeaveChannelConfirmWindow::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    if (msg.pSender == cancelButton_) {
        PostMessage(WM_CLOSE);
    } else if (msg.pSender == okButton_) {
        if (Confirm()) PostMessage(WM_CLOSE);
    } else if (msg.pSender == additionalButton_) {
        Setup(kDelete);
    }
}

int CLeaveChannelConfirmWindow::Confirm() {
    CChatSessionService* service = GetChatSessionService();
    IHostMessenger* messenger = GetHostMessengerFromUI();
    if (!service || !messenger) return 0;
    switch (option_) {
    case kAdministratorLeaving:
        CHVWndContainer::GetInstance().ShowChannelMembersActionWindow(nullptr, channelId, kHandOverMode);
        return 1;
    case kDelete: return service->DeleteGroup(channelId);
    case kMemberLeaving: return messenger->LeaveGroup(channelId);
    default: return 0;
    }
}

LRESULT CLeaveChannelConfirmWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) ResetControls();
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CLeaveChannelConfirmWindow::ResetControls() {
    title_ = description_ = nullptr;
    actions_ = nullptr;
    additionalButton_ = okButton_ = cancelButton_ = nullptr;
}
