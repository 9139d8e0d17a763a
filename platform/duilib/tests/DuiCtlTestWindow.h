#pragma once
// A real top-level window hosting a control tree, for tests that drive
// controls with window messages and watch the notifications they send.
#include <string>
#include <vector>

#include "UIlib.h"

namespace DuiCtlTest {

// A control tree built from layout text, not yet given to a manager (a
// TestWindow takes it); null when the text builds nothing.
inline DuiLib::CControlUI* BuildLayout(const wchar_t* xml) {
    DuiLib::CDialogBuilder builder;
    return builder.Create(xml, nullptr, nullptr, nullptr);
}

class TestWindow : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    // Shows `root` (owned by the window's manager) in a cx x cy client area.
    explicit TestWindow(DuiLib::CControlUI* root, int cx = 400, int cy = 300) : m_root(root) {
        // Hidden: messages reach it all the same, and showing a window makes the
        // display driver wait for the desktop.
        Create(nullptr, L"duictl test", WS_POPUP, 0, 0, 0, cx, cy);
        pm.UpdateLayout();
    }
    ~TestWindow() override {
        if (m_hWnd) ::DestroyWindow(m_hWnd);
    }

    void Notify(DuiLib::TNotifyUI& msg) override {
        types.push_back(std::wstring(msg.sType));
        msgs.push_back(msg);
    }
    int Count(const wchar_t* type) const {
        int n = 0;
        for (const auto& t : types) n += t == type;
        return n;
    }
    void Clear() {
        types.clear();
        msgs.clear();
    }

    static LPARAM At(POINT pt) { return MAKELPARAM(pt.x, pt.y); }
    static POINT Centre(const RECT& rc) { return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2}; }
    // A left click at a point of a window's client area.
    static void Click(HWND wnd, POINT pt) {
        ::SendMessageW(wnd, WM_MOUSEMOVE, 0, At(pt));
        ::SendMessageW(wnd, WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
        ::SendMessageW(wnd, WM_LBUTTONUP, 0, At(pt));
    }
    void Click(POINT pt) { Click(m_hWnd, pt); }
    void Key(UINT vk) {
        ::SendMessageW(m_hWnd, WM_KEYDOWN, vk, 1);
        ::SendMessageW(m_hWnd, WM_KEYUP, vk, 0xC0000001);
    }
    // Paints the whole tree on white into a memory bitmap and reads a pixel.
    COLORREF PaintedPixel(int x, int y) {
        RECT all;
        ::GetClientRect(m_hWnd, &all);
        HDC dc = ::CreateCompatibleDC(nullptr);
        HBITMAP bmp = ::CreateCompatibleBitmap(pm.GetPaintDC(), all.right, all.bottom);
        HGDIOBJ old = ::SelectObject(dc, bmp);
        ::FillRect(dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        pm.PaintTo(dc, all);
        COLORREF c = ::GetPixel(dc, x, y);
        ::SelectObject(dc, old);
        ::DeleteObject(bmp);
        ::DeleteDC(dc);
        return c;
    }
    // Runs posted messages (closing popups, posted notifications).
    static void Pump() {
        MSG msg;
        for (int i = 0; i < 200 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }

    DuiLib::CPaintManagerUI pm;
    std::vector<std::wstring> types;
    std::vector<DuiLib::TNotifyUI> msgs;

protected:
    LPCTSTR GetWindowClassName() const override { return L"DuiCtlTestWindow"; }
    UINT GetClassStyle() const override { return CS_DBLCLKS; }
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_CREATE) {
            pm.Init(m_hWnd);
            pm.AttachDialog(m_root);
            pm.AddNotifier(this);
            return 0;
        }
        LRESULT lRes = 0;
        if (pm.MessageHandler(uMsg, wParam, lParam, lRes)) return lRes;
        return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
    }

private:
    DuiLib::CControlUI* m_root;
};

}  // namespace DuiCtlTest
