#include "dialogs/RichMsgBox.h"

#include "richedit/CHtmlRichEditUI.h"
#include "shell/ExternalOpener.h"

namespace {
const int kTitleExtra = 3;
const int kButtonRow = 56;
const int kBodyExtra = 2;
const int kBodySlack = 5;

// Applies a style of the layout (a named attribute list) to a control.
void ApplyStyle(DuiLib::CPaintManagerUI* manager, DuiLib::CControlUI* control, const wchar_t* style) {
    if (LPCTSTR attributes = manager ? manager->GetDefaultAttributeList(style) : nullptr)
        control->ApplyAttributeList(attributes);
}
}  // namespace

DuiLib::CControlUI* RichMsgBox::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"HtmlRichEdit") == 0) return new CHtmlRichEditUI();
    return CQUIWindowBaseImpl::CreateControl(className);
}

std::array<NamedControlSlot, 6> RichMsgBox::Controls() {
    return {{{body_, L"html_content"},
             {title_, L"lb_title"},
             {hint_, L"lb_hint"},
             {link_, L"lb_link"},
             {cancel_, L"btn_cancel"},
             {ok_, L"btn_ok"}}};
}

void RichMsgBox::InitControls() {
    FindNamedControls(this, Controls());
    if (body_) body_->SetEventMask(body_->GetEventMask() | ENM_LINK);
}

void RichMsgBox::ApplyParams() {
    if (!HasAllControls()) return;
    title_->SetText(params_.title.GetString());
    if (params_.bodyIsHtml) body_->LoadHtml(params_.body);
    else body_->SetPlainText(params_.body);
    body_->SetVisible(!params_.body.IsEmpty());
    hint_->SetText(params_.hint.GetString());
    link_->SetText((L"{f 2}{a}" + params_.hint + L"{/a}{/f}").GetString());
    link_->SetToolTip(params_.linkAddress.GetString());
    link_->SetVisible(params_.hintAsLink && !params_.hint.IsEmpty());
    hint_->SetVisible(!params_.hintAsLink && !params_.hint.IsEmpty());
    ok_->SetText(params_.okText.GetString());
    cancel_->SetText(params_.cancelText.GetString());
    FitToContent();
}

void RichMsgBox::UpdateAccessibleTitle() {
    if (title_) SetAccessibleTitle(title_->GetText().GetData());
}

void RichMsgBox::FitToContent() {
    if (!HasAllControls() || !IsWindow()) return;
    const int width = params_.width;
    const RECT titlePadding = title_->GetPadding();
    title_->SetFixedHeight(GetLabelTextHeight(title_, width - titlePadding.left - titlePadding.right) + kTitleExtra);
    int height = title_->GetFixedHeight() + titlePadding.top + titlePadding.bottom;
    if (body_->IsVisible()) {
        const RECT p = body_->GetPadding();
        auto fitHeight = [this](int logicalWidth) {
            const SIZE fit = body_->GetFitContentSize(DuiLib::CHighDpi::ToPixel(logicalWidth, this));
            return DuiLib::CHighDpi::ToLogic(fit.cy, this);
        };
        if (fitHeight(width - p.left - p.right) <= kMaxPlainBody) {
            const RECT inset = body_->GetInset();
            const int bodyHeight = fitHeight(width - inset.left - inset.right - p.left - p.right - kBodySlack) +
                                   inset.top + inset.bottom + kBodyExtra;
            ApplyStyle(GetPaintManager(), body_, L"RichMsgBox.NoBorder");
            body_->SetFixedHeight(bodyHeight);
            height += bodyHeight + p.top + p.bottom;
        } else {
            ApplyStyle(GetPaintManager(), body_, L"RichMsgBox.Border");
            body_->SetFixedHeight(kScrollingBody);
            height += p.top + p.bottom + kScrollingBody;
        }
    }
    SetWindowPosEx(nullptr, 0, 0, width, height + kButtonRow, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE, this);
}

void RichMsgBox::OnDialogOK() {
    PostMessage(WM_PTUI_CONTROL_CLICK, reinterpret_cast<WPARAM>(ok_), 0);
}

void RichMsgBox::OnDialogCancel() {
    PostMessage(WM_PTUI_CONTROL_CLICK, reinterpret_cast<WPARAM>(cancel_), 0);
}

void RichMsgBox::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        FitToContent();
    } else if (msg.sType == L"link") {
        addressToOpen_.Empty();
        if (body_ && msg.pSender == body_) {
            addressToOpen_ = body_->GetLinkHref(body_->LinkAt(static_cast<long>(msg.wParam)));
        } else if (link_ && msg.pSender == link_) {
            addressToOpen_ = params_.linkAddress;
        }
    }
}

LRESULT RichMsgBox::HitTest(LPARAM lParam) {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager) return HTCLIENT;
    POINT point = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ::ScreenToClient(m_hWnd, &point);
    RECT client = {};
    GetClientRect(&client);
    if (point.x >= client.right || point.y >= client.bottom) return HTCLIENT;
    DuiLib::CControlUI* control = manager->FindControl(point);
    if (!control || control == ok_ || control == cancel_ || control == hint_ || control == link_ ||
        control == body_)
        return HTCLIENT;
    const DuiLib::CDuiString cls = control->GetClass();
    if (cls == L"ButtonUI" || cls == L"ScrollBarUI") return HTCLIENT;
    return HTCAPTION;
}

LRESULT RichMsgBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PTUI_CONTROL_CLICK:
        if (IsWindow() && GetPaintManager() && HasAllControls() && wParam) {
            auto* sender = reinterpret_cast<DuiLib::CControlUI*>(wParam);
            if (sender == cancel_) OnCancel();
            else if (sender == ok_) OnOK();
        }
        return 0;
    case WM_PTUI_CONTROL_LINK:
        if (!addressToOpen_.IsEmpty()) OpenWebAddress(addressToOpen_);
        addressToOpen_.Empty();
        return 0;
    case WM_NCHITTEST: return HitTest(lParam);
    case WM_DESTROY:
        ForgetNamedControls(Controls());
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
