#include "chat/messages/items/COutdatedMessagesTipsWnd.h"

#include <new>

#include "CAccProxy.h"
#include "chat/page/FindNamedControl.h"
#include "controls/AccessibilityNames.h"
#include "notification/ThreadTimers.h"
#include "shell/ExternalOpener.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {
const int kTipString = 10875;
const int kLinkString = 10864;
const int kSuffixString = 33188;
const int kRightOfAnchor = 5;   // device pixels
const int kAboveAnchor = 20;    // device pixels
}  // namespace

COutdatedMessagesTipsWnd::~COutdatedMessagesTipsWnd() {
    if (::IsWindow(m_hWnd)) UnmarkInvisibleLayeredWindow(m_hWnd);
    KillTimerOf(showTimer_);
    KillTimerOf(closeTimer_);
}

void COutdatedMessagesTipsWnd::GetShadowImage(Cmm::CStringT<wchar_t>& image, RECT& corners, RECT& margins) {
    image = L"emoji_bg.png";
    corners = RECT{12, 12, 12, 24};
    margins = RECT{12, 12, 12, 24};
}

void COutdatedMessagesTipsWnd::InitControls() {
    if (FindNamedControl(this, text_, L"text_outdated_tips_info")) {
        const Cmm::CStringT<wchar_t> tip = LoadResString(kTipString);
        text_->SetText((L"{f 0}" + tip + L"{/f}").GetString());
        if (DuiLib::CAccProxy* acc = text_->GetAccProxyObject()) acc->SetAccRole(0x1E);  // link
        SetAccDisplayName(text_, tip + LoadResString(kLinkString));
        SetAccSuffixName(text_, LoadResString(kSuffixString));
    }
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
}

void COutdatedMessagesTipsWnd::RestartTimer(int which, UINT ms) {
    SetTimerOn(which == kShowTimer ? showTimer_ : closeTimer_, ms, this);
}

void COutdatedMessagesTipsWnd::StopTimer(int which) {
    KillTimerOf(which == kShowTimer ? showTimer_ : closeTimer_);
}

void COutdatedMessagesTipsWnd::OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
    if (id != 0 && id == showTimer_) {
        KillTimerOf(showTimer_);
        ShowTip();
    } else if (id != 0 && id == closeTimer_) {
        KillTimerOf(closeTimer_);
        PostMessage(WM_CLOSE);
    }
}

void COutdatedMessagesTipsWnd::ShowTip() {
    if (!IsWindow() || !text_ || !GetPaintManager()) return;
    const SIZE text = text_->GetFitContentSize(9999);  // pixels, the text padding included
    const int width = DuiLib::CHighDpi::ToLogic(text.cx, this);
    const int height = DuiLib::CHighDpi::ToLogic(text.cy, this);
    const int centreX = position.x + DuiLib::CHighDpi::ToLogic(kRightOfAnchor, this);
    const int bottom = position.y - DuiLib::CHighDpi::ToLogic(kAboveAnchor, this);
    const RECT rect = {centreX - width / 2, bottom - height, centreX - width / 2 + width, bottom};
    SetWindowPosHdpi(rect, nullptr, SWP_NOZORDER | (flag ? 0 : SWP_NOACTIVATE));
    ShowWindowCmd(SW_SHOWNA);
    if (flag) {
        ::SetForegroundWindow(m_hWnd);
        text_->SetFocus();
    }
}

namespace {
const wchar_t kOpenLater[] = L"asyncop_shellexecute";

void FreeTarget(LPARAM target) {
    delete reinterpret_cast<Cmm::CStringT<wchar_t>*>(target);
}
}  // namespace

void COutdatedMessagesTipsWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType == L"link" && text_ && msg.pSender == text_) {
        // Opened on the next message turn, once the click is over.
        auto* target = new (std::nothrow) Cmm::CStringT<wchar_t>(linkTarget);
        if (!target) return;
        DuiLib::CPaintManagerUI* manager = GetPaintManager();
        if (!manager) {
            delete target;
            return;
        }
        manager->SendNotify(text_, kOpenLater, 0, reinterpret_cast<LPARAM>(target), true, &FreeTarget);
    } else if (msg.sType == kOpenLater) {
        auto* target = reinterpret_cast<Cmm::CStringT<wchar_t>*>(msg.lParam);
        // The link has no target yet; an empty one opens nothing.
        if (target && !target->IsEmpty()) OpenWebAddress(*target);
        delete target;
    }
}

LRESULT COutdatedMessagesTipsWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    CShadowImpl<COutdatedMessagesTipsWnd>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, ignored, 0);
    switch (message) {
    case WM_MOUSEHOVER: StopTimer(kCloseTimer); break;
    case WM_MOUSELEAVE: PostMessage(WM_CLOSE); break;
    case WM_DESTROY:
        UnmarkInvisibleLayeredWindow(m_hWnd);
        text_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
