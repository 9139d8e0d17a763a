#include "notify/CAboutDlgEx.h"

#include <algorithm>

#include "Cmm/CmmConvert.h"
#include "controls/AccessibilityNames.h"
#include "services/MainUIServices.h"
#include "strings/ResourceStrings.h"
#include "utils/UIWindowUtils.h"

namespace {

template <class T>
T* FindAboutControl(DuiLib::CPaintManagerUI* manager, const wchar_t* name) {
    return manager ? dynamic_cast<T*>(manager->FindControl(name)) : nullptr;
}

// Room beside the copyright line's text.
constexpr int kCopyrightMargin = 50;

}  // namespace

void CAboutDlgEx::InitControls() {
    InitAboutControls();
    FillVersion();
}

void CAboutDlgEx::InitAboutControls() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!IsWindow() || !pm) return;
    version_ = FindAboutControl<DuiLib::CRichEditUI>(pm, L"re_version");
    copyright_ = FindAboutControl<DuiLib::CLabelUI>(pm, L"lb_copyright");
    if (copyright_) copyright_->SetText(LoadResString(3016).GetString());
    // As wide as the copyright line needs; the container centres it after.
    RECT client = {};
    GetClientRectHdpi(&client);
    const int width = std::max<int>(client.right - client.left, GetLabelTextWidth(copyright_)) + kCopyrightMargin;
    const RECT placed = {client.left, client.top, client.left + width, client.bottom};
    RECT window = {};
    GetWindowRectHdpi(&window);
    if (!::EqualRect(&window, &placed)) MoveWindowHdpi(placed);
    rightsReserved_ = FindAboutControl<DuiLib::CLabelUI>(pm, L"lb_rightreserved");
    if (rightsReserved_) rightsReserved_->SetText(LoadResString(3017).GetString());
    versionCopyright_ = FindAboutControl<DuiLib::CControlUI>(pm, L"ver_copyright");
    SetAccDisplayName(versionCopyright_, LoadResString(3016) + LoadResString(3017));
    companyInfo_ = FindAboutControl<DuiLib::CControlUI>(pm, L"panel_companyinfo");
    if (companyInfo_) companyInfo_->SetVisible(false);
    policyLink_ = FindAboutControl<DuiLib::CControlUI>(pm, L"link_policy");
    termsLink_ = FindAboutControl<DuiLib::CControlUI>(pm, L"link_terms");
}

void CAboutDlgEx::FillVersion() {
    if (!IsWindow() || !GetHostAppAPIFromUI() || !version_) return;
    Cmm::CStringT<wchar_t> text;
    text.Format(LoadResString(3014).GetString(), Cmm::GetDisplayVersion().GetString());
    version_->SetText(text.GetString());
}

bool CAboutDlgEx::CopyVersionSelection() {
    DuiLib::CPaintManagerUI* pm = GetPaintManager();
    if (!version_ || !pm || pm->GetFocus() != version_) return false;
    long start = 0, end = 0;
    version_->GetSel(start, end);
    const Cmm::CStringT<wchar_t> whole = version_->GetText().GetData();
    Cmm::CStringT<wchar_t> text = whole;
    if (end - start > 0 && whole.GetLength() >= end && start >= 0)
        text = whole.Mid(static_cast<int>(start), static_cast<int>(end - start));
    if (!::OpenClipboard(m_hWnd)) return false;
    return CopyTextToClipboard(text);
}

LRESULT CAboutDlgEx::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CHAR:
        if (wParam == 3 && CopyVersionSelection()) return 0;
        break;
    case WM_PTUI_CONTROL_LINK:
        // The layout's links lead nowhere from here.
        return 0;
    case WM_DESTROY:
        version_ = nullptr;
        copyright_ = rightsReserved_ = nullptr;
        companyInfo_ = policyLink_ = termsLink_ = versionCopyright_ = nullptr;
        break;
    default: break;
    }
    return CQUIWindowBaseImpl::HandleMessage(message, wParam, lParam);
}
