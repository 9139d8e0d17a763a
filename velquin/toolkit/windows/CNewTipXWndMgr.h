#pragma once

// The manager of the stacked tip windows. The tip windows come with the
// toolkit's popups; until then it holds none, and closing them all only
// counts the request.
class CNewTipXWndMgr {
public:
    static CNewTipXWndMgr& GetInstance() {
        static CNewTipXWndMgr manager;
        return manager;
    }
    // Closes every tip it shows.
    void CloseAllTips() { ++closeAllRequests_; }
    int CloseAllRequests() const { return closeAllRequests_; }

private:
    int closeAllRequests_ = 0;
};
