#include "UIlib.h"
#include "core/UIParse.h"
#include "CWebBrowserUI.h"

#include "CListInfoAttributes.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"WebBrowser", CWebBrowserUI)

CWebBrowserUI::CWebBrowserUI() {}

LPCTSTR CWebBrowserUI::GetClass() const { return L"WebBrowserUI"; }

LPVOID CWebBrowserUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"WebBrowser")) return this;
    return CActiveXUI::GetInterface(pstrName);
}

bool CWebBrowserUI::Navigate2(LPCTSTR lpszUrl) {
    if (!lpszUrl || !*lpszUrl) return false;
    m_sUrl = lpszUrl;
    return true;
}

void CWebBrowserUI::DoInit() {
    if (m_bAutoNavigate && !m_sHomePage.IsEmpty()) NavigateHomePage();
}

void CWebBrowserUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (_wcsicmp(pstrName, L"homepage") == 0) SetHomePage(pstrValue);
    else if (_wcsicmp(pstrName, L"autonavi") == 0) m_bAutoNavigate = ParseListBool(pstrValue);
    else CActiveXUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace DuiLib
