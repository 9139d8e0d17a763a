// The connecting and waiting windows of the container: built once, shown
// centred, their windows destroyed when the state ends.
#include "container/CHVWndContainer.h"
#include "container/ContainerWindowOps.h"
#include "container/WindowFactory.h"
#include "container/WindowSlot.h"
#include "managers/IDirectShareUIManager.h"
#include "notify/CDirectShareToolbar.h"
#include "notify/CDirectShareWnd.h"
#include "meetings/schedule/CSchedulerWaitingWndEx.h"
#include "notify/CWaitingBOAnimationWnd.h"
#include "notify/CWaitingPromoteWndEx.h"
#include "registry/PTUIAccessors.h"
#include "strings/ResourceStrings.h"
#include "toolkit/windows/CCommonConnectingWnd.h"
#include "notify/CConnectingWnd.h"
#include "utils/UIWindowUtils.h"

using namespace containerwnd;
using WideText = Cmm::CStringT<wchar_t>;

void CHVWndContainer::ShowWaitingPromoteWindow() {
    if (closed_) return;
    if (!waitingPromote_ && !(waitingPromote_ = NewWindowObject<CWaitingPromoteWndEx>())) return;
    if (!HasWindow(waitingPromote_) &&
        !CreateIn(*waitingPromote_, nullptr, LoadResString(8015).GetString(), kSizable, WS_EX_TOPMOST | WS_EX_WINDOWEDGE))
        return;
    waitingPromote_->CenterWindow();
    waitingPromote_->ShowWindowCmd(SW_SHOW);
}

void CHVWndContainer::HideWaitingPromoteWindow() {
    DestroySlotWindow(waitingPromote_);
}

void CHVWndContainer::ShowBOAnimationWindow(bool joining) {
    if (closed_) return;
    if (!waitingBreakout_ && !(waitingBreakout_ = NewWindowObject<CWaitingBOAnimationWnd>())) return;
    waitingBreakout_->Show(joining);
}

void CHVWndContainer::HideBOAnimationWindow() {
    DestroySlotWindow(waitingBreakout_);
}

void CHVWndContainer::ShowConnectingWindow() {
    if (closed_) return;
    if (!connecting_ && !(connecting_ = NewWindowObject<CConnectingWnd>())) return;
    if (!HasWindow(connecting_) && !CreateIn(*connecting_, nullptr, L"", kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE))
        return;
    connecting_->CenterWindowFromParent(nullptr);
    connecting_->ShowWindowCmd(SW_SHOW);
}

void CHVWndContainer::CloseConnectingWindow() {
    DestroySlotWindow(connecting_);
}

bool CHVWndContainer::IsConnectingWindowVisible() {
    return IsShown(connecting_);
}

void CHVWndContainer::ShowCommonConnectingWindow(const WideText& caption) {
    if (closed_) return;
    if (!commonConnecting_ && !(commonConnecting_ = NewWindowObject<CCommonConnectingWnd>())) return;
    if (!HasWindow(commonConnecting_)) {
        const WideText text = caption.IsEmpty() ? LoadResString(8015) : caption;
        if (!CreateIn(*commonConnecting_, nullptr, text.GetString(), kPopupDialog, WS_EX_TOPMOST | WS_EX_WINDOWEDGE))
            return;
    }
    ::EnableMenuItem(::GetSystemMenu(commonConnecting_->GetHWND(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
    CentreShowFront(*commonConnecting_, nullptr, true);
}

void CHVWndContainer::CloseCommonConnectingWindow() {
    DestroySlotWindow(commonConnecting_);
}

void CHVWndContainer::ShowSchedulerWaiting(const WideText& caption, const WideText& text, int state) {
    if (closed_) return;
    if (!schedulerWaiting_ && !(schedulerWaiting_ = NewWindowObject<CSchedulerWaitingWndEx>(static_cast<ISchdeuleWaitingSink*>(nullptr)))) return;
    const HWND mainFrame = GetMainFrameHwnd();
    if (!HasWindow(schedulerWaiting_) &&
        !CreateIn(*schedulerWaiting_, mainFrame, caption.GetString(), kPopupDialog, WS_EX_WINDOWEDGE))
        return;
    if (state == 0) schedulerWaiting_->ShowInfo(text);
    else if (state == -1) schedulerWaiting_->ShowErrorText(text);
    schedulerWaiting_->CenterWindow(CheckedParent(mainFrame));
    schedulerWaiting_->ShowWindowCmd(SW_SHOW);
}

void CHVWndContainer::CloseSchedulerWaiting() {
    CloseSlot(schedulerWaiting_);
}

void CHVWndContainer::ShowDirectShareWindow() {
    if (closed_) return;
    if (!directShare_ && !(directShare_ = NewWindowObject<CDirectShareWnd>())) return;
    if (!HasWindow(directShare_) && !CreateIn(*directShare_, nullptr, L"", kCaptioned, WS_EX_TOPMOST | WS_EX_WINDOWEDGE))
        return;
    directShare_->CenterWindowFromParent(nullptr);
    // Showing a hidden window puts it at the top of the stacking order: only
    // one already shown is moved there on its own.
    if (directShare_->IsWindowVisible())
        ::SetWindowPos(directShare_->GetHWND(), HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    directShare_->ShowWindowCmd(SW_SHOW);
}

void CHVWndContainer::CloseDirectShareWindow() {
    DestroySlotWindow(directShare_);
}

bool CHVWndContainer::IsDirectShareWindowVisible() {
    return IsShown(directShare_);
}

void CHVWndContainer::ShowDirectShareToolbar() {
    if (closed_) return;
    if (!directShareToolbar_ && !(directShareToolbar_ = NewWindowObject<CDirectShareToolbar>())) return;
    if (!HasWindow(directShareToolbar_) &&
        !CreateIn(*directShareToolbar_, nullptr, L"", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW))
        return;
    MarkInvisibleLayeredWindow(directShareToolbar_->GetHWND());
    directShareToolbar_->ShowWindowCmd(SW_SHOW);
    if (IDirectShareUIManager* share = GetDirectShareUIManager()) {
        directShareToolbar_->StartAutoHide(!share->IsAlwaysShowToolbar());
    }
}

void CHVWndContainer::CloseDirectShareToolbar() {
    DestroySlotWindow(directShareToolbar_);
}

bool CHVWndContainer::IsDirectShareToolbarVisible() {
    return IsShown(directShareToolbar_);
}
