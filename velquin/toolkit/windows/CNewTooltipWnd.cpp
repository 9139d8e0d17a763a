#include "windows/CNewTooltipWnd.h"

#include "CAccProxy.h"
#include "chat/page/FindNamedControl.h"
#include "chat/services/ChatWindowHelpers.h"
#include "strings/ResourceStrings.h"

namespace {
const int kLinkTemplateString = 20154;
const int kLinkSuffixString = 63002;
}  // namespace

CNewTooltipWnd::CNewTooltipWnd(const wchar_t* skinImage, const RECT& border, const RECT& arrowBox, DWORD background,
                               DWORD textColour)
    : CPopupWindow(skinImage, border, arrowBox, kContentLayout), background_(background), textColour_(textColour) {}

CNewTooltipWnd::~CNewTooltipWnd() {
    // The window (and with it the filters) goes first.
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

HWND CNewTooltipWnd::Create(HWND parent, LPCTSTR title, UINT scaleFactor) {
    if (!CPopupWindow::Create(parent, title, scaleFactor)) return nullptr;
    if (!linkMode_) ModifyExStyle(0, WS_EX_TRANSPARENT);
    return m_hWnd;
}

LRESULT CNewTooltipWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_DESTROY:
        linkMode_ = 0;
        listener_ = nullptr;
        if (ownerManager_) ownerManager_->RemoveMessageFilter(this);
        ownerManager_ = nullptr;
        if (GetPaintManager()) GetPaintManager()->RemovePreMessageFilter(this);
        text_ = nullptr;
        break;
    case WM_KILLFOCUS:
        if (linkMode_ && listener_ && reinterpret_cast<HWND>(wParam) != m_hWnd)
            listener_->OnTooltipFocusLost(reinterpret_cast<HWND>(wParam));
        break;
    case WM_PTUI_CONTROL_LINK:
        if (linkMode_ && text_ && reinterpret_cast<DuiLib::CControlUI*>(wParam) == text_) {
            if (listener_) listener_->OnTooltipLinkClicked();
            CloseNewTooltip(this);
        }
        return 0;
    default: break;
    }
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

void CNewTooltipWnd::OnContentCreated() {
    if (!FindNamedControl(this, text_, L"text")) return;
    text_->SetBkColor(background_);
    text_->SetTextColor(textColour_);
    ApplyTextMode();
}

void CNewTooltipWnd::ApplyTextMode() {
    if (!text_) return;
    const bool link = linkMode_ != 0;
    text_->SetAttribute(L"align", link ? L"left,multiline" : L"center,multiline");
    text_->SetAttribute(L"valign", link ? L"top" : L"vcenter");
    text_->SetAttribute(L"customize_acc_role", link ? L"link" : L"statictext");
    text_->SetAttribute(L"showhtml", link ? L"true" : L"false");
    if (DuiLib::CAccProxy* acc = text_->GetAccProxyObject())
        acc->SetAccSuffixName(link ? (Cmm::CStringT<wchar_t>(L", ") + LoadResString(kLinkSuffixString)).GetString()
                                   : L"");
    // A plain tip lets the mouse through; a link tip is clicked.
    ModifyExStyle(link ? WS_EX_TRANSPARENT : 0, link ? 0 : WS_EX_TRANSPARENT);
}

void CNewTooltipWnd::GetContentSize(SIZE& size) {
    size = MeasureTextContent(text_);
}

void CNewTooltipWnd::OnDialogCancel() {
    CloseNewTooltip(this);
}

LRESULT CNewTooltipWnd::MessageHandler(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_SYSCOMMAND:
    case WM_SIZING:
    case WM_MOVING: CloseNewTooltip(this); break;
    case WM_KEYDOWN:
        if (wParam == VK_TAB && linkMode_) {
            FocusTooltipText(this, true);
            handled = true;
        }
        break;
    default: break;
    }
    return 0;
}

void ShowNewTooltip(DuiLib::CControlUI* owner, const Cmm::CStringT<wchar_t>& text, CNewTooltipWnd* tooltip,
                    int maxTextWidth, int gap, int linkMode, const Cmm::CStringT<wchar_t>& linkText,
                    ITooltipLinkListener* listener) {
    if (!owner || !tooltip || !owner->GetManager()) return;
    DuiLib::CPaintManagerUI* ownerManager = owner->GetManager();
    HWND paintWindow = ownerManager->GetPaintWindow();
    if (tooltip->IsWindow() && tooltip->GetParent() != paintWindow) tooltip->DestroyWindow();
    tooltip->gap_ = gap;
    const bool modeChanged = (tooltip->linkMode_ != 0) != (linkMode != 0);
    tooltip->linkMode_ = linkMode;
    tooltip->listener_ = listener;
    if (tooltip->IsWindow()) {
        // A window made before in the other mode takes this one's look.
        if (modeChanged) tooltip->ApplyTextMode();
    } else if (!tooltip->Create(paintWindow, L"QPTNewTooltip", ownerManager->GetScaleFactor())) {
        return;
    }
    if (tooltip->ownerManager_ != ownerManager) {
        tooltip->ownerManager_ = ownerManager;
        ownerManager->AddMessageFilter(tooltip);
    }
    if (tooltip->GetPaintManager()) tooltip->GetPaintManager()->AddPreMessageFilter(tooltip);
    DuiLib::CLabelUI* label = tooltip->text_;
    if (!label) return;
    label->SetMaxWidth(maxTextWidth);
    if (linkMode) {
        Cmm::CStringT<wchar_t> shown = LoadResString(kLinkTemplateString);
        shown.Replace(L"%1", text.GetString());
        shown.Replace(L"%2", linkText.GetString());
        label->SetText(shown.GetString());
    } else {
        label->SetText(text.GetString());
    }
    RECT anchor = owner->GetPos();
    ClientRectToScreen(anchor, paintWindow);
    tooltip->ShowAt(anchor, 3, 0.5f, tooltip->gap_, true);
    ::ShowWindow(tooltip->GetHWND(), SW_SHOWNA);
    tooltip->UpdateContent();
}

BOOL CloseNewTooltip(CNewTooltipWnd* tooltip) {
    if (!tooltip || !tooltip->IsWindow()) return FALSE;
    tooltip->ShowWindowCmd(SW_HIDE);
    return tooltip->DestroyWindow();
}

BOOL FocusTooltipText(CNewTooltipWnd* tooltip, bool showFocusIndicator) {
    if (!tooltip || !tooltip->linkMode_ || !tooltip->text_ || !tooltip->GetPaintManager()) return FALSE;
    if (showFocusIndicator) {
        tooltip->GetPaintManager()->SetFocusIndicatorVisible(true);
        tooltip->text_->Invalidate();
    }
    tooltip->text_->SetFocus();
    return TRUE;
}
