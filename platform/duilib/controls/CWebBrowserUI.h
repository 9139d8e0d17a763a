#pragma once
// Place-holder for an embedded web browser: it remembers the address it was
// sent to (so callers and tests can see it) but shows no page; the system
// has no HTML engine to host here.
#include "CActiveXUI.h"

namespace DuiLib {

class CWebBrowserUI : public CActiveXUI {
public:
    CWebBrowserUI();
    LPCTSTR GetClass() const override;
    LPVOID GetInterface(LPCTSTR pstrName) override;

    // Records the address; false for an empty one.
    bool Navigate2(LPCTSTR lpszUrl);
    CDuiString GetUrl() const { return m_sUrl; }
    CDuiString GetHomePage() const { return m_sHomePage; }
    void SetHomePage(LPCTSTR url) { m_sHomePage = url; }
    void NavigateHomePage() { Navigate2(m_sHomePage); }
    void Refresh() {}

    void DoInit() override;
    void SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) override;

private:
    CDuiString m_sUrl;
    CDuiString m_sHomePage;
    bool m_bAutoNavigate = false;
};

}  // namespace DuiLib
