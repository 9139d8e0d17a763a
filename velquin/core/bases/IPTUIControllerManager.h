#pragma once

class CMainFrameController;
class CPTUIControllerBase;
class CSearchWindowController;

// Owner of the three root controllers.
class IPTUIControllerManager {
public:
    virtual ~IPTUIControllerManager() = default;
    virtual CMainFrameController* GetMainFrameController() = 0;
    // The menu root controller (id 10821).
    virtual CPTUIControllerBase* GetMenuController() = 0;
    virtual CSearchWindowController* GetSearchWindowController() = 0;
};
