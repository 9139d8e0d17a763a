#pragma once
// Place-holder for an embedded ActiveX control: it keeps the class id and
// takes its place in the layout, but hosts nothing (no control is ever
// created, so GetControl always fails).
#include "CControlUI.h"

namespace DuiLib {

class CActiveXUI : public CControlUI {
public:
    CActiveXUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // "{xxxxxxxx-...}" or a ProgID; false when it names no class.
    bool SetClsid(LPCTSTR pstrClsid);
    CLSID GetClsid() const { return m_clsid; }
    CDuiString GetModuleName() const { return m_sModuleName; }
    void SetModuleName(LPCTSTR name) { m_sModuleName = name; }
    bool IsDelayCreate() const { return m_bDelayCreate; }
    void SetDelayCreate(bool b) { m_bDelayCreate = b; }
    // Nothing is hosted: *ppRet is null and the result E_NOTIMPL.
    HRESULT GetControl(const IID& iid, LPVOID* ppRet);
    HWND GetHostWindow() const { return nullptr; }

    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

protected:
    CLSID m_clsid = CLSID_NULL;
    CDuiString m_sModuleName;
    bool m_bDelayCreate = true;
};

}  // namespace DuiLib
