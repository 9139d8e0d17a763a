#include "notify/CEditDomainsWnd.h"

CEditDomainsWnd::CEditDomainsWnd(const Cmm::CStringT<wchar_t>& domains, IDomainsEditDoneSink* sink)
    : domains_(domains), sink_(sink) {}

CEditDomainsWnd::~CEditDomainsWnd() { DestroyOwnWindow(); }

bool CEditDomainsWnd::Create(HWND /*owner*/, const Cmm::CStringT<wchar_t>& /*title*/) { return false; }

void CEditDomainsWnd::LoadDomains(const Cmm::CStringT<wchar_t>& domains) { domains_ = domains; }

bool CEditDomainsWnd::IsVisible() const { return hwnd_ && ::IsWindowVisible(hwnd_); }

void CEditDomainsWnd::CenterAndShow(HWND /*reference*/) {
    if (hwnd_) ::ShowWindow(hwnd_, SW_SHOW);
}

void CEditDomainsWnd::Activate() {
    if (hwnd_) ::SetForegroundWindow(hwnd_);
}

void CEditDomainsWnd::DestroyOwnWindow() {
    if (hwnd_ && ::IsWindow(hwnd_)) ::DestroyWindow(hwnd_);
    hwnd_ = nullptr;
}
