#include "notify/CMessageDlgEx.h"

#include <shellapi.h>

#include "strings/ResourceStrings.h"
#include "shell/ExternalOpener.h"

namespace {
constexpr UINT_PTR kCountdownTimer = 2013;
constexpr int kWidth = 420;
constexpr int kMinHeight = 140;

const wchar_t* IconImage(int kind) {
    static const wchar_t* const kImages[] = {
        L"",
        L"res='g_noti_warning.svg?48' restype='QPIMGRES' dest='0,0,48,48' ",
        L"res='remote_control.svg?request' restype='QPIMGRES' dest='0,0,60,60' ",
        L"res='remote_control.svg?decline' restype='QPIMGRES' dest='0,0,60,60' ",
        L"res='g_noti_ok.svg?48' restype='QPIMGRES' dest='0,0,48,48' ",
        L"res='g_logo_qumo.svg' restype='QPIMGRES' valign='center' halign='center' ",
        L"res='g_logo_qumo.svg?48' restype='QPIMGRES' valign='center' halign='center' ",
        L"res='support.svg?normal' restype='QPIMGRES' valign='center' halign='center' ",
        L"res='support.svg' restype='QPIMGRES' valign='center' halign='center' ",
    };
    return kind > 0 && kind < 9 ? kImages[kind] : L"";
}

template <class T>
T* Find(DuiLib::CPaintManagerUI* manager, const wchar_t* name) {
    return manager ? static_cast<T*>(manager->FindControl(name)) : nullptr;
}

void SetButton(DuiLib::CButtonUI* button, int labelId) {
    if (!button) return;
    if (labelId != 0) button->SetText(LoadResString(labelId).GetString());
    button->SetVisible(labelId != 0);
}
}  // namespace

void CMessageDlgEx::OnInitWindow() {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    left_ = Find<DuiLib::CControlUI>(manager, L"win_left");
    icon_ = Find<DuiLib::CControlUI>(manager, L"win_icon");
    title_ = Find<DuiLib::CLabelUI>(manager, L"text_title");
    description_ = Find<DuiLib::CLabelUI>(manager, L"text_des");
    option_ = Find<DuiLib::CControlUI>(manager, L"chk_option");
    first_ = Find<DuiLib::CButtonUI>(manager, L"btn_rename");
    firstEx_ = Find<DuiLib::CButtonUI>(manager, L"btn_rename_ex");
    cancel_ = Find<DuiLib::CButtonUI>(manager, L"btn_cancel");
    for (DuiLib::CLabelUI* label : {title_, description_}) {
        if (label) label->SetTabStop(true);
    }
    if (title_) title_->SetTextColor(titleColor);
    if (description_) description_->SetTextColor(descriptionColor);
    if (countdown > 0) {
        SetTimer(kCountdownTimer, 1000);
        UpdateCountdownText();
    }
}

void CMessageDlgEx::InitControls() {
    // The window base calls this once its layout is built: that is the
    // window's own start; the creator calls it again to apply the settings.
    if (!first_ && !cancel_) return OnInitWindow();
    SetWindowText(LoadResString(captionId).GetString());
    RECT client = {};
    GetClientRectHdpi(&client);
    const bool withIcon = iconKind != 0;
    if (left_) left_->SetVisible(withIcon);
    const int width = (client.right - client.left) - (withIcon ? 110 : 30);
    int labels = SetUpLabel(title_, titleId, titleText, titleMarkup, titleColor, width);
    labels += SetUpLabel(description_, descriptionId, descriptionText, descriptionMarkup, descriptionColor, width);
    Cmm::CStringT<wchar_t> accessible;
    const Cmm::CStringT<wchar_t> caption = LoadResString(captionId);
    if (!caption.IsEmpty()) accessible += caption + L",";
    if (!titleText.IsEmpty()) accessible += titleText + L",";
    accessible += descriptionText;
    if (!accessible.IsEmpty()) SetAccessibleTitle(accessible.GetString());
    if (option_) option_->SetVisible(false);
    if (firstEx_) firstEx_->SetVisible(false);
    SetButton(first_, firstButtonId);
    SetButton(cancel_, cancelButtonId);
    if (icon_) {
        icon_->SetBkImage(IconImage(iconKind));
        icon_->SetVisible(withIcon);
    }
    FitSize(labels);
}

