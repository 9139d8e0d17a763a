#include "dialogs/CSimpleMessageDialog.h"

#include <shellapi.h>

#include "invoke/CMethodInvokeManager.h"
#include "invoke/MethodInvoke.h"
#include "utils/EllipsisTooltip.h"
#include "utils/UIWindowUtils.h"
#include "shell/ExternalOpener.h"

namespace {
constexpr int kBaseClientHeight = 180;
constexpr int kTallDescription = 40;
constexpr int kTallExtra = 140;
constexpr int kMinIconTop = 16;
const wchar_t kRedNormal[] = L"res='btn_red_32.svg' restype='QPIMGRES' corner='14,5,14,5'";
const wchar_t kRedHot[] = L"res='btn_red_hover_32.svg' restype='QPIMGRES' corner='14,5,14,5'";
const wchar_t kRedPushed[] = L"res='btn_red_pressed_32.svg' restype='QPIMGRES' corner='14,5,14,5'";

template <class T>
T* Find(DuiLib::CPaintManagerUI* manager, const wchar_t* name) {
    return manager ? static_cast<T*>(manager->FindControl(name)) : nullptr;
}

void ShowLabel(DuiLib::CControlUI* label, const Cmm::CStringT<wchar_t>& text) {
    if (!label) return;
    label->SetText(text.GetString());
    label->SetVisible(!text.IsEmpty());
    label->SetTabStop(!text.IsEmpty());
}
}  // namespace

void CSimpleMessageDialog::InitControls() {
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    icon_ = Find<DuiLib::CControlUI>(manager, L"ctrl_icon");
    topDistance_ = Find<DuiLib::CControlUI>(manager, L"ctrl_top_distance");
    title_ = Find<DuiLib::CLabelUI>(manager, L"lb_msg_title");
    desc_ = Find<DuiLib::CLabelUI>(manager, L"lb_msg_desc");
    ok_ = Find<DuiLib::CButtonUI>(manager, L"btn_ok");
    cancel_ = Find<DuiLib::CButtonUI>(manager, L"btn_cancel");
}

void CSimpleMessageDialog::SetDialogTitleText(const Cmm::CStringT<wchar_t>& text) {
    if (!text.IsEmpty()) SetWindowText(text.GetString());
}

void CSimpleMessageDialog::SetMessageTitle(const Cmm::CStringT<wchar_t>& text) { ShowLabel(title_, text); }
void CSimpleMessageDialog::SetMessageDesc(const Cmm::CStringT<wchar_t>& text) { ShowLabel(desc_, text); }

void CSimpleMessageDialog::SetButtonTexts(const Cmm::CStringT<wchar_t>& cancelText,
                                          const Cmm::CStringT<wchar_t>& okText) {
    ShowLabel(ok_, okText);
    ShowLabel(cancel_, cancelText);
}

void CSimpleMessageDialog::SetDescriptionHtml(bool html, bool endEllipsis, const Cmm::CStringT<wchar_t>& link) {
    if (!desc_) return;
    desc_->SetShowHtml(html);
    if (html && !link.IsEmpty()) linkTarget_ = link;
    desc_->SetAttribute(L"endellipsis", endEllipsis ? L"true" : L"false");
}

void CSimpleMessageDialog::SetOkStyle(int style) {
    okStyle_ = style;
    if (style != 1 || !ok_) return;
    ok_->SetNormalImage(kRedNormal);
    ok_->SetHotImage(kRedHot);
    ok_->SetPushedImage(kRedPushed);
}

void CSimpleMessageDialog::SetIconImage(const Cmm::CStringT<wchar_t>& image) {
    if (icon_) icon_->SetBkImage(image.GetString());
}

void CSimpleMessageDialog::Relayout() {
    if (icon_) icon_->SetVisible(icon_->GetBkImage() && *icon_->GetBkImage());
    ApplyEllipsisTooltip(title_);
    if (!topDistance_ || !title_ || !desc_) return;
    Cmm::CStringT<wchar_t> accessible;
    wchar_t caption[512] = {};
    ::GetWindowTextW(m_hWnd, caption, 512);
    if (*caption) accessible += Cmm::CStringT<wchar_t>(caption) + L",";
    const Cmm::CStringT<wchar_t> title = title_->GetText().GetData();
    const Cmm::CStringT<wchar_t> desc = desc_->GetText().GetData();
    if (!title.IsEmpty()) accessible += title + L",";
    accessible += desc;
    if (!accessible.IsEmpty()) SetAccessibleTitle(accessible.GetString());
    topDistance_->SetVisible(title.IsEmpty() || desc.IsEmpty());
    desc_->SetFont(title.IsEmpty() ? 15 : 2);
    FitHeightToDescription();
}

