#pragma once

#include <windows.h>

#include <algorithm>
#include <vector>

#include "Cmm/CmmString.h"

class ITipActionSink;

// The manager of the stacked tip windows. The tip windows come with the
// toolkit's popups; until then it keeps the tips asked for (their parent,
// texts and settings) without showing them. A tip's key is its id.
class CNewTipXWndMgr {
public:
    static CNewTipXWndMgr& GetInstance() {
        static CNewTipXWndMgr manager;
        return manager;
    }
    struct Tip {
        HWND parent = nullptr;
        UINT scaleFactor = 100;
        // The message, and the link text shown under it.
        Cmm::CStringT<wchar_t> text;
        int kind = 0;
        int durationMs = 0;
        Cmm::CStringT<wchar_t> linkText;
        int option = 0;
        void* sink = nullptr;
        // Equal ids (ignoring case) name one tip.
        Cmm::CStringT<wchar_t> tipId;
        INT_PTR value = 0;
        int closable = 0;
    };
    // Shows a stacked tip under `parent` at a scale factor.
    void ShowTip(const Tip& tip) { tips_.push_back(tip); }
    // Closes the tips shown under a non-empty id.
    void CloseTipByKey(const Cmm::CStringT<wchar_t>& key) {
        if (key.IsEmpty()) return;
        tips_.erase(std::remove_if(tips_.begin(), tips_.end(),
                                   [&key](const Tip& t) { return t.tipId.CompareNoCase(key.GetString()) == 0; }),
                    tips_.end());
    }
    const std::vector<Tip>& Tips() const { return tips_; }
    // Closes every tip it shows.
    void CloseAllTips() {
        ++closeAllRequests_;
        tips_.clear();
    }
    int CloseAllRequests() const { return closeAllRequests_; }
    // Where the tips' actions go (the message-popup transfer object while a
    // user is signed in); null clears it.
    void SetActionSink(ITipActionSink* sink) { actionSink_ = sink; }
    ITipActionSink* GetActionSink() const { return actionSink_; }

private:
    int closeAllRequests_ = 0;
    std::vector<Tip> tips_;
    ITipActionSink* actionSink_ = nullptr;
};
