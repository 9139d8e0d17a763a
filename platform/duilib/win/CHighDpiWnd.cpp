#include "UIlib.h"
#include <algorithm>

namespace DuiLib {

CHighDpiWnd::~CHighDpiWnd()
{
    if (m_pDpiParent) m_pDpiParent->RemoveDpiChildWnd(this);
    for (CHighDpiWnd* c : m_children) c->m_pDpiParent = nullptr;
}

void CHighDpiWnd::OnParentDpiChanged(UINT dpi)
{
    OnDpiChanged(dpi);
    std::vector<CHighDpiWnd*> children = m_children;
    for (CHighDpiWnd* c : children) c->OnParentDpiChanged(dpi);
}

void CHighDpiWnd::SetDpiParentWnd(CHighDpiWnd* pParent)
{
    ChangeDpiParent(pParent);
}

void CHighDpiWnd::ChangeDpiParent(CHighDpiWnd* pNewParent)
{
    if (pNewParent == m_pDpiParent || pNewParent == this) return;
    if (m_pDpiParent) m_pDpiParent->RemoveDpiChildWnd(this);
    m_pDpiParent = pNewParent;
    if (pNewParent) pNewParent->AddDpiChildWnd(this);
}

void CHighDpiWnd::AddDpiChildWnd(CHighDpiWnd* pChild)
{
    if (!pChild || std::find(m_children.begin(), m_children.end(), pChild) != m_children.end()) return;
    m_children.push_back(pChild);
    pChild->m_pDpiParent = this;
}

void CHighDpiWnd::RemoveDpiChildWnd(CHighDpiWnd* pChild)
{
    m_children.erase(std::remove(m_children.begin(), m_children.end(), pChild), m_children.end());
}

bool CHighDpiWnd::ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult, DWORD)
{
    const UINT kDpiChanged = 0x02E0;   // WM_DPICHANGED
    if (uMsg != kDpiChanged) return false;
    UINT dpi = LOWORD(wParam);
    OnDpiChanged(dpi);
    if (auto rc = reinterpret_cast<const RECT*>(lParam))
        ::SetWindowPos(hWnd, nullptr, rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top,
                       SWP_NOZORDER | SWP_NOACTIVATE);
    std::vector<CHighDpiWnd*> children = m_children;
    for (CHighDpiWnd* c : children) c->OnParentDpiChanged(dpi);
    lResult = 0;
    return true;
}

} // namespace DuiLib