// The description takes its text's height (plus 1), and that height decides
// the window's: 180, or the text's height plus 140 once the text is taller
// than 40 (logical units).
void CSimpleMessageDialog::FitHeightToDescription() {
    RECT client = {};
    GetClientRectHdpi(&client);
    const int descWidth = desc_->GetWidth() > 0 ? desc_->GetWidth() * 100 / static_cast<int>(GetScaleFactor())
                                                : (client.right - client.left) - 60;
    if (descWidth <= 0) return;
    const int height = GetLabelTextHeight(desc_, descWidth) + 1;
    desc_->SetFixedHeight(height);
    const int clientHeight = height > kTallDescription ? height + kTallExtra : kBaseClientHeight;
    RECT rect = {0, 0, client.right - client.left, clientHeight};
    DuiLib::CHighDpi::AdjustWindowRectExHdpi(&rect, GetStyle(), FALSE, GetExStyle(), this);
    RECT window = {};
    GetWindowRectHdpi(&window);
    RECT placed = {window.left, window.top, window.left + (rect.right - rect.left), window.top + (rect.bottom - rect.top)};
    DuiLib::CHighDpi::FitWindowRectHdpi(placed, this);
    SetWindowPosHdpi(placed, nullptr, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The icon starts level with the text below the top gap.
void CSimpleMessageDialog::PadIconToTopDistance() {
    if (!icon_ || !topDistance_ || !icon_->IsVisible() || !topDistance_->IsVisible()) return;
    RECT padding = icon_->GetPadding();
    const int top = topDistance_->GetFixedHeight();
    padding.top = top < kMinIconTop ? kMinIconTop : top;
    icon_->SetPadding(padding);
}

void CSimpleMessageDialog::Report(int command) {
    if (command != -1 && sink_) sink_->OnSimpleDlgCommand(command, commandValue, commandText);
}

void CSimpleMessageDialog::OnClick(DuiLib::CControlUI* sender) {
    if (!sender) return;
    if (sender == ok_) {
        Report(okCommand);
        if (IsWindowVisible()) PostMessage(WM_CLOSE, 1, 0);
    } else if (sender == cancel_) {
        Report(cancelCommand);
        if (IsWindowVisible()) PostMessage(WM_CLOSE, 0, 0);
    }
}

void CSimpleMessageDialog::OnDialogCancel() {
    if (IsWindowVisible()) PostMessage(WM_CLOSE, 0, 0);
}

void CSimpleMessageDialog::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") Relayout();
}

void CSimpleMessageDialog::OpenLink() {
    // Only web and mail addresses are opened from a dialog's text.
    OpenExternalAddress(linkTarget_);
}

LRESULT CSimpleMessageDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PTUI_CONTROL_CLICK: OnClick(reinterpret_cast<DuiLib::CControlUI*>(wParam)); return 0;
    case WM_PTUI_CONTROL_LINK:
        if (desc_ && reinterpret_cast<DuiLib::CControlUI*>(wParam) == desc_)
            PostMethodInvoke(GetMethodInvokeWnd(), NewMethodInvoke(this, &CSimpleMessageDialog::OpenLink));
        return 0;
    case WM_CLOSE: Report(closeCommand); break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE && IsWindowVisible()) PostMessage(WM_CLOSE, 0, 0);
        break;
    case WM_SHOWWINDOW:
        if (wParam) Relayout();
        break;
    case WM_SIZE: PadIconToTopDistance(); break;
    case WM_DESTROY:
        UnmarkInvisibleLayeredWindow(m_hWnd);
        icon_ = topDistance_ = nullptr;
        title_ = desc_ = nullptr;
        ok_ = cancel_ = nullptr;
        linkTarget_ = L"";
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
