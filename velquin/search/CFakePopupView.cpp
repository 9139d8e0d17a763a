#include "search/CFakePopupView.h"

#include "controls/AccessibilityNames.h"
#include "strings/ResourceStrings.h"

namespace {

constexpr int kCloseText = 6029;

DuiLib::CControlUI* CALLBACK FindCloseButton(DuiLib::CControlUI* control, LPVOID name) {
    return control->GetName() == static_cast<LPCTSTR>(name) ? control : nullptr;
}

}  // namespace

void CFakePopupView::DoInit() {
    CMaskControl::DoInit();
    closeButton_ = FindControl(&FindCloseButton, const_cast<wchar_t*>(L"btn_close"), UIFIND_ALL);
    if (!closeButton_) return;
    const Cmm::CStringT<wchar_t> text = LoadResString(kCloseText);
    closeButton_->SetToolTip(text.c_str());
    SetAccDisplayName(closeButton_, text);
}

void CFakePopupView::Notify(DuiLib::TNotifyUI& msg) {
    if (closeButton_ && msg.pSender == closeButton_ && msg.sType == DUI_MSGTYPE_CLICK) Close();
}
