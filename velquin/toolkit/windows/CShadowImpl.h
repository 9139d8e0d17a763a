#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "atl/Atl.h"
#include "windows/CShadowFrame.h"

// Gives a window a drop shadow: a CShadowFrame that follows the window's
// position, visibility and life. The frame is made right after the
// window's first paint (a message posted when the first WM_PAINT comes),
// so that opening the window does not wait for a second, layered window;
// until then there is nothing to follow. The window's message handler
// passes each message here after the DPI handling; nothing but that posted
// message is marked handled, so the window still sees every message. A
// window turns the shadow on (SetShadowEnabled) before it is created.
template <class T>
class CShadowImpl : public ATL::CMessageMap {
public:
    CShadowImpl() = default;
    virtual ~CShadowImpl() {
        if (frame_) {
            if (frame_->m_hWnd && ::IsWindow(frame_->m_hWnd)) frame_->DestroyWindow();
            delete frame_;
        }
    }
    CShadowImpl(const CShadowImpl&) = delete;
    CShadowImpl& operator=(const CShadowImpl&) = delete;

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                              DWORD mapId) override {
        if (mapId != 0) return FALSE;
        if (message == ShadowAfterPaintMessage()) {
            if (waitingForPaint_) MakeShadowAfterPaint(window);
            result = 0;
            return TRUE;
        }
        switch (message) {
        case WM_CREATE: waitingForPaint_ = enabled_ && !frame_; break;
        case WM_PAINT:
            if (waitingForPaint_ && !paintSeen_) {
                paintSeen_ = true;
                ::PostMessageW(window, ShadowAfterPaintMessage(), 0, 0);
            }
            break;
        case WM_WINDOWPOSCHANGED:
            if (HasShadowWindow() && lParam) frame_->SyncToTarget(reinterpret_cast<WINDOWPOS*>(lParam)->flags);
            break;
        case WM_SHOWWINDOW:
            if (HasShadowWindow()) {
                if (wParam) frame_->SyncToTarget(0);
                ::ShowWindow(frame_->m_hWnd, wParam ? SW_SHOWNOACTIVATE : SW_HIDE);
            }
            break;
        case WM_DESTROY:
            waitingForPaint_ = paintSeen_ = false;
            if (frame_) {
                frame_->targetWindow = nullptr;
                if (HasShadowWindow()) frame_->DestroyWindow();
            }
            break;
        default: break;
        }
        return FALSE;
    }
    // The shadow picture, its nine-grid corners and how far it reaches
    // beyond the window.
    virtual void GetShadowImage(Cmm::CStringT<wchar_t>& image, RECT& corners, RECT& margins) {
        image = L"chat_UserWnd_bk.png";
        corners = RECT{11, 14, 12, 14};
        margins = RECT{11, 14, 12, 14};
    }
    virtual void SetShadowEnabled(bool enabled) { enabled_ = enabled; }

    // The shadow frame (null before the window was created with a shadow).
    CShadowFrame* GetShadowFrame() const { return frame_; }
    bool HasShadowWindow() const { return frame_ && frame_->m_hWnd && ::IsWindow(frame_->m_hWnd); }

private:
    static UINT ShadowAfterPaintMessage() {
        static const UINT message = ::RegisterWindowMessageW(L"VelquinShadowAfterFirstPaint");
        return message;
    }
    // The window has painted once: the frame is made, put around it and
    // shown with it when it is visible.
    void MakeShadowAfterPaint(HWND window) {
        waitingForPaint_ = paintSeen_ = false;
        MakeFrame(window);
        if (!HasShadowWindow() || !::IsWindowVisible(window)) return;
        frame_->SyncToTarget(0);
        ::ShowWindow(frame_->m_hWnd, SW_SHOWNOACTIVATE);
    }
    void MakeFrame(HWND window) {
        if (!enabled_) return;
        if (!frame_) frame_ = new CShadowFrame();
        ShadowDescription description;
        RECT corners = {}, margins = {};
        GetShadowImage(description.imageName, corners, margins);
        description.cornerLeft = corners.left;
        description.cornerTop = corners.top;
        description.cornerRight = corners.right;
        description.cornerBottom = corners.bottom;
        description.marginLeft = margins.left;
        description.marginTop = margins.top;
        description.marginRight = margins.right;
        description.marginBottom = margins.bottom;
        frame_->SetShadow(description);
        frame_->targetWindow = window;
        frame_->CreateBeside(window);
    }

    CShadowFrame* frame_ = nullptr;
    bool enabled_ = false;
    // Made on WM_CREATE, waiting for the first paint (and then for the
    // message that paint posted).
    bool waitingForPaint_ = false;
    bool paintSeen_ = false;
};
