#include "chat/popups/emoji/CUnicodeEmojiSkintoneSelectWindow.h"

#include "chat/popups/CEmojiGifImageUI.h"
#include "chat/popups/CEmojiSelectWnd.h"
#include "chat/popups/emoji/CUnicodeEmojiPanelUI.h"
#include "chat/services/CEmojiHelper.h"
#include "utils/UIWindowUtils.h"

using WideText = Cmm::CStringT<wchar_t>;

namespace {

const wchar_t* const kSkinTones[CUnicodeEmojiSkintoneSelectWindow::kToneCount] = {L"", L"1f3fb", L"1f3fc",
                                                                                   L"1f3fd", L"1f3fe", L"1f3ff"};

}  // namespace

const wchar_t* CUnicodeEmojiSkintoneSelectWindow::ToneText(int index) {
    return index >= 0 && index < kToneCount ? kSkinTones[index] : L"";
}

CUnicodeEmojiSkintoneSelectWindow::~CUnicodeEmojiSkintoneSelectWindow() {
    Cmm::KillThreadTimer(hideTimer_);
    if (::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
}

DuiLib::CControlUI* CUnicodeEmojiSkintoneSelectWindow::CreateControl(LPCTSTR className) {
    if (className && wcscmp(className, L"EmojiGifImage") == 0) return new CEmojiGifImageUI();
    return CQUIWindowBaseImpl::CreateControl(className);
}

CEmojiGifImageUI* CUnicodeEmojiSkintoneSelectWindow::GetButton(int index) const {
    return index >= 0 && index < kToneCount ? buttons_[index] : nullptr;
}

LRESULT CUnicodeEmojiSkintoneSelectWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
        if (DuiLib::CPaintManagerUI* manager = GetPaintManager()) {
            for (int i = 0; i < kToneCount; ++i) {
                WideText name;
                name.Format(L"btn_emoji_skintone_select%d", i);
                buttons_[i] = dynamic_cast<CEmojiGifImageUI*>(manager->FindControl(name.GetString()));
            }
        }
        Refresh();
        return result;
    }
    case WM_MOUSEMOVE: OnMouseMove(lParam); break;
    case WM_MOUSELEAVE: StartHideTimer(); break;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_DESTROY:
        Cmm::KillThreadTimer(hideTimer_);
        hideTimer_ = 0;
        for (CEmojiGifImageUI*& button : buttons_) button = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}

void CUnicodeEmojiSkintoneSelectWindow::Refresh() {
    if (!panel_) return;
    CEmojiHelper* helper = GetEmojiHelper();
    const WideText current = helper ? helper->GetSkinTone() : WideText();
    WideText order[kToneCount];
    int count = 0;
    order[count++] = current;
    for (const wchar_t* tone : kSkinTones)
        if (current != tone && count < kToneCount) order[count++] = tone;
    const WideText folder = helper ? helper->GetDataFolder() + L"Emojis\\" : WideText();
    for (int i = 0; i < kToneCount; ++i) {
        CEmojiGifImageUI* button = buttons_[i];
        if (!button) continue;
        WideText path = folder + L"1f44d";
        if (!order[i].IsEmpty()) path += WideText(L"-") + order[i];
        path += L".png";
        if (button->LoadImage(path, WideText()))
            button->SetImageSize(button->GetFixedWidth(true), button->GetFixedHeight(true));
        button->SetUserData(order[i].GetString());
        button->NeedUpdate();
    }
}

void CUnicodeEmojiSkintoneSelectWindow::ShowAt(POINT anchor) {
    if (!::IsWindow(m_hWnd)) return;
    RECT place = {anchor.x, anchor.y, anchor.x + DuiLib::CHighDpi::ToPixel(kWidth, this),
                  anchor.y + DuiLib::CHighDpi::ToPixel(kHeight, this)};
    RECT work = {0, 0, 0, 0};
    GetMonitorRect(&work, true, ::MonitorFromPoint(anchor, MONITOR_DEFAULTTONEAREST));
    if (place.left < work.left) ::OffsetRect(&place, work.left - place.left, 0);
    if (place.top < work.top) ::OffsetRect(&place, 0, work.top - place.top);
    if (place.right > work.right) ::OffsetRect(&place, work.right - place.right, 0);
    if (place.bottom > work.bottom) ::OffsetRect(&place, 0, work.bottom - place.bottom);
    ::SetWindowPos(m_hWnd, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    if (GetExStyle() & WS_EX_LAYERED) ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void CUnicodeEmojiSkintoneSelectWindow::StartHideTimer() {
    if (!hideTimer_) hideTimer_ = Cmm::SetThreadTimer(kHideDelayMs, this);
}

void CUnicodeEmojiSkintoneSelectWindow::Hide() {
    Cmm::KillThreadTimer(hideTimer_);
    hideTimer_ = 0;
    if (captured_) {
        ::ReleaseCapture();
        captured_ = false;
    }
    if (::IsWindow(m_hWnd)) ::ShowWindow(m_hWnd, SW_HIDE);
}

void CUnicodeEmojiSkintoneSelectWindow::OnTimer(HWND, UINT, UINT_PTR timerId, DWORD) {
    if (timerId == hideTimer_) Hide();
}

void CUnicodeEmojiSkintoneSelectWindow::OnMouseMove(LPARAM lParam) {
    RECT client = {0, 0, 0, 0};
    GetClientRect(&client);
    const POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (::PtInRect(&client, at)) {
        if (!captured_) {
            ::SetCapture(m_hWnd);
            captured_ = true;
        }
        Cmm::KillThreadTimer(hideTimer_);
        hideTimer_ = 0;
    } else {
        if (captured_) {
            ::ReleaseCapture();
            captured_ = false;
        }
        StartHideTimer();
    }
    TellPicker();
}

// Keeps the picker from hiding while the mouse is over this window.
void CUnicodeEmojiSkintoneSelectWindow::TellPicker() {
    CEmojiSelectWnd* picker = panel_ ? panel_->GetPicker() : nullptr;
    if (picker && ::IsWindow(picker->GetHWND())) ::PostMessageW(picker->GetHWND(), CEmojiSelectWnd::kStopHideMessage, 0, 0);
}

void CUnicodeEmojiSkintoneSelectWindow::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != DUI_MSGTYPE_CLICK) return;
    for (int i = 0; i < kToneCount; ++i)
        if (msg.pSender && msg.pSender == buttons_[i]) ChooseTone(i);
}

void CUnicodeEmojiSkintoneSelectWindow::ChooseTone(int button) {
    CEmojiGifImageUI* chosen = GetButton(button);
    if (!chosen) return;
    const WideText tone(chosen->GetUserData().GetData());
    CEmojiHelper* helper = GetEmojiHelper();
    if (helper && helper->SetSkinTone(tone, 1) && ::IsWindow(m_hWnd)) ::UpdateWindow(m_hWnd);
    Hide();
}
