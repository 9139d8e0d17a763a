#include "notify/CForceUpdateWnd.h"

#include "UIlib.h"
#include "controls/AccessibilityNames.h"
#include "host/IHVPTAppAPI.h"
#include "ptui/CHVPTUI.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"
#include "windows/CPTAccNotifyWnd.h"

namespace {
// The host's page kind for a download address.
const int kForceUpdateDownloadPage = 5;
}  // namespace

CForceUpdateWnd::~CForceUpdateWnd() {
    if (marked_ && ::IsWindow(marked_)) UnmarkInvisibleLayeredWindow(marked_);
}

std::array<NamedControlSlot, 5> CForceUpdateWnd::Controls() {
    return {{{title_, L"lb_title"},
             {infoLabel_, L"lb_info"},
             {link_, L"lb_link"},
             {accept_, L"btn_accept"},
             {decline_, L"btn_decline"}}};
}

void CForceUpdateWnd::InitControls() {
    FindNamedControls(this, Controls());
    if (title_) title_->SetText(LoadResString(5436).GetString());
    if (decline_) decline_->SetText(LoadResString(6017).GetString());
    if (accept_) accept_->SetText(LoadResString(6240).GetString());
    if (link_) {
        const Cmm::CStringT<wchar_t> download = LoadResString(61030);
        link_->SetText((L"{f 2}{a}" + download + L"{/a}{/f}").GetString());
        link_->SetVisible(false);
        SetAccDisplayName(link_, download);
        SetAccSuffixName(link_, LoadResString(33188));
    }
    MakeLayered();
    MarkInvisibleLayeredWindow(m_hWnd);
    marked_ = m_hWnd;
}

void CForceUpdateWnd::SetUpdateInfo(const ForceUpdateInfo& info) {
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (!host || !link_ || !infoLabel_ || !accept_) return;
    info_ = info;
    link_->SetVisible(false);
    Cmm::CStringT<wchar_t> version = info_.version;
    if (version.IsEmpty()) version = host->GetAvailableVersion();
    const bool downloadPage = host->IsUpdateByDownloadPage() != 0;
    Cmm::CStringT<wchar_t> notice;
    if (version.IsEmpty()) {
        notice = LoadResString(downloadPage ? 15364 : 15363);
    } else {
        notice.Format(LoadResString(15350).GetString(), version.GetString());
        notice += L"\n" + LoadResString(downloadPage ? 15352 : 15351);
    }
    if (downloadPage) {
        accept_->SetText(LoadResString(61030).GetString());
        accept_->SetVisible(!info_.downloadAddress.IsEmpty());
    } else {
        accept_->SetText(LoadResString(6240).GetString());
        accept_->SetVisible(true);
    }
    infoLabel_->SetText(notice.GetString());
    AnnounceText(notice.GetString());
}

void CForceUpdateWnd::OnAccept() {
    ShowWindowCmd(SW_HIDE);
    ::UpdateWindow(m_hWnd);
    IHVPTAppAPI* host = GetHostAppAPIFromUI();
    if (!host) return;
    if (host->IsUpdateByDownloadPage()) {
        host->OpenWebPage(kForceUpdateDownloadPage, info_.downloadAddress);
        return;
    }
    if (CHVPTUI* ui = GetHVPTUI()) ui->StartUpdateFlow();
    // The update flow may have ended the application's windows; ask the
    // host again only while it is there.
    if (IHVPTAppAPI* again = GetHostAppAPIFromUI()) again->BeginForcedUpdate(info_);
}

void CForceUpdateWnd::OnNotify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    if (accept_ && msg.pSender == accept_) OnAccept();
    else if (decline_ && msg.pSender == decline_) ShowWindowCmd(SW_HIDE);
}

LRESULT CForceUpdateWnd::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) ForgetNamedControls(Controls());
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
