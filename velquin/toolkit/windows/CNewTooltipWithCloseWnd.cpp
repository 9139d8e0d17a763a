#include "windows/CNewTooltipWithCloseWnd.h"

#include "chat/page/FindNamedControl.h"
#include "chat/services/CChatUIManager.h"
#include "chat/services/ChatWindowHelpers.h"
#include "notification/CNotificationCenter.h"
#include "registry/PTUIAccessors.h"

namespace {
const int kCloseButtonWidth = 24;
const int kOverlap = 15;
const int kMaxTextWidth = 180;
}  // namespace

CNewTooltipWithCloseWnd::CNewTooltipWithCloseWnd(const wchar_t* skinImage, const RECT& border, const RECT& arrowBox)
    : CPopupWindow(skinImage, border, arrowBox, kContentLayout) {}

CNewTooltipWithCloseWnd::~CNewTooltipWithCloseWnd() {
    WatchOwner(nullptr);
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

LRESULT CNewTooltipWithCloseWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MOUSEACTIVATE) return MA_NOACTIVATE;
    if (message == WM_DESTROY) text_ = nullptr, close_ = nullptr;
    return CPopupWindow::HandleMessage(message, wParam, lParam);
}

void CNewTooltipWithCloseWnd::OnContentCreated() {
    if (FindNamedControl(this, text_, L"text")) {
        text_->SetBkColor(background_);
        text_->SetTextColor(textColour_);
    }
    if (FindNamedControl(this, close_, L"close")) close_->OnNotify += DuiLib::MakeDelegate(this, &CNewTooltipWithCloseWnd::OnCloseNotify);
}

bool CNewTooltipWithCloseWnd::OnCloseNotify(void* param) {
    auto* msg = static_cast<DuiLib::TNotifyUI*>(param);
    if (!msg || !msg->pSender) return true;
    if (msg->sType == L"click" && msg->pSender == close_) {
        if (closedFlag_) *closedFlag_ = 1;
        CNotificationCenter::GetInstance().Send(NotifyCode::TipClosed, 0, 0);
        ShowWindowCmd(SW_HIDE);
        PostMessage(WM_CLOSE);
    }
    return false;
}

bool CNewTooltipWithCloseWnd::OnOwnerDestroyed(void*) {
    // The flag lives with the owner: never write it once the owner is gone.
    closedFlag_ = nullptr;
    owner_ = nullptr;
    return true;
}

void CNewTooltipWithCloseWnd::WatchOwner(DuiLib::CControlUI* owner) {
    if (owner_ == owner) return;
    if (owner_) owner_->OnDestroy -= DuiLib::MakeDelegate(this, &CNewTooltipWithCloseWnd::OnOwnerDestroyed);
    owner_ = owner;
    if (owner_) owner_->OnDestroy += DuiLib::MakeDelegate(this, &CNewTooltipWithCloseWnd::OnOwnerDestroyed);
}

void CNewTooltipWithCloseWnd::GetContentSize(SIZE& size) {
    size = MeasureTextContent(text_);
    if (text_) size.cx += DuiLib::CHighDpi::ToPixel(kCloseButtonWidth, this);
}

RECT CNewTooltipWithCloseWnd::ComputePlacement(RECT& window) {
    CPopupWindow::ComputePlacement(window);
    const RECT& anchor = GetAnchor();
    const int overlap = DuiLib::CHighDpi::ToPixel(kOverlap, this);
    if (::IsRectEmpty(&anchor)) return window;
    if (anchor.top >= window.bottom) ::OffsetRect(&window, 0, overlap);
    else if (window.top >= anchor.bottom) ::OffsetRect(&window, 0, -overlap);
    return window;
}

LRESULT CNewTooltipWithCloseWnd::MessageHandler(UINT, WPARAM, LPARAM, bool&) {
    return 0;
}

namespace {

bool MainWindowShowsTip() {
    HWND main = GetMainFrameHwnd();
    if (!main || ::IsIconic(main) || !::IsWindowVisible(main)) return false;
    CChatUIManager* chat = GetChatUIManagerImpl();
    return !chat || chat->IsWindowMostlyVisible(main, nullptr, 0.6);
}

}  // namespace

void ShowNewTooltipWithClose(DuiLib::CControlUI* owner, CNewTooltipWithCloseWnd* tooltip,
                             const Cmm::CStringT<wchar_t>& text, int* closedFlag) {
    if (!owner || !tooltip || !owner->GetManager()) return;
    DuiLib::CPaintManagerUI* ownerManager = owner->GetManager();
    HWND paintWindow = ownerManager->GetPaintWindow();
    if (tooltip->IsWindow() && tooltip->GetParent() != paintWindow) tooltip->DestroyWindow();
    if (!tooltip->IsWindow() &&
        !tooltip->Create(paintWindow, L"QPTNewTooltipWithClose", ownerManager->GetScaleFactor()))
        return;
    if (!tooltip->text_) return;
    tooltip->text_->SetMaxWidth(kMaxTextWidth);
    tooltip->text_->SetText(text.GetString());
    RECT anchor = owner->GetPos();
    ClientRectToScreen(anchor, paintWindow);
    tooltip->lastAnchor_ = anchor;
    tooltip->closedFlag_ = closedFlag;
    tooltip->WatchOwner(owner);
    if (MainWindowShowsTip()) {
        tooltip->ShowAt(anchor, 1, 0.9f, tooltip->gap_, true);
        ::ShowWindow(tooltip->GetHWND(), SW_SHOWNA);
        tooltip->UpdateContent();
    } else {
        tooltip->ShowWindowCmd(SW_HIDE);
    }
}
