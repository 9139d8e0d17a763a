#include "CHivoraInstaller.h"

#include "CookieCleanup.h"
#include "InstallerEntry.h"
#include "InstallerLog.h"

namespace {
CHivoraInstaller* g_app = nullptr;
const wchar_t kClassName[] = L"Kovrano Installer Engine";
const int kWidth = 520, kHeight = 120;

HINSTANCE Instance() { return InstallerInstance() ? InstallerInstance() : GetModuleHandleW(nullptr); }

bool HiddenCommand(const InstallerOptions& o) {
    int c = o.command;
    return c == CMD_ADD_FIREWALL || c == CMD_INSTALL_SERVICE || c == CMD_REPAIR || c == CMD_REGPBX || c == CMD_REGIM ||
           o.hideWindow;
}
}  // namespace

CHivoraInstaller* GetHivoraInstaller() { return g_app; }

CHivoraInstaller::CHivoraInstaller(const wchar_t* commandLine)
    : m_controls(new CGLUIManager()), m_manager(new CInstallerManager(commandLine)) {
    g_app = this;
}

CHivoraInstaller::~CHivoraInstaller() {
    g_app = nullptr;
    m_manager.reset();
    m_controls.reset();
    ReleaseCookieCleanup();
}

POINT CHivoraInstaller::CenterInWorkArea(const RECT& work, int width, int height) {
    POINT p = {(work.left + work.right) / 2 - width / 2, (work.top + work.bottom) / 2 - height / 2};
    if (p.x < work.left) p.x = work.left;
    else if (p.x + width > work.right) p.x = work.right - width;
    if (p.y < work.top) p.y = work.top;
    else if (p.y + height > work.bottom) p.y = work.bottom - height;
    return p;
}

LRESULT CALLBACK CHivoraInstaller::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (g_app && g_app->m_controls && g_app->m_controls->MessageHandler(message, wParam, lParam, &result)) return result;
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

bool CHivoraInstaller::Init(const wchar_t* programFolder) {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = WindowProc;
    wc.hInstance = Instance();
    wc.hIcon = LoadIconW(Instance(), MAKEINTRESOURCEW(201));
    wc.hIconSm = LoadIconW(Instance(), MAKEINTRESOURCEW(201));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
    CStdString title = CInstallerManager::TitleForCommand(m_manager->Options().command);
    m_hWnd = CreateWindowExW(0, kClassName, title, WS_POPUPWINDOW | WS_DLGFRAME, 0, 0, kWidth, kHeight, nullptr,
                             nullptr, Instance(), nullptr);
    if (!m_hWnd) {
        LogLine(LOG_INFO) << "[CHivoraInstaller::Init] Fail to create window. Error:" << (long long)GetLastError();
        return false;
    }
    SendMessageW(m_hWnd, WM_SETICON, ICON_SMALL, (LPARAM)LoadIconW(Instance(), MAKEINTRESOURCEW(207)));
    SendMessageW(m_hWnd, WM_SETICON, ICON_BIG, (LPARAM)LoadIconW(Instance(), MAKEINTRESOURCEW(201)));
    m_manager->SetTitle(title);
    m_controls->Init(m_hWnd);
    m_manager->Init(m_hWnd, programFolder);
    m_controls->SetSink(m_manager.get());
    const InstallerOptions& o = m_manager->Options();
    if (HiddenCommand(o)) {
        LogLine(LOG_INFO) << "[CHivoraInstaller::Init] No UI for special command:" << o.command;
    } else {
        RECT work = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        POINT at = CenterInWorkArea(work, kWidth, kHeight);
        SetWindowPos(m_hWnd, nullptr, at.x, at.y, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
        SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        SetWindowPos(m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ShowWindow(m_hWnd, SW_SHOW);
        LogLine(LOG_INFO) << "[CHivoraInstaller::Init] Created window:" << m_hWnd;
    }
    SetTimer(m_hWnd, kRoadTimerId, 100, nullptr);
    PostMessageW(m_hWnd, WM_TIMER, kRoadTimerId, 0);  // the first step without waiting for a tick
    return true;
}

void CHivoraInstaller::DestroyMainWindow() {
    if (m_hWnd) DestroyWindow(m_hWnd);
    m_hWnd = nullptr;
    UnregisterClassW(kClassName, Instance());
}
