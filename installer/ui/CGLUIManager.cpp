#include "CGLUIManager.h"

#include <windowsx.h>

#include <cwchar>

#include "CGLUILabel.h"
#include "CGLUIProgressBar.h"
#include "GLTheme.h"
#include "InstallerMessages.h"

namespace {
CGLUIControl* Add(CGLContainerUI* root, const wchar_t* cls, const wchar_t* name, RECT rc, HDC dc) {
    CGLUIControl* c = CreateGLControl(cls);
    c->SetName(name);
    c->SetDC(dc);
    root->Add(c);
    c->SetPos(rc);
    return c;
}
}  // namespace

CGLUIManager::CGLUIManager() = default;

CGLUIManager::~CGLUIManager() {
    delete m_root;
    if (m_dc) ReleaseDC(m_hWnd, m_dc);
}

void CGLUIManager::Init(HWND hwnd) {
    m_hWnd = hwnd;
    m_dc = GetDC(hwnd);
    RECT client = {};
    GetClientRect(hwnd, &client);
    m_root = new CGLContainerUI();
    m_root->SetManager(this);
    m_root->SetPos(client);
    auto* status = static_cast<CGLUILabel*>(Add(m_root, L"Label", L"StatusLabel", {40, 10, 480, 30}, m_dc));
    status->SetTextFormat(DT_SINGLELINE | DT_CENTER);
    CStdString initial = LoadInstallerBoldString(106);
    if (!initial.IsEmpty()) status->SetText(initial);
    Add(m_root, L"ProgressBar", L"ProgressBar", {40, 30, 480, 50}, m_dc);
    auto* file = static_cast<CGLUILabel*>(Add(m_root, L"Label", L"FileLabel", {120, 55, 400, 75}, m_dc));
    file->SetTextFormat(DT_SINGLELINE | DT_CENTER);
    file->SetFont(10);
    CGLUIControl* retry = Add(m_root, L"Button", L"RetryButton", {150, 55, 250, 75}, m_dc);
    retry->SetText(LoadInstallerBoldString(118));
    retry->SetVisible(false);
    CGLUIControl* support = Add(m_root, L"Button", L"SupportButton", {270, 55, 370, 75}, m_dc);
    support->SetText(LoadInstallerBoldString(119));
    support->SetVisible(false);
}

CGLUIControl* CGLUIManager::FindControl(const wchar_t* name) {
    return m_root ? m_root->FindControl(POINT{}, name, GLFIND_BYNAME) : nullptr;
}

CGLUIControl* CGLUIManager::FindControl(POINT pt) {
    CGLUIControl* c = m_root ? m_root->FindControl(pt, nullptr, GLFIND_VISIBLE | GLFIND_HITTEST) : nullptr;
    return c == m_root ? nullptr : c;
}

void CGLUIManager::Invalidate(CGLUIControl*, const RECT& rc) {
    if (m_hWnd) InvalidateRect(m_hWnd, &rc, FALSE);
}

void CGLUIManager::SetProgress(int maximum, int position) {
    auto* bar = static_cast<CGLUIProgressBar*>(FindControl(L"ProgressBar"));
    if (!bar) return;
    if (bar->GetMax() != maximum) bar->SetRange(maximum);
    bar->SetPosition(position);
    wchar_t text[32];
    swprintf(text, 32, L"%d%%", maximum ? position * 100 / maximum : 0);
    if (CGLUIControl* file = FindControl(L"FileLabel")) file->SetText(text);
}

