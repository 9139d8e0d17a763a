#pragma once
// Part of atl/AtlWindow.h: window classes and CWindowImpl.
#include <windows.h>

#include <cstdio>

#include "atl/AtlModule.h"

// <windowsx.h> has a message cracker named like the member below: a file
// that takes both gets the member.
#ifdef SubclassWindow
#undef SubclassWindow
#endif

namespace ATL {

// A window class registered once, on first use, in the module's instance.
class CWndClassInfo {
public:
    CWndClassInfo(LPCWSTR name, UINT classStyle, int background)
        : m_name(name), m_style(classStyle), m_background(background) {}

    // Registers the class with `proc` (once); returns its atom, 0 on failure.
    ATOM Register(WNDPROC proc) {
        if (m_atom) return m_atom;
        if (!m_name) {
            swprintf(m_generated, 40, L"ATL:%p", static_cast<void*>(this));
            m_name = m_generated;
        }
        WNDCLASSEXW wc = {};
        wc.cbSize = sizeof(wc);
        wc.style = m_style;
        wc.lpfnWndProc = proc;
        wc.hInstance = _AtlBaseModule.GetModuleInstance();
        wc.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.hbrBackground = m_background ? reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(m_background + 1)) : nullptr;
        wc.lpszClassName = m_name;
        m_atom = ::RegisterClassExW(&wc);
        if (!m_atom && ::GetLastError() == ERROR_CLASS_ALREADY_EXISTS) {
            WNDCLASSEXW existing = {};
            existing.cbSize = sizeof(existing);
            m_atom = static_cast<ATOM>(::GetClassInfoExW(wc.hInstance, m_name, &existing));
        }
        return m_atom;
    }
    LPCWSTR GetName() const { return m_name; }

private:
    LPCWSTR m_name;
    UINT m_style;
    int m_background;
    ATOM m_atom = 0;
    wchar_t m_generated[40] = {};
};

// The object behind a window is kept in a window property, so foreign
// windows can be subclassed too.
inline LPCWSTR AtlThisProperty() { return L"VqAtlWindowObject"; }

// Window with a message map. The object must outlive its window; it learns
// of the window's end in OnFinalMessage.
template <typename TBase = CWindow>
class CWindowImplBaseT : public TBase, public CMessageMap {
public:
    CWindowImplBaseT() : m_pfnSuperWindowProc(::DefWindowProcW), m_currentMsg(nullptr) {}
    // An object deleted by one of its own handlers tells the dispatch that
    // is still running for it, which then touches it no more.
    virtual ~CWindowImplBaseT() {
        if (m_pDeleted) *m_pDeleted = true;
    }

    // Called after the last message (WM_NCDESTROY) of the window.
    virtual void OnFinalMessage(HWND) {}

