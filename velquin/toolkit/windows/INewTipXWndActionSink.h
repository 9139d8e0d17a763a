#pragma once

#include <windows.h>

#include "Cmm/CmmString.h"

class CAutoCloseTooltipWithXWnd;
class CNewTipXWndMgr;
struct TipRequest;

// The owner of one stacked notice (the chat and contacts managers). The
// owner reads the notice's tip id and user data.
class INewTipXWndActionSink {
public:
    virtual ~INewTipXWndActionSink() = default;
    virtual void OnTipShown(CAutoCloseTooltipWithXWnd* tip) = 0;
    // The body of the notice was clicked.
    virtual void OnTipClicked(CAutoCloseTooltipWithXWnd* tip) = 0;
    // The notice's action link was clicked.
    virtual void OnTipLinkClicked(CAutoCloseTooltipWithXWnd* tip) = 0;
    // The notice's close button was clicked.
    virtual void OnTipCloseClicked(CAutoCloseTooltipWithXWnd* tip) = 0;
};

// The notice manager's one delegate (the message pop-up transfer while a
// user is signed in): it takes part in showing queued chat-message notices
// and in the stacking order of the notice windows.
class INewTipXWndMgrActionSink {
public:
    virtual ~INewTipXWndMgrActionSink() = default;
    virtual void OnTipWindowReady(CAutoCloseTooltipWithXWnd* tip) = 0;
    // Shows a queued request itself; non-zero when it was dealt with (it is
    // then freed), 0 to leave it first in the queue until the next close.
    virtual int ShowQueuedTip(CNewTipXWndMgr* manager, TipRequest* request) = 0;
    // May change where a notice goes in the stacking order.
    virtual void GetTipZOrder(CAutoCloseTooltipWithXWnd* tip, HWND& insertAfter, UINT& flags) = 0;
    virtual void OnTipTextShown(const Cmm::CStringT<wchar_t>& text) = 0;
    virtual void OnTipWindowClosed(CAutoCloseTooltipWithXWnd* tip) = 0;
};
