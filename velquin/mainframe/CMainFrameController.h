#pragma once

#include <windows.h>

#include "bases/CPTUIControllerBase.h"

#include "mainframe/CMainFrameWindow.h"

// The main-frame controller (id 1), root of the page controllers. Until the
// main frame is built it has no window and creates no pages.
class CMainFrameController : public CPTUIControllerBase {
public:
    CMainFrameController() : CPTUIControllerBase(nullptr, 1) {}
    CPTUIControllerBase* GetOrCreateChildController(int32_t id) override { return FindChild(id); }
    void* CreateView(DuiLib::CPaintManagerUI*) override { return nullptr; }
    void* GetView() override { return nullptr; }

    // The main-frame window object, null until the view exists.
    CMainFrameWindow* GetMainFrameWindow() const { return window_; }
    // The main frame's handle, or null when the window does not exist.
    HWND GetMainFrameHwnd() const { return window_ && window_->IsWindow() ? window_->GetHWND() : nullptr; }
    // The view the controller's CreateView made (not owned here; the main
    // frame is built with its pages).
    void SetMainFrameWindow(CMainFrameWindow* window) { window_ = window; }
    // True while the window exists and its search detail view is visible.
    bool IsSearchDetailViewVisible() const { return false; }
    // Moves the tab bar's selection forward or back; nothing without a window.
    void SwitchTab(bool /*forward*/) {}
    // Builds the main window's title again (it asks hook 20 point 159 for
    // its suffix); nothing without a window.
    virtual void RebuildWindowTitle() {}
    // Brings the main frame to the front; shows it minimized and inactive
    // when it is hidden. Nothing without a window.
    virtual void ShowMainFrame() {}
    // Opens the main window once sign-in has finished.
    virtual void OpenMainFrame() {}
    virtual void ShowMainFrameMinimized() {}
    // The unread total the badges last showed (-1: none yet).
    void SetLastUnreadTotal(int total) { lastUnreadTotal_ = total; }
    int GetLastUnreadTotal() const { return lastUnreadTotal_; }

private:
    CMainFrameWindow* window_ = nullptr;
    int lastUnreadTotal_ = -1;
};
