#include "UIlib.h"
#include "CModelessWindow.h"

namespace DuiLib {

static CModelessWindow* g_showing = nullptr;

CModelessWindow::~CModelessWindow()
{
    if (g_showing == this) g_showing = nullptr;
}

void CModelessWindow::ShowModeless(bool bShow)
{
    if (!::IsWindow(m_hWnd)) return;
    if (!bShow) {
        ::ShowWindow(m_hWnd, SW_HIDE);
        return;
    }
    if (g_showing && g_showing != this) HideShowingInstance();
    g_showing = this;
    ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
}

CModelessWindow* CModelessWindow::GetShowingInstance() { return g_showing; }

void CModelessWindow::HideShowingInstance()
{
    CModelessWindow* showing = g_showing;
    g_showing = nullptr;
    if (showing && ::IsWindow(showing->m_hWnd)) ::ShowWindow(showing->m_hWnd, SW_HIDE);
}

LRESULT CModelessWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if ((uMsg == WM_SHOWWINDOW && !wParam) || uMsg == WM_DESTROY) {
        if (g_showing == this) g_showing = nullptr;
    }
    return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

} // namespace DuiLib