void CGLUIManager::SetStatusText(const wchar_t* text, LPARAM code) {
    auto* status = static_cast<CGLUILabel*>(FindControl(L"StatusLabel"));
    if (!status) return;
    status->SetVisible(true);
    status->SetText(text);
    if (code == 10016) {
        status->SetPos({40, 10, 514, 60});
        status->SetTextFormat(DT_WORDBREAK | DT_VCENTER);
        if (CGLUIControl* bar = FindControl(L"ProgressBar")) bar->SetVisible(false);
    } else {
        status->SetPos({40, 10, 480, 30});
        status->SetTextFormat(DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    }
}

void CGLUIManager::ShowDone(LPARAM buttons) {
    if (CGLUIControl* file = FindControl(L"FileLabel")) file->SetVisible(false);
    if (buttons) {
        for (const wchar_t* name : {L"SupportButton", L"RetryButton"}) {
            if (CGLUIControl* b = FindControl(name)) {
                b->SetDC(m_dc);
                b->SetVisible(true);
            }
        }
    }
    InvalidateRect(m_hWnd, nullptr, TRUE);
}

void CGLUIManager::Notify(CGLUIControl* control, const wchar_t* event, WPARAM, LPARAM) {
    if (!control || !wcsstr(event, L"click") || !m_sink) return;
    if (_wcsicmp(control->GetName(), L"SupportButton") == 0) {
        m_sink->OnSupportClicked();
    } else if (_wcsicmp(control->GetName(), L"RetryButton") == 0) {
        m_sink->OnRetryClicked();
        if (CGLUIControl* file = FindControl(L"FileLabel")) file->SetVisible(true);
        SetProgress(100, 0);
        if (CGLUIControl* bar = FindControl(L"ProgressBar")) bar->SetVisible(true);
        CStdString text = LoadInstallerBoldString(107);
        if (!text.IsEmpty()) SendMessageW(m_hWnd, WM_INSTALLER_SET_STATUS_TEXT, (WPARAM)text.GetData(), 0);
        for (const wchar_t* name : {L"SupportButton", L"RetryButton"})
            if (CGLUIControl* b = FindControl(name)) b->SetVisible(false);
        InvalidateRect(m_hWnd, nullptr, TRUE);
    }
}

void CGLUIManager::SendEvent(CGLUIControl* to, int kind, UINT message, WPARAM wParam, LPARAM lParam, POINT pt) {
    if (!to) return;
    TGLEventUI e;
    e.message = message;
    e.kind = kind;
    e.sender = to;
    e.time = GetTickCount();
    e.pt = pt;
    e.keyState = (WORD)wParam;
    e.wParam = wParam;
    e.lParam = lParam;
    to->Event(e);
}

void CGLUIManager::OnMouseMove(UINT message, WPARAM wParam, LPARAM lParam, POINT pt) {
    if (!m_tracking) {
        TRACKMOUSEEVENT t = {sizeof(t), TME_HOVER | TME_LEAVE, m_hWnd, HOVER_DEFAULT};
        TrackMouseEvent(&t);
        m_tracking = true;
    }
    CGLUIControl* now = FindControl(pt);
    if (now != m_hot) {
        SendEvent(m_hot, GLEVENT_MOUSELEAVE, message, wParam, lParam, pt);
        m_hot = now;
        SendEvent(m_hot, GLEVENT_MOUSEENTER, message, wParam, lParam, pt);
    }
    SendEvent(m_pressed, GLEVENT_MOUSEMOVE, message, wParam, lParam, pt);
    if (now != m_pressed) SendEvent(now, GLEVENT_MOUSEMOVE, message, wParam, lParam, pt);
}

bool CGLUIManager::MessageHandler(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    *result = 0;
    POINT pt = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    switch (message) {
    case WM_CREATE: return true;
    case WM_SIZE: m_relayout = true; return true;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        if (!GetUpdateRect(m_hWnd, nullptr, FALSE)) return false;
        HDC dc = BeginPaint(m_hWnd, &ps);
        int saved = SaveDC(dc);
        if (m_root) m_root->DoPaint(dc, ps.rcPaint);
        RestoreDC(dc, saved);
        if (m_root) m_root->AfterPaint();
        EndPaint(m_hWnd, &ps);
        if (m_relayout) {
            m_relayout = false;
            InvalidateRect(m_hWnd, nullptr, FALSE);
        }
        return true;
    }
    case WM_CLOSE:
        if (m_sink) m_sink->OnClose(0);
        return true;
    case WM_ERASEBKGND: {
        RECT rc;
        GetClientRect(m_hWnd, &rc);
        GLTheme::Fill((HDC)wParam, rc, GLTheme::Colour(89));
        *result = 1;
        return true;
    }
    case WM_TIMER:
        if (m_sink) m_sink->ProcessCommand();
        return false;
    case WM_MOUSEMOVE: OnMouseMove(message, wParam, lParam, pt); return true;
    case WM_LBUTTONDOWN:
        m_pressed = FindControl(pt);
        SetFocus(m_hWnd);
        SendEvent(m_pressed, GLEVENT_BUTTONDOWN, message, wParam, lParam, pt);
        return true;
    case WM_LBUTTONUP:
        SendEvent(m_pressed, GLEVENT_BUTTONUP, message, wParam, lParam, pt);
        m_pressed = nullptr;
        return true;
    case WM_LBUTTONDBLCLK:
        m_pressed = FindControl(pt);
        SendEvent(m_pressed, GLEVENT_DBLCLICK, message, wParam, lParam, pt);
        return true;
    case WM_MOUSEHOVER:
        m_tracking = false;
        SendEvent(m_hot, GLEVENT_MOUSEHOVER, message, wParam, lParam, pt);
        return true;
    case WM_MOUSELEAVE: m_tracking = false; return true;
    case WM_ADD_FW_COMPLETE: case WM_INSTALL_SERVICE_COMPLETE: case WM_INSTALL_ROOM_CHILD_COMPLETE:
    case WM_INSTALLER_UNINSTALL_COMPLETE: case WM_INSTALLER_INSTALL_COMPLETE: case WM_INSTALLER_STEP_PROGRESS:
        if (m_sink) m_sink->NotifyDataHandler(message, wParam, lParam);
        return false;
    case WM_INSTALLER_SET_STATUS_TEXT: SetStatusText((const wchar_t*)wParam, lParam); return true;
    case WM_INSTALLER_SET_FILE_TEXT:
        if (CGLUIControl* file = FindControl(L"FileLabel")) file->SetText((const wchar_t*)wParam);
        return true;
    case WM_INSTALLER_SET_PROGRESS: SetProgress((int)wParam, (int)lParam); return true;
    case WM_INSTALLER_SHOW_DONE: ShowDone(lParam); return true;
    default: return false;
    }
}
