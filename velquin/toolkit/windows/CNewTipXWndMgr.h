#pragma once

class ITipActionSink;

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
    // Where the tips' actions go (the message-popup transfer object while a
    // user is signed in); null clears it.
    void SetActionSink(ITipActionSink* sink) { actionSink_ = sink; }
    ITipActionSink* GetActionSink() const { return actionSink_; }

private:
    int closeAllRequests_ = 0;
    ITipActionSink* actionSink_ = nullptr;
};
