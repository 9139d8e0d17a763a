#pragma once

#include <vector>

#include "Cmm/CmmString.h"
#include "container/ChatPopupRequests.h"
#include "window/CPlaceholderWindow.h"

// The mention list of a compose box. Its window comes with its own subsystem;
// until then it creates none, and the operations below keep what they are
// given and do nothing more.
class CAtListWnd : public CPlaceholderWindow {
public:
    CAtListWnd(const AtListRequest& request, HWND owner) { Keep(request, owner); }
    // Takes a new request; false when the list cannot serve it: it serves
    // the same session, sink, service and mode in the same owner and paint
    // manager.
    virtual bool Update(const AtListRequest& request, HWND owner) {
        return request.sessionId == sessionId_ && request.mode == mode_ && request.sessionService == service_ &&
               request.sink == sink_ && owner == owner_ && request.paintManager == paintManager_;
    }
    virtual void FillMembers(const std::vector<Cmm::CStringT<wchar_t>>& /*candidates*/) {}
    virtual void FillOthers(const std::vector<Cmm::CStringT<wchar_t>>& /*candidates*/) {}
    // Sizes and places itself at the point (screen pixels).
    virtual void AdjustPosition(POINT /*point*/) {}
    virtual void HidePopup() { ShowWindowCmd(SW_HIDE); }

private:
    void Keep(const AtListRequest& request, HWND owner) {
        sessionId_ = request.sessionId;
        mode_ = request.mode;
        service_ = request.sessionService;
        sink_ = request.sink;
        owner_ = owner;
        paintManager_ = request.paintManager;
    }

    Cmm::CStringT<wchar_t> sessionId_;
    int32_t mode_ = 0;
    ISessionService* service_ = nullptr;
    IAtListWndSink* sink_ = nullptr;
    HWND owner_ = nullptr;
    DuiLib::CPaintManagerUI* paintManager_ = nullptr;
};
