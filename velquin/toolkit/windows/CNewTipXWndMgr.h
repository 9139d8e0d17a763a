#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "Cmm/CmmString.h"
#include "Cmm/CmmTimerProc.h"
#include "windows/INewTipXWndActionSink.h"

class CAutoCloseTooltipWithXWnd;

// One call of CNewTipXWndMgr::ShowTip kept while six notices are shown.
struct TipRequest {
    Cmm::CStringT<wchar_t> text;
    int kind = 0;
    int tipType = 0;
    int timeoutMs = 0;
    Cmm::CStringT<wchar_t> linkText;
    int userData = 0;
    INewTipXWndActionSink* actionSink = nullptr;
    Cmm::CStringT<wchar_t> tipId;
    int persistent = 0;
    int64_t timeStamp = 0;  // 0 while queued; set by TouchPendingTip
    HWND parent = nullptr;
    UINT scaleFactor = 100;

    Cmm::CStringT<wchar_t> CopyLeadingString() const { return text; }
    Cmm::CStringT<wchar_t> CopyLinkString() const { return linkText; }
    Cmm::CStringT<wchar_t> CopyTipId() const { return tipId; }
};

// Where a shown notice sits: its top below the parent's top, and its size
// (logical units).
struct TipPlace {
    int top = 0;
    int width = 0;
    int height = 0;
};

// The stacked notices at the top right of a parent window (normally the
// main window): at most six shown, stacked downward from 100 units below
// the parent's top, the rest queued until one closes. Closed notice objects
// are kept for reuse. One delegate may take part (see
// INewTipXWndMgrActionSink). UI thread only.
class CNewTipXWndMgr : public Cmm::CTimerProc {
public:
    static CNewTipXWndMgr& GetInstance();
    ~CNewTipXWndMgr();

    // Shows a notice, or queues it while six are shown. A shown notice with
    // the same id (ignoring case) is updated in place.
    void ShowTip(HWND parent, const Cmm::CStringT<wchar_t>& text, UINT scaleFactor, int tipType, int timeoutMs,
                 const Cmm::CStringT<wchar_t>& linkText, int userData, INewTipXWndActionSink* sink,
                 const Cmm::CStringT<wchar_t>& tipId, int persistent, int kind);
    // Called with a notice that holds a request's content, before it is placed.
    using TipFilled = std::function<void(CAutoCloseTooltipWithXWnd*)>;
    // Shows `request` as a notice at once (no queueing): takes its notice
    // object, creates the window, stores the request's values, lets the
    // delegate see it, fills it with the request's text, timeout and link,
    // runs `filled`, then places it at the end of the stack and restacks.
    // Returns the notice, or null when there is no notice object for its id
    // or its window cannot be made. The caller keeps to the six-high cap.
    CAutoCloseTooltipWithXWnd* ShowTipNow(const TipRequest& request, const TipFilled& filled = nullptr);
    // Closes the shown notice with that id, else drops the queued ones.
    void CloseTipById(const Cmm::CStringT<wchar_t>& tipId);
    // Places every shown notice again (only the visible ones with the flag).
    void RelayoutTips(bool onlyVisible);
    // Consecutive tops from 100 in list order, then places all again.
    void RestackTips();
    // Stamps the queued kind-1 requests with that id with the time now.
    void TouchPendingTip(const Cmm::CStringT<wchar_t>& tipId);
    CAutoCloseTooltipWithXWnd* FindTipByHwnd(HWND window) const;
    // The notice object for a new notice: the shown one with that id, a
    // spare one or a new one (appended to the shown list); null while six
    // are shown.
    CAutoCloseTooltipWithXWnd* GetTipWindow(const Cmm::CStringT<wchar_t>& tipId);
    void CollectTipPlaces(std::vector<TipPlace>& places) const;
    // Sets the notice's top under the lowest of `places`.
    TipPlace ComputeTipPlace(std::vector<TipPlace>& places, CAutoCloseTooltipWithXWnd* tip) const;
    // Destroys and deletes every notice and frees every request.
    void ClearAll();

    // Called by a notice whose window is being destroyed.
    void OnTipDestroyed(CAutoCloseTooltipWithXWnd* tip);
    void OnTimer(HWND window, UINT message, UINT_PTR timerId, DWORD time) override;
    // ShowTip with a request's values.
    void ShowRequest(const TipRequest& request);

    void SetActionSink(INewTipXWndMgrActionSink* sink) { m_pActionSink = sink; }
    INewTipXWndMgrActionSink* GetActionSink() const { return m_pActionSink; }
    const std::vector<CAutoCloseTooltipWithXWnd*>& GetShownTips() const { return m_vecShown; }
    const std::vector<TipRequest*>& GetPendingTips() const { return m_vecPending; }
    size_t GetSpareCount() const { return m_vecSpare.size(); }
    int GetFirstTop() const { return m_nFirstTop; }

private:
    CNewTipXWndMgr() = default;
    void ProcessQueue();

    int m_nFirstTop = 100;
    int m_nMaxTips = 6;
    UINT_PTR m_uTimer = 0;
    bool m_bClearing = false;
    std::vector<CAutoCloseTooltipWithXWnd*> m_vecShown;
    std::vector<CAutoCloseTooltipWithXWnd*> m_vecSpare;
    std::vector<TipRequest*> m_vecPending;
    INewTipXWndMgrActionSink* m_pActionSink = nullptr;
};

// The notice manager.
inline CNewTipXWndMgr& GetNewTipXWndMgr() {
    return CNewTipXWndMgr::GetInstance();
}
