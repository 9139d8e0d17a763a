#pragma once

#include "bases/IPTUIControllerManager.h"

// Creates the main-frame, menu-root and search-window controllers, in that
// order, and deletes them in the same order.
class CPTUIControllerMgr : public IPTUIControllerManager {
public:
    CPTUIControllerMgr();
    ~CPTUIControllerMgr() override;
    CPTUIControllerMgr(const CPTUIControllerMgr&) = delete;
    CPTUIControllerMgr& operator=(const CPTUIControllerMgr&) = delete;

    CMainFrameController* GetMainFrameController() override { return mainFrame_; }
    CPTUIControllerBase* GetMenuController() override { return menu_; }
    CSearchWindowController* GetSearchWindowController() override { return search_; }

private:
    CMainFrameController* mainFrame_ = nullptr;
    CPTUIControllerBase* menu_ = nullptr;
    CSearchWindowController* search_ = nullptr;
};