    // Passes a message on to the window's previous (or default) procedure.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
        return ::CallWindowProcW(m_pfnSuperWindowProc, this->m_hWnd, message, wParam, lParam);
    }
    LRESULT DefWindowProc() {
        const MSG* m = m_currentMsg;
        return m ? DefWindowProc(m->message, m->wParam, m->lParam) : 0;
    }
    const MSG* GetCurrentMessage() const { return m_currentMsg; }

    // Routes a foreign window's messages through this object's map. Fails
    // when this object already has a window or the handle is not a window.
    BOOL SubclassWindow(HWND window) {
        if (this->m_hWnd || !::IsWindow(window)) return FALSE;
        ::SetPropW(window, AtlThisProperty(), static_cast<HANDLE>(this));
        WNDPROC old = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc)));
        if (!old) {
            ::RemovePropW(window, AtlThisProperty());
            return FALSE;
        }
        m_pfnSuperWindowProc = old;
        this->m_hWnd = window;
        return TRUE;
    }
    // Gives the window its previous procedure back; returns the handle.
    HWND UnsubclassWindow() {
        HWND window = this->m_hWnd;
        if (!window) return nullptr;
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuperWindowProc));
        ::RemovePropW(window, AtlThisProperty());
        m_pfnSuperWindowProc = ::DefWindowProcW;
        this->m_hWnd = nullptr;
        return window;
    }

    static LRESULT CALLBACK StartWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<CWindowImplBaseT*>(_AtlWinModule.ExtractCreateWndData());
        if (!self) return ::DefWindowProcW(window, message, wParam, lParam);
        self->m_hWnd = window;
        ::SetPropW(window, AtlThisProperty(), static_cast<HANDLE>(self));
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&WindowProc));
        return WindowProc(window, message, wParam, lParam);
    }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        auto* self = static_cast<CWindowImplBaseT*>(::GetPropW(window, AtlThisProperty()));
        if (!self) return ::DefWindowProcW(window, message, wParam, lParam);
        MSG msg = {window, message, wParam, lParam, 0, {0, 0}};
        const MSG* outer = self->m_currentMsg;
        bool* outerDeleted = self->m_pDeleted;
        bool deleted = false;
        self->m_currentMsg = &msg;
        self->m_pDeleted = &deleted;
        LRESULT result = 0;
        BOOL handled = self->ProcessWindowMessage(window, message, wParam, lParam, result, 0);
        if (deleted) {
            // Gone inside its handler: the window went with it (or lives on
            // without an object); the dispatches further out learn of it too.
            if (outerDeleted) *outerDeleted = true;
            return handled ? result : ::DefWindowProcW(window, message, wParam, lParam);
        }
        self->m_currentMsg = outer;
        self->m_pDeleted = outerDeleted;
        if (!handled) result = self->DefWindowProc(message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            WNDPROC super = self->m_pfnSuperWindowProc;
            ::RemovePropW(window, AtlThisProperty());
            if (super != ::DefWindowProcW &&
                ::GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&WindowProc))
                ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(super));
            self->m_hWnd = nullptr;
            self->m_pfnSuperWindowProc = ::DefWindowProcW;
            self->OnFinalMessage(window);  // may delete the object: touch nothing after
        }
        return result;
    }

protected:
    WNDPROC m_pfnSuperWindowProc;
    const MSG* m_currentMsg;
    bool* m_pDeleted = nullptr;  // the innermost running dispatch's flag
};

// A window class of its own (DECLARE_WND_CLASS in T) with a message map
// (BEGIN_MSG_MAP in T).
template <typename T, typename TBase = CWindow, typename TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase> {
public:
    typedef TWinTraits WinTraits;

    static CWndClassInfo& GetWndClassInfo() {
        static CWndClassInfo info(nullptr, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, COLOR_WINDOW);
        return info;
    }

    // Creates the window; returns its handle, null on failure (this object
    // already having a window included).
    HWND Create(HWND parent, _U_RECT rectArg = nullptr, LPCWSTR name = nullptr, DWORD style = 0,
                DWORD exStyle = 0, _U_MENUorID menuOrId = 0U, LPVOID param = nullptr) {
        const RECT* rect = rectArg.m_lpRect;
        if (this->m_hWnd) return nullptr;
        ATOM atom = T::GetWndClassInfo().Register(&CWindowImplBaseT<TBase>::StartWindowProc);
        if (!atom) return nullptr;
        style = TWinTraits::GetWndStyle(style);
        exStyle = TWinTraits::GetWndExStyle(exStyle);
        _AtlWinModule.AddCreateWndData(static_cast<CWindowImplBaseT<TBase>*>(this));
        int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
        if (rect) {
            x = rect->left;
            y = rect->top;
            cx = rect->right - rect->left;
            cy = rect->bottom - rect->top;
        }
        HWND window = ::CreateWindowExW(exStyle, MAKEINTATOM(atom), name, style, x, y, cx, cy, parent, menuOrId.m_hMenu,
                                        _AtlBaseModule.GetModuleInstance(), param);
        _AtlWinModule.ExtractCreateWndData();  // not consumed when creation failed early
        return window;
    }
};

}  // namespace ATL
