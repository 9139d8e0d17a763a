#include "dialogs/CExtendedGroupMeetingWnd.h"

#include <windowsx.h>

#include <algorithm>

#include "chat/page/FindNamedControl.h"
#include "container/CHVWndContainer.h"
#include "controls/AccessibilityNames.h"
#include "host/IHVPTAppAPI.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/WebAddress.h"

namespace {

using W = Cmm::CStringT<wchar_t>;

const wchar_t kAppIcon[] = L"res='QUMOAPPICON.PNG' restype='QPIMGRES'";
const wchar_t kGiftPicture[] = L"res='GIFT.PNG' restype='QPIMGRES'";

struct ModeLook {
    const wchar_t* picture;
    SIZE pictureSize;  // logical
    int title, description, button;
};
// Modes 0, 1, 2 and "3 and above"; the last description depends on the
// offer's kind.
const ModeLook kLooks[4] = {
    {kAppIcon, {52, 52}, 2039, 2040, 6016},
    {kGiftPicture, {60, 42}, 2031, 2032, 2033},
    {kGiftPicture, {60, 42}, 2034, 2035, 2036},
    {kGiftPicture, {60, 42}, 2046, 2048, 2049},
};
constexpr int kTitleFloor = 20;
constexpr int kDescriptionFloor = 40;
constexpr int kMeasureWidth = 500;

W S(int id) {
    return LoadResString(id);
}

int VerticalPadding(DuiLib::CControlUI* control) {
    const RECT p = control->GetPadding();
    return p.top + p.bottom;
}

}  // namespace

CExtendedGroupMeetingWnd::CExtendedGroupMeetingWnd(int mode) : mode_(mode) {
    SetShadowEnabled(true);
    if (mode_ > 1) ReadGiftUrl();
}

void CExtendedGroupMeetingWnd::ReadGiftUrl() {
    if (IHVPTAppAPI* host = GetHostAppAPIFromUI()) giftUrl_ = host->GetGiftOfferUrl();
}

void CExtendedGroupMeetingWnd::InitControls() {
    if (FindNamedControl(this, close_, L"btn_close") && close_->GetAccProxyObject())
        SetAccDisplayName(close_, S(6029));
    FindNamedControl(this, picture_, L"gift_pic");
    if (FindNamedControl(this, title_, L"lb_gift_title")) title_->SetText(S(2028).GetString());
    if (FindNamedControl(this, description_, L"lb_gift_desc")) description_->SetText(S(2029).GetString());
    if (FindNamedControl(this, gift_, L"btn_gift")) gift_->SetText(S(2030).GetString());
    SetMode(mode_);
}

void CExtendedGroupMeetingWnd::SetMode(int mode) {
    if (!picture_ || !title_ || !description_ || !gift_) return;
    mode_ = mode;
    if (mode < 0) return;
    const ModeLook& look = kLooks[std::min(mode, 3)];
    if (mode >= 2) ReadGiftUrl();
    picture_->SetBkImage(look.picture);
    picture_->SetFixedWidth(look.pictureSize.cx);
    picture_->SetFixedHeight(look.pictureSize.cy);
    title_->SetText(S(look.title).GetString());
    int description = look.description;
    if (mode >= 3) {
        IHVPTAppAPI* host = GetHostAppAPIFromUI();
        description = host && host->GetGiftOfferKind() == 2 ? 2047 : 2048;
    }
    description_->SetText(S(description).GetString());
    gift_->SetText(S(look.button).GetString());
}

void CExtendedGroupMeetingWnd::OnGift() {
    if (!IsWindow()) return;
    ShowWindowCmd(SW_HIDE);
    if (mode_ == 1) {
        CHVWndContainer::GetInstance().ShowScheduler(nullptr);
    } else if (mode_ >= 2) {
        // The address is the host's own; the page still opens only when it
        // is a web address.
        IHVPTAppAPI* host = GetHostAppAPIFromUI();
        if (host && IsHttpAddress(giftUrl_)) host->OpenWebPage(kGiftPageKind, giftUrl_);
    }
}

void CExtendedGroupMeetingWnd::FitToContent() {
    if (!title_ || !description_ || !GetPaintManager()) return;
    RECT window = {};
    GetWindowRectHdpi(&window);
    int height = window.bottom - window.top;
    const int titleHeight = GetLabelTextHeight(title_, kMeasureWidth);
    title_->SetFixedHeight(std::max(titleHeight, kTitleFloor) + VerticalPadding(title_));
    height += titleHeight - kTitleFloor;
    const int descriptionHeight = GetLabelTextHeight(description_, kMeasureWidth);
    description_->SetFixedHeight(std::max(descriptionHeight, kDescriptionFloor) + VerticalPadding(description_));
    height += descriptionHeight - kDescriptionFloor;
    SetWindowPosEx(nullptr, 0, 0, window.right - window.left, height, SWP_NOMOVE | SWP_NOZORDER, this);
}

void CExtendedGroupMeetingWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    // The buttons act on the click message posted after the notification
    // (see HandleMessage).
    if (msg.sType == L"windowinit") FitToContent();
}

LRESULT CExtendedGroupMeetingWnd::HitTest(LPARAM lParam) {
    DuiLib::CPaintManagerUI* manager = GetPaintManager();
    if (!manager) return HTCLIENT;
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::ScreenToClient(m_hWnd, &point);
    RECT client = {};
    GetClientRect(&client);
    if (point.x >= client.right || point.y >= client.bottom) return HTCLIENT;
    DuiLib::CControlUI* control = manager->FindControl(point);
    if (!control) return HTCLIENT;
    const W kind = control->GetClass();
    return kind == L"ButtonUI" || kind == L"TextUI" ? HTCLIENT : HTCAPTION;
}

LRESULT CExtendedGroupMeetingWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT ignored = 0;
    CShadowImpl<CExtendedGroupMeetingWnd>::ProcessWindowMessage(m_hWnd, message, wParam, lParam, ignored, 0);
    switch (message) {
    case WM_NCHITTEST: return HitTest(lParam);
    case WM_PTUI_CONTROL_CLICK: {
        // Outside the control's dispatch: the host may end the window while
        // it opens the gift page.
        auto* sender = reinterpret_cast<DuiLib::CControlUI*>(wParam);
        if (sender && sender == gift_) OnGift();
        else if (sender && sender == close_ && IsWindow()) ShowWindowCmd(SW_HIDE);
        return 0;
    }
    case WM_DESTROY:
        close_ = picture_ = gift_ = nullptr;
        title_ = description_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
