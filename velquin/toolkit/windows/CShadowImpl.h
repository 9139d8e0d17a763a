#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"
#include "atl/Atl.h"
#include "windows/CShadowFrame.h"

// Gives a window a drop shadow: a CShadowFrame made on the window's
// WM_CREATE that follows its position, visibility and life. The window's
// message handler passes each message here after the DPI handling; nothing
// is marked handled, so the window still sees every message. A window
// turns the shadow on (SetShadowEnabled) before it is created.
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

    BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&,
                              DWORD mapId) override {
        if (mapId != 0) return FALSE;
        switch (message) {
        case WM_CREATE: OnOwnerCreated(window); break;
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
    void OnOwnerCreated(HWND window) {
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
};