// Sets a label up from its id or text; its fixed height, 0 when hidden.
int CMessageDlgEx::SetUpLabel(DuiLib::CLabelUI* label, int id, Cmm::CStringT<wchar_t>& value, bool markup,
                              DWORD color, int width) {
    if (!label) return 0;
    if (id == 0 && value.IsEmpty()) {
        label->SetVisible(false);
        return 0;
    }
    label->SetShowHtml(markup);
    if (value.IsEmpty()) value = LoadResString(id);
    label->SetText(value.GetString());
    const int height = GetLabelTextHeight(label, width > 0 ? width : 1) + 6;
    label->SetFixedHeight(height);
    label->SetVisible(true);
    label->SetTextColor(color);
    return height;
}

void CMessageDlgEx::FitSize(int labelsHeight) {
    const int height = labelsHeight + 101 > kMinHeight ? labelsHeight + 101 : kMinHeight;
    RECT rect = {0, 0, kWidth, height};
    DuiLib::CHighDpi::AdjustWindowRectExHdpi(&rect, GetStyle(), FALSE, GetExStyle(), this);
    DuiLib::CHighDpi::FitWindowRectHdpi(rect, this);
    RECT window = {};
    GetWindowRectHdpi(&window);
    const RECT placed = {window.left, window.top, window.left + (rect.right - rect.left),
                         window.top + (rect.bottom - rect.top)};
    SetWindowPosHdpi(placed, nullptr, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitWidthToContent();
}

void CMessageDlgEx::UpdateCountdownText() {
    if (!first_) return;
    Cmm::CStringT<wchar_t> label;
    label.Format(L"%s (%d)", LoadResString(firstButtonId).GetString(), countdown);
    first_->SetText(label.GetString());
}

void CMessageDlgEx::Report(int code, UINT_PTR value) {
    const int checked = option_ && option_->IsVisible() && static_cast<DuiLib::COptionUI*>(option_)->IsSelected();
    if (sink) sink->OnMessageCommand(code, value, text, checked);
}

void CMessageDlgEx::OnFirstButton() {
    Report(firstCommand, number);
    if (IsWindow()) SendMessage(WM_CLOSE, 0, 0);
}

void CMessageDlgEx::OnCancelButton() {
    Report(cancelCommand, number);
    if (IsWindow()) SendMessage(WM_CLOSE, 0, 0);
}

// A description link opens its own target at once; the window base then
// posts the link message that opens the dialog's link address as well.
void CMessageDlgEx::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != L"link" || !description_ || msg.pSender != description_) return;
    const Cmm::CStringT<wchar_t> target = description_->GetLinkContent(static_cast<int>(msg.wParam)).GetData();
    OpenExternalAddress(target);
}

LRESULT CMessageDlgEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PTUI_CONTROL_CLICK: {
        auto* sender = reinterpret_cast<DuiLib::CControlUI*>(wParam);
        if (sender && sender == first_) OnFirstButton();
        else if (sender && sender == cancel_) OnCancelButton();
        return 0;
    }
    case WM_PTUI_CONTROL_LINK: {
        OpenExternalAddress(linkAddress);
        return 0;
    }
    case WM_TIMER:
        if (wParam != kCountdownTimer) break;
        if (countdown < 0) countdown = 0;
        --countdown;
        UpdateCountdownText();
        if (countdown <= 0) {
            KillTimer(kCountdownTimer);
            PostMessage(WM_CLOSE, 0, 0);
        }
        return 0;
    case WM_CLOSE:
        Report(DLG_CLOSED_NOTICE, reinterpret_cast<UINT_PTR>(m_hWnd));
        DestroyWindow();
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            OnCancelButton();
            return 0;
        }
        if (wParam == VK_RETURN) {
            OnFirstButton();
            return 0;
        }
        break;
    case WM_DESTROY:
        KillTimer(kCountdownTimer);
        left_ = icon_ = option_ = nullptr;
        title_ = description_ = nullptr;
        first_ = firstEx_ = cancel_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
