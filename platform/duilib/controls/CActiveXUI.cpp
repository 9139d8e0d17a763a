#include "UIlib.h"
#include "core/UIParse.h"
#include "CActiveXUI.h"

#include <objbase.h>

#include "CListInfoAttributes.h"

namespace DuiLib {

DUI_REGISTER_CONTROL(L"ActiveX", CActiveXUI)

CActiveXUI::CActiveXUI() {}

LPCTSTR CActiveXUI::GetClass() const { return L"ActiveXUI"; }

LPVOID CActiveXUI::GetInterface(LPCTSTR pstrName) {
    if (UIParse::SameName(pstrName, L"ActiveX")) return this;
    return CControlUI::GetInterface(pstrName);
}

bool CActiveXUI::SetClsid(LPCTSTR pstrClsid) {
    CLSID clsid = CLSID_NULL;
    if (!pstrClsid || !*pstrClsid) return false;
    HRESULT hr = pstrClsid[0] == L'{' ? CLSIDFromString(const_cast<LPOLESTR>(pstrClsid), &clsid)
                                      : CLSIDFromProgID(pstrClsid, &clsid);
    if (FAILED(hr)) return false;
    m_clsid = clsid;
    return true;
}

HRESULT CActiveXUI::GetControl(const IID&, LPVOID* ppRet) {
    if (ppRet) *ppRet = nullptr;
    return E_NOTIMPL;
}

void CActiveXUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
    if (_wcsicmp(pstrName, L"clsid") == 0) SetClsid(pstrValue);
    else if (_wcsicmp(pstrName, L"modulename") == 0) SetModuleName(pstrValue);
    else if (_wcsicmp(pstrName, L"delaycreate") == 0) SetDelayCreate(ParseListBool(pstrValue));
    else CControlUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace DuiLib
